#ifndef DUNMARK_PLATFORM_FIPS202_SPX_H
#define DUNMARK_PLATFORM_FIPS202_SPX_H

#include <stddef.h>
#include <stdint.h>

// SHAKE256 (FIPS 202) for the SPHINCS+ modules, with C linkage, on the one
// Keccak core. None of these functions fails or allocates.
//
// The incremental state is 26 caller-owned 64-bit words (`uint64_t s_inc[26]`)
// that need no release. Use: inc_init, inc_absorb any number of times (the
// input is the concatenation), inc_finalize once, then inc_squeeze any number
// of times (the output is one stream, however it is cut).

#ifdef __cplusplus
extern "C" {
#endif

// `out` receives the first `outlen` bytes of SHAKE256 of the `inlen` bytes at
// `in`; `in` is left unchanged. `out` and `in` may overlap.
void spx_fips202_shake256(uint8_t* out, size_t outlen, const uint8_t* in, size_t inlen);

// Starts an empty SHAKE256 absorption in `s_inc`.
void spx_fips202_shake256_inc_init(uint64_t* s_inc);

// Absorbs the `inlen` bytes at `in` (`in` may be null when `inlen` is 0).
void spx_fips202_shake256_inc_absorb(uint64_t* s_inc, const uint8_t* in, size_t inlen);

// Ends absorbing; call once, after the last absorb.
void spx_fips202_shake256_inc_finalize(uint64_t* s_inc);

// Writes the next `outlen` bytes of output to `out`.
void spx_fips202_shake256_inc_squeeze(uint8_t* out, size_t outlen, uint64_t* s_inc);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DUNMARK_PLATFORM_FIPS202_SPX_H
