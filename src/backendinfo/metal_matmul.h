#ifndef VELMOR_BACKENDINFO_METAL_MATMUL_H
#define VELMOR_BACKENDINFO_METAL_MATMUL_H

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backendinfo/matmul_backend.h"

// The Metal MatMul backend's interface. This build holds no Metal support:
// nothing here touches a GPU or any platform interface, every record comes
// back freshly built with its flags false, numbers zero, texts, lists and
// handle empty, and `kMetalMatMulUnavailableReason` (or another fixed
// sentence) in `reason`. Unavailability is data: nothing is thrown for it.
// Every function may be called from any thread; repeated calls return equal
// records. Only the standard allocation failure can propagate.

inline constexpr char kMetalMatMulUnavailableReason[] =
    "Metal MatMul acceleration is unavailable on this build";

// --- Status records. A member printed in the report is named like its key.

struct MetalDeviceInfo {
    bool available{false};
    std::string device_name;
    std::uint32_t gpu_core_count{0};
    std::string gpu_core_count_source;
    std::string reason;

    friend bool operator==(const MetalDeviceInfo&, const MetalDeviceInfo&) = default;
};

struct MetalBufferPoolStats {
    bool available{false};
    bool initialized{false};
    std::uint64_t allocation_events{0};
    std::uint64_t reuse_events{0};
    std::uint64_t wait_events{0};
    std::uint64_t completed_submissions{0};  // not in the report
    std::uint32_t slot_count{0};
    std::uint32_t active_slots{0};
    std::uint32_t high_water_slots{0};
    std::uint32_t inflight_submissions{0};       // not in the report
    std::uint32_t peak_inflight_submissions{0};  // not in the report
    std::uint32_t n{0};
    std::uint32_t b{0};
    std::uint32_t r{0};
    std::string reason;

    friend bool operator==(const MetalBufferPoolStats&, const MetalBufferPoolStats&) = default;
};

struct MetalDispatchConfig {
    bool available{false};
    std::uint32_t build_perturbed_threads{0};
    std::uint32_t build_prefix_threads{0};
    std::uint32_t compress_prefix_threads{0};
    std::string reason;

    friend bool operator==(const MetalDispatchConfig&, const MetalDispatchConfig&) = default;
};

// WARNING: the report prints `specialized_shape_count` right after
// `function_constant_specialization`, not in declaration order.
struct MetalKernelProfile {
    bool available{false};
    bool tiled_build_prefix{false};
    bool fused_prefix_compress{false};
    bool gpu_transcript_hash{false};
    bool function_constant_specialization{false};
    bool cooperative_tensor_prepared{false};
    bool cooperative_tensor_active{false};
    bool uses_prefix_buffer{false};
    std::uint32_t specialized_shape_count{0};
    std::uint32_t build_prefix_threadgroup_width{0};
    std::uint32_t build_prefix_threadgroup_height{0};
    std::uint32_t fused_prefix_threadgroup_threads{0};
    std::string specialization_reason;
    std::string cooperative_tensor_reason;
    std::string library_source;
    std::string reason;

    friend bool operator==(const MetalKernelProfile&, const MetalKernelProfile&) = default;
};

// Durations: `_us` microseconds, `_ms` milliseconds.
struct MetalProfilingStats {
    bool available{false};
    bool capture_supported{false};
    std::uint64_t samples{0};
    double last_encode_build_perturbed_us{0.0};
    double last_encode_fused_prefix_compress_us{0.0};
    double last_encode_transcript_sha256_us{0.0};
    double last_submit_wait_us{0.0};
    double last_gpu_execution_ms{0.0};
    std::uint64_t last_unreported_metric{0};  // not in the report
    bool last_zero_copy_inputs{false};
    bool last_unreported_flag{false};  // not in the report
    std::string reason;

    friend bool operator==(const MetalProfilingStats&, const MetalProfilingStats&) = default;
};

// --- Records of the operations.

// The object behind a context's handle; this build never creates one.
struct MetalMatMulContextObject;

// WARNING: copies share the object behind `handle` (the last copy to go
// destroys it); in this build the handle is always empty.
struct MetalMatMulContext {
    bool available{false};
    bool ready{false};
    std::string reason;
    std::shared_ptr<MetalMatMulContextObject> handle;

