#include "json/univalue.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <locale>
#include <new>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "test_support/failing_allocator.h"

namespace {

using Kind = UniValue::Kind;

// An object {"a": [1, "x"], "b": {"c": true}} to start operations from.
UniValue MakeNested()
{
    UniValue inner(Kind::Array);
    inner.items.emplace_back(Kind::Number, "1");
    inner.items.emplace_back(Kind::String, "x");
    UniValue c(Kind::Object);
    c.keys.push_back("c");
    c.items.emplace_back(Kind::Bool, "1");
    UniValue root(Kind::Object);
    root.keys = {"a", "b"};
    root.items.push_back(std::move(inner));
    root.items.push_back(std::move(c));
    return root;
}

void ExpectScalar(const UniValue& v, Kind kind, const std::string& text)
{
    EXPECT_EQ(v.kind, kind);
    EXPECT_EQ(v.text, text);
    EXPECT_TRUE(v.keys.empty());
    EXPECT_TRUE(v.items.empty());
}

TEST(UniValueConstruct, EveryConstructorGivesItsKindAndText)
{
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::function<UniValue()> make;
        Kind kind;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"default", [] { return UniValue(); }, Kind::Null, ""},
        {"NullValue", [] { return NullValue; }, Kind::Null, ""},
        {"kind only", [] { return UniValue(Kind::Object); }, Kind::Object, ""},
        {"kind and text unchecked", [] { return UniValue(Kind::Number, "abc"); }, Kind::Number,
         "abc"},
        {"true", [] { return UniValue(true); }, Kind::Bool, "1"},
        {"false", [] { return UniValue(false); }, Kind::Bool, ""},
        {"empty string", [] { return UniValue(std::string()); }, Kind::String, ""},
        {"zero and high bytes", [] { return UniValue("a\0b\x80\xff"s); }, Kind::String,
         "a\0b\x80\xff"s},
        {"character pointer", [] { return UniValue("abc"); }, Kind::String, "abc"},
        {"int", [] { return UniValue(-7); }, Kind::Number, "-7"},
        {"long", [] { return UniValue(-7L); }, Kind::Number, "-7"},
        {"long long", [] { return UniValue(std::numeric_limits<long long>::min()); }, Kind::Number,
         "-9223372036854775808"},
        {"unsigned", [] { return UniValue(4294967295u); }, Kind::Number, "4294967295"},
        {"unsigned long", [] { return UniValue(std::numeric_limits<unsigned long>::max()); },
         Kind::Number, "18446744073709551615"},
        {"unsigned long long", [] { return UniValue(12345ULL); }, Kind::Number, "12345"},
        {"size_t", [] { return UniValue(std::size_t{3}); }, Kind::Number, "3"},
        {"double", [] { return UniValue(2.5); }, Kind::Number, "2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectScalar(c.make(), c.kind, c.text);
    }
    static_assert(sizeof(Kind) == 4);
    static_assert(std::is_nothrow_move_constructible_v<UniValue>);
    static_assert(std::is_nothrow_move_assignable_v<UniValue>);
}

TEST(UniValueConstruct, StringArgumentIsCopiedOrTaken)
{
    const std::string kept(100, 'k');
    const UniValue fromRef(kept);
    EXPECT_EQ(kept, std::string(100, 'k'));
    EXPECT_EQ(fromRef.text, kept);

    std::string moved(100, 'm');
    const UniValue fromRvalue(std::move(moved));
    EXPECT_TRUE(moved.empty());  // NOLINT(bugprone-use-after-move): the contract says so
    EXPECT_EQ(fromRvalue.text, std::string(100, 'm'));
}

