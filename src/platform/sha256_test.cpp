/*
 * Checks CSHA256 digests against a vector file, and that chained Write calls, a null empty write
 * included, return the same hasher.
 */
#include "platform/sha256.h"

#include <gtest/gtest.h>

#include "test_support/vector_file.h"

namespace {

TEST(Sha256, MatchesDigestFile)
{
    testvectors::CheckDigestFile<CSHA256>(DUNMARK_SRC_DIR "/platform/testdata/sha256.txt");
}

TEST(Sha256, WriteChainsOnTheSameObject)
{
    CSHA256 hasher;
    const unsigned char ab[] = {'a', 'b'};
    EXPECT_EQ(&hasher.Write(ab, 1).Write(ab + 1, 1).Write(nullptr, 0), &hasher);
}

}  // namespace
