/*
 * Tests for the operations that search, read, add and replace object members and array elements.
 * Values are built with the ObjectOf, ArrayOf and Num helpers and checked in two ways: by
 * rendering them to compact JSON text, or by comparing addresses against NullValue or against
 * entries of items. Several tests are table driven, with a SCOPED_TRACE per case so a failure
 * names its input. Other tests make one value a source and a target at once, make an allocation
 * fail, or leave keys and items with different lengths. They check that every value stays
 * unchanged or keeps its keys and items paired.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/univalue.h"
#include "test_support/failing_allocator.h"
#include "test_support/value_builders.h"

namespace {

using Kind = UniValue::Kind;
using namespace std::string_literals;

using json_testing::ArrayOf;
using json_testing::Num;
using json_testing::ObjectOf;

// Renders a value as compact JSON (no spaces, as the expected strings show), so contents can be
// compared as text.
std::string Json(const UniValue& v) { return v.ToJson(0, 0); }

// Searches by key: exact length and bytes, first match wins, and only an
// object's keys are searched by the lookups that test the kind.
TEST(UniValueMembers, KeySearchIsExactAndFindsTheFirst)
{
    // Keys chosen for the search: "a" appears at positions 0 and 4, there is an empty key, a key
    // with an embedded NUL byte, and a two-byte key.
    const UniValue object = ObjectOf({{"a", Num("0")},
                                      {"", Num("1")},
                                      {"a\0b"s, Num("2")},
                                      {"b", Num("3")},
                                      {"a", Num("4")},
                                      {"\xc3\xa9", Num("5")}});
    // A position past the six members, used as the expected value for misses and as the preset
    // index, so a miss can be seen to leave it unwritten.
    constexpr std::size_t kAbsent = 99;
    // Each miss is close to a present key: another case, an added byte, a dropped byte, or the
    // same length with a different last byte ("a\0c" against "a\0b", which reaches the byte
    // comparison). "a" expects 0, not 4, because the first match wins.
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"a", 0},           {"", 1},         {"a\0b"s, 2},      {"b", 3},
        {"\xc3\xa9", 5},    {"A", kAbsent},  {"a ", kAbsent},   {"a\0"s, kAbsent},
        {"a\0c"s, kAbsent}, {"ab", kAbsent}, {"\xc3", kAbsent}, {"B", kAbsent},
    };
    for (const auto& [key, expected] : cases) {
        // The key is traced as JSON text, not raw bytes, so NUL and non-ASCII keys show up
        // readably in a failure.
        SCOPED_TRACE(Json(UniValue(key)));
        std::size_t index = kAbsent;
        EXPECT_EQ(object.LocateKey(key, index), expected != kAbsent);
        // FindKeyIndex writes index only on a match, so a miss keeps the preset kAbsent.
        EXPECT_EQ(index, expected);  // unchanged when absent
        const UniValue& byKey = object.MemberByKey(key);
        // FindMember is called with a string_view and MemberByKey with a std::string, so both
        // argument types are covered.
        const UniValue& found = object.FindMember(std::string_view(key));
        if (expected == kAbsent) {
            EXPECT_EQ(&byKey, &NullValue);
            EXPECT_EQ(&found, &NullValue);
        } else {
            // Address equality shows that the lookups return references into items, not copies.
            EXPECT_EQ(&byKey, &object.items[expected]);
            EXPECT_EQ(&found, &object.items[expected]);
        }
    }

    // Other kinds have no members to find.
    for (const UniValue& other :
         {UniValue(), ArrayOf({Num("1")}), UniValue("a"), Num("1"), UniValue(true)}) {
        // LocateKey and FindMember do not test the kind; they find nothing here only because these
        // values hold no keys.
        std::size_t index = 7;
        EXPECT_FALSE(other.LocateKey("a", index));
        EXPECT_EQ(index, 7u);
        EXPECT_EQ(&other.MemberByKey("a"), &NullValue);
        EXPECT_EQ(&other.FindMember("a"), &NullValue);
    }
}

// Positional reads: an object's members can be read by position like array elements, and any index
// at or past the end returns the shared NullValue.
TEST(UniValueMembers, ElementAtReadsByPosition)
{
    const UniValue object = ObjectOf({{"x", Num("10")}, {"y", Num("11")}, {"z", Num("12")}});
    const UniValue array = ArrayOf({Num("20"), Num("21")});
    struct Case {
        const UniValue* value;
        std::size_t index;
        const UniValue* expected;
    };
    const UniValue null;
    const UniValue str("abc");
    const UniValue num = Num("5");
    const UniValue boolean(true);
    // Index 3 on the three-member object and 2 on the two-element array are exactly one past the
    // end; size_t max checks that no arithmetic on the index wraps.
    const std::vector<Case> cases = {
        {&object, 0, &object.items[0]},
        {&object, 1, &object.items[1]},
        {&object, 3, &NullValue},
        {&array, 1, &array.items[1]},
        {&array, 2, &NullValue},
        {&array, std::numeric_limits<std::size_t>::max(), &NullValue},
        {&null, 0, &NullValue},
        {&str, 0, &NullValue},
        {&num, 0, &NullValue},
        {&boolean, 0, &NullValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Json(*c.value) + " at " + std::to_string(c.index));
        EXPECT_EQ(&c.value->ElementAt(c.index), c.expected);
    }
}

TEST(UniValueMembers, DuplicateKeysFirstForSearchesLastForTheMap)
{
    // Duplicate keys are kept: AppendMember never searches for an existing key.
    UniValue o(Kind::Object);
    o.AppendMember("k", Num("1"));
    o.AppendMember("k", Num("2"));
    EXPECT_EQ(Json(o), R"({"k":1,"k":2})");
    EXPECT_EQ(o.MemberByKey("k").text, "1");
    EXPECT_EQ(o.FindMember("k").text, "1");

    // The stale entry shows that the map's old contents are replaced, not merged.
    std::map<std::string, UniValue> map{{"stale", UniValue(true)}};
    o.CopyMembersToMap(map);
    ASSERT_EQ(map.size(), 1u);
    // The copy assigns members in order, so the second "k" overwrites the first.
    EXPECT_EQ(map.at("k").text, "2");

    // SetMember finds the first "k" and replaces only that one; the second stays 2.
    o.SetMember("k", UniValue("one"));
    EXPECT_EQ(Json(o), R"({"k":"one","k":2})");
}

TEST(UniValueMembers, SetMemberReplacesInPlaceOrAppends)
{
    // "b" holds a nested object so that replacing it drops a whole subtree, not just a scalar.
    UniValue o =
        ObjectOf({{"a", Num("1")}, {"b", ObjectOf({{"deep", Num("2")}})}, {"c", Num("3")}});
    std::string key = "b";
    // The replacement keeps the member's position between "a" and "c"; only unknown keys go to the
    // end, as "d" does next.
    o.SetMember(key, ArrayOf({Num("7")}));
    EXPECT_EQ(Json(o), R"({"a":1,"b":[7],"c":3})");
    o.SetMember("d", UniValue(false));
    EXPECT_EQ(Json(o), R"({"a":1,"b":[7],"c":3,"d":false})");
    // Replacing with a null value keeps the key; nothing removes members.
    o.SetMember("a", UniValue());
    EXPECT_EQ(Json(o), R"({"a":null,"b":[7],"c":3,"d":false})");
    EXPECT_EQ(o.keys.size(), o.items.size());

    // A value the caller keeps is copied at the call and stays as it was.
    const UniValue kept = ArrayOf({Num("8")});
    o.SetMember("c", kept);
    EXPECT_EQ(Json(kept), "[8]");
    EXPECT_EQ(Json(o), R"({"a":null,"b":[7],"c":[8],"d":false})");
}

// Every changing operation on every wrong kind: type_error with the message
// naming both kinds, and the value unchanged.
TEST(UniValueMembers, ChangingOperationsRequireTheirKind)
{
    // Each changing operation is paired with the one kind it accepts.
    struct Op {
        const char* name;
        std::function<void(UniValue&)> apply;
        Kind required;
    };
    const std::vector<Op> ops = {
        {"AppendElement", [](UniValue& v) { v.AppendElement(Num("1")); }, Kind::Array},
        {"AppendElements empty", [](UniValue& v) { v.AppendElements({}); }, Kind::Array},
        {"AppendElements", [](UniValue& v) { v.AppendElements({Num("1")}); }, Kind::Array},
        {"AppendMember", [](UniValue& v) { v.AppendMember("k", Num("1")); }, Kind::Object},
        {"SetMember", [](UniValue& v) { v.SetMember("k", Num("1")); }, Kind::Object},
        {"AppendMembersFrom",
         [](UniValue& v) {
             v.AppendMembersFrom(ObjectOf({{"k", Num("1")}}));
         },
         Kind::Object},
    };
    const std::vector<UniValue> values = {
        UniValue(),    ObjectOf({{"k", Num("0")}}), ArrayOf({Num("0")}), UniValue("s"), Num("3"),
        UniValue(true)};
    for (const Op& op : ops) {
        for (const UniValue& start : values) {
            SCOPED_TRACE(std::string(op.name) + " on " + Json(start));
            UniValue v = start;
            // On the right kind the operation must succeed, and there is no error message to
            // check.
            if (v.kind == op.required) {
                EXPECT_NO_THROW(op.apply(v));
                continue;
            }
            try {
                op.apply(v);
                ADD_FAILURE() << "no exception";
            } catch (const UniValue::type_error& e) {
                // The message names the value's actual kind first, then the required one.
                EXPECT_EQ(std::string(e.what()),
                          std::string("JSON value of type ") + UniValue::KindName(start.kind) +
                              " is not of expected type " + UniValue::KindName(op.required));
            }
            // RequireKind runs before any change, so a failed call leaves kind and contents as
            // they were.
            EXPECT_EQ(v.kind, start.kind);
            EXPECT_EQ(Json(v), Json(start));
        }
    }
}

TEST(UniValueMembers, AppendMembersFromChecksBothAndMovesInOrder)
{
    UniValue o = ObjectOf({{"a", Num("1")}});
    // The target is an object here, so it is the check on `other` that throws, and the message
    // names other's kind.
    const std::vector<std::pair<UniValue, std::string>> wrongOthers = {
        {ArrayOf({Num("2")}), "array"}, {UniValue(), "null"}, {UniValue("x"), "string"}};
    for (const auto& [other, name] : wrongOthers) {
        try {
            o.AppendMembersFrom(other);
            ADD_FAILURE() << "no exception";
        } catch (const UniValue::type_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "JSON value of type " + name + " is not of expected type object");
        }
        EXPECT_EQ(Json(o), R"({"a":1})");
    }
    // Both wrong: this value's kind is the one reported.
    UniValue array = ArrayOf({});
    // With both kinds wrong, this value is checked first, so "array" is reported rather than
    // "string".
    try {
        array.AppendMembersFrom(UniValue("x"));
        ADD_FAILURE() << "no exception";
    } catch (const UniValue::type_error& e) {
        EXPECT_STREQ(e.what(), "JSON value of type array is not of expected type object");
    }

    // Members are moved over in order, and duplicates of existing keys are kept.
    o.AppendMembersFrom(ObjectOf({{"b", Num("2")}, {"a", Num("3")}, {"", ArrayOf({Num("4")})}}));
    EXPECT_EQ(Json(o), R"({"a":1,"b":2,"a":3,"":[4]})");
    // The first "a" still wins a lookup after the append.
    EXPECT_EQ(o.MemberByKey("a").text, "1");

    // `o` is passed by value, so the loop reads a copy made at the call while `o` grows; the
    // members appear twice, in order.
    o.AppendMembersFrom(o);
    EXPECT_EQ(Json(o), R"({"a":1,"b":2,"a":3,"":[4],"a":1,"b":2,"a":3,"":[4]})");
    EXPECT_EQ(o.keys.size(), o.items.size());

    UniValue empty(Kind::Object);
    // Two empty objects: the loop runs zero times and the result is still an object.
    empty.AppendMembersFrom(UniValue(Kind::Object));
    EXPECT_EQ(Json(empty), "{}");
}

TEST(UniValueMembers, AppendElementsCopiesDeeply)
{
    UniValue a(Kind::Array);
    a.AppendElements({});
    EXPECT_TRUE(a.items.empty());

    const std::vector<UniValue> source = {ObjectOf({{"x", Num("1")}}), UniValue("s")};
    a.AppendElement(Num("0"));
    a.AppendElements(source);
    // items[1] is the appended object; nulling its member must not reach `source`, which shows
    // that AppendElements copied deeply.
    a.items[1].items[0].AssignNull();
    EXPECT_EQ(Json(source[0]), R"({"x":1})");
    EXPECT_EQ(Json(a), R"([0,{"x":null},"s"])");

    // Sources that lie in the array itself or hold it: the elements are
    // appended as they were before the call.
    const std::string q(40, 'q');
    // The JSON text of the first element, [q,1], as it is before any append.
    const std::string nested = R"([")" + q + R"(",1])";
    struct Case {
        const char* name;
        std::function<void(UniValue&)> append;  // on [["q...",1],2]
        std::string expected;
    };
    // Each case appends from storage that the append itself changes. Case one uses the array's own
    // items, case two an element's items, and the last two give the parent's items to its first
    // element, which is among them. The results show every source as it was before the call.
    const std::vector<Case> cases = {
        {"own items", [](UniValue& v) { v.AppendElements(v.items); },
         "[" + nested + ",2," + nested + ",2]"},
        {"an element's items", [](UniValue& v) { v.AppendElements(v.items[0].items); },
         "[" + nested + R"(,2,")" + q + R"(",1])"},
        {"the parent's items, no room left",
         [](UniValue& v) { v.items[0].AppendElements(v.items); },
         R"([[")" + q + R"(",1,)" + nested + ",2],2]"},
        {"the parent's items, room reserved",
         [](UniValue& v) {
             // With room reserved the insert does not reallocate, so only the copies taken first
             // keep the source from changing while it is read.
             v.items[0].ReserveSlots(8);
             v.items[0].AppendElements(v.items);
         },
         R"([[")" + q + R"(",1,)" + nested + ",2],2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UniValue v = ArrayOf({ArrayOf({UniValue(q), Num("1")}), Num("2")});
        // Exactly full, so in the "no room left" case the insert must reallocate.
        ASSERT_EQ(v.items[0].items.capacity(), 2u);
        c.append(v);
        EXPECT_EQ(Json(v), c.expected);
    }
}

// A tree with an object and an array at the first two levels, for storing a
// tree into parts of itself.
UniValue MakeStoringTree()
{
    // An object "o" holding a scalar and an empty object, and an array "l" holding an empty array:
    // object and array targets at depths one and two.
    return ObjectOf({{"o", ObjectOf({{"k", Num("1")}, {"p", UniValue(Kind::Object)}})},
                     {"l", ArrayOf({UniValue(Kind::Array)})}});
}

// The operations that take a value by value store as usual when given the
// whole value itself (its contents move into the parameter; the value stays
// outside it) or a copy of it.
TEST(UniValueMembers, StoringATreeIntoItselfOrItsPartAsACopy)
{
    struct Case {
        const char* name;
        std::function<void(UniValue&)> store;
        const char* expected;  // v afterwards
    };
    const std::vector<Case> cases = {
        {"SetMember of the whole into itself",
         [](UniValue& v) { v.SetMember("self", std::move(v)); },
         R"({"self":{"o":{"k":1,"p":{}},"l":[[]]}})"},
        {"AppendMembersFrom of the whole into itself",
         [](UniValue& v) { v.AppendMembersFrom(std::move(v)); },
         R"({"o":{"k":1,"p":{}},"l":[[]]})"},
        {"AppendElement of a copy into own element",
         [](UniValue& v) { v.items[1].AppendElement(v); },
         R"({"o":{"k":1,"p":{}},"l":[[],{"o":{"k":1,"p":{}},"l":[[]]}]})"},
        {"AppendMember of a copy into own member",
         [](UniValue& v) { v.items[0].items[1].AppendMember("c", v); },
         R"({"o":{"k":1,"p":{"c":{"o":{"k":1,"p":{}},"l":[[]]}}},"l":[[]]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UniValue v = MakeStoringTree();
        c.store(v);
        EXPECT_EQ(Json(v), c.expected);
        EXPECT_EQ(v.keys.size(), v.items.size());
    }
}

// Moving a tree into a part of itself, by move assignment or through an
// operation that takes the tree by value, would make that part hold itself.
// The moved value must not hold the target: a build with assertions stops
// there, and one without makes no promise, as the standard containers do.
TEST(UniValueMembersDeathTest, MovingATreeIntoItsOwnPartStops)
{
#ifdef NDEBUG
    // Without assertions the HoldsBelow checks do not run, and the cases would do whatever the
    // unchecked code does.
    GTEST_SKIP() << "assertions are off in this build (NDEBUG): the precondition is not checked";
#else
    struct Case {
        const char* name;
        std::function<void(UniValue&)> store;
    };
    // Each case moves the tree, or a part of it, into a place below itself, by move assignment or
    // by a by-value operation.
    const std::vector<Case> cases = {
        {"move whole into child", [](UniValue& v) { v.items[0] = std::move(v); }},
        {"move whole into grandchild", [](UniValue& v) { v.items[1].items[0] = std::move(v); }},
        {"move child into its child",
         [](UniValue& v) { v.items[0].items[1] = std::move(v.items[0]); }},
        {"AppendElement into own element",
         [](UniValue& v) { v.items[1].AppendElement(std::move(v)); }},
        {"AppendElement into own grandchild",
         [](UniValue& v) { v.items[1].items[0].AppendElement(std::move(v)); }},
        {"AppendMember into own member",
         [](UniValue& v) { v.items[0].AppendMember("x", std::move(v)); }},
        {"SetMember replacing in own member",
         [](UniValue& v) { v.items[0].SetMember("k", std::move(v)); }},
        {"SetMember appending to own member",
         [](UniValue& v) { v.items[0].SetMember("new", std::move(v)); }},
        {"AppendMembersFrom into own member",
         [](UniValue& v) { v.items[0].AppendMembersFrom(std::move(v)); }},
        {"AppendMembersFrom into own grandchild",
         [](UniValue& v) { v.items[0].items[1].AppendMembersFrom(std::move(v)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pattern accepts either source file name and any operand before .HoldsBelow(this),
        // because move assignment and the member operations each assert their own way.
        EXPECT_DEATH(
            {
                UniValue v = MakeStoringTree();
                c.store(v);
            },
            "json/univalue(_members)?\\.cpp:[0-9]+: .*Assertion `![a-z]+\\.HoldsBelow\\(this\\)' "
            "failed");
    }
#endif
}

TEST(UniValueMembers, MatchesMemberKinds)
{
    // Two "d" members of different kinds, to show which one the check compares.
    const UniValue o = ObjectOf({{"n", UniValue()},
                                 {"s", UniValue("x")},
                                 {"d", Num("1")},
                                 {"d", UniValue("dup")},
                                 {"o", UniValue(Kind::Object)}});
    struct Case {
        const UniValue* value;
        std::map<std::string, Kind> pattern;
        bool expected;
    };
    const UniValue emptyObject(Kind::Object);
    const UniValue array = ArrayOf({});
    // An empty pattern matches any object but no array, since the kind is tested before any key. A
    // pattern with one present key and one missing key fails.
    const std::vector<Case> cases = {
        {&o, {}, true},
        {&emptyObject, {}, true},
        {&array, {}, false},
        {&o, {{"n", Kind::Null}, {"s", Kind::String}, {"o", Kind::Object}}, true},
        {&o, {{"d", Kind::Number}}, true},  // the first "d" is compared
        {&o, {{"d", Kind::String}}, false},
        {&o, {{"s", Kind::Bool}}, false},
        {&o, {{"missing", Kind::Null}}, false},
        {&emptyObject, {{"n", Kind::Null}}, false},
        {&o, {{"n", Kind::Null}, {"zz", Kind::Null}}, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].value->MatchesMemberKinds(cases[i].pattern), cases[i].expected);
    }
}

TEST(UniValueMembers, CopyMembersToMapOnlyForObjects)
{
    // Every case starts from this one-entry map, so the outcome shows whether the target was left
    // alone or replaced.
    const std::map<std::string, UniValue> stale = {{"old", UniValue(true)}};
    struct Case {
        UniValue value;
        std::vector<std::pair<std::string, std::string>> expected;  // key, value JSON
        // The value is itself an entry of the target map, under the key "in"
        // (the target's clearing then destroys it; the sanitizer build catches
        // a read of it afterwards).
        bool inTarget = false;
    };
    // Non-objects return before touching the target. An empty object empties it. Duplicate names
    // keep their last value, and entries come out in key order, "a" before "b".
    const std::vector<Case> cases = {
        {ArrayOf({Num("1")}), {{"old", "true"}}},
        {UniValue(), {{"old", "true"}}},
        {UniValue("s"), {{"old", "true"}}},
        {UniValue(Kind::Object), {}},
        {ObjectOf({{"b", ArrayOf({Num("1")})}, {"a", Num("2")}, {"b", UniValue("last")}}),
         {{"a", "2"}, {"b", "\"last\""}}},
        {ObjectOf({{"in", ArrayOf({UniValue(std::string(40, 'x'))})}, {"z", Num("3")}}),
         {{"in", "[\"" + std::string(40, 'x') + "\"]"}, {"z", "3"}},
         true},
        {ArrayOf({Num("1")}), {{"in", "[1]"}, {"old", "true"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Json(c.value));
        std::map<std::string, UniValue> target = stale;
        const std::string before = Json(c.value);
        if (c.inTarget) {
            // The value is copied into the target, and the call is made on that entry, so the map
            // being replaced owns the value being read.
            target["in"] = c.value;
            target["in"].CopyMembersToMap(target);
        } else {
            c.value.CopyMembersToMap(target);
        }
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& [k, v] : target) got.emplace_back(k, Json(v));
        EXPECT_EQ(got, c.expected);
        // The source value is never changed, whatever happens to the target.
        EXPECT_EQ(Json(c.value), before);
    }
}

TEST(UniValueMembers, ReserveSlotsOnEachKind)
{
    // One value of each kind; every kind gets items reserved, and only objects get keys reserved.
    const std::vector<UniValue> values = {
        UniValue(), UniValue(Kind::Object), ArrayOf({Num("1")}), UniValue("s"),
        Num("1"),   UniValue(true)};
    for (const UniValue& start : values) {
        SCOPED_TRACE(Json(start));
        UniValue v = start;
        const std::size_t keysCapacity = v.keys.capacity();
        v.ReserveSlots(40);
        EXPECT_GE(v.items.capacity(), 40u);
        if (v.kind == Kind::Object) {
            EXPECT_GE(v.keys.capacity(), 40u);
        } else {
            EXPECT_EQ(v.keys.capacity(), keysCapacity);
        }
        // vector::reserve never shrinks, so a smaller count leaves the earlier capacity.
        v.ReserveSlots(1);  // never shrinks
        EXPECT_GE(v.items.capacity(), 40u);
        EXPECT_EQ(v.kind, start.kind);
        EXPECT_EQ(Json(v), Json(start));

        UniValue impossible = start;
        // vector::reserve throws length_error for a count above max_size(); items are reserved
        // first, so keys never grow in this case.
        EXPECT_THROW(impossible.ReserveSlots(std::numeric_limits<std::size_t>::max()),
                     std::length_error);
        EXPECT_EQ(impossible.keys.capacity(), start.keys.capacity());
    }
}

// An object whose keys outnumber its items (only reachable by writing the
// members directly) makes the paired reads throw rather than read past the
// items.
TEST(UniValueMembers, KeysWithoutItemsFailTheBoundsTest)
{
    // Two keys and one item.
    UniValue broken = ObjectOf({{"a", Num("1")}});
    broken.keys.push_back("b");
    // "b" is found at index 1, and items.at(1) throws instead of reading past the end.
    EXPECT_THROW(broken.MemberByKey("b"), std::out_of_range);
    EXPECT_THROW(broken.FindMember("b"), std::out_of_range);
    EXPECT_THROW(broken.MatchesMemberKinds({{"b", Kind::Null}}), std::out_of_range);
    EXPECT_THROW(broken.ToJson(0, 0), std::out_of_range);
    UniValue target(Kind::Object);
    // The first member is appended normally. For the second, items.at throws before PushMember
    // runs, so no key is left without its item.
    EXPECT_THROW(target.AppendMembersFrom(broken), std::out_of_range);
    EXPECT_EQ(target.keys.size(), target.items.size());
    // The member that does have its item is still found.
    EXPECT_EQ(&broken.MemberByKey("a"), &broken.items[0]);
}

TEST(UniValueMembers, AppendMemberFailingForMemoryKeepsKeysAndItemsPaired)
{
    UniValue o = ObjectOf({{"a", Num("1")}});
    // Room for keys is reserved so the key's push_back does not allocate; items are made exactly
    // full so their push_back must grow.
    o.keys.reserve(8);
    o.items.shrink_to_fit();
    // shrink_to_fit is only a request, so the test stops here if it was not met.
    ASSERT_EQ(o.items.size(), o.items.capacity());
    std::string key(64, 'k');  // moved in without allocating
    // A long text, so the value is moved in rather than built by the call.
    UniValue value(std::string(64, 'v'));
    {
        const json_testing::FailingAllocation fail(0);  // the items' growth is the next allocation
        // The key is pushed, the items' growth fails, and PushMember pops the key before
        // rethrowing.
        EXPECT_THROW(o.AppendMember(std::move(key), std::move(value)), std::bad_alloc);
        // Confirms that the exception came from the injected failure and not from some other
        // allocation.
        EXPECT_TRUE(fail.Happened());
    }
    // Both lengths are back to one, so keys and items are still paired.
    EXPECT_EQ(o.keys.size(), 1u);
    EXPECT_EQ(o.items.size(), 1u);
    EXPECT_EQ(Json(o), R"({"a":1})");

    // With the failure scope closed, appending works again and the object is still usable.
    o.AppendMember("b", Num("2"));
    EXPECT_EQ(Json(o), R"({"a":1,"b":2})");
}

}  // namespace
