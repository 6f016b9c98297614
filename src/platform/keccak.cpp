#include "platform/keccak.h"

#include <cstring>

#include "platform/byte_order.h"

// The portable permutation runs each round as one pass per output row:
// theta's column parities, then for each row the five lanes that rho and pi
// move there, combined by chi, with iota on lane 0. Two rounds per loop step
// go from the caller's lanes to a local copy and back, so no lane is copied
// between rounds. (Naming the 50 lanes as locals instead measured a few per
// cent slower with GCC: the register allocator spills them less well than it
// handles plain loads and stores.)
//
// Chi costs a NOT per lane when written as it is defined. Instead, six lanes
// (1, 2, 8, 12, 17 and 20) are kept complemented for the whole permutation.
// Theta and rho/pi are linear, so they carry the complements along to known
// places, and there the identities ~a & b = ~(a | ~b) and its kin let chi use
// AND and OR on complemented lanes, with a single NOT per row, while producing
// exactly the same six complemented lanes for the next round.
//
// On x86-64 processors with BMI1 and BMI2 a second variant runs instead (about
// 9% faster, measured with GCC): chi as written, with ANDN, and each round's
// column parities gathered while the previous round writes its lanes.

namespace {

inline uint64_t Rotl(uint64_t v, int n) { return (v << n) | (v >> (64 - n)); }

// XORs the `len` bytes at `in` into the lanes from byte position `pos` on;
// pos + len stays within the rate.
void XorBytes(uint64_t* lanes, std::size_t pos, const uint8_t* in, std::size_t len)
{
    for (; len > 0 && pos % 8 != 0; --len, ++pos, ++in) {
        lanes[pos / 8] ^= uint64_t{*in} << (8 * (pos % 8));
    }
    for (; len >= 8; len -= 8, pos += 8, in += 8) lanes[pos / 8] ^= ReadLE64(in);
    for (; len > 0; --len, ++pos, ++in) lanes[pos / 8] ^= uint64_t{*in} << (8 * (pos % 8));
}

// Copies `len` bytes of the lanes from byte position `pos` on to `out`.
void ExtractBytes(uint8_t* out, const uint64_t* lanes, std::size_t pos, std::size_t len)
{
    for (; len > 0 && pos % 8 != 0; --len, ++pos, ++out) {
        *out = static_cast<uint8_t>(lanes[pos / 8] >> (8 * (pos % 8)));
    }
    for (; len >= 8; len -= 8, pos += 8, out += 8) WriteLE64(out, lanes[pos / 8]);
    for (; len > 0; --len, ++pos, ++out) {
        *out = static_cast<uint8_t>(lanes[pos / 8] >> (8 * (pos % 8)));
    }
}

}  // namespace

// The column parities c0..c4 of A.
#define KECCAK_PARITIES(A)                    \
    c0 = A[0] ^ A[5] ^ A[10] ^ A[15] ^ A[20]; \
    c1 = A[1] ^ A[6] ^ A[11] ^ A[16] ^ A[21]; \
    c2 = A[2] ^ A[7] ^ A[12] ^ A[17] ^ A[22]; \
    c3 = A[3] ^ A[8] ^ A[13] ^ A[18] ^ A[23]; \
    c4 = A[4] ^ A[9] ^ A[14] ^ A[19] ^ A[24]

// Shared by both rounds below. Theta's effect d0..d4 from the column parities
// c0..c4.
#define KECCAK_THETA_D     \
    d0 = c4 ^ Rotl(c1, 1); \
    d1 = c0 ^ Rotl(c2, 1); \
    d2 = c1 ^ Rotl(c3, 1); \
    d3 = c2 ^ Rotl(c4, 1); \
    d4 = c3 ^ Rotl(c0, 1)

// Output row y after theta, rho and pi: b0..b4 from the five lanes of A
// that move there.
#define KECCAK_PI_ROW0(A)      \
    b0 = A[0] ^ d0;            \
    b1 = Rotl(A[6] ^ d1, 44);  \
    b2 = Rotl(A[12] ^ d2, 43); \
    b3 = Rotl(A[18] ^ d3, 21); \
    b4 = Rotl(A[24] ^ d4, 14)
#define KECCAK_PI_ROW1(A)      \
    b0 = Rotl(A[3] ^ d3, 28);  \
    b1 = Rotl(A[9] ^ d4, 20);  \
    b2 = Rotl(A[10] ^ d0, 3);  \
    b3 = Rotl(A[16] ^ d1, 45); \
    b4 = Rotl(A[22] ^ d2, 61)
