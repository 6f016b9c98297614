#include "util/feefrac.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "span.h"

namespace {

using Chunks = std::vector<FeeFrac>;
using U128 = unsigned __int128;
constexpr int64_t kTwo62 = int64_t{1} << 62;
constexpr int32_t kTwo30 = int32_t{1} << 30;

std::string Name(std::partial_ordering o)
{
    if (o == std::partial_ordering::less) return "less";
    if (o == std::partial_ordering::greater) return "greater";
    if (o == std::partial_ordering::equivalent) return "equivalent";
    return "unordered";
}

std::partial_ordering Reverse(std::partial_ordering o) { return 0 <=> o; }

TEST(FeeFrac, FieldWiseArithmetic)
{
    EXPECT_EQ(FeeFrac().fee, 0);
    EXPECT_EQ(FeeFrac().size, 0);
    EXPECT_TRUE(FeeFrac().IsEmpty());
    EXPECT_FALSE(FeeFrac(0, 1).IsEmpty());

    const FeeFrac a{-7, 3};
    const FeeFrac b{int64_t{1} << 40, 11};
    const FeeFrac sum = a + b;
    const FeeFrac diff = a - b;
    EXPECT_EQ(sum.fee, (int64_t{1} << 40) - 7);
    EXPECT_EQ(sum.size, 14);
    EXPECT_EQ(diff.fee, -7 - (int64_t{1} << 40));
    EXPECT_EQ(diff.size, -8);
    FeeFrac acc = a;
    acc += b;
    EXPECT_EQ(acc.fee, sum.fee);
    EXPECT_EQ(acc.size, sum.size);
    acc -= b;
    EXPECT_EQ(acc.fee, a.fee);
    EXPECT_EQ(acc.size, a.size);
}

TEST(FeeFrac, MulAndMulFallbackAreExact)
{
    constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
    constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
    std::vector<int64_t> as = {
        0,           1,      -1,     2,          0xffffffff, 0x100000000, -0x100000000,
        -0xffffffff, kMin64, kMax64, kMin64 + 1, kTwo62,     -kTwo62};
    std::vector<int32_t> bs = {0, 1, -1, 2, -2, kMin32, kMax32, kMin32 + 1, kTwo30};
    std::mt19937_64 rng(1);
    for (int i = 0; i < 1000; ++i) {
        as.push_back(static_cast<int64_t>(rng()));
        bs.push_back(static_cast<int32_t>(rng()));
    }
    for (const int64_t a : as) {
        for (const int32_t b : bs) {
            // The reference product, from magnitudes split into 32-bit halves.
            const bool negative = (a < 0) != (b < 0);
            const U128 ma = a < 0 ? -static_cast<U128>(a) : a;
            const U128 mb = b < 0 ? -static_cast<U128>(b) : b;
            const U128 m = (ma >> 32) * mb * (U128{1} << 32) + (ma & 0xffffffff) * mb;
            const __int128 want = negative ? -static_cast<__int128>(m) : static_cast<__int128>(m);
            ASSERT_TRUE(FeeFrac::Mul(a, b) == want) << a << " * " << b;
            const auto [high, low] = FeeFrac::MulFallback(a, b);
            ASSERT_TRUE(__int128{high} * (__int128{1} << 32) + low == want) << a << " * " << b;
        }
    }
}

TEST(FeeFrac, FeeRateCompareIsExact)
{
    struct Case {
        FeeFrac a, b;
        std::weak_ordering want;
    };
    const Case cases[] = {
        {{1, 2}, {2, 4}, std::weak_ordering::equivalent},
        {{1, 2}, {1, 3}, std::weak_ordering::greater},
        {{-1, 2}, {0, 1}, std::weak_ordering::less},
        {{0, 5}, {0, 1}, std::weak_ordering::equivalent},
        // Rates that differ by less than a double can resolve.
        {{kTwo62, kTwo30}, {kTwo62 - 1, kTwo30 - 1}, std::weak_ordering::less},
        {{std::numeric_limits<int64_t>::max(), std::numeric_limits<int32_t>::max()},
         {std::numeric_limits<int64_t>::max() - 1, std::numeric_limits<int32_t>::max()},
         std::weak_ordering::greater},
        {{std::numeric_limits<int64_t>::min(), 1},
         {std::numeric_limits<int64_t>::max(), 1},
         std::weak_ordering::less},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(FeeRateCompare(c.a, c.b) == c.want) << c.a.fee << "/" << c.a.size;
        EXPECT_TRUE(FeeRateCompare(c.b, c.a) == 0 <=> c.want) << c.a.fee << "/" << c.a.size;
    }
}

TEST(CompareChunks, Cases)
{
    struct Case {
        Chunks chunks0, chunks1;
        std::partial_ordering want;
    };
    const Case cases[] = {
        {{}, {}, std::partial_ordering::equivalent},
        {{}, {{10, 5}}, std::partial_ordering::less},
        {{{-3, 2}}, {}, std::partial_ordering::less},
        {{{0, 2}}, {}, std::partial_ordering::equivalent},
        {{{10, 5}, {0, 5}}, {{5, 5}, {5, 5}}, std::partial_ordering::greater},
        {{{10, 10}}, {{5, 5}, {5, 5}}, std::partial_ordering::equivalent},
        {{{10, 5}, {-10, 5}}, {{5, 5}, {5, 5}}, std::partial_ordering::unordered},
        {{{kTwo62, kTwo30}}, {{kTwo62 - 1, kTwo30 - 1}, {1, 1}}, std::partial_ordering::less},
        // Breakpoints at different sizes on the two sides.
        {{{3, 1}, {3, 3}}, {{4, 2}, {2, 2}}, std::partial_ordering::greater},
        {{{3, 1}, {1, 3}}, {{4, 2}, {2, 2}}, std::partial_ordering::unordered},
        // Differs only after one side has ended: the end runs on flat.
        {{{5, 5}}, {{5, 5}, {1, 7}}, std::partial_ordering::less},
        {{{5, 5}}, {{5, 5}, {-1, 7}}, std::partial_ordering::greater},
        {{{5, 5}, {0, 3}}, {{5, 5}}, std::partial_ordering::equivalent},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Name(CompareChunks(c.chunks0, c.chunks1)), Name(c.want));
        EXPECT_EQ(Name(CompareChunks(c.chunks1, c.chunks0)), Name(Reverse(c.want)));
    }
}

