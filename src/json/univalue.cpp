#include "json/univalue.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "json/json_token.h"

// Built during static initialisation, destroyed at exit; never changed.
const UniValue NullValue;

UniValue::type_error::type_error(const std::string& message) : std::runtime_error(message) {}

UniValue::type_error::~type_error() = default;

UniValue::UniValue(Kind initialKind, std::string initialText)
    : kind(initialKind), text(std::move(initialText))
{
}

UniValue::UniValue(bool value) { AssignBool(value); }

// Both string constructors hand a temporary to AssignString, so a const
// reference is copied once and an rvalue is moved (leaving the caller's
// string empty).
UniValue::UniValue(const std::string& value) { AssignString(std::string(value)); }

UniValue::UniValue(std::string&& value) { AssignString(std::string(std::move(value))); }

UniValue::UniValue(const char* value) { AssignString(std::string(value)); }

UniValue::UniValue(unsigned int value) { AssignUnsigned(value); }

UniValue::UniValue(unsigned long value) { AssignUnsigned(value); }

UniValue::UniValue(unsigned long long value) { AssignUnsigned(value); }

UniValue::UniValue(int value) { AssignSigned(value); }

UniValue::UniValue(long value) { AssignSigned(value); }

UniValue::UniValue(long long value) { AssignSigned(value); }

UniValue::UniValue(double value) { AssignReal(value); }

namespace {

// Gives `target` the contents of `fresh`, a value no one else refers to, and
// `fresh` the target's old contents, which go when `fresh` is destroyed. Both
// assignments build their new contents in such a value first: the source may
// lie inside the target's own tree (v = v.items[0], v = std::move(v.items[0]))
// and must be read or taken out before the old tree is released.
void Adopt(UniValue& target, UniValue& fresh) noexcept
{
    target.kind = fresh.kind;
    target.text.swap(fresh.text);
    target.keys.swap(fresh.keys);
    target.items.swap(fresh.items);
}

}  // namespace

UniValue& UniValue::operator=(const UniValue& other)
{
    if (this == &other) return *this;
    UniValue copy(other);
    Adopt(*this, copy);
    return *this;
}

#ifndef NDEBUG
// Reads every value below this one, recursing once per level like the
// destructor. Only the assertions call it, so a build without them has no
// such function and pays nothing.
bool UniValue::HoldsBelow(const UniValue* target) const noexcept
{
    for (const UniValue& item : items) {
        if (&item == target || item.HoldsBelow(target)) return true;
    }
    return false;
}
#endif

UniValue& UniValue::operator=(UniValue&& other) noexcept
{
    if (this == &other) return *this;
    // Taking `other` when this value lies below it would make this value
    // hold itself: the caller's precondition, as for the standard containers.
    assert(!other.HoldsBelow(this));
    UniValue taken(std::move(other));
    Adopt(*this, taken);
    return *this;
}

void UniValue::ResetToNull()
{
    // clear() keeps the capacity, so a reused value does not reallocate.
    kind = Kind::Null;
    text.clear();
    keys.clear();
    items.clear();
}

void UniValue::AssignNull() { ResetToNull(); }

void UniValue::AssignBool(bool value)
{
    ResetToNull();
    kind = Kind::Bool;
    if (value) text.push_back('1');
}

void UniValue::AssignString(std::string value)
{
    ResetToNull();
    kind = Kind::String;
    text = std::move(value);
}

void UniValue::AssignEmptyArray()
{
    ResetToNull();
    kind = Kind::Array;
}

void UniValue::AssignEmptyObject()
{
    ResetToNull();
    kind = Kind::Object;
}

void UniValue::AssignNumberText(std::string number)
{
    // The tokenizer is the one authority on number syntax: the text is a
    // number exactly when it reads as one number token spanning all of it.
    // Comparing the token text (rather than only the count) also rules out
    // leading whitespace, which the tokenizer would skip.
    std::string tokenText;
    unsigned consumed = 0;
    const char* begin = number.data();
    const JsonToken token = NextJsonToken(tokenText, consumed, begin, begin + number.size());
    if (token != JsonToken::NumberLiteral || tokenText != number) {
        throw std::runtime_error("The string '" + number + "' is not a valid JSON number");
    }
    ResetToNull();
    kind = Kind::Number;
    text = std::move(number);
}

