#ifndef DUNMARK_PLATFORM_SHA256_H
#define DUNMARK_PLATFORM_SHA256_H

#include <cstddef>
#include <cstdint>

// SHA-256 (FIPS 180-4), fed incrementally.
//
// Use: construct, Write any number of times (the message is the concatenation
// of all writes), then Finalize once.
class CSHA256 {
  public:
    static constexpr std::size_t OUTPUT_SIZE = 32;

    // A fresh state: the hash of the empty message so far.
    CSHA256();

    // Releases nothing: the whole state lives inside the object.
    // WARNING: the state is not wiped; a caller hashing secrets wipes what it owns.
    ~CSHA256() {}

    // Absorbs the `len` bytes at `data` (`data` may be null when `len` is 0).
    // Returns this object, so that calls chain.
    CSHA256& Write(const unsigned char* data, std::size_t len);

    // Writes the 32-byte digest of everything written so far to `hash`.
    // WARNING: this consumes the state; the object may only be destroyed afterwards.
    void Finalize(unsigned char hash[OUTPUT_SIZE]);

  private:
    uint32_t m_state[8];
    unsigned char m_buf[64];  // the first m_bytes % 64 bytes are pending input
    uint64_t m_bytes;         // message length so far
};

#endif  // DUNMARK_PLATFORM_SHA256_H
