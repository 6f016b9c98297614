/*
 * Checks the Metal MatMul interface in a build without Metal. Each getter and operation must
 * return a record equal to a default-built one that carries the expected sentence. The registry
 * and the yes/no queries must report no Metal, and the two context creators must agree. The
 * context-taking operations must carry over only availability and reason, leaving the context and
 * its shared handle untouched. Records are compared whole through their defaulted operator==, so a
 * new member given a non-default value fails these tests.
 */
#include "backendinfo/metal_matmul.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Spelled out rather than taken from kMetalMatMulUnavailableReason, so a change to the published
// constant shows up as a failure here.
const std::string kUnavailable = "Metal MatMul acceleration is unavailable on this build";

TEST(MetalMatMul, StatusGettersReturnUnavailableRecords)
{
    // Twice each: repeated calls give equal records.
    for (int call = 0; call < 2; ++call) {
        // The designated initialiser sets only reason, so each comparison also checks that every
        // flag is false, every number zero and every other text empty.
        EXPECT_EQ(GetMetalDeviceInfo(), MetalDeviceInfo{.reason = kUnavailable});
        EXPECT_EQ(GetMetalKernelProfile(), MetalKernelProfile{.reason = kUnavailable});
        EXPECT_EQ(GetMetalBufferPoolStats(), MetalBufferPoolStats{.reason = kUnavailable});
        EXPECT_EQ(GetMetalDispatchConfig(), MetalDispatchConfig{.reason = kUnavailable});
        EXPECT_EQ(GetMetalProfilingStats(), MetalProfilingStats{.reason = kUnavailable});
    }
    // The published constant names the sentence that the records carry.
    EXPECT_EQ(GetMetalDeviceInfo().reason, kMetalMatMulUnavailableReason);
    // The members the report leaves out are zero as well, and the durations
    // are positive zeros.
    const MetalBufferPoolStats pool = GetMetalBufferPoolStats();
    EXPECT_EQ(pool.completed_submissions, 0u);
    EXPECT_EQ(pool.inflight_submissions, 0u);
    EXPECT_EQ(pool.peak_inflight_submissions, 0u);
    const MetalProfilingStats profiling = GetMetalProfilingStats();
    EXPECT_EQ(profiling.last_unreported_metric, 0u);
    EXPECT_FALSE(profiling.last_unreported_flag);
    for (double d :
         {profiling.last_encode_build_perturbed_us, profiling.last_encode_fused_prefix_compress_us,
          profiling.last_encode_transcript_sha256_us, profiling.last_submit_wait_us,
          profiling.last_gpu_execution_ms}) {
        EXPECT_EQ(d, 0.0);
        // EXPECT_EQ alone would accept -0.0, which compares equal to 0.0; signbit tells the two
        // apart.
        EXPECT_FALSE(std::signbit(d));
    }
    EXPECT_TRUE(GetMetalKernelProfile().library_source.empty());
}

TEST(MetalMatMul, QueriesAndAvailabilityReportNoMetal)
{
    // Here the reason is a short code, not one of the records' sentences.
    EXPECT_EQ(GetMetalMatMulAvailability(),
              (MatMulBackendAvailability{false, false, "disabled_by_build"}));
    // The Metal wrapper and the registry must give the same answer, not merely equal-looking ones
    // built separately.
    EXPECT_EQ(GetMetalMatMulAvailability(), GetMatMulBackendAvailability(MatMulBackendKind::METAL));
    EXPECT_FALSE(IsMetalMatMulAvailable());
    EXPECT_FALSE(IsMetalMatMulSpecializationActive());
    EXPECT_FALSE(IsMetalCooperativeTensorActive());
}

TEST(MetalMatMul, ContextCreatorsReturnEqualEmptyContexts)
{
    const MetalMatMulContext created = CreateMetalMatMulContext();
    const MetalMatMulContext prepared = CreatePreparedMetalMatMulContext();
    EXPECT_EQ(created, prepared);
    EXPECT_EQ(created, MetalMatMulContext{.reason = kUnavailable});
    // Already implied by the comparison above, since shared_ptr equality compares the stored
    // pointers; stated so that an unexpected handle fails with a clear message.
    EXPECT_EQ(created.handle, nullptr);
    EXPECT_EQ(prepared.handle, nullptr);
}

