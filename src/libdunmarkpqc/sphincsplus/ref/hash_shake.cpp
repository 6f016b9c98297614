/*
 * Provides the SHAKE256 hashes of hash.h other than the tweakable hash. The PRF copies the public
 * seed, the address and the secret seed into one stack buffer and hashes it. The other two pass
 * their pieces to SpxShake256Concat. The message hash then splits its output into a digest, a tree
 * index and a leaf index. Only the PRF reads the context.
 */
#include <cstring>

#include "hash.h"
#include "platform/fips202_spx.h"
#include "platform/spx_address.h"
#include "shake_concat.h"

namespace {

// Keeps the low kSpxTreeBits bits, 2^kSpxTreeBits - 1; the leaf mask works the same way with
// kSpxLeafBits.
constexpr uint64_t kTreeMask = (uint64_t{1} << kSpxTreeBits) - 1;
constexpr uint32_t kLeafMask = (uint32_t{1} << kSpxLeafBits) - 1;

}  // namespace

extern "C" {

void SPX_initialize_hash_function(spx_ctx* ctx) { (void)ctx; }

void SPX_prf_addr(unsigned char* out, const spx_ctx* ctx, const uint32_t addr[8])
{
    // The order of the three copies fixes the hash input: public seed, then address, then secret
    // seed.
    unsigned char buf[2 * kSpxN + kSpxAddrBytes];
    std::memcpy(buf, ctx->pub_seed, kSpxN);
    // The address goes in as its in-memory bytes, with no conversion of the words.
    std::memcpy(buf + kSpxN, addr, kSpxAddrBytes);
    std::memcpy(buf + kSpxN + kSpxAddrBytes, ctx->sk_seed, kSpxN);
    spx_fips202_shake256(out, kSpxN, buf, sizeof(buf));
}

void SPX_gen_message_random(unsigned char* R, const unsigned char* sk_prf,
                            const unsigned char* optrand, const unsigned char* m,
                            unsigned long long mlen, const spx_ctx* ctx)
{
    (void)ctx;
    // mlen is narrowed to size_t.
    SpxShake256Concat(R, kSpxN, sk_prf, kSpxN, optrand, kSpxN, m, static_cast<std::size_t>(mlen));
}

void SPX_hash_message(unsigned char* digest, uint64_t* tree, uint32_t* leaf_idx,
                      const unsigned char* R, const unsigned char* pk, const unsigned char* m,
                      unsigned long long mlen, const spx_ctx* ctx)
{
    (void)ctx;
    // The whole output is produced at once and then split into three consecutive ranges.
    unsigned char buf[kSpxDigestBytes];
    SpxShake256Concat(buf, kSpxDigestBytes, R, kSpxN, pk, kSpxPkBytes, m,
                      static_cast<std::size_t>(mlen));

    // The first kSpxForsMsgBytes bytes become the digest.
    std::memcpy(digest, buf, kSpxForsMsgBytes);
    // The tree index is read from the bytes after the digest, then masked.
    const unsigned char* bufp = buf + kSpxForsMsgBytes;
    *tree = SPX_bytes_to_ull(bufp, kSpxTreeBytes) & kTreeMask;
    // The leaf index comes from the next kSpxLeafBytes bytes, then is masked.
    bufp += kSpxTreeBytes;
    *leaf_idx = static_cast<uint32_t>(SPX_bytes_to_ull(bufp, kSpxLeafBytes)) & kLeafMask;
}

}  // extern "C"
