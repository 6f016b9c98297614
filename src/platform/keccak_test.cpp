#include "platform/keccak.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "test_support/shake_check.h"

namespace {

// Keccak-f[1600] as FIPS 202 writes it: the five step mappings on a 5x5 array
// of lanes, with the rotation offsets and round constants computed by the
// standard's own procedures rather than taken from a table.
uint64_t RotlModel(uint64_t v, unsigned n) { return n == 0 ? v : (v << n) | (v >> (64 - n)); }

bool RoundConstantBit(unsigned t)
{
    if (t % 255 == 0) return true;
    unsigned r = 1;  // bit i of r is R[i]
    for (unsigned i = 1; i <= t % 255; ++i) {
        r <<= 1;  // R = 0 || R
        const unsigned r8 = (r >> 8) & 1;
        r ^= r8 | (r8 << 4) | (r8 << 5) | (r8 << 6);
        r &= 0xff;  // R = Trunc8(R)
    }
    return (r & 1) != 0;
}

void PermutationModel(uint64_t lanes[25])
{
    uint64_t a[5][5];
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) a[x][y] = lanes[x + 5 * y];
    }
    unsigned offset[5][5] = {};
    for (int t = 0, x = 1, y = 0; t < 24; ++t) {
        offset[x][y] = ((t + 1) * (t + 2) / 2) % 64;
        const int nx = y, ny = (2 * x + 3 * y) % 5;
        x = nx;
        y = ny;
    }
    for (unsigned ir = 0; ir < 24; ++ir) {
        uint64_t c[5], d[5], b[5][5];
        for (int x = 0; x < 5; ++x) c[x] = a[x][0] ^ a[x][1] ^ a[x][2] ^ a[x][3] ^ a[x][4];
        for (int x = 0; x < 5; ++x) d[x] = c[(x + 4) % 5] ^ RotlModel(c[(x + 1) % 5], 1);
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y) a[x][y] = RotlModel(a[x][y] ^ d[x], offset[x][y]);
        }
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y) b[x][y] = a[(x + 3 * y) % 5][x];
        }
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y)
                a[x][y] = b[x][y] ^ (~b[(x + 1) % 5][y] & b[(x + 2) % 5][y]);
        }
        for (unsigned j = 0; j <= 6; ++j) {
            if (RoundConstantBit(j + 7 * ir)) a[0][0] ^= uint64_t{1} << ((1u << j) - 1);
        }
    }
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) lanes[x + 5 * y] = a[x][y];
    }
}

TEST(KeccakF1600, MatchesStepMappingModel)
{
    // The zero state, single set bits in every lane, and chained states drawn
    // from a simple generator.
    std::vector<std::array<uint64_t, 25>> states(1 + 25 + 40);
    for (int i = 0; i < 25; ++i) states[1 + i][i] = uint64_t{1} << (i * 37 % 64);
    uint64_t x = 0x9e3779b97f4a7c15;
    for (std::size_t s = 26; s < states.size(); ++s) {
        for (uint64_t& lane : states[s]) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            lane = x;
        }
    }
    // The dispatching entry point and the portable variant, which it does not
    // run on processors with BMI1 and BMI2.
    for (void (*permute)(uint64_t*) : {KeccakF1600, KeccakF1600Portable}) {
        for (const auto& start : states) {
            std::array<uint64_t, 25> fast = start, model = start;
            permute(fast.data());
            PermutationModel(model.data());
            EXPECT_EQ(fast, model);
        }
    }
}

struct ShakeCase {
    const char* file;
    std::size_t rate;
    void (*one_shot)(uint8_t*, std::size_t, const uint8_t*, std::size_t);
};

constexpr ShakeCase kShakeCases[] = {
    {DUNMARK_SRC_DIR "/platform/testdata/shake128.txt", kShake128Rate, Shake128},
    {DUNMARK_SRC_DIR "/platform/testdata/shake256.txt", kShake256Rate, Shake256},
};

TEST(Shake, MatchesHashlibVectors)
{
    for (const ShakeCase& c : kShakeCases) {
        SCOPED_TRACE(c.file);
        uint64_t state[kKeccakStateWords];
        testvectors::CheckShakeFile(
            c.file,
            {c.one_shot, [&] { KeccakInit(state); },
             [&](const uint8_t* in, std::size_t len) { KeccakAbsorb(state, c.rate, in, len); },
             [&] { KeccakFinalize(state, c.rate, kShakeDomain); },
             [&](uint8_t* out, std::size_t len) { KeccakSqueeze(out, len, state, c.rate); },
             [] {}});
    }
}

// The one-shot functions may write their output over their input.
TEST(Shake, OutputMayOverlapInput)
{
    for (const ShakeCase& c : kShakeCases) {
        std::vector<uint8_t> buffer(400);
        for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<uint8_t>(i * 7 + 3);
        std::vector<uint8_t> expected(300);
        c.one_shot(expected.data(), expected.size(), buffer.data(), buffer.size());
        c.one_shot(buffer.data(), 300, buffer.data(), buffer.size());
        buffer.resize(300);
        EXPECT_EQ(buffer, expected) << c.file;
    }
}

}  // namespace
