/*
 * Produces the ChaCha20 keystream. Block builds 16 input words from the four constant words, the
 * eight key words and the four position words, runs ten double rounds, adds the input back and
 * writes the words little-endian. The class caches one block and hands it out piecewise, tracking
 * used bytes in m_used; the constructor and Seek set m_used to 64, so the next Keystream call
 * computes a fresh block at the new position.
 */
#include "platform/chacha20.h"

#include <bit>
#include <cstring>

#include "platform/byte_order.h"

namespace {

constexpr std::size_t kBlockSize = 64;

inline void QuarterRound(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d)
{
    a += b;
    d = std::rotl(d ^ a, 16);
    c += d;
    b = std::rotl(b ^ c, 12);
    a += b;
    d = std::rotl(d ^ a, 8);
    c += d;
    b = std::rotl(b ^ c, 7);
}

// Writes the 64-byte block for `key` at `position` (counter, nonce) to `out`.
void Block(const std::array<uint32_t, 8>& key, const std::array<uint32_t, 4>& position,
           std::byte* out)
{
    // "expand 32-byte k" as four little-endian words.
    constexpr uint32_t kSigma[4] = {0x61707865, 0x3320646e, 0x79622d32, 0x6b206574};
    uint32_t input[16];
    std::memcpy(input, kSigma, sizeof(kSigma));
    std::memcpy(input + 4, key.data(), sizeof(uint32_t) * 8);
    std::memcpy(input + 12, position.data(), sizeof(uint32_t) * 4);
    uint32_t x[16];
    std::memcpy(x, input, sizeof(x));
    // Each pass is a column round over the four columns followed by a diagonal round, so ten
    // passes make twenty rounds.
    for (int i = 0; i < 10; ++i) {
        QuarterRound(x[0], x[4], x[8], x[12]);
        QuarterRound(x[1], x[5], x[9], x[13]);
        QuarterRound(x[2], x[6], x[10], x[14]);
        QuarterRound(x[3], x[7], x[11], x[15]);
        QuarterRound(x[0], x[5], x[10], x[15]);
        QuarterRound(x[1], x[6], x[11], x[12]);
        QuarterRound(x[2], x[7], x[8], x[13]);
        QuarterRound(x[3], x[4], x[9], x[14]);
    }
    for (int i = 0; i < 16; ++i) WriteLE32(out + 4 * i, x[i] + input[i]);
}

}  // namespace

ChaCha20::ChaCha20(const std::array<std::byte, KEYLEN>& key)
{
    for (std::size_t i = 0; i < m_key.size(); ++i) m_key[i] = ReadLE32(key.data() + 4 * i);
    m_position = {0, 0, 0, 0};
    m_used = kBlockSize;
}

void ChaCha20::Seek(const Nonce96& nonce, uint32_t block_counter)
{
    m_position = {block_counter, ReadLE32(nonce.data()), ReadLE32(nonce.data() + 4),
                  ReadLE32(nonce.data() + 8)};
    m_used = kBlockSize;
}

void ChaCha20::Keystream(Span<std::byte> out)
{
    std::byte* p = out.data();
    std::size_t n = out.size();
    while (n != 0) {
        if (m_used == kBlockSize) {
            Block(m_key, m_position, m_block.data());
            // The counter advances only after its block is computed, and a wrap from 0xffffffff to
            // 0 carries into the first nonce word.
            if (++m_position[0] == 0) ++m_position[1];
            m_used = 0;
        }
        // Example: with 60 bytes used and 10 wanted, 4 come from this block, then a new block
        // supplies the other 6.
        const std::size_t take = n < kBlockSize - m_used ? n : kBlockSize - m_used;
        std::memcpy(p, m_block.data() + m_used, take);
        m_used += take;
        p += take;
        n -= take;
    }
}
