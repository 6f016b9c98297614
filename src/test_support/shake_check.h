#ifndef DUNMARK_TEST_SUPPORT_SHAKE_CHECK_H
#define DUNMARK_TEST_SUPPORT_SHAKE_CHECK_H

// Test support shared by the tests of the Keccak core and of the two SHAKE
// interfaces: one check of a SHAKE implementation against a vector file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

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
void CheckShakeFile(const std::string& path, const ShakeUnderTest& shake);

}  // namespace testvectors

#endif  // DUNMARK_TEST_SUPPORT_SHAKE_CHECK_H
