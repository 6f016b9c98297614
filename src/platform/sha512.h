#ifndef DUNMARK_PLATFORM_SHA512_H
#define DUNMARK_PLATFORM_SHA512_H

#include <cstddef>
#include <cstdint>

// SHA-512 (FIPS 180-4), fed incrementally.
//
// Use: construct, Write any number of times (the message is the concatenation
// of all writes), then Finalize once. The class has no resource to release and
// declares no destructor.
class CSHA512 {
  public:
    static constexpr std::size_t OUTPUT_SIZE = 64;

    // A fresh state: the hash of the empty message so far.
    CSHA512();

    // Absorbs the `len` bytes at `data` (`data` may be null when `len` is 0).
    // Returns this object, so that calls chain.
    CSHA512& Write(const unsigned char* data, std::size_t len);

    // Writes the 64-byte digest of everything written so far to `hash`.
    // WARNING: this consumes the state; the object may only be destroyed afterwards.
    void Finalize(unsigned char hash[OUTPUT_SIZE]);

  private:
    uint64_t m_state[8];
    unsigned char m_buf[128];  // the first m_bytes % 128 bytes are pending input
    uint64_t m_bytes;          // message length so far (messages stay below 2^64 bytes)
};

#endif  // DUNMARK_PLATFORM_SHA512_H