#define KECCAK_PI_ROW2(A)      \
    b0 = Rotl(A[1] ^ d1, 1);   \
    b1 = Rotl(A[7] ^ d2, 6);   \
    b2 = Rotl(A[13] ^ d3, 25); \
    b3 = Rotl(A[19] ^ d4, 8);  \
    b4 = Rotl(A[20] ^ d0, 18)
#define KECCAK_PI_ROW3(A)      \
    b0 = Rotl(A[4] ^ d4, 27);  \
    b1 = Rotl(A[5] ^ d0, 36);  \
    b2 = Rotl(A[11] ^ d1, 10); \
    b3 = Rotl(A[17] ^ d2, 15); \
    b4 = Rotl(A[23] ^ d3, 56)
#define KECCAK_PI_ROW4(A)      \
    b0 = Rotl(A[2] ^ d2, 62);  \
    b1 = Rotl(A[8] ^ d3, 55);  \
    b2 = Rotl(A[14] ^ d4, 39); \
    b3 = Rotl(A[15] ^ d0, 41); \
    b4 = Rotl(A[21] ^ d1, 2)

// One round from lanes A[0..24] to E[0..24] (lane x + 5y), with round constant
// rc, on the complemented representation described above. b0..b4 hold one
// output row after theta, rho and pi; n is the one negated lane that chi
// needs in that row.
#define KECCAK_ROUND(A, E, rc)  \
    KECCAK_PARITIES(A);         \
    KECCAK_THETA_D;             \
    KECCAK_PI_ROW0(A);          \
    n = ~b2;                    \
    E[0] = b0 ^ (b1 | b2) ^ rc; \
    E[1] = b1 ^ (n | b3);       \
    E[2] = b2 ^ (b3 & b4);      \
    E[3] = b3 ^ (b4 | b0);      \
    E[4] = b4 ^ (b0 & b1);      \
    KECCAK_PI_ROW1(A);          \
    n = ~b4;                    \
    E[5] = b0 ^ (b1 | b2);      \
    E[6] = b1 ^ (b2 & b3);      \
    E[7] = b2 ^ (b3 | n);       \
    E[8] = b3 ^ (b4 | b0);      \
    E[9] = b4 ^ (b0 & b1);      \
    KECCAK_PI_ROW2(A);          \
    n = ~b3;                    \
    E[10] = b0 ^ (b1 | b2);     \
    E[11] = b1 ^ (b2 & b3);     \
    E[12] = b2 ^ (n & b4);      \
    E[13] = n ^ (b4 | b0);      \
    E[14] = b4 ^ (b0 & b1);     \
    KECCAK_PI_ROW3(A);          \
    n = ~b3;                    \
    E[15] = b0 ^ (b1 & b2);     \
    E[16] = b1 ^ (b2 | b3);     \
    E[17] = b2 ^ (n | b4);      \
    E[18] = n ^ (b4 & b0);      \
    E[19] = b4 ^ (b0 | b1);     \
    KECCAK_PI_ROW4(A);          \
    n = ~b1;                    \
    E[20] = b0 ^ (n & b2);      \
    E[21] = n ^ (b2 | b3);      \
    E[22] = b2 ^ (b3 & b4);     \
    E[23] = b3 ^ (b4 | b0);     \
    E[24] = b4 ^ (b0 & b1);

