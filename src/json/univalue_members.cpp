// Object members and array elements: searches by key and position, and the
// operations that add or replace members and elements.

#include <cassert>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/univalue.h"

namespace {

// The one key search: first key with the same length and the same bytes.
// Lengths are compared first, so most mismatches cost no byte comparison.
bool FindKeyIndex(const std::vector<std::string>& keys, std::string_view key, std::size_t& index)
{
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string& k = keys[i];
        if (k.size() != key.size()) continue;
        if (key.empty() || std::memcmp(k.data(), key.data(), key.size()) == 0) {
            index = i;
            return true;
        }
    }
    return false;
}

// Appends one member to `object`, whose kind the caller has checked. push_back
// either stores the value or leaves items as it was (the move cannot throw);
// a failure takes the key back out, so keys and items never differ in length.
void PushMember(UniValue& object, std::string&& key, UniValue&& value)
{
    object.keys.push_back(std::move(key));
    try {
        object.items.push_back(std::move(value));
    } catch (...) {
        object.keys.pop_back();
        throw;
    }
}

}  // namespace

bool UniValue::LocateKey(const std::string& key, std::size_t& index) const
{
    return FindKeyIndex(keys, key, index);
}

bool UniValue::MatchesMemberKinds(const std::map<std::string, Kind>& expected) const
{
    if (kind != Kind::Object) return false;
    for (const auto& [key, expectedKind] : expected) {
        std::size_t index = 0;
        if (!FindKeyIndex(keys, key, index)) return false;
        if (items.at(index).kind != expectedKind) return false;
    }
    return true;
}

const UniValue& UniValue::MemberByKey(const std::string& key) const
{
    if (kind != Kind::Object) return NullValue;
    return FindMember(key);
}

const UniValue& UniValue::ElementAt(std::size_t index) const
{
    if (kind != Kind::Object && kind != Kind::Array) return NullValue;
    if (index >= items.size()) return NullValue;
    return items[index];
}

const UniValue& UniValue::FindMember(std::string_view key) const
{
    std::size_t index = 0;
    if (!FindKeyIndex(keys, key, index)) return NullValue;
    return items.at(index);
}

void UniValue::ReserveSlots(std::size_t count)
{
    // items first: an impossible count throws there, before keys changes.
    items.reserve(count);
    if (kind == Kind::Object) keys.reserve(count);
}

void UniValue::AppendElement(UniValue value)
{
    // The caller's precondition: this array inside `value` would hold itself.
    assert(!value.HoldsBelow(this));
    RequireKind(Kind::Array);
    items.push_back(std::move(value));
}

void UniValue::AppendElements(const std::vector<UniValue>& elements)
{
    RequireKind(Kind::Array);
    // The copies are made before anything is stored: `elements` may be this
    // array's own items, or hold this array further down (a parent's items
    // given to one of its elements), and would then change while being
    // copied. Moving the copies in cannot fail part way, so a failure leaves
    // the array as it was.
    std::vector<UniValue> copies(elements);
    items.insert(items.end(), std::make_move_iterator(copies.begin()),
                 std::make_move_iterator(copies.end()));
}

void UniValue::AppendMember(std::string key, UniValue value)
{
    assert(!value.HoldsBelow(this));
    RequireKind(Kind::Object);
    PushMember(*this, std::move(key), std::move(value));
}

void UniValue::SetMember(std::string key, UniValue value)
{
    // Both ways of storing assert that `value` does not hold this object:
    // the move assignment because the member replaced would then lie below
    // `value` too.
    RequireKind(Kind::Object);
    std::size_t index = 0;
    if (FindKeyIndex(keys, key, index)) {
        items.at(index) = std::move(value);
        return;
    }
    AppendMember(std::move(key), std::move(value));
}

void UniValue::AppendMembersFrom(UniValue other)
{
    // This object inside `other` would come to hold itself (and, below one
    // of the members, be destroyed with it part way through the loop).
    assert(!other.HoldsBelow(this));
    RequireKind(Kind::Object);
    other.RequireKind(Kind::Object);
    for (std::size_t i = 0; i < other.keys.size(); ++i) {
        PushMember(*this, std::move(other.keys[i]), std::move(other.items.at(i)));
    }
}

void UniValue::CopyMembersToMap(std::map<std::string, UniValue>& target) const
{
    if (kind != Kind::Object) return;
    // The entries are built in a map of their own that then replaces the
    // target's: this value may itself be held by the target
    // (m["k"].CopyMembersToMap(m)), and clearing the target first would
    // destroy it before its members are read. The old entries go when
    // `copied` does, after the last read.
    std::map<std::string, UniValue> copied;
    // Assignment in insertion order: a repeated name ends with its last value.
    for (std::size_t i = 0; i < keys.size(); ++i) copied[keys[i]] = items.at(i);
    target.swap(copied);
}
