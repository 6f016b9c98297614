/*
 * Extract runs in the constructor as an HMAC keyed by the salt over the input keying material into
 * m_prk. Expand32 keys a new HMAC with m_prk, and the destructor wipes it.
 */
#include "crypto/hkdf_sha256_32.h"

#include <cassert>

#include "crypto/hmac_sha256.h"
#include "support/cleanse.h"

CHKDF_HMAC_SHA256_L32::CHKDF_HMAC_SHA256_L32(const unsigned char* ikm, std::size_t ikmlen,
                                             const std::string& salt)
{
    // The salt keys the HMAC and the keying material is its message.
    CHMAC_SHA256(reinterpret_cast<const unsigned char*>(salt.data()), salt.size())
        .Write(ikm, ikmlen)
        .Finalize(m_prk);
}

CHKDF_HMAC_SHA256_L32::~CHKDF_HMAC_SHA256_L32() { memory_cleanse(m_prk, sizeof(m_prk)); }

void CHKDF_HMAC_SHA256_L32::Expand32(const std::string& info, unsigned char hash[32])
{
    // With a 32-byte output only the first block T(1) = HMAC(PRK, info || 0x01)
    // is needed.
    assert(info.size() <= 128);
    static constexpr unsigned char one[1] = {1};
    CHMAC_SHA256(m_prk, sizeof(m_prk))
        .Write(reinterpret_cast<const unsigned char*>(info.data()), info.size())
        .Write(one, 1)
        .Finalize(hash);
}
