#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "json/univalue.h"
#include "test_support/exact_buffer.h"

namespace {

using json_testing::ExactBuffer;
using namespace std::string_view_literals;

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
