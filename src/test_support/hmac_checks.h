#ifndef DUNMARK_TEST_SUPPORT_HMAC_CHECKS_H
#define DUNMARK_TEST_SUPPORT_HMAC_CHECKS_H

// The checks shared by the HMAC-SHA256 and HMAC-SHA512 tests, for a MAC class
// `Mac` over the hasher `Hash` with block length `kBlockSize`.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "test_support/vector_file.h"

namespace hmacchecks {

// `len` bytes of a fixed pattern: byte i is (i * 31 + 5) mod 256.
std::vector<unsigned char> Pattern(std::size_t len);

template <typename Mac>
std::vector<unsigned char> MacOf(const std::vector<unsigned char>& key,
                                 const std::vector<unsigned char>& data)
{
    std::vector<unsigned char> out(Mac::OUTPUT_SIZE);
    Mac(key.data(), key.size()).Write(data.data(), data.size()).Finalize(out.data());
    return out;
}

template <typename Hash>
std::vector<unsigned char> HashOf(const std::vector<unsigned char>& data)
{
    std::vector<unsigned char> out(Hash::OUTPUT_SIZE);
    Hash().Write(data.data(), data.size()).Finalize(out.data());
    return out;
}

// Every record of the vector files (`Key`, `Data` and the code in `field`),
// with the message fed one-shot, in pieces and byte by byte.
template <typename Mac>
void CheckVectorFiles(const std::vector<std::string>& paths, const std::string& field)
{
    for (const std::string& path : paths) {
        testvectors::ForEach(path, {"Key", "Data", field}, [&](testvectors::Record& record) {
            const std::vector<unsigned char> key = record.Bytes("Key");
            testvectors::ExpectDigest([&] { return Mac(key.data(), key.size()); },
                                      record.Bytes("Data"), record.Bytes(field));
        });
    }
}

// Keys longer than a block act as their digest; shorter keys act as themselves
// padded with zeros to a block; a key of exactly one block is used as it is.
template <typename Mac, typename Hash, std::size_t kBlockSize>
void CheckEquivalentKeys()
{
    struct Case {
        const char* what;
        std::vector<unsigned char> key, same_as;
    };
    std::vector<unsigned char> padded = Pattern(20);
    padded.resize(kBlockSize, 0);
    const Case cases[] = {
        {"B + 1 bytes", Pattern(kBlockSize + 1), HashOf<Hash>(Pattern(kBlockSize + 1))},
        {"2B + 3 bytes", Pattern(2 * kBlockSize + 3), HashOf<Hash>(Pattern(2 * kBlockSize + 3))},
        {"empty", {}, std::vector<unsigned char>(kBlockSize, 0)},
        {"L zero bytes", std::vector<unsigned char>(Mac::OUTPUT_SIZE, 0), {}},
        {"20 bytes", Pattern(20), padded},
    };
    const std::vector<unsigned char> message = Pattern(77);
    for (const Case& c : cases) {
        EXPECT_EQ(MacOf<Mac>(c.key, message), MacOf<Mac>(c.same_as, message)) << c.what;
    }
    EXPECT_NE(MacOf<Mac>(Pattern(kBlockSize), message),
              MacOf<Mac>(HashOf<Hash>(Pattern(kBlockSize)), message));
}

}  // namespace hmacchecks

#endif  // DUNMARK_TEST_SUPPORT_HMAC_CHECKS_H