namespace {

constexpr uint64_t kRoundConstants[24] = {
    0x0000000000000001, 0x0000000000008082, 0x800000000000808a, 0x8000000080008000,
    0x000000000000808b, 0x0000000080000001, 0x8000000080008081, 0x8000000000008009,
    0x000000000000008a, 0x0000000000000088, 0x0000000080008009, 0x000000008000000a,
    0x000000008000808b, 0x800000000000008b, 0x8000000000008089, 0x8000000000008003,
    0x8000000000008002, 0x8000000000000080, 0x000000000000800a, 0x800000008000000a,
    0x8000000080008081, 0x8000000000008080, 0x0000000080000001, 0x8000000080008008,
};

#if defined(__x86_64__) && defined(__GNUC__)
#define DUNMARK_KECCAK_ANDN 1

// One round from A to E as the permutation is defined, for processors with
// ANDN, which computes chi's ~a & b in one instruction, so the complemented
// representation would only cost NOTs. It also folds the next round's theta
// into chi: c0..c4 arrive holding A's column parities and leave holding E's,
// accumulated while the rows are written, so no lane is read twice per round.
// Chi on the row b0..b4 into E[o..o+4], adding the new lanes to the column
// parities c0..c4.
#define KECCAK_CHI_ANDN(E, o)         \
    c0 ^= E[o] = b0 ^ (~b1 & b2);     \
    c1 ^= E[o + 1] = b1 ^ (~b2 & b3); \
    c2 ^= E[o + 2] = b2 ^ (~b3 & b4); \
    c3 ^= E[o + 3] = b3 ^ (~b4 & b0); \
    c4 ^= E[o + 4] = b4 ^ (~b0 & b1);

#define KECCAK_ROUND_ANDN(A, E, rc)   \
    KECCAK_THETA_D;                   \
    KECCAK_PI_ROW0(A);                \
    E[0] = c0 = b0 ^ (~b1 & b2) ^ rc; \
    E[1] = c1 = b1 ^ (~b2 & b3);      \
    E[2] = c2 = b2 ^ (~b3 & b4);      \
    E[3] = c3 = b3 ^ (~b4 & b0);      \
    E[4] = c4 = b4 ^ (~b0 & b1);      \
    KECCAK_PI_ROW1(A);                \
    KECCAK_CHI_ANDN(E, 5)             \
    KECCAK_PI_ROW2(A);                \
    KECCAK_CHI_ANDN(E, 10)            \
    KECCAK_PI_ROW3(A);                \
    KECCAK_CHI_ANDN(E, 15)            \
    KECCAK_PI_ROW4(A);                \
    KECCAK_CHI_ANDN(E, 20)
// ANDN is BMI1; BMI2 adds RORX, a rotation that keeps its source, which saves
// register copies.
__attribute__((target("bmi,bmi2"))) void PermuteAndn(uint64_t a[25])
{
    uint64_t e[25];
    uint64_t b0, b1, b2, b3, b4, c0, c1, c2, c3, c4, d0, d1, d2, d3, d4;
    KECCAK_PARITIES(a);
    for (int i = 0; i < 24; i += 2) {
        KECCAK_ROUND_ANDN(a, e, kRoundConstants[i]);
        KECCAK_ROUND_ANDN(e, a, kRoundConstants[i + 1]);
    }
}
#undef KECCAK_ROUND_ANDN
#undef KECCAK_CHI_ANDN
#endif

}  // namespace

void KeccakF1600Portable(uint64_t lanes[25])
{
    uint64_t* const a = lanes;
    a[1] = ~a[1], a[2] = ~a[2], a[8] = ~a[8], a[12] = ~a[12], a[17] = ~a[17], a[20] = ~a[20];
    uint64_t e[25];
    uint64_t b0, b1, b2, b3, b4, c0, c1, c2, c3, c4, d0, d1, d2, d3, d4, n;
    for (int i = 0; i < 24; i += 2) {
        KECCAK_ROUND(a, e, kRoundConstants[i]);
        KECCAK_ROUND(e, a, kRoundConstants[i + 1]);
    }
    a[1] = ~a[1], a[2] = ~a[2], a[8] = ~a[8], a[12] = ~a[12], a[17] = ~a[17], a[20] = ~a[20];
}
#undef KECCAK_ROUND
#undef KECCAK_THETA_D
#undef KECCAK_PARITIES
#undef KECCAK_PI_ROW0
#undef KECCAK_PI_ROW1
#undef KECCAK_PI_ROW2
#undef KECCAK_PI_ROW3
#undef KECCAK_PI_ROW4

void KeccakF1600(uint64_t lanes[25])
{
#ifdef DUNMARK_KECCAK_ANDN
    // The CPU model is filled in by a start-up constructor; called before it,
    // these read as absent and the portable permutation runs, which gives the
    // same result.
    if (__builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2")) {
        PermuteAndn(lanes);
        return;
    }
#endif
    KeccakF1600Portable(lanes);
}

void KeccakInit(uint64_t state[kKeccakStateWords])
{
    for (std::size_t i = 0; i < kKeccakStateWords; ++i) state[i] = 0;
}

