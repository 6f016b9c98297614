/*
 * Checks the WOTS+ leaf generator against the chain model in spxmodel. The first test runs every
 * chain to step 15 and compresses the ends to get the expected leaf. It then calls
 * SPX_wots_gen_leafx1 as the signing leaf and as a non-signing one, and checks the leaf, which
 * signature values were written and the addresses left behind. The second test passes the
 * generator to SPX_treehashx1 over the top hypertree layer for each published key-generation
 * record. It compares the root with the published one, then checks the captured signature and
 * authentication path by climbing from the leaf back to that root. MakeInfo builds the
 * leaf_info_x1 that both tests use.
 */
#include "libdunmarkpqc/sphincsplus/ref/wotsx1.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "libdunmarkpqc/sphincsplus/ref/hash.h"
#include "libdunmarkpqc/sphincsplus/ref/utilsx1.h"
#include "test_support/spx_model.h"
#include "test_support/vector_file.h"

namespace {

using Bytes = std::vector<unsigned char>;
using spxmodel::Address;
using spxmodel::Node;

constexpr uint32_t kNoLeaf = 0xFFFFFFFF;

// A leaf_info_x1 for layer `layer`, tree `tree`, as the signing code fills it.
leaf_info_x1 MakeInfo(unsigned char* sig, uint32_t sign_leaf, uint32_t* steps, uint32_t layer,
                      uint64_t tree)
{
    // Value-initialised, so every address word not set below is zero, as the header requires: only
    // layer and tree (and the public-key type for pk_addr) come from the caller.
    leaf_info_x1 info{};
    info.wots_sig = sig;
    info.wots_sign_leaf = sign_leaf;
    info.wots_steps = steps;
    Address leaf_addr;
    leaf_addr.Layer(layer).Tree(tree);
    // The compression address is the chain address with only the type changed; the generator then
    // sets the key-pair field in both.
    Address pk_addr = leaf_addr;
    pk_addr.Type(kSpxAddrTypeWotsPk);
    std::memcpy(info.leaf_addr, leaf_addr.words, sizeof(info.leaf_addr));
    std::memcpy(info.pk_addr, pk_addr.words, sizeof(info.pk_addr));
    return info;
}

TEST(SpxWotsLeaf, LeafAndCapturedSignatureMatchTheChainModel)
{
    struct Case {
        const char* name;
        uint32_t (*step)(uint32_t chain);
    };
    // The last case sets every third chain to 16 + i, above 15, so the chain loop never meets that
    // step and the value must stay unwritten, the case the header warns about.
    const Case kCases[] = {
        {"all 0: the secret values", [](uint32_t) -> uint32_t { return 0; }},
        {"all 15: the chain ends", [](uint32_t) -> uint32_t { return 15; }},
        {"every step", [](uint32_t i) -> uint32_t { return i % 16; }},
        {"16 and above: never captured",
         [](uint32_t i) -> uint32_t { return i % 3 == 0 ? 16 + i : i % 16; }},
    };
    const Bytes pub_seed(kSpxN, 0x11), sk_seed(kSpxN, 0x22);
    const spx_ctx ctx = spxmodel::Context(pub_seed, sk_seed);
    constexpr uint32_t kLayer = 2;
    constexpr uint64_t kTree = 0x2A2A2A2A2A2AULL;
    Address base;
    base.Layer(kLayer).Tree(kTree);

    // The first leaf, one inside and the last of a tree of 2^9 leaves.
    for (const uint32_t leaf_idx : {0u, 5u, 511u}) {
        std::vector<Node> ends;
        for (uint32_t i = 0; i < kSpxWotsLen; ++i) {
            ends.push_back(spxmodel::Chain(ctx, base, leaf_idx, i, 15));
        }
        // The expected leaf depends on neither the steps nor signing, so it is computed once per
        // leaf and reused for every case.
        const Node model_leaf = spxmodel::CompressChainEnds(ctx, base, leaf_idx, ends);

        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.name << ", leaf " << leaf_idx);
            std::vector<uint32_t> steps(kSpxWotsLen);
            for (uint32_t i = 0; i < kSpxWotsLen; ++i) steps[i] = c.step(i);

            for (const bool signing : {false, true}) {
                Bytes sig(kSpxWotsBytes, 0xEE);
                // Not signing passes leaf_idx + 1 as the signing leaf, so the mask turns every
                // step into 0xFFFFFFFF and nothing is captured; the 0xEE fill shows any write.
                leaf_info_x1 info = MakeInfo(sig.data(), signing ? leaf_idx : leaf_idx + 1,
                                             steps.data(), kLayer, kTree);
                const leaf_info_x1 before = info;
                Node leaf;
                SPX_wots_gen_leafx1(leaf.data(), &ctx, leaf_idx, &info);
                EXPECT_EQ(leaf, model_leaf) << (signing ? "signing" : "not signing");

                for (uint32_t i = 0; i < kSpxWotsLen; ++i) {
                    const Bytes value(sig.begin() + i * kSpxN, sig.begin() + (i + 1) * kSpxN);
                    // A value must keep its 0xEE fill when this leaf is not signing or its step is
                    // above 15.
                    if (!signing || steps[i] > 15) {
                        EXPECT_EQ(value, Bytes(kSpxN, 0xEE)) << "value " << i << " written";
                        continue;
                    }
                    const Node expected = spxmodel::Chain(ctx, base, leaf_idx, i, steps[i]);
                    EXPECT_EQ(value, Bytes(expected.begin(), expected.end())) << "value " << i;
                }

                // Addresses after the call: the chain address holds the last
                // hash made, the key-pair fields the leaf; nothing else moves.
                Address leaf_addr = base;
                // Chain 34 is the last of kSpxWotsLen = 35 chains; hash 14 is the last step set,
                // because the loop breaks at k = 15 before setting it.
                leaf_addr.Type(kSpxAddrTypeWots).Keypair(leaf_idx).Chain(34).Hash(14);
                Address pk_addr = base;
                pk_addr.Type(kSpxAddrTypeWotsPk).Keypair(leaf_idx);
                EXPECT_EQ(std::memcmp(info.leaf_addr, leaf_addr.words, 32), 0);
                EXPECT_EQ(std::memcmp(info.pk_addr, pk_addr.words, 32), 0);
                EXPECT_EQ(info.wots_sig, before.wots_sig);
                // The generator must not move the caller's pointers or the signing leaf.
                EXPECT_EQ(info.wots_steps, before.wots_steps);
                EXPECT_EQ(info.wots_sign_leaf, before.wots_sign_leaf);
            }
        }
    }
}

