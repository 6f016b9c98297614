#ifndef DUNMARK_PQC_SPHINCSPLUS_REF_UTILSX1_H
#define DUNMARK_PQC_SPHINCSPLUS_REF_UTILSX1_H

#include <stdint.h>

#include "context.h"

#ifdef __cplusplus
extern "C" {
#endif

// Computes the root of a Merkle tree of 2^tree_height leaves and the
// authentication path of leaf `leaf_idx` in one pass.
//
// `gen_leaf(out, ctx, index, info)` writes the 16-byte leaf of `index`; it is
// called once per leaf, for indices idx_offset to idx_offset + 2^tree_height
// - 1 in increasing order, with `info` passed through. Inner nodes are
// SPX_thash of their two children under `tree_addr`, whose layer, tree and
// type the caller has set: the node at height j and index i within the tree
// is hashed under tree height j and tree index i + (idx_offset >> j).
//
// `root` receives 16 bytes; `auth_path` receives tree_height nodes of 16
// bytes, entry h being the sibling at height h on the path from `leaf_idx`.
// `leaf_idx` must be below 2^tree_height and `tree_height` below 32.
// On return `tree_addr` holds tree height `tree_height` and tree index
// idx_offset >> tree_height; with tree_height 0 it is untouched, as is
// `auth_path`. Its working storage is 528 bytes of stack (a pending node per
// possible height, and the pair being hashed); nothing else.
void SPX_treehashx1(unsigned char* root, unsigned char* auth_path, const spx_ctx* ctx,
                    uint32_t leaf_idx, uint32_t idx_offset, uint32_t tree_height,
                    void (*gen_leaf)(unsigned char* /* leaf */, const spx_ctx* /* ctx */,
                                     uint32_t /* addr_idx */, void* /* info */),
                    uint32_t tree_addr[8], void* info);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DUNMARK_PQC_SPHINCSPLUS_REF_UTILSX1_H
