#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "json/json_token.h"
#include "json/univalue.h"

namespace {

// A copy of `text` in a heap block of exactly its size, so that a read past
// the end is caught by the address sanitizer and no NUL byte follows.
class ExactBuffer {
  public:
    explicit ExactBuffer(std::string_view text)
        : m_size(text.size()), m_data(new char[text.size() == 0 ? 1 : text.size()])
    {
        std::copy(text.begin(), text.end(), m_data.get());
    }
    const char* begin() const { return m_data.get(); }
    const char* end() const { return m_data.get() + m_size; }
    std::string_view view() const { return {begin(), m_size}; }

  private:
    std::size_t m_size;
    std::unique_ptr<char[]> m_data;
};

struct TokenCase {
    std::string_view input;
    JsonToken token;
    std::string_view text;  // the expected tokenText
    unsigned consumed;
};

using T = JsonToken;
using namespace std::string_view_literals;

void ExpectToken(const TokenCase& c)
{
    SCOPED_TRACE(::testing::Message()
                 << "input: " << ::testing::PrintToString(std::string(c.input)));
    const ExactBuffer in(c.input);
    std::string text = "left over from an earlier token";
    unsigned consumed = 12345;
    EXPECT_EQ(NextJsonToken(text, consumed, in.begin(), in.end()), c.token);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(consumed, c.consumed);
}

TEST(JsonTokenizer, ReadsOneTokenPerCall)
{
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
    for (const TokenCase& c : kCases) ExpectToken(c);
}

// Every single byte as the whole input.
TEST(JsonTokenizer, EverySingleByte)
{
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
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
        if (c >= '0' && c <= '9') expected = {expected.input, T::NumberLiteral, expected.input, 1};
        ExpectToken(expected);
    }
}

// A reader that walks a whole text token by token, as the parser does.
TEST(JsonTokenizer, WalksATextByConsumedCounts)
{
    const ExactBuffer in(R"( {"k" : [1, -2.5e3, true,false , null]}  )");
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
        ASSERT_EQ(NextJsonToken(text, consumed, p, in.end()), token);
        EXPECT_EQ(text, tokenText);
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
    input.assign(1, '"');
    input.append(content);
    input.push_back('"');
    decoded.clear();
    Utf8Accumulator acc{decoded};
    for (const char c : content) {
        if (static_cast<unsigned char>(c) < 0x20) return {input, T::Invalid, "", 0};
        acc.PushByte(static_cast<unsigned char>(c));
    }
    if (!acc.valid || acc.bitsPending != 0 || acc.highSurrogate != 0) {
        return {input, T::Invalid, "", 0};
    }
    return {input, T::StringLiteral, decoded, static_cast<unsigned>(input.size())};
}

