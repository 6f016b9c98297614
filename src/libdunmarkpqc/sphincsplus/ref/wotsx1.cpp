#include "wotsx1.h"

#include <cstring>

#include "hash.h"
#include "platform/spx_address.h"
#include "thash.h"

extern "C" {

void SPX_wots_gen_leafx1(unsigned char* dest, const spx_ctx* ctx, uint32_t leaf_idx, void* v_info)
{
    leaf_info_x1* info = static_cast<leaf_info_x1*>(v_info);
    uint32_t* leaf_addr = info->leaf_addr;
    uint32_t* pk_addr = info->pk_addr;
    unsigned char pk_buffer[kSpxWotsBytes];

    // For every leaf but the signing one, the step to capture becomes
    // 0xFFFFFFFF, which the chain never reaches.
    const uint32_t wots_k_mask = leaf_idx == info->wots_sign_leaf ? 0 : 0xFFFFFFFF;

    SPX_set_keypair_addr(leaf_addr, leaf_idx);
    SPX_set_keypair_addr(pk_addr, leaf_idx);

    for (uint32_t i = 0; i < kSpxWotsLen; ++i) {
        unsigned char* buffer = pk_buffer + i * kSpxN;
        const uint32_t wots_k = info->wots_steps[i] | wots_k_mask;

        // The chain's secret start value.
        SPX_set_chain_addr(leaf_addr, i);
        SPX_set_hash_addr(leaf_addr, 0);
        SPX_set_type(leaf_addr, kSpxAddrTypeWotsPrf);
        SPX_prf_addr(buffer, ctx, leaf_addr);

        // Run the chain in place to its top, capturing the signature value on
        // the way; the capture precedes the top test, so step 15 is taken too.
        SPX_set_type(leaf_addr, kSpxAddrTypeWots);
        for (uint32_t k = 0;; ++k) {
            if (k == wots_k) std::memcpy(info->wots_sig + i * kSpxN, buffer, kSpxN);
            if (k == kSpxWotsW - 1) break;
            SPX_set_hash_addr(leaf_addr, k);
            SPX_thash(buffer, buffer, 1, ctx, leaf_addr);
        }
    }

    SPX_thash(dest, pk_buffer, kSpxWotsLen, ctx, pk_addr);
}

}  // extern "C"
