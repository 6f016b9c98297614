#include "platform/keccak.h"

#include <bit>
#include <cstring>

// The permutation runs each round as one pass per output row: theta's column
// parities, then for each row the five lanes that rho and pi move there,
// combined by chi, with iota on lane 0. Two rounds per loop step go from the
// caller's lanes to a local copy and back, so no lane is copied between
// rounds. (Naming the 50 lanes as locals instead measured a few per cent
// slower with GCC: the register allocator spills them less well than it
// handles plain loads and stores.)
//
// Chi costs a NOT per lane when written as it is defined. Instead, six lanes
// (1, 2, 8, 12, 17 and 20) are kept complemented for the whole permutation.
// Theta and rho/pi are linear, so they carry the complements along to known
// places, and there the identities ~a & b = ~(a | ~b) and its kin let chi use
// AND and OR on complemented lanes, with a single NOT per row, while producing
// exactly the same six complemented lanes for the next round.

namespace {

inline uint64_t Rotl(uint64_t v, int n) { return (v << n) | (v >> (64 - n)); }

inline uint64_t LoadLe64(const uint8_t* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

inline void StoreLe64(uint8_t* p, uint64_t v)
{
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    std::memcpy(p, &v, 8);
}

// XORs the `len` bytes at `in` into the lanes from byte position `pos` on;
// pos + len stays within the rate.
void XorBytes(uint64_t* lanes, std::size_t pos, const uint8_t* in, std::size_t len)
{
    for (; len > 0 && pos % 8 != 0; --len, ++pos, ++in) {
        lanes[pos / 8] ^= uint64_t{*in} << (8 * (pos % 8));
    }
    for (; len >= 8; len -= 8, pos += 8, in += 8) lanes[pos / 8] ^= LoadLe64(in);
    for (; len > 0; --len, ++pos, ++in) lanes[pos / 8] ^= uint64_t{*in} << (8 * (pos % 8));
}

// Copies `len` bytes of the lanes from byte position `pos` on to `out`.
void ExtractBytes(uint8_t* out, const uint64_t* lanes, std::size_t pos, std::size_t len)
{
    for (; len > 0 && pos % 8 != 0; --len, ++pos, ++out) {
        *out = static_cast<uint8_t>(lanes[pos / 8] >> (8 * (pos % 8)));
    }
    for (; len >= 8; len -= 8, pos += 8, out += 8) StoreLe64(out, lanes[pos / 8]);
    for (; len > 0; --len, ++pos, ++out) {
        *out = static_cast<uint8_t>(lanes[pos / 8] >> (8 * (pos % 8)));
    }
}

}  // namespace

// One round from lanes A[0..24] to E[0..24] (lane x + 5y), with round constant
// rc, on the complemented representation described above. b0..b4 hold one
// output row after theta, rho and pi; n is the one negated lane that chi
// needs in that row.
#define KECCAK_ROUND(A, E, rc)                \
    c0 = A[0] ^ A[5] ^ A[10] ^ A[15] ^ A[20]; \
    c1 = A[1] ^ A[6] ^ A[11] ^ A[16] ^ A[21]; \
    c2 = A[2] ^ A[7] ^ A[12] ^ A[17] ^ A[22]; \
    c3 = A[3] ^ A[8] ^ A[13] ^ A[18] ^ A[23]; \
    c4 = A[4] ^ A[9] ^ A[14] ^ A[19] ^ A[24]; \
    d0 = c4 ^ Rotl(c1, 1);                    \
    d1 = c0 ^ Rotl(c2, 1);                    \
    d2 = c1 ^ Rotl(c3, 1);                    \
    d3 = c2 ^ Rotl(c4, 1);                    \
    d4 = c3 ^ Rotl(c0, 1);                    \
    b0 = A[0] ^ d0;                           \
    b1 = Rotl(A[6] ^ d1, 44);                 \
    b2 = Rotl(A[12] ^ d2, 43);                \
    b3 = Rotl(A[18] ^ d3, 21);                \
    b4 = Rotl(A[24] ^ d4, 14);                \
    n = ~b2;                                  \
    E[0] = b0 ^ (b1 | b2) ^ rc;               \
    E[1] = b1 ^ (n | b3);                     \
    E[2] = b2 ^ (b3 & b4);                    \
    E[3] = b3 ^ (b4 | b0);                    \
    E[4] = b4 ^ (b0 & b1);                    \
    b0 = Rotl(A[3] ^ d3, 28);                 \
    b1 = Rotl(A[9] ^ d4, 20);                 \
    b2 = Rotl(A[10] ^ d0, 3);                 \
    b3 = Rotl(A[16] ^ d1, 45);                \
    b4 = Rotl(A[22] ^ d2, 61);                \
    n = ~b4;                                  \
    E[5] = b0 ^ (b1 | b2);                    \
    E[6] = b1 ^ (b2 & b3);                    \
    E[7] = b2 ^ (b3 | n);                     \
    E[8] = b3 ^ (b4 | b0);                    \
    E[9] = b4 ^ (b0 & b1);                    \
    b0 = Rotl(A[1] ^ d1, 1);                  \
    b1 = Rotl(A[7] ^ d2, 6);                  \
    b2 = Rotl(A[13] ^ d3, 25);                \
    b3 = Rotl(A[19] ^ d4, 8);                 \
    b4 = Rotl(A[20] ^ d0, 18);                \
    n = ~b3;                                  \
    E[10] = b0 ^ (b1 | b2);                   \
    E[11] = b1 ^ (b2 & b3);                   \
    E[12] = b2 ^ (n & b4);                    \
    E[13] = n ^ (b4 | b0);                    \
    E[14] = b4 ^ (b0 & b1);                   \
    b0 = Rotl(A[4] ^ d4, 27);                 \
    b1 = Rotl(A[5] ^ d0, 36);                 \
    b2 = Rotl(A[11] ^ d1, 10);                \
    b3 = Rotl(A[17] ^ d2, 15);                \
    b4 = Rotl(A[23] ^ d3, 56);                \
    n = ~b3;                                  \
    E[15] = b0 ^ (b1 & b2);                   \
    E[16] = b1 ^ (b2 | b3);                   \
    E[17] = b2 ^ (n | b4);                    \
    E[18] = n ^ (b4 & b0);                    \
    E[19] = b4 ^ (b0 | b1);                   \
    b0 = Rotl(A[2] ^ d2, 62);                 \
    b1 = Rotl(A[8] ^ d3, 55);                 \
    b2 = Rotl(A[14] ^ d4, 39);                \
    b3 = Rotl(A[15] ^ d0, 41);                \
    b4 = Rotl(A[21] ^ d1, 2);                 \
    n = ~b1;                                  \
    E[20] = b0 ^ (n & b2);                    \
    E[21] = n ^ (b2 | b3);                    \
    E[22] = b2 ^ (b3 & b4);                   \
    E[23] = b3 ^ (b4 | b0);                   \
    E[24] = b4 ^ (b0 & b1);

void KeccakF1600(uint64_t lanes[25])
{
    static constexpr uint64_t kRoundConstants[24] = {
        0x0000000000000001, 0x0000000000008082, 0x800000000000808a, 0x8000000080008000,
        0x000000000000808b, 0x0000000080000001, 0x8000000080008081, 0x8000000000008009,
        0x000000000000008a, 0x0000000000000088, 0x0000000080008009, 0x000000008000000a,
        0x000000008000808b, 0x800000000000008b, 0x8000000000008089, 0x8000000000008003,
        0x8000000000008002, 0x8000000000000080, 0x000000000000800a, 0x800000008000000a,
        0x8000000080008081, 0x8000000000008080, 0x0000000080000001, 0x8000000080008008,
    };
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

void Shake(std::size_t rate, uint8_t* out, std::size_t outlen, const uint8_t* in, std::size_t inlen)
{
    uint64_t state[kKeccakStateWords];
    KeccakInit(state);
    KeccakAbsorb(state, rate, in, inlen);
    KeccakFinalize(state, rate, kShakeDomain);
    KeccakSqueeze(out, outlen, state, rate);
}

}  // namespace

void Shake128(uint8_t* out, std::size_t outlen, const uint8_t* in, std::size_t inlen)
{
    Shake(kShake128Rate, out, outlen, in, inlen);
}

void Shake256(uint8_t* out, std::size_t outlen, const uint8_t* in, std::size_t inlen)
{
    Shake(kShake256Rate, out, outlen, in, inlen);
}
