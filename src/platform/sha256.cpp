/*
 * Computes SHA-256 over a byte stream: Write hands whole 64-byte blocks to Transform, which adds
 * each block's compression into the eight words of m_state, and keeps any partial block in m_buf.
 * Finalize treats m_bytes as the total byte count and its remainder modulo 64 as the buffered
 * tail, pads that tail with 0x80, zeros and the bit length, compresses the last one or two blocks,
 * and writes m_state out as the digest. A CSHA256 starts from the standard initial hash values, so
 * Write may be called any number of times before Finalize.
 */
#include "platform/sha256.h"

#include <bit>
#include <cstring>

#include "platform/block_buffer.h"
#include "platform/byte_order.h"

// The compression is written out round by round: the eight working variables
// rotate by renaming instead of by moves, and the message schedule is a rolling
// window of sixteen words computed as the rounds consume it. Whole blocks of
// input are compressed in place; only a partial block is copied into m_buf.

namespace {

// Bytes per compressed block; Finalize also uses it to find how many tail bytes sit in m_buf.
constexpr std::size_t kBlockSize = 64;

// Choose: each bit comes from y where x has a 1 and from z where x has a 0; the xor form avoids
// complementing x.
uint32_t Ch(uint32_t x, uint32_t y, uint32_t z) { return z ^ (x & (y ^ z)); }
// Majority: each bit is set where at least two of x, y and z are set, e.g. x=1, y=0, z=1 gives
// z&(x|y)=1.
uint32_t Maj(uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (z & (x | y)); }
uint32_t Sigma0(uint32_t x) { return std::rotr(x, 2) ^ std::rotr(x, 13) ^ std::rotr(x, 22); }
uint32_t Sigma1(uint32_t x) { return std::rotr(x, 6) ^ std::rotr(x, 11) ^ std::rotr(x, 25); }
// The schedule functions end with a plain right shift, not a rotation, so their top bits come only
// from the two rotations.
uint32_t SmallSigma0(uint32_t x) { return std::rotr(x, 7) ^ std::rotr(x, 18) ^ (x >> 3); }
uint32_t SmallSigma1(uint32_t x) { return std::rotr(x, 17) ^ std::rotr(x, 19) ^ (x >> 10); }

// One round; `kw` is the round constant plus the schedule word. The caller
// renames the variables for the next round, so only d and h are written.
inline void Round(uint32_t a, uint32_t b, uint32_t c, uint32_t& d, uint32_t e, uint32_t f,
                  uint32_t g, uint32_t& h, uint32_t kw)
{
    // t1 and t2 are the standard round temporaries; the new a is t1 + t2 and the new e is d + t1.
    // Writing them into h and d, and shifting the argument order by one name each call, moves
    // every other variable down without copying: after the first round h holds the new a, so the
    // next call passes h first.
    const uint32_t t1 = h + Sigma1(e) + Ch(e, f, g) + kw;
    const uint32_t t2 = Sigma0(a) + Maj(a, b, c);
    d += t1;
    h = t1 + t2;
}

// Compresses `blocks` 64-byte blocks at `chunk` into `s`.
void Transform(uint32_t* s, const unsigned char* chunk, std::size_t blocks)
{
    // Each pass reloads a..h from s; the renaming returns to its starting order every eight
    // rounds, and 64 rounds are a multiple of eight.
    while (blocks--) {
        uint32_t a = s[0], b = s[1], c = s[2], d = s[3], e = s[4], f = s[5], g = s[6], h = s[7];
        uint32_t w0, w1, w2, w3, w4, w5, w6, w7, w8, w9, w10, w11, w12, w13, w14, w15;

        // Rounds 0 to 15 use the message words, read big-endian, and keep them in w0..w15 for the
        // schedule.
        Round(a, b, c, d, e, f, g, h, 0x428a2f98u + (w0 = ReadBE32(chunk + 0)));
        Round(h, a, b, c, d, e, f, g, 0x71374491u + (w1 = ReadBE32(chunk + 4)));
        Round(g, h, a, b, c, d, e, f, 0xb5c0fbcfu + (w2 = ReadBE32(chunk + 8)));
        Round(f, g, h, a, b, c, d, e, 0xe9b5dba5u + (w3 = ReadBE32(chunk + 12)));
        Round(e, f, g, h, a, b, c, d, 0x3956c25bu + (w4 = ReadBE32(chunk + 16)));
        Round(d, e, f, g, h, a, b, c, 0x59f111f1u + (w5 = ReadBE32(chunk + 20)));
        Round(c, d, e, f, g, h, a, b, 0x923f82a4u + (w6 = ReadBE32(chunk + 24)));
        Round(b, c, d, e, f, g, h, a, 0xab1c5ed5u + (w7 = ReadBE32(chunk + 28)));
        Round(a, b, c, d, e, f, g, h, 0xd807aa98u + (w8 = ReadBE32(chunk + 32)));
        Round(h, a, b, c, d, e, f, g, 0x12835b01u + (w9 = ReadBE32(chunk + 36)));
        Round(g, h, a, b, c, d, e, f, 0x243185beu + (w10 = ReadBE32(chunk + 40)));
        Round(f, g, h, a, b, c, d, e, 0x550c7dc3u + (w11 = ReadBE32(chunk + 44)));
        Round(e, f, g, h, a, b, c, d, 0x72be5d74u + (w12 = ReadBE32(chunk + 48)));
        Round(d, e, f, g, h, a, b, c, 0x80deb1feu + (w13 = ReadBE32(chunk + 52)));
        Round(c, d, e, f, g, h, a, b, 0x9bdc06a7u + (w14 = ReadBE32(chunk + 56)));
        Round(b, c, d, e, f, g, h, a, 0xc19bf174u + (w15 = ReadBE32(chunk + 60)));
        // From round 16 on, slot i mod 16 is overwritten with W[i] = σ1(W[i-2]) + W[i-7] +
        // σ0(W[i-15]) + W[i-16]; the old slot value is W[i-16], and for i = 16 the other terms sit
        // in w14, w9 and w1.
        Round(a, b, c, d, e, f, g, h,
              0xe49b69c1u + (w0 += SmallSigma1(w14) + w9 + SmallSigma0(w1)));
        Round(h, a, b, c, d, e, f, g,
              0xefbe4786u + (w1 += SmallSigma1(w15) + w10 + SmallSigma0(w2)));
        Round(g, h, a, b, c, d, e, f,
              0x0fc19dc6u + (w2 += SmallSigma1(w0) + w11 + SmallSigma0(w3)));
        Round(f, g, h, a, b, c, d, e,
              0x240ca1ccu + (w3 += SmallSigma1(w1) + w12 + SmallSigma0(w4)));
        Round(e, f, g, h, a, b, c, d,
              0x2de92c6fu + (w4 += SmallSigma1(w2) + w13 + SmallSigma0(w5)));
        Round(d, e, f, g, h, a, b, c,
              0x4a7484aau + (w5 += SmallSigma1(w3) + w14 + SmallSigma0(w6)));
        Round(c, d, e, f, g, h, a, b,
              0x5cb0a9dcu + (w6 += SmallSigma1(w4) + w15 + SmallSigma0(w7)));
        Round(b, c, d, e, f, g, h, a, 0x76f988dau + (w7 += SmallSigma1(w5) + w0 + SmallSigma0(w8)));
        Round(a, b, c, d, e, f, g, h, 0x983e5152u + (w8 += SmallSigma1(w6) + w1 + SmallSigma0(w9)));
        Round(h, a, b, c, d, e, f, g,
              0xa831c66du + (w9 += SmallSigma1(w7) + w2 + SmallSigma0(w10)));
        Round(g, h, a, b, c, d, e, f,
              0xb00327c8u + (w10 += SmallSigma1(w8) + w3 + SmallSigma0(w11)));
        Round(f, g, h, a, b, c, d, e,
              0xbf597fc7u + (w11 += SmallSigma1(w9) + w4 + SmallSigma0(w12)));
        Round(e, f, g, h, a, b, c, d,
              0xc6e00bf3u + (w12 += SmallSigma1(w10) + w5 + SmallSigma0(w13)));
        Round(d, e, f, g, h, a, b, c,
              0xd5a79147u + (w13 += SmallSigma1(w11) + w6 + SmallSigma0(w14)));
        Round(c, d, e, f, g, h, a, b,
              0x06ca6351u + (w14 += SmallSigma1(w12) + w7 + SmallSigma0(w15)));
        Round(b, c, d, e, f, g, h, a,
              0x14292967u + (w15 += SmallSigma1(w13) + w8 + SmallSigma0(w0)));
        Round(a, b, c, d, e, f, g, h,
              0x27b70a85u + (w0 += SmallSigma1(w14) + w9 + SmallSigma0(w1)));
        Round(h, a, b, c, d, e, f, g,
              0x2e1b2138u + (w1 += SmallSigma1(w15) + w10 + SmallSigma0(w2)));
        Round(g, h, a, b, c, d, e, f,
              0x4d2c6dfcu + (w2 += SmallSigma1(w0) + w11 + SmallSigma0(w3)));
        Round(f, g, h, a, b, c, d, e,
              0x53380d13u + (w3 += SmallSigma1(w1) + w12 + SmallSigma0(w4)));
        Round(e, f, g, h, a, b, c, d,
              0x650a7354u + (w4 += SmallSigma1(w2) + w13 + SmallSigma0(w5)));
        Round(d, e, f, g, h, a, b, c,
              0x766a0abbu + (w5 += SmallSigma1(w3) + w14 + SmallSigma0(w6)));
        Round(c, d, e, f, g, h, a, b,
              0x81c2c92eu + (w6 += SmallSigma1(w4) + w15 + SmallSigma0(w7)));
        Round(b, c, d, e, f, g, h, a, 0x92722c85u + (w7 += SmallSigma1(w5) + w0 + SmallSigma0(w8)));
        Round(a, b, c, d, e, f, g, h, 0xa2bfe8a1u + (w8 += SmallSigma1(w6) + w1 + SmallSigma0(w9)));
        Round(h, a, b, c, d, e, f, g,
              0xa81a664bu + (w9 += SmallSigma1(w7) + w2 + SmallSigma0(w10)));
        Round(g, h, a, b, c, d, e, f,
              0xc24b8b70u + (w10 += SmallSigma1(w8) + w3 + SmallSigma0(w11)));
        Round(f, g, h, a, b, c, d, e,
              0xc76c51a3u + (w11 += SmallSigma1(w9) + w4 + SmallSigma0(w12)));
        Round(e, f, g, h, a, b, c, d,
              0xd192e819u + (w12 += SmallSigma1(w10) + w5 + SmallSigma0(w13)));
        Round(d, e, f, g, h, a, b, c,
              0xd6990624u + (w13 += SmallSigma1(w11) + w6 + SmallSigma0(w14)));
        Round(c, d, e, f, g, h, a, b,
              0xf40e3585u + (w14 += SmallSigma1(w12) + w7 + SmallSigma0(w15)));
        Round(b, c, d, e, f, g, h, a,
              0x106aa070u + (w15 += SmallSigma1(w13) + w8 + SmallSigma0(w0)));
        Round(a, b, c, d, e, f, g, h,
              0x19a4c116u + (w0 += SmallSigma1(w14) + w9 + SmallSigma0(w1)));
        Round(h, a, b, c, d, e, f, g,
              0x1e376c08u + (w1 += SmallSigma1(w15) + w10 + SmallSigma0(w2)));
        Round(g, h, a, b, c, d, e, f,
              0x2748774cu + (w2 += SmallSigma1(w0) + w11 + SmallSigma0(w3)));
        Round(f, g, h, a, b, c, d, e,
              0x34b0bcb5u + (w3 += SmallSigma1(w1) + w12 + SmallSigma0(w4)));
        Round(e, f, g, h, a, b, c, d,
              0x391c0cb3u + (w4 += SmallSigma1(w2) + w13 + SmallSigma0(w5)));
        Round(d, e, f, g, h, a, b, c,
              0x4ed8aa4au + (w5 += SmallSigma1(w3) + w14 + SmallSigma0(w6)));
        Round(c, d, e, f, g, h, a, b,
              0x5b9cca4fu + (w6 += SmallSigma1(w4) + w15 + SmallSigma0(w7)));
        Round(b, c, d, e, f, g, h, a, 0x682e6ff3u + (w7 += SmallSigma1(w5) + w0 + SmallSigma0(w8)));
        Round(a, b, c, d, e, f, g, h, 0x748f82eeu + (w8 += SmallSigma1(w6) + w1 + SmallSigma0(w9)));
        Round(h, a, b, c, d, e, f, g,
              0x78a5636fu + (w9 += SmallSigma1(w7) + w2 + SmallSigma0(w10)));
        Round(g, h, a, b, c, d, e, f,
              0x84c87814u + (w10 += SmallSigma1(w8) + w3 + SmallSigma0(w11)));
        Round(f, g, h, a, b, c, d, e,
              0x8cc70208u + (w11 += SmallSigma1(w9) + w4 + SmallSigma0(w12)));
        Round(e, f, g, h, a, b, c, d,
              0x90befffau + (w12 += SmallSigma1(w10) + w5 + SmallSigma0(w13)));
        Round(d, e, f, g, h, a, b, c,
              0xa4506cebu + (w13 += SmallSigma1(w11) + w6 + SmallSigma0(w14)));
        Round(c, d, e, f, g, h, a, b,
              0xbef9a3f7u + (w14 += SmallSigma1(w12) + w7 + SmallSigma0(w15)));
        Round(b, c, d, e, f, g, h, a,
              0xc67178f2u + (w15 += SmallSigma1(w13) + w8 + SmallSigma0(w0)));

        // Feed-forward: after 64 rounds the renaming has come full circle, so a..h line up with
        // s[0..7] again and are added in.
        s[0] += a;
        s[1] += b;
        s[2] += c;
        s[3] += d;
        s[4] += e;
        s[5] += f;
        s[6] += g;
        s[7] += h;
        // Moves to the next 64-byte block of the input.
        chunk += kBlockSize;
    }
}

}  // namespace

