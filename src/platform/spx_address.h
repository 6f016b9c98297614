#ifndef DUNMARK_PLATFORM_SPX_ADDRESS_H
#define DUNMARK_PLATFORM_SPX_ADDRESS_H

#include <stdint.h>

// The SPHINCS+ hash address: eight 32-bit words, hashed as their 32 raw bytes.
// Its byte layout is fixed here, whatever the processor's byte order; every
// field is a big-endian integer:
//
//   bytes  0..3   layer
//   bytes  4..15  tree (a 96-bit field; the hypertree uses its low 64 bits)
//   bytes 16..19  type
//   bytes 20..23  key pair
//   bytes 24..27  chain, or tree height
//   bytes 28..31  hash, or tree index
//
// Each setter writes one field and leaves every other byte as it was.
// WARNING: SPX_set_type changes the type only; it does not clear the fields
// that follow it. Callers that reuse an address for another type set those
// fields themselves.

#ifdef __cplusplus
extern "C" {
#endif

void SPX_set_type(uint32_t addr[8], uint32_t type);
void SPX_set_keypair_addr(uint32_t addr[8], uint32_t keypair);
void SPX_set_chain_addr(uint32_t addr[8], uint32_t chain);
void SPX_set_hash_addr(uint32_t addr[8], uint32_t hash);
void SPX_set_tree_height(uint32_t addr[8], uint32_t tree_height);
void SPX_set_tree_index(uint32_t addr[8], uint32_t tree_index);

// The `inlen` bytes at `in` read as a big-endian unsigned integer. With more
// than 8 bytes only the last 8 count; with `inlen` 0 the result is 0.
unsigned long long SPX_bytes_to_ull(const unsigned char* in, unsigned int inlen);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DUNMARK_PLATFORM_SPX_ADDRESS_H
