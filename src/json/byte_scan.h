// Word-at-a-time byte tests shared by the JSON reader and writer: eight bytes
// are loaded into one 64-bit word and tested for a property of any of them,
// so that long runs of ordinary bytes are passed over eight at a time.

#ifndef DUNMARK_JSON_BYTE_SCAN_H
#define DUNMARK_JSON_BYTE_SCAN_H

#include <cstdint>
#include <cstring>

namespace json_bytes {

// Eight bytes at p, in machine order (only tested for properties that hold
// for every byte, so the order does not matter). p need not be aligned.
inline std::uint64_t Load8(const char* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline constexpr std::uint64_t kOnes = 0x0101010101010101;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080;

// True when some byte of v is below n (n at most 0x80). Exact for the word
// as a whole; bytes of 0x80 and above are never counted as below n.
constexpr bool AnyByteBelow(std::uint64_t v, std::uint64_t n)
{
    return ((v - kOnes * n) & ~v & kHighBits) != 0;
}

// True when some byte of v equals c.
constexpr bool AnyByteEquals(std::uint64_t v, std::uint64_t c)
{
    return AnyByteBelow(v ^ (kOnes * c), 1);
}

}  // namespace json_bytes

#endif  // DUNMARK_JSON_BYTE_SCAN_H
