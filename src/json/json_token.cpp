// The JSON tokenizer and the string decoder: the one place of the library
// that reads JSON text.

#include "json/json_token.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "json/byte_scan.h"

namespace {

// Bytes that may stand unescaped in a string and need no UTF-8 decoding:
// 0x20 to 0x7F except the quotation mark and the backslash.
constexpr std::array<bool, 256> MakePlainStringBytes()
{
    std::array<bool, 256> table{};
    for (int b = 0x20; b < 0x80; ++b) table[b] = b != '"' && b != '\\';
    return table;
}
constexpr std::array<bool, 256> kPlainStringByte = MakePlainStringBytes();

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

using json_bytes::AnyByteBelow;
using json_bytes::AnyByteEquals;
using json_bytes::kHighBits;
using json_bytes::kOnes;
using json_bytes::Load8;

// True when all eight bytes are plain string bytes (kPlainStringByte).
constexpr bool AllPlain8(std::uint64_t v)
{
    return !AnyByteBelow(v, 0x20) && (v & kHighBits) == 0 && !AnyByteEquals(v, '"') &&
           !AnyByteEquals(v, '\\');
}

// Skips whitespace; indentation comes in long runs of spaces, taken eight
// at a time.
const char* SkipWhitespace(const char* p, const char* end)
{
    while (p < end) {
        if (*p == ' ' && end - p >= 8 && Load8(p) == kOnes * ' ') {
            p += 8;
        } else if (IsJsonSpace(*p)) {
            ++p;
        } else {
            break;
        }
    }
    return p;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Value of one hexadecimal digit, or -1.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends the UTF-8 form of cp (at most 0x1FFFFF), shortest form.
void AppendUtf8(std::string& out, std::uint32_t cp)
{
    char buf[4];
    std::size_t n;
    if (cp <= 0x7F) {
        buf[0] = static_cast<char>(cp);
        n = 1;
    } else if (cp <= 0x7FF) {
        buf[0] = static_cast<char>(0xC0 | (cp >> 6));
        buf[1] = static_cast<char>(0x80 | (cp & 0x3F));
        n = 2;
    } else if (cp <= 0xFFFF) {
        buf[0] = static_cast<char>(0xE0 | (cp >> 12));
        buf[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        buf[2] = static_cast<char>(0x80 | (cp & 0x3F));
        n = 3;
    } else {
        buf[0] = static_cast<char>(0xF0 | (cp >> 18));
        buf[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        buf[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        buf[3] = static_cast<char>(0x80 | (cp & 0x3F));
        n = 4;
    }
    out.append(buf, n);
}

// One complete character, however it arrived: pairs surrogates and appends.
void CodePointStep(Utf8Accumulator& acc, std::uint32_t cp)
{
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        if (acc.highSurrogate != 0) {
            acc.valid = false;  // the waiting one stays
        } else {
            acc.highSurrogate = cp;
        }
        return;
    }
    if (cp >= 0xDC00 && cp <= 0xDFFF) {
        if (acc.highSurrogate == 0) {
            acc.valid = false;
            return;
        }
        AppendUtf8(acc.target, 0x10000 + ((acc.highSurrogate - 0xD800) << 10) + (cp - 0xDC00));
        acc.highSurrogate = 0;
        return;
    }
    if (acc.highSurrogate != 0) {
        acc.valid = false;  // a high surrogate must be followed at once by a low one
        return;
    }
    AppendUtf8(acc.target, cp);
}

// Length of a well-formed, shortest-form, non-surrogate UTF-8 sequence of up
// to 0x1FFFFF starting at p, or 0. Such a sequence decodes and re-encodes to
// itself, so it can be copied as it stands.
std::size_t PlainSequenceLength(const char* p, const char* end)
{
    const auto b = static_cast<unsigned char>(p[0]);
    const auto avail = end - p;
    if (b >= 0xC2 && b <= 0xDF) {
        return avail >= 2 && IsContinuation(p[1]) ? 2 : 0;
    }
    if (b >= 0xE0 && b <= 0xEF) {
        if (avail < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2])) return 0;
        const auto b1 = static_cast<unsigned char>(p[1]);
        if (b == 0xE0 && b1 < 0xA0) return 0;   // overlong
        if (b == 0xED && b1 >= 0xA0) return 0;  // surrogate half
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF7) {
        if (avail < 4 || !IsContinuation(p[1]) || !IsContinuation(p[2]) || !IsContinuation(p[3])) {
            return 0;
        }
        if (b == 0xF0 && static_cast<unsigned char>(p[1]) < 0x90) return 0;  // overlong
        return 4;
    }
    return 0;
}

JsonToken ReadLiteral(const char* p, const char* end, const char* word, std::size_t length,
                      JsonToken token, const char* begin, unsigned& consumed)
{
    if (static_cast<std::size_t>(end - p) < length || std::memcmp(p, word, length) != 0) {
        return JsonToken::Invalid;
    }
    consumed = static_cast<unsigned>(p + length - begin);
    return token;
}

JsonToken ReadNumber(std::string& tokenText, unsigned& consumed, const char* begin, const char* p,
                     const char* end)
{
    const char* const start = p;
    // Leading-zero test: "01", "-01" and "00" are not numbers.
    const char* d = IsDigit(*p) ? p : p + 1;
    if (d < end && *d == '0' && d + 1 < end && IsDigit(d[1])) return JsonToken::Invalid;
    if (*p == '-') {
        ++p;
        if (p == end || !IsDigit(*p)) return JsonToken::Invalid;
    }
    while (p < end && IsDigit(*p)) ++p;
    if (p < end && *p == '.') {
        ++p;
        if (p == end || !IsDigit(*p)) return JsonToken::Invalid;
        while (p < end && IsDigit(*p)) ++p;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p == end) return JsonToken::Invalid;
        if (*p == '+' || *p == '-') {
            ++p;
            if (p == end) return JsonToken::Invalid;
        }
        if (!IsDigit(*p)) return JsonToken::Invalid;
        while (p < end && IsDigit(*p)) ++p;
    }
    tokenText.assign(start, p);
    consumed = static_cast<unsigned>(p - begin);
    return JsonToken::NumberLiteral;
}

// Decodes the string whose opening quotation mark is at `quote` straight into
// tokenText (emptied by the caller), which therefore keeps its capacity from
// call to call. On failure tokenText is emptied again.
JsonToken ReadString(std::string& tokenText, unsigned& consumed, const char* begin,
                     const char* quote, const char* end)
{
    Utf8Accumulator acc{tokenText};
    const char* p = quote + 1;
    while (p < end) {
        const auto b = static_cast<unsigned char>(*p);
        const bool idle = acc.bitsPending == 0 && acc.highSurrogate == 0;
        if (kPlainStringByte[b] && idle) {
            // A run of plain bytes is copied at once.
            const char* run = p + 1;
            while (end - run >= 8 && AllPlain8(Load8(run))) run += 8;
            while (run < end && kPlainStringByte[static_cast<unsigned char>(*run)]) ++run;
            tokenText.append(p, run);
            p = run;
            continue;
        }
        if (b == '"') {
            if (acc.valid && acc.bitsPending == 0 && acc.highSurrogate == 0) {
                consumed = static_cast<unsigned>(p + 1 - begin);
                return JsonToken::StringLiteral;
            }
            break;
        }
        if (b < 0x20) break;  // raw control bytes are not allowed
        if (b == '\\') {
            if (end - p < 2) break;
            switch (p[1]) {
                case '"':
                    acc.PushByte(0x22);
                    break;
                case '\\':
                    acc.PushByte(0x5C);
                    break;
                case '/':
                    acc.PushByte(0x2F);
                    break;
                case 'b':
                    acc.PushByte(0x08);
                    break;
                case 'f':
                    acc.PushByte(0x0C);
                    break;
                case 'n':
                    acc.PushByte(0x0A);
                    break;
                case 'r':
                    acc.PushByte(0x0D);
                    break;
                case 't':
                    acc.PushByte(0x09);
                    break;
                case 'u': {
                    // Four digits and at least one further byte must follow.
                    if (end - p < 7) {
                        tokenText.clear();
                        return JsonToken::Invalid;
                    }
                    std::uint32_t u = 0;
                    for (int i = 2; i < 6; ++i) {
                        const int v = HexValue(p[i]);
                        if (v < 0) {
                            tokenText.clear();
                            return JsonToken::Invalid;
                        }
                        u = u * 16 + static_cast<std::uint32_t>(v);
                    }
                    acc.PushCodePoint(u);
                    p += 4;
                    break;
                }
                default:
                    tokenText.clear();
                    return JsonToken::Invalid;
            }
            p += 2;
        } else if (std::size_t n; idle && (n = PlainSequenceLength(p, end)) != 0) {
            tokenText.append(p, n);
            p += n;
        } else {
            acc.PushByte(b);
            ++p;
        }
        // Once malformed, the string can only end as Invalid.
        if (!acc.valid) break;
    }
    tokenText.clear();
    return JsonToken::Invalid;
}

}  // namespace