// The top tree of the hypertree (height 9, layer 6, tree 0) for each of the
// published key-generation cases, built in one pass that also signs one leaf:
// the root equals the published one, the captured WOTS+ signature carried up
// its chains gives the signing leaf back, and its authentication path climbs
// from that leaf to the root.
TEST(SpxWotsLeaf, TopTreeOfPublishedKeysSignsAndVerifies)
{
    // kSpxD = 7 layers, so the top is layer 6, whose only tree is tree 0.
    constexpr uint32_t kTopLayer = kSpxD - 1;
    int cases = 0;
    testvectors::ForEach(
        DUNMARK_SRC_DIR "/libdunmarkpqc/sphincsplus/ref/testdata/slh_dsa_shake_128s_keygen.txt",
        {"SkSeed", "SkPrf", "PkSeed", "PkRoot"}, [&](testvectors::Record& record) {
            ++cases;
            const spx_ctx ctx = spxmodel::Context(record.Bytes("PkSeed"), record.Bytes("SkSeed"));
            const Bytes pk_root = record.Bytes("PkRoot");
            ASSERT_EQ(pk_root.size(), kSpxN);

            // A message to sign, made with the library's own message hashes:
            // its randomiser is the WOTS+ message, its leaf index the leaf.
            const Bytes sk_prf = record.Bytes("SkPrf");
            const std::string text = "message " + record.Where();
            const auto* m = reinterpret_cast<const unsigned char*>(text.data());
            unsigned char R[kSpxN];
            SPX_gen_message_random(R, sk_prf.data(), ctx.pub_seed, m, text.size(), &ctx);
            Bytes pk(ctx.pub_seed, ctx.pub_seed + kSpxN);
            pk.insert(pk.end(), pk_root.begin(), pk_root.end());
            unsigned char digest[kSpxForsMsgBytes];
            uint64_t tree;
            uint32_t sign_leaf;
            // The message hash yields the leaf index used as the signing leaf; the hypertree index
            // it also yields goes unused at the top layer.
            SPX_hash_message(digest, &tree, &sign_leaf, R, pk.data(), m, text.size(), &ctx);
            std::vector<uint32_t> steps = spxmodel::WotsDigits(R);

            Bytes sig(kSpxWotsBytes);
            leaf_info_x1 info = MakeInfo(sig.data(), sign_leaf, steps.data(), kTopLayer, 0);
            Address tree_addr;
            tree_addr.Layer(kTopLayer).Tree(0).Type(kSpxAddrTypeHashTree);
            Node root;
            Bytes auth_path(kSpxTreeHeight * kSpxN);
            SPX_treehashx1(root.data(), auth_path.data(), &ctx, sign_leaf, 0, kSpxTreeHeight,
                           SPX_wots_gen_leafx1, tree_addr.words, &info);
            EXPECT_EQ(Bytes(root.begin(), root.end()), pk_root);

            // Verify: chain ends from the signature, the leaf, the climb.
            Address base;
            base.Layer(kTopLayer).Tree(0);
            std::vector<Node> ends;
            for (uint32_t i = 0; i < kSpxWotsLen; ++i) {
                Node value;
                std::memcpy(value.data(), &sig[i * kSpxN], kSpxN);
                // Each chain is carried from the captured value at its step steps[i] up to step
                // 15, which must give the chain end the generator compressed.
                ends.push_back(spxmodel::Chain(ctx, base, sign_leaf, i, 15, &value, steps[i]));
            }
            Node node = spxmodel::CompressChainEnds(ctx, base, sign_leaf, ends);
            for (uint32_t h = 0; h < kSpxTreeHeight; ++h) {
                Node sibling;
                std::memcpy(sibling.data(), &auth_path[h * kSpxN], kSpxN);
                Address addr = base;
                addr.Type(kSpxAddrTypeHashTree).Height(h + 1).Index(sign_leaf >> (h + 1));
                // Bit h of the leaf index says whether the node is a right child, so the sibling
                // goes on the left. For example, leaf 5 (binary 101) is a right child at height 0
                // and is hashed under index 5 >> 1 = 2 at height 1.
                node = ((sign_leaf >> h) & 1) != 0 ? spxmodel::Parent(ctx, addr, sibling, node)
                                                   : spxmodel::Parent(ctx, addr, node, sibling);
            }
            EXPECT_EQ(Bytes(node.begin(), node.end()), pk_root) << "signing leaf " << sign_leaf;
        });
    // The test also fails if fewer or more than ten records are read from the vector file.
    EXPECT_EQ(cases, 10);
}

}  // namespace
