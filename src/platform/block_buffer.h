#ifndef DUNMARK_PLATFORM_BLOCK_BUFFER_H
#define DUNMARK_PLATFORM_BLOCK_BUFFER_H

#include <cstddef>
#include <cstdint>
#include <cstring>

// Feeds `len` bytes at `data` to a block hash that keeps a partial block in
// `buf` and counts every byte written in `total` (so `total % Block` bytes of
// `buf` are pending). `compress(blocks, count)` absorbs `count` whole blocks
// starting at `blocks`; whole blocks of the input are compressed in place,
// only a partial block is copied.
template <std::size_t Block, typename Compress>
inline void BufferedWrite(unsigned char (&buf)[Block], std::uint64_t& total,
                          const unsigned char* data, std::size_t len, Compress compress)
{
    if (len == 0) return;
    const std::size_t fill = total % Block;
    total += len;
    if (fill != 0) {
        const std::size_t take = len < Block - fill ? len : Block - fill;
        std::memcpy(buf + fill, data, take);
        data += take;
        len -= take;
        if (fill + take < Block) return;
        compress(buf, 1);
    }
    if (len >= Block) {
        const std::size_t blocks = len / Block;
        compress(data, blocks);
        data += blocks * Block;
        len -= blocks * Block;
    }
    if (len != 0) std::memcpy(buf, data, len);
}

#endif  // DUNMARK_PLATFORM_BLOCK_BUFFER_H
