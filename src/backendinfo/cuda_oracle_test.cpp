#include "backendinfo/cuda_oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const std::string kOracleUnavailable = "CUDA oracle acceleration is unavailable on this build";

TEST(CudaOracle, InputStatsNameTheUnavailableLibrary)
{
    EXPECT_EQ(kCudaOracleUnavailableReason, kOracleUnavailable);
    for (int call = 0; call < 2; ++call) {
        const CudaOracleInputStats stats = GetCudaOracleInputStats();
        EXPECT_EQ(stats, (CudaOracleInputStats{.library_source = "unavailable",
                                               .reason = kOracleUnavailable}));
        for (double d : {stats.last_encode_noise_us, stats.last_submit_wait_us,
                         stats.last_gpu_generation_ms}) {
            EXPECT_EQ(d, 0.0);
            EXPECT_FALSE(std::signbit(d));
        }
    }
}

TEST(CudaOracle, OperationsReturnUnavailableRecords)
{
    ReleaseCudaOracleResources();  // holds nothing; must be harmless, also twice
    ReleaseCudaOracleResources();
    EXPECT_EQ(RunCudaOracle(), CudaOracleResult{.reason = kOracleUnavailable});
    EXPECT_EQ(RunCudaNonceSeedPrehashScan(),
              CudaNonceSeedPrehashScanResult{
                  .reason = "CUDA nonce-seed pre-hash scan is unavailable on this build"});
    const CudaOracleHandleResult handle = CreateCudaOracleHandle();
    EXPECT_EQ(handle, CudaOracleHandleResult{.reason = kOracleUnavailable});
    EXPECT_EQ(handle.handle, nullptr);
    EXPECT_EQ(RunCudaOracleList(), CudaOracleListResult{.reason = kOracleUnavailable});
    const CudaOracleHandleListResult handles = CreateCudaOracleHandles();
    EXPECT_EQ(handles, CudaOracleHandleListResult{.reason = kOracleUnavailable});
    EXPECT_TRUE(handles.handles.empty());
}

}  // namespace
