#ifndef DUNMARK_CRYPTO_ML_KEM_768_SYMMETRIC_SHAKE_H
#define DUNMARK_CRYPTO_ML_KEM_768_SYMMETRIC_SHAKE_H

#include <stddef.h>
#include <stdint.h>

#include "crypto/ml-kem-768/params.h"
#include "platform/fips202_mlkem.h"

// The symmetric primitives of ML-KEM-768 on SHAKE128 and SHAKE256: the matrix
// XOF, the noise PRF and the rejection-key PRF. C linkage, exported. No
// argument is checked; every pointer must point to a buffer of the length
// given.

// The state of the matrix XOF: a SHAKE128 handle.
typedef shake128ctx xof_state;

#ifdef __cplusplus
extern "C" {
#endif

// Allocates a SHAKE128 state in `state` that has absorbed `seed` (32 bytes)
// followed by the bytes `x` and `y`; the caller squeezes the matrix entry
// from it with mlkem_fips202_shake128_squeezeblocks and frees it with
// mlkem_fips202_shake128_ctx_release.
// WARNING: a copy of the seed is left on the stack.
MLKEM768_EXPORT void PQCLEAN_MLKEM768_CLEAN_kyber_shake128_absorb(xof_state* state,
                                                                  const uint8_t* seed, uint8_t x,
                                                                  uint8_t y);

// The noise PRF: `out` receives the first `outlen` bytes of SHAKE256 of `key`
// (32 bytes) followed by the byte `nonce`; `outlen` 0 writes nothing.
// WARNING: a copy of the key is left on the stack.
MLKEM768_EXPORT void PQCLEAN_MLKEM768_CLEAN_kyber_shake256_prf(uint8_t* out, size_t outlen,
                                                               const uint8_t* key, uint8_t nonce);

// The rejection-key PRF: `out` (32 bytes) receives the first 32 bytes of
// SHAKE256 of `key` (32 bytes) followed by `input` (a 1088-byte ciphertext).
MLKEM768_EXPORT void PQCLEAN_MLKEM768_CLEAN_kyber_shake256_rkprf(uint8_t* out, const uint8_t* key,
                                                                 const uint8_t* input);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DUNMARK_CRYPTO_ML_KEM_768_SYMMETRIC_SHAKE_H
