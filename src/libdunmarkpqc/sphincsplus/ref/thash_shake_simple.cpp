#include <climits>
#include <cstddef>
#include <cstring>

#include "platform/fips202_spx.h"
#include "shake_concat.h"
#include "thash.h"

namespace {

// pub_seed and the address, hashed ahead of the input blocks.
constexpr unsigned kHeaderBytes = kSpxN + kSpxAddrBytes;

// Bytes SHAKE256 absorbs per permutation (its rate).
constexpr unsigned kShake256BlockBytes = 136;

// Inputs of up to this many blocks are built in one fixed stack buffer and
// hashed in one call: with the header that is at most 128 bytes, short of one
// SHAKE256 block, so F (one block) and H (two), nearly all calls, take the
// one-permutation path of the SHAKE256 layer.
constexpr unsigned kBufferedBlocks = 5;
static_assert(kHeaderBytes + kBufferedBlocks * kSpxN < kShake256BlockBytes);

// Every count an unsigned int can hold gives an input length that size_t
// holds, so no count wraps.
static_assert(SIZE_MAX / kSpxN >= UINT_MAX);

// Longer inputs (T_len's 35 blocks, or any count up to UINT_MAX) are absorbed
// where they lie, so the stack use stays fixed whatever the count. The input
// is read in full before `out` is written. Kept out of line: its state and
// calls would otherwise make every short call save and restore registers.
[[gnu::noinline]] void ThashStreamed(unsigned char* out, const unsigned char* in,
                                     unsigned int inblocks, const spx_ctx* ctx,
                                     const uint32_t addr[8])
{
    SpxShake256Concat(out, kSpxN, ctx->pub_seed, kSpxN, reinterpret_cast<const uint8_t*>(addr),
                      kSpxAddrBytes, in, std::size_t{inblocks} * kSpxN);
}

}  // namespace

extern "C" {

void SPX_thash(unsigned char* out, const unsigned char* in, unsigned int inblocks,
               const spx_ctx* ctx, uint32_t addr[8])
{
    if (inblocks > kBufferedBlocks) {
        ThashStreamed(out, in, inblocks, ctx, addr);
        return;
    }
    // The whole input is copied before `out` is written, so `out` may overlap
    // `in`.
    unsigned char buf[kHeaderBytes + kBufferedBlocks * kSpxN];
    std::memcpy(buf, ctx->pub_seed, kSpxN);
    std::memcpy(buf + kSpxN, addr, kSpxAddrBytes);
    unsigned char* const blocks = buf + kHeaderBytes;
    // Copies of a fixed size become a few moves instead of a library call.
    if (inblocks == 1) {
        std::memcpy(blocks, in, kSpxN);
    } else if (inblocks == 2) {
        std::memcpy(blocks, in, 2 * kSpxN);
    } else if (inblocks != 0) {
        std::memcpy(blocks, in, inblocks * kSpxN);
    }
    spx_fips202_shake256(out, kSpxN, buf, kHeaderBytes + inblocks * kSpxN);
}

}  // extern "C"