TEST(MetalMatMul, ContextHandleIsSharedAndNeverKeptByOperations)
{
    // A context as a Metal build would hand out: copies share the object
    // behind the handle, the last copy to go destroys it once, and the
    // operations that read a context keep no reference to it.
    int destroyed = 0;
    int token = 0;
    {
        MetalMatMulContext context{.available = true, .reason = "ready"};
        // The deleter only counts, and the handle points at a local int rather than a real context
        // object, so the test can observe when destruction happens.
        context.handle.reset(reinterpret_cast<MetalMatMulContextObject*>(&token),
                             [&destroyed](MetalMatMulContextObject*) { ++destroyed; });
        {
            const MetalMatMulContext copy = context;
            EXPECT_EQ(copy, context);
            EXPECT_EQ(copy.handle.get(), context.handle.get());
            // Two owners: context and copy.
            EXPECT_EQ(context.handle.use_count(), 2);

            const MetalMatMulDigestResult digest = RunMetalMatMulDigestWithContext(copy);
            const MetalMatMulResult product = RunMetalMatMulWithContext(copy);
            EXPECT_EQ(digest, (MetalMatMulDigestResult{.available = true, .reason = "ready"}));
            EXPECT_EQ(product, (MetalMatMulResult{.available = true, .reason = "ready"}));
            // Still two owners after both calls, so neither operation kept a reference to the
            // handle in its result or anywhere else.
            EXPECT_EQ(context.handle.use_count(), 2);
            EXPECT_EQ(copy.handle.get(), context.handle.get());
        }
        // Destroying copy drops one owner without running the deleter; the deleter runs only when
        // context leaves the outer scope, and only once.
        EXPECT_EQ(context.handle.use_count(), 1);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(MetalMatMul, OperationsWithoutContextReturnUnavailableRecords)
{
    EXPECT_EQ(GetMetalMatMulStatus(), MetalMatMulStatus{.reason = kUnavailable});
    EXPECT_EQ(RunMetalMatMulArrays(), MetalMatMulArraysResult{.reason = kUnavailable});
    const MetalMatMulDigestResult digest = RunMetalMatMulDigest();
    EXPECT_EQ(digest, MetalMatMulDigestResult{.reason = kUnavailable});
    // Checks byte by byte the all-zero digest that the header promises, independently of how the
    // member's default is written.
    EXPECT_TRUE(std::all_of(digest.digest.begin(), digest.digest.end(),
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(RunMetalMatMulList(), MetalMatMulListResult{.reason = kUnavailable});
    EXPECT_EQ(RunMetalMatMul(), MetalMatMulResult{.reason = kUnavailable});
    EXPECT_EQ(
        RunMetalVariableBaseMatMul(),
        MetalMatMulResult{
            .reason = "Metal variable-base MatMul acceleration is unavailable on this build"});
}

TEST(MetalMatMul, ContextOperationsCarryAvailabilityAndReason)
{
    struct Case {
        bool available;
        bool ready;
        std::string reason;
        std::string expected_reason;
    };
    // Covers every availability with an empty reason, a non-empty reason under either
    // availability, and a four-byte reason with an embedded zero byte. That last one is built with
    // an explicit length so the string is not cut short at the zero.
    const Case cases[] = {
        {false, false, "", kUnavailable},
        {true, false, "", kUnavailable},  // available carried over, reason filled in
        {true, true, "", kUnavailable},   // the second flag is never read
        {false, false, "disabled_by_build", "disabled_by_build"},
        {true, true, "disabled_by_build", "disabled_by_build"},
        {false, true, std::string("a\0\xFF\"", 4), std::string("a\0\xFF\"", 4)},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case's reason; for the empty-reason cases the label is
        // blank, so the flag values in the failure message identify the case.
        SCOPED_TRACE(c.reason);
        const MetalMatMulContext context{
            .available = c.available, .ready = c.ready, .reason = c.reason};
        const MetalMatMulContext before = context;

        const MetalMatMulDigestResult digest = RunMetalMatMulDigestWithContext(context);
        EXPECT_EQ(digest,
                  (MetalMatMulDigestResult{.available = c.available, .reason = c.expected_reason}));
        // used_gpu stays false even in the cases where available is carried over as true.
        EXPECT_FALSE(digest.used_gpu);

        const MetalMatMulResult product = RunMetalMatMulWithContext(context);
        EXPECT_EQ(product,
                  (MetalMatMulResult{.available = c.available, .reason = c.expected_reason}));
        EXPECT_TRUE(product.product.empty());

        // Both operations take the context by const reference; this confirms it still equals the
        // copy taken before they ran.
        EXPECT_EQ(context, before);
    }
}

}  // namespace
