#include "crypto/ml-kem-768/cbd.h"

#include "platform/byte_order.h"

namespace {

// The 4 bytes at `x` as a little-endian integer, whatever the processor's
// byte order.
inline uint32_t load32_littleendian(const uint8_t* x) { return ReadLE32(x); }

// Each step turns 4 bytes into 8 coefficients: adding the even and the odd
// bits gives, in every 2-bit field of d, the number of set bits in that field
// of t; each coefficient is the difference of two neighbouring fields.
void cbd2(poly* r, const uint8_t* buf)
{
    for (unsigned i = 0; i < kMlkemN / 8; ++i) {
        const uint32_t t = load32_littleendian(buf + 4 * i);
        const uint32_t d = (t & 0x55555555) + ((t >> 1) & 0x55555555);
        for (unsigned j = 0; j < 8; ++j) {
            const int16_t a = static_cast<int16_t>((d >> (4 * j)) & 3);
            const int16_t b = static_cast<int16_t>((d >> (4 * j + 2)) & 3);
            r->coeffs[8 * i + j] = static_cast<int16_t>(a - b);
        }
    }
}

}  // namespace

extern "C" {

void PQCLEAN_MLKEM768_CLEAN_poly_cbd_eta1(poly* r, const uint8_t* buf) { cbd2(r, buf); }

void PQCLEAN_MLKEM768_CLEAN_poly_cbd_eta2(poly* r, const uint8_t* buf) { cbd2(r, buf); }

}  // extern "C"
