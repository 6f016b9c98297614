#ifndef DUNMARK_PQC_SPHINCSPLUS_REF_WOTSX1_H
#define DUNMARK_PQC_SPHINCSPLUS_REF_WOTSX1_H

#include <stdint.h>

#include "context.h"

// What the WOTS+ leaf generator needs besides the leaf index; owned and filled
// by the caller.
typedef struct leaf_info_x1 {
    // Receives the signature of leaf `wots_sign_leaf`: 35 values of 16 bytes.
    unsigned char* wots_sig;
    // The leaf whose signature is wanted (any other value: none).
    uint32_t wots_sign_leaf;
    // 35 chain positions, 0 to 15: signature value i is chain i after
    // wots_steps[i] steps. Read for every leaf.
    uint32_t* wots_steps;
    // Chain and PRF address: layer and tree set by the caller.
    uint32_t leaf_addr[8];
    // Public-key compression address: layer, tree and the WOTS+ public-key
    // type set by the caller.
    uint32_t pk_addr[8];
} leaf_info_x1;

#ifdef __cplusplus
extern "C" {
#endif

// The leaf generator for SPX_treehashx1: writes to `dest` the 16-byte WOTS+
// public key of `leaf_idx` (its 35 chains run to the top and compressed).
// `v_info` points to a leaf_info_x1. When `leaf_idx` is `wots_sign_leaf`,
// also writes the 560-byte signature to `wots_sig`; otherwise `wots_sig` is
// untouched. The leaf is the same either way.
// Changes the key-pair, chain, hash and type fields of `leaf_addr` (left as
// type 0, chain 34, hash 14, key pair `leaf_idx`) and the key-pair field of
// `pk_addr`.
// WARNING: a wots_steps entry above 15 leaves that signature value unwritten.
void SPX_wots_gen_leafx1(unsigned char* dest, const spx_ctx* ctx, uint32_t leaf_idx, void* v_info);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DUNMARK_PQC_SPHINCSPLUS_REF_WOTSX1_H
