/*
 * Tests that this build's CUDA MatMul interface hands back disabled records. Each getter and each
 * operation is compared whole against a default record carrying "disabled_by_build", through the
 * records' defaulted operator==. The inventory test passes hand-built inventories through
 * ClearCudaDeviceSelection and checks which fields change and which keep their values. The tests
 * share no state.
 */
#include "backendinfo/cuda_matmul.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string kDisabled = "disabled_by_build";

// Differs from a default device in four fields, with 1u << 30 = 1073741824 bytes of memory. A list
// of these therefore compares unequal to an empty list or to default devices.
CudaDeviceInfo Device(std::int32_t index, const std::string& name)
{
    return CudaDeviceInfo{.device_index = index,
                          .supported = true,
                          .reason = "ok",
                          .device_name = name,
                          .global_memory_bytes = 1u << 30};
}

TEST(CudaMatMul, GettersReturnDisabledRecords)
{
    // Two rounds show that a second call returns a record equal to the first.
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(GetCudaDeviceInventory(), CudaDeviceInventory{.reason = kDisabled});
        EXPECT_EQ(GetCudaRuntimeStatus(), CudaRuntimeStatus{.reason = kDisabled});
        EXPECT_EQ(GetCudaBufferPoolStats(), CudaBufferPoolStats{.reason = kDisabled});
        EXPECT_EQ(GetCudaDispatchConfig(), CudaDispatchConfig{.reason = kDisabled});
        EXPECT_EQ(GetCudaKernelProfile(), CudaKernelProfile{.reason = kDisabled});
        EXPECT_EQ(GetCudaProfilingStats(), CudaProfilingStats{.reason = kDisabled});
    }
    const CudaDeviceInventory inventory = GetCudaDeviceInventory();
    EXPECT_FALSE(inventory.available);
    EXPECT_FALSE(inventory.selection_valid);
    EXPECT_EQ(inventory.aux_value, 0u);
    EXPECT_TRUE(inventory.visible_devices.empty());
    EXPECT_TRUE(inventory.selected_devices.empty());
    const CudaProfilingStats p = GetCudaProfilingStats();
    for (double d :
         {p.last_host_stage_us, p.last_submit_h2d_us, p.last_submit_d2d_us,
          p.last_stream_wait_event_us, p.last_launch_build_perturbed_us, p.last_launch_finalize_us,
          p.last_submit_d2h_us, p.last_stream_sync_us, p.last_total_wall_ms, p.last_gpu_build_us,
          p.last_gpu_gemm_us, p.last_gpu_tile_hash_us, p.last_gpu_copy_us}) {
        // EXPECT_EQ alone would accept -0.0, since -0.0 == 0.0; the signbit check rules it out.
        EXPECT_EQ(d, 0.0);
        EXPECT_FALSE(std::signbit(d));
    }
}

TEST(CudaMatMul, ClearDeviceSelectionDropsOnlyTheSelection)
{
    struct Case {
        const char* name;
        CudaDeviceInventory inventory;
    };
    // The cases are a default inventory, one with every field set, and one with an empty `reason`
    // that must become "disabled_by_build". In the fully set case, aux_value is at its maximum
    // 0xFFFFFFFFFFFFFFFF and the selected device index -3 is not among the visible devices.
    const Case cases[] = {
        {"empty", CudaDeviceInventory{}},
        {"filled",
         CudaDeviceInventory{.available = true,
                             .selection_valid = true,
                             .reason = "two devices selected",
                             .aux_value = 0xFFFFFFFFFFFFFFFFu,
                             .visible_devices = {Device(0, "a"), Device(1, "b"), Device(2, "c")},
                             .selected_devices = {Device(1, "b"), Device(-3, "x")}}},
        {"no reason, invalid selection", CudaDeviceInventory{.available = false,
                                                             .selection_valid = false,
                                                             .visible_devices = {Device(5, "v")},
                                                             .selected_devices = {Device(5, "v")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CudaDeviceInventory inventory = c.inventory;
        ClearCudaDeviceSelection(inventory);
        EXPECT_EQ(inventory.available, c.inventory.available);
        EXPECT_FALSE(inventory.selection_valid);
        EXPECT_EQ(inventory.reason, kDisabled);
        EXPECT_EQ(inventory.aux_value, c.inventory.aux_value);
        EXPECT_EQ(inventory.visible_devices, c.inventory.visible_devices);
        EXPECT_TRUE(inventory.selected_devices.empty());
    }
}

TEST(CudaMatMul, MatMulOperationsReturnDisabledResults)
{
    CudaMatMulResult (*const operations[])() = {
        RunCudaMatMul,
        RunCudaMatMulBatch,
        RunCudaMatMulDigest,
        RunCudaMatMulDigestBatch,
        RunCudaLowRankMatMul,
        RunCudaLowRankMatMulBatch,
        RunCudaVariableBaseMatMul,
        RunCudaVariableBaseMatMulBatch,
        RunCudaMatMulWithPreparedInputs,
        RunCudaMatMulArrays,
    };
    // Every entry is checked against the same expected record. A failure names the index, from 0
    // for RunCudaMatMul to 9 for RunCudaMatMulArrays.
    for (std::size_t i = 0; i < std::size(operations); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(operations[i](), CudaMatMulResult{.reason = kDisabled});
    }
}

TEST(CudaMatMul, DeviceStatusHasNoDevice)
{
    const CudaDeviceStatus status = GetCudaDeviceStatus();
    // `device_index` defaults to -1, so the whole-record comparison below also covers it. This
    // line reports a wrong index on its own.
    EXPECT_EQ(status.device_index, -1);
    EXPECT_EQ(status, CudaDeviceStatus{.reason = kDisabled});
    EXPECT_FALSE(status.available);
    EXPECT_TRUE(status.device_name.empty());
    EXPECT_EQ(status.global_memory_bytes, 0u);
}

}  // namespace
