#include "libdunmarkpqc/sphincsplus/ref/utilsx1.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/fips202_spx.h"
#include "test_support/spx_model.h"

namespace {

using spxmodel::Address;
using spxmodel::Node;

// A stand-in leaf: 16 bytes of SHAKE256 of the index, so that every leaf
// differs. The generator records the indices it is called with.
Node FakeLeaf(uint32_t index)
{
    const unsigned char in[4] = {
        static_cast<unsigned char>(index >> 24), static_cast<unsigned char>(index >> 16),
        static_cast<unsigned char>(index >> 8), static_cast<unsigned char>(index)};
    Node leaf;
    spx_fips202_shake256(leaf.data(), leaf.size(), in, sizeof(in));
    return leaf;
}

struct Calls {
    const spx_ctx* expected_ctx;
    std::vector<uint32_t> indices;
};

void FakeGenLeaf(unsigned char* leaf, const spx_ctx* ctx, uint32_t addr_idx, void* info)
{
    Calls* calls = static_cast<Calls*>(info);
    EXPECT_EQ(ctx, calls->expected_ctx);
    calls->indices.push_back(addr_idx);
    const Node node = FakeLeaf(addr_idx);
    std::memcpy(leaf, node.data(), kSpxN);
}

// Every node of the tree, level by level (levels[j][i] is node i at height j),
// hashed under tree height j and tree index i + (idx_offset >> j).
std::vector<std::vector<Node>> ModelTree(const spx_ctx& ctx, const Address& tree_addr,
                                         uint32_t idx_offset, uint32_t tree_height)
{
    std::vector<std::vector<Node>> levels(1);
    for (uint32_t i = 0; i < (uint32_t{1} << tree_height); ++i) {
        levels[0].push_back(FakeLeaf(idx_offset + i));
    }
    for (uint32_t j = 1; j <= tree_height; ++j) {
        std::vector<Node> level;
        for (uint32_t i = 0; i < levels[j - 1].size() / 2; ++i) {
            Address addr = tree_addr;
            addr.Height(j).Index(i + (idx_offset >> j));
            level.push_back(
                spxmodel::Parent(ctx, addr, levels[j - 1][2 * i], levels[j - 1][2 * i + 1]));
        }
        levels.push_back(level);
    }
    return levels;
}

TEST(SpxTreehash, RootAuthPathCallsAndFinalAddress)
{
    struct Case {
        uint32_t tree_height;
        uint32_t idx_offset;
        std::vector<uint32_t> leaves;  // empty: every leaf
    };
    const Case kCases[] = {
        {0, 0, {}},
        {0, 77, {}},
        {1, 0, {}},
        {1, 6, {}},
        {2, 0, {}},
        {3, 0, {}},
        {3, 40, {}},          // aligned offset: the fifth tree of height 3
        {4, 5, {}},           // unaligned: indices shift by 5 >> height
        {5, 0xFFFFFFE0, {}},  // the last tree of a 32-bit index space
        {9, 512 * 3, {0, 1, 2, 255, 256, 300, 510, 511}},
        {12, 4096 * 13, {0, 4095}},
        // A leaf index of 2^tree_height or more matches no node: the same
        // root, and no auth-path entry written.
        {0, 3, {1, 0xFFFFFFFF}},
        {1, 6, {2, 3}},
        {3, 40, {8, 9, 14, 15, 0xFFFFFFFF}},
    };
    spx_ctx ctx{};
    for (unsigned i = 0; i < kSpxN; ++i) ctx.pub_seed[i] = static_cast<unsigned char>(0x40 + i);

    for (const Case& c : kCases) {
        // Layer, tree, type and even the key-pair field as a caller might
        // leave them: the function sets tree height and index only.
        Address tree_addr;
        tree_addr.Layer(3).Tree(0x0123456789ABCDEFULL).Type(kSpxAddrTypeHashTree).Keypair(9);
        tree_addr.Height(0xAAAAAAAA).Index(0xBBBBBBBB);
        const auto levels = ModelTree(ctx, tree_addr, c.idx_offset, c.tree_height);
        const uint32_t count = uint32_t{1} << c.tree_height;

        std::vector<uint32_t> leaves = c.leaves;
        if (leaves.empty()) {
            for (uint32_t leaf = 0; leaf < count; ++leaf) leaves.push_back(leaf);
        }
        for (const uint32_t leaf_idx : leaves) {
            SCOPED_TRACE(testing::Message() << "height " << c.tree_height << ", offset "
                                            << c.idx_offset << ", leaf " << leaf_idx);
            Node root;
            root.fill(0xEE);
            // One sentinel node past the path shows a write beyond it.
            std::vector<unsigned char> auth_path((c.tree_height + 1) * kSpxN, 0xEE);
            Address addr = tree_addr;
            Calls calls{&ctx, {}};
            SPX_treehashx1(root.data(), auth_path.data(), &ctx, leaf_idx, c.idx_offset,
                           c.tree_height, FakeGenLeaf, addr.words, &calls);

            EXPECT_EQ(root, levels[c.tree_height][0]);
            for (uint32_t h = 0; h < c.tree_height; ++h) {
                Node expected;
                if (leaf_idx < count) {
                    expected = levels[h][(leaf_idx >> h) ^ 1];
                } else {
                    expected.fill(0xEE);
                }
                EXPECT_EQ(std::memcmp(&auth_path[h * kSpxN], expected.data(), kSpxN), 0)
                    << "auth path entry " << h;
            }
            EXPECT_EQ(std::vector<unsigned char>(auth_path.end() - kSpxN, auth_path.end()),
                      std::vector<unsigned char>(kSpxN, 0xEE));

            std::vector<uint32_t> expected_calls;
            for (uint32_t i = 0; i < count; ++i) expected_calls.push_back(c.idx_offset + i);
            EXPECT_EQ(calls.indices, expected_calls);

            Address expected_addr = tree_addr;
            if (c.tree_height != 0) {
                expected_addr.Height(c.tree_height).Index(c.idx_offset >> c.tree_height);
            }
            EXPECT_TRUE(addr == expected_addr);
        }
    }
}

}  // namespace
