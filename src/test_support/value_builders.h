// Test support: short builders for the JSON values that tests start from.
// They fill kind, keys and items directly, so that tests of the member
// operations do not build their inputs with the operations under test.

#ifndef DUNMARK_TEST_SUPPORT_VALUE_BUILDERS_H
#define DUNMARK_TEST_SUPPORT_VALUE_BUILDERS_H

#include <string>
#include <utility>
#include <vector>

#include "json/univalue.h"

namespace json_testing {

// A Number holding `text` unchecked.
inline UniValue Num(const char* text) { return UniValue(UniValue::Kind::Number, text); }

// An Object with the given members in order (names may repeat).
inline UniValue ObjectOf(std::vector<std::pair<std::string, UniValue>> members)
{
    UniValue o(UniValue::Kind::Object);
    for (auto& [k, v] : members) {
        o.keys.push_back(k);
        o.items.push_back(std::move(v));
    }
    return o;
}

// An Array with the given elements in order.
inline UniValue ArrayOf(std::vector<UniValue> elements)
{
    UniValue a(UniValue::Kind::Array);
    a.items = std::move(elements);
    return a;
}

}  // namespace json_testing

#endif  // DUNMARK_TEST_SUPPORT_VALUE_BUILDERS_H