// Every assign operation, from every kind of start value: the result has the
// new kind and text, no members, and the storage of all three containers is
// kept.
TEST(UniValueAssign, FromAnyKindToAnyKindKeepingStorage)
{
    struct Op {
        const char* name;
        std::function<void(UniValue&)> apply;
        Kind kind;
        std::string text;
    };
    const std::vector<Op> ops = {
        {"ResetToNull", [](UniValue& v) { v.ResetToNull(); }, Kind::Null, ""},
        {"AssignNull", [](UniValue& v) { v.AssignNull(); }, Kind::Null, ""},
        {"AssignBool true", [](UniValue& v) { v.AssignBool(true); }, Kind::Bool, "1"},
        {"AssignBool false", [](UniValue& v) { v.AssignBool(false); }, Kind::Bool, ""},
        {"AssignString", [](UniValue& v) { v.AssignString("s"); }, Kind::String, "s"},
        {"AssignEmptyArray", [](UniValue& v) { v.AssignEmptyArray(); }, Kind::Array, ""},
        {"AssignEmptyObject", [](UniValue& v) { v.AssignEmptyObject(); }, Kind::Object, ""},
        {"AssignNumberText", [](UniValue& v) { v.AssignNumberText("1e5"); }, Kind::Number, "1e5"},
        {"AssignUnsigned", [](UniValue& v) { v.AssignUnsigned(9); }, Kind::Number, "9"},
        {"AssignSigned", [](UniValue& v) { v.AssignSigned(-9); }, Kind::Number, "-9"},
        {"AssignReal", [](UniValue& v) { v.AssignReal(0.5); }, Kind::Number, "0.5"},
    };
    const std::vector<std::pair<const char*, std::function<UniValue()>>> starts = {
        {"null", [] { return UniValue(); }},
        {"nested object", MakeNested},
        {"array of three",
         [] {
             UniValue a(Kind::Array);
             for (int i = 0; i < 3; ++i) a.items.emplace_back(Kind::String, std::string(50, 'e'));
             return a;
         }},
        {"long string", [] { return UniValue(std::string(1000, 'z')); }},
        {"true", [] { return UniValue(true); }},
        {"number", [] { return UniValue(Kind::Number, "123456789012345678901234567890"); }},
    };
    for (const auto& [startName, make] : starts) {
        for (const Op& op : ops) {
            SCOPED_TRACE(std::string(startName) + " -> " + op.name);
            UniValue v = make();
            const std::size_t textCap = v.text.capacity();
            const std::size_t keysCap = v.keys.capacity();
            const std::size_t itemsCap = v.items.capacity();
            const UniValue* itemsData = v.items.data();
            op.apply(v);
            ExpectScalar(v, op.kind, op.text);
            EXPECT_GE(v.text.capacity(), textCap);
            EXPECT_EQ(v.keys.capacity(), keysCap);
            EXPECT_EQ(v.items.capacity(), itemsCap);
            EXPECT_EQ(v.items.data(), itemsData);
        }
    }
}

TEST(UniValueCopyMove, CopiesAreDeepAndMovesEmptyTheSource)
{
    const UniValue source = MakeNested();
    const std::string sourceJson = source.ToJson(0, 0);
    ASSERT_EQ(sourceJson, R"({"a":[1,"x"],"b":{"c":true}})");

    UniValue copy(source);
    copy.items[1].items[0].AssignString("changed");
    copy.items[0].items.clear();
    EXPECT_EQ(source.ToJson(0, 0), sourceJson);

    UniValue assigned(true);
    assigned = source;
    EXPECT_EQ(assigned.ToJson(0, 0), sourceJson);
    assigned.items[0].items[0].AssignNull();
    EXPECT_EQ(source.ToJson(0, 0), sourceJson);

    UniValue from = source;
    const UniValue* firstChild = from.items.data();
    UniValue moved(std::move(from));
    EXPECT_EQ(moved.ToJson(0, 0), sourceJson);
    EXPECT_EQ(moved.items.data(), firstChild);  // taken over, not copied
    ExpectScalar(from, Kind::Object, "");       // NOLINT(bugprone-use-after-move)

    UniValue target(std::string(100, 't'));
    UniValue from2 = source;
    target = std::move(from2);
    EXPECT_EQ(target.ToJson(0, 0), sourceJson);
    ExpectScalar(from2, Kind::Object, "");  // NOLINT(bugprone-use-after-move)

    UniValue boolSource(true);
    UniValue boolTarget(std::move(boolSource));
    ExpectScalar(boolTarget, Kind::Bool, "1");
    ExpectScalar(boolSource, Kind::Bool, "");  // NOLINT(bugprone-use-after-move): reads false

    UniValue self = source;
    UniValue& alias = self;
    self = std::move(alias);
    EXPECT_EQ(self.ToJson(0, 0), sourceJson);
}

