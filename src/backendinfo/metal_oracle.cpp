/*
 * Implements the Metal oracle interface for a build without Metal. Each function returns a fresh
 * unavailable record, and the input statistics come through a separate helper that also fills in
 * library_source. The nonce-seed scan uses its own sentence.
 */
#include "backendinfo/metal_oracle.h"

#include "backendinfo/unavailable_record.h"

namespace {

constexpr char kMetalNonceSeedScanUnavailableReason[] =
    "Metal nonce-seed pre-hash scan is unavailable on this build";

}  // namespace

MetalOracleInputStats GetMetalOracleInputStats()
{
    return UnavailableOracleInputStats<MetalOracleInputStats>(kMetalOracleUnavailableReason);
}

MetalOracleResult RunMetalOracle()
{
    return UnavailableRecord<MetalOracleResult>(kMetalOracleUnavailableReason);
}

MetalOracleListResult RunMetalOracleList()
{
    return UnavailableRecord<MetalOracleListResult>(kMetalOracleUnavailableReason);
}

MetalNonceSeedPrehashScanResult RunMetalNonceSeedPrehashScan()
{
    return UnavailableRecord<MetalNonceSeedPrehashScanResult>(kMetalNonceSeedScanUnavailableReason);
}
