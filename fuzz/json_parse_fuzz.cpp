// Parses an input and checks what the parse leaves behind: every object has
// as many keys as items, also after a failed parse; the tree, written by the
// writer (compact and indented) and parsed again, gives the same tree; and a
// second parse into the same value gives the same result as the first, also
// when the value itself holds the text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "json/univalue.h"

namespace {

void CheckPaired(const UniValue& value)
{
    if (value.kind == UniValue::Kind::Object) {
        FUZZ_CHECK(value.keys.size() == value.items.size());
    } else {
        FUZZ_CHECK(value.keys.empty());
    }
    for (const UniValue& child : value.items) CheckPaired(child);
}

// The number of nested containers on the deepest path; 0 for a scalar.
std::size_t Depth(const UniValue& value)
{
    if (value.kind != UniValue::Kind::Object && value.kind != UniValue::Kind::Array) return 0;
    std::size_t deepest = 0;
    for (const UniValue& child : value.items) {
        const std::size_t d = Depth(child);
        if (d > deepest) deepest = d;
    }
    return deepest + 1;
}

bool SameTree(const UniValue& a, const UniValue& b)
{
    if (a.kind != b.kind || a.text != b.text || a.keys != b.keys ||
        a.items.size() != b.items.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        if (!SameTree(a.items[i], b.items[i])) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    UniValue value;
    const bool parsed = value.ParseJson(input);
    CheckPaired(value);

    // What was built, also by a failed parse, is a complete tree: written
    // out it reads back the same. A parse refused at the nesting limit has
    // already added the container one level too deep, which the reader
    // refuses in turn.
    constexpr std::size_t kReadableDepth = 512;
    if (Depth(value) <= kReadableDepth) {
        for (const std::uint32_t indent : {0u, 2u}) {
            UniValue back;
            FUZZ_CHECK(back.ParseJson(value.ToJson(indent, 0)));
            FUZZ_CHECK(SameTree(value, back));
        }
    }

    // Parsing into a value that already holds a tree replaces all of it.
    UniValue again(value);
    FUZZ_CHECK(again.ParseJson(input) == parsed);
    FUZZ_CHECK(SameTree(value, again));

    // A text held by the value parsed into reads as the same text held
    // elsewhere.
    UniValue holder{std::string(input)};
    FUZZ_CHECK(holder.ParseJson(holder.text) == parsed);
    FUZZ_CHECK(SameTree(value, holder));
    return 0;
}
