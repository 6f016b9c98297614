#ifndef DUNMARK_CRYPTO_ML_KEM_768_PARAMS_H
#define DUNMARK_CRYPTO_ML_KEM_768_PARAMS_H

// The sizes of the ML-KEM-768 parameter set that the SHAKE glue and the noise
// sampler use. The macros serve C callers; C++ code uses the typed constants
// below, which have the same values.

// Coefficients of a polynomial.
#define MLKEM768_N 256
// Bytes of a seed, a key and a rejection key.
#define MLKEM768_SYMBYTES 32
// Bytes of a ciphertext.
#define MLKEM768_CIPHERTEXTBYTES 1088
// The two noise parameters; both are 2 for ML-KEM-768.
#define MLKEM768_ETA1 2
#define MLKEM768_ETA2 2
// Bytes of pseudo-random input per noise polynomial: 64 * eta.
#define MLKEM768_NOISEBYTES (64 * MLKEM768_ETA1)

// Gives a function default visibility, so that it stays callable from outside
// a library that is built with hidden visibility.
#define MLKEM768_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
#include <cstddef>

inline constexpr std::size_t kMlkemN = MLKEM768_N;
inline constexpr std::size_t kMlkemSymBytes = MLKEM768_SYMBYTES;
inline constexpr std::size_t kMlkemCiphertextBytes = MLKEM768_CIPHERTEXTBYTES;
inline constexpr int kMlkemEta1 = MLKEM768_ETA1;
inline constexpr int kMlkemEta2 = MLKEM768_ETA2;
inline constexpr std::size_t kMlkemNoiseBytes = MLKEM768_NOISEBYTES;
static_assert(kMlkemEta1 == kMlkemEta2, "one sampler serves both noise parameters");
#endif

#endif  // DUNMARK_CRYPTO_ML_KEM_768_PARAMS_H
