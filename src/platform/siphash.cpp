#include "platform/siphash.h"

#include <bit>
#include <cstddef>

#include "platform/byte_order.h"

namespace {

// One SipRound over the four state words.
inline void SipRound(uint64_t& v0, uint64_t& v1, uint64_t& v2, uint64_t& v3)
{
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
}

// Two compression rounds over one message word.
inline void Compress(uint64_t* v, uint64_t m)
{
    v[3] ^= m;
    SipRound(v[0], v[1], v[2], v[3]);
    SipRound(v[0], v[1], v[2], v[3]);
    v[0] ^= m;
}

}  // namespace

CSipHasher::CSipHasher(uint64_t k0, uint64_t k1)
    : m_v{0x736f6d6570736575ULL ^ k0, 0x646f72616e646f6dULL ^ k1, 0x6c7967656e657261ULL ^ k0,
          0x7465646279746573ULL ^ k1},
      m_tmp{0},
      m_count{0}
{
}

CSipHasher& CSipHasher::Write(Span<const unsigned char> data)
{
    // Bytes gather little-endian in m_tmp until a word is complete; whole
    // words in the middle of the input are read directly.
    const unsigned char* p = data.data();
    std::size_t n = data.size();
    uint64_t t = m_tmp;
    uint8_t c = m_count;
    while (n != 0 && c % 8 != 0) {
        t |= uint64_t{*p++} << (8 * (c % 8));
        ++c;
        --n;
        if (c % 8 == 0) {
            Compress(m_v, t);
            t = 0;
        }
    }
    for (; n >= 8; n -= 8, p += 8) {
        Compress(m_v, ReadLE64(p));
        c += 8;
    }
    for (; n != 0; --n) {
        t |= uint64_t{*p++} << (8 * (c % 8));
        ++c;
    }
    m_tmp = t;
    m_count = c;
    return *this;
}

uint64_t CSipHasher::Finalize() const
{
    uint64_t v[4] = {m_v[0], m_v[1], m_v[2], m_v[3]};
    // The last word carries the pending bytes and the length modulo 256 in its top byte.
    Compress(v, m_tmp | (uint64_t{m_count} << 56));
    v[2] ^= 0xff;
    for (int i = 0; i < 4; ++i) SipRound(v[0], v[1], v[2], v[3]);
    return v[0] ^ v[1] ^ v[2] ^ v[3];
}
