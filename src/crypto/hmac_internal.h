#ifndef DUNMARK_CRYPTO_HMAC_INTERNAL_H
#define DUNMARK_CRYPTO_HMAC_INTERNAL_H

// The HMAC construction (RFC 2104) over any hasher with a fresh-state
// constructor, Write(data, len) returning the hasher, Finalize(out) and
// OUTPUT_SIZE. Shared by CHMAC_SHA256 and CHMAC_SHA512; not for other callers.

#include <cstddef>
#include <cstring>

namespace hmac_internal {

// Feeds the key block of the `keylen` bytes at `key` (`key` may be null when
// `keylen` is 0) XOR 0x5c to `outer` and XOR 0x36 to `inner`; both must be
// fresh. The key block is the key, or its digest when the key is longer than
// `kBlockSize`, padded with zeros to `kBlockSize` bytes.
// WARNING: the key block is left on the stack, not wiped.
template <typename Hash, std::size_t kBlockSize>
void AbsorbKeyPads(Hash& outer, Hash& inner, const unsigned char* key, std::size_t keylen)
{
    static_assert(Hash::OUTPUT_SIZE <= kBlockSize);
    unsigned char rkey[kBlockSize];
    if (keylen <= kBlockSize) {
        if (keylen != 0) std::memcpy(rkey, key, keylen);
        std::memset(rkey + keylen, 0, kBlockSize - keylen);
    } else {
        Hash().Write(key, keylen).Finalize(rkey);
        std::memset(rkey + Hash::OUTPUT_SIZE, 0, kBlockSize - Hash::OUTPUT_SIZE);
    }

    for (unsigned char& byte : rkey) byte ^= 0x5c;
    outer.Write(rkey, kBlockSize);

    // 0x6a = 0x5c ^ 0x36: turns each byte from key ^ opad into key ^ ipad.
    for (unsigned char& byte : rkey) byte ^= 0x5c ^ 0x36;
    inner.Write(rkey, kBlockSize);
}

// Writes the code to `hash` (Hash::OUTPUT_SIZE bytes): the digest of `inner`
// fed to `outer`. Both hashers are consumed.
template <typename Hash>
void FinalizeMac(Hash& outer, Hash& inner, unsigned char* hash)
{
    unsigned char temp[Hash::OUTPUT_SIZE];
    inner.Finalize(temp);
    outer.Write(temp, Hash::OUTPUT_SIZE).Finalize(hash);
}

}  // namespace hmac_internal

#endif  // DUNMARK_CRYPTO_HMAC_INTERNAL_H
