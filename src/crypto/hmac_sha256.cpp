/*
 * HMAC-SHA256 built on the shared HMAC template with SHA-256's 64-byte block. The constructor
 * absorbs the key pads, and Finalize joins the two hash states.
 */
#include "crypto/hmac_sha256.h"

#include "crypto/hmac_internal.h"

namespace {
constexpr std::size_t kBlockSize = 64;
}  // namespace

CHMAC_SHA256::CHMAC_SHA256(const unsigned char* key, std::size_t keylen)
{
    hmac_internal::AbsorbKeyPads<CSHA256, kBlockSize>(outer, inner, key, keylen);
}

void CHMAC_SHA256::Finalize(unsigned char hash[OUTPUT_SIZE])
{
    hmac_internal::FinalizeMac(outer, inner, hash);
}
