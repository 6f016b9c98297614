// Hot paths against the cost they cannot go below, in the same process and
// run. Each pair is named "<Subject>/<side>"; bench/ratios.py prices the
// pairs (see bench/README.md for the pricing of each).
//
//   Shake256MiB/velmor   SHAKE256 of 1 MiB, 32 bytes out; items = its 7,711
//                        permutations (7,710 full 136-byte blocks and the
//                        padded last one; 32 output bytes need no more)
//   Shake256MiB/openssl  the same hash of the same input in OpenSSL
//   Keccak/velmor        one Keccak-f[1600] permutation
//   SpxTree9/velmor      SPX_treehashx1 of height 9 with WOTS+ leaves;
//                        items = its 289,791 permutations
//   HmacSha256/velmor    HMAC-SHA256, 32-byte key, 32-byte message
//   HkdfExpand32/velmor  Expand32 with a 32-byte info
//   Sha256x4/velmor      CSHA256 over 247 bytes: with padding exactly four
//                        compressions, the floor of both lines above
//   HexStr/velmor        HexStr over 1 MiB (2 MiB of text)
//   HexStr/memcpy        memcpy of 2 MiB, the output's size, into a buffer
//                        allocated once; bytes = the 1 MiB of input
//   JsonMove/tree4001    a JSON array of 2,000 one-member objects (4,001
//                        values) moved in and out of a holder; items = the
//                        moves
//   JsonMove/tree3       the same with one such object (3 values): the cost
//                        of a move that reads nothing of the tree

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "crypto/hex_base.h"
#include "crypto/hkdf_sha256_32.h"
#include "crypto/hmac_sha256.h"
#include "json/univalue.h"
#include "libdunmarkpqc/sphincsplus/ref/context.h"
#include "libdunmarkpqc/sphincsplus/ref/params.h"
#include "libdunmarkpqc/sphincsplus/ref/utilsx1.h"
#include "libdunmarkpqc/sphincsplus/ref/wotsx1.h"
#include "platform/keccak.h"
#include "platform/sha256.h"
#include "platform/spx_address.h"

namespace {

constexpr std::size_t kMiB = 1 << 20;

// Deterministic filler bytes, so every run hashes the same input.
std::vector<unsigned char> Filler(std::size_t size)
{
    std::vector<unsigned char> bytes(size);
    std::uint32_t x = 0x9E3779B9u;
    for (unsigned char& b : bytes) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<unsigned char>(x >> 24);
    }
    return bytes;
}

// SHAKE256 of 1 MiB on both sides: one whole hash of the same input, set-up
// and output included. Items are the permutations, the same on both sides.
constexpr std::int64_t kShakeMiBPermutations = kMiB / kShake256Rate + 1;

void BM_Shake256MiB_velmor(benchmark::State& state)
{
    const std::vector<unsigned char> input = Filler(kMiB);
    unsigned char out[32];
    for (auto _ : state) {
        Shake256(out, sizeof(out), input.data(), input.size());
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * kShakeMiBPermutations);
}
BENCHMARK(BM_Shake256MiB_velmor)->Name("Shake256MiB/velmor")->Unit(benchmark::kMicrosecond);

void BM_Shake256MiB_openssl(benchmark::State& state)
{
    const std::vector<unsigned char> input = Filler(kMiB);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    unsigned char out[32];
    for (auto _ : state) {
        if (EVP_DigestInit_ex(ctx, EVP_shake256(), nullptr) != 1 ||
            EVP_DigestUpdate(ctx, input.data(), input.size()) != 1 ||
            EVP_DigestFinalXOF(ctx, out, sizeof(out)) != 1) {
            state.SkipWithError("OpenSSL SHAKE256 failed");
            break;
        }
        benchmark::DoNotOptimize(out);
    }
    EVP_MD_CTX_free(ctx);
    state.SetItemsProcessed(state.iterations() * kShakeMiBPermutations);
}
BENCHMARK(BM_Shake256MiB_openssl)->Name("Shake256MiB/openssl")->Unit(benchmark::kMicrosecond);

