#ifndef DUNMARK_TEST_SUPPORT_SPX_MODEL_H
#define DUNMARK_TEST_SUPPORT_SPX_MODEL_H

// Test support for the SPHINCS+ tree and leaf tests: addresses built byte by
// byte in the standard's layout (independently of the library's setters), a
// context from seeds, and the WOTS+ chain written out plainly.
//
// Inline rather than compiled into the test-support library: it calls the
// SPHINCS+ library, which only the tests that include it link.

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "libdunmarkpqc/sphincsplus/ref/context.h"
#include "libdunmarkpqc/sphincsplus/ref/hash.h"
#include "libdunmarkpqc/sphincsplus/ref/thash.h"

namespace spxmodel {

using Node = std::array<unsigned char, kSpxN>;

// A hash address as its eight words, fields at their byte offsets.
struct Address {
    uint32_t words[8] = {};

    // Writes `value` big-endian into the four bytes at `offset`.
    Address& Field(unsigned offset, uint32_t value)
    {
        unsigned char* bytes = reinterpret_cast<unsigned char*>(words) + offset;
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
        return *this;
    }
    Address& Layer(uint32_t v) { return Field(0, v); }
    // The hypertree index, in the low 64 bits of the 96-bit tree field.
    Address& Tree(uint64_t v)
    {
        Field(4, 0);
        Field(8, static_cast<uint32_t>(v >> 32));
        return Field(12, static_cast<uint32_t>(v));
    }
    Address& Type(uint32_t v) { return Field(16, v); }
    Address& Keypair(uint32_t v) { return Field(20, v); }
    Address& Chain(uint32_t v) { return Field(24, v); }
    Address& Hash(uint32_t v) { return Field(28, v); }
    Address& Height(uint32_t v) { return Field(24, v); }
    Address& Index(uint32_t v) { return Field(28, v); }

    bool operator==(const Address& other) const
    {
        return std::memcmp(words, other.words, sizeof(words)) == 0;
    }
};

inline spx_ctx Context(const std::vector<unsigned char>& pub_seed,
                       const std::vector<unsigned char>& sk_seed)
{
    spx_ctx ctx{};
    std::memcpy(ctx.pub_seed, pub_seed.data(), kSpxN);
    std::memcpy(ctx.sk_seed, sk_seed.data(), kSpxN);
    return ctx;
}

// The tweakable hash of `blocks` nodes laid out one after another.
inline Node Thash(const spx_ctx& ctx, Address addr, const unsigned char* in, unsigned blocks)
{
    Node out;
    SPX_thash(out.data(), in, blocks, &ctx, addr.words);
    return out;
}

// Inner node from its two children under a hash-tree address.
inline Node Parent(const spx_ctx& ctx, Address addr, const Node& left, const Node& right)
{
    unsigned char pair[2 * kSpxN];
    std::memcpy(pair, left.data(), kSpxN);
    std::memcpy(pair + kSpxN, right.data(), kSpxN);
    return Thash(ctx, addr, pair, 2);
}

// Chain `chain` of the WOTS+ key `keypair` (layer and tree from `base`): the
// value after `steps` steps, or, with `start` given, `start` taken as the value
// at step `from` and carried on to step `steps`.
inline Node Chain(const spx_ctx& ctx, Address base, uint32_t keypair, uint32_t chain,
                  uint32_t steps, const Node* start = nullptr, uint32_t from = 0)
{
    Node value;
    if (start != nullptr) {
        value = *start;
    } else {
        Address prf = base;
        prf.Type(kSpxAddrTypeWotsPrf).Keypair(keypair).Chain(chain).Hash(0);
        SPX_prf_addr(value.data(), &ctx, prf.words);
        from = 0;
    }
    for (uint32_t j = from; j < steps; ++j) {
        Address step = base;
        step.Type(kSpxAddrTypeWots).Keypair(keypair).Chain(chain).Hash(j);
        value = Thash(ctx, step, value.data(), 1);
    }
    return value;
}

// The WOTS+ public key (the leaf) from the 35 chain ends.
inline Node CompressChainEnds(const spx_ctx& ctx, Address base, uint32_t keypair,
                              const std::vector<Node>& ends)
{
    std::vector<unsigned char> all;
    for (const Node& end : ends) all.insert(all.end(), end.begin(), end.end());
    Address pk = base;
    pk.Type(kSpxAddrTypeWotsPk).Keypair(keypair).Chain(0).Hash(0);
    return Thash(ctx, pk, all.data(), kSpxWotsLen);
}

// The 35 base-16 digits WOTS+ signs for a 16-byte message: 32 message digits,
// high nibble first, then the 12-bit checksum sum(15 - digit) as 3 digits.
inline std::vector<uint32_t> WotsDigits(const unsigned char message[kSpxN])
{
    std::vector<uint32_t> digits;
    uint32_t checksum = 0;
    for (unsigned i = 0; i < kSpxN; ++i) {
        digits.push_back(message[i] >> 4);
        digits.push_back(message[i] & 15);
    }
    for (const uint32_t d : digits) checksum += 15 - d;
    digits.push_back((checksum >> 8) & 15);
    digits.push_back((checksum >> 4) & 15);
    digits.push_back(checksum & 15);
    return digits;
}

}  // namespace spxmodel

#endif  // DUNMARK_TEST_SUPPORT_SPX_MODEL_H
