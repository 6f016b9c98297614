#ifndef DUNMARK_TEST_SUPPORT_SHAKE_CHECK_H
#define DUNMARK_TEST_SUPPORT_SHAKE_CHECK_H

// Test support shared by the tests of the Keccak core and of the two SHAKE
// interfaces: one check of a SHAKE implementation against a vector file.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "test_support/vector_file.h"

namespace testvectors {

// A SHAKE implementation under test: a one-shot function and the incremental
// calls on one state that the test owns (`start` begins a fresh absorption,
// `finish` releases whatever `start` set up).
struct ShakeUnderTest {
    std::function<void(uint8_t* out, std::size_t outlen, const uint8_t* in, std::size_t inlen)>
        one_shot;
    std::function<void()> start;
    std::function<void(const uint8_t* in, std::size_t inlen)> absorb;
    std::function<void()> finalize;
    std::function<void(uint8_t* out, std::size_t outlen)> squeeze;
    std::function<void()> finish;
};

// Checks `shake` against every record of the SHAKE file `path` (`Input` or
// `Length`, and `Output`): one-shot, and incrementally with the input absorbed
// and the output squeezed whole, in pieces and byte by byte, in every
// combination.
inline void CheckShakeFile(const std::string& path, const ShakeUnderTest& shake)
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
                std::vector<uint8_t> got(expected.size(), 0xaa);
                FeedMessage(expected, squeeze, [&](const uint8_t* at, std::size_t len) {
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

#endif  // DUNMARK_TEST_SUPPORT_SHAKE_CHECK_H
