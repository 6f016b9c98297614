#include <cstring>

#include "platform/fips202_spx.h"
#include "thash.h"

extern "C" {

void SPX_thash(unsigned char* out, const unsigned char* in, unsigned int inblocks,
               const spx_ctx* ctx, uint32_t addr[8])
{
    // The whole input is built once on the stack and hashed in one call. It is
    // copied in full before `out` is written, so `out` may overlap `in`.
    const uint32_t len = (inblocks + 3) * kSpxN;
    unsigned char buf[len];
    std::memcpy(buf, ctx->pub_seed, kSpxN);
    std::memcpy(buf + kSpxN, addr, kSpxAddrBytes);
    unsigned char* const blocks = buf + kSpxN + kSpxAddrBytes;
    // Chain steps hash one block and tree nodes two, by far the most calls:
    // copies of a fixed size become a few moves instead of a library call.
    if (inblocks == 1) {
        std::memcpy(blocks, in, kSpxN);
    } else if (inblocks == 2) {
        std::memcpy(blocks, in, 2 * kSpxN);
    } else if (inblocks != 0) {
        std::memcpy(blocks, in, inblocks * kSpxN);
    }
    spx_fips202_shake256(out, kSpxN, buf, len);
}

}  // extern "C"
