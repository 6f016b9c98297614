/*
 * Seeds FastRandomContext from the kernel on demand: rand64 runs RandomSeed while requires_seed is
 * set, RandomSeed replaces the keystream with a ChaCha20 keyed by fresh getrandom bytes, and each
 * draw takes the next 8 keystream bytes read little-endian.
 */
#include "platform/random.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/byte_order.h"

namespace {

// Fills `out` from the kernel's generator, waiting for it to be initialised.
// Aborts the process when the kernel cannot give randomness.
void GetKernelRandom(std::array<std::byte, ChaCha20::KEYLEN>& out)
{
    std::size_t have = 0;
    // getrandom may return fewer bytes than asked, so the loop keeps requesting the remainder
    // until the whole key is filled.
    while (have < out.size()) {
        const ssize_t got = getrandom(out.data() + have, out.size() - have, 0);
        if (got < 0 && errno == EINTR) continue;
        // A zero return would make the loop spin forever, so it fails like an error and is
        // reported as EIO.
        if (got <= 0) {
            const int error = got < 0 ? errno : EIO;
            std::fprintf(stderr,
                         "FastRandomContext: the kernel gave no randomness (getrandom: %s); "
                         "refusing to run on a predictable seed\n",
                         std::strerror(error));
            std::fflush(stderr);
            std::abort();
        }
        have += static_cast<std::size_t>(got);
    }
}

}  // namespace

// The keystream starts under a zero-filled key either way; the two kinds of generator differ only
// in requires_seed.
FastRandomContext::FastRandomContext(bool fDeterministic)
    : requires_seed{!fDeterministic}, rng{std::array<std::byte, ChaCha20::KEYLEN>{}}
{
}

void FastRandomContext::RandomSeed()
{
    std::array<std::byte, ChaCha20::KEYLEN> seed;
    GetKernelRandom(seed);
    rng = ChaCha20(seed);
    requires_seed = false;
}

uint64_t FastRandomContext::rand64()
{
    if (requires_seed) RandomSeed();
    std::array<std::byte, 8> bytes;
    rng.Keystream(bytes);
    return ReadLE64(bytes.data());
}
