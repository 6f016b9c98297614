#include "backendinfo/report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kMax32 = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t kMax64 = std::numeric_limits<std::uint64_t>::max();

CudaDeviceInfo LargestDevice()
{
    return CudaDeviceInfo{.device_index = std::numeric_limits<std::int32_t>::min(),
                          .supported = true,
                          .reason = "say \"hi\"\\\n",
                          .device_name = "GPU \xC3\xA9",
                          .compute_capability_major = kMax32,
                          .compute_capability_minor = kMax32,
                          .global_memory_bytes = kMax64,
                          .multiprocessor_count = kMax32,
                          .clock_rate_khz = kMax32,
                          .memory_clock_rate_khz = kMax32,
                          .memory_bus_width_bits = kMax32,
                          .pci_domain_id = kMax32,
                          .pci_bus_id = kMax32,
                          .pci_device_id = kMax32};
}

CudaDeviceInfo SmallDevice(std::int32_t index)
{
    return CudaDeviceInfo{.device_index = index,
                          .supported = false,
                          .reason = "r",
                          .device_name = "d",
                          .compute_capability_major = 1,
                          .compute_capability_minor = 2,
                          .global_memory_bytes = 3,
                          .multiprocessor_count = 4,
                          .clock_rate_khz = 5,
                          .memory_clock_rate_khz = 6,
                          .memory_bus_width_bits = 7,
                          .pci_domain_id = 8,
                          .pci_bus_id = 9,
                          .pci_device_id = 10};
}

std::string SmallDeviceJson(const std::string& index)
{
    return "{\"device_index\":" + index +
           ",\"supported\":false,\"reason\":\"r\",\"device_name\":\"d\","
           "\"compute_capability_major\":1,\"compute_capability_minor\":2,"
           "\"global_memory_bytes\":3,\"multiprocessor_count\":4,\"clock_rate_khz\":5,"
           "\"memory_clock_rate_khz\":6,\"memory_bus_width_bits\":7,\"pci_domain_id\":8,"
           "\"pci_bus_id\":9,\"pci_device_id\":10}";
}

std::vector<std::string> KindsOf(const UniValue& obj)
{
    std::vector<std::string> kinds;
    for (const UniValue& item : obj.items) kinds.push_back(UniValue::KindName(item.kind));
    return kinds;
}

