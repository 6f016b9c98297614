/*
 * HMAC-SHA512 built on the shared HMAC template with SHA-512's 128-byte block. The constructor
 * absorbs the key pads, and Finalize joins the two hash states.
 */
#include "crypto/hmac_sha512.h"

#include "crypto/hmac_internal.h"

namespace {
constexpr std::size_t kBlockSize = 128;
}  // namespace

CHMAC_SHA512::CHMAC_SHA512(const unsigned char* key, std::size_t keylen)
{
    hmac_internal::AbsorbKeyPads<CSHA512, kBlockSize>(outer, inner, key, keylen);
}

void CHMAC_SHA512::Finalize(unsigned char hash[OUTPUT_SIZE])
{
    hmac_internal::FinalizeMac(outer, inner, hash);
}
