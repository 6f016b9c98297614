/*
 * Checks CSHA512 against a vector file, that chained Write calls (a null empty write included)
 * return the same hasher, and that it is trivially destructible.
 */
#include "platform/sha512.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "test_support/vector_file.h"

namespace {

TEST(Sha512, MatchesDigestFile)
{
    testvectors::CheckDigestFile<CSHA512>(DUNMARK_SRC_DIR "/platform/testdata/sha512.txt");
}

TEST(Sha512, WriteChainsOnTheSameObject)
{
    CSHA512 hasher;
    const unsigned char ab[] = {'a', 'b'};
    EXPECT_EQ(&hasher.Write(ab, 1).Write(ab + 1, 1).Write(nullptr, 0), &hasher);
    static_assert(std::is_trivially_destructible_v<CSHA512>);
}

}  // namespace
