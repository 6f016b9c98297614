#ifndef DUNMARK_UTIL_FEEFRAC_H
#define DUNMARK_UTIL_FEEFRAC_H

#include <compare>
#include <cstdint>
#include <utility>

#include "span.h"

// A fee together with a size. It stands for a fee rate (fee / size), for one
// step of a fee/size diagram, or for a point of such a diagram.
//
// WARNING: sums and differences are taken in the fields' own widths with no
// overflow check (64-bit fee, 32-bit size). The caller keeps every cumulative
// fee and size of a diagram within those widths.
struct FeeFrac {
    // A signed 128-bit integer, an extension of GCC and Clang on 64-bit
    // targets. Named once under __extension__, so that code including this
    // header still compiles with -pedantic.
    __extension__ typedef __int128 Int128;

    int64_t fee;
    int32_t size;

    FeeFrac() noexcept : fee{0}, size{0} {}
    FeeFrac(int64_t f, int32_t s) noexcept : fee{f}, size{s} {}
    FeeFrac(const FeeFrac&) noexcept = default;
    FeeFrac& operator=(const FeeFrac&) noexcept = default;

    // True when the record has no size.
    bool IsEmpty() const noexcept { return size == 0; }

    FeeFrac& operator+=(const FeeFrac& other) noexcept
    {
        fee += other.fee;
        size += other.size;
        return *this;
    }

    FeeFrac& operator-=(const FeeFrac& other) noexcept
    {
        fee -= other.fee;
        size -= other.size;
        return *this;
    }

    // The exact product a * b. Any 64-bit times any 32-bit signed value fits
    // in 128 bits, so this never overflows.
    static Int128 Mul(int64_t a, int32_t b) noexcept { return Int128{a} * b; }

    // The same product for targets without a 128-bit integer: the pair
    // (high, low) with a * b == high * 2^32 + low, low in [0, 2^32).
    static std::pair<int64_t, uint32_t> MulFallback(int64_t a, int32_t b) noexcept
    {
        // a = a_high * 2^32 + a_low. a_low * b fits in 64 bits (|.| < 2^63),
        // and so does a_high * b plus the carry out of the low product.
        const int64_t low = static_cast<int64_t>(static_cast<uint32_t>(a)) * b;
        const int64_t high = (a >> 32) * b + (low >> 32);
        return {high, static_cast<uint32_t>(low)};
    }
};

inline FeeFrac operator+(const FeeFrac& a, const FeeFrac& b) noexcept
{
    return {a.fee + b.fee, a.size + b.size};
}

inline FeeFrac operator-(const FeeFrac& a, const FeeFrac& b) noexcept
{
    return {a.fee - b.fee, a.size - b.size};
}

// Compares the fee rates a.fee / a.size and b.fee / b.size exactly for
// positive sizes, by comparing the cross products a.fee * b.size and
// b.fee * a.size in 128 bits: no division, no rounding.
inline std::weak_ordering FeeRateCompare(const FeeFrac& a, const FeeFrac& b) noexcept
{
    const FeeFrac::Int128 cross_a = FeeFrac::Mul(a.fee, b.size);
    const FeeFrac::Int128 cross_b = FeeFrac::Mul(b.fee, a.size);
    return cross_a <=> cross_b;
}

// Compares the diagrams of two chunk lists. The diagram of a list starts at
// (fee 0, size 0), runs through the cumulative sums of its chunks in order,
// and continues horizontally after its last point. For chunks of positive
// size the result is:
//   greater     chunks0's diagram is above chunks1's somewhere, below nowhere;
//   less        the reverse;
//   equivalent  equal everywhere (two empty lists, or the same line cut into
//               chunks differently);
//   unordered   each is above the other somewhere.
// Reads both lists only; allocates nothing, throws nothing; linear in the
// total number of chunks. Other sizes get a defined but not geometric result.
// The caller keeps every cumulative point of each list within the FeeFrac
// widths; the result is then exact, also where two points lie further apart
// than those widths reach.
std::partial_ordering CompareChunks(Span<const FeeFrac> chunks0, Span<const FeeFrac> chunks1);

#endif  // DUNMARK_UTIL_FEEFRAC_H
