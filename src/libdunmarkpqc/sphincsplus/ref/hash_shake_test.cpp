/*
 * Checks the three SHAKE hashes against recorded vectors. testvectors::ForEach reads each text
 * file under the source tree and calls the lambda once per record with the fields named. The PRF
 * is also checked for leaving its context and address unchanged across two calls. The message
 * hashes are called with a null context and, for empty messages, a null message. The message hash
 * is also checked for writing nothing past its digest and for the tree and leaf index split.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "libdunmarkpqc/sphincsplus/ref/hash.h"
#include "test_support/vector_file.h"

namespace {

using Bytes = std::vector<unsigned char>;

const std::string kDir = DUNMARK_SRC_DIR "/libdunmarkpqc/sphincsplus/ref/testdata/";

TEST(SpxHash, PrfAddrMatchesHashlib)
{
    // Every record must hold these four fields.
    testvectors::ForEach(kDir + "prf_addr.txt", {"PkSeed", "SkSeed", "Adrs", "Output"},
                         [](testvectors::Record& record) {
                             // Value-initialised, so every byte has a known value before the
                             // memcmp further down.
                             spx_ctx ctx{};
                             const Bytes pk_seed = record.Bytes("PkSeed");
                             const Bytes sk_seed = record.Bytes("SkSeed");
                             const Bytes adrs = record.Bytes("Adrs");
                             // The sizes are asserted before the memcpy calls that depend on them.
                             ASSERT_EQ(pk_seed.size(), kSpxN);
                             ASSERT_EQ(sk_seed.size(), kSpxN);
                             ASSERT_EQ(adrs.size(), kSpxAddrBytes);
                             std::memcpy(ctx.pub_seed, pk_seed.data(), kSpxN);
                             std::memcpy(ctx.sk_seed, sk_seed.data(), kSpxN);
                             // A non-zero flag byte must not change the output, since no hash
                             // reads it.
                             ctx.fips205 = 1;
                             uint32_t addr[8];
                             std::memcpy(addr, adrs.data(), sizeof(addr));
                             SPX_initialize_hash_function(&ctx);
                             // A snapshot for the byte compare after each call.
                             const spx_ctx ctx_before = ctx;

                             // Twice: the same bytes, and neither context nor
                             // address changes.
                             for (int round = 0; round < 2; ++round) {
                                 Bytes out(kSpxN);
                                 SPX_prf_addr(out.data(), &ctx, addr);
                                 EXPECT_EQ(out, record.Bytes("Output")) << "round " << round;
                                 EXPECT_EQ(std::memcmp(addr, adrs.data(), sizeof(addr)), 0);
                                 EXPECT_EQ(std::memcmp(&ctx, &ctx_before, sizeof(ctx)), 0);
                             }
                         });
}

TEST(SpxHash, GenMessageRandomMatchesHashlib)
{
    testvectors::ForEach(kDir + "gen_message_random.txt", {"SkPrf", "OptRand", "Message", "Output"},
                         [](testvectors::Record& record) {
                             const Bytes sk_prf = record.Bytes("SkPrf");
                             const Bytes optrand = record.Bytes("OptRand");
                             const Bytes message = record.Bytes("Message");
                             const Bytes expected = record.Bytes("Output");
                             // The context is not read: a null one must do.
                             Bytes R(kSpxN);
                             // A null context and, for empty messages, a null message with length
                             // 0, as hash.h allows.
                             SPX_gen_message_random(R.data(), sk_prf.data(), optrand.data(),
                                                    message.empty() ? nullptr : message.data(),
                                                    message.size(), nullptr);
                             EXPECT_EQ(R, expected) << message.size() << "-byte message";
                         });
}

TEST(SpxHash, HashMessageMatchesHashlibAndSplitsIndices)
{
    testvectors::ForEach(
        kDir + "hash_message.txt", {"R", "Pk", "Message", "Digest", "Tree", "Leaf"},
        [](testvectors::Record& record) {
            const Bytes R = record.Bytes("R");
            const Bytes pk = record.Bytes("Pk");
            const Bytes message = record.Bytes("Message");
            // Sentinels around the 21 digest bytes show a write beyond them.
            Bytes digest(kSpxForsMsgBytes + 2, 0xA5);
            // All-ones start values show that both indices are overwritten, not left as they were.
            uint64_t tree = ~uint64_t{0};
            uint32_t leaf_idx = ~uint32_t{0};
            // Writing from offset 1 leaves one 0xA5 sentinel byte on each side of the digest.
            SPX_hash_message(digest.data() + 1, &tree, &leaf_idx, R.data(), pk.data(),
                             message.empty() ? nullptr : message.data(), message.size(), nullptr);
            Bytes expected = record.Bytes("Digest");
            // The expected buffer gets the same two sentinels, so one compare covers both the
            // digest and any stray write.
            expected.insert(expected.begin(), 0xA5);
            expected.push_back(0xA5);
            EXPECT_EQ(digest, expected) << message.size() << "-byte message";
            // The tree and leaf indices must equal the recorded numbers after masking.
            EXPECT_EQ(tree, record.Number("Tree"));
            EXPECT_EQ(leaf_idx, record.Number("Leaf"));
        });
}

}  // namespace