// Assigning a value from a part of its own subtree (unwrapping) copies or
// takes that part before the old contents are released; the sanitizer build
// catches any read of freed memory.
TEST(UniValueCopyMove, AssignFromOwnDescendant)
{
    struct Case {
        std::vector<std::size_t> path;
        bool move;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {{0}, false, R"([1,"x"])"},   {{0}, true, R"([1,"x"])"}, {{1}, false, R"({"c":true})"},
        {{1}, true, R"({"c":true})"}, {{0, 1}, false, R"("x")"}, {{0, 1}, true, R"("x")"},
        {{1, 0}, false, "true"},      {{1, 0}, true, "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        UniValue v = MakeNested();
        v.items[0].items.reserve(8);  // room to assign in place
        UniValue* part = &v;
        for (std::size_t i : c.path) part = &part->items[i];
        if (c.move) {
            v = std::move(*part);
        } else {
            v = *part;
        }
        EXPECT_EQ(v.ToJson(0, 0), c.expected);
    }
}

// Assignments in the other direction, and between parts of one tree. The
// sanitizer build (leak check on) reports a tree that was left unfreed, a
// cycle included. A move of a value into a part of its own tree is a broken
// precondition (UniValueMembersDeathTest).
TEST(UniValueCopyMove, AssignIntoOwnPartOrBetweenParts)
{
    struct Case {
        const char* name;
        std::function<void(UniValue&)> assign;
        const char* expected;  // v afterwards
    };
    const char* const kWhole = R"({"a":[1,"x"],"b":{"c":true}})";
    const std::vector<Case> cases = {
        {"self copy", [](UniValue& v) { v = std::as_const(v); }, kWhole},
        {"self move",
         [](UniValue& v) {
             UniValue& alias = v;
             v = std::move(alias);
         },
         kWhole},
        {"copy whole into child", [](UniValue& v) { v.items[0] = v; },
         R"({"a":{"a":[1,"x"],"b":{"c":true}},"b":{"c":true}})"},
        {"copy whole into grandchild", [](UniValue& v) { v.items[0].items[1] = v; },
         R"({"a":[1,{"a":[1,"x"],"b":{"c":true}}],"b":{"c":true}})"},
        {"copy child into its child", [](UniValue& v) { v.items[0].items[0] = v.items[0]; },
         R"({"a":[[1,"x"],"x"],"b":{"c":true}})"},
        {"move child into sibling", [](UniValue& v) { v.items[1] = std::move(v.items[0]); },
         R"({"a":[],"b":[1,"x"]})"},
        {"move child into sibling's child",
         [](UniValue& v) { v.items[1].items[0] = std::move(v.items[0]); },
         R"({"a":[],"b":{"c":[1,"x"]}})"},
        {"move scalar into its parent's sibling",
         [](UniValue& v) { v.items[1] = std::move(v.items[0].items[1]); },
         R"({"a":[1,""],"b":"x"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UniValue v = MakeNested();
        c.assign(v);
        EXPECT_EQ(v.ToJson(0, 0), c.expected);
    }
}

TEST(UniValueCopyMove, DeepNestingCopiesAndDestroysWhole)
{
    // A chain of arrays, each holding the next and a string; the sanitizer
    // build reports any descendant freed twice or not at all.
    constexpr int kDepth = 1000;
    UniValue root(Kind::Array);
    UniValue* cursor = &root;
    for (int i = 0; i < kDepth; ++i) {
        cursor->items.emplace_back(Kind::String, std::string(40, 'd'));
        cursor->items.emplace_back(Kind::Array);
        cursor = &cursor->items.back();
    }
    UniValue copy = root;
    int depth = 0;
    for (const UniValue* c = &copy; !c->items.empty(); c = &c->items[1]) {
        ASSERT_EQ(c->items.size(), 2u);
        ASSERT_EQ(c->items[0].text, std::string(40, 'd'));
        ++depth;
    }
    EXPECT_EQ(depth, kDepth);
    root.AssignEmptyObject();
    EXPECT_TRUE(root.items.empty());
}

TEST(UniValueNumber, TextTableOfTheFormatters)
{
    struct Case {
        std::function<void(UniValue&)> assign;
        const char* text;
    };
    const std::vector<Case> cases = {
        {[](UniValue& v) { v.AssignUnsigned(0); }, "0"},
        {[](UniValue& v) { v.AssignUnsigned(UINT64_MAX); }, "18446744073709551615"},
        {[](UniValue& v) { v.AssignUnsigned(123456789012345678ULL); }, "123456789012345678"},
        {[](UniValue& v) { v.AssignSigned(0); }, "0"},
        {[](UniValue& v) { v.AssignSigned(-1); }, "-1"},
        {[](UniValue& v) { v.AssignSigned(INT64_MIN); }, "-9223372036854775808"},
        {[](UniValue& v) { v.AssignSigned(INT64_MAX); }, "9223372036854775807"},
        {[](UniValue& v) { v.AssignReal(0.1); }, "0.1"},
        {[](UniValue& v) { v.AssignReal(1); }, "1"},
        {[](UniValue& v) { v.AssignReal(2.5); }, "2.5"},
        {[](UniValue& v) { v.AssignReal(1e15); }, "1000000000000000"},
        {[](UniValue& v) { v.AssignReal(1e16); }, "1e+16"},
        {[](UniValue& v) { v.AssignReal(1e21); }, "1e+21"},
        {[](UniValue& v) { v.AssignReal(0.0001); }, "0.0001"},
        {[](UniValue& v) { v.AssignReal(0.00001); }, "1e-05"},
        {[](UniValue& v) { v.AssignReal(123456789012345678.0); }, "1.234567890123457e+17"},
        {[](UniValue& v) { v.AssignReal(0.1 + 0.2); }, "0.3"},
        {[](UniValue& v) { v.AssignReal(-0.0); }, "-0"},
        {[](UniValue& v) { v.AssignReal(std::numeric_limits<double>::max()); },
         "1.797693134862316e+308"},
        {[](UniValue& v) { v.AssignReal(std::numeric_limits<double>::denorm_min()); },
         "4.940656458412465e-324"},
        {[](UniValue& v) { v.AssignReal(-1.5e-300); }, "-1.5e-300"},
        {[](UniValue& v) { v.AssignReal(9999999999999999.0); }, "1e+16"},
        {[](UniValue& v) { v.AssignReal(0.00012345); }, "0.00012345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UniValue v = MakeNested();
        c.assign(v);
        ExpectScalar(v, Kind::Number, c.text);
    }
}

// Doubles, by their bits, and their "%.16g" texts in the C locale as Python
// writes them: its correctly rounded conversion is independent of the C
// library's printf that AssignReal calls.
struct RealText {
    std::uint64_t bits;
    const char* text;
};
// Generated by testdata/make_real_texts.py; do not edit.
// clang-format off
constexpr RealText kRealTexts[] = {
    {0x3fb999999999999a, "0.1"},  // 0.1
    {0x3fe0000000000000, "0.5"},  // 0.5
    {0x4004000000000000, "2.5"},  // 2.5
    {0xbff8000000000000, "-1.5"},  // -1.5
    {0x4059000000000000, "100"},  // 100.0
    {0x3fd5555555555555, "0.3333333333333333"},  // 0.3333333333333333
    {0xbfe5555555555555, "-0.6666666666666666"},  // -0.6666666666666666
    {0x3fd3333333333334, "0.3"},  // 0.30000000000000004
    {0x3ff0000000000001, "1"},  // 1.0000000000000002
    {0x3fefffffffffffff, "0.9999999999999999"},  // 0.9999999999999999
    {0x3f1a36e2eb1c432d, "0.0001"},  // 0.0001
    {0x3f1a36e2eb1c432c, "9.999999999999999e-05"},  // 9.999999999999999e-05
    {0x3ee4f8b588e368f1, "1e-05"},  // 1e-05
    {0x3f0a36e2eb1c432d, "5e-05"},  // 5e-05
    {0x3e7ad7f29abcaf48, "1e-07"},  // 1e-07
    {0x430c6bf526340000, "1000000000000000"},  // 1000000000000000.0
    {0x430c6bf52633ffff, "999999999999999.9"},  // 999999999999999.9
    {0x4341c37937e08000, "1e+16"},  // 1e+16
    {0x4341c37937e07fff, "9999999999999998"},  // 9999999999999998.0
    {0x444b1ae4d6e2ef50, "1e+21"},  // 1e+21
    {0x4480f0cf064dd592, "1e+22"},  // 1e+22
    {0x54b249ad2594c37d, "1e+100"},  // 1e+100
    {0x4330000000000000, "4503599627370496"},  // 4503599627370496.0
    {0x433fffffffffffff, "9007199254740991"},  // 9007199254740991.0
    {0x4340000000000000, "9007199254740992"},  // 9007199254740992.0
    {0x4340000000000001, "9007199254740994"},  // 9007199254740994.0
    {0xc340000000000000, "-9007199254740992"},  // -9007199254740992.0
    {0x43e0000000000000, "9.223372036854776e+18"},  // 9.223372036854776e+18
    {0x43f0000000000000, "1.844674407370955e+19"},  // 1.8446744073709552e+19
    {0x43118b54f22aeb03, "1234567890123457"},  // 1234567890123456.8
    {0x4345ee2a2eb5a5c4, "1.234567890123457e+16"},  // 1.2345678901234568e+16
    {0x437b69b4ba630f35, "1.234567890123457e+17"},  // 1.2345678901234568e+17
    {0x8000000000000000, "-0"},  // -0.0
    {0x0000000000000000, "0"},  // 0.0
    {0x0000000000000001, "4.940656458412465e-324"},  // 5e-324
    {0x000fffffffffffff, "2.225073858507201e-308"},  // 2.225073858507201e-308
    {0x0010000000000000, "2.225073858507201e-308"},  // 2.2250738585072014e-308
    {0x7fefffffffffffff, "1.797693134862316e+308"},  // 1.7976931348623157e+308
    {0xffefffffffffffff, "-1.797693134862316e+308"},  // -1.7976931348623157e+308
    {0xfe41eb2d66005835, "-1.5e+300"},  // -1.5e+300
    {0x81b01297d23ab683, "-1.5e-300"},  // -1.5e-300
    {0xf9d49080df2db07e, "-7.290770838612813e+278"},  // -7.290770838612813e+278
    {0xab0469a5c2bafff7, "-1.822768922961063e-101"},  // -1.8227689229610628e-101
    {0x62a3f5b7aae8ec3d, "1.471243413078062e+167"},  // 1.4712434130780618e+167
    {0x771c41ae32185492, "5.694499347681213e+265"},  // 5.694499347681213e+265
    {0x7b52cecbf41673e5, "1.118700639643768e+286"},  // 1.1187006396437682e+286
    {0xb0f94adc0ac3b6cb, "-8.946876536248502e-73"},  // -8.946876536248502e-73
    {0x46aa2691c368e777, "2.651992157164201e+32"},  // 2.6519921571642014e+32
    {0xab37b23dc0316ced, "-1.692782524400808e-100"},  // -1.692782524400808e-100
    {0x3760ebd7f8cac475, "6.07020584044904e-42"},  // 6.07020584044904e-42
    {0xb1fca6de884d1803, "-6.642222216973124e-68"},  // -6.642222216973124e-68
    {0x11f120682cc85dc0, "2.961243355116029e-222"},  // 2.961243355116029e-222
    {0x6384e0b37b552bcb, "2.521337640723036e+171"},  // 2.5213376407230363e+171
    {0xc18060a7da1de808, "-34346235.26460272"},  // -34346235.26460272
    {0x00b6e67a7a2acc2b, "3.261111873285426e-305"},  // 3.261111873285426e-305
    {0xb0d5295ffc6e627d, "-1.871414526234642e-73"},  // -1.8714145262346416e-73
    {0xf1640ff8d059903c, "-1.633011577155502e+238"},  // -1.6330115771555017e+238
    {0x435a77eee93080b9, "2.980086957067543e+16"},  // 2.9800869570675428e+16
    {0x40c2cc47e0b799dc, "9624.561545324446"},  // 9624.561545324446
    {0x3f03c78bf464fea8, "3.772636277909791e-05"},  // 3.772636277909791e-05
    {0xc3010a5d839b6eb3, "-599558920039894.4"},  // -599558920039894.4
    {0xc24e129c71ed53e5, "-258322523098.6554"},  // -258322523098.65543
    {0xc331b4e52ff83fdd, "-4983971049390045"},  // -4983971049390045.0
    {0x42300dc0289c2834, "68950173852.15704"},  // 68950173852.15704
    {0xc0b3da3b4a4f072d, "-5082.231602610828"},  // -5082.231602610828
    {0xc331a837c788f4c3, "-4970032128390339"},  // -4970032128390339.0
    {0x42a2e18b8075086d, "10379958696580.21"},  // 10379958696580.213
    {0xc03838906d65ec57, "-24.22095378626213"},  // -24.220953786262125
    {0xc282acf1ff3a34f7, "-2566750463814.621"},  // -2566750463814.6206
    {0xc05008b6be063f33, "-64.13615370378538"},  // -64.13615370378538
    {0x429a355ef2723216, "7204132134028.521"},  // 7204132134028.521
    {0x43069c02ade74daf, "795498101139893.9"},  // 795498101139893.9
    {0x4274a47214d96e55, "1418532572566.896"},  // 1418532572566.8958
};
// clang-format on
// End of generated rows.

TEST(UniValueNumber, RealTextsMatchAnIndependentFormatter)
{
    for (const RealText& c : kRealTexts) {
        SCOPED_TRACE(c.text);
        UniValue v(std::string("kept"));
        v.AssignReal(std::bit_cast<double>(c.bits));
        ExpectScalar(v, Kind::Number, c.text);
    }
}

// What a Number's text for a double is defined as: a default output stream
// at precision 16 in the classic locale.
std::string ClassicText(double d)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream.precision(16);
    stream << d;
    return stream.str();
}

// The double formatter must agree byte for byte with the classic stream, and
// the integer formatters with printf's "%llu" and "%lld", over random bit
// patterns, random magnitudes and integral doubles on both sides of 2^53.
TEST(UniValueNumber, FormattersAgreeWithClassicStreamAndPrintf)
{
    std::mt19937_64 rng(20261217);
    char expected[64];
    UniValue v;
    int finite = 0;
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = rng();
        double d;
        switch (i % 5) {
            case 0:  // any bit pattern
                std::memcpy(&d, &bits, sizeof(d));
                break;
            case 1:  // magnitudes around the notation switch points
                d = std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(bits % 120) - 100);
                break;
            case 2:  // short decimals
                d = static_cast<double>(static_cast<std::int64_t>(bits % 2000001) - 1000000) /
                    std::pow(10.0, static_cast<int>(bits >> 60));
                break;
            case 3:  // integers near 2^53 and beyond
                d = static_cast<double>(bits >> (bits % 16));
                break;
            default:  // integral values of either sign, small to beyond 2^53
                d = static_cast<double>(static_cast<std::int64_t>(bits) >> (bits % 63));
                if (bits % 7 == 0) d = -d;
                break;
        }
        if (!std::isfinite(d)) continue;
        ++finite;
        v.AssignReal(d);
        ASSERT_EQ(v.text, ClassicText(d)) << "bits " << bits;

        const std::uint64_t u = bits >> (bits % 64);
        std::snprintf(expected, sizeof(expected), "%llu", static_cast<unsigned long long>(u));
        v.AssignUnsigned(u);
        ASSERT_EQ(v.text, expected);
        const auto s = static_cast<std::int64_t>(u);
        std::snprintf(expected, sizeof(expected), "%lld", static_cast<long long>(s));
        v.AssignSigned(s);
        ASSERT_EQ(v.text, expected);
    }
    EXPECT_GT(finite, 190000);
    for (double d : {0.0, -0.0, 1.0, -1.0, 9007199254740991.0, -9007199254740991.0,
                     9007199254740992.0, -9007199254740992.0, 1e15, 1e16, 0.5, -0.5}) {
        v.AssignReal(d);
        EXPECT_EQ(v.text, ClassicText(d));
    }
}

