// The JSON parser: builds a value from the tokens of NextJsonToken.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/json_token.h"
#include "json/univalue.h"

namespace {

// The most containers that may be open at once, the value parsed into
// included.
constexpr std::size_t kMaxNestingDepth = 512;

// Which token may come next.
enum ExpectationFlag : std::uint32_t {
    ExpectMemberKey = 1,       // a member name or '}'
    ExpectColon = 2,           // ':'
    ExpectElementOrClose = 4,  // an array element or ']'
    ExpectValue = 8,           // a value, after ':'
    ForbidValue = 16,          // no value and no opening bracket
};

// Appends the value of a scalar token (null, true, false, number, string),
// constructed in place.
void AppendScalar(std::vector<UniValue>& items, JsonToken token, const std::string& tokenText)
{
    switch (token) {
        case JsonToken::TrueLiteral:
            items.emplace_back(true);
            break;
        case JsonToken::FalseLiteral:
            items.emplace_back(false);
            break;
        case JsonToken::NumberLiteral:
            items.emplace_back(UniValue::Kind::Number, tokenText);
            break;
        case JsonToken::StringLiteral:
            items.emplace_back(UniValue::Kind::String, tokenText);
            break;
        default:
            items.emplace_back(UniValue::Kind::Null);
            break;
    }
}

bool IsValueOrOpening(JsonToken token)
{
    return token == JsonToken::ObjectOpen || token == JsonToken::ArrayOpen ||
           (token >= JsonToken::NullLiteral && token <= JsonToken::StringLiteral);
}

// Keeps every object of a parsed tree with as many keys as items: a parse
// that stops between a member name and its value (malformed input, or an
// exception from storing) drops that name from the innermost open object.
// Only that object can hold such a name; the outer ones already hold the
// container being filled as the value of their last name.
class DanglingNameGuard {
  public:
    explicit DanglingNameGuard(const std::vector<UniValue*>& stack) : m_stack(stack) {}
    DanglingNameGuard(const DanglingNameGuard&) = delete;
    DanglingNameGuard& operator=(const DanglingNameGuard&) = delete;
    ~DanglingNameGuard()
    {
        if (m_stack.empty()) return;
        UniValue& top = *m_stack.back();
        if (top.kind == UniValue::Kind::Object && top.keys.size() > top.items.size()) {
            top.keys.pop_back();
        }
    }

  private:
    const std::vector<UniValue*>& m_stack;
};

// True when some byte of `input` lies in a text or member name of `value`
// or of anything below it. Addresses are ordered by std::less, which is
// total over unrelated objects.
bool InputLiesIn(const UniValue& value, std::string_view input)
{
    const std::less<const char*> before;
    const auto overlaps = [&](const std::string& s) {
        return before(input.data(), s.data() + s.size()) &&
               before(s.data(), input.data() + input.size());
    };
    if (overlaps(value.text)) return true;
    for (const std::string& key : value.keys) {
        if (overlaps(key)) return true;
    }
    for (const UniValue& item : value.items) {
        if (InputLiesIn(item, input)) return true;
    }
    return false;
}

}  // namespace

bool UniValue::ParseJson(std::string_view input)
{
    // The text to read may be held by this value itself (v.ParseJson(v.text),
    // or the text of one of its members), which the reset below would free or
    // overwrite; the parse then reads a copy of it.
    std::string ownText;
    if (!input.empty() && InputLiesIn(*this, input)) {
        ownText.assign(input);
        input = ownText;
    }
    ResetToNull();
    const char* position = input.data();
    const char* const end = position + input.size();
    std::string tokenText;
    unsigned consumed = 0;
    std::uint32_t flags = 0;
    std::vector<UniValue*> stack;
    const DanglingNameGuard guard(stack);
    JsonToken previous = JsonToken::EndOfInput;

    JsonToken token = NextJsonToken(tokenText, consumed, position, end);
    for (;;) {
        if (token == JsonToken::EndOfInput || token == JsonToken::Invalid) return false;
        position += consumed;
        const bool isValue = IsValueOrOpening(token);

        // Is this token allowed here?
        if (flags & ExpectValue) {
            if (!isValue) return false;
            flags &= ~ExpectValue;
        } else if (flags & ExpectElementOrClose) {
            if (!isValue && token != JsonToken::ArrayClose) return false;
            flags &= ~ExpectElementOrClose;
        } else if (flags & ExpectMemberKey) {
            if (token != JsonToken::ObjectClose && token != JsonToken::StringLiteral) return false;
        } else if (flags & ExpectColon) {
            if (token != JsonToken::Colon) return false;
            flags &= ~ExpectColon;
        } else if (token == JsonToken::Colon) {
            return false;
        }
        if (flags & ForbidValue) {
            if (isValue) return false;
            flags &= ~ForbidValue;
        }

        UniValue* const top = stack.empty() ? nullptr : stack.back();
        switch (token) {
            case JsonToken::ObjectOpen:
            case JsonToken::ArrayOpen: {
                const bool isObject = token == JsonToken::ObjectOpen;
                if (top == nullptr) {
                    if (isObject) {
                        AssignEmptyObject();
                    } else {
                        AssignEmptyArray();
                    }
                    stack.push_back(this);
                } else {
                    top->items.emplace_back(isObject ? Kind::Object : Kind::Array);
                    stack.push_back(&top->items.back());
                }
                if (stack.size() > kMaxNestingDepth) return false;
                flags |= isObject ? ExpectMemberKey : ExpectElementOrClose;
                break;
            }
            case JsonToken::ObjectClose:
            case JsonToken::ArrayClose: {
                const Kind expected = token == JsonToken::ObjectClose ? Kind::Object : Kind::Array;
                if (top == nullptr || previous == JsonToken::Comma || top->kind != expected) {
                    return false;
                }
                flags &= ~ExpectMemberKey;
                stack.pop_back();
                flags |= ForbidValue;
                break;
            }
            case JsonToken::Colon:
                if (top == nullptr || top->kind != Kind::Object) return false;
                flags |= ExpectValue;
                break;
            case JsonToken::Comma:
                if (top == nullptr || previous == JsonToken::ArrayOpen ||
                    previous == JsonToken::Comma) {
                    return false;
                }
                flags |= top->kind == Kind::Object ? ExpectMemberKey : ExpectElementOrClose;
                break;
            default: {
                if (token == JsonToken::StringLiteral && (flags & ExpectMemberKey)) {
                    // A member name.
                    top->keys.push_back(tokenText);
                    flags &= ~ExpectMemberKey;
                    flags |= ExpectColon | ForbidValue;
                    break;
                }
                if (top == nullptr) {
                    // A top-level scalar: built like an element, then moved in.
                    std::vector<UniValue> scalar;
                    AppendScalar(scalar, token, tokenText);
                    *this = std::move(scalar.front());
                } else {
                    AppendScalar(top->items, token, tokenText);
                    flags |= ForbidValue;
                }
                break;
            }
        }

        if (stack.empty()) {
            // A complete top-level value: only whitespace may follow.
            return NextJsonToken(tokenText, consumed, position, end) == JsonToken::EndOfInput;
        }
        previous = token;
        token = NextJsonToken(tokenText, consumed, position, end);
    }
}
