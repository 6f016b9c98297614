#ifndef DUNMARK_PLATFORM_KECCAK_H
#define DUNMARK_PLATFORM_KECCAK_H

#include <cstddef>
#include <cstdint>

// The one Keccak-f[1600] permutation of the project and the sponge built on it
// (FIPS 202), on which both SHAKE interfaces stand.
//
// A sponge state is kKeccakStateWords 64-bit words: lanes 0..24 of the
// permutation state (lane x + 5y holds the bits of column x, row y, least
// significant bit first; bytes enter little-endian whatever the processor's
// byte order), then one position word. The caller owns the words; nothing here
// allocates, and a state needs no release.
//
// Use: KeccakInit, KeccakAbsorb any number of times (the input is the
// concatenation), KeccakFinalize once, then KeccakSqueeze any number of times
// (the output is one stream, however it is cut). Every call on one state passes
// the same `rate`. Calls out of this order give unspecified output, never
// memory access outside the state and the buffers passed.

// Bytes per block: SHAKE128 and SHAKE256.
inline constexpr std::size_t kShake128Rate = 168;
inline constexpr std::size_t kShake256Rate = 136;

// The domain bits of SHAKE for KeccakFinalize: the suffix 1111 and the first
// padding bit.
inline constexpr uint8_t kShakeDomain = 0x1F;

// 25 lanes and the position word.
inline constexpr std::size_t kKeccakStateWords = 26;

// Applies the 24 rounds of Keccak-f[1600] to the 25 lanes at `lanes`. On
// x86-64 processors with BMI1 and BMI2 it runs a variant built for those
// instructions, chosen on every call; elsewhere KeccakF1600Portable.
void KeccakF1600(uint64_t lanes[25]);

// The same permutation in plain C++ for any processor. Exposed so that tests
// check it also on machines where KeccakF1600 takes the other variant.
void KeccakF1600Portable(uint64_t lanes[25]);

// Starts an empty absorption: all lanes zero, position 0.
void KeccakInit(uint64_t state[kKeccakStateWords]);

// Absorbs the `len` bytes at `in` (`in` may be null when `len` is 0). `rate`
// is a multiple of 8 below 200 (kShake128Rate or kShake256Rate).
void KeccakAbsorb(uint64_t state[kKeccakStateWords], std::size_t rate, const uint8_t* in,
                  std::size_t len);

// Ends absorbing: appends the domain bits `domain` (kShakeDomain for SHAKE)
// and the final padding bit.
void KeccakFinalize(uint64_t state[kKeccakStateWords], std::size_t rate, uint8_t domain);

// Writes the next `len` bytes of output to `out` (`out` may be null when
// `len` is 0).
void KeccakSqueeze(uint8_t* out, std::size_t len, uint64_t state[kKeccakStateWords],
                   std::size_t rate);

// One-shot SHAKE128 and SHAKE256: `out` receives the first `outlen` bytes of
// the output for the `inlen` bytes at `in`. `out` and `in` may overlap.
// WARNING: the sponge state on the stack is not wiped on return.
void Shake128(uint8_t* out, std::size_t outlen, const uint8_t* in, std::size_t inlen);
void Shake256(uint8_t* out, std::size_t outlen, const uint8_t* in, std::size_t inlen);

#endif  // DUNMARK_PLATFORM_KECCAK_H
