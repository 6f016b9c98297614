#ifndef VELMOR_BACKENDINFO_CUDA_ORACLE_H
#define VELMOR_BACKENDINFO_CUDA_ORACLE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The CUDA oracle backend's interface: GPU generation of the oracle's inputs,
// oracle handles and the nonce-seed pre-hash scan. This build holds no CUDA
// support: every function returns a freshly built record with flags false,
// numbers zero, lists and handles empty and a fixed sentence in `reason`;
// nothing is thrown for unavailability. Safe to call from any thread;
// repeated calls return equal records.

inline constexpr char kCudaOracleUnavailableReason[] =
    "CUDA oracle acceleration is unavailable on this build";

// Durations: `_us` microseconds, `_ms` milliseconds. Unlike the Metal record
// there is no compress-step time.
struct CudaOracleInputStats {
    bool available{false};
    bool pool_initialized{false};
    std::uint64_t samples{0};
    std::uint64_t allocation_events{0};
    std::uint64_t reuse_events{0};
    double last_encode_noise_us{0.0};
    double last_submit_wait_us{0.0};
    double last_gpu_generation_ms{0.0};
    std::string library_source;
    std::string reason;

    friend bool operator==(const CudaOracleInputStats&, const CudaOracleInputStats&) = default;
};

struct CudaOracleResult {
    bool available{false};
    bool used_gpu{false};
    std::vector<std::uint32_t> matrix_a;
    std::vector<std::uint32_t> matrix_b;
    std::vector<std::uint32_t> noise_left;
    std::vector<std::uint32_t> noise_right;
    std::string reason;

    friend bool operator==(const CudaOracleResult&, const CudaOracleResult&) = default;
};

struct CudaNonceSeedPrehashScanResult {
    bool available{false};
    bool used_gpu{false};
    std::uint32_t scanned_count{0};
    std::vector<std::uint64_t> matching_nonces;
    std::vector<std::uint8_t> seeds;
    std::vector<std::uint8_t> prehashes;
    std::string reason;

    friend bool operator==(const CudaNonceSeedPrehashScanResult&,
                           const CudaNonceSeedPrehashScanResult&) = default;
};

// The object behind an oracle handle; this build never creates one.
struct CudaOracleObject;

// WARNING: copies share the object behind `handle`; always empty here.
struct CudaOracleHandleResult {
    bool available{false};
    bool ready{false};
    std::shared_ptr<CudaOracleObject> handle;
    std::string reason;

    friend bool operator==(const CudaOracleHandleResult&, const CudaOracleHandleResult&) = default;
};

struct CudaOracleListResult {
    bool available{false};
    bool used_gpu{false};
    std::vector<std::uint8_t> digests;
    std::string reason;

    friend bool operator==(const CudaOracleListResult&, const CudaOracleListResult&) = default;
};

// WARNING: copies share the objects behind `handles`; always empty here.
struct CudaOracleHandleListResult {
    bool available{false};
    bool ready{false};
    std::vector<std::shared_ptr<CudaOracleObject>> handles;
    std::string reason;

    friend bool operator==(const CudaOracleHandleListResult&,
                           const CudaOracleHandleListResult&) = default;
};

// Defaults with `library_source` = "unavailable" and `reason` =
// kCudaOracleUnavailableReason.
CudaOracleInputStats GetCudaOracleInputStats();

// Releases the oracle's cached device resources; there are none in this
// build, so it does nothing.
void ReleaseCudaOracleResources();

// Defaults with `reason` = kCudaOracleUnavailableReason.
CudaOracleResult RunCudaOracle();

// Defaults with `reason` =
// "CUDA nonce-seed pre-hash scan is unavailable on this build".
CudaNonceSeedPrehashScanResult RunCudaNonceSeedPrehashScan();

// Defaults (empty handle, empty lists) with `reason` =
// kCudaOracleUnavailableReason.
CudaOracleHandleResult CreateCudaOracleHandle();
CudaOracleListResult RunCudaOracleList();
CudaOracleHandleListResult CreateCudaOracleHandles();

#endif  // VELMOR_BACKENDINFO_CUDA_ORACLE_H
