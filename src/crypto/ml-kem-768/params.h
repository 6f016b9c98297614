#ifndef DUNMARK_CRYPTO_ML_KEM_768_PARAMS_H
#define DUNMARK_CRYPTO_ML_KEM_768_PARAMS_H

#include <cstddef>

// The sizes of the ML-KEM-768 parameter set that the SHAKE glue and the noise
// sampler use.

// Coefficients of a polynomial.
inline constexpr std::size_t kMlkemN = 256;
// Bytes of a seed, a key and a rejection key.
inline constexpr std::size_t kMlkemSymBytes = 32;
// Bytes of a ciphertext.
inline constexpr std::size_t kMlkemCiphertextBytes = 1088;
// The two noise parameters; both are 2 for ML-KEM-768.
inline constexpr int kMlkemEta1 = 2;
inline constexpr int kMlkemEta2 = 2;
// Bytes of pseudo-random input per noise polynomial: 64 * eta.
inline constexpr std::size_t kMlkemNoiseBytes = 64 * kMlkemEta1;
static_assert(kMlkemEta1 == kMlkemEta2, "one sampler serves both noise parameters");

// Gives a function default visibility, so that it stays callable from outside
// a library that is built with hidden visibility.
#define MLKEM768_EXPORT __attribute__((visibility("default")))

#endif  // DUNMARK_CRYPTO_ML_KEM_768_PARAMS_H
