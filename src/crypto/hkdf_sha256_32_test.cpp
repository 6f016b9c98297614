/*
 * Tests the HKDF class against RFC 5869 vectors from a data file, against a direct HMAC of info ||
 * 0x01, for the wipe on destruction and for the abort on long info. Most tests use placement new
 * into a 32-byte buffer, so they can read the pseudo-random key, and they call the destructor by
 * hand.
 */
#include "crypto/hkdf_sha256_32.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "crypto/hmac_sha256.h"
#include "test_support/vector_file.h"

namespace {

std::string AsString(const std::vector<unsigned char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::vector<unsigned char> Expand(CHKDF_HMAC_SHA256_L32& hkdf, const std::string& info)
{
    std::vector<unsigned char> out(32);
    hkdf.Expand32(info, out.data());
    return out;
}

// The object's bytes are its pseudo-random key (it holds nothing else), so a
// test can build it in a buffer of its own and watch the key.
static_assert(sizeof(CHKDF_HMAC_SHA256_L32) == 32);

TEST(HkdfSha256L32, MatchesRfc5869)
{
    testvectors::ForEach(
        DUNMARK_SRC_DIR "/crypto/testdata/hkdf_rfc5869.txt",
        {"Ikm", "Salt", "Info", "L", "Prk", "Okm"}, [](testvectors::Record& record) {
            const std::vector<unsigned char> ikm = record.Bytes("Ikm");
            const std::vector<unsigned char> okm = record.Bytes("Okm");
            // The vector's L must match the expected output length. Only vectors of at least 32
            // bytes can be checked, against their first 32 bytes.
            ASSERT_EQ(okm.size(), record.Number("L"));
            ASSERT_GE(okm.size(), 32u);
            alignas(CHKDF_HMAC_SHA256_L32) unsigned char storage[32];
            auto* hkdf = new (storage)
                CHKDF_HMAC_SHA256_L32(ikm.data(), ikm.size(), AsString(record.Bytes("Salt")));
            // The object holds only its key, so after construction the buffer must equal the
            // vector's Prk.
            EXPECT_EQ(std::vector<unsigned char>(storage, storage + 32), record.Bytes("Prk"));
            const std::string info = AsString(record.Bytes("Info"));
            EXPECT_EQ(Expand(*hkdf, info),
                      std::vector<unsigned char>(okm.begin(), okm.begin() + 32));
            // Expanding again gives the same bytes: the object is not changed.
            EXPECT_EQ(Expand(*hkdf, info),
                      std::vector<unsigned char>(okm.begin(), okm.begin() + 32));
            // Placement new leaves destruction to the test, and this call also wipes the buffer.
            hkdf->~CHKDF_HMAC_SHA256_L32();
        });
}

TEST(HkdfSha256L32, DestructorWipesThePseudoRandomKey)
{
    alignas(CHKDF_HMAC_SHA256_L32) unsigned char storage[32];
    const unsigned char ikm[] = {1, 2, 3};
    auto* hkdf = new (storage) CHKDF_HMAC_SHA256_L32(ikm, sizeof(ikm), "salt");
    const std::array<unsigned char, 32> zero{};
    // The key must be nonzero first, or the zero check after destruction would prove nothing.
    ASSERT_NE(std::memcmp(storage, zero.data(), 32), 0);
    hkdf->~CHKDF_HMAC_SHA256_L32();
    EXPECT_EQ(std::memcmp(storage, zero.data(), 32), 0);
}

TEST(HkdfSha256L32, ExpandIsOneHmacOfInfoAndOne)
{
    // Output = HMAC-SHA256(PRK, info || 0x01) for info lengths up to the
    // 128-byte limit; distinct infos give distinct keys.
    const unsigned char ikm[] = {9, 8, 7, 6};
    alignas(CHKDF_HMAC_SHA256_L32) unsigned char storage[32];
    auto* hkdf = new (storage) CHKDF_HMAC_SHA256_L32(ikm, sizeof(ikm), "");
    std::vector<std::vector<unsigned char>> seen;
    // The lengths sit around SHA-256's 64-byte block and end at the 128-byte limit. For example,
    // 63 bytes of info plus the 0x01 byte fill exactly one block.
    for (const std::size_t len : {0, 1, 31, 32, 55, 56, 63, 64, 127, 128}) {
        const std::string info(len, 'i');
        std::string message = info + '\x01';
        std::vector<unsigned char> expected(32);
        // The expected value comes from the key read out of the buffer, without going through
        // Expand32.
        CHMAC_SHA256(storage, 32)
            .Write(reinterpret_cast<const unsigned char*>(message.data()), message.size())
            .Finalize(expected.data());
        const std::vector<unsigned char> got = Expand(*hkdf, info);
        EXPECT_EQ(got, expected) << len;
        for (const auto& other : seen) EXPECT_NE(got, other) << len;
        seen.push_back(got);
    }
    hkdf->~CHKDF_HMAC_SHA256_L32();
}

TEST(HkdfSha256L32DeathTest, InfoLongerThan128BytesAborts)
{
    const unsigned char ikm[] = {1};
    CHKDF_HMAC_SHA256_L32 hkdf(ikm, sizeof(ikm), "salt");
    unsigned char out[32];
    // The pattern matches the standard assert report with file, function signature and failed
    // condition. It depends on assertions being enabled.
    EXPECT_DEATH(hkdf.Expand32(std::string(129, 'x'), out),
                 "crypto/hkdf_sha256_32\\.cpp:[0-9]+: void "
                 "CHKDF_HMAC_SHA256_L32::Expand32\\(const std::string&, unsigned char\\*\\): "
                 "Assertion `info\\.size\\(\\) <= 128' failed\\.");
}

}  // namespace
