/*
 * Tests that every CUDA oracle function in this build returns its fixed unavailable record,
 * comparing whole records through the defaulted operator==. The second test gathers all six
 * records at once. It calls ReleaseCudaOracleResources before and between rounds, and the records
 * must stay unchanged.
 */
#include "backendinfo/cuda_oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// This is written as a literal rather than taken from kCudaOracleUnavailableReason. A changed
// constant then fails the tests instead of moving the expectation along with it.
const std::string kOracleUnavailable = "CUDA oracle acceleration is unavailable on this build";

TEST(CudaOracle, InputStatsNameTheUnavailableLibrary)
{
    // The published constant names the sentence that the records carry.
    EXPECT_EQ(GetCudaOracleInputStats().reason, kCudaOracleUnavailableReason);
    for (int call = 0; call < 2; ++call) {
        const CudaOracleInputStats stats = GetCudaOracleInputStats();
        EXPECT_EQ(stats, (CudaOracleInputStats{.library_source = "unavailable",
                                               .reason = kOracleUnavailable}));
        for (double d : {stats.last_encode_noise_us, stats.last_submit_wait_us,
                         stats.last_gpu_generation_ms}) {
            EXPECT_EQ(d, 0.0);
            // Catches -0.0, which EXPECT_EQ against 0.0 would pass.
            EXPECT_FALSE(std::signbit(d));
        }
    }
}

// Every record the oracle unit hands out, taken at one moment.
struct OracleRecords {
    CudaOracleInputStats input_stats;
    CudaOracleResult oracle;
    CudaNonceSeedPrehashScanResult scan;
    CudaOracleHandleResult handle;
    CudaOracleListResult list;
    CudaOracleHandleListResult handles;

    friend bool operator==(const OracleRecords&, const OracleRecords&) = default;
};

OracleRecords TakeOracleRecords()
{
    // A braced initializer list is evaluated left to right, so the six functions run in the order
    // of the struct's fields.
    return {GetCudaOracleInputStats(), RunCudaOracle(),     RunCudaNonceSeedPrehashScan(),
            CreateCudaOracleHandle(),  RunCudaOracleList(), CreateCudaOracleHandles()};
}

TEST(CudaOracle, OperationsReturnUnavailableRecordsBeforeAndAfterRelease)
{
    const OracleRecords expected{
        .input_stats = {.library_source = "unavailable", .reason = kOracleUnavailable},
        .oracle = {.reason = kOracleUnavailable},
        .scan = {.reason = "CUDA nonce-seed pre-hash scan is unavailable on this build"},
        .handle = {.reason = kOracleUnavailable},
        .list = {.reason = kOracleUnavailable},
        .handles = {.reason = kOracleUnavailable},
    };
    // This build holds nothing to release: releasing, first thing and then
    // again after every round, leaves every record as it was.
    ReleaseCudaOracleResources();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const OracleRecords records = TakeOracleRecords();
        EXPECT_EQ(records, expected);
        // The record equality already compares the shared_ptr fields by pointer. These two lines
        // report an unexpected handle on their own.
        EXPECT_EQ(records.handle.handle, nullptr);
        EXPECT_TRUE(records.handles.handles.empty());
        ReleaseCudaOracleResources();
    }
}

}  // namespace
