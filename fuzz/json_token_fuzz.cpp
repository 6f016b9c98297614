// Walks an input token by token and checks every token against what the
// bytes at its position say it must be. Strings are compared with a plain
// decoder that feeds every byte and escape to the accumulator one at a time,
// so the tokenizer's shortcuts for runs of well-formed bytes are checked
// against the byte-by-byte rules.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "json/json_token.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes the string that starts after its opening quotation mark at `p`.
// Returns true for a well-formed string, with its bytes in `out` and `close`
// at its closing quotation mark.
bool DecodeStringPlainly(const char* p, const char* end, std::string& out, const char*& close)
{
    constexpr char kEscapeLetters[] = "\"\\/bfnrt";
    constexpr char kEscapeBytes[] = "\"\\/\b\f\n\r\t";
    out.clear();
    Utf8Accumulator acc{out};
    while (p < end) {
        const auto b = static_cast<unsigned char>(*p);
        if (b == '"') {
            close = p;
            return acc.valid && acc.bitsPending == 0 && acc.highSurrogate == 0;
        }
        if (b < 0x20) return false;
        if (b != '\\') {
            acc.PushByte(b);
            ++p;
            continue;
        }
        if (end - p < 2) return false;
        if (p[1] == 'u') {
            if (end - p < 7) return false;
            std::uint32_t u = 0;
            for (int i = 2; i < 6; ++i) {
                const int v = HexDigitValue(p[i]);
                if (v < 0) return false;
                u = u * 16 + static_cast<std::uint32_t>(v);
            }
            acc.PushCodePoint(u);
            p += 6;
            continue;
        }
        const char* letter = p[1] == '\0' ? nullptr : std::strchr(kEscapeLetters, p[1]);
        if (letter == nullptr) return false;
        acc.PushByte(static_cast<unsigned char>(kEscapeBytes[letter - kEscapeLetters]));
        p += 2;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* p = reinterpret_cast<const char*>(data);
    const char* const end = p + size;
    std::string text = "text of an earlier token";
    std::string expected;
    unsigned consumed = 7;
    while (true) {
        const JsonToken token = NextJsonToken(text, consumed, p, end);
        const char* c = p;
        while (c < end && IsSpace(*c)) ++c;
        if (c == end) {
            FUZZ_CHECK(token == JsonToken::EndOfInput && consumed == 0 && text.empty());
            return 0;
        }
        if (token == JsonToken::Invalid) {
            FUZZ_CHECK(consumed == 0 && text.empty());
            const char* close = nullptr;
            if (*c == '"') FUZZ_CHECK(!DecodeStringPlainly(c + 1, end, expected, close));
            p = c + 1;  // go on from the next byte
            continue;
        }
        FUZZ_CHECK(consumed > static_cast<unsigned>(c - p) &&
                   consumed <= static_cast<std::size_t>(end - p));
        const char* const after = p + consumed;
        switch (*c) {
            case '{':
                FUZZ_CHECK(token == JsonToken::ObjectOpen && after == c + 1);
                break;
            case '}':
                FUZZ_CHECK(token == JsonToken::ObjectClose && after == c + 1);
                break;
            case '[':
                FUZZ_CHECK(token == JsonToken::ArrayOpen && after == c + 1);
                break;
            case ']':
                FUZZ_CHECK(token == JsonToken::ArrayClose && after == c + 1);
                break;
            case ':':
                FUZZ_CHECK(token == JsonToken::Colon && after == c + 1);
                break;
            case ',':
                FUZZ_CHECK(token == JsonToken::Comma && after == c + 1);
                break;
            case 'n':
                FUZZ_CHECK(token == JsonToken::NullLiteral && after == c + 4 &&
                           std::memcmp(c, "null", 4) == 0);
                break;
            case 't':
                FUZZ_CHECK(token == JsonToken::TrueLiteral && after == c + 4 &&
                           std::memcmp(c, "true", 4) == 0);
                break;
            case 'f':
                FUZZ_CHECK(token == JsonToken::FalseLiteral && after == c + 5 &&
                           std::memcmp(c, "false", 5) == 0);
                break;
            case '"': {
                const char* close = nullptr;
                FUZZ_CHECK(token == JsonToken::StringLiteral);
                FUZZ_CHECK(DecodeStringPlainly(c + 1, end, expected, close));
                FUZZ_CHECK(text == expected && after == close + 1);
                break;
            }
            default:
                FUZZ_CHECK(*c == '-' || (*c >= '0' && *c <= '9'));
                FUZZ_CHECK(token == JsonToken::NumberLiteral && text == std::string(c, after));
                // The number ends at a byte that cannot continue it: no digit, no
                // second fraction or exponent.
                if (after < end) {
                    const bool hasExponent = text.find_first_of("eE") != std::string::npos;
                    const bool hasFraction = text.find('.') != std::string::npos;
                    FUZZ_CHECK(!(*after >= '0' && *after <= '9'));
                    FUZZ_CHECK(hasExponent || (*after != 'e' && *after != 'E'));
                    FUZZ_CHECK(hasExponent || hasFraction || *after != '.');
                }
                break;
        }
        if (token != JsonToken::NumberLiteral && token != JsonToken::StringLiteral) {
            FUZZ_CHECK(text.empty());
        }
        p = after;
    }
}
