/*
 * Tests CSipHasher under the key 00..0f: against two vector files of lengths and outputs, with
 * each message fed every way kAllFeeds lists; across repeated and midway Finalize calls; and
 * against a one-bit change in either key word.
 */
#include "platform/siphash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "test_support/vector_file.h"

namespace {

// Key 00 01 .. 0f as the two little-endian words.
constexpr uint64_t kK0 = 0x0706050403020100ULL;
constexpr uint64_t kK1 = 0x0f0e0d0c0b0a0908ULL;

TEST(SipHasher, MatchesPaperAndModelValues)
{
    for (const char* file : {DUNMARK_SRC_DIR "/platform/testdata/siphash_paper.txt",
                             DUNMARK_SRC_DIR "/platform/testdata/siphash_model.txt"}) {
        testvectors::ForEach(
            file, {"SipHashLength", "SipHashOutput"}, [](testvectors::Record& record) {
                std::vector<unsigned char> message(record.Number("SipHashLength"));
                // Message byte i is i, wrapping past 255 through the cast, so a length of 3 gives
                // 00 01 02.
                for (std::size_t i = 0; i < message.size(); ++i) {
                    message[i] = static_cast<unsigned char>(i);
                }
                // The output is hex text; base 16 parses it into the 64-bit value.
                const uint64_t expected = std::stoull(record.Text("SipHashOutput"), nullptr, 16);
                for (const testvectors::Feed feed : testvectors::kAllFeeds) {
                    // A fresh hasher per feed keeps one split's failure apart from the others.
                    CSipHasher hasher(kK0, kK1);
                    testvectors::FeedMessage(message, feed,
                                             [&](const unsigned char* data, std::size_t len) {
                                                 hasher.Write(Span<const unsigned char>(data, len));
                                             });
                    EXPECT_EQ(hasher.Finalize(), expected)
                        << testvectors::FeedName(feed) << ", " << message.size() << " bytes";
                }
            });
    }
}

TEST(SipHasher, FinalizeLeavesTheHasherUsable)
{
    // Finalize midway, then go on writing: both values match fresh hashers.
    const std::vector<unsigned char> message = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    CSipHasher hasher(kK0, kK1);
    hasher.Write(Span<const unsigned char>(message.data(), 5));
    const uint64_t first = hasher.Finalize();
    EXPECT_EQ(hasher.Finalize(), first);
    EXPECT_EQ(CSipHasher(kK0, kK1).Write(Span<const unsigned char>(message.data(), 5)).Finalize(),
              first);
    // Six more bytes after Finalize must match a hasher given all eleven at once, since Finalize
    // only reads the state.
    EXPECT_EQ(hasher.Write(Span<const unsigned char>(message.data() + 5, 6)).Finalize(),
              CSipHasher(kK0, kK1).Write(message).Finalize());
}

TEST(SipHasher, EachKeyWordMatters)
{
    const std::vector<unsigned char> message = {'a', 'b', 'c'};
    const uint64_t base = CSipHasher(kK0, kK1).Write(message).Finalize();
    EXPECT_NE(CSipHasher(kK0 ^ 1, kK1).Write(message).Finalize(), base);
    // Bit 0 of k0 and bit 63 of k1 test both ends of the key.
    EXPECT_NE(CSipHasher(kK0, kK1 ^ (uint64_t{1} << 63)).Write(message).Finalize(), base);
}

}  // namespace
