/*
 * Maps the ML-KEM C entry points onto the Keccak core functions. Each handle owns a heap block of
 * kKeccakStateWords words, which the absorb or init call allocates and the release call frees. The
 * one-shot SHAKE256 goes straight to Shake256 and uses no handle.
 */
#include "platform/fips202_mlkem.h"

#include <cstdio>
#include <cstdlib>

#include "platform/keccak.h"

namespace {

// The sponge state of the Keccak core on the heap; never returns null.
uint64_t* AllocateState()
{
    // These functions return void, so an allocation failure ends the process instead of being
    // reported.
    void* state = std::malloc(kKeccakStateWords * sizeof(uint64_t));
    if (state == nullptr) {
        std::fputs("mlkem_fips202: out of memory allocating a SHAKE state\n", stderr);
        std::abort();
    }
    return static_cast<uint64_t*>(state);
}

}  // namespace

extern "C" {

void mlkem_fips202_shake128_absorb(shake128ctx* state, const uint8_t* in, size_t inlen)
{
    state->ctx = AllocateState();
    KeccakInit(state->ctx);
    KeccakAbsorb(state->ctx, kShake128Rate, in, inlen);
    // Finalize leaves the position at a full rate, so the first squeezeblocks call runs the
    // permutation before copying anything out.
    KeccakFinalize(state->ctx, kShake128Rate, kShakeDomain);
}

void mlkem_fips202_shake128_squeezeblocks(uint8_t* out, size_t nblocks, shake128ctx* state)
{
    // Each block is one rate of the stream, so nblocks blocks are exactly nblocks * kShake128Rate
    // bytes.
    KeccakSqueeze(out, nblocks * kShake128Rate, state->ctx, kShake128Rate);
}

void mlkem_fips202_shake128_ctx_release(shake128ctx* state)
{
    std::free(state->ctx);
    state->ctx = nullptr;
}

void mlkem_fips202_shake256(uint8_t* out, size_t outlen, const uint8_t* in, size_t inlen)
{
    Shake256(out, outlen, in, inlen);
}

void mlkem_fips202_shake256_inc_init(shake256incctx* state)
{
    state->ctx = AllocateState();
    KeccakInit(state->ctx);
}

void mlkem_fips202_shake256_inc_absorb(shake256incctx* state, const uint8_t* in, size_t inlen)
{
    KeccakAbsorb(state->ctx, kShake256Rate, in, inlen);
}

void mlkem_fips202_shake256_inc_finalize(shake256incctx* state)
{
    KeccakFinalize(state->ctx, kShake256Rate, kShakeDomain);
}

void mlkem_fips202_shake256_inc_squeeze(uint8_t* out, size_t outlen, shake256incctx* state)
{
    KeccakSqueeze(out, outlen, state->ctx, kShake256Rate);
}

void mlkem_fips202_shake256_inc_ctx_release(shake256incctx* state)
{
    std::free(state->ctx);
    state->ctx = nullptr;
}

}  // extern "C"