void KeccakAbsorb(uint64_t state[kKeccakStateWords], std::size_t rate, const uint8_t* in,
                  std::size_t len)
{
    std::size_t pos = state[25];
    while (len > 0) {
        const std::size_t n = len < rate - pos ? len : rate - pos;
        XorBytes(state, pos, in, n);
        pos += n;
        in += n;
        len -= n;
        if (pos == rate) {
            KeccakF1600(state);
            pos = 0;
        }
    }
    state[25] = pos;
}

void KeccakFinalize(uint64_t state[kKeccakStateWords], std::size_t rate, uint8_t domain)
{
    const std::size_t pos = state[25];
    state[pos / 8] ^= uint64_t{domain} << (8 * (pos % 8));
    state[(rate - 1) / 8] ^= uint64_t{0x80} << (8 * ((rate - 1) % 8));
    // A full position makes the first squeeze run the permutation.
    state[25] = rate;
}

void KeccakSqueeze(uint8_t* out, std::size_t len, uint64_t state[kKeccakStateWords],
                   std::size_t rate)
{
    std::size_t pos = state[25];
    while (len > 0) {
        if (pos == rate) {
            KeccakF1600(state);
            pos = 0;
        }
        const std::size_t n = len < rate - pos ? len : rate - pos;
        ExtractBytes(out, state, pos, n);
        pos += n;
        out += n;
        len -= n;
    }
    state[25] = pos;
}

namespace {

// Reads the `len` bytes at `p` (fewer than 8) as the low bytes of a
// little-endian word.
uint64_t LoadPartialLe64(const uint8_t* p, std::size_t len)
{
    uint8_t bytes[8] = {};
    std::memcpy(bytes, p, len);
    return ReadLE64(bytes);
}

// Writes the low `len` bytes (fewer than 8) of `v` to `p`, little-endian.
void StorePartialLe64(uint8_t* p, uint64_t v, std::size_t len)
{
    uint8_t bytes[8];
    WriteLE64(bytes, v);
    std::memcpy(p, bytes, len);
}

// SHAKE of one block in and one block out, as in the hash-based signature's
// many short hashes (`inlen` below kRate, `outlen` at most kRate): the input
// goes straight into the lanes word by word, then the padding, one permutation
// and the output words. The whole input is read before `out` is written, so
// the two may overlap. Every lane is written once, and the loops have fixed
// bounds, so that no compiler turns them into memset or memcpy calls (slow to
// start for a few words).
template <std::size_t kRate>
void ShakeOneBlock(uint8_t* out, std::size_t outlen, const uint8_t* in, std::size_t inlen)
{
    uint64_t lanes[25];
    const std::size_t words = inlen / 8;
#pragma GCC unroll 25
    for (std::size_t i = 0; i < 25; ++i) lanes[i] = i < words ? ReadLE64(in + 8 * i) : 0;
    if (inlen % 8 != 0) lanes[words] = LoadPartialLe64(in + 8 * words, inlen % 8);
    lanes[words] ^= uint64_t{kShakeDomain} << (8 * (inlen % 8));
    lanes[(kRate - 1) / 8] ^= uint64_t{0x80} << (8 * ((kRate - 1) % 8));
    KeccakF1600(lanes);
    const std::size_t out_words = outlen / 8;
#pragma GCC unroll 21
    for (std::size_t i = 0; i < kRate / 8; ++i) {
        if (i < out_words) WriteLE64(out + 8 * i, lanes[i]);
    }
    if (outlen % 8 != 0) StorePartialLe64(out + 8 * out_words, lanes[out_words], outlen % 8);
}

template <std::size_t kRate>
void Shake(uint8_t* out, std::size_t outlen, const uint8_t* in, std::size_t inlen)
{
    if (inlen < kRate && outlen <= kRate) {
        ShakeOneBlock<kRate>(out, outlen, in, inlen);
        return;
    }
    uint64_t state[kKeccakStateWords];
    KeccakInit(state);
    KeccakAbsorb(state, kRate, in, inlen);
    KeccakFinalize(state, kRate, kShakeDomain);
    KeccakSqueeze(out, outlen, state, kRate);
}

}  // namespace

void Shake128(uint8_t* out, std::size_t outlen, const uint8_t* in, std::size_t inlen)
{
    Shake<kShake128Rate>(out, outlen, in, inlen);
}

void Shake256(uint8_t* out, std::size_t outlen, const uint8_t* in, std::size_t inlen)
{
    Shake<kShake256Rate>(out, outlen, in, inlen);
}
