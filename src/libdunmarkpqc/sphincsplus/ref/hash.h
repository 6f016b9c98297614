#ifndef DUNMARK_PQC_SPHINCSPLUS_REF_HASH_H
#define DUNMARK_PQC_SPHINCSPLUS_REF_HASH_H

#include <stdint.h>

#include "context.h"

// The SHAKE256 hashes of SPHINCS+-SHAKE-128s other than the tweakable hash.
// Every function writes into caller-owned buffers of the sizes given, reports
// nothing and keeps no state; `m` may be null when `mlen` is 0.

#ifdef __cplusplus
extern "C" {
#endif

// Prepares `ctx` for hashing; with SHAKE there is nothing to prepare.
void SPX_initialize_hash_function(spx_ctx* ctx);

// The keyed PRF for secret values: `out` (16 bytes) = SHAKE256(pub_seed ||
// addr || sk_seed). Changes neither `ctx` nor `addr`.
void SPX_prf_addr(unsigned char* out, const spx_ctx* ctx, const uint32_t addr[8]);

// The message randomiser: `R` (16 bytes) = SHAKE256(sk_prf || optrand || m),
// with `sk_prf` and `optrand` 16 bytes each. `ctx` is not read.
void SPX_gen_message_random(unsigned char* R, const unsigned char* sk_prf,
                            const unsigned char* optrand, const unsigned char* m,
                            unsigned long long mlen, const spx_ctx* ctx);

// The message hash SHAKE256(R || pk || m) (30 bytes) and its split: the first
// 21 bytes go to `digest`, the next 7 (big-endian, low 54 bits) to `*tree`,
// the last 2 (big-endian, low 9 bits) to `*leaf_idx`. `R` is 16 bytes, `pk`
// 32. `ctx` is not read.
void SPX_hash_message(unsigned char* digest, uint64_t* tree, uint32_t* leaf_idx,
                      const unsigned char* R, const unsigned char* pk, const unsigned char* m,
                      unsigned long long mlen, const spx_ctx* ctx);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DUNMARK_PQC_SPHINCSPLUS_REF_HASH_H