// Every number assignment, run out of memory at each of its allocations in
// turn: after each std::bad_alloc the value still has its kind, text and
// members. Both start values have too little room in their text for the
// number, so storing it must allocate.
TEST(UniValueNumber, AssignmentOutOfMemoryLeavesTheValueUnchanged)
{
    struct Case {
        const char* name;
        std::function<void(UniValue&)> assign;
        const char* text;  // stored once memory suffices
    };
    const std::vector<Case> cases = {
        {"unsigned", [](UniValue& v) { v.AssignUnsigned(UINT64_MAX); }, "18446744073709551615"},
        {"signed", [](UniValue& v) { v.AssignSigned(INT64_MIN); }, "-9223372036854775808"},
        {"real, integral", [](UniValue& v) { v.AssignReal(4503599627370496.0); },
         "4503599627370496"},
        {"real, general", [](UniValue& v) { v.AssignReal(-123456789012345678.0); },
         "-1.234567890123457e+17"},
        {"number text", [](UniValue& v) { v.AssignNumberText("-12345678901234567890.5e-7"); },
         "-12345678901234567890.5e-7"},
    };
    const std::vector<std::pair<const char*, std::function<UniValue()>>> starts = {
        {"short string", [] { return UniValue(std::string("kept")); }},
        {"nested object", MakeNested},
    };
    for (const Case& c : cases) {
        for (const auto& [startName, make] : starts) {
            SCOPED_TRACE(std::string(c.name) + " on " + startName);
            int failures = 0;
            for (int successes = 0;; ++successes) {
                UniValue v = make();
                const UniValue before = v;
                bool threw = false;
                {
                    const json_testing::FailingAllocation fail(successes);
                    try {
                        c.assign(v);
                    } catch (const std::bad_alloc&) {
                        threw = true;
                    }
                }
                if (!threw) {
                    ExpectScalar(v, Kind::Number, c.text);
                    break;
                }
                ++failures;
                EXPECT_EQ(v.kind, before.kind) << "failing allocation " << successes;
                EXPECT_EQ(v.text, before.text) << "failing allocation " << successes;
                EXPECT_EQ(v.ToJson(0, 0), before.ToJson(0, 0))
                    << "failing allocation " << successes;
            }
            EXPECT_GT(failures, 0);
        }
    }
}

