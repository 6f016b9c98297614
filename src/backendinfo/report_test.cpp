/*
 * Tests the diagnostics report builders. Each test builds records, passes them to
 * CudaDeviceToJson, CudaDevicesToJson, CudaRuntimeToJson, MetalRuntimeToJson or
 * BuildBackendReport, and compares the result with spelled-out expectations: the compact ToJson(0,
 * 0) text, the member keys and the member kinds. The helper records give each member its own
 * value, so a member printed from the wrong field, under the wrong key or out of order changes the
 * text. Some tests start from the status getters' records and overwrite a few members. The
 * root-report tests go through SelectMatMulBackend and ListMatMulBackendCapabilities, whose
 * answers mark metal and cuda as disabled by the build.
 */
#include "backendinfo/report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// The largest unsigned value of each width. They show that 32- and 64-bit members print as full
// decimal integers, without narrowing, wrapping or exponent form; kMax64 must come out as
// 18446744073709551615.
constexpr std::uint32_t kMax32 = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t kMax64 = std::numeric_limits<std::uint64_t>::max();

// A device at every extreme: the lowest signed index, a true flag, a reason that needs JSON
// escapes, a name with bytes outside ASCII, and the maximum value of every unsigned property.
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

// A device whose ten unsigned properties hold 1 through 10 in declaration order, so each number in
// the output identifies the member it came from. Only the index changes between calls.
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

// The expected compact text for SmallDevice. The index is spliced in as already formatted text, so
// a caller passes its decimal spelling, such as "-1" or "2147483647".
std::string SmallDeviceJson(const std::string& index)
{
    return "{\"device_index\":" + index +
           ",\"supported\":false,\"reason\":\"r\",\"device_name\":\"d\","
           "\"compute_capability_major\":1,\"compute_capability_minor\":2,"
           "\"global_memory_bytes\":3,\"multiprocessor_count\":4,\"clock_rate_khz\":5,"
           "\"memory_clock_rate_khz\":6,\"memory_bus_width_bits\":7,\"pci_domain_id\":8,"
           "\"pci_bus_id\":9,\"pci_device_id\":10}";
}

// Lists the kind name of each member value in member order. This lets a test check value types
// separately from the compact text.
std::vector<std::string> KindsOf(const UniValue& obj)
{
    std::vector<std::string> kinds;
    for (const UniValue& item : obj.items) kinds.push_back(UniValue::KindName(item.kind));
    return kinds;
}

// Checks the device object's text, the kind of each of its fourteen members, and that the input
// record is unchanged, for default, distinct and extreme values.
TEST(BackendReport, DeviceObjectHoldsFourteenMembersInOrder)
{
    struct Case {
        const char* name;
        CudaDeviceInfo device;
        std::string json;
    };
    // The defaults case shows that an empty reason and name print as empty strings and every
    // number as 0. The two index extremes, -2147483648 and 2147483647, cover the signed range of
    // device_index.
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
        // The copy is compared after the call, which enforces the header's rule that the builders
        // leave their arguments unchanged.
        const CudaDeviceInfo before = c.device;
        const UniValue obj = CudaDeviceToJson(c.device);
        EXPECT_EQ(obj.kind, UniValue::Kind::Object);
        EXPECT_EQ(obj.ToJson(0, 0), c.json);
        EXPECT_EQ(c.device, before);
        // Only device_index and the ten properties are numbers; supported is the one bool, and
        // reason and device_name are the two strings.
        const std::vector<std::string> kinds = {"number", "bool",   "string", "string", "number",
                                                "number", "number", "number", "number", "number",
                                                "number", "number", "number", "number"};
        EXPECT_EQ(KindsOf(obj), kinds);
    }
}

// An empty list must give "[]". Two devices with indices 7 and -7 must stay in list order and must
// not be sorted by index.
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

