/*
 * Checks a SHAKE implementation against each record of a vector file. It runs the one-shot call
 * first, then the incremental calls for all nine pairings of absorb feed and squeeze feed. Each
 * pairing runs start, absorb, finalize, squeeze and finish in that order on the caller's state.
 */
#include "test_support/shake_check.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testvectors {

void CheckShakeFile(const std::string& path, const ShakeUnderTest& shake)
{
    ForEach(path, {"Input", "Length", "Output"}, [&](Record& record) {
        const std::vector<uint8_t> message = Message(record);
        const std::vector<uint8_t> expected = record.Bytes("Output");
        std::vector<uint8_t> out(expected.size());
        shake.one_shot(out.data(), out.size(), message.data(), message.size());
        EXPECT_EQ(out, expected) << "one-shot, " << message.size() << " bytes";
        for (const Feed absorb : kAllFeeds) {
            for (const Feed squeeze : kAllFeeds) {
                shake.start();
                FeedMessage(message, absorb,
                            [&](const uint8_t* data, std::size_t len) { shake.absorb(data, len); });
                shake.finalize();
                // A byte that no squeeze call writes keeps 0xaa instead of the output.
                std::vector<uint8_t> got(expected.size(), 0xaa);
                FeedMessage(expected, squeeze, [&](const uint8_t* at, std::size_t len) {
                    // The expected bytes only set the cuts: a piece's offset in expected is where
                    // it goes in got.
                    shake.squeeze(got.data() + (at - expected.data()), len);
                });
                shake.finish();
                EXPECT_EQ(got, expected) << "absorbed " << FeedName(absorb) << ", squeezed "
                                         << FeedName(squeeze) << ", " << message.size() << " bytes";
            }
        }
    });
}

}  // namespace testvectors
