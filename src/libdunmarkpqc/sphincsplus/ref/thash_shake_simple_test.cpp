#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "libdunmarkpqc/sphincsplus/ref/thash.h"
#include "test_support/vector_file.h"

namespace {

using Bytes = std::vector<unsigned char>;

TEST(SpxThash, MatchesHashlibSeparateAndInPlace)
{
    testvectors::ForEach(
        DUNMARK_SRC_DIR "/libdunmarkpqc/sphincsplus/ref/testdata/thash.txt",
        {"PkSeed", "Adrs", "Input", "Output"}, [](testvectors::Record& record) {
            spx_ctx ctx{};
            const Bytes pk_seed = record.Bytes("PkSeed");
            const Bytes adrs = record.Bytes("Adrs");
            const Bytes input = record.Bytes("Input");
            const Bytes expected = record.Bytes("Output");
            ASSERT_EQ(pk_seed.size(), kSpxN);
            ASSERT_EQ(adrs.size(), kSpxAddrBytes);
            ASSERT_EQ(input.size() % kSpxN, 0u);
            std::memcpy(ctx.pub_seed, pk_seed.data(), kSpxN);
            // The secret seed must not enter the tweakable hash.
            std::memset(ctx.sk_seed, 0x5C, kSpxN);
            uint32_t addr[8];
            std::memcpy(addr, adrs.data(), sizeof(addr));
            const unsigned blocks = static_cast<unsigned>(input.size() / kSpxN);
            SCOPED_TRACE(testing::Message() << blocks << " blocks");

            // Separate buffers; with no blocks the input may be null.
            Bytes out(kSpxN);
            SPX_thash(out.data(), blocks == 0 ? nullptr : input.data(), blocks, &ctx, addr);
            EXPECT_EQ(out, expected);
            EXPECT_EQ(std::memcmp(addr, adrs.data(), sizeof(addr)), 0);

            // The output over every block of the input, the first included.
            for (unsigned at = 0; at < blocks; ++at) {
                Bytes buffer = input;
                SPX_thash(buffer.data() + at * kSpxN, buffer.data(), blocks, &ctx, addr);
                EXPECT_EQ(Bytes(buffer.begin() + at * kSpxN, buffer.begin() + (at + 1) * kSpxN),
                          expected)
                    << "output over block " << at;
            }
            // And straddling two blocks.
            if (blocks >= 2) {
                Bytes buffer = input;
                SPX_thash(buffer.data() + kSpxN / 2, buffer.data(), blocks, &ctx, addr);
                EXPECT_EQ(Bytes(buffer.begin() + kSpxN / 2, buffer.begin() + kSpxN / 2 + kSpxN),
                          expected)
                    << "output straddling blocks 0 and 1";
            }
        });
}

}  // namespace