// The runtime object's device_index comes only from the selected list. Visible devices do not
// supply it, and an empty selected list gives -1.
TEST(BackendReport, CudaRuntimeTakesTheFirstSelectedDevice)
{
    struct Case {
        const char* name;
        std::vector<CudaDeviceInfo> visible;
        std::vector<CudaDeviceInfo> selected;
        std::string device_index;
    };
    // The "visible only" case shows that a visible device is not used as a fallback. The "lowest
    // index" case shows that -2147483648 passes through and is not mapped to the -1 marker.
    const Case cases[] = {
        {"none", {}, {}, "-1"},
        {"visible only", {SmallDevice(4)}, {}, "-1"},
        {"one selected", {SmallDevice(4), SmallDevice(5)}, {SmallDevice(5)}, "5"},
        {"first of two", {}, {SmallDevice(-9), SmallDevice(2)}, "-9"},
        {"lowest index", {}, {LargestDevice()}, "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test starts from the getter's inventory and replaces only the two lists. This relies
        // on the header's statement that the other inventory members are not read.
        CudaDeviceInventory inventory = GetCudaDeviceInventory();
        inventory.visible_devices = c.visible;
        inventory.selected_devices = c.selected;
        const UniValue runtime = CudaRuntimeToJson(
            inventory, GetCudaRuntimeStatus(), GetCudaBufferPoolStats(), GetCudaDispatchConfig(),
            GetCudaKernelProfile(), GetCudaProfilingStats(), GetCudaOracleInputStats());
        // ASSERT is used rather than EXPECT because keys[2] below would read past the end if the
        // object had fewer members.
        ASSERT_EQ(runtime.keys.size(), 19u);
        EXPECT_EQ(runtime.keys[2], "device_index");
        // A number's text holds its decimal spelling, so it is compared against the same string
        // form that the case table uses.
        EXPECT_EQ(runtime.MemberByKey("device_index").text, c.device_index);
        // The counts are the list sizes. Two visible devices give "2" no matter which of them is
        // also selected.
        EXPECT_EQ(runtime.MemberByKey("visible_device_count").text,
                  std::to_string(c.visible.size()));
        EXPECT_EQ(runtime.MemberByKey("selected_device_count").text,
                  std::to_string(c.selected.size()));
        // The arrays must match what CudaDevicesToJson produces for the same lists. This ties the
        // runtime object to the array builder without repeating the array text.
        EXPECT_EQ(runtime.MemberByKey("visible_devices").ToJson(0, 0),
                  CudaDevicesToJson(c.visible).ToJson(0, 0));
        EXPECT_EQ(runtime.MemberByKey("selected_devices").ToJson(0, 0),
                  CudaDevicesToJson(c.selected).ToJson(0, 0));
    }
}

// Checks that the largest 64- and 32-bit values reach the CUDA runtime and buffer pool objects as
// full digit strings. Also checks that a Metal duration of 1.5 prints as "1.5".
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
    // The search covers the whole profiling text for "99", so it catches the unreported member
    // under any key. It holds because no other profiling member here has text containing those
    // digits.
    EXPECT_EQ(profiling.ToJson(0, 0).find("99"), std::string::npos);
}

// Checks the root object for several request strings: member order and kinds, the raw request
// echoed back, and the resolved backend names and reason.
TEST(BackendReport, RootMembersFollowTheSelection)
{
    struct Case {
        std::string request;
        const char* known;
        const char* requested;
        const char* reason;
    };
    // "Cuda" resolves to cuda and "MlX" resolves to metal. A known but unavailable backend keeps
    // its requested name, and the reason reads <backend>_unavailable_fallback_to_cpu:<capability
    // reason>. An empty or unmatched request is reported as unknown and resolves to cpu.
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
        // A bool's text is "1" when true and empty when false, which is why the known column holds
        // "1" or "". The echoed request must keep the raw input, including bytes that need
        // escaping.
        EXPECT_EQ(root.items[0].text, c.request);
        EXPECT_EQ(root.items[1].text, c.known);
        EXPECT_EQ(root.items[2].text, c.requested);
        // The active backend is cpu in every case, because the capability list marks metal and
        // cuda as not compiled.
        EXPECT_EQ(root.items[3].text, "cpu");
        EXPECT_EQ(root.items[4].text, c.reason);
        // The capabilities member follows the list order cpu, metal, cuda, whatever was requested.
        EXPECT_EQ(root.items[5].ToJson(0, 0), capabilities);
    }
}

