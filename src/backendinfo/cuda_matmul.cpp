#include "backendinfo/cuda_matmul.h"

#include "backendinfo/unavailable_record.h"

namespace {

// The MatMul unit answers with a reason code, not a sentence.
constexpr char kCudaDisabledReason[] = "disabled_by_build";

}  // namespace

CudaDeviceInventory GetCudaDeviceInventory()
{
    return UnavailableRecord<CudaDeviceInventory>(kCudaDisabledReason);
}

void ClearCudaDeviceSelection(CudaDeviceInventory& inventory)
{
    inventory.selection_valid = false;
    inventory.reason = kCudaDisabledReason;
    inventory.selected_devices.clear();
}

CudaMatMulResult RunCudaMatMul()
{
    return UnavailableRecord<CudaMatMulResult>(kCudaDisabledReason);
}

CudaMatMulResult RunCudaMatMulBatch()
{
    return UnavailableRecord<CudaMatMulResult>(kCudaDisabledReason);
}

CudaMatMulResult RunCudaMatMulDigest()
{
    return UnavailableRecord<CudaMatMulResult>(kCudaDisabledReason);
}

CudaMatMulResult RunCudaMatMulDigestBatch()
{
    return UnavailableRecord<CudaMatMulResult>(kCudaDisabledReason);
}

CudaMatMulResult RunCudaLowRankMatMul()
{
    return UnavailableRecord<CudaMatMulResult>(kCudaDisabledReason);
}

CudaMatMulResult RunCudaLowRankMatMulBatch()
{
    return UnavailableRecord<CudaMatMulResult>(kCudaDisabledReason);
}

CudaMatMulResult RunCudaVariableBaseMatMul()
{
    return UnavailableRecord<CudaMatMulResult>(kCudaDisabledReason);
}

CudaMatMulResult RunCudaVariableBaseMatMulBatch()
{
    return UnavailableRecord<CudaMatMulResult>(kCudaDisabledReason);
}

CudaMatMulResult RunCudaMatMulWithPreparedInputs()
{
    return UnavailableRecord<CudaMatMulResult>(kCudaDisabledReason);
}

CudaMatMulResult RunCudaMatMulArrays()
{
    return UnavailableRecord<CudaMatMulResult>(kCudaDisabledReason);
}

CudaDeviceStatus GetCudaDeviceStatus()
{
    // The record's default index is already -1: no device is in use.
    return UnavailableRecord<CudaDeviceStatus>(kCudaDisabledReason);
}

CudaRuntimeStatus GetCudaRuntimeStatus()
{
    return UnavailableRecord<CudaRuntimeStatus>(kCudaDisabledReason);
}

CudaBufferPoolStats GetCudaBufferPoolStats()
{
    return UnavailableRecord<CudaBufferPoolStats>(kCudaDisabledReason);
}

CudaDispatchConfig GetCudaDispatchConfig()
{
    return UnavailableRecord<CudaDispatchConfig>(kCudaDisabledReason);
}

CudaKernelProfile GetCudaKernelProfile()
{
    return UnavailableRecord<CudaKernelProfile>(kCudaDisabledReason);
}

CudaProfilingStats GetCudaProfilingStats()
{
    return UnavailableRecord<CudaProfilingStats>(kCudaDisabledReason);
}
