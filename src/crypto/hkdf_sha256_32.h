#ifndef DUNMARK_CRYPTO_HKDF_SHA256_32_H
#define DUNMARK_CRYPTO_HKDF_SHA256_32_H

#include <cstddef>
#include <string>

// HKDF (RFC 5869) over HMAC-SHA256 with the output length fixed at 32 bytes.
//
// The constructor extracts a pseudo-random key from the input keying material
// and a salt; Expand32 then derives one 32-byte key per `info` string, as many
// times as wanted. The pseudo-random key is wiped when the object is destroyed.
// No heap allocation.
class CHKDF_HMAC_SHA256_L32 {
  public:
    // Extracts the pseudo-random key from the `ikmlen` bytes at `ikm`, salted
    // with all bytes of `salt` (any length; an empty salt acts as the
    // 32 zero bytes that stand for a missing salt).
    CHKDF_HMAC_SHA256_L32(const unsigned char* ikm, std::size_t ikmlen, const std::string& salt);

    // Wipes the pseudo-random key.
    ~CHKDF_HMAC_SHA256_L32();

    // Writes the 32 output bytes for `info` to `hash`: the first block of the
    // expansion, HMAC-SHA256(key, info || 0x01). Does not change the object.
    // WARNING: `info` longer than 128 bytes is a broken precondition: the
    // process aborts with an assertion report and nothing is written.
    void Expand32(const std::string& info, unsigned char hash[32]);

  private:
    static constexpr std::size_t OUTPUT_SIZE = 32;

    unsigned char m_prk[OUTPUT_SIZE];
};

#endif  // DUNMARK_CRYPTO_HKDF_SHA256_32_H
