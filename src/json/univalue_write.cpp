#include <array>
#include <cstdint>
#include <string>

#include "json/univalue.h"

namespace {

// One escape: the replacement text of a byte (zero-terminated), or length 0
// when the byte is copied unchanged. Eight bytes, so an entry is found by a
// shift.
struct JsonEscape {
    std::array<char, 7> text;
    std::uint8_t length;
};
static_assert(sizeof(JsonEscape) == 8);

constexpr std::array<JsonEscape, 256> MakeJsonEscapeTable()
{
    constexpr char kHexDigits[] = "0123456789abcdef";
    std::array<JsonEscape, 256> table{};
    const auto setShort = [&table](unsigned byte, char letter) {
        table[byte] = JsonEscape{{'\\', letter}, 2};
    };
    const auto setUnicode = [&](unsigned byte) {
        table[byte] =
            JsonEscape{{'\\', 'u', '0', '0', kHexDigits[byte >> 4], kHexDigits[byte & 15]}, 6};
    };
    for (unsigned byte = 0; byte < 0x20; ++byte) setUnicode(byte);
    setUnicode(0x7F);
    setShort(0x08, 'b');
    setShort(0x09, 't');
    setShort(0x0A, 'n');
    setShort(0x0C, 'f');
    setShort(0x0D, 'r');
    setShort(0x22, '"');
    setShort(0x5C, '\\');
    return table;
}

// Indexed by the byte's unsigned value: 35 bytes are escaped (0x00-0x1F,
// '"', '\' and 0x7F); the other 221, '/' and 0x80-0xFF among them, pass.
constexpr std::array<JsonEscape, 256> kJsonEscapeTable = MakeJsonEscapeTable();

constexpr unsigned CountEscapes()
{
    unsigned n = 0;
    for (const JsonEscape& e : kJsonEscapeTable) n += e.length != 0;
    return n;
}
static_assert(CountEscapes() == 35);

// Appends `input` escaped to `out`. Runs of bytes that need no escape are
// appended in one piece rather than byte by byte.
void AppendEscaped(std::string& out, const std::string& input)
{
    const char* const data = input.data();
    const std::size_t size = input.size();
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const JsonEscape& e = kJsonEscapeTable[static_cast<unsigned char>(data[i])];
        if (e.length == 0) continue;
        out.append(data + runStart, i - runStart);
        out.append(e.text.data(), e.length);
        runStart = i + 1;
    }
    out.append(data + runStart, size - runStart);
}

// Spaces for `level` levels, computed in 64 bits so that the product never
// wraps.
std::size_t IndentCount(std::uint32_t indentWidth, std::uint32_t level)
{
    return static_cast<std::size_t>(indentWidth) * level;
}

// The object and array writers differ only in their brackets and in the
// member names; `isObject` selects which.
void WriteContainerJson(const UniValue& value, bool isObject, std::uint32_t indentWidth,
                        std::uint32_t level, std::string& out)
{
    const std::size_t count = isObject ? value.keys.size() : value.items.size();
    out += isObject ? '{' : '[';
    if (indentWidth != 0) out += '\n';
    for (std::size_t i = 0; i < count; ++i) {
        if (indentWidth != 0) out.append(IndentCount(indentWidth, level), ' ');
        if (isObject) {
            out += '"';
            AppendEscaped(out, value.keys[i]);
            out += "\":";
            if (indentWidth != 0) out += ' ';
        }
        // at(): an object whose keys outnumber its items fails here, after
        // its name was written, rather than reading past the items.
        out += value.items.at(i).ToJson(indentWidth, level + 1);
        if (i != value.items.size() - 1) out += ',';
        if (indentWidth != 0) out += '\n';
    }
    // A level of 0 (possible only when a container writer is called
    // directly) closes without indentation instead of wrapping around.
    if (indentWidth != 0 && level != 0) out.append(IndentCount(indentWidth, level - 1), ' ');
    out += isObject ? '}' : ']';
}

}  // namespace

std::string EscapeJsonString(const std::string& input)
{
    std::string result;
    result.reserve(input.size() * 2);
    AppendEscaped(result, input);
    return result;
}

std::string UniValue::ToJson(std::uint32_t indentWidth, std::uint32_t startLevel) const
{
    std::string result;
    result.reserve(1024);
    const std::uint32_t level = startLevel == 0 ? 1 : startLevel;
    switch (kind) {
        case Kind::Null:
            result += "null";
            break;
        case Kind::Bool:
            result += text == "1" ? "true" : "false";
            break;
        case Kind::Number:
            result += text;
            break;
        case Kind::String:
            result += '"';
            AppendEscaped(result, text);
            result += '"';
            break;
        case Kind::Object:
            WriteObjectJson(indentWidth, level, result);
            break;
        case Kind::Array:
            WriteArrayJson(indentWidth, level, result);
            break;
    }
    return result;
}

void UniValue::WriteObjectJson(std::uint32_t indentWidth, std::uint32_t level,
                               std::string& out) const
{
    WriteContainerJson(*this, true, indentWidth, level, out);
}

void UniValue::WriteArrayJson(std::uint32_t indentWidth, std::uint32_t level,
                              std::string& out) const
{
    WriteContainerJson(*this, false, indentWidth, level, out);
}
