#ifndef DUNMARK_UTIL_SERFLOAT_H
#define DUNMARK_UTIL_SERFLOAT_H

#include <cstdint>

// The IEEE 754 binary64 bit pattern of `f` (sign bit 63, biased exponent in
// bits 62..52, fraction in bits 51..0), computed arithmetically so that it
// does not depend on how the platform stores doubles. Equals the value's own
// bit pattern for every non-NaN; every NaN gives 0x7ff8000000000000.
uint64_t EncodeDouble(double f) noexcept;

// The double whose binary64 bit pattern is `v`. Signed zeros, subnormals and
// infinities come back exactly; every NaN pattern, whatever its sign or
// payload, gives the positive quiet NaN 0x7ff8000000000000.
double DecodeDouble(uint64_t v) noexcept;

#endif  // DUNMARK_UTIL_SERFLOAT_H
