/*
 * Builds the fixed byte pattern that the HMAC checks use as keys and messages.
 */
#include "test_support/hmac_checks.h"

namespace hmacchecks {

std::vector<unsigned char> Pattern(std::size_t len)
{
    std::vector<unsigned char> out(len);
    for (std::size_t i = 0; i < len; ++i) out[i] = static_cast<unsigned char>(i * 31 + 5);
    return out;
}

}  // namespace hmacchecks
