#include "libdunmarkpqc/dilithium/ref/rounding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>

namespace {

constexpr int64_t kQ = 8380417;
constexpr int64_t kGamma2 = (kQ - 1) / 88;

// The rounding of the standard, written plainly with division and remainder
// in 64-bit arithmetic.

struct Split {
    int64_t high;
    int64_t low;
    bool operator==(const Split&) const = default;
};

// r mod+- alpha: the representative of r modulo alpha in (-alpha/2, alpha/2]
// (alpha even, r >= 0).
int64_t CentredMod(int64_t r, int64_t alpha)
{
    int64_t r0 = r % alpha;
    if (r0 > alpha / 2) r0 -= alpha;
    return r0;
}

Split ModelPower2Round(int64_t r)
{
    const int64_t r0 = CentredMod(r % kQ, 8192);
    return {(r % kQ - r0) / 8192, r0};
}

Split ModelDecompose(int64_t r)
{
    const int64_t r0 = CentredMod(r % kQ, 2 * kGamma2);
    if (r - r0 == kQ - 1) return {0, r0 - 1};
    return {(r - r0) / (2 * kGamma2), r0};
}

int64_t ModelUseHint(int64_t r, bool hint)
{
    constexpr int64_t kM = (kQ - 1) / (2 * kGamma2);
    const Split s = ModelDecompose(r);
    if (!hint) return s.high;
    if (s.low > 0) return (s.high + 1) % kM;
    return (s.high - 1 + kM) % kM;
}

unsigned ModelMakeHint(int64_t a0, int64_t a1)
{
    return (a0 > kGamma2 || a0 < -kGamma2 || (a0 == -kGamma2 && a1 != 0)) ? 1 : 0;
}

Split Power2Round(int32_t a)
{
    int32_t a0 = 0x55555555;
    const int32_t a1 = pqcrystals_dilithium2_ref_power2round(&a0, a);
    return {a1, a0};
}

Split Decompose(int32_t a)
{
    int32_t a0 = 0x55555555;
    const int32_t a1 = pqcrystals_dilithium2_ref_decompose(&a0, a);
    return {a1, a0};
}

TEST(DilithiumRounding, EveryCoefficientMatchesTheStandard)
{
    // Stop at the first mismatch of each function: a wrong formula would
    // otherwise print millions of lines.
    bool power2round_ok = true, decompose_ok = true, use_hint_ok = true;
    for (int32_t a = 0; a < kQ; ++a) {
        if (power2round_ok && Power2Round(a) != ModelPower2Round(a)) {
            power2round_ok = false;
            ADD_FAILURE() << "power2round(" << a << ") = (" << Power2Round(a).high << ", "
                          << Power2Round(a).low << ")";
        }
        if (decompose_ok && Decompose(a) != ModelDecompose(a)) {
            decompose_ok = false;
            ADD_FAILURE() << "decompose(" << a << ") = (" << Decompose(a).high << ", "
                          << Decompose(a).low << ")";
        }
        for (const unsigned hint : {0u, 1u}) {
            if (use_hint_ok &&
                pqcrystals_dilithium2_ref_use_hint(a, hint) != ModelUseHint(a, hint != 0)) {
                use_hint_ok = false;
                ADD_FAILURE() << "use_hint(" << a << ", " << hint << ")";
            }
        }
    }
}

TEST(DilithiumRounding, EdgeCases)
{
    // Each row pins one edge of one function; the models above are checked
    // against the same rows so that a fault in them would show too.
    struct Row {
        const char* what;
        Split (*f)(int32_t);
        Split (*model)(int64_t);
        int32_t a;
        Split expected;
    };
    const Row kRows[] = {
        {"power2round", Power2Round, ModelPower2Round, 0, {0, 0}},
        {"power2round", Power2Round, ModelPower2Round, 4095, {0, 4095}},
        {"power2round", Power2Round, ModelPower2Round, 4096, {0, 4096}},
        {"power2round", Power2Round, ModelPower2Round, 4097, {1, -4095}},
        {"power2round", Power2Round, ModelPower2Round, 8192, {1, 0}},
        {"power2round", Power2Round, ModelPower2Round, 8380416, {1023, 0}},
        {"decompose", Decompose, ModelDecompose, 0, {0, 0}},
        {"decompose", Decompose, ModelDecompose, 95232, {0, 95232}},
        {"decompose", Decompose, ModelDecompose, 95233, {1, -95231}},
        {"decompose", Decompose, ModelDecompose, 190464, {1, 0}},
        {"decompose", Decompose, ModelDecompose, 8285184, {43, 95232}},
        {"decompose", Decompose, ModelDecompose, 8285185, {0, -95232}},
        {"decompose", Decompose, ModelDecompose, 8380416, {0, -1}},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(testing::Message() << row.what << "(" << row.a << ")");
        EXPECT_EQ(row.f(row.a), row.expected);
        EXPECT_EQ(row.model(row.a), row.expected);
    }

    struct HintRow {
        int32_t a;
        int32_t with_hint;  // use_hint(a, hint) for every non-zero hint
    };
    const HintRow kHintRows[] = {
        {8285184, 0}, {8285185, 43}, {0, 43}, {95232, 1}, {95233, 0}, {8380416, 43},
    };
    for (const HintRow& row : kHintRows) {
        SCOPED_TRACE(row.a);
        for (const unsigned hint : {1u, 2u, 0x80000000u, 0xFFFFFFFFu}) {
            EXPECT_EQ(pqcrystals_dilithium2_ref_use_hint(row.a, hint), row.with_hint) << hint;
        }
        EXPECT_EQ(pqcrystals_dilithium2_ref_use_hint(row.a, 0), Decompose(row.a).high);
    }
}

// High parts for the hint tests: they matter only at a0 = -95232.
constexpr int32_t kHighParts[] = {
    0, 1, 43, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};

bool MakeHintMatches(int32_t a0, int32_t a1)
{
    if (pqcrystals_dilithium2_ref_make_hint(a0, a1) == ModelMakeHint(a0, a1)) return true;
    ADD_FAILURE() << "make_hint(" << a0 << ", " << a1 << ")";
    return false;
}

TEST(DilithiumRounding, MakeHintEdgeCases)
{
    struct Case {
        int32_t a0;
        int32_t a1;
        unsigned expected;
    };
    const Case kCases[] = {
        {0, 0, 0},
        {95232, 0, 0},
        {95232, 7, 0},
        {95233, 0, 1},
        {95233, 7, 1},
        {-95231, 1, 0},
        {-95232, 0, 0},
        {-95232, 1, 1},
        {-95232, -1, 1},
        {-95233, 0, 1},
        {-95233, 7, 1},
        {std::numeric_limits<int32_t>::max(), 0, 1},
        {std::numeric_limits<int32_t>::max() - 95232, 0, 1},
        {std::numeric_limits<int32_t>::max() - 95231, 0, 1},
        {std::numeric_limits<int32_t>::min(), 0, 1},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(pqcrystals_dilithium2_ref_make_hint(c.a0, c.a1), c.expected)
            << "(" << c.a0 << ", " << c.a1 << ")";
        EXPECT_EQ(ModelMakeHint(c.a0, c.a1), c.expected);
    }
}

// The whole signed range takes seconds in an optimised native build and far
// too long under the sanitizers or an emulator; there a dense sample stands in.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__) && !defined(__aarch64__)
constexpr bool kWholeSignedRange = true;
#else
constexpr bool kWholeSignedRange = false;
#endif

TEST(DilithiumRounding, MakeHintOverTheSignedRange)
{
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // Every a0 within 1024 of each boundary, with every high part.
    constexpr int64_t kBoundaries[] = {kMin, -95232, 0, 95232, kMax - 95232, kMax};
    for (const int64_t b : kBoundaries) {
        for (int64_t a0 = std::max(b - 1024, kMin); a0 <= std::min(b + 1024, kMax); ++a0) {
            for (const int32_t a1 : kHighParts) {
                ASSERT_TRUE(MakeHintMatches(static_cast<int32_t>(a0), a1));
            }
        }
    }
    // Then every a0 (or a dense stride), the high part taken in turn.
    const int64_t step = kWholeSignedRange ? 1 : 4099;
    std::size_t turn = 0;
    for (int64_t a0 = kMin; a0 <= kMax; a0 += step, ++turn) {
        if (!MakeHintMatches(static_cast<int32_t>(a0), kHighParts[turn % std::size(kHighParts)])) {
            break;
        }
    }
}

}  // namespace
