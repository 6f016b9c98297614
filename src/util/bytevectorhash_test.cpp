/*
 * Tests ByteVectorHash from its keys outward. It reads the two keys out of the object's bytes and
 * checks that the hash equals SipHash under them, stays the same across calls, equal-byte vectors
 * and copies, and differs between two objects.
 */
#include "util/bytevectorhash.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/siphash.h"

namespace {

// The object is its two key words, m_k0 then m_k1, and nothing else: the test
// reads them through the object's bytes.
static_assert(sizeof(ByteVectorHash) == 16 && std::is_trivially_copyable_v<ByteVectorHash>);

std::array<uint64_t, 2> Keys(const ByteVectorHash& hasher)
{
    // Valid only under the static_assert above; element 0 is m_k0 and element 1 is m_k1.
    return std::bit_cast<std::array<uint64_t, 2>>(hasher);
}

std::vector<std::vector<unsigned char>> Inputs()
{
    std::vector<std::vector<unsigned char>> inputs = {{}, {0}, {1}, {'a', 'b', 'c'}};
    // Lengths around and past the 8-byte SipHash word, so both partial and full final words are
    // hashed.
    for (const std::size_t len : {7, 8, 9, 16, 100}) {
        std::vector<unsigned char> v(len);
        // Byte i is i * 3 mod 256.
        for (std::size_t i = 0; i < len; ++i) v[i] = static_cast<unsigned char>(i * 3);
        inputs.push_back(v);
    }
    return inputs;
}

TEST(ByteVectorHash, IsSipHashUnderItsKeys)
{
    const ByteVectorHash hasher;
    const auto [k0, k1] = Keys(hasher);
    for (const auto& input : Inputs()) {
        EXPECT_EQ(hasher(input), CSipHasher(k0, k1).Write(input).Finalize()) << input.size();
    }
}

TEST(ByteVectorHash, StablePerObjectAndCopies)
{
    const ByteVectorHash hasher;
    const ByteVectorHash copy = hasher;
    for (const auto& input : Inputs()) {
        const std::vector<unsigned char> twin = input;  // a distinct vector, equal bytes
        const std::size_t value = hasher(input);
        EXPECT_EQ(hasher(input), value);
        EXPECT_EQ(hasher(twin), value);
        EXPECT_EQ(copy(input), value);
    }
}

TEST(ByteVectorHash, ObjectsDrawDifferentKeys)
{
    const ByteVectorHash a, b;
    const auto keys_a = Keys(a);
    const auto keys_b = Keys(b);
    // Random keys make these hold with overwhelming likelihood, not with certainty.
    EXPECT_NE(keys_a[0], keys_a[1]);
    EXPECT_NE(keys_a[0], keys_b[0]);
    EXPECT_NE(keys_a[1], keys_b[1]);
    for (const auto& input : Inputs()) EXPECT_NE(a(input), b(input)) << input.size();
}

}  // namespace