// Storing a number reuses the value's text storage when the text fits: the
// integer formatters then allocate nothing.
TEST(UniValueNumber, IntegerAssignmentWithRoomAllocatesNothing)
{
    const std::vector<std::pair<std::function<void(UniValue&)>, const char*>> cases = {
        {[](UniValue& v) { v.AssignUnsigned(UINT64_MAX); }, "18446744073709551615"},
        {[](UniValue& v) { v.AssignSigned(INT64_MIN); }, "-9223372036854775808"},
        {[](UniValue& v) { v.AssignReal(-4503599627370496.0); }, "-4503599627370496"},
    };
    for (const auto& [assign, text] : cases) {
        SCOPED_TRACE(text);
        UniValue v(std::string(100, 's'));
        const char* storage = v.text.data();
        {
            const json_testing::FailingAllocation fail(0);
            assign(v);
            EXPECT_FALSE(fail.Happened());
        }
        ExpectScalar(v, Kind::Number, text);
        EXPECT_EQ(v.text.data(), storage);
    }
}

// A C locale whose decimal point is not a full stop, for the lifetime of the
// object: built with localedef from the system's locale sources into a
// temporary folder, found there through LOCPATH and set with
// setlocale(LC_ALL, ...) as a host program might. The destructor restores
// the "C" locale and LOCPATH and removes the folder.
class ForeignLocales {
  public:
    // The locale sources, each built as <source>.UTF-8.
    static constexpr std::array<const char*, 2> kSources = {"de_DE", "ps_AF"};

