#ifndef DUNMARK_PLATFORM_FIPS202_MLKEM_H
#define DUNMARK_PLATFORM_FIPS202_MLKEM_H

#include <stddef.h>
#include <stdint.h>

// SHAKE128 and SHAKE256 (FIPS 202) for the ML-KEM-768 modules, with C linkage,
// on the one Keccak core.
//
// A handle's `ctx` points to heap state that the absorb or init call allocates
// and the matching release call frees. A handle holds state from that call
// until its release; release every handle exactly once. An allocation failure
// writes a message to standard error and aborts the process; nothing else
// fails.

#ifdef __cplusplus
extern "C" {
#endif

// Handle of a SHAKE128 state that has absorbed its whole input.
typedef struct shake128ctx {
    uint64_t* ctx;
} shake128ctx;

// Handle of an incremental SHAKE256 state.
typedef struct shake256incctx {
    uint64_t* ctx;
} shake256incctx;

// Allocates a SHAKE128 state in `state`, absorbs the `inlen` bytes at `in`
// and ends the input, ready for squeezing.
// WARNING: a state that `state` already holds is not freed (it leaks).
void mlkem_fips202_shake128_absorb(shake128ctx* state, const uint8_t* in, size_t inlen);

// Writes the next `nblocks` blocks of 168 bytes of output to `out`.
void mlkem_fips202_shake128_squeezeblocks(uint8_t* out, size_t nblocks, shake128ctx* state);

// Frees the state and sets `ctx` to null.
void mlkem_fips202_shake128_ctx_release(shake128ctx* state);

// `out` receives the first `outlen` bytes of SHAKE256 of the `inlen` bytes at
// `in`. Allocates nothing.
void mlkem_fips202_shake256(uint8_t* out, size_t outlen, const uint8_t* in, size_t inlen);

// Allocates a fresh SHAKE256 state in `state`.
// WARNING: a state that `state` already holds is not freed (it leaks).
void mlkem_fips202_shake256_inc_init(shake256incctx* state);

// Absorbs the `inlen` bytes at `in` (`in` may be null when `inlen` is 0);
// successive calls absorb the concatenation.
void mlkem_fips202_shake256_inc_absorb(shake256incctx* state, const uint8_t* in, size_t inlen);

// Ends absorbing; call once, after the last absorb.
void mlkem_fips202_shake256_inc_finalize(shake256incctx* state);

// Writes the next `outlen` bytes of output to `out`.
void mlkem_fips202_shake256_inc_squeeze(uint8_t* out, size_t outlen, shake256incctx* state);

// Frees the state and sets `ctx` to null.
// WARNING: the state, which may hold secret input, is not wiped before it is
// freed.
void mlkem_fips202_shake256_inc_ctx_release(shake256incctx* state);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DUNMARK_PLATFORM_FIPS202_MLKEM_H
