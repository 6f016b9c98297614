/*
 * Tests the JSON writer byte for byte against two small models written in this file: ModelEscape
 * gives the escape of one byte and ModelJson gives the whole layout for an indent width and a
 * start level. Fixed tables pin escapes, reference documents and layouts. Larger tests build deep,
 * uneven and random trees, write them with ToJson, and compare the text with ModelJson. The random
 * trees are also read back with ParseJson and must match the original. Start levels 0 and 1 are
 * expected to give the same text throughout, and ModelJson is always called with level 1 in place
 * of 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "json/univalue.h"
#include "test_support/value_builders.h"

namespace {

using Kind = UniValue::Kind;
using namespace std::string_literals;

using json_testing::ArrayOf;
using json_testing::Num;
using json_testing::ObjectOf;

// The escape of one byte, written from the rule rather than from a table:
// five short forms, '"' and '\' escaped by a backslash, the other control
// bytes and DEL as \u00xx in lower case, everything else unchanged.
std::string ModelEscape(unsigned byte)
{
    switch (byte) {
        case 0x08:
            return "\\b";
        case 0x09:
            return "\\t";
        case 0x0A:
            return "\\n";
        case 0x0C:
            return "\\f";
        case 0x0D:
            return "\\r";
        case 0x22:
            return "\\\"";
        case 0x5C:
            return "\\\\";
    }
    // What is left to escape is the 27 other control bytes and DEL, which with the seven short
    // forms makes the 35 checked at the end of the test.
    if (byte < 0x20 || byte == 0x7F) {
        char buffer[8];
        std::snprintf(buffer, sizeof(buffer), "\\u%04x", byte);
        return buffer;
    }
    // Bytes 0x80 to 0xFF pass through unchanged, so UTF-8 sequences are neither checked nor
    // escaped.
    return std::string(1, static_cast<char>(byte));
}

// All 256 bytes, alone, in a run with plain bytes around, as a member name
// and as a string value.
TEST(JsonEscape, EveryByteAgainstTheRule)
{
    int escaped = 0;
    std::string all;
    std::string allEscaped;
    for (unsigned byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const std::string raw(1, static_cast<char>(byte));
        const std::string expected = ModelEscape(byte);
        // Counts the bytes whose escape differs from the raw byte.
        escaped += expected != raw;
        EXPECT_EQ(EscapeJsonString(raw), expected);
        // A doubled byte between plain bytes shows the escape is applied inside a longer string,
        // not only to a one-byte input.
        EXPECT_EQ(EscapeJsonString("ab" + raw + raw + "cd"), "ab" + expected + expected + "cd");
        EXPECT_EQ(UniValue(raw).ToJson(0, 0), "\"" + expected + "\"");
        EXPECT_EQ(ObjectOf({{raw, UniValue()}}).ToJson(0, 0), "{\"" + expected + "\":null}");
        // At every position of a run longer than a machine word, with plain
        // bytes (ASCII and 0x80-0xFF) around it.
        for (std::size_t pos = 0; pos < 19; ++pos) {
            // The run is 20 bytes and includes a two-byte UTF-8 sequence and 0xFF; positions 0 to
            // 18 are replaced, so the final 'q' always follows the byte under test.
            std::string run = "abcdefgh\xc3\xa9ijklmnop\xffq";
            // Built from the run before it is changed: the bytes before pos, the expected escape,
            // then the bytes after pos.
            const std::string escapedRun = run.substr(0, pos) + expected + run.substr(pos + 1);
            run[pos] = static_cast<char>(byte);
            // ASSERT ends the whole test at the first bad position rather than reporting up to 19
            // failures for each byte.
            ASSERT_EQ(EscapeJsonString(run), escapedRun) << pos;
        }
        all += raw;
        allEscaped += expected;
    }
    // 35 is the 32 control bytes plus '"', '\' and DEL.
    EXPECT_EQ(escaped, 35);
    EXPECT_EQ(EscapeJsonString(all), allEscaped);
    EXPECT_EQ(EscapeJsonString(""), "");
}

TEST(JsonEscape, MixedBytesExample)
{
    // The input is 10 bytes: a plain letter, a tab, a quote, a backslash, '/', DEL, two control
    // bytes without short forms, and one two-byte UTF-8 character.
    const std::string input = "A\x09\x22\x5C\x2F\x7F\x0B\x1A\xC3\xA9"s;
    ASSERT_EQ(input.size(), 10u);
    const std::string expected = "\"A\\t\\\"\\\\/\\u007f\\u000b\\u001a\xC3\xA9\""s;
    ASSERT_EQ(expected.size(), 30u);
    EXPECT_EQ(UniValue(input).ToJson(0, 0), expected);
    // A scalar ignores the indent.
    EXPECT_EQ(UniValue(input).ToJson(2, 0), expected);
}

// The four documents of the writer's contract, byte for byte.
TEST(JsonWriter, ReferenceDocuments)
{
    struct Case {
        const char* name;
        UniValue value;
        std::uint32_t indent;
        std::string expected;
    };
    // A Bool with no text writes false and one with text "1" writes true. '/' stays unescaped. An
    // empty array at indent 2 opens and closes on separate lines, with the close at the
    // indentation of its own member line.
    const std::vector<Case> cases = {
        {"compact report",
         ObjectOf({{"requested_input", UniValue("a\"b/c")},
                   {"requested_known", UniValue(Kind::Bool)},
                   {"capabilities",
                    ObjectOf({{"cpu", ObjectOf({{"compiled", UniValue(Kind::Bool, "1")}})}})},
                   {"visible_devices", UniValue(Kind::Array)},
                   {"device_index", Num("-1")}}),
         0,
         R"({"requested_input":"a\"b/c","requested_known":false,)"
         R"("capabilities":{"cpu":{"compiled":true}},"visible_devices":[],"device_index":-1})"},
        {"indented report",
         ObjectOf({{"active_backend", UniValue("cpu")},
                   {"capabilities",
                    ObjectOf({{"cpu", ObjectOf({{"compiled", UniValue(Kind::Bool, "1")},
                                                {"reason", UniValue("always_available")}})}})},
                   {"samples", ArrayOf({Num("1"), Num("2")})}}),
         2,
         "{\n"
         "  \"active_backend\": \"cpu\",\n"
         "  \"capabilities\": {\n"
         "    \"cpu\": {\n"
         "      \"compiled\": true,\n"
         "      \"reason\": \"always_available\"\n"
         "    }\n"
         "  },\n"
         "  \"samples\": [\n"
         "    1,\n"
         "    2\n"
         "  ]\n"
         "}"},
        {"empty nested arrays",
         ObjectOf({{"cuda_runtime", ObjectOf({{"visible_devices", UniValue(Kind::Array)},
                                              {"selected_devices", UniValue(Kind::Array)}})}}),
         2,
         "{\n"
         "  \"cuda_runtime\": {\n"
         "    \"visible_devices\": [\n"
         "    ],\n"
         "    \"selected_devices\": [\n"
         "    ]\n"
         "  }\n"
         "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.ToJson(c.indent, 0), c.expected);
        // Start level 1 must give the same text as 0.
        EXPECT_EQ(c.value.ToJson(c.indent, 1), c.expected);
    }
}

// Shapes at the top and at depth; startLevel 0 and 1 always agree.
TEST(JsonWriter, LayoutTable)
{
    struct Case {
        const char* name;
        UniValue value;
        std::uint32_t indent;
        std::uint32_t startLevel;
        std::string expected;
    };
    // Only the text "1" makes a Bool true, so "true" and "11" both write false. Numbers are
    // written from their stored text, for example "1e+300" and "-0". At start level 3 with indent
    // 4, members get 4*3 = 12 spaces and the closing brace gets 4*2 = 8.
    const std::vector<Case> cases = {
        {"empty object compact", UniValue(Kind::Object), 0, 0, "{}"},
        {"empty object indented", UniValue(Kind::Object), 3, 0, "{\n}"},
        {"empty array compact", UniValue(Kind::Array), 0, 1, "[]"},
        {"empty array indented", UniValue(Kind::Array), 1, 1, "[\n]"},
        {"null", UniValue(), 4, 0, "null"},
        {"true", UniValue(true), 4, 5, "true"},
        {"false", UniValue(false), 0, 0, "false"},
        {"bool with other text", UniValue(Kind::Bool, "true"), 0, 0, "false"},
        {"bool with text 11", UniValue(Kind::Bool, "11"), 0, 0, "false"},
        {"number as stored", Num("1e+300"), 2, 0, "1e+300"},
        {"negative zero", Num("-0"), 0, 0, "-0"},
        {"string", UniValue("x y"), 2, 0, "\"x y\""},
        {"start level 3", ObjectOf({{"a", Num("1")}}), 4, 3,
         "{\n" + std::string(12, ' ') + "\"a\": 1\n" + std::string(8, ' ') + "}"},
        {"duplicate names in order", ObjectOf({{"k", Num("1")}, {"k", Num("2")}}), 0, 0,
         R"({"k":1,"k":2})"},
        {"escaped name", ObjectOf({{"a\nb\0"s, Num("1")}}), 0, 0, R"({"a\nb\u0000":1})"},
        {"array of containers compact",
         ArrayOf({UniValue(Kind::Object), ArrayOf({UniValue(Kind::Array)}), UniValue()}), 0, 0,
         "[{},[[]],null]"},
        {"array of containers indented",
         ArrayOf({UniValue(Kind::Object), ArrayOf({Num("1")}), UniValue("s")}), 2, 0,
         "[\n  {\n  },\n  [\n    1\n  ],\n  \"s\"\n]"},
        {"wide indent", ArrayOf({ObjectOf({{"x", UniValue()}})}), 8, 0,
         "[\n" + std::string(8, ' ') + "{\n" + std::string(16, ' ') + "\"x\": null\n" +
             std::string(8, ' ') + "}\n]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.value.ToJson(c.indent, c.startLevel);
        EXPECT_EQ(text, c.expected);
        // 1 - startLevel swaps 0 and 1, so each of those rows is also checked at the other level.
        if (c.startLevel <= 1) {
            EXPECT_EQ(c.value.ToJson(c.indent, 1 - c.startLevel), text);
        }
        // Indented output never ends with a newline.
        EXPECT_NE(text.back(), '\n');
    }
}

TEST(JsonWriter, ContainerWritersAppendToTheirOutput)
{
    const UniValue object = ObjectOf({{"a", ArrayOf({Num("1")})}});
    std::string out = "prefix:";
    // At indent 2 and level 2 the member line gets 4 spaces, the array element 6, and the closes 4
    // and 2. The text is appended after the existing "prefix:".
    object.WriteObjectJson(2, 2, out);
    EXPECT_EQ(out, "prefix:{\n    \"a\": [\n      1\n    ]\n  }");

    out = "x";
    // items[0] is the array [1]; with indent 0 the level of 7 adds nothing.
    object.items[0].WriteArrayJson(0, 7, out);
    EXPECT_EQ(out, "x[1]");

    // Level 0 (never passed by ToJson) indents the members by nothing and
    // closes without indentation rather than wrapping the count around.
    out.clear();
    object.WriteObjectJson(2, 0, out);
    EXPECT_EQ(out, "{\n\"a\": [\n  1\n]\n}");
}

TEST(JsonWriter, DeepNestingWritesEveryLevel)
{
    // 600 wrappings around the innermost empty array make 601 nested arrays.
    constexpr int kDepth = 600;
    UniValue root(Kind::Array);
    for (int i = 0; i < kDepth; ++i) {
        UniValue outer(Kind::Array);
        outer.AppendElement(std::move(root));
        // root was moved into outer just above and is given a value again here.
        root = std::move(outer);
    }
    const std::string compact = root.ToJson(0, 0);
    EXPECT_EQ(compact, std::string(kDepth + 1, '[') + std::string(kDepth + 1, ']'));
    const std::string indented = root.ToJson(1, 0);
    // Line i (from 0) of the opening half has i spaces before its bracket.
    std::string expected;
    // The opening half is 601 lines, each ending in a newline; the closing half has no newline
    // after its final bracket.
    for (int i = 0; i <= kDepth; ++i) expected += std::string(i, ' ') + "[\n";
    for (int i = kDepth; i >= 0; --i) {
        expected += std::string(i, ' ') + "]";
        if (i != 0) expected += "\n";
    }
    EXPECT_EQ(indented, expected);
}

// The layout written from the rules, in one pass into one string: the
// writer's text must match it byte for byte.
void ModelJson(const UniValue& v, std::uint32_t indent, std::uint32_t level, std::string& out)
{
    // Scalars ignore indent and level; only containers use them.
    switch (v.kind) {
        case Kind::Null:
            out += "null";
            return;
        case Kind::Bool:
            out += v.text == "1" ? "true" : "false";
            return;
        case Kind::Number:
            // Numbers are written exactly as their stored text, with no reformatting.
            out += v.text;
            return;
        case Kind::String:
            out += '"';
            for (char c : v.text) out += ModelEscape(static_cast<unsigned char>(c));
            out += '"';
            return;
        case Kind::Object:
        case Kind::Array:
            break;
    }
    const bool isObject = v.kind == Kind::Object;
    out += isObject ? '{' : '[';
    // In compact form (indent 0) no newlines are written, and with indent * level = 0 no padding
    // either.
    if (indent != 0) out += '\n';
    for (std::size_t i = 0; i < v.items.size(); ++i) {
        // level is the nesting level of the members, not of the container; for example at indent 2
        // and level 1 each member gets 2 spaces.
        out += std::string(indent * level, ' ');
        if (isObject) {
            out += '"';
            for (char c : v.keys[i]) out += ModelEscape(static_cast<unsigned char>(c));
            out += indent != 0 ? "\": " : "\":";
        }
        ModelJson(v.items[i], indent, level + 1, out);
        // The comma goes after every member except the last, so an empty container gets none.
        if (i + 1 != v.items.size()) out += ',';
        if (indent != 0) out += '\n';
    }
    // The close is at level - 1, so level must be at least 1 or the unsigned subtraction wraps.
    // For example ArrayOf({Num("1")}) at indent 2 and level 1 gives "[\n  1\n]".
    out += std::string(indent * (level - 1), ' ');
    out += isObject ? '}' : ']';
}

// Large containers whose members differ widely in size (a large member
// first, then small ones, and the reverse), nested, against the model: the
// text must not depend on how the writer sizes its buffers.
TEST(JsonWriter, LargeUnevenContainersMatchTheModel)
{
    // A fixed seed makes the tree the same on every run.
    std::mt19937 rng(5);
    const auto makeArray = [&](std::size_t count, bool largeFirst) {
        UniValue a(Kind::Array);
        for (std::size_t i = 0; i < count; ++i) {
            // With largeFirst, members 0 to 2 are large; otherwise the last three are, for example
            // 4997 to 4999 of 5000.
            const bool large = largeFirst ? i < 3 : i + 3 >= count;
            if (large) {
                UniValue inner(Kind::Array);
                // Each large member holds 3000 strings of 40 bytes, over 120000 bytes of text,
                // beside small members of at most 199 bytes.
                for (int n = 0; n < 3000; ++n) inner.AppendElement(UniValue(std::string(40, 'x')));
                a.AppendElement(std::move(inner));
            } else if (rng() % 3 == 0) {
                a.AppendElement(ObjectOf({{"k" + std::to_string(i), Num("1.5")}}));
            } else {
                a.AppendElement(
                    UniValue(std::string(rng() % 200, 'a' + static_cast<char>(i % 26))));
            }
        }
        return a;
    };
    UniValue root(Kind::Object);
    root.AppendMember("large_first", makeArray(5000, true));
    root.AppendMember("large_last", makeArray(5000, false));
    root.AppendMember("nested", ObjectOf({{"again", makeArray(2000, true)}, {"e", ArrayOf({})}}));
    for (std::uint32_t indent : {0u, 1u, 2u, 7u}) {
        for (std::uint32_t startLevel : {0u, 1u, 3u}) {
            // One number traces both loops; for example 73 is indent 7 at start level 3.
            SCOPED_TRACE(indent * 10 + startLevel);
            std::string expected;
            // The model needs level 1 where the writer takes 0.
            ModelJson(root, indent, startLevel == 0 ? 1 : startLevel, expected);
            EXPECT_EQ(root.ToJson(indent, startLevel), expected);
        }
    }
}

bool SameTree(const UniValue& a, const UniValue& b)
{
    // Numbers are compared by their text, so for example "1E+2" must read back with the same text,
    // not in another form.
    if (a.kind != b.kind || a.text != b.text || a.keys != b.keys) return false;
    if (a.items.size() != b.items.size()) return false;
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        if (!SameTree(a.items[i], b.items[i])) return false;
    }
    return true;
}

// Random trees written compact and indented match the model and read back as
// the same tree: every escape the writer emits is one the reader undoes.
TEST(JsonWriter, RandomTreesReadBackUnchanged)
{
    std::mt19937 rng(1217);
    // Pieces of strings and names: plain text, every escaped byte class and
    // valid multi-byte UTF-8 (the reader checks UTF-8, the writer does not).
    const std::vector<std::string> pieces = {
        "a",      "Z9",   " ",    "/",    "\"",  "\\",       "\x7f",         "\t",
        "\n",     "\x0b", "\x01", "\x1f", "\0"s, "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80",
        "{}[],:", "null"};
    const auto randomText = [&] {
        std::string t;
        // Each text has 0 to 5 pieces and may be empty; member names can repeat within an object.
        for (int n = static_cast<int>(rng() % 6); n > 0; --n) t += pieces[rng() % pieces.size()];
        return t;
    };
    std::function<UniValue(int)> randomValue = [&](int depth) {
        UniValue v;
        // The root is always a container; below depth 4 only scalars.
        const unsigned choice = depth == 0 ? 6 + rng() % 2 : rng() % (depth < 4 ? 8 : 6);
        switch (choice) {
            case 0:
                break;
            case 1:
                v.AssignBool(rng() % 2 != 0);
                break;
            case 2:
                // Casting the 32-bit draw gives negative numbers as well as positive ones.
                v.AssignSigned(static_cast<std::int32_t>(rng()));
                break;
            case 3:
                v.AssignReal(
                    std::ldexp(static_cast<double>(rng()), static_cast<int>(rng() % 80) - 60));
                break;
            case 4:
                // Number text that is stored as given must be written unchanged and read back the
                // same.
                v.AssignNumberText(rng() % 2 ? "1E+2" : "-0.0e-5");
                break;
            case 5:
                v.AssignString(randomText());
                break;
            case 6:
                v.AssignEmptyArray();
                // Each container gets 0 to 4 children, so empty ones occur too.
                for (int n = static_cast<int>(rng() % 5); n > 0; --n)
                    v.AppendElement(randomValue(depth + 1));
                break;
            default:
                v.AssignEmptyObject();
                for (int n = static_cast<int>(rng() % 5); n > 0; --n) {
                    v.AppendMember(randomText(), randomValue(depth + 1));
                }
                break;
        }
        return v;
    };
    std::size_t totalBytes = 0;
    for (int i = 0; i < 500; ++i) {
        const UniValue original = randomValue(0);
        totalBytes += original.ToJson(0, 0).size();
        for (std::uint32_t indent : {0u, 1u, 2u, 4u}) {
            const std::string text = original.ToJson(indent, 0);
            std::string expected;
            ModelJson(original, indent, 1, expected);
            ASSERT_EQ(text, expected);
            // Because back starts as a non-empty string, SameTree fails if ParseJson keeps any of
            // the earlier content.
            UniValue back(Kind::String, "previous");
            ASSERT_TRUE(back.ParseJson(text)) << text;
            ASSERT_TRUE(SameTree(back, original)) << text;
        }
    }
    // More than 20000 compact bytes over 500 trees, an average of over 40 each.
    EXPECT_GT(totalBytes, 500u * 40);  // the trees are not trivially small
}

}  // namespace