// One permutation on its own: the price of each permutation of the tree below.
void BM_Keccak_velmor(benchmark::State& state)
{
    std::uint64_t lanes[25] = {};
    for (auto _ : state) {
        KeccakF1600(lanes);
        benchmark::DoNotOptimize(lanes);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_Keccak_velmor)->Name("Keccak/velmor");

void BM_SpxTree9_velmor(benchmark::State& state)
{
    constexpr std::uint32_t kHeight = 9;
    constexpr std::int64_t kLeaves = 1 << kHeight;
    // Per leaf: 35 PRF calls, 35 chains of 15 steps, one public-key
    // compression of 16 + 32 + 560 bytes (5 blocks); then 511 inner nodes.
    constexpr std::int64_t kPerLeaf = kSpxWotsLen + kSpxWotsLen * (kSpxWotsW - 1) + 5;
    constexpr std::int64_t kPermutations = kLeaves * kPerLeaf + (kLeaves - 1);
    static_assert(kPermutations == 289'791);

    spx_ctx ctx{};
    const std::vector<unsigned char> seeds = Filler(2 * kSpxN);
    std::memcpy(ctx.pub_seed, seeds.data(), kSpxN);
    std::memcpy(ctx.sk_seed, seeds.data() + kSpxN, kSpxN);
    std::vector<unsigned char> sig(kSpxWotsBytes);
    std::vector<std::uint32_t> steps(kSpxWotsLen);
    for (std::size_t i = 0; i < steps.size(); ++i) steps[i] = static_cast<std::uint32_t>(i % 16);
    unsigned char root[kSpxN];
    unsigned char auth_path[kHeight * kSpxN];
    for (auto _ : state) {
        leaf_info_x1 info{};
        info.wots_sig = sig.data();
        info.wots_sign_leaf = 5;
        info.wots_steps = steps.data();
        SPX_set_type(info.pk_addr, kSpxAddrTypeWotsPk);
        std::uint32_t tree_addr[8] = {};
        SPX_set_type(tree_addr, kSpxAddrTypeHashTree);
        SPX_treehashx1(root, auth_path, &ctx, 5, 0, kHeight, SPX_wots_gen_leafx1, tree_addr, &info);
        benchmark::DoNotOptimize(root);
    }
    state.SetItemsProcessed(state.iterations() * kPermutations);
}
BENCHMARK(BM_SpxTree9_velmor)->Name("SpxTree9/velmor")->Unit(benchmark::kMillisecond);

void BM_HmacSha256_velmor(benchmark::State& state)
{
    const std::vector<unsigned char> bytes = Filler(64);
    unsigned char out[CHMAC_SHA256::OUTPUT_SIZE];
    for (auto _ : state) {
        CHMAC_SHA256(bytes.data(), 32).Write(bytes.data() + 32, 32).Finalize(out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_HmacSha256_velmor)->Name("HmacSha256/velmor");

void BM_HkdfExpand32_velmor(benchmark::State& state)
{
    const std::vector<unsigned char> ikm = Filler(32);
    CHKDF_HMAC_SHA256_L32 hkdf(ikm.data(), ikm.size(), "salt");
    const std::string info(32, 'i');
    unsigned char out[32];
    for (auto _ : state) {
        hkdf.Expand32(info, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_HkdfExpand32_velmor)->Name("HkdfExpand32/velmor");

// 247 bytes + the 0x80 byte + the 8-byte length = 256 bytes = 4 blocks.
void BM_Sha256x4_velmor(benchmark::State& state)
{
    const std::vector<unsigned char> bytes = Filler(4 * 64 - 9);
    unsigned char out[CSHA256::OUTPUT_SIZE];
    for (auto _ : state) {
        CSHA256().Write(bytes.data(), bytes.size()).Finalize(out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Sha256x4_velmor)->Name("Sha256x4/velmor");

void BM_HexStr_velmor(benchmark::State& state)
{
    const std::vector<unsigned char> input = Filler(kMiB);
    for (auto _ : state) {
        std::string hex = HexStr(Span<const unsigned char>(input.data(), input.size()));
        benchmark::DoNotOptimize(hex);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_HexStr_velmor)->Name("HexStr/velmor")->Unit(benchmark::kMicrosecond);

// The floor: copying 2 MiB, the size of the text HexStr returns, from one
// buffer into another allocated once outside the loop. No conversion, no
// allocation: what any function writing 2 MiB must at least pay.
void BM_HexStr_memcpy(benchmark::State& state)
{
    const std::vector<unsigned char> input = Filler(2 * kMiB);
    std::vector<unsigned char> output(input.size());
    for (auto _ : state) {
        std::memcpy(output.data(), input.data(), input.size());
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMiB));
}
BENCHMARK(BM_HexStr_memcpy)->Name("HexStr/memcpy")->Unit(benchmark::kMicrosecond);

// An array of `count` objects, each with one member holding a number.
UniValue ArrayOfObjects(std::size_t count)
{
    UniValue array(UniValue::Kind::Array);
    for (std::size_t i = 0; i < count; ++i) {
        UniValue object(UniValue::Kind::Object);
        object.AppendMember("k", UniValue(static_cast<std::uint64_t>(i)));
        array.AppendElement(std::move(object));
    }
    return array;
}

// Each iteration moves the tree four times: into an array by AppendElement
// and into an object by AppendMember, each time taken back out by a move
// assignment. The holders' slots are reserved, so no move allocates, and
// the element or member emptied by the move back is dropped. A move takes
// over the tree's containers and never reads what they hold, so the cost
// per move is the same for every tree.
void BM_JsonMove(benchmark::State& state, std::size_t objects)
{
    constexpr std::int64_t kMovesPerIteration = 4;
    UniValue tree = ArrayOfObjects(objects);
    UniValue array(UniValue::Kind::Array);
    UniValue object(UniValue::Kind::Object);
    array.ReserveSlots(1);
    object.ReserveSlots(1);
    for (auto _ : state) {
        array.AppendElement(std::move(tree));
        tree = std::move(array.items.back());
        array.items.pop_back();
        object.AppendMember("k", std::move(tree));
        tree = std::move(object.items.back());
        object.items.pop_back();
        object.keys.pop_back();
        benchmark::DoNotOptimize(tree);
    }
    state.SetItemsProcessed(state.iterations() * kMovesPerIteration);
}
BENCHMARK_CAPTURE(BM_JsonMove, tree4001, std::size_t{2'000})->Name("JsonMove/tree4001");
BENCHMARK_CAPTURE(BM_JsonMove, tree3, std::size_t{1})->Name("JsonMove/tree3");

}  // namespace

BENCHMARK_MAIN();
