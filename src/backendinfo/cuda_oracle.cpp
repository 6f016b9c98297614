/*
 * Implements the CUDA oracle interface for a build without CUDA. Each function returns an
 * unavailable record, and ReleaseCudaOracleResources has nothing to release. Only the nonce-seed
 * scan uses its own file-local sentence; every other record carries kCudaOracleUnavailableReason.
 */
#include "backendinfo/cuda_oracle.h"

#include "backendinfo/unavailable_record.h"

namespace {

constexpr char kCudaNonceSeedScanUnavailableReason[] =
    "CUDA nonce-seed pre-hash scan is unavailable on this build";

}  // namespace

CudaOracleInputStats GetCudaOracleInputStats()
{
    // The input stats come from their own helper. Besides the reason, the tests expect
    // `library_source` "unavailable".
    return UnavailableOracleInputStats<CudaOracleInputStats>(kCudaOracleUnavailableReason);
}

void ReleaseCudaOracleResources() {}

CudaOracleResult RunCudaOracle()
{
    return UnavailableRecord<CudaOracleResult>(kCudaOracleUnavailableReason);
}

CudaNonceSeedPrehashScanResult RunCudaNonceSeedPrehashScan()
{
    return UnavailableRecord<CudaNonceSeedPrehashScanResult>(kCudaNonceSeedScanUnavailableReason);
}

CudaOracleHandleResult CreateCudaOracleHandle()
{
    return UnavailableRecord<CudaOracleHandleResult>(kCudaOracleUnavailableReason);
}

CudaOracleListResult RunCudaOracleList()
{
    return UnavailableRecord<CudaOracleListResult>(kCudaOracleUnavailableReason);
}

CudaOracleHandleListResult CreateCudaOracleHandles()
{
    return UnavailableRecord<CudaOracleHandleListResult>(kCudaOracleUnavailableReason);
}
