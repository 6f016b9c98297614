#ifndef VELMOR_BACKENDINFO_METAL_ORACLE_H
#define VELMOR_BACKENDINFO_METAL_ORACLE_H

#include <cstdint>
#include <string>
#include <vector>

// The Metal oracle backend's interface: GPU generation of the oracle's
// inputs and the nonce-seed pre-hash scan. This build holds no Metal
// support: every function returns a freshly built record with flags false,
// numbers zero, lists empty and a fixed sentence in `reason`; nothing is
// thrown for unavailability. Safe to call from any thread; repeated calls
// return equal records.

inline constexpr char kMetalOracleUnavailableReason[] =
    "Metal oracle acceleration is unavailable on this build";

// Durations: `_us` microseconds, `_ms` milliseconds.
struct MetalOracleInputStats {
    bool available{false};
    bool pool_initialized{false};
    std::uint64_t samples{0};
    std::uint64_t allocation_events{0};
    std::uint64_t reuse_events{0};
    double last_encode_noise_us{0.0};
    double last_encode_compress_us{0.0};
    double last_submit_wait_us{0.0};
    double last_gpu_generation_ms{0.0};
    std::string library_source;
    std::string reason;

    friend bool operator==(const MetalOracleInputStats&, const MetalOracleInputStats&) = default;
};

struct MetalOracleResult {
    bool available{false};
    bool used_gpu{false};
    std::vector<std::uint32_t> matrix_a;
    std::vector<std::uint32_t> matrix_b;
    std::vector<std::uint32_t> noise_left;
    std::vector<std::uint32_t> noise_right;
    std::vector<std::uint8_t> compressed;
    std::string reason;

    friend bool operator==(const MetalOracleResult&, const MetalOracleResult&) = default;
};

struct MetalOracleListResult {
    bool available{false};
    bool used_gpu{false};
    std::vector<std::uint8_t> digests;
    std::string reason;

    friend bool operator==(const MetalOracleListResult&, const MetalOracleListResult&) = default;
};

struct MetalNonceSeedPrehashScanResult {
    bool available{false};
    bool used_gpu{false};
    std::uint32_t scanned_count{0};
    std::vector<std::uint64_t> matching_nonces;
    std::string reason;

    friend bool operator==(const MetalNonceSeedPrehashScanResult&,
                           const MetalNonceSeedPrehashScanResult&) = default;
};

// Defaults with `library_source` = "unavailable" and `reason` =
// kMetalOracleUnavailableReason.
MetalOracleInputStats GetMetalOracleInputStats();

// Defaults with `reason` = kMetalOracleUnavailableReason.
MetalOracleResult RunMetalOracle();
MetalOracleListResult RunMetalOracleList();

// Defaults with `reason` =
// "Metal nonce-seed pre-hash scan is unavailable on this build".
MetalNonceSeedPrehashScanResult RunMetalNonceSeedPrehashScan();

#endif  // VELMOR_BACKENDINFO_METAL_ORACLE_H
