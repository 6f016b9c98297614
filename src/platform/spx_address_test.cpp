/*
 * Checks the SPHINCS+ address setters byte by byte in memory order: each writes its value
 * big-endian at its offset and leaves every other byte alone, setting the type keeps the key pair,
 * chain and hash fields, and SPX_bytes_to_ull reads big-endian, keeping only the last 8 bytes.
 */
#include "platform/spx_address.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

using Setter = void (*)(uint32_t[8], uint32_t);

// The address as its 32 bytes in memory order.
std::array<unsigned char, 32> Bytes(const uint32_t addr[8])
{
    std::array<unsigned char, 32> bytes;
    // memcpy takes the words as stored, so the comparison sees the host's real byte layout rather
    // than the word values.
    std::memcpy(bytes.data(), addr, bytes.size());
    return bytes;
}

TEST(SpxAddress, EachSetterWritesOnlyItsBigEndianField)
{
    struct Case {
        const char* name;
        Setter set;
        unsigned offset;
    };
    // Chain and tree height share offset 24, hash and tree index share 28, so each pair is checked
    // at the same bytes.
    const Case kCases[] = {
        {"type", SPX_set_type, 16},        {"keypair", SPX_set_keypair_addr, 20},
        {"chain", SPX_set_chain_addr, 24}, {"tree height", SPX_set_tree_height, 24},
        {"hash", SPX_set_hash_addr, 28},   {"tree index", SPX_set_tree_index, 28},
    };
    // The values cover zero, small numbers, four distinct bytes that show a reversed order, and
    // all ones.
    constexpr uint32_t kValues[] = {0, 1, 5, 0x01020304, 0xFFFFFFFF};
    for (const Case& c : kCases) {
        for (const uint32_t value : kValues) {
            SCOPED_TRACE(testing::Message() << c.name << " = " << value);
            // Every byte starts distinct and non-zero, so that a cleared or
            // shifted neighbour shows.
            uint32_t addr[8];
            unsigned char start[32];
            for (unsigned i = 0; i < 32; ++i) start[i] = static_cast<unsigned char>(0xA0 + i);
            std::memcpy(addr, start, sizeof(addr));

            c.set(addr, value);

            std::array<unsigned char, 32> expected;
            std::memcpy(expected.data(), start, 32);
            // At offset 16 the four bytes start as B0 B1 B2 B3; setting 0x01020304 must leave 01
            // 02 03 04 there.
            expected[c.offset] = static_cast<unsigned char>(value >> 24);
            expected[c.offset + 1] = static_cast<unsigned char>(value >> 16);
            expected[c.offset + 2] = static_cast<unsigned char>(value >> 8);
            expected[c.offset + 3] = static_cast<unsigned char>(value);
            EXPECT_EQ(Bytes(addr), expected);
        }
    }
}

TEST(SpxAddress, SettingTheTypeKeepsKeypairChainAndHash)
{
    uint32_t addr[8] = {};
    SPX_set_keypair_addr(addr, 7);
    SPX_set_chain_addr(addr, 34);
    SPX_set_hash_addr(addr, 14);
    SPX_set_type(addr, 5);
    SPX_set_type(addr, 0);
    // Key pair 7, chain 34 and hash 14 show in the last byte of bytes 20..23, 24..27 and 28..31;
    // bytes 16..19 are zero once the type is set back to 0.
    const std::array<unsigned char, 32> expected = {0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0,
                                                    0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0,
                                                    0, 7, 0, 0, 0, 34, 0, 0, 0, 14};
    EXPECT_EQ(Bytes(addr), expected);
}

TEST(SpxAddress, BytesToUllReadsBigEndian)
{
    struct Case {
        std::vector<unsigned char> in;
        unsigned long long expected;
    };
    const Case kCases[] = {
        {{}, 0},
        {{0x01}, 0x01},
        {{0x01, 0x02}, 0x0102},
        {{0xFF, 0xFF}, 0xFFFF},
        {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE}, 0x123456789ABCDEULL},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFFFFFFFFULL},
        {{0x80, 0, 0, 0, 0, 0, 0, 0x01}, 0x8000000000000001ULL},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFFFFFFFFFFULL},
        // Beyond 8 bytes the leading bytes fall off.
        {{0xAA, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}, 0x0102030405060708ULL},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(SPX_bytes_to_ull(c.in.data(), static_cast<unsigned int>(c.in.size())), c.expected)
            << c.in.size() << " bytes";
    }
}

}  // namespace
