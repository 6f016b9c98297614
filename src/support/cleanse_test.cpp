#include "support/cleanse.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

TEST(MemoryCleanse, ZeroesExactlyTheRange)
{
    struct Case {
        std::size_t offset;
        std::size_t len;
    };
    const Case cases[] = {{0, 0}, {5, 0}, {1, 1}, {3, 7}, {8, 64}, {1, 1000}, {0, 1030}};
    constexpr std::size_t kBufferSize = 1031;
    for (const Case& c : cases) {
        std::vector<unsigned char> buf(kBufferSize);
        for (std::size_t i = 0; i < buf.size(); ++i)
            buf[i] = static_cast<unsigned char>(i % 251 + 1);
        const std::vector<unsigned char> before = buf;
        memory_cleanse(buf.data() + c.offset, c.len);
        for (std::size_t i = 0; i < buf.size(); ++i) {
            const bool inside = i >= c.offset && i < c.offset + c.len;
            ASSERT_EQ(buf[i], inside ? 0 : before[i])
                << "offset " << c.offset << " len " << c.len << " byte " << i;
        }
    }
}

// A length of 0 writes nothing whatever the pointer: the wipe of an empty
// vector passes its data(), which may be null. (The sanitizer build checks
// that no null pointer reaches memset.)
TEST(MemoryCleanse, EmptyRangeIsANoOpForAnyPointer)
{
    std::vector<unsigned char> empty;
    unsigned char byte = 0x5a;
    void* const pointers[] = {nullptr, empty.data(), &byte, &byte + 1};
    for (void* p : pointers) {
        memory_cleanse(p, 0);
        EXPECT_EQ(byte, 0x5a);
    }
    EXPECT_TRUE(empty.empty());
}

}  // namespace
