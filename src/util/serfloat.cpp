#include "util/serfloat.h"

#include <cmath>
#include <limits>

namespace {
constexpr uint64_t kSignBit = 0x8000000000000000;
constexpr uint64_t kInfBits = 0x7ff0000000000000;
constexpr uint64_t kNanBits = 0x7ff8000000000000;
constexpr uint64_t kFractionMask = 0xFFFFFFFFFFFFF;
constexpr double kTwo53 = 9007199254740992.0;  // 2^53
}  // namespace

// The value is taken apart with frexp and never by reading its bytes: the
// encoding must not depend on the platform's representation of doubles.
uint64_t EncodeDouble(double f) noexcept
{
    const int cls = std::fpclassify(f);
    uint64_t sign = 0;
    if (std::copysign(1.0, f) == -1.0) {
        f = -f;
        sign = kSignBit;
    }
    if (cls == FP_NAN) return kNanBits;
    if (cls == FP_ZERO) return sign;
    if (cls == FP_INFINITE) return sign | kInfBits;

    int exp;
    // frexp gives a fraction in [0.5, 1) with at most 53 significant bits, so
    // the scaled value is an integer in [2^52, 2^53) and the conversion exact.
    const uint64_t man = static_cast<uint64_t>(std::frexp(f, &exp) * kTwo53);
    if (exp < -1021) {
        // Subnormal: the shift drops only zero bits.
        if (exp < -1084) return sign;
        return sign | (man >> (-1021 - exp));
    }
    if (exp > 1024) return sign | kInfBits;
    return sign | (static_cast<uint64_t>(exp + 1022) << 52) | (man & kFractionMask);
}

double DecodeDouble(uint64_t v) noexcept
{
    constexpr double NANVAL = std::numeric_limits<double>::quiet_NaN();
    constexpr double INFVAL = std::numeric_limits<double>::infinity();
    double sign = 1.0;
    if (v & kSignBit) {
        sign = -1.0;
        v ^= kSignBit;
    }
    if (v == 0) return std::copysign(0.0, sign);
    if (v == kInfBits) return std::copysign(INFVAL, sign);
    const int exp = static_cast<int>(v >> 52);
    const uint64_t man = v & kFractionMask;
    if (exp == 2047) return NANVAL;
    // Both integers are below 2^53, so their conversion to double is exact.
    if (exp == 0) return std::copysign(std::ldexp(static_cast<double>(man), -1074), sign);
    return std::copysign(std::ldexp(static_cast<double>(man + (uint64_t{1} << 52)), exp - 1075),
                         sign);
}