// Passes hand-made capability lists to BuildBackendReport with the selection fixed to "cpu", so
// only the list decides the capabilities object.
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
    // The empty list gives "{}". The reversed case shows that keys follow their position in the
    // list, not a fixed backend order.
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

// Records in which every member holds a value of its own: counters past the
// 32-bit range, durations with a fraction, neighbouring flags that differ.
// The members that the report leaves out hold values that appear nowhere
// else. A member printed from another field, under another key, with another
// kind or out of place changes the text.
constexpr std::uint64_t kBig = 1000000000000;

// Each printed member holds its 1-based position in its printed object, as a plain number, a kBig
// offset or an "s" string suffix. For example, the buffer pool's slot_count is 6 because it prints
// sixth, after the three kBig counters, while completed_submissions, declared before it, is left
// out. Designated initializers must follow declaration order, so specialized_shape_count is
// declared after uses_prefix_buffer. It holds 6, so it prints earlier than it is declared.
UniValue MetalRuntimeWithEveryFieldSet()
{
    return MetalRuntimeToJson(MetalDeviceInfo{.available = true,
                                              .device_name = "s2",
                                              .gpu_core_count = 3,
                                              .gpu_core_count_source = "s4",
                                              .reason = "s5"},
                              MetalBufferPoolStats{.available = true,
                                                   .initialized = false,
                                                   .allocation_events = kBig + 3,
                                                   .reuse_events = kBig + 4,
                                                   .wait_events = kBig + 5,
                                                   .completed_submissions = 99,
                                                   .slot_count = 6,
                                                   .active_slots = 7,
                                                   .high_water_slots = 8,
                                                   .inflight_submissions = 98,
                                                   .peak_inflight_submissions = 97,
                                                   .n = 9,
                                                   .b = 10,
                                                   .r = 11,
                                                   .reason = "s12"},
                              MetalDispatchConfig{.available = true,
                                                  .build_perturbed_threads = 2,
                                                  .build_prefix_threads = 3,
                                                  .compress_prefix_threads = 4,
                                                  .reason = "s5"},
                              MetalKernelProfile{.available = true,
                                                 .tiled_build_prefix = false,
                                                 .fused_prefix_compress = true,
                                                 .gpu_transcript_hash = false,
                                                 .function_constant_specialization = true,
                                                 .cooperative_tensor_prepared = false,
                                                 .cooperative_tensor_active = true,
                                                 .uses_prefix_buffer = false,
                                                 .specialized_shape_count = 6,
                                                 .build_prefix_threadgroup_width = 10,
                                                 .build_prefix_threadgroup_height = 11,
                                                 .fused_prefix_threadgroup_threads = 12,
                                                 .specialization_reason = "s13",
                                                 .cooperative_tensor_reason = "s14",
                                                 .library_source = "s15",
                                                 .reason = "s16"},
                              MetalProfilingStats{.available = true,
                                                  .capture_supported = false,
                                                  .samples = kBig + 3,
                                                  .last_encode_build_perturbed_us = 4.5,
                                                  .last_encode_fused_prefix_compress_us = 5.5,
                                                  .last_encode_transcript_sha256_us = 6.5,
                                                  .last_submit_wait_us = 7.5,
                                                  .last_gpu_execution_ms = 8.5,
                                                  .last_unreported_metric = 99,
                                                  .last_zero_copy_inputs = true,
                                                  .last_unreported_flag = true,
                                                  .reason = "s10"},
                              MetalOracleInputStats{.available = true,
                                                    .pool_initialized = false,
                                                    .samples = kBig + 3,
                                                    .allocation_events = kBig + 4,
                                                    .reuse_events = kBig + 5,
                                                    .last_encode_noise_us = 6.5,
                                                    .last_encode_compress_us = 7.5,
                                                    .last_submit_wait_us = 8.5,
                                                    .last_gpu_generation_ms = 9.5,
                                                    .library_source = "s10",
                                                    .reason = "s11"});
}

