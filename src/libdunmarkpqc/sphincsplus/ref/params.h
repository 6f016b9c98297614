#ifndef DUNMARK_PQC_SPHINCSPLUS_REF_PARAMS_H
#define DUNMARK_PQC_SPHINCSPLUS_REF_PARAMS_H

// The parameter set SPHINCS+-SHAKE-128s with the simple tweakable hash
// (SLH-DSA-SHAKE-128s): every size the SPHINCS+ modules use. The macros serve
// C callers; C++ code uses the typed constants below, which have the same
// values.

// Seed, PRF output and tweakable-hash output length.
#define SPX_N 16
// The hash address: eight 32-bit words.
#define SPX_ADDR_BYTES 32
// Public key: public seed followed by the root.
#define SPX_PK_BYTES (2 * SPX_N)

// Hypertree: total height, layers and the height of each layer's tree.
#define SPX_FULL_HEIGHT 63
#define SPX_D 7
#define SPX_TREE_HEIGHT (SPX_FULL_HEIGHT / SPX_D)

// FORS: trees and tree height; the message digest feeding it.
#define SPX_FORS_TREES 14
#define SPX_FORS_HEIGHT 12
#define SPX_FORS_MSG_BYTES ((SPX_FORS_TREES * SPX_FORS_HEIGHT + 7) / 8)

// The message hash: FORS digest, hypertree index and leaf index, each in
// whole bytes, the indices masked to their bit widths.
#define SPX_TREE_BITS (SPX_FULL_HEIGHT - SPX_TREE_HEIGHT)
#define SPX_TREE_BYTES ((SPX_TREE_BITS + 7) / 8)
#define SPX_LEAF_BITS SPX_TREE_HEIGHT
#define SPX_LEAF_BYTES ((SPX_LEAF_BITS + 7) / 8)
#define SPX_DIGEST_BYTES (SPX_FORS_MSG_BYTES + SPX_TREE_BYTES + SPX_LEAF_BYTES)

// WOTS+: w = 16 (15 hash steps per chain), 32 message digits and 3 checksum
// digits, 35 chains of SPX_N bytes.
#define SPX_WOTS_W 16
#define SPX_WOTS_LEN 35
#define SPX_WOTS_BYTES (SPX_WOTS_LEN * SPX_N)

// Address types.
#define SPX_ADDR_TYPE_WOTS 0
#define SPX_ADDR_TYPE_WOTSPK 1
#define SPX_ADDR_TYPE_HASHTREE 2
#define SPX_ADDR_TYPE_WOTSPRF 5

#ifdef __cplusplus
#include <cstdint>

inline constexpr unsigned kSpxN = SPX_N;
inline constexpr unsigned kSpxAddrBytes = SPX_ADDR_BYTES;
inline constexpr unsigned kSpxPkBytes = SPX_PK_BYTES;
inline constexpr unsigned kSpxFullHeight = SPX_FULL_HEIGHT;
inline constexpr unsigned kSpxD = SPX_D;
inline constexpr unsigned kSpxTreeHeight = SPX_TREE_HEIGHT;
inline constexpr unsigned kSpxForsTrees = SPX_FORS_TREES;
inline constexpr unsigned kSpxForsHeight = SPX_FORS_HEIGHT;
inline constexpr unsigned kSpxForsMsgBytes = SPX_FORS_MSG_BYTES;
inline constexpr unsigned kSpxTreeBits = SPX_TREE_BITS;
inline constexpr unsigned kSpxTreeBytes = SPX_TREE_BYTES;
inline constexpr unsigned kSpxLeafBits = SPX_LEAF_BITS;
inline constexpr unsigned kSpxLeafBytes = SPX_LEAF_BYTES;
inline constexpr unsigned kSpxDigestBytes = SPX_DIGEST_BYTES;
inline constexpr unsigned kSpxWotsW = SPX_WOTS_W;
inline constexpr unsigned kSpxWotsLen = SPX_WOTS_LEN;
inline constexpr unsigned kSpxWotsBytes = SPX_WOTS_BYTES;
inline constexpr uint32_t kSpxAddrTypeWots = SPX_ADDR_TYPE_WOTS;
inline constexpr uint32_t kSpxAddrTypeWotsPk = SPX_ADDR_TYPE_WOTSPK;
inline constexpr uint32_t kSpxAddrTypeHashTree = SPX_ADDR_TYPE_HASHTREE;
inline constexpr uint32_t kSpxAddrTypeWotsPrf = SPX_ADDR_TYPE_WOTSPRF;
#endif

#endif  // DUNMARK_PQC_SPHINCSPLUS_REF_PARAMS_H
