/*
 * Checks HMAC-SHA512 against two vector files. Through shared helpers given SHA-512 and its
 * 128-byte block, it also checks that equivalent keys give the same code.
 */
#include "crypto/hmac_sha512.h"

#include <gtest/gtest.h>

#include "platform/sha512.h"
#include "test_support/hmac_checks.h"

namespace {

TEST(HmacSha512, MatchesRfc4231AndHashlibVectors)
{
    hmacchecks::CheckVectorFiles<CHMAC_SHA512>(
        {DUNMARK_SRC_DIR "/crypto/testdata/hmac_sha512_rfc4231.txt",
         DUNMARK_SRC_DIR "/crypto/testdata/hmac_sha512_keys.txt"},
        "HmacSha512");
}

TEST(HmacSha512, EquivalentKeysGiveTheSameCode)
{
    hmacchecks::CheckEquivalentKeys<CHMAC_SHA512, CSHA512, 128>();
}

}  // namespace
