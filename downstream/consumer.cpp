// Calls one function of each installed archive through the installed headers
// and compares the results with published or independently computed values.
// Exit status 0 when all agree; otherwise one line per difference.

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "crypto/hex_base.h"
#include "crypto/hmac_sha256.h"
#include "libdunmarkpqc/sphincsplus/ref/thash.h"
#include "platform/sha256.h"

extern "C" int CLinkageFailures(void);

namespace {

int failures = 0;

void Expect(const char* what, const std::string& got, const char* want)
{
    if (got != want) {
        std::printf("%s: got %s, want %s\n", what, got.c_str(), want);
        ++failures;
    }
}

}  // namespace

int main()
{
    // libdunmarkconsensus: RFC 4231 test case 2.
    const char* key = "Jefe";
    const char* data = "what do ya want for nothing?";
    std::array<unsigned char, CHMAC_SHA256::OUTPUT_SIZE> mac;
    CHMAC_SHA256(reinterpret_cast<const unsigned char*>(key), std::strlen(key))
        .Write(reinterpret_cast<const unsigned char*>(data), std::strlen(data))
        .Finalize(mac.data());
    Expect("HMAC-SHA256", HexStr(mac),
           "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");

    // The platform layer: FIPS 180-2's "abc".
    std::array<unsigned char, CSHA256::OUTPUT_SIZE> digest;
    CSHA256().Write(reinterpret_cast<const unsigned char*>("abc"), 3).Finalize(digest.data());
    Expect("SHA-256", HexStr(digest),
           "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    // libdunmarkpqc: the tweakable hash is SHAKE256(pub_seed || addr || in)
    // cut to 16 bytes. Python: hashlib.shake_256(bytes(range(16)) + bytes(32)
    // + bytes(range(16))).hexdigest(16).
    spx_ctx ctx{};
    unsigned char in[SPX_N];
    for (unsigned i = 0; i < SPX_N; ++i) ctx.pub_seed[i] = in[i] = static_cast<unsigned char>(i);
    uint32_t addr[8] = {};
    std::array<unsigned char, SPX_N> out;
    SPX_thash(out.data(), in, 1, &ctx, addr);
    Expect("SPX_thash", HexStr(out), "a5e3f21b5d7a0d70dc7c366026aa3104");

    failures += CLinkageFailures();
    if (failures == 0) std::printf("consumer: all results agree\n");
    return failures == 0 ? 0 : 1;
}
