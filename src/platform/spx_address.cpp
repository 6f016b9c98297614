#include "platform/spx_address.h"

#include "platform/byte_order.h"

namespace {

// Byte offsets of the fields within the 32-byte address.
constexpr unsigned kTypeOffset = 16;
constexpr unsigned kKeypairOffset = 20;
constexpr unsigned kChainOffset = 24;
constexpr unsigned kTreeHeightOffset = 24;
constexpr unsigned kHashOffset = 28;
constexpr unsigned kTreeIndexOffset = 28;

// Writes `value` big-endian into the four bytes at `offset`: the layout is
// the same whatever the host's byte order (unsigned char may alias the words).
void SetWord(uint32_t addr[8], unsigned offset, uint32_t value)
{
    WriteBE32(reinterpret_cast<unsigned char*>(addr) + offset, value);
}

}  // namespace

extern "C" {

void SPX_set_type(uint32_t addr[8], uint32_t type) { SetWord(addr, kTypeOffset, type); }

void SPX_set_keypair_addr(uint32_t addr[8], uint32_t keypair)
{
    SetWord(addr, kKeypairOffset, keypair);
}

void SPX_set_chain_addr(uint32_t addr[8], uint32_t chain) { SetWord(addr, kChainOffset, chain); }

void SPX_set_hash_addr(uint32_t addr[8], uint32_t hash) { SetWord(addr, kHashOffset, hash); }

void SPX_set_tree_height(uint32_t addr[8], uint32_t tree_height)
{
    SetWord(addr, kTreeHeightOffset, tree_height);
}

void SPX_set_tree_index(uint32_t addr[8], uint32_t tree_index)
{
    SetWord(addr, kTreeIndexOffset, tree_index);
}

unsigned long long SPX_bytes_to_ull(const unsigned char* in, unsigned int inlen)
{
    unsigned long long value = 0;
    for (unsigned int i = 0; i < inlen; ++i) {
        value = (value << 8) | in[i];
    }
    return value;
}

}  // extern "C"