    ForeignLocales()
    {
        for (const char* source : kSources) {
            if (!std::filesystem::exists(std::string("/usr/share/i18n/locales/") + source)) {
                m_unavailable = std::string("no locale source ") + source;
                return;
            }
        }
        if (std::system("localedef --help > /dev/null 2>&1") != 0) {
            m_unavailable = "localedef cannot be run";
            return;
        }
        std::string pattern = std::filesystem::temp_directory_path() / "json-locale-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            m_unavailable = "no temporary folder";
            return;
        }
        m_folder = pattern;
        // All at once, each in the background: one takes seconds (the UTF-8
        // character map). Whether they worked shows when they are used.
        std::string command;
        for (const char* source : kSources) {
            command += std::string("localedef -c -i ") + source + " -f UTF-8 " + m_folder + "/" +
                       source + ".UTF-8 > /dev/null 2>&1 & ";
        }
        command += "wait";
        if (std::system(command.c_str()) == -1) m_unavailable = "no shell";
        if (const char* old = std::getenv("LOCPATH")) m_oldLocPath = old;
        setenv("LOCPATH", m_folder.c_str(), 1);
    }

    ~ForeignLocales()
    {
        std::setlocale(LC_ALL, "C");
        if (m_oldLocPath) {
            setenv("LOCPATH", m_oldLocPath->c_str(), 1);
        } else {
            unsetenv("LOCPATH");
        }
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
    }

    ForeignLocales(const ForeignLocales&) = delete;
    ForeignLocales& operator=(const ForeignLocales&) = delete;

    // Why the locales cannot be built here (no locale sources, no
    // localedef), or empty.
    const std::string& Unavailable() const { return m_unavailable; }

    // Makes `name` (built above) the C locale; false when that fails.
    static bool Use(const char* name) { return std::setlocale(LC_ALL, name) != nullptr; }

  private:
    std::string m_unavailable;
    std::string m_folder;
    std::optional<std::string> m_oldLocPath;
};

