#include "span.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace {

// An element type that is neither a byte nor an integer.
struct Entry {
    int64_t fee;
    int32_t size;
};

// A container converts to a view of its own element type or of that type made
// const, never to a view that would let the caller write through a const
// container or read its elements as another type.
static_assert(std::is_convertible_v<std::vector<unsigned char>&, Span<const unsigned char>>);
static_assert(std::is_convertible_v<const std::vector<unsigned char>&, Span<const unsigned char>>);
static_assert(std::is_convertible_v<std::array<std::byte, 8>&, Span<std::byte>>);
static_assert(std::is_convertible_v<Span<std::byte>, Span<const std::byte>>);
static_assert(!std::is_constructible_v<Span<unsigned char>, const std::vector<unsigned char>&>);
static_assert(!std::is_constructible_v<Span<std::byte>, const std::array<std::byte, 8>&>);
static_assert(!std::is_constructible_v<Span<std::byte>, Span<const std::byte>>);
static_assert(!std::is_constructible_v<Span<const unsigned char>, std::vector<char>&>);
static_assert(!std::is_constructible_v<Span<const Entry>, std::vector<int64_t>&>);

TEST(Span, ViewsContainersWithoutCopying)
{
    std::vector<Entry> entries = {{1, 2}, {3, 4}, {5, 6}};
    const Span<const Entry> view = entries;
    EXPECT_EQ(view.data(), entries.data());
    EXPECT_EQ(view.size(), 3u);
    EXPECT_FALSE(view.empty());
    EXPECT_EQ(view.end() - view.begin(), 3);
    EXPECT_EQ(&view[2], &entries[2]);
    entries[1].fee = 30;  // a view sees later changes to the storage
    EXPECT_EQ(view[1].fee, 30);

    std::array<unsigned char, 4> bytes = {9, 8, 7, 6};
    Span<unsigned char> mutable_view = bytes;
    mutable_view[0] = 1;
    EXPECT_EQ(bytes[0], 1);
    const Span<const unsigned char> const_view = mutable_view;
    EXPECT_EQ(const_view.data(), bytes.data());
    EXPECT_EQ(std::vector<unsigned char>(const_view.begin(), const_view.end()),
              (std::vector<unsigned char>{1, 8, 7, 6}));

    const Span<const Entry> empty;
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.begin(), empty.end());
}

}  // namespace