TEST(BackendReport, DeviceObjectHoldsFourteenMembersInOrder)
{
    struct Case {
        const char* name;
        CudaDeviceInfo device;
        std::string json;
    };
    const Case cases[] = {
        {"defaults", CudaDeviceInfo{},
         "{\"device_index\":0,\"supported\":false,\"reason\":\"\",\"device_name\":\"\","
         "\"compute_capability_major\":0,\"compute_capability_minor\":0,"
         "\"global_memory_bytes\":0,\"multiprocessor_count\":0,\"clock_rate_khz\":0,"
         "\"memory_clock_rate_khz\":0,\"memory_bus_width_bits\":0,\"pci_domain_id\":0,"
         "\"pci_bus_id\":0,\"pci_device_id\":0}"},
        {"distinct values", SmallDevice(-1), SmallDeviceJson("-1")},
        {"largest values, negative index", LargestDevice(),
         "{\"device_index\":-2147483648,\"supported\":true,"
         "\"reason\":\"say \\\"hi\\\"\\\\\\n\",\"device_name\":\"GPU \xC3\xA9\","
         "\"compute_capability_major\":4294967295,\"compute_capability_minor\":4294967295,"
         "\"global_memory_bytes\":18446744073709551615,\"multiprocessor_count\":4294967295,"
         "\"clock_rate_khz\":4294967295,\"memory_clock_rate_khz\":4294967295,"
         "\"memory_bus_width_bits\":4294967295,\"pci_domain_id\":4294967295,"
         "\"pci_bus_id\":4294967295,\"pci_device_id\":4294967295}"},
        {"largest index", SmallDevice(std::numeric_limits<std::int32_t>::max()),
         SmallDeviceJson("2147483647")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CudaDeviceInfo before = c.device;
        const UniValue obj = CudaDeviceToJson(c.device);
        EXPECT_EQ(obj.kind, UniValue::Kind::Object);
        EXPECT_EQ(obj.ToJson(0, 0), c.json);
        EXPECT_EQ(c.device, before);
        const std::vector<std::string> kinds = {"number", "bool",   "string", "string", "number",
                                                "number", "number", "number", "number", "number",
                                                "number", "number", "number", "number"};
        EXPECT_EQ(KindsOf(obj), kinds);
    }
}

TEST(BackendReport, DeviceArrayKeepsListOrder)
{
    struct Case {
        std::vector<CudaDeviceInfo> devices;
        std::string json;
    };
    const Case cases[] = {
        {{}, "[]"},
        {{SmallDevice(7), SmallDevice(-7)},
         std::string(1, '[')
             .append(SmallDeviceJson("7"))
             .append(",")
             .append(SmallDeviceJson("-7"))
             .append("]")},
    };
    for (const Case& c : cases) {
        const std::vector<CudaDeviceInfo> before = c.devices;
        const UniValue array = CudaDevicesToJson(c.devices);
        EXPECT_EQ(array.kind, UniValue::Kind::Array);
        EXPECT_EQ(array.items.size(), c.devices.size());
        EXPECT_EQ(array.ToJson(0, 0), c.json);
        EXPECT_EQ(c.devices, before);
    }
}

TEST(BackendReport, CudaRuntimeTakesTheFirstSelectedDevice)
{
    struct Case {
        const char* name;
        std::vector<CudaDeviceInfo> visible;
        std::vector<CudaDeviceInfo> selected;
        std::string device_index;
    };
    const Case cases[] = {
        {"none", {}, {}, "-1"},
        {"visible only", {SmallDevice(4)}, {}, "-1"},
        {"one selected", {SmallDevice(4), SmallDevice(5)}, {SmallDevice(5)}, "5"},
        {"first of two", {}, {SmallDevice(-9), SmallDevice(2)}, "-9"},
        {"lowest index", {}, {LargestDevice()}, "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CudaDeviceInventory inventory = GetCudaDeviceInventory();
        inventory.visible_devices = c.visible;
        inventory.selected_devices = c.selected;
        const UniValue runtime = CudaRuntimeToJson(
            inventory, GetCudaRuntimeStatus(), GetCudaBufferPoolStats(), GetCudaDispatchConfig(),
            GetCudaKernelProfile(), GetCudaProfilingStats(), GetCudaOracleInputStats());
        ASSERT_EQ(runtime.keys.size(), 19u);
        EXPECT_EQ(runtime.keys[2], "device_index");
        EXPECT_EQ(runtime.MemberByKey("device_index").text, c.device_index);
        EXPECT_EQ(runtime.MemberByKey("visible_device_count").text,
                  std::to_string(c.visible.size()));
        EXPECT_EQ(runtime.MemberByKey("selected_device_count").text,
                  std::to_string(c.selected.size()));
        EXPECT_EQ(runtime.MemberByKey("visible_devices").ToJson(0, 0),
                  CudaDevicesToJson(c.visible).ToJson(0, 0));
        EXPECT_EQ(runtime.MemberByKey("selected_devices").ToJson(0, 0),
                  CudaDevicesToJson(c.selected).ToJson(0, 0));
    }
}

TEST(BackendReport, RuntimeNumbersAreWrittenInFull)
{
    CudaRuntimeStatus status = GetCudaRuntimeStatus();
    status.global_memory_bytes = kMax64;
    status.runtime_version = kMax32;
    CudaBufferPoolStats pool = GetCudaBufferPoolStats();
    pool.device_capacity_bytes = kMax64;
    MetalProfilingStats metal_profiling = GetMetalProfilingStats();
    metal_profiling.last_gpu_execution_ms = 1.5;
    metal_profiling.last_unreported_metric = 99;  // never printed
    const UniValue cuda = CudaRuntimeToJson(GetCudaDeviceInventory(), status, pool,
                                            GetCudaDispatchConfig(), GetCudaKernelProfile(),
                                            GetCudaProfilingStats(), GetCudaOracleInputStats());
    EXPECT_EQ(cuda.MemberByKey("global_memory_bytes").text, "18446744073709551615");
    EXPECT_EQ(cuda.MemberByKey("runtime_version").text, "4294967295");
    EXPECT_EQ(cuda.MemberByKey("buffer_pool").MemberByKey("device_capacity_bytes").text,
              "18446744073709551615");
    const UniValue metal = MetalRuntimeToJson(GetMetalDeviceInfo(), GetMetalBufferPoolStats(),
                                              GetMetalDispatchConfig(), GetMetalKernelProfile(),
                                              metal_profiling, GetMetalOracleInputStats());
    const UniValue& profiling = metal.MemberByKey("profiling");
    EXPECT_EQ(profiling.MemberByKey("last_gpu_execution_ms").text, "1.5");
    EXPECT_EQ(profiling.ToJson(0, 0).find("99"), std::string::npos);
}

TEST(BackendReport, RootMembersFollowTheSelection)
{
    struct Case {
        std::string request;
        const char* known;
        const char* requested;
        const char* reason;
    };
    const Case cases[] = {
        {"cpu", "1", "cpu", "requested_backend_available"},
        {"MlX", "1", "metal", "metal_unavailable_fallback_to_cpu:disabled_by_build"},
        {"Cuda", "1", "cuda", "cuda_unavailable_fallback_to_cpu:disabled_by_build"},
        {"", "", "cpu", "unknown_backend_fallback_to_cpu"},
        {"\x01\"\\\xFF", "", "cpu", "unknown_backend_fallback_to_cpu"},
    };
    const std::vector<std::string> root_keys = {
        "requested_input",  "requested_known", "requested_backend", "active_backend",
        "selection_reason", "capabilities",    "metal_runtime",     "cuda_runtime"};
    const std::string capabilities =
        "{\"cpu\":{\"compiled\":true,\"available\":true,\"reason\":\"always_available\"},"
        "\"metal\":{\"compiled\":false,\"available\":false,\"reason\":\"disabled_by_build\"},"
        "\"cuda\":{\"compiled\":false,\"available\":false,\"reason\":\"disabled_by_build\"}}";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const UniValue root =
            BuildBackendReport(SelectMatMulBackend(c.request), ListMatMulBackendCapabilities());
        EXPECT_EQ(root.keys, root_keys);
        EXPECT_EQ(KindsOf(root),
                  (std::vector<std::string>{"string", "bool", "string", "string", "string",
                                            "object", "object", "object"}));
        EXPECT_EQ(root.items[0].text, c.request);
        EXPECT_EQ(root.items[1].text, c.known);
        EXPECT_EQ(root.items[2].text, c.requested);
        EXPECT_EQ(root.items[3].text, "cpu");
        EXPECT_EQ(root.items[4].text, c.reason);
        EXPECT_EQ(root.items[5].ToJson(0, 0), capabilities);
    }
}

TEST(BackendReport, CapabilitiesFollowTheList)
{
    using K = MatMulBackendKind;
    const MatMulBackendAvailability on{true, true, "always_available"};
    const MatMulBackendAvailability off{false, false, "disabled_by_build"};
    struct Case {
        const char* name;
        std::vector<MatMulBackendCapability> list;
        std::string json;
    };
    const Case cases[] = {
        {"empty", {}, "{}"},
        {"reversed",
         {{K::CUDA, off}, {K::CPU, on}},
         "{\"cuda\":{\"compiled\":false,\"available\":false,\"reason\":\"disabled_by_build\"},"
         "\"cpu\":{\"compiled\":true,\"available\":true,\"reason\":\"always_available\"}}"},
        // A backend listed twice keeps its first position and its last value.
        {"repeated",
         {{K::METAL, off}, {K::CPU, on}, {K::METAL, {true, false, "x"}}},
         "{\"metal\":{\"compiled\":true,\"available\":false,\"reason\":\"x\"},"
         "\"cpu\":{\"compiled\":true,\"available\":true,\"reason\":\"always_available\"}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UniValue root = BuildBackendReport(SelectMatMulBackend("cpu"), c.list);
        EXPECT_EQ(root.MemberByKey("capabilities").ToJson(0, 0), c.json);
    }
}

TEST(BackendReport, MetalKernelProfilePrintsShapeCountAfterSpecialization)
{
    const UniValue metal = MetalRuntimeToJson(GetMetalDeviceInfo(), GetMetalBufferPoolStats(),
                                              GetMetalDispatchConfig(), GetMetalKernelProfile(),
                                              GetMetalProfilingStats(), GetMetalOracleInputStats());
    EXPECT_EQ(metal.keys,
              (std::vector<std::string>{"device", "buffer_pool", "dispatch", "kernel_profile",
                                        "profiling", "oracle_input_generation"}));
    const std::vector<std::string> keys = metal.MemberByKey("kernel_profile").keys;
    ASSERT_EQ(keys.size(), 16u);
    EXPECT_EQ(keys[4], "function_constant_specialization");
    EXPECT_EQ(keys[5], "specialized_shape_count");
    EXPECT_EQ(keys[6], "cooperative_tensor_prepared");
}

}  // namespace