// A host program may set a C locale whose decimal point is a comma (de_DE)
// or a two-byte character (U+066B in ps_AF): the texts stay those of the
// classic locale, with a full stop.
TEST(UniValueNumber, RealTextsIgnoreTheCLocale)
{
    const ForeignLocales locales;
    if (!locales.Unavailable().empty()) {
        GTEST_SKIP() << "cannot build a comma-decimal locale: " << locales.Unavailable();
    }
    const std::vector<std::pair<const char*, const char*>> kLocales = {
        {"de_DE.UTF-8", ","},
        {"ps_AF.UTF-8", "\xD9\xAB"},
    };
    for (const auto& [name, decimalPoint] : kLocales) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ForeignLocales::Use(name)) << "localedef ran, but the locale does not load";
        char probe[32];
        std::snprintf(probe, sizeof(probe), "%.1f", 0.5);
        ASSERT_EQ(std::string(probe), std::string("0") + decimalPoint + "5");

        for (const RealText& c : kRealTexts) {
            SCOPED_TRACE(c.text);
            UniValue v(std::string("kept"));
            try {
                v.AssignReal(std::bit_cast<double>(c.bits));
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
            ExpectScalar(v, Kind::Number, c.text);
        }
        // The non-finite texts are untouched and still refused.
        UniValue v(std::string("kept"));
        try {
            v.AssignReal(-std::numeric_limits<double>::infinity());
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "The string '-inf' is not a valid JSON number");
        }
        ExpectScalar(v, Kind::String, "kept");
    }
}

