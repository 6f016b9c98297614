#ifndef DUNMARK_PLATFORM_BYTE_ORDER_H
#define DUNMARK_PLATFORM_BYTE_ORDER_H

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Fixed-width unsigned integers read from and written to byte buffers in a
// stated byte order, whatever the processor's own: LE puts the least
// significant byte first, BE the most significant. The one home of byte-order
// conversion in the project.
//
// Each function takes a pointer to unsigned char (uint8_t) or std::byte with at
// least 4 (…32) or 8 (…64) bytes readable or writable there; any alignment is
// fine. Reads touch only those bytes, writes store exactly those bytes.

// The byte types the functions accept.
template <typename B>
concept ByteOrderByte = std::is_same_v<B, unsigned char> || std::is_same_v<B, std::byte>;

namespace byte_order_detail {

static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "byte order conversion assumes a little- or a big-endian processor");

inline uint32_t Swap(uint32_t v) { return __builtin_bswap32(v); }
inline uint64_t Swap(uint64_t v) { return __builtin_bswap64(v); }

// memcpy, not a cast: no alignment or aliasing assumption, and compilers turn
// the copy and the swap into one load or store (with a byte-reversing
// instruction where the processor has one).
template <typename T, std::endian kOrder, typename B>
inline T Load(const B* p)
{
    T v;
    std::memcpy(&v, p, sizeof(v));
    if constexpr (kOrder != std::endian::native) v = Swap(v);
    return v;
}

template <std::endian kOrder, typename T, typename B>
inline void Store(B* p, T v)
{
    if constexpr (kOrder != std::endian::native) v = Swap(v);
    std::memcpy(p, &v, sizeof(v));
}

}  // namespace byte_order_detail

template <ByteOrderByte B>
inline uint32_t ReadLE32(const B* p)
{
    return byte_order_detail::Load<uint32_t, std::endian::little>(p);
}

template <ByteOrderByte B>
inline uint64_t ReadLE64(const B* p)
{
    return byte_order_detail::Load<uint64_t, std::endian::little>(p);
}

template <ByteOrderByte B>
inline uint32_t ReadBE32(const B* p)
{
    return byte_order_detail::Load<uint32_t, std::endian::big>(p);
}

template <ByteOrderByte B>
inline uint64_t ReadBE64(const B* p)
{
    return byte_order_detail::Load<uint64_t, std::endian::big>(p);
}

template <ByteOrderByte B>
inline void WriteLE32(B* p, uint32_t v)
{
    byte_order_detail::Store<std::endian::little>(p, v);
}

template <ByteOrderByte B>
inline void WriteLE64(B* p, uint64_t v)
{
    byte_order_detail::Store<std::endian::little>(p, v);
}

template <ByteOrderByte B>
inline void WriteBE32(B* p, uint32_t v)
{
    byte_order_detail::Store<std::endian::big>(p, v);
}

template <ByteOrderByte B>
inline void WriteBE64(B* p, uint64_t v)
{
    byte_order_detail::Store<std::endian::big>(p, v);
}

#endif  // DUNMARK_PLATFORM_BYTE_ORDER_H
