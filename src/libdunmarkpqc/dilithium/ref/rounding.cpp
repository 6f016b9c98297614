#include "rounding.h"

namespace {

constexpr int32_t kQ = 8380417;
constexpr int32_t kD = 13;
constexpr int32_t kGamma2 = (kQ - 1) / 88;
constexpr int32_t kHighParts = (kQ - 1) / (2 * kGamma2);  // 44

}  // namespace

extern "C" {

int32_t pqcrystals_dilithium2_ref_power2round(int32_t* a0, int32_t a)
{
    const int32_t a1 = (a + (1 << (kD - 1)) - 1) >> kD;
    *a0 = a - a1 * (1 << kD);
    return a1;
}

int32_t pqcrystals_dilithium2_ref_decompose(int32_t* a0, int32_t a)
{
    // ceil(a / 128), then a multiply-shift that equals round(a1 / 1488) over
    // the range of a (1488 = 190464 / 128; 11275 / 2^24 ~ 1 / 1488).
    int32_t a1 = (a + 127) >> 7;
    a1 = (a1 * 11275 + (1 << 23)) >> 24;
    // A high part of 44 wraps to 0: the mask is all ones unless 43 - a1 < 0.
    a1 &= ~((kHighParts - 1 - a1) >> 31);

    *a0 = a - a1 * 2 * kGamma2;
    // Centre the low part: subtract q when it lies above (q - 1) / 2.
    *a0 -= (((kQ - 1) / 2 - *a0) >> 31) & kQ;
    return a1;
}

unsigned int pqcrystals_dilithium2_ref_make_hint(int32_t a0, int32_t a1)
{
    // |a0| > gamma2 as one unsigned comparison; unsigned arithmetic keeps it
    // defined for every a0.
    const bool outside = static_cast<uint32_t>(a0) + static_cast<uint32_t>(kGamma2) >
                         static_cast<uint32_t>(2 * kGamma2);
    const bool lower_edge = (a0 == -kGamma2) & (a1 != 0);
    return static_cast<unsigned int>(outside | lower_edge);
}

int32_t pqcrystals_dilithium2_ref_use_hint(int32_t a, unsigned int hint)
{
    int32_t a0;
    const int32_t a1 = pqcrystals_dilithium2_ref_decompose(&a0, a);
    if (hint == 0) return a1;
    if (a0 > 0) return a1 == kHighParts - 1 ? 0 : a1 + 1;
    return a1 == 0 ? kHighParts - 1 : a1 - 1;
}

}  // extern "C"
