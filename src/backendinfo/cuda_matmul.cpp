/*
 * Implements the CUDA MatMul interface for a build without CUDA. Every getter and every MatMul
 * operation returns UnavailableRecord of its record type, built with kDisabledByBuildReason. The
 * tests expect each of these to equal the default record with `reason` "disabled_by_build". No
 * function reads or keeps state, so calls may come in any order and repeated calls give equal
 * records. ClearCudaDeviceSelection is the one function that changes a record the caller passes in
 * rather than building a new one.
 */
#include "backendinfo/cuda_matmul.h"

#include "backendinfo/matmul_backend.h"
#include "backendinfo/unavailable_record.h"

// The MatMul unit answers with the registry's reason code, not a sentence.

CudaDeviceInventory GetCudaDeviceInventory()
{
    return UnavailableRecord<CudaDeviceInventory>(kDisabledByBuildReason);
}

// Whatever the three selection fields held, they end the same; the cleared devices need not be
// among `visible_devices`. Because clear() is used, the vector keeps its capacity.
void ClearCudaDeviceSelection(CudaDeviceInventory& inventory)
{
    inventory.selection_valid = false;
    inventory.reason = kDisabledByBuildReason;
    inventory.selected_devices.clear();
}

// These operations take no arguments, so there is no input to check or reject. `product` and
// `digests` stay empty and `batch_count` stays 0.
CudaMatMulResult RunCudaMatMul()
{
    return UnavailableRecord<CudaMatMulResult>(kDisabledByBuildReason);
}

CudaMatMulResult RunCudaMatMulBatch()
{
    return UnavailableRecord<CudaMatMulResult>(kDisabledByBuildReason);
}

CudaMatMulResult RunCudaMatMulDigest()
{
    return UnavailableRecord<CudaMatMulResult>(kDisabledByBuildReason);
}

CudaMatMulResult RunCudaMatMulDigestBatch()
{
    return UnavailableRecord<CudaMatMulResult>(kDisabledByBuildReason);
}

CudaMatMulResult RunCudaLowRankMatMul()
{
    return UnavailableRecord<CudaMatMulResult>(kDisabledByBuildReason);
}

CudaMatMulResult RunCudaLowRankMatMulBatch()
{
    return UnavailableRecord<CudaMatMulResult>(kDisabledByBuildReason);
}

CudaMatMulResult RunCudaVariableBaseMatMul()
{
    return UnavailableRecord<CudaMatMulResult>(kDisabledByBuildReason);
}

CudaMatMulResult RunCudaVariableBaseMatMulBatch()
{
    return UnavailableRecord<CudaMatMulResult>(kDisabledByBuildReason);
}

CudaMatMulResult RunCudaMatMulWithPreparedInputs()
{
    return UnavailableRecord<CudaMatMulResult>(kDisabledByBuildReason);
}

CudaMatMulResult RunCudaMatMulArrays()
{
    return UnavailableRecord<CudaMatMulResult>(kDisabledByBuildReason);
}

CudaDeviceStatus GetCudaDeviceStatus()
{
    // The record's default index is already -1: no device is in use.
    return UnavailableRecord<CudaDeviceStatus>(kDisabledByBuildReason);
}

CudaRuntimeStatus GetCudaRuntimeStatus()
{
    return UnavailableRecord<CudaRuntimeStatus>(kDisabledByBuildReason);
}

CudaBufferPoolStats GetCudaBufferPoolStats()
{
    return UnavailableRecord<CudaBufferPoolStats>(kDisabledByBuildReason);
}

CudaDispatchConfig GetCudaDispatchConfig()
{
    return UnavailableRecord<CudaDispatchConfig>(kDisabledByBuildReason);
}

CudaKernelProfile GetCudaKernelProfile()
{
    return UnavailableRecord<CudaKernelProfile>(kDisabledByBuildReason);
}

CudaProfilingStats GetCudaProfilingStats()
{
    return UnavailableRecord<CudaProfilingStats>(kDisabledByBuildReason);
}
