/*
 * Checks the three SHAKE glue functions against recorded outputs from a vector file, one record
 * per call, choosing the function by the record's Function field. Each output buffer gets one
 * extra sentinel byte, so a write past the expected length is caught.
 */
#include "crypto/ml-kem-768/symmetric-shake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support/vector_file.h"

namespace {

// Every record of the glue file: the matrix XOF squeezed for three blocks, the
// noise PRF at lengths 0 to 500 (nothing written past `outlen`), and the
// rejection-key PRF; each against hashlib's SHAKE of the concatenated bytes.
TEST(MlkemSymmetricShake, MatchesHashlibOfConcatenation)
{
    testvectors::ForEach(
        DUNMARK_SRC_DIR "/crypto/ml-kem-768/testdata/shake_glue.txt",
        {"Function", "Seed", "X", "Y", "Key", "Nonce", "Input", "Output"},
        [](testvectors::Record& record) {
            const std::string function = record.Text("Function");
            const std::vector<uint8_t> expected = record.Bytes("Output");
            // One byte longer than expected and filled with 0xaa; that last byte must survive
            // every call, e.g. a 32-byte rkprf output is written into a 33-byte buffer.
            std::vector<uint8_t> out(expected.size() + 1, 0xaa);
            if (function == "absorb") {
                const std::vector<uint8_t> seed = record.Bytes("Seed");
                ASSERT_EQ(seed.size(), kMlkemSymBytes);
                xof_state state{};
                PQCLEAN_MLKEM768_CLEAN_kyber_shake128_absorb(
                    &state, seed.data(), record.Bytes("X").at(0), record.Bytes("Y").at(0));
                // The output must be whole SHAKE128 blocks of 168 bytes, because squeezeblocks
                // writes only full blocks; 504 expected bytes is three blocks.
                ASSERT_EQ(expected.size() % 168, 0u);
                mlkem_fips202_shake128_squeezeblocks(out.data(), expected.size() / 168, &state);
                mlkem_fips202_shake128_ctx_release(&state);
            } else if (function == "prf") {
                const std::vector<uint8_t> key = record.Bytes("Key");
                ASSERT_EQ(key.size(), kMlkemSymBytes);
                // outlen is the expected output's length, so a record with an empty Output checks
                // that nothing at all is written.
                PQCLEAN_MLKEM768_CLEAN_kyber_shake256_prf(out.data(), expected.size(), key.data(),
                                                          record.Bytes("Nonce").at(0));
            } else if (function == "rkprf") {
                const std::vector<uint8_t> key = record.Bytes("Key");
                const std::vector<uint8_t> input = record.Bytes("Input");
                ASSERT_EQ(key.size(), kMlkemSymBytes);
                ASSERT_EQ(input.size(), kMlkemCiphertextBytes);
                ASSERT_EQ(expected.size(), kMlkemSymBytes);
                PQCLEAN_MLKEM768_CLEAN_kyber_shake256_rkprf(out.data(), key.data(), input.data());
            } else {
                FAIL() << "unknown function " << function;
            }
            EXPECT_EQ(out.back(), 0xaa) << function << " wrote past its output";
            // Drops the sentinel so that only the written bytes are compared with the expected
            // ones.
            out.pop_back();
            EXPECT_EQ(out, expected) << function;
        });
}

}  // namespace
