/*
 * Checks that the Metal oracle functions return default records with the expected sentences. It
 * also checks that the input statistics name their library "unavailable" and report durations that
 * are positive zeros.
 */
#include "backendinfo/metal_oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const std::string kOracleUnavailable = "Metal oracle acceleration is unavailable on this build";

TEST(MetalOracle, InputStatsNameTheUnavailableLibrary)
{
    // The published constant names the sentence that the records carry.
    EXPECT_EQ(GetMetalOracleInputStats().reason, kMetalOracleUnavailableReason);
    // Twice, so repeated calls must give equal records.
    for (int call = 0; call < 2; ++call) {
        const MetalOracleInputStats stats = GetMetalOracleInputStats();
        EXPECT_EQ(stats, (MetalOracleInputStats{.library_source = "unavailable",
                                                .reason = kOracleUnavailable}));
        for (double d : {stats.last_encode_noise_us, stats.last_encode_compress_us,
                         stats.last_submit_wait_us, stats.last_gpu_generation_ms}) {
            EXPECT_EQ(d, 0.0);
            // signbit rejects -0.0, which EXPECT_EQ would accept as equal to 0.0.
            EXPECT_FALSE(std::signbit(d));
        }
    }
}

TEST(MetalOracle, OperationsReturnUnavailableRecords)
{
    EXPECT_EQ(RunMetalOracle(), MetalOracleResult{.reason = kOracleUnavailable});
    EXPECT_EQ(RunMetalOracleList(), MetalOracleListResult{.reason = kOracleUnavailable});
    // The scan has its own sentence; the other two operations share kMetalOracleUnavailableReason.
    EXPECT_EQ(RunMetalNonceSeedPrehashScan(),
              MetalNonceSeedPrehashScanResult{
                  .reason = "Metal nonce-seed pre-hash scan is unavailable on this build"});
}

}  // namespace