// Every string of one or two bytes, and of three and four bytes drawn from
// the bytes at the edges of the UTF-8 classes, decodes as byte-by-byte
// feeding decodes it.
TEST(JsonTokenizer, StringBytesMatchByteByByteDecoding)
{
    std::vector<unsigned char> all;
    for (int b = 0; b < 256; ++b) {
        if (b != '"' && b != '\\') all.push_back(static_cast<unsigned char>(b));
    }
    const std::vector<unsigned char> edges = {0x00, 0x1f, 0x20, 0x41, 0x7f, 0x80, 0x8f, 0x90, 0x9f,
                                              0xa0, 0xbf, 0xc0, 0xc1, 0xc2, 0xdf, 0xe0, 0xe1, 0xec,
                                              0xed, 0xee, 0xef, 0xf0, 0xf4, 0xf5, 0xf7, 0xf8, 0xff};
    std::string decoded;
    std::string input;
    std::size_t accepted = 0;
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
    for (unsigned char a : all) {
        const char one[1] = {static_cast<char>(a)};
        if (!check({one, 1})) return;
        for (unsigned char b : all) {
            const char two[2] = {static_cast<char>(a), static_cast<char>(b)};
            if (!check({two, 2})) return;
            if (std::find(edges.begin(), edges.end(), b) == edges.end()) continue;
            for (unsigned char c : edges) {
                const char three[3] = {static_cast<char>(a), static_cast<char>(b),
                                       static_cast<char>(c)};
                if (!check({three, 3})) return;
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
    constexpr std::size_t kRun = 40;
    const std::string_view kSpecials[] = {"\x00"sv,       "\x1f", "\x7f", "\x80", "\xc3\xa9",
                                          "\xed\xa0\x80", "\xff", "\"",   "\\n"};
    std::string decoded;
    std::string input;
    for (const std::string_view special : kSpecials) {
        for (std::size_t at = 0; at <= kRun; ++at) {
            std::string content(kRun, 'a');
            content.insert(at, special);
            TokenCase expected;
            if (special == "\"") {
                input = "\"" + content + "\"";
                decoded = content.substr(0, at);
                expected = {input, T::StringLiteral, decoded, static_cast<unsigned>(at + 2)};
            } else if (special == "\\n") {
                input = "\"" + content + "\"";
                decoded = std::string(at, 'a') + "\n" + std::string(kRun - at, 'a');
                expected = {input, T::StringLiteral, decoded, static_cast<unsigned>(input.size())};
            } else {
                expected = DecodeByteByByte(content, decoded, input);
            }
            ExpectToken(expected);
        }
    }
}

// The accumulator's state after a sequence of pushes.
TEST(Utf8Accumulator, TracksSequencesAndSurrogates)
{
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
    const Case kCases[] = {
        {{}, "", true, 0, 0},
        {{{false, 0x41}}, "A", true, 0, 0},
        {{{false, 0xc3}}, "", true, 6, 0},
        {{{false, 0xe2}, {false, 0x82}}, "", true, 6, 0},
        {{{false, 0xf0}}, "", true, 18, 0},
        {{{false, 0xc3}, {false, 0xa9}}, "\xc3\xa9", true, 0, 0},
        // A non-continuation byte is still taken as one.
        {{{false, 0xc3}, {false, 0x41}}, "\xc3\x81", false, 0, 0},
        {{{false, 0x80}}, "", false, 0, 0},
        {{{false, 0xf8}}, "", false, 0, 0},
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

// Calls `check` on `value` and every value below it.
template <typename F>
void ForEachValue(const UniValue& value, const F& check)
{
    check(value);
    for (const UniValue& child : value.items) ForEachValue(child, check);
}

void ExpectPairedMembers(const UniValue& value)
{
    ForEachValue(value, [](const UniValue& v) {
        if (v.kind == UniValue::Kind::Object) {
            EXPECT_EQ(v.keys.size(), v.items.size());
        } else {
            EXPECT_TRUE(v.keys.empty());
        }
    });
}

// Texts hand-written from the JSON grammar: true when the text is one JSON
// value. The rows marked "by design" are where this reader deliberately
// differs from strict JSON.
TEST(JsonParser, AcceptsExactlyTheJsonTexts)
{
    struct Case {
        std::string_view text;
        bool valid;
    };
    const Case kCases[] = {
        // Values at the top level, with the four whitespace bytes around.
        {"null", true},
        {"true", true},
        {"false", true},
        {"0", true},
        {"-0", true},
        {"-12.5E+3", true},
        {"1e-7", true},
        {"0.000", true},
        {"123456789012345678901234567890e999", true},
        {R"("")", true},
        {R"("a\"b\\c\/\b\f\n\r\t\u00e9\uD834\uDD1E")", true},
        {" \t\r\n[ 1 ]\r\n\t ", true},
        {"{}", true},
        {"[]", true},
        {"[[]]", true},
        {"[{}]", true},
        {"[1,2,3]", true},
        {R"([1, "a", null, true, false, {}, [], -0.5])", true},
        {R"({"a":1})", true},
        {R"({ "a" : [ { "b" : { } } ] , "c" : "d" })", true},
        {R"({"":0})", true},
        {R"({"a":1,"a":2})", true},
        {"{\"\xc3\xa9\":\"\xe2\x82\xac\"}", true},
        {"\"\x7f\"", true},
        // Empty or unfinished.
        {"", false},
        {" \t\r\n", false},
        {"[", false},
        {"{", false},
        {"[1", false},
        {"[1,", false},
        {R"({"a")", false},
        {R"({"a":)", false},
        {R"({"a":1)", false},
        {R"({"a":1,)", false},
        {"[[]", false},
        // Stray closers and wrong pairs.
        {"]", false},
        {"}", false},
        {"[}", false},
        {"{]", false},
        {"[1}", false},
        {R"({"a":1])", false},
        {"[1]]", false},
        {"{}}", false},
        // Commas.
        {"[1,]", false},
        {"[,1]", false},
        {"[,]", false},
        {"[1,,2]", false},
        {R"({"a":1,})", false},
        {"{,}", false},
        {R"({,"a":1})", false},
        {"1,", false},
        {",", false},
        // Members.
        {R"({"a"})", false},
        {R"({"a":})", false},
        {R"({"a" 1})", false},
        {R"({"a"::1})", false},
        {R"({"a":1:2})", false},
        {R"({"a":1 "b":2})", false},
        {R"({"a" "b":1})", false},
        {"{1:2}", false},
        {"{null:1}", false},
        {"{[]:1}", false},
        {"{'a':1}", false},
        {"{a:1}", false},
        {":", false},
        {"[1:2]", false},
        {"[:]", false},
        {R"(["a":1])", false},
        // Values in a row, or after a close.
        {"[1 2]", false},
        {"[[] []]", false},
        {"[{}{}]", false},
        {R"(["a" "b"])", false},
        {"1 2", false},
        {"[] []", false},
        {"{} x", false},
        {"nullx", false},
        {"truefalse", false},
        {"[true false]", false},
        // Bad tokens.
        {"'a'", false},
        {"[01]", false},
        {"[1.]", false},
        {"[.1]", false},
        {"[+1]", false},
        {"[1e]", false},
        {"[-]", false},
        {"[0x1]", false},
        {"[NaN]", false},
        {"[Infinity]", false},
        {"[nul]", false},
        {"[True]", false},
        {R"(["a)", false},
        {R"(["\x"])", false},
        {R"(["\U0041"])", false},
        {R"(["\u12"])", false},
        {"[\"a\tb\"]", false},
        {"[\"a\nb\"]", false},
        {"/* c */ []", false},
        {"[] // c", false},
        {"\xef\xbb\xbf[]", false},  // a byte-order mark is not whitespace
        {"\f[]", false},
        {"[]\v", false},
        {"[]\x00"sv, false},
        {"\xc2\xa0[]", false},
        // By design: overlong and out-of-range UTF-8 accepted, lone
        // surrogates rejected, raw or escaped.
        {"\"\xc0\x80\"", true},
        {"\"\xe0\x80\xaf\"", true},
        {"\"\xf4\x90\x80\x80\"", true},
        {"\"\xf7\xbf\xbf\xbf\"", true},
        {"\"\xed\xa0\x80\xed\xb0\x80\"", true},
        {"\"\xed\xa0\x80\"", false},
        {R"("\ud800")", false},
        {R"("\udc00\ud800")", false},
        {"\"\xf8\x88\x80\x80\x80\"", false},
        {"\"\x80\"", false},
        {"\"\xc3\"", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message()
                     << "text: " << ::testing::PrintToString(std::string(c.text)));
        const ExactBuffer in(c.text);
        UniValue value;
        EXPECT_EQ(value.ParseJson(in.view()), c.valid);
        ExpectPairedMembers(value);
    }
    UniValue value;
    EXPECT_FALSE(value.ParseJson(std::string_view()));
}

// What a parse leaves in the value, also after a failure: the compact JSON
// text of the tree. A member name read without its value is dropped.
TEST(JsonParser, BuildsTheTreeAndKeepsWhatWasBuilt)
{
    struct Case {
        std::string_view text;
        bool valid;
        std::string_view tree;  // the value written compactly
    };
    const Case kCases[] = {
        {" 1E+2 ", true, "1E+2"},
        {"-0", true, "-0"},
        {"0.10", true, "0.10"},
        {"true", true, "true"},
        {"false", true, "false"},
        {"null", true, "null"},
        {R"("a\u0000b")", true, R"("a\u0000b")"},
        {R"({"a":1,"a":[true,{"b":null}],"":"x"})", true,
         R"({"a":1,"a":[true,{"b":null}],"":"x"})"},
        {"[[1,2],[],{},[[3]]]", true, "[[1,2],[],{},[[3]]]"},
        {"", false, "null"},
        {" ", false, "null"},
        {"]", false, "null"},
        {"x", false, "null"},
        {"1 2", false, "1"},
        {"\"s\" ,", false, "\"s\""},
        {"nullx", false, "null"},
        {"[1,2", false, "[1,2]"},
        {"[1,2,", false, "[1,2]"},
        {"[1,2,]", false, "[1,2]"},
        {"[1,[2,[3", false, "[1,[2,[3]]]"},
        {"[] 1", false, "[]"},
        {"{", false, "{}"},
        {R"({"a")", false, "{}"},
        {R"({"a":1,"b")", false, R"({"a":1})"},
        {R"({"a":1,"b":)", false, R"({"a":1})"},
        {R"({"a":1,"b"])", false, R"({"a":1})"},
        {R"({"a":1,"b" 2})", false, R"({"a":1})"},
        {R"({"a":1,"b":,})", false, R"({"a":1})"},
        {R"({"a":1,"b":01})", false, R"({"a":1})"},
        {R"({"a":{"b":{"c")", false, R"({"a":{"b":{}}})"},
        {R"([{"x":[{"y"]}])", false, R"([{"x":[{}]}])"},
        {R"({"a":[1,{"b":2,"c")", false, R"({"a":[1,{"b":2}]})"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message()
                     << "text: " << ::testing::PrintToString(std::string(c.text)));
        const ExactBuffer in(c.text);
        // Start from a value with content: the parse replaces all of it.
        UniValue value(UniValue::Kind::Object);
        value.keys = {"old"};
        value.items.emplace_back("old value");
        EXPECT_EQ(value.ParseJson(in.view()), c.valid);
        ExpectPairedMembers(value);
        EXPECT_EQ(value.ToJson(0, 0), c.tree);
    }
}

// Names, values and texts are stored exactly as the text gives them.
TEST(JsonParser, StoresTextsAsWritten)
{
    UniValue value;
    ASSERT_TRUE(
        value.ParseJson(R"({"n":1E+2,"s":"\u00e9\n","b":true,"f":false,"z":null,"k\u0000":[]})"));
    ASSERT_EQ(value.kind, UniValue::Kind::Object);
    const std::vector<std::string> keys = {"n", "s", "b", "f", "z", std::string("k\0", 2)};
    EXPECT_EQ(value.keys, keys);
    ASSERT_EQ(value.items.size(), 6u);
    const struct {
        UniValue::Kind kind;
        std::string text;
    } kExpected[] = {
        {UniValue::Kind::Number, "1E+2"}, {UniValue::Kind::String, "\xc3\xa9\n"},
        {UniValue::Kind::Bool, "1"},      {UniValue::Kind::Bool, ""},
        {UniValue::Kind::Null, ""},       {UniValue::Kind::Array, ""},
    };
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(value.items[i].kind, kExpected[i].kind) << i;
        EXPECT_EQ(value.items[i].text, kExpected[i].text) << i;
    }
}

// Text of `depth` nested containers, alternately arrays and objects when
// `mixed`, with `inner` in the middle.
std::string Nested(std::size_t depth, bool mixed, std::string_view inner)
{
    std::string open;
    std::string close;
    for (std::size_t i = 0; i < depth; ++i) {
        const bool object = mixed && i % 2 == 1;
        open += object ? R"({"k":)" : "[";
        close.push_back(object ? '}' : ']');
    }
    if (depth > 0 && mixed && (depth - 1) % 2 == 1 && inner.empty()) {
        // An innermost object would need a member: close it empty instead.
        open.resize(open.size() - 5);
        open += "{";
    }
    std::reverse(close.begin(), close.end());
    return open + std::string(inner) + close;
}

std::size_t Depth(const UniValue& value)
{
    std::size_t deepest = 0;
    for (const UniValue& child : value.items) deepest = std::max(deepest, Depth(child));
    return value.kind == UniValue::Kind::Object || value.kind == UniValue::Kind::Array ? deepest + 1
                                                                                       : deepest;
}

TEST(JsonParser, LimitsNestingTo512)
{
    struct Case {
        std::size_t depth;
        bool mixed;
        std::string_view inner;
        bool valid;
    };
    const Case kCases[] = {
        {511, false, "1", true}, {512, false, "", true},  {512, false, "1", true},
        {512, true, "", true},   {512, true, "1", true},  {513, false, "", false},
        {513, true, "", false},  {513, true, "1", false}, {600, false, "", false},
    };
    for (const Case& c : kCases) {
        const std::string text = Nested(c.depth, c.mixed, c.inner);
        SCOPED_TRACE(::testing::Message()
                     << c.depth << (c.mixed ? " mixed " : " arrays ") << c.inner);
        UniValue value;
        EXPECT_EQ(value.ParseJson(text), c.valid);
        ExpectPairedMembers(value);
        // The parse stops at the 513th opening bracket.
        EXPECT_EQ(Depth(value), std::min<std::size_t>(c.depth, 513));
    }
    // Far deeper input fails at once, without exhausting anything.
    UniValue value;
    EXPECT_FALSE(value.ParseJson(std::string(1'000'000, '[')));
}

// The text to read may be held by the value parsed into: its own text (short
// enough to sit inside the value, or on the heap), a part of it, or a text or
// member name further down. The parse must read the text as it was before
// the value was emptied; the sanitizer build catches a read of freed memory.
TEST(JsonParser, ReadsTextHeldByTheValueItself)
{
    using Kind = UniValue::Kind;
    const auto stringOf = [](std::string text) { return UniValue(std::move(text)); };
    const auto arrayOf = [](std::vector<UniValue> items) {
        UniValue a(Kind::Array);
        a.items = std::move(items);
        return a;
    };
    const std::string longText = std::string(100, ' ') + R"({"k":[1,"two",null]})";
    struct Case {
        const char* name;
        UniValue value;
        // Where the text lies inside `value`.
        std::function<std::string_view(const UniValue&)> source;
        bool valid;
        std::string_view tree;
    };
    const Case kCases[] = {
        {"own short text", stringOf("[true]"),
         [](const UniValue& v) { return std::string_view(v.text); }, true, "[true]"},
        {"own long text", stringOf(longText),
         [](const UniValue& v) { return std::string_view(v.text); }, true,
         R"({"k":[1,"two",null]})"},
        {"own string text", stringOf(R"("abc")"),
         [](const UniValue& v) { return std::string_view(v.text); }, true, R"("abc")"},
        {"part of own text", stringOf("xx[1,2]yy"),
         [](const UniValue& v) { return std::string_view(v.text).substr(2, 5); }, true, "[1,2]"},
        {"element text", arrayOf({UniValue(), stringOf(longText)}),
         [](const UniValue& v) { return std::string_view(v.items[1].text); }, true,
         R"({"k":[1,"two",null]})"},
        {"deep member name", arrayOf({arrayOf({[&] {
             UniValue o(Kind::Object);
             o.keys.push_back(std::string(40, ' ') + "[1,[2,[3");
             o.items.emplace_back();
             return o;
         }()})}),
         [](const UniValue& v) { return std::string_view(v.items[0].items[0].keys[0]); }, false,
         "[1,[2,[3]]]"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        UniValue value = c.value;
        EXPECT_EQ(value.ParseJson(c.source(value)), c.valid);
        EXPECT_EQ(value.ToJson(0, 0), c.tree);
    }
}

// A text written by the writer reads back as the same tree.
TEST(JsonParser, ReadsBackWhatTheWriterWrote)
{
    UniValue tree(UniValue::Kind::Object);
    tree.AppendMember("s",
                      UniValue(std::string("\x00\x01\x1f\"\\/\x7f\xc3\xa9\xf0\x9f\x98\x80", 14)));
    tree.AppendMember("n", UniValue(-12));
    tree.AppendMember("d", UniValue(0.1));
    tree.AppendMember("b", UniValue(true));
    UniValue list(UniValue::Kind::Array);
    list.AppendElement(UniValue());
    list.AppendElement(UniValue(UniValue::Kind::Object));
    list.AppendElement(tree);
    tree.AppendMember("list", list);
    for (const std::uint32_t indent : {0u, 1u, 4u}) {
        const std::string text = tree.ToJson(indent, 0);
        UniValue back;
        ASSERT_TRUE(back.ParseJson(text)) << text;
        EXPECT_EQ(back.ToJson(0, 0), tree.ToJson(0, 0));
    }
}

}  // namespace
