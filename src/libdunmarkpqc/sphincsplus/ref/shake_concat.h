#ifndef DUNMARK_PQC_SPHINCSPLUS_REF_SHAKE_CONCAT_H
#define DUNMARK_PQC_SPHINCSPLUS_REF_SHAKE_CONCAT_H

#include <cstddef>
#include <cstdint>

#include "platform/fips202_spx.h"

// `out` receives the first `outlen` bytes of SHAKE256(a || b || c), each part
// absorbed where it lies: no copy, no heap, fixed stack use whatever the
// lengths. All input is read before `out` is written, so `out` may overlap
// any part. Internal to the SPHINCS+ modules (internal linkage in each).
static inline void SpxShake256Concat(unsigned char* out, std::size_t outlen, const unsigned char* a,
                                     std::size_t alen, const unsigned char* b, std::size_t blen,
                                     const unsigned char* c, std::size_t clen)
{
    uint64_t s_inc[26];
    spx_fips202_shake256_inc_init(s_inc);
    spx_fips202_shake256_inc_absorb(s_inc, a, alen);
    spx_fips202_shake256_inc_absorb(s_inc, b, blen);
    spx_fips202_shake256_inc_absorb(s_inc, c, clen);
    spx_fips202_shake256_inc_finalize(s_inc);
    spx_fips202_shake256_inc_squeeze(out, outlen, s_inc);
}

#endif  // DUNMARK_PQC_SPHINCSPLUS_REF_SHAKE_CONCAT_H
