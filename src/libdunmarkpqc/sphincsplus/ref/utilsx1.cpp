#include "utilsx1.h"

#include <cstring>

#include "platform/spx_address.h"
#include "thash.h"

extern "C" {

void SPX_treehashx1(unsigned char* root, unsigned char* auth_path, const spx_ctx* ctx,
                    uint32_t leaf_idx, uint32_t idx_offset, uint32_t tree_height,
                    void (*gen_leaf)(unsigned char*, const spx_ctx*, uint32_t, void*),
                    uint32_t tree_addr[8], void* info)
{
    // One pending left node per height, sized for the tallest tree the
    // interface allows (heights below 32) rather than from the argument, so
    // that the frame is fixed (496 bytes) and never grows with the input.
    constexpr uint32_t kMaxTreeHeight = 31;
    unsigned char stack[kMaxTreeHeight * kSpxN];
    // The node being carried up sits in the second half; its left sibling is
    // copied into the first half, so that the pair is hashed in place.
    unsigned char current[2 * kSpxN];
    const uint32_t max_idx = (uint32_t{1} << tree_height) - 1;

    for (uint32_t idx = 0;; ++idx) {
        gen_leaf(&current[kSpxN], ctx, idx + idx_offset, info);

        uint32_t internal_idx_offset = idx_offset;
        uint32_t internal_idx = idx;
        uint32_t internal_leaf = leaf_idx;
        for (uint32_t h = 0;; ++h, internal_idx >>= 1, internal_leaf >>= 1) {
            if (h == tree_height) {
                std::memcpy(root, &current[kSpxN], kSpxN);
                return;
            }
            // The node is the sibling of the path's node at this height.
            if ((internal_idx ^ internal_leaf) == 1) {
                std::memcpy(&auth_path[h * kSpxN], &current[kSpxN], kSpxN);
            }
            // A left node waits for its right sibling, except at the last
            // leaf, where every level merges up to the root.
            if ((internal_idx & 1) == 0 && idx < max_idx) {
                std::memcpy(&stack[h * kSpxN], &current[kSpxN], kSpxN);
                break;
            }
            internal_idx_offset >>= 1;
            SPX_set_tree_height(tree_addr, h + 1);
            SPX_set_tree_index(tree_addr, (internal_idx >> 1) + internal_idx_offset);
            std::memcpy(&current[0], &stack[h * kSpxN], kSpxN);
            SPX_thash(&current[kSpxN], &current[0], 2, ctx, tree_addr);
        }
    }
}

}  // extern "C"