// Uses the same position numbering for CUDA. The status members fill positions around
// device_index, which prints third and comes from the first selected device: -6, not the visible
// 4. The two counts print eleventh and twelfth, and the inventory's own flags, reason and
// aux_value are not printed. Unlike Metal, the CUDA buffer pool prints completed_submissions, so
// its values run 1 through 19 without gaps.
UniValue CudaRuntimeWithEveryFieldSet()
{
    return CudaRuntimeToJson(
        CudaDeviceInventory{.available = true,
                            .selection_valid = true,
                            .reason = "s99",
                            .aux_value = 99,
                            .visible_devices = {SmallDevice(4)},
                            .selected_devices = {SmallDevice(-6), SmallDevice(7)}},
        CudaRuntimeStatus{.available = true,
                          .reason = "s2",
                          .device_name = "s4",
                          .compute_capability_major = 5,
                          .compute_capability_minor = 6,
                          .global_memory_bytes = kBig + 7,
                          .multiprocessor_count = 8,
                          .driver_api_version = 9,
                          .runtime_version = 10},
        CudaBufferPoolStats{.available = true,
                            .initialized = false,
                            .allocation_events = kBig + 3,
                            .reuse_events = kBig + 4,
                            .wait_events = kBig + 5,
                            .completed_submissions = kBig + 6,
                            .device_capacity_bytes = kBig + 7,
                            .active_device_capacity_bytes = kBig + 8,
                            .max_slot_device_capacity_bytes = kBig + 9,
                            .slot_count = 10,
                            .active_slots = 11,
                            .high_water_slots = 12,
                            .slots_with_device_buffers = 13,
                            .inflight_submissions = 14,
                            .peak_inflight_submissions = 15,
                            .n = 16,
                            .b = 17,
                            .r = 18,
                            .reason = "s19"},
        CudaDispatchConfig{.available = true,
                           .build_perturbed_threads = 2,
                           .gemm_tile_dim = 3,
                           .gemm_threads = 4,
                           .tile_hash_threads = 5,
                           .max_supported_block_size = 6,
                           .nonblocking_streams = false,
                           .reason = "s8"},
        CudaKernelProfile{.available = true,
                          .low_rank_perturbation_kernel = false,
                          .tiled_product_digest_v4 = true,
                          .pinned_host_staging = false,
                          .base_matrix_cache = true,
                          .shared_buffer_pool = false,
                          .nonblocking_streams = true,
                          .device_prepared_inputs_supported = false,
                          .device_prepared_inputs_default = true,
                          .device_prepared_inputs_enabled = false,
                          .execution_model = "s11",
                          .staging_strategy = "s12",
                          .device_prepared_inputs_policy = "s13",
                          .reason = "s14"},
        CudaProfilingStats{.available = true,
                           .samples = kBig + 2,
                           .last_n = 3,
                           .last_b = 4,
                           .last_r = 5,
                           .last_batch_size = 6,
                           .last_host_stage_us = 7.5,
                           .last_submit_h2d_us = 8.5,
                           .last_submit_d2d_us = 9.5,
                           .last_stream_wait_event_us = 10.5,
                           .last_launch_build_perturbed_us = 11.5,
                           .last_launch_finalize_us = 12.5,
                           .last_submit_d2h_us = 13.5,
                           .last_stream_sync_us = 14.5,
                           .last_total_wall_ms = 15.5,
                           .last_used_low_rank_path = true,
                           .last_used_device_prepared_inputs = false,
                           .last_used_pinned_host_staging = true,
                           .last_base_matrix_cache_hit = false,
                           .last_gpu_build_us = 20.5,
                           .last_gpu_gemm_us = 21.5,
                           .last_gpu_tile_hash_us = 22.5,
                           .last_gpu_copy_us = 23.5,
                           .last_mode = "s24",
                           .reason = "s25"},
        CudaOracleInputStats{.available = true,
                             .pool_initialized = false,
                             .samples = kBig + 3,
                             .allocation_events = kBig + 4,
                             .reuse_events = kBig + 5,
                             .last_encode_noise_us = 6.5,
                             .last_submit_wait_us = 7.5,
                             .last_gpu_generation_ms = 8.5,
                             .library_source = "s9",
                             .reason = "s10"});
}

