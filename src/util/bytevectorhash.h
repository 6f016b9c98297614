#ifndef DUNMARK_UTIL_BYTEVECTORHASH_H
#define DUNMARK_UTIL_BYTEVECTORHASH_H

#include <cstddef>
#include <cstdint>
#include <vector>

// A salted hasher for byte vectors, in the form unordered containers take.
//
// Each object draws its own two random 64-bit keys when it is built and hashes
// with SipHash-2-4 under them, so hash values differ from object to object and
// from run to run and cannot be predicted without the keys. Copies share the
// keys and so give the same values. Calls may run concurrently on one object.
class ByteVectorHash {
  public:
    // Draws the two keys, each from its own freshly seeded random generator.
    // WARNING: aborts the process if the kernel gives no randomness.
    ByteVectorHash();

    // The keyed hash of the bytes of `input`.
    std::size_t operator()(const std::vector<unsigned char>& input) const;

  private:
    uint64_t m_k0;
    uint64_t m_k1;
};

#endif  // DUNMARK_UTIL_BYTEVECTORHASH_H