    friend bool operator==(const MetalMatMulContext&, const MetalMatMulContext&) = default;
};

struct MetalMatMulStatus {
    bool available{false};
    bool initialized{false};
    std::string reason;

    friend bool operator==(const MetalMatMulStatus&, const MetalMatMulStatus&) = default;
};

struct MetalMatMulDigestResult {
    bool available{false};
    bool used_gpu{false};
    std::array<std::uint8_t, 32> digest{};
    std::string reason;

    friend bool operator==(const MetalMatMulDigestResult&,
                           const MetalMatMulDigestResult&) = default;
};

struct MetalMatMulListResult {
    bool available{false};
    bool used_gpu{false};
    std::vector<std::uint32_t> values;
    std::string reason;

    friend bool operator==(const MetalMatMulListResult&, const MetalMatMulListResult&) = default;
};

struct MetalMatMulResult {
    bool available{false};
    bool used_gpu{false};
    std::vector<std::uint32_t> product;
    std::string reason;

    friend bool operator==(const MetalMatMulResult&, const MetalMatMulResult&) = default;
};

struct MetalMatMulArraysResult {
    bool available{false};
    bool used_gpu{false};
    std::vector<std::uint32_t> matrix_a;
    std::vector<std::uint32_t> matrix_b;
    std::vector<std::uint32_t> noise_left;
    std::vector<std::uint32_t> noise_right;
    std::vector<std::uint32_t> product;
    std::vector<std::uint8_t> transcript;
    std::string reason;

    friend bool operator==(const MetalMatMulArraysResult&,
                           const MetalMatMulArraysResult&) = default;
};

// --- Status getters.

// Each returns the defaults with `reason` = kMetalMatMulUnavailableReason.
MetalDeviceInfo GetMetalDeviceInfo();
MetalKernelProfile GetMetalKernelProfile();
MetalBufferPoolStats GetMetalBufferPoolStats();
MetalDispatchConfig GetMetalDispatchConfig();
MetalProfilingStats GetMetalProfilingStats();

// --- The rest of the interface.

// The registry's answer for Metal, GetMatMulBackendAvailability(METAL): in
// this build not compiled, not available, kDisabledByBuildReason (a reason
// code, not a sentence).
MatMulBackendAvailability GetMetalMatMulAvailability();

// Defaults with `reason` = kMetalMatMulUnavailableReason.
MetalMatMulArraysResult RunMetalMatMulArrays();

// Yes/no queries: a Metal device can run MatMul work, the shape-specialised
// kernels are in use, and the cooperative-tensor path is in use. Always
// false in this build.
bool IsMetalMatMulAvailable();
bool IsMetalMatMulSpecializationActive();
bool IsMetalCooperativeTensorActive();

// Two ways to create a context: a bare one, or one whose kernels and buffers
// are prepared before its first run.
// In this build both return the same unavailable context: flags false,
// empty handle, `reason` = kMetalMatMulUnavailableReason.
MetalMatMulContext CreateMetalMatMulContext();
MetalMatMulContext CreatePreparedMetalMatMulContext();

// Defaults with `reason` = kMetalMatMulUnavailableReason.
MetalMatMulStatus GetMetalMatMulStatus();
// Defaults (all 32 digest bytes zero) with `reason` =
// kMetalMatMulUnavailableReason.
MetalMatMulDigestResult RunMetalMatMulDigest();
MetalMatMulListResult RunMetalMatMulList();

// Propagate a context's state: the result's `available` is the context's,
// its `reason` is the context's when that is not empty and
// kMetalMatMulUnavailableReason when it is. Everything else stays at its
// default (WARNING: even when `available` is carried over as true). Only the
// context's `available` and `reason` are read; it is left unchanged.
MetalMatMulDigestResult RunMetalMatMulDigestWithContext(const MetalMatMulContext& context);

// Defaults with `reason` = kMetalMatMulUnavailableReason.
MetalMatMulResult RunMetalMatMul();
// Defaults with `reason` =
// "Metal variable-base MatMul acceleration is unavailable on this build".
MetalMatMulResult RunMetalVariableBaseMatMul();
// As RunMetalMatMulDigestWithContext; the product list stays empty.
MetalMatMulResult RunMetalMatMulWithContext(const MetalMatMulContext& context);

#endif  // VELMOR_BACKENDINFO_METAL_MATMUL_H
