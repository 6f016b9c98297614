#ifndef VELMOR_BACKENDINFO_MATMUL_BACKEND_H
#define VELMOR_BACKENDINFO_MATMUL_BACKEND_H

#include <cstdint>
#include <string>
#include <vector>

// The registry of MatMul acceleration backends: which ones this build holds,
// whether they can be used, and which one a user's request resolves to. Every
// function is pure: no state, no input or output, nothing thrown of its own
// (only the standard allocation failure can pass through).

// The reason code of a backend, or of a backend's status record, when the
// backend is not compiled into this build.
inline constexpr char kDisabledByBuildReason[] = "disabled_by_build";

// The three backends. "mlx" is another name of METAL, not a kind of its own.
enum class MatMulBackendKind : std::int32_t {
    CPU = 0,
    METAL = 1,
    CUDA = 2,
};

// What one backend offers in this build.
struct MatMulBackendAvailability {
    bool compiled{false};   // the backend's code is part of the build
    bool available{false};  // the backend can be used now
    std::string reason;     // "always_available" or kDisabledByBuildReason

    friend bool operator==(const MatMulBackendAvailability&,
                           const MatMulBackendAvailability&) = default;
};

// One entry of the capability list.
struct MatMulBackendCapability {
    MatMulBackendKind backend{MatMulBackendKind::CPU};
    MatMulBackendAvailability availability;

    friend bool operator==(const MatMulBackendCapability&,
                           const MatMulBackendCapability&) = default;
};

// The outcome of resolving a request. A new record says "known, CPU, CPU".
struct MatMulBackendSelection {
    std::string requested_input;  // the request exactly as given
    bool requested_known{true};   // the request names a backend
    MatMulBackendKind requested_backend{MatMulBackendKind::CPU};
    MatMulBackendKind active_backend{MatMulBackendKind::CPU};
    std::string selection_reason;  // a lower snake_case reason code

    friend bool operator==(const MatMulBackendSelection&, const MatMulBackendSelection&) = default;
};

// "metal" for METAL, "cuda" for CUDA, and "cpu" for CPU and for every integer
// outside the enumeration.
std::string MatMulBackendToString(MatMulBackendKind kind);

// METAL and CUDA: not compiled, not available, kDisabledByBuildReason
// ("disabled_by_build"). CPU and every integer outside the enumeration:
// compiled, available, "always_available".
MatMulBackendAvailability GetMatMulBackendAvailability(MatMulBackendKind kind);

// Exactly three entries, CPU, METAL, CUDA in that order, each with its
// availability; the vector's capacity is exactly three.
std::vector<MatMulBackendCapability> ListMatMulBackendCapabilities();

// Resolves `requested` (left unchanged) into the backend to use.
// `requested_input` is a verbatim copy. The text is matched after folding
// ASCII 'A'-'Z' to lower case (no locale, nothing trimmed, bytes 0x80-0xFF
// unchanged) against "cpu", "metal", "mlx" (= METAL) and "cuda":
//  - no match: requested_known false, CPU/CPU,
//    "unknown_backend_fallback_to_cpu";
//  - a match whose backend is available: that backend is active,
//    "requested_backend_available";
//  - a match whose backend is unavailable: CPU is active, and the reason is
//    the backend's name, "_unavailable_fallback_to_cpu:" and the
//    availability's reason joined ("metal_unavailable_fallback_to_cpu:
//    disabled_by_build" without the space, also for "mlx").
MatMulBackendSelection SelectMatMulBackend(const std::string& requested);

#endif  // VELMOR_BACKENDINFO_MATMUL_BACKEND_H