// The initial values are the standard SHA-256 ones; m_bytes starts at zero so Finalize encodes the
// full message length.
CSHA256::CSHA256()
    : m_state{0x6a09e667u, 0xbb67ae85u, 0x3c6ef372u, 0xa54ff53au,
              0x510e527fu, 0x9b05688cu, 0x1f83d9abu, 0x5be0cd19u},
      m_bytes{0}
{
}

CSHA256& CSHA256::Write(const unsigned char* data, std::size_t len)
{
    // The callback is handed n whole blocks and compresses them into m_state; bytes that do not
    // fill a block stay in m_buf for the next Write or for Finalize.
    BufferedWrite(m_buf, m_bytes, data, len, [this](const unsigned char* blocks, std::size_t n) {
        Transform(m_state, blocks, n);
    });
    return *this;
}

void CSHA256::Finalize(unsigned char hash[OUTPUT_SIZE])
{
    // Padding: one 0x80 byte, zeros up to 8 bytes before a block end, then the
    // message length in bits, big-endian.
    std::size_t fill = m_bytes % kBlockSize;
    // fill is at most 63 here because it is a remainder modulo 64, so the marker byte always fits.
    m_buf[fill++] = 0x80;
    // The 8-byte length needs fill <= 56. With 55 tail bytes, fill becomes 56 and one block
    // suffices; with 56, fill becomes 57, so this block is zeroed and compressed and the length
    // goes into a fresh all-zero block.
    if (fill > kBlockSize - 8) {
        std::memset(m_buf + fill, 0, kBlockSize - fill);
        Transform(m_state, m_buf, 1);
        fill = 0;
    }
    std::memset(m_buf + fill, 0, kBlockSize - 8 - fill);
    // The length is encoded in bits as the padding requires, e.g. 3 bytes give 24.
    const uint64_t bits = m_bytes << 3;
    WriteBE64(m_buf + kBlockSize - 8, bits);
    Transform(m_state, m_buf, 1);
    // The digest is the eight state words in order, each written big-endian.
    for (int i = 0; i < 8; ++i) WriteBE32(hash + 4 * i, m_state[i]);
}
