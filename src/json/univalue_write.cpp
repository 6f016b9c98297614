#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "json/byte_scan.h"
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

// True when none of the eight bytes in v has an escape: none is below 0x20,
// a '"', a '\' or 0x7F (bytes 0x80-0xFF pass).
constexpr bool NoEscape8(std::uint64_t v)
{
    using json_bytes::AnyByteBelow;
    using json_bytes::AnyByteEquals;
    return !AnyByteBelow(v, 0x20) && !AnyByteEquals(v, '"') && !AnyByteEquals(v, '\\') &&
           !AnyByteEquals(v, 0x7F);
}

// Appends `input` escaped to `out`. Runs of bytes that need no escape are
// passed over eight at a time where possible and appended in one piece
// rather than byte by byte; every other byte is looked up in the table.
void AppendEscaped(std::string& out, const std::string& input)
{
    const char* const data = input.data();
    const std::size_t size = input.size();
    if (size < 8) {
        // Short texts (most member names) are tested as one word, padded
        // with a byte that needs no escape.
        std::uint64_t word = json_bytes::kOnes * 'a';
        std::memcpy(&word, data, size);
        if (NoEscape8(word)) {
            out.append(data, size);
            return;
        }
    }
    std::size_t runStart = 0;
    std::size_t i = 0;
    while (i < size) {
        if (size - i >= 8 && NoEscape8(json_bytes::Load8(data + i))) {
            i += 8;
            continue;
        }
        // The last partial word: the final eight bytes, overlapping bytes
        // already passed.
        if (size >= 8 && size - i < 8 && NoEscape8(json_bytes::Load8(data + size - 8))) {
            i = size;
            break;
        }
        const JsonEscape& e = kJsonEscapeTable[static_cast<unsigned char>(data[i])];
        ++i;
        if (e.length == 0) continue;
        out.append(data + runStart, i - 1 - runStart);
        out.append(e.text.data(), e.length);
        runStart = i;
    }
    out.append(data + runStart, size - runStart);
}

// Spaces for `level` levels, computed in 64 bits so that the product never
// wraps.
std::size_t IndentCount(std::uint32_t indentWidth, std::uint32_t level)
{
    return static_cast<std::size_t>(indentWidth) * level;
}

// Makes room in a container's text before `more` bytes are appended to it.
// `written` is how much of `out` the container has written so far, `done`
// and `count` how many of its members will then have been written and how
// many it has. The string's own doubling would copy the text again at every
// growth (and, for large texts, fault in fresh memory each time); instead
// the room is sized for all remaining members at the average size so far,
// so that a container of similar members grows once or twice. The estimate
// is bounded to four times what is needed now, so that a large first member
// followed by small ones cannot reserve without limit, and rounded up to a
// power of two like the string's own growth, so that the texts of nested
// levels, which are often of about the same size, get buffers of the same
// size and can reuse one another's freed storage.
void MakeRoom(std::string& out, std::size_t more, std::size_t written, std::size_t done,
              std::size_t count)
{
    const std::size_t needed = out.size() + more;
    if (needed <= out.capacity()) return;
    if (needed > out.max_size() / 8) {
        out.reserve(needed);
        return;
    }
    const std::size_t perMember = (written + more) / done;
    const std::size_t estimate = needed + perMember * (count - done) + 64;
    out.reserve(std::min(std::bit_ceil(std::clamp(estimate, needed, needed * 4)), out.max_size()));
}

// The object and array writers differ only in their brackets and in the
// member names; `isObject` selects which.
void WriteContainerJson(const UniValue& value, bool isObject, std::uint32_t indentWidth,
                        std::uint32_t level, std::string& out)
{
    const std::size_t count = isObject ? value.keys.size() : value.items.size();
    const std::size_t start = out.size();
    const std::size_t indent = IndentCount(indentWidth, level);
    out += isObject ? '{' : '[';
    if (indentWidth != 0) out += '\n';
    for (std::size_t i = 0; i < count; ++i) {
        if (indentWidth != 0) out.append(indent, ' ');
        if (isObject) {
            out += '"';
            AppendEscaped(out, value.keys[i]);
            out += "\":";
            if (indentWidth != 0) out += ' ';
        }
        // at(): an object whose keys outnumber its items fails here, after
        // its name was written, rather than reading past the items.
        const std::string member = value.items.at(i).ToJson(indentWidth, level + 1);
        const bool last = i == value.items.size() - 1;
        const std::size_t more = member.size() + (last ? 0 : 1) + (indentWidth != 0 ? 1 : 0);
        MakeRoom(out, more, out.size() - start, i + 1, count);
        out += member;
        if (!last) out += ',';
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
            result += text.size() == 1 && text[0] == '1' ? "true" : "false";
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
