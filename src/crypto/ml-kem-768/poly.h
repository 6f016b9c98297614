#ifndef DUNMARK_CRYPTO_ML_KEM_768_POLY_H
#define DUNMARK_CRYPTO_ML_KEM_768_POLY_H

#include <stdint.h>

#include "crypto/ml-kem-768/params.h"

#ifdef __cplusplus
extern "C" {
#endif

// A polynomial with 256 coefficients, coefficient i at coeffs[i]. Values are
// not necessarily reduced modulo q (the noise sampler writes -2..2).
typedef struct poly {
    int16_t coeffs[MLKEM768_N];
} poly;

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DUNMARK_CRYPTO_ML_KEM_768_POLY_H