// Chunks of zero or negative size have no geometric reading, but the result is
// still fixed: a finished side compares by the sign of the remaining slope's
// fee, and when both next points have the same size, side 0 is the one whose
// point is tested against the other's segment. The swapped lists therefore
// need not give the reverse. Results worked out by hand from those rules.
TEST(CompareChunks, NonPositiveSizesGiveTheirFixedResult)
{
    struct Case {
        Chunks chunks0, chunks1;
        std::partial_ordering want, want_swapped;
    };
    const Case cases[] = {
        {{{5, 0}}, {}, std::partial_ordering::greater, std::partial_ordering::less},
        {{{-5, 0}}, {}, std::partial_ordering::less, std::partial_ordering::greater},
        {{{0, 0}}, {}, std::partial_ordering::equivalent, std::partial_ordering::equivalent},
        {{{5, -1}}, {}, std::partial_ordering::greater, std::partial_ordering::less},
        {{{-5, -1}}, {}, std::partial_ordering::less, std::partial_ordering::greater},
        {{{3, 0}}, {{1, 1}}, std::partial_ordering::greater, std::partial_ordering::less},
        {{{1, 0}, {1, 1}}, {{2, 1}}, std::partial_ordering::greater, std::partial_ordering::less},
        // Same-size next points: which side goes first decides the result.
        {{{0, 0}},
         {{-2, -1}, {0, 1}},
         std::partial_ordering::greater,
         std::partial_ordering::equivalent},
        {{{-1, 0}},
         {{0, -1}, {1, 1}},
         std::partial_ordering::unordered,
         std::partial_ordering::less},
        {{{0, 0}},
         {{1, -1}, {2, 1}},
         std::partial_ordering::less,
         std::partial_ordering::equivalent},
        {{{2, 0}},
         {{2, -1}, {-1, 1}},
         std::partial_ordering::unordered,
         std::partial_ordering::greater},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Name(CompareChunks(c.chunks0, c.chunks1)), Name(c.want))
            << c.chunks0.size() << " against " << c.chunks1.size() << " chunks";
        EXPECT_EQ(Name(CompareChunks(c.chunks1, c.chunks0)), Name(c.want_swapped))
            << c.chunks1.size() << " against " << c.chunks0.size() << " chunks";
    }
}

