/*
 * Checks the keystream against two vector files, drawing each record's stream in every feed
 * pattern the helper offers. It also checks that a new object starts where Seek to nonce zero and
 * counter zero puts it.
 */
#include "platform/chacha20.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "test_support/vector_file.h"

namespace {

template <std::size_t N>
std::array<std::byte, N> ToArray(const std::vector<unsigned char>& bytes)
{
    std::array<std::byte, N> out{};
    EXPECT_EQ(bytes.size(), N);
    // The bound on bytes.size() keeps a record of the wrong length, already reported above, from
    // reading past its vector; missing bytes stay zero.
    for (std::size_t i = 0; i < N && i < bytes.size(); ++i) out[i] = std::byte{bytes[i]};
    return out;
}

TEST(ChaCha20, MatchesRfcAndOpensslKeystreams)
{
    for (const char* file : {DUNMARK_SRC_DIR "/platform/testdata/chacha20_rfc8439.txt",
                             DUNMARK_SRC_DIR "/platform/testdata/chacha20_openssl.txt"}) {
        testvectors::ForEach(
            file, {"ChaChaKey", "ChaChaNonce", "ChaChaCounter", "ChaChaKeystream"},
            [](testvectors::Record& record) {
                const auto key = ToArray<ChaCha20::KEYLEN>(record.Bytes("ChaChaKey"));
                const auto nonce = ToArray<12>(record.Bytes("ChaChaNonce"));
                const auto counter = static_cast<uint32_t>(record.Number("ChaChaCounter"));
                const std::vector<unsigned char> expected = record.Bytes("ChaChaKeystream");
                // The keystream is drawn in one call, in uneven pieces and a
                // byte at a time: the pieces continue one stream.
                const std::vector<unsigned char> zeros(expected.size());
                for (const testvectors::Feed feed : testvectors::kAllFeeds) {
                    // A new object per feed, so that every feed starts at the record's counter.
                    ChaCha20 cipher(key);
                    cipher.Seek(nonce, counter);
                    std::vector<unsigned char> out(expected.size());
                    testvectors::FeedMessage(
                        zeros, feed, [&](const unsigned char* piece, std::size_t len) {
                            const auto at = piece - zeros.data();
                            cipher.Keystream(Span<std::byte>(
                                reinterpret_cast<std::byte*>(out.data() + at), len));
                        });
                    EXPECT_EQ(out, expected) << testvectors::FeedName(feed);
                }
            });
    }
}

TEST(ChaCha20, NewObjectStartsAtBlockZeroOfNonceZero)
{
    std::array<std::byte, ChaCha20::KEYLEN> key{};
    key[0] = std::byte{7};
    std::array<std::byte, 100> fresh{}, sought{};
    ChaCha20 a(key);
    a.Keystream(fresh);
    ChaCha20 b(key);
    // Drawing 10 bytes first moves b off the start, so the equality shows that Seek returns to it;
    // 100 bytes cross from block 0 into block 1.
    b.Keystream(Span<std::byte>(sought.data(), 10));
    b.Seek(ChaCha20::Nonce96{}, 0);  // back to the start
    b.Keystream(sought);
    EXPECT_EQ(fresh, sought);
}

}  // namespace
