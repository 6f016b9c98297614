#ifndef DUNMARK_PLATFORM_RANDOM_H
#define DUNMARK_PLATFORM_RANDOM_H

#include <cstdint>

#include "platform/chacha20.h"

// A fast random generator: the ChaCha20 keystream under a 32-byte seed.
//
// A non-deterministic generator starts unseeded (`requires_seed` set) and
// takes its seed from the kernel on the first draw; a deterministic one uses a
// fixed all-zero seed and so gives the same stream every time (for tests).
// Not thread-safe: one generator per thread.
class FastRandomContext {
  public:
    explicit FastRandomContext(bool fDeterministic);

    // Seeds `rng` with 32 fresh bytes from the kernel and clears
    // `requires_seed`.
    // WARNING: if the kernel gives no randomness the process aborts with a
    // message on standard error, rather than run on a predictable seed.
    void RandomSeed();

    // The next 64 bits of the stream, read little-endian from 8 keystream
    // bytes; seeds first when `requires_seed` is set.
    uint64_t rand64();

    // Set while the generator still has to call RandomSeed before drawing.
    bool requires_seed;
    // The keystream the values come from.
    ChaCha20 rng;
};

#endif  // DUNMARK_PLATFORM_RANDOM_H
