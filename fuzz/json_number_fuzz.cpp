// Checks the number-text gate: a text is stored as a number exactly when it
// is one JSON number by the grammar
//   number = [ "-" ] int [ frac ] [ exp ]
//   int    = "0" / ( digit1-9 *DIGIT )
//   frac   = "." 1*DIGIT
//   exp    = ( "e" / "E" ) [ "-" / "+" ] 1*DIGIT
// which a small state machine below checks independently of the tokenizer.
// A refused text must leave the value as it was and name itself in the error.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "json/univalue.h"

namespace {

enum class NumberState {
    Start,
    Minus,
    Zero,
    Integer,
    Point,
    Fraction,
    Exponent,
    ExponentSign,
    ExponentDigits,
    Reject
};

NumberState Step(NumberState state, char c)
{
    const bool digit = c >= '0' && c <= '9';
    switch (state) {
        case NumberState::Start:
            if (c == '-') return NumberState::Minus;
            [[fallthrough]];
        case NumberState::Minus:
            if (c == '0') return NumberState::Zero;
            return digit ? NumberState::Integer : NumberState::Reject;
        case NumberState::Integer:
            if (digit) return NumberState::Integer;
            [[fallthrough]];
        case NumberState::Zero:
            if (c == '.') return NumberState::Point;
            if (c == 'e' || c == 'E') return NumberState::Exponent;
            return NumberState::Reject;
        case NumberState::Point:
            return digit ? NumberState::Fraction : NumberState::Reject;
        case NumberState::Fraction:
            if (digit) return NumberState::Fraction;
            if (c == 'e' || c == 'E') return NumberState::Exponent;
            return NumberState::Reject;
        case NumberState::Exponent:
            if (c == '+' || c == '-') return NumberState::ExponentSign;
            [[fallthrough]];
        case NumberState::ExponentSign:
        case NumberState::ExponentDigits:
            return digit ? NumberState::ExponentDigits : NumberState::Reject;
        case NumberState::Reject:
            break;
    }
    return NumberState::Reject;
}

bool IsJsonNumber(std::string_view text)
{
    NumberState state = NumberState::Start;
    for (const char c : text) state = Step(state, c);
    return state == NumberState::Zero || state == NumberState::Integer ||
           state == NumberState::Fraction || state == NumberState::ExponentDigits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    UniValue value(UniValue::Kind::Array);
    value.items.emplace_back("earlier content");
    bool accepted = true;
    try {
        value.AssignNumberText(text);
    } catch (const std::runtime_error& e) {
        accepted = false;
        // what() is a C string: a NUL byte in the text ends the message there.
        const std::string message = "The string '" + text + "' is not a valid JSON number";
        FUZZ_CHECK(std::strcmp(e.what(), message.c_str()) == 0);
        FUZZ_CHECK(value.kind == UniValue::Kind::Array && value.items.size() == 1 &&
                   value.items[0].text == "earlier content");
    }
    FUZZ_CHECK(accepted == IsJsonNumber(text));
    if (accepted) {
        FUZZ_CHECK(value.kind == UniValue::Kind::Number && value.text == text &&
                   value.items.empty() && value.keys.empty());
    }
    return 0;
}
