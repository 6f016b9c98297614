#ifndef DUNMARK_CRYPTO_ML_KEM_768_POLY_H
#define DUNMARK_CRYPTO_ML_KEM_768_POLY_H

#include <cstdint>

#include "crypto/ml-kem-768/params.h"

extern "C" {

// A polynomial with 256 coefficients, coefficient i at coeffs[i]. Values are
// not necessarily reduced modulo q (the noise sampler writes -2..2).
struct poly {
    int16_t coeffs[kMlkemN];
};

}  // extern "C"

#endif  // DUNMARK_CRYPTO_ML_KEM_768_POLY_H
