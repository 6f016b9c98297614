#ifndef DUNMARK_PLATFORM_SIPHASH_H
#define DUNMARK_PLATFORM_SIPHASH_H

#include <cstdint>

#include "span.h"

// SipHash-2-4 with a 128-bit key given as two 64-bit words: k0 holds key bytes
// 0-7 and k1 bytes 8-15, each read little-endian.
//
// Use: construct, Write any number of times (the message is the concatenation
// of all writes), Finalize as often as wanted.
class CSipHasher {
  public:
    CSipHasher(uint64_t k0, uint64_t k1);

    // Absorbs the bytes of `data`; returns this object, so that calls chain.
    CSipHasher& Write(Span<const unsigned char> data);

    // The 64-bit SipHash-2-4 of everything written so far. Leaves the object
    // unchanged, so more may be written afterwards.
    uint64_t Finalize() const;

  private:
    uint64_t m_v[4];
    uint64_t m_tmp;   // pending bytes of the current 8-byte word, little-endian
    uint8_t m_count;  // message length so far, modulo 256
};

#endif  // DUNMARK_PLATFORM_SIPHASH_H
