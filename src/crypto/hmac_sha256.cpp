#include "crypto/hmac_sha256.h"

#include <cstring>

namespace {
constexpr std::size_t kBlockSize = 64;
}  // namespace

CHMAC_SHA256::CHMAC_SHA256(const unsigned char* key, std::size_t keylen)
{
    // The key block: the key itself, or its digest when it is longer than a
    // block, padded with zeros to one block.
    unsigned char rkey[kBlockSize];
    if (keylen <= kBlockSize) {
        if (keylen != 0) std::memcpy(rkey, key, keylen);
        std::memset(rkey + keylen, 0, kBlockSize - keylen);
    } else {
        CSHA256().Write(key, keylen).Finalize(rkey);
        std::memset(rkey + OUTPUT_SIZE, 0, kBlockSize - OUTPUT_SIZE);
    }

    for (unsigned char& byte : rkey) byte ^= 0x5c;
    outer.Write(rkey, kBlockSize);

    // 0x6a = 0x5c ^ 0x36: turns each byte from key ^ opad into key ^ ipad.
    for (unsigned char& byte : rkey) byte ^= 0x5c ^ 0x36;
    inner.Write(rkey, kBlockSize);
}

void CHMAC_SHA256::Finalize(unsigned char hash[OUTPUT_SIZE])
{
    unsigned char temp[OUTPUT_SIZE];
    inner.Finalize(temp);
    outer.Write(temp, OUTPUT_SIZE).Finalize(hash);
}
