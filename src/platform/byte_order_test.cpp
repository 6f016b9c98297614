/*
 * Checks all eight byte-order functions, with both unsigned char and std::byte pointers, through
 * one table that widens each function to a 64-bit shape. One test reads a fixed pattern at every
 * offset from 0 to 7. The other writes the pattern's value and random values into a buffer of
 * sentinel bytes, checks every byte against an expectation built independently, then reads the
 * value back.
 */
#include "platform/byte_order.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>

namespace {

// One of the eight functions, seen through a common shape.
struct Case {
    const char* name;
    std::size_t width;  // bytes
    bool big_endian;
    // The lambdas in kCases widen 32-bit results to uint64_t and narrow written values with
    // static_cast, so one table holds both widths.
    uint64_t (*read)(const unsigned char*);
    void (*write)(unsigned char*, uint64_t);
    uint64_t (*read_bytes)(const std::byte*);
    void (*write_bytes)(std::byte*, uint64_t);
    // Traced for LE32: the first four pattern bytes 81 02 f3 04, least significant first, give
    // 0x04f30281; the BE cases take the same bytes most significant first.
    uint64_t pattern_value;  // what the reads give for kPattern
};

// Bytes with the high bit set among them, so that a sign extension shows.
constexpr unsigned char kPattern[8] = {0x81, 0x02, 0xf3, 0x04, 0x05, 0xc6, 0x07, 0xf8};

const Case kCases[] = {
    {"LE32", 4, false, [](const unsigned char* p) -> uint64_t { return ReadLE32(p); },
     [](unsigned char* p, uint64_t v) { WriteLE32(p, static_cast<uint32_t>(v)); },
     [](const std::byte* p) -> uint64_t { return ReadLE32(p); },
     [](std::byte* p, uint64_t v) { WriteLE32(p, static_cast<uint32_t>(v)); }, 0x04f30281},
    {"LE64", 8, false, [](const unsigned char* p) -> uint64_t { return ReadLE64(p); },
     [](unsigned char* p, uint64_t v) { WriteLE64(p, v); },
     [](const std::byte* p) -> uint64_t { return ReadLE64(p); },
     [](std::byte* p, uint64_t v) { WriteLE64(p, v); }, 0xf807c60504f30281},
    {"BE32", 4, true, [](const unsigned char* p) -> uint64_t { return ReadBE32(p); },
     [](unsigned char* p, uint64_t v) { WriteBE32(p, static_cast<uint32_t>(v)); },
     [](const std::byte* p) -> uint64_t { return ReadBE32(p); },
     [](std::byte* p, uint64_t v) { WriteBE32(p, static_cast<uint32_t>(v)); }, 0x8102f304},
    {"BE64", 8, true, [](const unsigned char* p) -> uint64_t { return ReadBE64(p); },
     [](unsigned char* p, uint64_t v) { WriteBE64(p, v); },
     [](const std::byte* p) -> uint64_t { return ReadBE64(p); },
     [](std::byte* p, uint64_t v) { WriteBE64(p, v); }, 0x8102f30405c607f8},
};

// The bytes of the low `width` bytes of `v` in the case's order, built one
// shift at a time.
std::array<unsigned char, 8> BytesOf(const Case& c, uint64_t v)
{
    std::array<unsigned char, 8> out{};
    for (std::size_t i = 0; i < c.width; ++i) {
        // For BE32 (width 4), i = 0 gives shift 24, the top byte, and i = 3 gives 0; for LE the
        // shift is 8 * i.
        const std::size_t shift = 8 * (c.big_endian ? c.width - 1 - i : i);
        out[i] = static_cast<unsigned char>(v >> shift);
    }
    return out;
}

TEST(ByteOrder, ReadsAFixedPatternAtEveryAlignment)
{
    for (const Case& c : kCases) {
        // An offset of up to 7 plus the eight pattern bytes stays within the 16-byte buffers, and
        // each offset puts the read at a different alignment.
        for (std::size_t offset = 0; offset < 8; ++offset) {
            unsigned char buf[16] = {};
            std::array<std::byte, 16> bytes{};
            for (std::size_t i = 0; i < 8; ++i) {
                buf[offset + i] = kPattern[i];
                bytes[offset + i] = std::byte{kPattern[i]};
            }
            EXPECT_EQ(c.read(buf + offset), c.pattern_value) << c.name << " at " << offset;
            EXPECT_EQ(c.read_bytes(bytes.data() + offset), c.pattern_value)
                << c.name << " at " << offset << ", std::byte";
        }
    }
}

TEST(ByteOrder, WritesExactlyItsBytesAndReadsThemBack)
{
    std::mt19937_64 rng(7);
    for (const Case& c : kCases) {
        // Width 8 gets its own branch because shifting a 64-bit one by 64 is undefined; width 4
        // gives 0xffffffff.
        const uint64_t mask = c.width == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * c.width)) - 1;
        for (int round = 0; round < 200; ++round) {
            // Round 0 writes the pattern's own value, and the fixed seed 7 makes the other rounds'
            // values the same on every run.
            const uint64_t value = (round == 0 ? c.pattern_value : rng()) & mask;
            const std::size_t offset = static_cast<std::size_t>(round % 8);
            const std::array<unsigned char, 8> want = BytesOf(c, value);

            unsigned char buf[16];
            std::array<std::byte, 16> bytes;
            // Each byte gets its own sentinel, 0xa0 + i, so a write that strays past its width or
            // lands shifted changes a byte the loop below reports.
            for (std::size_t i = 0; i < 16; ++i) {
                buf[i] = static_cast<unsigned char>(0xa0 + i);
                bytes[i] = std::byte{buf[i]};
            }
            c.write(buf + offset, value);
            c.write_bytes(bytes.data() + offset, value);
            for (std::size_t i = 0; i < 16; ++i) {
                const bool inside = i >= offset && i < offset + c.width;
                const unsigned char expected =
                    inside ? want[i - offset] : static_cast<unsigned char>(0xa0 + i);
                ASSERT_EQ(buf[i], expected) << c.name << " value " << value << " byte " << i;
                ASSERT_EQ(std::to_integer<unsigned char>(bytes[i]), expected)
                    << c.name << " value " << value << " byte " << i << ", std::byte";
            }
            ASSERT_EQ(c.read(buf + offset), value) << c.name;
            ASSERT_EQ(c.read_bytes(bytes.data() + offset), value) << c.name << ", std::byte";
        }
    }
}

}  // namespace
