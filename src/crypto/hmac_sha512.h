#ifndef DUNMARK_CRYPTO_HMAC_SHA512_H
#define DUNMARK_CRYPTO_HMAC_SHA512_H

#include <cstddef>

#include "platform/sha512.h"

// HMAC-SHA512 (RFC 2104 over SHA-512): a 64-byte keyed message code.
//
// Use: construct with the key, Write the message in any number of pieces,
// Finalize once. The key itself is not kept, only the two hash states that
// have absorbed it. No heap allocation.
class CHMAC_SHA512 {
  public:
    static constexpr std::size_t OUTPUT_SIZE = 64;

    // Keys the object with the `keylen` bytes at `key`; any length, 0 included
    // (`key` may then be null). Keys longer than 128 bytes are hashed first.
    CHMAC_SHA512(const unsigned char* key, std::size_t keylen);

    // Feeds `len` bytes of message; returns this object, so that calls chain.
    CHMAC_SHA512& Write(const unsigned char* data, std::size_t len)
    {
        inner.Write(data, len);
        return *this;
    }

    // Writes the 64-byte code of the message written so far to `hash`.
    // WARNING: call it once; the object is not reset and may afterwards only be
    // destroyed.
    void Finalize(unsigned char hash[OUTPUT_SIZE]);

  private:
    CSHA512 outer;  // has absorbed the key block XOR 0x5c
    CSHA512 inner;  // has absorbed the key block XOR 0x36, then the message
};

#endif  // DUNMARK_CRYPTO_HMAC_SHA512_H
