#include "crypto/ml-kem-768/cbd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

using Buffer = std::array<uint8_t, kMlkemNoiseBytes>;
using Coefficients = std::array<int16_t, kMlkemN>;

// SamplePolyCBD with eta = 2 straight from its bit-level definition: the input
// as a bit string, bit n being bit n mod 8 of byte n / 8; coefficient i is the
// sum of bits 4i and 4i+1 minus the sum of bits 4i+2 and 4i+3.
Coefficients SampleModel(const Buffer& buf)
{
    const auto bit = [&](std::size_t n) { return (buf[n / 8] >> (n % 8)) & 1; };
    Coefficients f{};
    for (std::size_t i = 0; i < kMlkemN; ++i) {
        const int x = bit(4 * i) + bit(4 * i + 1);
        const int y = bit(4 * i + 2) + bit(4 * i + 3);
        f[i] = static_cast<int16_t>(x - y);
    }
    return f;
}

// Both samplers, each into a polynomial filled with a marker first, so that an
// unwritten coefficient shows.
void ExpectBothSamplers(const Buffer& buf, const Coefficients& expected)
{
    for (const auto sampler :
         {PQCLEAN_MLKEM768_CLEAN_poly_cbd_eta1, PQCLEAN_MLKEM768_CLEAN_poly_cbd_eta2}) {
        poly r;
        std::fill(std::begin(r.coeffs), std::end(r.coeffs), int16_t{0x5a5a});
        sampler(&r, buf.data());
        Coefficients got;
        std::copy(std::begin(r.coeffs), std::end(r.coeffs), got.begin());
        EXPECT_EQ(got, expected) << (sampler == PQCLEAN_MLKEM768_CLEAN_poly_cbd_eta1 ? "eta1"
                                                                                     : "eta2");
    }
}

TEST(MlkemCbd, EdgeCases)
{
    struct Case {
        const char* what;
        std::size_t offset;  // where `bytes` go; every other byte is `fill`
        std::vector<uint8_t> bytes;
        uint8_t fill;
        std::vector<std::pair<std::size_t, int16_t>> nonzero;  // every other coefficient is 0
    };
    const Case kCases[] = {
        {"all zero", 0, {}, 0x00, {}},
        {"all ones", 0, {}, 0xff, {}},
        {"two plus bits", 0, {0x03}, 0x00, {{0, 2}}},
        {"two minus bits", 0, {0x0c}, 0x00, {{0, -2}}},
        {"one plus bit", 0, {0x01}, 0x00, {{0, 1}}},
        {"one minus bit", 0, {0x04}, 0x00, {{0, -1}}},
        {"high nibble plus", 0, {0x30}, 0x00, {{1, 2}}},
        {"high nibble minus", 0, {0xc0}, 0x00, {{1, -2}}},
        {"little-endian word", 4 * 5, {0x01, 0x00, 0x00, 0x80}, 0x00, {{40, 1}, {47, -1}}},
        {"last word", 124, {0x01, 0x00, 0x00, 0x80}, 0x00, {{248, 1}, {255, -1}}},
        {"last byte", 127, {0xc3}, 0x00, {{254, 2}, {255, -2}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Buffer buf;
        buf.fill(c.fill);
        std::copy(c.bytes.begin(), c.bytes.end(), buf.begin() + c.offset);
        Coefficients expected{};
        for (const auto& [index, value] : c.nonzero) expected[index] = value;
        ExpectBothSamplers(buf, expected);
    }
}

// Each coefficient depends on one nibble: sixteen buffers give every nibble
// value at every coefficient position, and random buffers mix them.
TEST(MlkemCbd, MatchesBitLevelModel)
{
    std::vector<Buffer> buffers;
    for (unsigned v = 0; v < 16; ++v) {
        Buffer buf;
        for (std::size_t n = 0; n < buf.size(); ++n) {
            const unsigned low = (2 * n + v) % 16, high = (2 * n + 1 + v) % 16;
            buf[n] = static_cast<uint8_t>(low | (high << 4));
        }
        buffers.push_back(buf);
    }
    uint64_t x = 0x243f6a8885a308d3;
    for (int i = 0; i < 200; ++i) {
        Buffer buf;
        for (uint8_t& byte : buf) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            byte = static_cast<uint8_t>(x >> 24);
        }
        buffers.push_back(buf);
    }
    for (const Buffer& buf : buffers) ExpectBothSamplers(buf, SampleModel(buf));
}

}  // namespace
