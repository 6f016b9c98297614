#ifndef DUNMARK_PLATFORM_CHACHA20_H
#define DUNMARK_PLATFORM_CHACHA20_H

#include <array>
#include <cstddef>
#include <cstdint>

#include "span.h"

// The ChaCha20 keystream (RFC 8439 block function: 256-bit key, 32-bit block
// counter, 96-bit nonce).
//
// A new object stands at block 0 of nonce 0. When the 32-bit block
// counter wraps, it carries into the first nonce word, so one key and nonce
// give a stream of 2^70 bytes before anything repeats.
class ChaCha20 {
  public:
    static constexpr std::size_t KEYLEN = 32;
    using Nonce96 = std::array<std::byte, 12>;

    // Keys the stream with the 32 bytes of `key`.
    explicit ChaCha20(const std::array<std::byte, KEYLEN>& key);

    // Releases nothing: the whole state lives inside the object.
    // WARNING: the key is not wiped.
    ~ChaCha20() = default;

    // Moves to the start of block `block_counter` of the stream for `nonce`
    // (the nonce's bytes are read as three little-endian words).
    void Seek(const Nonce96& nonce, uint32_t block_counter);

    // Fills `out` with the next bytes of the keystream. Consecutive calls
    // continue one stream, whatever their sizes.
    void Keystream(Span<std::byte> out);

  private:
    std::array<uint32_t, 8> m_key;
    std::array<uint32_t, 4> m_position;  // block counter, then the three nonce words
    std::array<std::byte, 64> m_block;   // the current block of keystream
    std::size_t m_used;                  // bytes of m_block already handed out (64: none left)
};

#endif  // DUNMARK_PLATFORM_CHACHA20_H