void Utf8Accumulator::PushByte(unsigned char b)
{
    if (bitsPending == 0) {
        if (b <= 0x7F) {
            CodePointStep(*this, b);
        } else if (b <= 0xBF) {
            valid = false;  // a continuation byte with no sequence open
        } else if (b <= 0xDF) {
            codePoint = static_cast<std::uint32_t>(b & 0x1F) << 6;
            bitsPending = 6;
        } else if (b <= 0xEF) {
            codePoint = static_cast<std::uint32_t>(b & 0x0F) << 12;
            bitsPending = 12;
        } else if (b <= 0xF7) {
            codePoint = static_cast<std::uint32_t>(b & 0x07) << 18;
            bitsPending = 18;
        } else {
            valid = false;
        }
        return;
    }
    // A byte that is no continuation byte spoils the string but is still
    // taken as one, so the sequence ends where it would have ended.
    if ((b & 0xC0) != 0x80) valid = false;
    bitsPending -= 6;
    codePoint |= static_cast<std::uint32_t>(b & 0x3F) << bitsPending;
    if (bitsPending == 0) CodePointStep(*this, codePoint);
}

void Utf8Accumulator::PushCodePoint(std::uint32_t u)
{
    if (bitsPending != 0) valid = false;  // an escape interrupts a raw sequence
    CodePointStep(*this, u);
}