// Compares the full compact text of both runtime objects built from the fully set records.
// Durations with a .5 fraction must print as shortest decimals such as 4.5, and the kBig counters
// as 13-digit integers such as 1000000000003.
TEST(BackendReport, EveryPrintedFieldReachesItsOwnKey)
{
    struct Case {
        const char* name;
        UniValue value;
        std::string json;
    };
    // In the Metal text, profiling drops two members, the buffer pool drops three, and
    // specialized_shape_count sits right after function_constant_specialization. The CUDA text
    // embeds the SmallDeviceJson strings for the visible and selected arrays.
    const Case cases[] = {
        {"metal_runtime", MetalRuntimeWithEveryFieldSet(),
         "{\"device\":{\"available\":true,\"device_name\":\"s2\",\"gpu_core_count\":3,"
         "\"gpu_core_count_source\":\"s4\",\"reason\":\"s5\"},"
         "\"buffer_pool\":{\"available\":true,\"initialized\":false,"
         "\"allocation_events\":1000000000003,\"reuse_events\":1000000000004,"
         "\"wait_events\":1000000000005,\"slot_count\":6,\"active_slots\":7,"
         "\"high_water_slots\":8,\"n\":9,\"b\":10,\"r\":11,\"reason\":\"s12\"},"
         "\"dispatch\":{\"available\":true,\"build_perturbed_threads\":2,"
         "\"build_prefix_threads\":3,\"compress_prefix_threads\":4,\"reason\":\"s5\"},"
         "\"kernel_profile\":{\"available\":true,\"tiled_build_prefix\":false,"
         "\"fused_prefix_compress\":true,\"gpu_transcript_hash\":false,"
         "\"function_constant_specialization\":true,\"specialized_shape_count\":6,"
         "\"cooperative_tensor_prepared\":false,\"cooperative_tensor_active\":true,"
         "\"uses_prefix_buffer\":false,\"build_prefix_threadgroup_width\":10,"
         "\"build_prefix_threadgroup_height\":11,\"fused_prefix_threadgroup_threads\":12,"
         "\"specialization_reason\":\"s13\",\"cooperative_tensor_reason\":\"s14\","
         "\"library_source\":\"s15\",\"reason\":\"s16\"},"
         "\"profiling\":{\"available\":true,\"capture_supported\":false,"
         "\"samples\":1000000000003,\"last_encode_build_perturbed_us\":4.5,"
         "\"last_encode_fused_prefix_compress_us\":5.5,"
         "\"last_encode_transcript_sha256_us\":6.5,\"last_submit_wait_us\":7.5,"
         "\"last_gpu_execution_ms\":8.5,\"last_zero_copy_inputs\":true,\"reason\":\"s10\"},"
         "\"oracle_input_generation\":{\"available\":true,\"pool_initialized\":false,"
         "\"samples\":1000000000003,\"allocation_events\":1000000000004,"
         "\"reuse_events\":1000000000005,\"last_encode_noise_us\":6.5,"
         "\"last_encode_compress_us\":7.5,\"last_submit_wait_us\":8.5,"
         "\"last_gpu_generation_ms\":9.5,\"library_source\":\"s10\",\"reason\":\"s11\"}}"},
        {"cuda_runtime", CudaRuntimeWithEveryFieldSet(),
         "{\"available\":true,\"reason\":\"s2\",\"device_index\":-6,\"device_name\":\"s4\","
         "\"compute_capability_major\":5,\"compute_capability_minor\":6,"
         "\"global_memory_bytes\":1000000000007,\"multiprocessor_count\":8,"
         "\"driver_api_version\":9,\"runtime_version\":10,\"visible_device_count\":1,"
         "\"selected_device_count\":2,\"visible_devices\":[" +
             SmallDeviceJson("4") + "],\"selected_devices\":[" + SmallDeviceJson("-6") + "," +
             SmallDeviceJson("7") +
             "],"
             "\"buffer_pool\":{\"available\":true,\"initialized\":false,"
             "\"allocation_events\":1000000000003,\"reuse_events\":1000000000004,"
             "\"wait_events\":1000000000005,\"completed_submissions\":1000000000006,"
             "\"device_capacity_bytes\":1000000000007,"
             "\"active_device_capacity_bytes\":1000000000008,"
             "\"max_slot_device_capacity_bytes\":1000000000009,\"slot_count\":10,"
             "\"active_slots\":11,\"high_water_slots\":12,\"slots_with_device_buffers\":13,"
             "\"inflight_submissions\":14,\"peak_inflight_submissions\":15,\"n\":16,\"b\":17,"
             "\"r\":18,\"reason\":\"s19\"},"
             "\"dispatch\":{\"available\":true,\"build_perturbed_threads\":2,"
             "\"gemm_tile_dim\":3,\"gemm_threads\":4,\"tile_hash_threads\":5,"
             "\"max_supported_block_size\":6,\"nonblocking_streams\":false,\"reason\":\"s8\"},"
             "\"kernel_profile\":{\"available\":true,\"low_rank_perturbation_kernel\":false,"
             "\"tiled_product_digest_v4\":true,\"pinned_host_staging\":false,"
             "\"base_matrix_cache\":true,\"shared_buffer_pool\":false,"
             "\"nonblocking_streams\":true,\"device_prepared_inputs_supported\":false,"
             "\"device_prepared_inputs_default\":true,\"device_prepared_inputs_enabled\":false,"
             "\"execution_model\":\"s11\",\"staging_strategy\":\"s12\","
             "\"device_prepared_inputs_policy\":\"s13\",\"reason\":\"s14\"},"
             "\"profiling\":{\"available\":true,\"samples\":1000000000002,\"last_n\":3,"
             "\"last_b\":4,\"last_r\":5,\"last_batch_size\":6,\"last_host_stage_us\":7.5,"
             "\"last_submit_h2d_us\":8.5,\"last_submit_d2d_us\":9.5,"
             "\"last_stream_wait_event_us\":10.5,\"last_launch_build_perturbed_us\":11.5,"
             "\"last_launch_finalize_us\":12.5,\"last_submit_d2h_us\":13.5,"
             "\"last_stream_sync_us\":14.5,\"last_total_wall_ms\":15.5,"
             "\"last_used_low_rank_path\":true,\"last_used_device_prepared_inputs\":false,"
             "\"last_used_pinned_host_staging\":true,\"last_base_matrix_cache_hit\":false,"
             "\"last_gpu_build_us\":20.5,\"last_gpu_gemm_us\":21.5,"
             "\"last_gpu_tile_hash_us\":22.5,\"last_gpu_copy_us\":23.5,\"last_mode\":\"s24\","
             "\"reason\":\"s25\"},"
             "\"oracle_input_generation\":{\"available\":true,\"pool_initialized\":false,"
             "\"samples\":1000000000003,\"allocation_events\":1000000000004,"
             "\"reuse_events\":1000000000005,\"last_encode_noise_us\":6.5,"
             "\"last_submit_wait_us\":7.5,\"last_gpu_generation_ms\":8.5,"
             "\"library_source\":\"s9\",\"reason\":\"s10\"}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.ToJson(0, 0), c.json);
    }
}

// Builds the Metal object from the status getters and checks that its six sections come in order.
// It also checks that the kernel profile has sixteen keys, with specialized_shape_count at index
// 5, between function_constant_specialization and cooperative_tensor_prepared.
TEST(BackendReport, MetalKernelProfilePrintsShapeCountAfterSpecialization)
{
    const UniValue metal = MetalRuntimeToJson(GetMetalDeviceInfo(), GetMetalBufferPoolStats(),
                                              GetMetalDispatchConfig(), GetMetalKernelProfile(),
                                              GetMetalProfilingStats(), GetMetalOracleInputStats());
    EXPECT_EQ(metal.keys,
              (std::vector<std::string>{"device", "buffer_pool", "dispatch", "kernel_profile",
                                        "profiling", "oracle_input_generation"}));
    const std::vector<std::string> keys = metal.MemberByKey("kernel_profile").keys;
    // ASSERT is used first because indices 4 through 6 are read below, and a shorter key list
    // would make those reads go out of range.
    ASSERT_EQ(keys.size(), 16u);
    EXPECT_EQ(keys[4], "function_constant_specialization");
    EXPECT_EQ(keys[5], "specialized_shape_count");
    EXPECT_EQ(keys[6], "cooperative_tensor_prepared");
}

}  // namespace
