#include "util/bytevectorhash.h"

#include "platform/random.h"
#include "platform/siphash.h"
#include "span.h"

namespace {

// One 64-bit value from a generator of its own, built for this draw and
// destroyed after it.
uint64_t DrawFromFreshGenerator() { return FastRandomContext(false).rand64(); }

}  // namespace

ByteVectorHash::ByteVectorHash() : m_k0{DrawFromFreshGenerator()}, m_k1{DrawFromFreshGenerator()} {}

std::size_t ByteVectorHash::operator()(const std::vector<unsigned char>& input) const
{
    return CSipHasher(m_k0, m_k1).Write(Span<const unsigned char>(input)).Finalize();
}
