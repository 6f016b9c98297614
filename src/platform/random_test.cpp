#include "platform/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

namespace {

TEST(FastRandomContext, SeedsFromTheKernelOnFirstDraw)
{
    FastRandomContext rng(false);
    EXPECT_TRUE(rng.requires_seed);
    rng.rand64();
    EXPECT_FALSE(rng.requires_seed);

    FastRandomContext seeded(false);
    seeded.RandomSeed();
    EXPECT_FALSE(seeded.requires_seed);
}

TEST(FastRandomContext, DeterministicStreamIsTheZeroKeyStream)
{
    FastRandomContext a(true), b(true);
    EXPECT_FALSE(a.requires_seed);
    // Its values are the keystream of the all-zero key, read little-endian.
    ChaCha20 zero_key(std::array<std::byte, ChaCha20::KEYLEN>{});
    std::array<std::byte, 16> bytes;
    zero_key.Keystream(bytes);
    for (int word = 0; word < 2; ++word) {
        uint64_t expected = 0;
        for (int i = 7; i >= 0; --i) {
            expected = (expected << 8) | std::to_integer<uint64_t>(bytes[8 * word + i]);
        }
        EXPECT_EQ(a.rand64(), expected);
        EXPECT_EQ(b.rand64(), expected);
    }
}

TEST(FastRandomContext, SeededGeneratorsDiffer)
{
    // 64-bit values from independently seeded generators: a repeat among a
    // few dozen would mean the seeds are not fresh.
    std::set<uint64_t> seen;
    for (int i = 0; i < 32; ++i) seen.insert(FastRandomContext(false).rand64());
    EXPECT_EQ(seen.size(), 32u);
    FastRandomContext rng(false);
    const uint64_t first = rng.rand64();
    EXPECT_NE(rng.rand64(), first);
}

}  // namespace
