/*
 * Checks HexStr against fixed cases and all 256 byte values. Checks that HexDigit turns HexStr's
 * output back into the bytes, and checks HexDigit for every byte value against the three digit
 * ranges.
 */
#include "crypto/hex_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HexStr, EncodesBytes)
{
    struct Case {
        std::vector<unsigned char> bytes;
        std::string hex;
    };
    const Case cases[] = {
        {{}, ""},
        {{0x00, 0xff, 0x1a}, "00ff1a"},
        {{0xde, 0xad, 0xbe, 0xef, 0x01}, "deadbeef01"},
    };
    for (const Case& c : cases) EXPECT_EQ(HexStr(c.bytes), c.hex);
}

TEST(HexStr, WholeByteRange)
{
    constexpr char kDigits[] = "0123456789abcdef";
    std::vector<unsigned char> bytes;
    std::string want;
    for (int b = 0; b < 256; ++b) {
        bytes.push_back(static_cast<unsigned char>(b));
        // The expected text is built separately from the digit string, so byte 0x9c adds '9' and
        // then 'c'.
        want += kDigits[b >> 4];
        want += kDigits[b & 15];
    }
    const std::string hex = HexStr(bytes);
    EXPECT_EQ(hex, want);
    // Decoding every pair with HexDigit gives the bytes back.
    ASSERT_EQ(hex.size(), 512u);
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(HexDigit(hex[2 * b]) * 16 + HexDigit(hex[2 * b + 1]), b);
    }
}

TEST(HexDigit, WholeByteRange)
{
    for (int b = 0; b < 256; ++b) {
        int want = -1;
        if (b >= '0' && b <= '9') want = b - '0';
        if (b >= 'a' && b <= 'f') want = b - 'a' + 10;
        if (b >= 'A' && b <= 'F') want = b - 'A' + 10;
        // The cast covers the bytes above 127 as well, and each of them must give -1.
        EXPECT_EQ(HexDigit(static_cast<char>(b)), want) << "byte " << b;
    }
}

}  // namespace
