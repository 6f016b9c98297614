/*
 * Runs the SHAKE256 vectors through the shared checker using the handle-based incremental calls.
 * Also checks SHAKE128 block squeezing, both in one run and one block per call, and that squeezing
 * zero blocks changes neither the output nor the stream.
 */
#include "platform/fips202_mlkem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/keccak.h"
#include "test_support/shake_check.h"

namespace {

TEST(MlkemFips202, Shake256MatchesHashlibVectors)
{
    // The callbacks below share this handle; value-initialization makes ctx start null.
    shake256incctx state{};
    testvectors::CheckShakeFile(
        DUNMARK_SRC_DIR "/platform/testdata/shake256.txt",
        {mlkem_fips202_shake256, [&] { mlkem_fips202_shake256_inc_init(&state); },
         [&](const uint8_t* in, std::size_t len) {
             mlkem_fips202_shake256_inc_absorb(&state, in, len);
         },
         [&] { mlkem_fips202_shake256_inc_finalize(&state); },
         [&](uint8_t* out, std::size_t len) {
             mlkem_fips202_shake256_inc_squeeze(out, len, &state);
         },
         [&] {
             mlkem_fips202_shake256_inc_ctx_release(&state);
             EXPECT_EQ(state.ctx, nullptr);
         }});
}

// SHAKE128 absorbs its whole input at once and squeezes whole blocks: every
// vector, its output squeezed as one run of blocks and one block per call.
TEST(MlkemFips202, Shake128BlocksMatchHashlibVectors)
{
    constexpr std::size_t kBlock = 168;
    testvectors::ForEach(
        DUNMARK_SRC_DIR "/platform/testdata/shake128.txt", {"Input", "Length", "Output"},
        [](testvectors::Record& record) {
            const std::vector<uint8_t> message = testvectors::Message(record);
            const std::vector<uint8_t> expected = record.Bytes("Output");
            // Rounded up to whole blocks: 200 expected bytes give (200 + 167) / 168 = 2 blocks.
            const std::size_t nblocks = (expected.size() + kBlock - 1) / kBlock;
            for (const std::size_t per_call : {nblocks, std::size_t{1}}) {
                shake128ctx state{};
                mlkem_fips202_shake128_absorb(&state, message.data(), message.size());
                // The byte past the blocks keeps 0xaa unless a squeeze writes beyond nblocks * 168
                // bytes, which got.back() then shows.
                std::vector<uint8_t> got(nblocks * kBlock + 1, 0xaa);
                // With per_call equal to nblocks the loop runs once; with 1 it runs nblocks times,
                // cutting the same stream at every block boundary.
                for (std::size_t done = 0; done < nblocks; done += per_call) {
                    mlkem_fips202_shake128_squeezeblocks(got.data() + done * kBlock, per_call,
                                                         &state);
                }
                mlkem_fips202_shake128_ctx_release(&state);
                EXPECT_EQ(state.ctx, nullptr);
                EXPECT_EQ(got.back(), 0xaa) << "wrote past the blocks";
                // The whole blocks may run past the expected length, so only the first
                // expected.size() bytes are compared.
                got.resize(expected.size());
                EXPECT_EQ(got, expected)
                    << per_call << " blocks per call, " << message.size() << " bytes";
            }
        });
}

// Squeezing no blocks writes nothing and leaves the stream where it was.
TEST(MlkemFips202, Shake128ZeroBlocksWritesNothing)
{
    const uint8_t seed[34] = {1, 2, 3};
    uint8_t expected[2 * 168], got[2 * 168 + 1];
    // Two blocks of 168 bytes are more than one rate, so this reference takes Shake128's general
    // absorb-and-squeeze path, not the one-block shortcut.
    Shake128(expected, sizeof expected, seed, sizeof seed);
    std::fill(std::begin(got), std::end(got), 0xaa);
    shake128ctx state{};
    mlkem_fips202_shake128_absorb(&state, seed, sizeof seed);
    mlkem_fips202_shake128_squeezeblocks(got, 0, &state);
    EXPECT_EQ(got[0], 0xaa);
    // These two blocks must equal the first two of the stream, which shows the zero-block call did
    // not advance it.
    mlkem_fips202_shake128_squeezeblocks(got, 2, &state);
    mlkem_fips202_shake128_ctx_release(&state);
    EXPECT_EQ(std::vector<uint8_t>(got, got + sizeof expected),
              std::vector<uint8_t>(expected, expected + sizeof expected));
    EXPECT_EQ(got[sizeof expected], 0xaa);
}

}  // namespace
