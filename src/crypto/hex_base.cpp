/*
 * Converts between bytes and hexadecimal text through two tables built at compile time: HexStr
 * copies each byte's two lower-case digits from a 256-entry pair table into a string sized in
 * advance, and HexDigit maps any character through a 256-entry table to 0..15 or -1.
 */
#include "crypto/hex_base.h"

#include <array>
#include <cassert>
#include <cstring>

namespace {
// Entry b: the digit value of byte b, or -1.
constexpr std::array<signed char, 256> p_util_hexdigit = [] {
    std::array<signed char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        table[b] = b >= '0' && b <= '9'   ? static_cast<signed char>(b - '0')
                   : b >= 'a' && b <= 'f' ? static_cast<signed char>(b - 'a' + 10)
                   : b >= 'A' && b <= 'F' ? static_cast<signed char>(b - 'A' + 10)
                                          : static_cast<signed char>(-1);
    }
    return table;
}();
}  // namespace

std::string HexStr(Span<const unsigned char> s)
{
    // Entry i: the two lower-case digits of i, high digit first.
    static constexpr std::array<std::array<char, 2>, 256> byte_to_hex = [] {
        constexpr char kDigits[] = "0123456789abcdef";
        std::array<std::array<char, 2>, 256> table{};
        // Example: byte 0x1a gives kDigits[1] and kDigits[10], that is "1a".
        for (int i = 0; i < 256; ++i) table[i] = {kDigits[i >> 4], kDigits[i & 15]};
        return table;
    }();

    std::string rv(s.size() * 2, '\0');
    char* it = rv.data();
    for (const unsigned char v : s) {
        std::memcpy(it, byte_to_hex[v].data(), 2);
        it += 2;
    }
    assert(it == rv.data() + rv.size());
    return rv;
}

// The cast to unsigned char stops bytes above 127 from indexing below the table where char is
// signed.
signed char HexDigit(char c) { return p_util_hexdigit[static_cast<unsigned char>(c)]; }
