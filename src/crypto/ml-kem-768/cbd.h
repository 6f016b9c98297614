#ifndef DUNMARK_CRYPTO_ML_KEM_768_CBD_H
#define DUNMARK_CRYPTO_ML_KEM_768_CBD_H

#include <stdint.h>

#include "crypto/ml-kem-768/params.h"
#include "crypto/ml-kem-768/poly.h"

// Noise sampling of ML-KEM-768: the centred binomial distribution with
// eta = 2. C linkage, exported. Constant time: no branch or memory access
// depends on the input bytes.

#ifdef __cplusplus
extern "C" {
#endif

// Fills all 256 coefficients of `r` with values in -2..2 from `buf`
// (128 bytes): coefficient k is (bit 4k + bit 4k+1) - (bit 4k+2 + bit 4k+3),
// bit n being bit n mod 8 of byte n / 8. The values are not reduced mod q.
MLKEM768_EXPORT void PQCLEAN_MLKEM768_CLEAN_poly_cbd_eta1(poly* r, const uint8_t* buf);

// The same sampler for the second noise parameter (also 2 in ML-KEM-768).
MLKEM768_EXPORT void PQCLEAN_MLKEM768_CLEAN_poly_cbd_eta2(poly* r, const uint8_t* buf);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DUNMARK_CRYPTO_ML_KEM_768_CBD_H