TEST(UniValueNumber, NumberTextAcceptedOnlyWhenWholeTextIsOneNumber)
{
    for (const char* text : {"0", "-0", "12", "1.5", "1.5e3", "1E+2", "2e-05", "-0.0e-0",
                             "123456789012345678901234567890"}) {
        SCOPED_TRACE(text);
        UniValue v(std::string(200, 's'));
        v.AssignNumberText(text);
        ExpectScalar(v, Kind::Number, text);
    }
    using namespace std::string_literals;
    for (const std::string& text :
         {""s, "-"s, "   "s, " 12"s, "12 "s, "12abc"s, "1,2"s, "01"s, "1."s, ".5"s, "+1"s, "nan"s,
          "true"s, "\"1\""s, "1\0"s, "1e"s, "0x10"s, "[1]"s}) {
        SCOPED_TRACE(text);
        UniValue v(std::string("kept"));
        try {
            v.AssignNumberText(text);
            ADD_FAILURE() << "accepted";
        } catch (const UniValue::type_error&) {
            ADD_FAILURE() << "wrong exception type";
        } catch (const std::runtime_error& e) {
            // what() is a C string: a zero byte in the text ends it there.
            const std::string message = "The string '" + text + "' is not a valid JSON number";
            EXPECT_STREQ(e.what(), message.c_str());
        }
        ExpectScalar(v, Kind::String, "kept");
    }
}

TEST(UniValueNumber, NonFiniteDoublesAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<double, const char*>> cases = {
        {nan, "nan"}, {-nan, "-nan"}, {inf, "inf"}, {-inf, "-inf"}};
    for (const auto& [d, text] : cases) {
        SCOPED_TRACE(text);
        UniValue v = MakeNested();
        const std::string before = v.ToJson(0, 0);
        try {
            v.AssignReal(d);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("The string '") + text + "' is not a valid JSON number");
        }
        EXPECT_EQ(v.ToJson(0, 0), before);
        EXPECT_THROW(UniValue{d}, std::runtime_error);
    }
}

TEST(UniValueKind, KindNamesAndOutsideValues)
{
    const std::vector<std::pair<std::uint32_t, const char*>> cases = {
        {0, "null"},   {1, "object"}, {2, "array"}, {3, "string"},
        {4, "number"}, {5, "bool"},   {6, nullptr}, {0xFFFFFFFF, nullptr},
    };
    for (const auto& [value, name] : cases) {
        SCOPED_TRACE(value);
        const char* got = UniValue::KindName(static_cast<Kind>(value));
        if (name == nullptr) {
            EXPECT_EQ(got, nullptr);
        } else {
            ASSERT_NE(got, nullptr);
            EXPECT_STREQ(got, name);
        }
    }
}

TEST(UniValueKind, RequireKindThrowsTypeErrorNamingBothKinds)
{
    static_assert(std::is_base_of_v<std::runtime_error, UniValue::type_error>);
    struct Case {
        std::uint32_t actual;
        std::uint32_t expected;
        const char* message;  // nullptr: no exception
    };
    const std::vector<Case> cases = {
        {0, 0, nullptr},
        {5, 5, nullptr},
        {1, 1, nullptr},
        {3, 2, "JSON value of type string is not of expected type array"},
        {4, 1, "JSON value of type number is not of expected type object"},
        {5, 2, "JSON value of type bool is not of expected type array"},
        {0, 1, "JSON value of type null is not of expected type object"},
        {2, 5, "JSON value of type array is not of expected type bool"},
        // Outside the six kinds: a defined message instead of a null name.
        {6, 1, "JSON value of type unknown is not of expected type object"},
        {0, 0xFFFFFFFF, "JSON value of type null is not of expected type unknown"},
        {7, 7, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.actual) + " vs " + std::to_string(c.expected));
        const UniValue v(static_cast<Kind>(c.actual), "t");
        const Kind expected = static_cast<Kind>(c.expected);
        if (c.message == nullptr) {
            EXPECT_NO_THROW(v.RequireKind(expected));
            continue;
        }
        try {
            v.RequireKind(expected);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(dynamic_cast<const UniValue::type_error*>(&e), nullptr);
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(v.kind, static_cast<Kind>(c.actual));
        EXPECT_EQ(v.text, "t");
    }
}

}  // namespace
