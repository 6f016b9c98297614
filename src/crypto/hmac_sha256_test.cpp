/*
 * Checks HMAC-SHA256 against two vector files. Through shared helpers given SHA-256 and its
 * 64-byte block, it also checks that equivalent keys give the same code.
 */
#include "crypto/hmac_sha256.h"

#include <gtest/gtest.h>

#include "platform/sha256.h"
#include "test_support/hmac_checks.h"

namespace {

TEST(HmacSha256, MatchesRfc4231AndHashlibVectors)
{
    hmacchecks::CheckVectorFiles<CHMAC_SHA256>(
        {DUNMARK_SRC_DIR "/crypto/testdata/hmac_sha256_rfc4231.txt",
         DUNMARK_SRC_DIR "/crypto/testdata/hmac_sha256_keys.txt"},
        "HmacSha256");
}

TEST(HmacSha256, EquivalentKeysGiveTheSameCode)
{
    hmacchecks::CheckEquivalentKeys<CHMAC_SHA256, CSHA256, 64>();
}

}  // namespace
