#include "backendinfo/matmul_backend.h"

#include <string_view>

namespace {

// The accepted request names, compared after ASCII lower-casing.
struct BackendName {
    std::string_view name;
    MatMulBackendKind kind;
};
constexpr BackendName kBackendNames[] = {
    {"cpu", MatMulBackendKind::CPU},
    {"metal", MatMulBackendKind::METAL},
    {"mlx", MatMulBackendKind::METAL},
    {"cuda", MatMulBackendKind::CUDA},
};

constexpr std::string_view kUnavailableFallbackInfix = "_unavailable_fallback_to_cpu:";

}  // namespace

std::string MatMulBackendToString(MatMulBackendKind kind)
{
    switch (kind) {
        case MatMulBackendKind::METAL:
            return "metal";
        case MatMulBackendKind::CUDA:
            return "cuda";
        case MatMulBackendKind::CPU:
            break;
    }
    // CPU, and any value outside the enumeration.
    return "cpu";
}

MatMulBackendAvailability GetMatMulBackendAvailability(MatMulBackendKind kind)
{
    // Only the CPU backend is compiled into this build.
    if (kind == MatMulBackendKind::METAL || kind == MatMulBackendKind::CUDA) {
        return {false, false, kDisabledByBuildReason};
    }
    return {true, true, "always_available"};
}

std::vector<MatMulBackendCapability> ListMatMulBackendCapabilities()
{
    // Built from a fixed initializer list, so size and capacity are both 3.
    return {
        {MatMulBackendKind::CPU, GetMatMulBackendAvailability(MatMulBackendKind::CPU)},
        {MatMulBackendKind::METAL, GetMatMulBackendAvailability(MatMulBackendKind::METAL)},
        {MatMulBackendKind::CUDA, GetMatMulBackendAvailability(MatMulBackendKind::CUDA)},
    };
}

MatMulBackendSelection SelectMatMulBackend(const std::string& requested)
{
    MatMulBackendSelection selection;
    selection.requested_input = requested;

    // Byte-wise ASCII folding: no locale, so bytes 0x80-0xFF never change.
    std::string folded = requested;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    }

    const BackendName* match = nullptr;
    for (const BackendName& entry : kBackendNames) {
        if (folded == entry.name) {
            match = &entry;
            break;
        }
    }
    if (match == nullptr) {
        selection.requested_known = false;
        selection.requested_backend = MatMulBackendKind::CPU;
        selection.active_backend = MatMulBackendKind::CPU;
        selection.selection_reason = "unknown_backend_fallback_to_cpu";
        return selection;
    }

    selection.requested_known = true;
    selection.requested_backend = match->kind;
    const MatMulBackendAvailability availability = GetMatMulBackendAvailability(match->kind);
    if (availability.available) {
        selection.active_backend = selection.requested_backend;
        selection.selection_reason = "requested_backend_available";
    } else {
        // The name comes from the kind, so "mlx" reports as "metal".
        selection.active_backend = MatMulBackendKind::CPU;
        selection.selection_reason = MatMulBackendToString(selection.requested_backend);
        selection.selection_reason += kUnavailableFallbackInfix;
        selection.selection_reason += availability.reason;
    }
    return selection;
}