// Two points that each fit the widths can lie further apart than the widths
// reach: INT64_MAX - INT64_MIN needs 65 bits, two 32-bit sizes 33. The
// comparison still gives the exact result of its steps. Results worked out
// with exact integers.
TEST(CompareChunks, PointsFurtherApartThanTheWidthsCompareExactly)
{
    constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
    constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
    struct Case {
        Chunks chunks0, chunks1;
        std::partial_ordering want, want_swapped;
    };
    const Case cases[] = {
        // Fee difference past 64 bits.
        {{{kMax64, 2}}, {{kMin64, 1}}, std::partial_ordering::greater, std::partial_ordering::less},
        {{{kMax64, 1}}, {{kMin64, 1}}, std::partial_ordering::greater, std::partial_ordering::less},
        {{{kMin64, 1}, {kMax64, 1}},
         {{kMax64, 1}, {kMin64, 1}},
         std::partial_ordering::less,
         std::partial_ordering::greater},
        // Size differences past 32 bits.
        {{{-1, 1312328332}, {-1, -1167794146}, {5, -2016758230}},
         {{3, 3}, {4, 693936684}, {-4, 1320990202}},
         std::partial_ordering::less,
         std::partial_ordering::greater},
        {{{1, kMax32}}, {{1, kMin32}}, std::partial_ordering::less, std::partial_ordering::greater},
        // Both at once.
        {{{kMax64, kMax32}},
         {{kMin64, kMin32}},
         std::partial_ordering::unordered,
         std::partial_ordering::unordered},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Name(CompareChunks(c.chunks0, c.chunks1)), Name(c.want))
            << c.chunks0[0].fee << "/" << c.chunks0[0].size;
        EXPECT_EQ(Name(CompareChunks(c.chunks1, c.chunks0)), Name(c.want_swapped))
            << c.chunks0[0].fee << "/" << c.chunks0[0].size;
    }
}

// The fee of a diagram at cumulative size x, as the exact fraction num / den:
// linear inside the segment that holds x, flat after the last point.
struct Fraction {
    __int128 num;
    __int128 den;
};

Fraction FeeAt(const Chunks& chunks, int64_t x)
{
    int64_t fee = 0;
    int64_t size = 0;
    for (const FeeFrac& c : chunks) {
        if (x <= size + c.size) {
            return {__int128{fee} * c.size + __int128{x - size} * c.fee, c.size};
        }
        fee += c.fee;
        size += c.size;
    }
    return {fee, 1};
}

// Evaluates both diagrams at every breakpoint of either: between breakpoints
// their difference is linear, and after the last it is constant.
std::partial_ordering ModelCompare(const Chunks& chunks0, const Chunks& chunks1)
{
    std::vector<int64_t> xs;
    for (const Chunks* chunks : {&chunks0, &chunks1}) {
        int64_t size = 0;
        for (const FeeFrac& c : *chunks) xs.push_back(size += c.size);
    }
    bool above = false;
    bool below = false;
    for (const int64_t x : xs) {
        const Fraction f0 = FeeAt(chunks0, x);
        const Fraction f1 = FeeAt(chunks1, x);
        // |num| < 2^95 and den < 2^31, so the cross products fit in 127 bits.
        const __int128 l = f0.num * f1.den;
        const __int128 r = f1.num * f0.den;
        above |= l > r;
        below |= l < r;
    }
    if (above && below) return std::partial_ordering::unordered;
    return above <=> below;
}

// Random diagrams with positive sizes. `max_size` and `max_fee` bound each
// chunk so that the cumulative sums stay within the fields' widths and the
// model's own 64-bit sums.
Chunks RandomChunks(std::mt19937_64& rng, int count, int32_t max_size, int64_t max_fee)
{
    Chunks chunks;
    for (int i = 0; i < count; ++i) {
        const int32_t size = std::uniform_int_distribution<int32_t>(1, max_size)(rng);
        const int64_t fee = std::uniform_int_distribution<int64_t>(-max_fee, max_fee)(rng);
        chunks.emplace_back(fee, size);
    }
    return chunks;
}