JsonToken NextJsonToken(std::string& tokenText, unsigned& consumed, const char* begin,
                        const char* end)
{
    tokenText.clear();
    consumed = 0;
    const char* p = SkipWhitespace(begin, end);
    if (p >= end) return JsonToken::EndOfInput;

    JsonToken punctuation;
    switch (*p) {
        case '{':
            punctuation = JsonToken::ObjectOpen;
            break;
        case '}':
            punctuation = JsonToken::ObjectClose;
            break;
        case '[':
            punctuation = JsonToken::ArrayOpen;
            break;
        case ']':
            punctuation = JsonToken::ArrayClose;
            break;
        case ':':
            punctuation = JsonToken::Colon;
            break;
        case ',':
            punctuation = JsonToken::Comma;
            break;
        case 'n':
            return ReadLiteral(p, end, "null", 4, JsonToken::NullLiteral, begin, consumed);
        case 't':
            return ReadLiteral(p, end, "true", 4, JsonToken::TrueLiteral, begin, consumed);
        case 'f':
            return ReadLiteral(p, end, "false", 5, JsonToken::FalseLiteral, begin, consumed);
        case '"':
            return ReadString(tokenText, consumed, begin, p, end);
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            return ReadNumber(tokenText, consumed, begin, p, end);
        default:
            return JsonToken::Invalid;
    }
    consumed = static_cast<unsigned>(p + 1 - begin);
    return punctuation;
}
