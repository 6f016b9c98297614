#ifndef DUNMARK_CRYPTO_HEX_BASE_H
#define DUNMARK_CRYPTO_HEX_BASE_H

#include <string>

#include "span.h"

// Lower-case hexadecimal text of `s`: two digits per byte, high digit first,
// in input order; no prefix or separator. An empty span gives "".
// Throws only the standard library's length or allocation error of the result.
std::string HexStr(Span<const unsigned char> s);

// The value 0..15 of `c` as a hexadecimal digit ('0'-'9', 'a'-'f', 'A'-'F'),
// or -1 for every other byte value, including those with the high bit set.
signed char HexDigit(char c);

#endif  // DUNMARK_CRYPTO_HEX_BASE_H