// The same diagram with some chunks cut in two at the same fee rate, and some
// consecutive chunks of equal rate merged: equivalent to the original.
Chunks Recut(std::mt19937_64& rng, const Chunks& chunks)
{
    Chunks out;
    for (const FeeFrac& c : chunks) {
        if (c.size % 2 == 0 && c.fee % 2 == 0 && rng() % 2) {
            out.emplace_back(c.fee / 2, c.size / 2);
            out.emplace_back(c.fee / 2, c.size / 2);
        } else if (!out.empty() && FeeRateCompare(out.back(), c) == 0 && rng() % 2) {
            out.back() += c;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

TEST(CompareChunks, MatchesExactModelOnRandomDiagrams)
{
    constexpr int32_t kMaxSize32 = std::numeric_limits<int32_t>::max();
    struct Range {
        const char* name;
        int32_t max_size;  // per chunk, for up to kMaxChunks chunks
        int64_t max_fee;
    };
    constexpr int kMaxChunks = 8;
    const Range ranges[] = {
        {"small", 4, 6},
        {"small sizes, large fees", 3, kTwo62 / kMaxChunks},
        {"near the width limits", kMaxSize32 / kMaxChunks, kTwo62 / kMaxChunks},
    };
    std::mt19937_64 rng(20261217);
    for (const Range& range : ranges) {
        std::array<int, 4> seen{};  // less, equivalent, greater, unordered
        for (int i = 0; i < 20000; ++i) {
            const auto count = [&] { return static_cast<int>(rng() % (kMaxChunks + 1)); };
            const Chunks chunks0 = RandomChunks(rng, count(), range.max_size, range.max_fee);
            Chunks chunks1;
            switch (i % 3) {
                case 0:
                    chunks1 = RandomChunks(rng, count(), range.max_size, range.max_fee);
                    break;
                case 1:
                    chunks1 = Recut(rng, chunks0);
                    break;
                default:
                    // One chunk nudged: the diagrams agree except around it.
                    chunks1 = chunks0;
                    if (!chunks1.empty()) chunks1[rng() % chunks1.size()].fee += rng() % 3 - 1;
            }
            const std::partial_ordering want = ModelCompare(chunks0, chunks1);
            ASSERT_EQ(Name(CompareChunks(chunks0, chunks1)), Name(want))
                << range.name << ", case " << i;
            ASSERT_EQ(Name(CompareChunks(chunks1, chunks0)), Name(Reverse(want)))
                << range.name << ", case " << i;
            ++seen[want == std::partial_ordering::less         ? 0
                   : want == std::partial_ordering::equivalent ? 1
                   : want == std::partial_ordering::greater    ? 2
                                                               : 3];
        }
        // Every outcome must be exercised, or the table would prove little.
        for (const int n : seen) EXPECT_GT(n, 100) << range.name;
    }
}

// The comparison's steps again, every sum, difference and product taken in
// 128 bits, where nothing the widths allow can overflow: the exact result the
// steps define for any lists whose cumulative points fit the widths.
std::partial_ordering StepsModel(const Chunks& chunks0, const Chunks& chunks1)
{
    struct Point {
        __int128 fee = 0;
        __int128 size = 0;
    };
    const Chunks* chunk[2] = {&chunks0, &chunks1};
    std::size_t next_index[2] = {0, 0};
    Point accum[2];
    bool better[2] = {false, false};
    const auto next_point = [&](int side) {
        const FeeFrac& c = (*chunk[side])[next_index[side]];
        return Point{accum[side].fee + c.fee, accum[side].size + c.size};
    };
    const auto advance = [&](int side) {
        accum[side] = next_point(side);
        ++next_index[side];
    };
    while (true) {
        const bool done[2] = {next_index[0] == chunks0.size(), next_index[1] == chunks1.size()};
        if (done[0] && done[1]) break;
        int side = 0;
        if (done[0] || done[1]) {
            side = done[0] ? 1 : 0;
        } else {
            side = next_point(0).size > next_point(1).size ? 1 : 0;
        }
        const int other = 1 - side;
        const Point p = next_point(side);
        const Point a = accum[other];
        const __int128 ap_fee = p.fee - a.fee;
        const __int128 ap_size = p.size - a.size;
        __int128 left = ap_fee;  // against the flat line (fee 0, size 1)
        __int128 right = 0;
        if (!done[0] && !done[1]) {
            const Point b = next_point(other);
            left = ap_fee * (b.size - a.size);
            right = (b.fee - a.fee) * ap_size;
            if (b.size == p.size) advance(other);
        }
        if (left > right) better[side] = true;
        if (left < right) better[other] = true;
        advance(side);
        if (better[0] && better[1]) return std::partial_ordering::unordered;
    }
    return better[0] <=> better[1];
}

// A value of type T drawn to hit the edges of the type often: an extreme, one
// step inside it, a small value, a value of random magnitude, or anything.
template <typename T>
T EdgyValue(std::mt19937_64& rng)
{
    constexpr T kMin = std::numeric_limits<T>::min();
    constexpr T kMax = std::numeric_limits<T>::max();
    switch (rng() % 6) {
        case 0:
            return kMin;
        case 1:
            return kMax;
        case 2:
            return rng() % 2 ? kMin + 1 : kMax - 1;
        case 3:
            return static_cast<T>(static_cast<int>(rng() % 7) - 3);
        case 4:
            return static_cast<T>(static_cast<T>(rng()) >> (rng() % (8 * sizeof(T))));
        default:
            return static_cast<T>(rng());
    }
}

// Up to `max_count` chunks of any fee and size, zero and negative sizes
// included, whose every cumulative point still fits the widths. Each chunk is
// drawn either as itself or as the next point, so that runs up to and down
// from the extremes come up often.
Chunks EdgyChunks(std::mt19937_64& rng, int max_count)
{
    constexpr __int128 kMin64 = std::numeric_limits<int64_t>::min();
    constexpr __int128 kMax64 = std::numeric_limits<int64_t>::max();
    constexpr __int128 kMin32 = std::numeric_limits<int32_t>::min();
    constexpr __int128 kMax32 = std::numeric_limits<int32_t>::max();
    const auto fits = [](__int128 v, __int128 lo, __int128 hi) { return v >= lo && v <= hi; };
    Chunks chunks;
    __int128 fee = 0;
    __int128 size = 0;
    const int count = static_cast<int>(rng() % (max_count + 1));
    while (static_cast<int>(chunks.size()) < count) {
        __int128 chunk_fee = EdgyValue<int64_t>(rng);
        __int128 chunk_size = EdgyValue<int32_t>(rng);
        if (rng() % 2) {  // drawn as the next point
            chunk_fee -= fee;
            chunk_size -= size;
        }
        if (fits(chunk_fee, kMin64, kMax64) && fits(chunk_size, kMin32, kMax32) &&
            fits(fee + chunk_fee, kMin64, kMax64) && fits(size + chunk_size, kMin32, kMax32)) {
            chunks.emplace_back(static_cast<int64_t>(chunk_fee), static_cast<int32_t>(chunk_size));
            fee += chunk_fee;
            size += chunk_size;
        }
    }
    return chunks;
}

// True when every cumulative point of `chunks` fits the widths.
bool CumulativeFits(const Chunks& chunks)
{
    __int128 fee = 0;
    __int128 size = 0;
    for (const FeeFrac& c : chunks) {
        fee += c.fee;
        size += c.size;
        if (fee != static_cast<int64_t>(fee) || size != static_cast<int32_t>(size)) return false;
    }
    return true;
}

TEST(CompareChunks, MatchesStepsModelOverTheWholeWidths)
{
    std::mt19937_64 rng(20261218);
    std::array<int, 4> seen{};  // less, equivalent, greater, unordered
    for (int i = 0; i < 100000; ++i) {
        const Chunks chunks0 = EdgyChunks(rng, 5);
        Chunks chunks1 = EdgyChunks(rng, 5);
        if (i % 4 == 0) {
            // Side 0 with one chunk replaced where that still fits: the two
            // diagrams share breakpoints, so equal sizes and equal slopes occur.
            chunks1 = chunks0;
            if (!chunks1.empty()) {
                const Chunks one = EdgyChunks(rng, 1);
                if (!one.empty()) chunks1[rng() % chunks1.size()] = one[0];
            }
            if (!CumulativeFits(chunks1)) chunks1 = chunks0;
        }
        const std::partial_ordering want = StepsModel(chunks0, chunks1);
        ASSERT_EQ(Name(CompareChunks(chunks0, chunks1)), Name(want)) << "case " << i;
        ASSERT_EQ(Name(CompareChunks(chunks1, chunks0)), Name(StepsModel(chunks1, chunks0)))
            << "case " << i << ", swapped";
        ++seen[want == std::partial_ordering::less         ? 0
               : want == std::partial_ordering::equivalent ? 1
               : want == std::partial_ordering::greater    ? 2
                                                           : 3];
    }
    for (const int n : seen) EXPECT_GT(n, 1000);
}

}  // namespace
