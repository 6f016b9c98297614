/*
 * Appends index, nonce or ciphertext bytes to a 32-byte seed or key and hashes the result with
 * SHAKE: absorb leaves an open SHAKE128 state for the caller to squeeze and release, while both
 * PRFs squeeze and finish within the call.
 */
#include "crypto/ml-kem-768/symmetric-shake.h"

#include <cstring>

extern "C" {

void PQCLEAN_MLKEM768_CLEAN_kyber_shake128_absorb(xof_state* state, const uint8_t* seed, uint8_t x,
                                                  uint8_t y)
{
    // 34 bytes laid out as seed, then x, then y.
    uint8_t extseed[kMlkemSymBytes + 2];
    std::memcpy(extseed, seed, kMlkemSymBytes);
    extseed[kMlkemSymBytes] = x;
    extseed[kMlkemSymBytes + 1] = y;
    mlkem_fips202_shake128_absorb(state, extseed, sizeof extseed);
}

void PQCLEAN_MLKEM768_CLEAN_kyber_shake256_prf(uint8_t* out, size_t outlen, const uint8_t* key,
                                               uint8_t nonce)
{
    uint8_t extkey[kMlkemSymBytes + 1];
    std::memcpy(extkey, key, kMlkemSymBytes);
    extkey[kMlkemSymBytes] = nonce;
    mlkem_fips202_shake256(out, outlen, extkey, sizeof extkey);
}

void PQCLEAN_MLKEM768_CLEAN_kyber_shake256_rkprf(uint8_t* out, const uint8_t* key,
                                                 const uint8_t* input)
{
    shake256incctx s;
    mlkem_fips202_shake256_inc_init(&s);
    // Absorbing the key and then the ciphertext hashes the same 1120 bytes as their concatenation.
    mlkem_fips202_shake256_inc_absorb(&s, key, kMlkemSymBytes);
    mlkem_fips202_shake256_inc_absorb(&s, input, kMlkemCiphertextBytes);
    mlkem_fips202_shake256_inc_finalize(&s);
    mlkem_fips202_shake256_inc_squeeze(out, kMlkemSymBytes, &s);
    mlkem_fips202_shake256_inc_ctx_release(&s);
}

}  // extern "C"
