/*
 * Runs the SHAKE256 vectors through the shared checker using the caller-owned state, whose release
 * needs nothing. Also checks that three absorbs give the same output as one call over their
 * concatenation.
 */
#include "platform/fips202_spx.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "test_support/shake_check.h"

namespace {

TEST(SpxFips202, Shake256MatchesHashlibVectors)
{
    uint64_t s_inc[26];
    testvectors::CheckShakeFile(
        DUNMARK_SRC_DIR "/platform/testdata/shake256.txt",
        {spx_fips202_shake256, [&] { spx_fips202_shake256_inc_init(s_inc); },
         [&](const uint8_t* in, std::size_t len) {
             spx_fips202_shake256_inc_absorb(s_inc, in, len);
         },
         [&] { spx_fips202_shake256_inc_finalize(s_inc); },
         [&](uint8_t* out, std::size_t len) { spx_fips202_shake256_inc_squeeze(out, len, s_inc); },
         [] {}});
}

// The calls the SPHINCS+ modules make: three absorbs of 16, 16 or 32, and a
// message of any length including 0, then one squeeze of 16 or 30 bytes.
TEST(SpxFips202, ThreeAbsorbsEqualOneShotOfConcatenation)
{
    struct Case {
        std::size_t first, second, message, outlen;
    };
    // With the SHAKE256 rate of 136 bytes, 16 + 16 + 104 and 16 + 32 + 88 fill exactly one block,
    // so the one-shot reference takes its general path there; 0 absorbs nothing and 1000 spans
    // several blocks.
    constexpr Case kCases[] = {{16, 16, 0, 16}, {16, 16, 1, 16},  {16, 16, 104, 16},
                               {16, 32, 0, 30}, {16, 32, 88, 30}, {16, 32, 1000, 30}};
    for (const Case& c : kCases) {
        std::vector<uint8_t> input(c.first + c.second + c.message);
        // Neighbouring bytes differ by 13 (mod 256), so absorbing a piece at the wrong place
        // changes the input and hence the output.
        for (std::size_t i = 0; i < input.size(); ++i) input[i] = static_cast<uint8_t>(i * 13 + 1);
        std::vector<uint8_t> expected(c.outlen), got(c.outlen);
        spx_fips202_shake256(expected.data(), expected.size(), input.data(), input.size());
        uint64_t s_inc[26];
        spx_fips202_shake256_inc_init(s_inc);
        spx_fips202_shake256_inc_absorb(s_inc, input.data(), c.first);
        spx_fips202_shake256_inc_absorb(s_inc, input.data() + c.first, c.second);
        spx_fips202_shake256_inc_absorb(s_inc, input.data() + c.first + c.second, c.message);
        spx_fips202_shake256_inc_finalize(s_inc);
        spx_fips202_shake256_inc_squeeze(got.data(), got.size(), s_inc);
        EXPECT_EQ(got, expected) << c.first << "+" << c.second << "+" << c.message;
    }
}

}  // namespace
