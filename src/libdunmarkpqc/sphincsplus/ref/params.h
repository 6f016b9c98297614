#ifndef DUNMARK_PQC_SPHINCSPLUS_REF_PARAMS_H
#define DUNMARK_PQC_SPHINCSPLUS_REF_PARAMS_H

#include <cstdint>

// The parameter set SPHINCS+-SHAKE-128s with the simple tweakable hash
// (SLH-DSA-SHAKE-128s): every size the SPHINCS+ modules use.

// Seed, PRF output and tweakable-hash output length.
inline constexpr unsigned kSpxN = 16;
// The hash address: eight 32-bit words.
inline constexpr unsigned kSpxAddrBytes = 32;
// Public key: public seed followed by the root.
inline constexpr unsigned kSpxPkBytes = 2 * kSpxN;

// Hypertree: total height, layers and the height of each layer's tree.
inline constexpr unsigned kSpxFullHeight = 63;
inline constexpr unsigned kSpxD = 7;
inline constexpr unsigned kSpxTreeHeight = kSpxFullHeight / kSpxD;

// FORS: trees and tree height; the message digest feeding it.
inline constexpr unsigned kSpxForsTrees = 14;
inline constexpr unsigned kSpxForsHeight = 12;
inline constexpr unsigned kSpxForsMsgBytes = (kSpxForsTrees * kSpxForsHeight + 7) / 8;

// The message hash: FORS digest, hypertree index and leaf index, each in
// whole bytes, the indices masked to their bit widths.
inline constexpr unsigned kSpxTreeBits = kSpxFullHeight - kSpxTreeHeight;
inline constexpr unsigned kSpxTreeBytes = (kSpxTreeBits + 7) / 8;
inline constexpr unsigned kSpxLeafBits = kSpxTreeHeight;
inline constexpr unsigned kSpxLeafBytes = (kSpxLeafBits + 7) / 8;
inline constexpr unsigned kSpxDigestBytes = kSpxForsMsgBytes + kSpxTreeBytes + kSpxLeafBytes;

// WOTS+: w = 16 (15 hash steps per chain), 32 message digits and 3 checksum
// digits, 35 chains of kSpxN bytes.
inline constexpr unsigned kSpxWotsW = 16;
inline constexpr unsigned kSpxWotsLen = 35;
inline constexpr unsigned kSpxWotsBytes = kSpxWotsLen * kSpxN;

// Address types.
inline constexpr uint32_t kSpxAddrTypeWots = 0;
inline constexpr uint32_t kSpxAddrTypeWotsPk = 1;
inline constexpr uint32_t kSpxAddrTypeHashTree = 2;
inline constexpr uint32_t kSpxAddrTypeWotsPrf = 5;

#endif  // DUNMARK_PQC_SPHINCSPLUS_REF_PARAMS_H
