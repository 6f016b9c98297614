#ifndef DUNMARK_PQC_DILITHIUM_REF_ROUNDING_H
#define DUNMARK_PQC_DILITHIUM_REF_ROUNDING_H

#include <stdint.h>

// Rounding of one Dilithium2 (ML-DSA-44) coefficient: q = 8380417, d = 13,
// gamma2 = (q - 1) / 88 = 95232. Pure functions; no input is checked.

#ifdef __cplusplus
extern "C" {
#endif

// Splits `a` (0 to q - 1) as a = a1 * 2^13 + a0 with a0 in -4095..4096.
// Returns a1 (0 to 1023) and writes a0 to `*a0`.
int32_t pqcrystals_dilithium2_ref_power2round(int32_t* a0, int32_t a);

// Splits `a` (0 to q - 1) as a = a1 * 190464 + a0 with a0 in -95231..95232.
// Returns a1 (0 to 43) and writes a0 to `*a0`.
// WARNING: for a >= q - 1 - 95231 the high part wraps to 0 and a0 = a - q
// (-95232 to -1), as the hint functions expect.
int32_t pqcrystals_dilithium2_ref_decompose(int32_t* a0, int32_t a);

// The hint bit for a low part `a0` and high part `a1`: 1 when a0 > 95232, a0 <
// -95232, or a0 = -95232 with a1 != 0; else 0. Defined for every int32_t pair.
unsigned int pqcrystals_dilithium2_ref_make_hint(int32_t a0, int32_t a1);

// The high part of `a` (0 to q - 1) corrected by `hint`: with hint 0 the high
// part of decompose; otherwise one step up (low part > 0) or down, modulo 44.
// Any non-zero hint counts as 1. Returns 0 to 43.
int32_t pqcrystals_dilithium2_ref_use_hint(int32_t a, unsigned int hint);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DUNMARK_PQC_DILITHIUM_REF_ROUNDING_H
