#include <cstring>

#include "hash.h"
#include "platform/fips202_spx.h"
#include "platform/spx_address.h"

namespace {

constexpr uint64_t kTreeMask = (uint64_t{1} << kSpxTreeBits) - 1;
constexpr uint32_t kLeafMask = (uint32_t{1} << kSpxLeafBits) - 1;

// Absorbs `a` (16 bytes), `b` (`blen` bytes) and the message into a fresh
// SHAKE256 state and squeezes `outlen` bytes: the shape of both message hashes.
void HashMessageParts(unsigned char* out, unsigned outlen, const unsigned char* a,
                      const unsigned char* b, unsigned blen, const unsigned char* m,
                      unsigned long long mlen)
{
    uint64_t s_inc[26];
    spx_fips202_shake256_inc_init(s_inc);
    spx_fips202_shake256_inc_absorb(s_inc, a, kSpxN);
    spx_fips202_shake256_inc_absorb(s_inc, b, blen);
    spx_fips202_shake256_inc_absorb(s_inc, m, static_cast<size_t>(mlen));
    spx_fips202_shake256_inc_finalize(s_inc);
    spx_fips202_shake256_inc_squeeze(out, outlen, s_inc);
}

}  // namespace

extern "C" {

void SPX_initialize_hash_function(spx_ctx* ctx) { (void)ctx; }

void SPX_prf_addr(unsigned char* out, const spx_ctx* ctx, const uint32_t addr[8])
{
    unsigned char buf[2 * kSpxN + kSpxAddrBytes];
    std::memcpy(buf, ctx->pub_seed, kSpxN);
    std::memcpy(buf + kSpxN, addr, kSpxAddrBytes);
    std::memcpy(buf + kSpxN + kSpxAddrBytes, ctx->sk_seed, kSpxN);
    spx_fips202_shake256(out, kSpxN, buf, sizeof(buf));
}

void SPX_gen_message_random(unsigned char* R, const unsigned char* sk_prf,
                            const unsigned char* optrand, const unsigned char* m,
                            unsigned long long mlen, const spx_ctx* ctx)
{
    (void)ctx;
    HashMessageParts(R, kSpxN, sk_prf, optrand, kSpxN, m, mlen);
}

void SPX_hash_message(unsigned char* digest, uint64_t* tree, uint32_t* leaf_idx,
                      const unsigned char* R, const unsigned char* pk, const unsigned char* m,
                      unsigned long long mlen, const spx_ctx* ctx)
{
    (void)ctx;
    unsigned char buf[kSpxDigestBytes];
    HashMessageParts(buf, kSpxDigestBytes, R, pk, kSpxPkBytes, m, mlen);

    std::memcpy(digest, buf, kSpxForsMsgBytes);
    const unsigned char* bufp = buf + kSpxForsMsgBytes;
    *tree = SPX_bytes_to_ull(bufp, kSpxTreeBytes) & kTreeMask;
    bufp += kSpxTreeBytes;
    *leaf_idx = static_cast<uint32_t>(SPX_bytes_to_ull(bufp, kSpxLeafBytes)) & kLeafMask;
}

}  // extern "C"
