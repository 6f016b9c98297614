/*
 * Implements the Metal MatMul interface for a build without Metal. Each getter and each
 * context-free operation returns an unavailable record built from one of two fixed sentences. The
 * availability query defers to the backend registry, and the three yes/no queries return false.
 * The two operations that take a context copy only its availability and reason into their result.
 * No state is kept between calls, so the functions may run in any order and any number of times.
 */
#include "backendinfo/metal_matmul.h"

#include "backendinfo/unavailable_record.h"

namespace {

// Used only by RunMetalVariableBaseMatMul, so that result names the variable-base operation
// instead of giving the general sentence.
constexpr char kMetalVariableBaseUnavailableReason[] =
    "Metal variable-base MatMul acceleration is unavailable on this build";

// Carries a context's availability and reason into a fresh result; nothing
// else of the context is read, and an empty reason becomes the standard
// sentence so that a result never explains itself with nothing.
template <typename Result>
Result PropagateContext(const MetalMatMulContext& context)
{
    // Default-constructed, so used_gpu, the digest bytes and the product list keep their defaults
    // even when available comes over as true.
    Result result;
    result.available = context.available;
    // Example: a context whose reason is "ready" yields "ready"; a context whose reason is ""
    // yields kMetalMatMulUnavailableReason.
    result.reason =
        context.reason.empty() ? std::string(kMetalMatMulUnavailableReason) : context.reason;
    return result;
}

}  // namespace

MetalDeviceInfo GetMetalDeviceInfo()
{
    return UnavailableRecord<MetalDeviceInfo>(kMetalMatMulUnavailableReason);
}

MetalKernelProfile GetMetalKernelProfile()
{
    return UnavailableRecord<MetalKernelProfile>(kMetalMatMulUnavailableReason);
}

MetalBufferPoolStats GetMetalBufferPoolStats()
{
    return UnavailableRecord<MetalBufferPoolStats>(kMetalMatMulUnavailableReason);
}

MetalDispatchConfig GetMetalDispatchConfig()
{
    return UnavailableRecord<MetalDispatchConfig>(kMetalMatMulUnavailableReason);
}

MetalProfilingStats GetMetalProfilingStats()
{
    return UnavailableRecord<MetalProfilingStats>(kMetalMatMulUnavailableReason);
}

MatMulBackendAvailability GetMetalMatMulAvailability()
{
    // The registry is the one place that knows what this build holds.
    return GetMatMulBackendAvailability(MatMulBackendKind::METAL);
}

MetalMatMulArraysResult RunMetalMatMulArrays()
{
    return UnavailableRecord<MetalMatMulArraysResult>(kMetalMatMulUnavailableReason);
}

// A constant, not derived from GetMetalMatMulAvailability; the two agree only while the registry
// also reports Metal as unavailable.
bool IsMetalMatMulAvailable() { return false; }

bool IsMetalMatMulSpecializationActive() { return false; }

bool IsMetalCooperativeTensorActive() { return false; }

MetalMatMulContext CreateMetalMatMulContext()
{
    return UnavailableRecord<MetalMatMulContext>(kMetalMatMulUnavailableReason);
}

MetalMatMulContext CreatePreparedMetalMatMulContext()
{
    return UnavailableRecord<MetalMatMulContext>(kMetalMatMulUnavailableReason);
}

MetalMatMulStatus GetMetalMatMulStatus()
{
    return UnavailableRecord<MetalMatMulStatus>(kMetalMatMulUnavailableReason);
}

MetalMatMulDigestResult RunMetalMatMulDigest()
{
    return UnavailableRecord<MetalMatMulDigestResult>(kMetalMatMulUnavailableReason);
}

MetalMatMulListResult RunMetalMatMulList()
{
    return UnavailableRecord<MetalMatMulListResult>(kMetalMatMulUnavailableReason);
}

MetalMatMulDigestResult RunMetalMatMulDigestWithContext(const MetalMatMulContext& context)
{
    // The digest stays all zero whatever the context holds; only available and reason can differ
    // from an unavailable record.
    return PropagateContext<MetalMatMulDigestResult>(context);
}

MetalMatMulResult RunMetalMatMul()
{
    return UnavailableRecord<MetalMatMulResult>(kMetalMatMulUnavailableReason);
}

MetalMatMulResult RunMetalVariableBaseMatMul()
{
    // The only result here built with the variable-base sentence; every other record uses
    // kMetalMatMulUnavailableReason.
    return UnavailableRecord<MetalMatMulResult>(kMetalVariableBaseUnavailableReason);
}

MetalMatMulResult RunMetalMatMulWithContext(const MetalMatMulContext& context)
{
    return PropagateContext<MetalMatMulResult>(context);
}
