/* The C-linkage functions of both archives and the platform layer, called
 * from C through the installed headers. */

#include <stdio.h>
#include <string.h>

#include "crypto/ml-kem-768/cbd.h"
#include "crypto/ml-kem-768/symmetric-shake.h"
#include "libdunmarkpqc/dilithium/ref/rounding.h"
#include "libdunmarkpqc/sphincsplus/ref/hash.h"
#include "libdunmarkpqc/sphincsplus/ref/thash.h"
#include "libdunmarkpqc/sphincsplus/ref/utilsx1.h"
#include "libdunmarkpqc/sphincsplus/ref/wotsx1.h"
#include "platform/fips202_spx.h"
#include "platform/spx_address.h"

int CLinkageFailures(void);

static int Check(const char* what, long long got, long long want)
{
    if (got == want) return 0;
    printf("%s: got %lld, want %lld\n", what, got, want);
    return 1;
}

int CLinkageFailures(void)
{
    int failures = 0;

    /* The noise PRF is SHAKE256(key || nonce). Python:
     * hashlib.shake_256(bytes(32) + b'\0').hexdigest(32). */
    static const uint8_t kPrf[32] = {0xc0, 0x3f, 0xcc, 0x81, 0xe7, 0x36, 0x09, 0x87,
                                     0x5b, 0x3b, 0x98, 0xcb, 0x94, 0x1c, 0x78, 0x06,
                                     0x58, 0x5a, 0xf7, 0xce, 0x36, 0x76, 0xbe, 0x1a,
                                     0xc5, 0xf5, 0xef, 0x96, 0xdc, 0xd5, 0x2c, 0x5a};
    uint8_t key[MLKEM768_SYMBYTES] = {0};
    uint8_t prf[32];
    PQCLEAN_MLKEM768_CLEAN_kyber_shake256_prf(prf, sizeof prf, key, 0);
    failures += Check("kyber_shake256_prf", memcmp(prf, kPrf, sizeof prf), 0);

    /* Byte 0x03 gives coefficients (1 + 1) - (0 + 0) = 2 and 0 in turn. */
    uint8_t noise[MLKEM768_NOISEBYTES];
    memset(noise, 0x03, sizeof noise);
    poly r;
    PQCLEAN_MLKEM768_CLEAN_poly_cbd_eta1(&r, noise);
    failures += Check("poly_cbd_eta1[0]", r.coeffs[0], 2);
    failures += Check("poly_cbd_eta1[255]", r.coeffs[MLKEM768_N - 1], 0);

    /* 12345 = 2 * 2^13 - 4039. */
    int32_t a0 = 0;
    failures += Check("power2round high", pqcrystals_dilithium2_ref_power2round(&a0, 12345), 2);
    failures += Check("power2round low", a0, -4039);

    failures += Check("SPX_bytes_to_ull",
                      (long long)SPX_bytes_to_ull((const unsigned char*)"\1\2", 2), 258);
    return failures;
}
