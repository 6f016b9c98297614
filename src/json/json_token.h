// The JSON tokenizer: the one place of the library that reads JSON text.

#ifndef DUNMARK_JSON_JSON_TOKEN_H
#define DUNMARK_JSON_JSON_TOKEN_H

#include <cstdint>
#include <string>

// Token codes returned by NextJsonToken. The values are fixed: callers test
// them by value and by range (NullLiteral to StringLiteral are the scalars).
enum class JsonToken : std::int32_t {
    Invalid = -1,        // malformed input at the current position
    EndOfInput = 0,      // nothing but whitespace (or nothing at all) is left
    ObjectOpen = 1,      // '{'
    ObjectClose = 2,     // '}'
    ArrayOpen = 3,       // '['
    ArrayClose = 4,      // ']'
    Colon = 5,           // ':'
    Comma = 6,           // ','
    NullLiteral = 7,     // null
    TrueLiteral = 8,     // true
    FalseLiteral = 9,    // false
    NumberLiteral = 10,  // a number; its text exactly as written
    StringLiteral = 11,  // a string; its decoded bytes
};

// Decodes the contents of one string token: takes raw bytes and decoded
// escape values one at a time, checks the UTF-8 structure and the pairing of
// surrogates, and appends every complete character, re-encoded as UTF-8, to
// `target`.
//
// Accepted beyond strict UTF-8: overlong forms (re-encoded in the shortest
// form, so C0 80 becomes one NUL byte) and four-byte forms above U+10FFFF up
// to 0x1FFFFF (re-encoded unchanged). Surrogate halves pair up whether each
// came raw or as an escape; a decoded string never holds a surrogate.
//
// The string is well formed when, after its last byte, `valid` is true and
// both `bitsPending` and `highSurrogate` are 0. Once `valid` is false it stays
// false and what `target` holds is meaningless.
// WARNING: does not own `target`; it must outlive the accumulator.
struct Utf8Accumulator {
    std::string& target;
    bool valid = true;
    std::uint32_t codePoint = 0;      // code point being assembled
    std::uint32_t bitsPending = 0;    // payload bits still expected: 18, 12, 6 or 0
    std::uint32_t highSurrogate = 0;  // a high surrogate waiting for its low half, or 0

    // Feeds one raw byte of the string, or the byte a one-letter escape
    // stands for.
    void PushByte(unsigned char b);
    // Feeds one 16-bit code unit of a \u escape (0x0000 to 0xFFFF).
    void PushCodePoint(std::uint32_t u);
};

// Reads the next token from [begin, end); the input need not end with a NUL
// byte and nothing outside the range is read. Leading whitespace (space, tab,
// line feed, carriage return only) is skipped.
//
// On return `tokenText` holds the number's text exactly as written, or the
// string's decoded bytes without the quotation marks; for every other result
// it is empty. `consumed` is the count of bytes from `begin` through the last
// byte of the token, skipped whitespace included; it is 0 for EndOfInput and
// Invalid. The caller advances `begin` by `consumed` before the next call.
//
// Malformed input is reported only as JsonToken::Invalid; nothing is thrown
// for it. Only the standard library's allocation or length errors escape.
// WARNING: no delimiter is required after a literal or number: "nullx" gives
// NullLiteral (consumed 4) and "12abc" the number 12, leaving the rest for the
// next call. An incomplete fraction or exponent ("1.", "1e+") is Invalid as a
// whole, never a shorter number.
JsonToken NextJsonToken(std::string& tokenText, unsigned& consumed, const char* begin,
                        const char* end);

#endif  // DUNMARK_JSON_JSON_TOKEN_H
