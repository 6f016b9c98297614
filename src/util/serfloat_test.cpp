/*
 * Checks EncodeDouble and DecodeDouble against the platform's own bit patterns, read through
 * memcpy. It uses a table of known values, including signed zeros, subnormals and infinities. It
 * checks that every NaN collapses to the one quiet NaN. It also runs random round trips of raw
 * patterns and of scaled values.
 */
#include "util/serfloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

// The value's own bit pattern. Only the test reads the bytes of a double.
uint64_t Bits(double d)
{
    uint64_t v;
    std::memcpy(&v, &d, sizeof(v));
    return v;
}

double FromBits(uint64_t v)
{
    double d;
    std::memcpy(&d, &v, sizeof(d));
    return d;
}

bool IsNanPattern(uint64_t v)
{
    // A pattern is NaN when all eleven exponent bits are set and the fraction is nonzero; shifting
    // left by 12 drops the sign and exponent, leaving only the 52 fraction bits.
    return (v & 0x7ff0000000000000) == 0x7ff0000000000000 && (v << 12);
}

constexpr uint64_t kQuietNan = 0x7ff8000000000000;

TEST(Serfloat, KnownPatterns)
{
    struct Case {
        double value;
        uint64_t bits;
    };
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {0.0, 0},
        {-0.0, 0x8000000000000000},
        {1.0, 0x3ff0000000000000},
        {-2.5, 0xc004000000000000},
        {0.1, 0x3fb999999999999a},
        {std::numeric_limits<double>::max(), 0x7fefffffffffffff},
        {-std::numeric_limits<double>::max(), 0xffefffffffffffff},
        {std::numeric_limits<double>::min(), 0x0010000000000000},             // 2^-1022
        {std::ldexp(1.0 - std::ldexp(1.0, -52), -1022), 0x000fffffffffffff},  // largest subnormal
        {std::numeric_limits<double>::denorm_min(), 0x0000000000000001},      // 2^-1074
        {-std::numeric_limits<double>::denorm_min(), 0x8000000000000001},
        {std::ldexp(1.0, -1050), 0x0000000001000000},
        {kInf, 0x7ff0000000000000},
        {-kInf, 0xfff0000000000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeDouble(c.value), c.bits) << c.value;
        const double back = DecodeDouble(c.bits);
        EXPECT_EQ(Bits(back), c.bits) << c.value;  // also tells -0.0 from 0.0
    }
}

TEST(Serfloat, EveryNanCollapsesToTheQuietNan)
{
    const uint64_t nans[] = {
        0x7ff8000000000000, 0xfff8000000000000, 0x7ff0000000000001, 0x7ff4000000000000,
        0x7fffffffffffffff, 0xffffffffffffffff, 0xfff0000000000001, 0x7ff8000000000123,
    };
    for (const uint64_t v : nans) {
        EXPECT_EQ(Bits(DecodeDouble(v)), kQuietNan) << std::hex << v;
        EXPECT_EQ(EncodeDouble(FromBits(v)), kQuietNan) << std::hex << v;
    }
    EXPECT_EQ(EncodeDouble(std::numeric_limits<double>::signaling_NaN()), kQuietNan);
    EXPECT_EQ(EncodeDouble(-std::numeric_limits<double>::quiet_NaN()), kQuietNan);
}

TEST(Serfloat, RandomPatternsAndValuesRoundTrip)
{
    std::mt19937_64 rng(42);
    for (int i = 0; i < 200000; ++i) {
        // Raw patterns cover every exponent; the second draw leans towards
        // the subnormal and near-overflow ends.
        uint64_t v = rng();
        if (i % 4 == 1) v &= 0x800fffffffffffff;                            // subnormals
        if (i % 4 == 2) v = (v & 0x800fffffffffffff) | 0x7fe0000000000000;  // largest exponent
        // NaN patterns cannot round-trip, since decoding any of them gives the quiet NaN, so they
        // are skipped.
        if (IsNanPattern(v)) continue;
        const double d = DecodeDouble(v);
        // Each direction is checked on its own: decoding must give exactly these bits, and
        // encoding the result must give them back.
        ASSERT_EQ(Bits(d), v) << std::hex << v;
        ASSERT_EQ(EncodeDouble(d), v) << std::hex << v;
    }
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 100000; ++i) {
        // Exponents from -1100 to 1099 push values past both ends. Below 2^-1074 they round to
        // subnormals or zero, and near 2^1024 and above they become infinity, which exercises the
        // encoder's limit branches.
        const double d = std::ldexp(unit(rng), static_cast<int>(rng() % 2200) - 1100);
        const uint64_t v = EncodeDouble(d);
        // Compared with the platform's own pattern, not only with the decoder, so two matching
        // errors cannot pass together.
        ASSERT_EQ(v, Bits(d)) << d;
        const double back = DecodeDouble(v);
        ASSERT_EQ(Bits(back), Bits(d)) << d;
    }
}

}  // namespace
