/*
 * Checks NextJsonToken and Utf8Accumulator from several sides: table rows of single tokens, each
 * one-byte input, a walk over a whole text by consumed counts, and exhaustive short strings whose
 * tokenizer result must match a reference that feeds every byte through the accumulator. The
 * accumulator is also driven directly and its fields compared.
 */
#include "json/json_token.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "test_support/exact_buffer.h"

namespace {

using json_testing::ExactBuffer;

// The expected outcome of one NextJsonToken call on input; the string_views own none of their
// bytes, so whatever they view must outlive the case.
struct TokenCase {
    std::string_view input;
    JsonToken token;
    std::string_view text;  // the expected tokenText
    unsigned consumed;
};

using T = JsonToken;
using namespace std::string_view_literals;

// Checks token, text and consumed of one call together; text and consumed start with unrelated
// values, so a row passes only if the call clears or sets both itself, on EndOfInput and Invalid
// too.
void ExpectToken(const TokenCase& c)
{
    // Every failure names the printed input, since all rows run through this one function.
    SCOPED_TRACE(::testing::Message()
                 << "input: " << ::testing::PrintToString(std::string(c.input)));
    const ExactBuffer in(c.input);
    std::string text = "left over from an earlier token";
    unsigned consumed = 12345;
    EXPECT_EQ(NextJsonToken(text, consumed, in.begin(), in.end()), c.token);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(consumed, c.consumed);
}

// Expected consumed counts include skipped whitespace and both quotation marks, e.g. a space then
// true then a space gives 5 (one space and four letters), leaving the trailing space.
TEST(JsonTokenizer, ReadsOneTokenPerCall)
{
    // Traced examples: form feed before a brace is Invalid, being neither skipped nor a token
    // start; 0x10 is the number 0 with consumed 1, since nothing after a number is checked; the
    // bytes 0xF0 0x80 0x80 0xC1 are Invalid because 0xC1 is taken as the fourth byte yet is no
    // continuation byte; 0xF0 0x8F 0xBF 0xBF, an overlong U+FFFF, comes back as EF BF BF.
    const TokenCase kCases[] = {
        // Whitespace: only space, tab, line feed and carriage return.
        {""sv, T::EndOfInput, "", 0},
        {" \t\r\n  "sv, T::EndOfInput, "", 0},
        {"\f{"sv, T::Invalid, "", 0},
        {"\v{"sv, T::Invalid, "", 0},
        {"\x00{"sv, T::Invalid, "", 0},
        {"   {"sv, T::ObjectOpen, "", 4},
        {"}"sv, T::ObjectClose, "", 1},
        {"\n["sv, T::ArrayOpen, "", 2},
        {"]]"sv, T::ArrayClose, "", 1},
        {"\t:"sv, T::Colon, "", 2},
        {",1"sv, T::Comma, "", 1},
        // Literals: whole inside the input, nothing after them examined.
        {"null"sv, T::NullLiteral, "", 4},
        {" true "sv, T::TrueLiteral, "", 5},
        {"false"sv, T::FalseLiteral, "", 5},
        {"nullx"sv, T::NullLiteral, "", 4},
        {"nul"sv, T::Invalid, "", 0},
        {"fals"sv, T::Invalid, "", 0},
        {"nan"sv, T::Invalid, "", 0},
        {"True"sv, T::Invalid, "", 0},
        {"nulL"sv, T::Invalid, "", 0},
        {"x"sv, T::Invalid, "", 0},
        {"'a'"sv, T::Invalid, "", 0},
        {"\x7f"sv, T::Invalid, "", 0},
        {"\xc3\xa9"sv, T::Invalid, "", 0},
        // Numbers.
        {"0"sv, T::NumberLiteral, "0", 1},
        {"-0"sv, T::NumberLiteral, "-0", 2},
        {"  12 "sv, T::NumberLiteral, "12", 4},
        {"1E-7"sv, T::NumberLiteral, "1E-7", 4},
        {"-12.50e+003"sv, T::NumberLiteral, "-12.50e+003", 11},
        {"0.0"sv, T::NumberLiteral, "0.0", 3},
        {"0e0"sv, T::NumberLiteral, "0e0", 3},
        {"123456789012345678901234567890"sv, T::NumberLiteral, "123456789012345678901234567890",
         30},
        {"1.5x"sv, T::NumberLiteral, "1.5", 3},
        {"1.5.3"sv, T::NumberLiteral, "1.5", 3},
        {"12abc"sv, T::NumberLiteral, "12", 2},
        {"0x10"sv, T::NumberLiteral, "0", 1},
        {"0-1"sv, T::NumberLiteral, "0", 1},
        {"-0,"sv, T::NumberLiteral, "-0", 2},
        {"1]"sv, T::NumberLiteral, "1", 1},
        {"01"sv, T::Invalid, "", 0},
        {"-01"sv, T::Invalid, "", 0},
        {"00"sv, T::Invalid, "", 0},
        {"-"sv, T::Invalid, "", 0},
        {"-x"sv, T::Invalid, "", 0},
        {"--1"sv, T::Invalid, "", 0},
        {"+1"sv, T::Invalid, "", 0},
        {".5"sv, T::Invalid, "", 0},
        {"1."sv, T::Invalid, "", 0},
        {"1.e5"sv, T::Invalid, "", 0},
        {"1.x"sv, T::Invalid, "", 0},
        {"1e"sv, T::Invalid, "", 0},
        {"1e+"sv, T::Invalid, "", 0},
        {"1E-"sv, T::Invalid, "", 0},
        {"1ex"sv, T::Invalid, "", 0},
        {"1e+x"sv, T::Invalid, "", 0},
        // Strings: quotation marks counted, not returned.
        {"\"abc\""sv, T::StringLiteral, "abc", 5},
        {" \"\" "sv, T::StringLiteral, "", 3},
        {"\"a\"b"sv, T::StringLiteral, "a", 3},
        {"\"\x7f\""sv, T::StringLiteral, "\x7f", 3},
        {"\"a\tb\""sv, T::Invalid, "", 0},
        {"\"a\nb\""sv, T::Invalid, "", 0},
        {"\"\x1f\""sv, T::Invalid, "", 0},
        {"\""sv, T::Invalid, "", 0},
        {"\"abc"sv, T::Invalid, "", 0},
        {"\"abc\\"sv, T::Invalid, "", 0},
        {"\"abc\\\""sv, T::Invalid, "", 0},
        // Escapes.
        {R"("\"\\\/\b\f\n\r\t")"sv, T::StringLiteral, "\"\\/\b\f\n\r\t", 18},
        {R"("\u00e9")"sv, T::StringLiteral, "\xc3\xa9", 8},
        {R"("\u00E9")"sv, T::StringLiteral, "\xc3\xa9", 8},
        {R"("\u0000")"sv, T::StringLiteral, "\x00"sv, 8},
        {R"("\u0041\u20AC")"sv, T::StringLiteral, "A\xe2\x82\xac", 14},
        {R"("\ud83d\ude00")"sv, T::StringLiteral, "\xf0\x9f\x98\x80", 14},
        {R"("\ud840\udc00")"sv, T::StringLiteral, "\xf0\xa0\x80\x80", 14},
        {R"("\udbff\udfff")"sv, T::StringLiteral, "\xf4\x8f\xbf\xbf", 14},
        {R"("\uD800\uDC00")"sv, T::StringLiteral, "\xf0\x90\x80\x80", 14},
        // Each edge of the three digit classes, and the byte just outside it.
        {R"("\u09af")"sv, T::StringLiteral, "\xe0\xa6\xaf", 8},
        {R"("\uAF09")"sv, T::StringLiteral, "\xea\xbc\x89", 8},
        {R"("\u/000")"sv, T::Invalid, "", 0},
        {R"("\u0:00")"sv, T::Invalid, "", 0},
        {R"("\u00`0")"sv, T::Invalid, "", 0},
        {R"("\u000@")"sv, T::Invalid, "", 0},
        {R"("\uG000")"sv, T::Invalid, "", 0},
        {R"("\x")"sv, T::Invalid, "", 0},
        {R"("\U0041")"sv, T::Invalid, "", 0},
        {R"("\u004")"sv, T::Invalid, "", 0},
        {R"("\u00g1")"sv, T::Invalid, "", 0},
        {R"("\u0041)"sv, T::Invalid, "", 0},
        {R"("\u00)"sv, T::Invalid, "", 0},
        {"\"\\\x00\""sv, T::Invalid, "", 0},
        // Surrogates must pair at once.
        {R"("\ud800")"sv, T::Invalid, "", 0},
        {R"("\udc00")"sv, T::Invalid, "", 0},
        {R"("\ud800\u0041")"sv, T::Invalid, "", 0},
        {R"("\ud800A\udc00")"sv, T::Invalid, "", 0},
        {R"("\ud800\ud800\udc00")"sv, T::Invalid, "", 0},
        {R"("\ud800\n")"sv, T::Invalid, "", 0},
        {"\"\\ud800\xc3\xa9\""sv, T::Invalid, "", 0},
        // Raw UTF-8, overlong and out-of-range forms included.
        {"\"\xc3\xa9\""sv, T::StringLiteral, "\xc3\xa9", 4},
        {"\"\xc0\x80\""sv, T::StringLiteral, "\x00"sv, 4},
        {"\"\xc1\xbf\""sv, T::StringLiteral, "\x7f", 4},
        {"\"\xe0\x80\x80\""sv, T::StringLiteral, "\x00"sv, 5},
        {"\"\xe0\x9f\xbf\""sv, T::StringLiteral, "\xdf\xbf", 5},
        {"\"\xe2\x82\xac\""sv, T::StringLiteral, "\xe2\x82\xac", 5},
        {"\"\xf0\x80\x80\xc1\""sv, T::Invalid, "", 0},
        {"\"\xf0\x8f\xbf\xbf\""sv, T::StringLiteral, "\xef\xbf\xbf", 6},
        {"\"\xf0\x9f\x98\x80\""sv, T::StringLiteral, "\xf0\x9f\x98\x80", 6},
        {"\"\xf4\x90\x80\x80\""sv, T::StringLiteral, "\xf4\x90\x80\x80", 6},
        {"\"\xf7\xbf\xbf\xbf\""sv, T::StringLiteral, "\xf7\xbf\xbf\xbf", 6},
        {"\"\xed\xa0\x80\xed\xb0\x80\""sv, T::StringLiteral, "\xf0\x90\x80\x80", 8},
        {"\"\\ud800\xed\xb0\x80\""sv, T::StringLiteral, "\xf0\x90\x80\x80", 11},
        {"\"\xed\xa0\x80\\udc00\""sv, T::StringLiteral, "\xf0\x90\x80\x80", 11},
        {"\"\xed\xa0\x80\""sv, T::Invalid, "", 0},
        {"\"\xed\xb0\x80\""sv, T::Invalid, "", 0},
        {"\"\x80\""sv, T::Invalid, "", 0},
        {"\"\xbf\""sv, T::Invalid, "", 0},
        {"\"\xf8\x88\x80\x80\x80\""sv, T::Invalid, "", 0},
        {"\"\xff\""sv, T::Invalid, "", 0},
        {"\"\xc3\""sv, T::Invalid, "", 0},
        {"\"\xc3"sv, T::Invalid, "", 0},
        {"\"\xc3\\n\""sv, T::Invalid, "", 0},
        {"\"\xc3\\u00a9\""sv, T::Invalid, "", 0},
        {"\"\xc3\x41\""sv, T::Invalid, "", 0},
        {"\"\xe2\x82\""sv, T::Invalid, "", 0},
    };
    // ExpectToken uses EXPECT rather than ASSERT, so every row runs and reports even after an
    // earlier row fails.
    for (const TokenCase& c : kCases) ExpectToken(c);
}

// Every single byte as the whole input.
TEST(JsonTokenizer, EverySingleByte)
{
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        // Invalid with consumed 0 is the default: the quotation mark, the minus sign and the first
        // letters of null, true and false cannot finish a token in one byte, and every other byte
        // starts none.
        TokenCase expected{std::string_view(&c, 1), T::Invalid, "", 0};
        switch (c) {
            case ' ':
            case '\t':
            case '\n':
            case '\r':
                expected.token = T::EndOfInput;
                break;
            case '{':
                expected.token = T::ObjectOpen;
                break;
            case '}':
                expected.token = T::ObjectClose;
                break;
            case '[':
                expected.token = T::ArrayOpen;
                break;
            case ']':
                expected.token = T::ArrayClose;
                break;
            case ':':
                expected.token = T::Colon;
                break;
            case ',':
                expected.token = T::Comma;
                break;
            default:
                break;
        }
        if (expected.token != T::EndOfInput && expected.token != T::Invalid) expected.consumed = 1;
        // A single digit is a complete number whose text is the input itself, e.g. 7 gives
        // NumberLiteral 7 with consumed 1; 0 alone passes the leading-zero test because no digit
        // follows it.
        if (c >= '0' && c <= '9') expected = {expected.input, T::NumberLiteral, expected.input, 1};
        ExpectToken(expected);
    }
}

// A reader that walks a whole text token by token, as the parser does.
TEST(JsonTokenizer, WalksATextByConsumedCounts)
{
    // Leading and trailing spaces, spaces around the colon and commas, and true,false written with
    // no space, so both skipped whitespace and adjacent tokens are exercised.
    const ExactBuffer in(R"( {"k" : [1, -2.5e3, true,false , null]}  )");
    // The last EndOfInput call skips the two trailing spaces and finds nothing more.
    const std::vector<std::pair<JsonToken, std::string>> expected = {
        {T::ObjectOpen, ""},
        {T::StringLiteral, "k"},
        {T::Colon, ""},
        {T::ArrayOpen, ""},
        {T::NumberLiteral, "1"},
        {T::Comma, ""},
        {T::NumberLiteral, "-2.5e3"},
        {T::Comma, ""},
        {T::TrueLiteral, ""},
        {T::Comma, ""},
        {T::FalseLiteral, ""},
        {T::Comma, ""},
        {T::NullLiteral, ""},
        {T::ArrayClose, ""},
        {T::ObjectClose, ""},
        {T::EndOfInput, ""},
    };
    const char* p = in.begin();
    std::string text;
    unsigned consumed = 0;
    for (const auto& [token, tokenText] : expected) {
        // ASSERT stops the walk on a wrong token, since every later position would then be off.
        ASSERT_EQ(NextJsonToken(text, consumed, p, in.end()), token);
        EXPECT_EQ(text, tokenText);
        // consumed includes the whitespace skipped before the token, so adding it alone puts p
        // just past the token; the first call moves p 2 bytes, over the space and the brace.
        p += consumed;
    }
    // Past the end is the end too.
    EXPECT_EQ(NextJsonToken(text, consumed, in.end() + 0, in.begin()), T::EndOfInput);
}

// Decodes `content` by feeding every byte through the accumulator: the
// reference for the tokenizer, which copies well-formed runs in one piece.
// `content` holds no quotation mark and no backslash.
TokenCase DecodeByteByByte(std::string_view content, std::string& decoded, std::string& input)
{
    // The returned case views input and decoded, so both are caller-owned out-parameters that must
    // stay unchanged until the case is checked.
    input.assign(1, '"');
    input.append(content);
    input.push_back('"');
    decoded.clear();
    Utf8Accumulator acc{decoded};
    for (const char c : content) {
        // A raw byte below 0x20 ends the tokenizer's string as Invalid, while PushByte would take
        // it as ASCII, so the reference rejects it here first.
        if (static_cast<unsigned char>(c) < 0x20) return {input, T::Invalid, "", 0};
        acc.PushByte(static_cast<unsigned char>(c));
    }
    // The three conditions for a well-formed string; content of a lone 0xC3 leaves bitsPending at
    // 6 and is therefore Invalid.
    if (!acc.valid || acc.bitsPending != 0 || acc.highSurrogate != 0) {
        return {input, T::Invalid, "", 0};
    }
    // consumed covers both quotation marks: two content bytes give 4.
    return {input, T::StringLiteral, decoded, static_cast<unsigned>(input.size())};
}

// Every string of one or two bytes, and of three and four bytes drawn from
// the bytes at the edges of the UTF-8 classes, decodes as byte-by-byte
// feeding decodes it.
TEST(JsonTokenizer, StringBytesMatchByteByByteDecoding)
{
    // 254 byte values: the quotation mark and backslash are left out, since they end or escape a
    // string instead of being decoded as content.
    std::vector<unsigned char> all;
    for (int b = 0; b < 256; ++b) {
        if (b != '"' && b != '\\') all.push_back(static_cast<unsigned char>(b));
    }
    // 27 bytes at the borders of the byte classes, including 0x8F/0x90 and 0x9F/0xA0, where the
    // checks after leads 0xF0, 0xE0 and 0xED change their answer.
    const std::vector<unsigned char> edges = {0x00, 0x1f, 0x20, 0x41, 0x7f, 0x80, 0x8f, 0x90, 0x9f,
                                              0xa0, 0xbf, 0xc0, 0xc1, 0xc2, 0xdf, 0xe0, 0xe1, 0xec,
                                              0xed, 0xee, 0xef, 0xf0, 0xf4, 0xf5, 0xf7, 0xf8, 0xff};
    // Reused by every check; they back the views of the case DecodeByteByByte returns.
    std::string decoded;
    std::string input;
    // Counts contents the reference accepts; the check at the end makes sure some valid strings
    // were compared, not only rejections.
    std::size_t accepted = 0;
    // Returns false on the first mismatch so the loops below stop after one report instead of
    // producing thousands.
    const auto check = [&](std::string_view content) {
        const TokenCase expected = DecodeByteByByte(content, decoded, input);
        accepted += expected.token == T::StringLiteral;
        const ExactBuffer in(expected.input);
        std::string text;
        unsigned consumed = 0;
        const JsonToken token = NextJsonToken(text, consumed, in.begin(), in.end());
        if (token != expected.token || text != expected.text || consumed != expected.consumed) {
            ADD_FAILURE() << "content: " << ::testing::PrintToString(std::string(content));
            return false;
        }
        return true;
    };
    // One-byte and all two-byte contents: 254 and 254 * 254 = 64516 cases.
    for (unsigned char a : all) {
        const char one[1] = {static_cast<char>(a)};
        if (!check({one, 1})) return;
        for (unsigned char b : all) {
            const char two[2] = {static_cast<char>(a), static_cast<char>(b)};
            if (!check({two, 2})) return;
            // Three-byte contents are built only when the second byte is an edge, with an edge as
            // third byte: 254 * 27 * 27 = 185166 cases.
            if (std::find(edges.begin(), edges.end(), b) == edges.end()) continue;
            for (unsigned char c : edges) {
                const char three[3] = {static_cast<char>(a), static_cast<char>(b),
                                       static_cast<char>(c)};
                if (!check({three, 3})) return;
                // Four-byte contents start only with bytes from 0xE0 up, which open three- and
                // four-byte sequences or are rejected from 0xF8: 32 * 27 * 27 * 27 = 629856 cases.
                if (a < 0xe0) continue;
                for (unsigned char d : edges) {
                    const char four[4] = {static_cast<char>(a), static_cast<char>(b),
                                          static_cast<char>(c), static_cast<char>(d)};
                    if (!check({four, 4})) return;
                }
            }
        }
    }
    EXPECT_GT(accepted, 0u);
}

// Runs of plain bytes are scanned several at a time: a byte that ends or
// interrupts the run must be seen at every position of a long string.
TEST(JsonTokenizer, SeesSpecialBytesAtEveryPositionOfARun)
{
    // 40 plain bytes span several 8-byte words; with at running from 0 to 40 the inserted bytes
    // land at every offset within a word and in the byte-by-byte tail.
    constexpr std::size_t kRun = 40;
    // Control bytes and stray or invalid lead bytes make the string Invalid, the two-byte sequence
    // and 0x7F (itself plain) decode normally, the raw high surrogate is left unpaired, the
    // quotation mark ends the string early and the escape is decoded mid-run.
    const std::string_view kSpecials[] = {"\x00"sv,       "\x1f", "\x7f", "\x80", "\xc3\xa9",
                                          "\xed\xa0\x80", "\xff", "\"",   "\\n"};
    std::string decoded;
    std::string input;
    for (const std::string_view special : kSpecials) {
        for (std::size_t at = 0; at <= kRun; ++at) {
            std::string content(kRun, 'a');
            content.insert(at, special);
            TokenCase expected;
            // The inserted quotation mark closes the string: only the at letters before it are
            // returned and consumed is at + 2, e.g. at 5 gives five letters and consumed 7.
            if (special == "\"") {
                input = "\"" + content + "\"";
                decoded = content.substr(0, at);
                expected = {input, T::StringLiteral, decoded, static_cast<unsigned>(at + 2)};
            } else if (special == "\\n") {
                input = "\"" + content + "\"";
                decoded = std::string(at, 'a') + "\n" + std::string(kRun - at, 'a');
                expected = {input, T::StringLiteral, decoded, static_cast<unsigned>(input.size())};
            } else {
                // Every other special is judged by the byte-by-byte reference decoder.
                expected = DecodeByteByByte(content, decoded, input);
            }
            ExpectToken(expected);
        }
    }
}

// The accumulator's state after a sequence of pushes.
TEST(Utf8Accumulator, TracksSequencesAndSurrogates)
{
    // One feed of the accumulator: escape selects PushCodePoint with a 16-bit unit, otherwise
    // PushByte with the low byte of value.
    struct Push {
        bool escape;  // PushCodePoint rather than PushByte
        std::uint32_t value;
    };
    struct Case {
        std::vector<Push> pushes;
        std::string target;
        bool valid;
        std::uint32_t bitsPending;
        std::uint32_t highSurrogate;
    };
    // Raw bytes, each fed by PushByte.
    const auto raw = [](std::string_view bytes) {
        std::vector<Push> pushes;
        for (const char b : bytes) pushes.push_back({false, static_cast<unsigned char>(b)});
        return pushes;
    };
    // Traced: 0xE2 then 0x82 leave bitsPending 6, the lead expecting 12 bits and the continuation
    // giving 6; 0xC3 then 0x7F marks invalid but completes (3 << 6) | 0x3F = 0xFF, appended as C3
    // BF; 0xD801 while 0xD800 waits marks invalid and keeps 0xD800; an escape after a raw 0xC3
    // marks invalid, appends A and leaves bitsPending at 6.
    const Case kCases[] = {
        {{}, "", true, 0, 0},
        {{{false, 0x41}}, "A", true, 0, 0},
        {{{false, 0xc3}}, "", true, 6, 0},
        {{{false, 0xe2}, {false, 0x82}}, "", true, 6, 0},
        {{{false, 0xf0}}, "", true, 18, 0},
        {{{false, 0xc3}, {false, 0xa9}}, "\xc3\xa9", true, 0, 0},
        // Each edge of a byte class, as a lead byte: ASCII up to 0x7f, stray
        // continuation bytes 0x80-0xbf, two-byte leads 0xc0-0xdf, three-byte
        // 0xe0-0xef, four-byte 0xf0-0xf7 (beyond U+10FFFF and overlong forms
        // accepted, re-encoded shortest), nothing from 0xf8.
        {raw("\x7f"), "\x7f", true, 0, 0},
        {raw("\x80"), "", false, 0, 0},
        {raw("\xbf\x80"), "", false, 0, 0},
        {raw("\xc0\x80"), std::string(1, '\0'), true, 0, 0},
        {raw("\xc1\xbf"), "\x7f", true, 0, 0},
        {raw("\xc2\x80"), "\xc2\x80", true, 0, 0},
        {raw("\xdf\xbf"), "\xdf\xbf", true, 0, 0},
        {raw("\xe0\x80\x80"), std::string(1, '\0'), true, 0, 0},
        {raw("\xef\xbf\xbf"), "\xef\xbf\xbf", true, 0, 0},
        {raw("\xf0\x80\x80\x80"), std::string(1, '\0'), true, 0, 0},
        {raw("\xf4\x8f\xbf\xbf"), "\xf4\x8f\xbf\xbf", true, 0, 0},
        {raw("\xf5\x80\x80\x80"), "\xf5\x80\x80\x80", true, 0, 0},
        {raw("\xf7\xbf\xbf\xbf"), "\xf7\xbf\xbf\xbf", true, 0, 0},
        {raw("\xf8"), "", false, 0, 0},
        {raw("\xff"), "", false, 0, 0},
        // ... and as the byte after a lead: only 0x80-0xbf continue a
        // sequence; any other byte spoils it but still counts as one.
        {raw("\xc3\x7f"), "\xc3\xbf", false, 0, 0},
        {raw("\xc3\x80"), "\xc3\x80", true, 0, 0},
        {raw("\xc3\xbf"), "\xc3\xbf", true, 0, 0},
        {raw("\xc3\xc0"), "\xc3\x80", false, 0, 0},
        {raw("\xc3\x41"), "\xc3\x81", false, 0, 0},
        {{{true, 0xd800}}, "", true, 0, 0xd800},
        {{{true, 0xd800}, {true, 0xdc00}}, "\xf0\x90\x80\x80", true, 0, 0},
        {{{true, 0xd800}, {true, 0xd801}}, "", false, 0, 0xd800},
        {{{true, 0xdc00}}, "", false, 0, 0},
        {{{true, 0xd800}, {false, 0x41}}, "", false, 0, 0xd800},
        {{{false, 0xc3}, {true, 0x41}}, "A", false, 6, 0},
        {{{true, 0x0000}}, std::string(1, '\0'), true, 0, 0},
        {{{true, 0xffff}}, "\xef\xbf\xbf", true, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - kCases));
        std::string target;
        Utf8Accumulator acc{target};
        for (const Push& p : c.pushes) {
            if (p.escape) {
                acc.PushCodePoint(p.value);
            } else {
                acc.PushByte(static_cast<unsigned char>(p.value));
            }
        }
        EXPECT_EQ(target, c.target);
        EXPECT_EQ(acc.valid, c.valid);
        EXPECT_EQ(acc.bitsPending, c.bitsPending);
        EXPECT_EQ(acc.highSurrogate, c.highSurrogate);
    }
}

}  // namespace
