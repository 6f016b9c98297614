/*
 * Passes the SPHINCS+ SHAKE256 calls straight to the Keccak core, using the caller's 26 words as
 * the state: 25 lanes, plus a last word holding the byte position within the rate, which absorb,
 * finalize and squeeze keep up to date.
 */
#include "platform/fips202_spx.h"

#include "platform/keccak.h"

// The 26 words are exactly the sponge state of the Keccak core.
static_assert(kKeccakStateWords == 26);

extern "C" {

void spx_fips202_shake256(uint8_t* out, size_t outlen, const uint8_t* in, size_t inlen)
{
    Shake256(out, outlen, in, inlen);
}

void spx_fips202_shake256_inc_init(uint64_t* s_inc) { KeccakInit(s_inc); }

void spx_fips202_shake256_inc_absorb(uint64_t* s_inc, const uint8_t* in, size_t inlen)
{
    KeccakAbsorb(s_inc, kShake256Rate, in, inlen);
}

void spx_fips202_shake256_inc_finalize(uint64_t* s_inc)
{
    KeccakFinalize(s_inc, kShake256Rate, kShakeDomain);
}

void spx_fips202_shake256_inc_squeeze(uint8_t* out, size_t outlen, uint64_t* s_inc)
{
    KeccakSqueeze(out, outlen, s_inc, kShake256Rate);
}

}  // extern "C"
