#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "libdunmarkpqc/sphincsplus/ref/thash.h"
#include "platform/fips202_spx.h"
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

// The model: SHAKE256 of pub_seed || addr || input, built whole in one heap
// buffer and hashed in one call.
Bytes ModelThash(const spx_ctx& ctx, const uint32_t addr[8], const Bytes& input)
{
    Bytes whole(ctx.pub_seed, ctx.pub_seed + kSpxN);
    const auto* addr_bytes = reinterpret_cast<const unsigned char*>(addr);
    whole.insert(whole.end(), addr_bytes, addr_bytes + kSpxAddrBytes);
    whole.insert(whole.end(), input.begin(), input.end());
    Bytes out(kSpxN);
    spx_fips202_shake256(out.data(), out.size(), whole.data(), whole.size());
    return out;
}

TEST(SpxThash, LongInputsMatchModelSeparateAndInPlace)
{
    // Around the change from the buffered to the streamed path (5 | 6), across
    // SHAKE256 blocks, and 2^20 blocks: 16 MiB, more than a thread's stack
    // holds, so the input must be hashed where it lies.
    constexpr unsigned kCounts[] = {5, 6, 9, 35, 1000, 1u << 20};
    spx_ctx ctx{};
    for (unsigned i = 0; i < kSpxN; ++i) {
        ctx.pub_seed[i] = static_cast<unsigned char>(0xA0 + i);
        ctx.sk_seed[i] = 0x5C;
    }
    uint32_t addr[8];
    for (unsigned i = 0; i < 8; ++i) addr[i] = 0x01020304u * (i + 1);
    for (const unsigned blocks : kCounts) {
        SCOPED_TRACE(testing::Message() << blocks << " blocks");
        Bytes input(std::size_t{blocks} * kSpxN);
        uint32_t x = blocks;
        for (unsigned char& b : input) {
            x = x * 1664525u + 1013904223u;
            b = static_cast<unsigned char>(x >> 24);
        }
        const Bytes expected = ModelThash(ctx, addr, input);

        Bytes out(kSpxN);
        SPX_thash(out.data(), input.data(), blocks, &ctx, addr);
        EXPECT_EQ(out, expected);

        // Written over the first and over the last block of its own input.
        for (const std::size_t at : {std::size_t{0}, input.size() - kSpxN}) {
            Bytes buffer = input;
            SPX_thash(buffer.data() + at, buffer.data(), blocks, &ctx, addr);
            EXPECT_EQ(Bytes(buffer.begin() + at, buffer.begin() + at + kSpxN), expected)
                << "output at byte " << at;
        }
    }
}

}  // namespace