namespace {

// Integer texts: at most 20 digits and a sign.
constexpr std::size_t kNumberBufferSize = 32;

// Stores [begin, end) as `value`'s number text, for texts that are one JSON
// number by construction. The one step that can fail, making room for the
// text, comes before the value is changed, so a failure leaves it as it was.
// When the text fits the storage the value's text already has, that storage
// is reused (the reset keeps it) and nothing is allocated.
void StoreNumberText(UniValue& value, const char* begin, const char* end)
{
    const auto length = static_cast<std::size_t>(end - begin);
    if (length <= value.text.capacity()) {
        value.ResetToNull();
        value.kind = UniValue::Kind::Number;
        value.text.append(begin, length);  // fits: no allocation
        return;
    }
    std::string text(begin, length);
    value.ResetToNull();
    value.kind = UniValue::Kind::Number;
    value.text = std::move(text);
}

// Room for every "%.16g" text and its terminating zero: the text has at
// most 22 bytes besides the decimal point ("-1.797693134862316e+308"), so a
// locale's decimal point may take up to 41 bytes.
constexpr std::size_t kRealBufferSize = 64;

// The bytes of a finite double's "%.16g" text that no locale changes.
bool IsLocaleFreeRealByte(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e';
}

// The "%.16g" text of `value` exactly as the C locale writes it, whatever C
// locale the host program has set.
//
// snprintf follows the thread's C locale (LC_NUMERIC), and a host program
// that calls setlocale may have chosen one whose decimal point is a comma or
// a multi-byte character. Of what "%.16g" writes for a finite double only the
// decimal point depends on the locale: the digits, the signs and the 'e' are
// fixed, and %g never groups digits. So the one run of other bytes is the
// decimal point, and it becomes '.'. Chosen over switching the thread to the
// C locale around the call (newlocale/uselocale): there is nothing to create,
// restore or fail, and a text written in the C locale passes unchanged. The
// texts of a NaN or an infinity are the same in every locale and are left
// as they are (the number check refuses them).
std::string FormatReal(double value)
{
    char buffer[kRealBufferSize];
    const int length = std::snprintf(buffer, sizeof(buffer), "%.16g", value);
    std::string text;
    if (length <= 0) return text;  // no text at all: the number check refuses it
    if (static_cast<std::size_t>(length) < sizeof(buffer)) {
        text.assign(buffer, static_cast<std::size_t>(length));
    } else {
        // A longer decimal point than any known locale has: format again at
        // full length rather than map a cut-off text.
        text.resize(static_cast<std::size_t>(length));
        std::snprintf(text.data(), text.size() + 1, "%.16g", value);
    }
    if (!std::isfinite(value)) return text;
    std::size_t out = 0;
    for (std::size_t in = 0; in < text.size();) {
        if (IsLocaleFreeRealByte(text[in])) {
            text[out++] = text[in++];
            continue;
        }
        text[out++] = '.';
        while (in < text.size() && !IsLocaleFreeRealByte(text[in])) ++in;
    }
    text.resize(out);
    return text;
}

}  // namespace

// The integer texts come from std::to_chars, whose output for any integer is
// decimal digits without leading zeros after an optional minus sign: always
// exactly one JSON number. They are therefore stored directly instead of
// being read back through AssignNumberText, which could only accept them.
void UniValue::AssignUnsigned(std::uint64_t value)
{
    char buffer[kNumberBufferSize];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof(buffer), value);
    StoreNumberText(*this, buffer, r.ptr);
}

void UniValue::AssignSigned(std::int64_t value)
{
    char buffer[kNumberBufferSize];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof(buffer), value);
    StoreNumberText(*this, buffer, r.ptr);
}

void UniValue::AssignReal(double value)
{
    // "%.16g" is what a default output stream with precision 16 writes in
    // the classic locale, which is what a Number's text is defined as; the
    // tests compare the two over many doubles. snprintf rather than the
    // floating-point std::to_chars: the latter needs the maths library for
    // its rounding-mode calls, which the program would otherwise not load.
    // The texts for a NaN ("nan"/"-nan") and an infinity ("inf"/"-inf") are
    // refused by the number check.
    //
    // Integral values below 2^53 in magnitude (every one is exact and has at
    // most 16 digits, so "%.16g" writes it in fixed notation without a
    // fraction) are written as the integer they are; -0.0 keeps its sign.
    // They are always one JSON number.
    constexpr double kExactIntegerLimit = 9007199254740992.0;  // 2^53
    if (value > -kExactIntegerLimit && value < kExactIntegerLimit) {
        const auto integer = static_cast<std::int64_t>(value);
        if (static_cast<double>(integer) == value) {
            char buffer[kNumberBufferSize];
            char* begin = buffer;
            if (integer == 0 && std::signbit(value)) *begin++ = '-';
            const std::to_chars_result r = std::to_chars(begin, buffer + sizeof(buffer), integer);
            StoreNumberText(*this, buffer, r.ptr);
            return;
        }
    }
    AssignNumberText(FormatReal(value));
}

const char* UniValue::KindName(Kind kind)
{
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Object:
            return "object";
        case Kind::Array:
            return "array";
        case Kind::String:
            return "string";
        case Kind::Number:
            return "number";
        case Kind::Bool:
            return "bool";
    }
    return nullptr;
}

void UniValue::RequireKind(const Kind& expected) const
{
    if (kind == expected) return;
    // A kind outside the six has no name; the message then says "unknown"
    // instead of reading through a null pointer.
    const auto name = [](Kind k) {
        const char* n = KindName(k);
        return n != nullptr ? n : "unknown";
    };
    throw type_error(std::string("JSON value of type ") + name(kind) + " is not of expected type " +
                     name(expected));
}
