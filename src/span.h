#ifndef DUNMARK_SPAN_H
#define DUNMARK_SPAN_H

#include <cstddef>
#include <type_traits>
#include <utility>

// A non-owning view of `size()` contiguous elements of type C, passed by
// value. It never owns, copies or frees what it points to: the viewed storage
// must outlive the view.
//
// Built from a pointer and a count, or from any container that offers data()
// and size() with a compatible element type: a std::vector<unsigned char>
// gives a Span<const unsigned char>, a std::array<std::byte, 8> a
// Span<std::byte>.
template <typename C>
class Span {
  public:
    using element_type = C;
    using value_type = std::remove_cv_t<C>;
    using iterator = C*;

    constexpr Span() noexcept : m_data(nullptr), m_size(0) {}
    constexpr Span(C* data, std::size_t size) noexcept : m_data(data), m_size(size) {}

    // A Span<T> converts to a Span<const T>.
    template <typename O, std::enable_if_t<std::is_convertible_v<O (*)[], C (*)[]>, int> = 0>
    constexpr Span(const Span<O>& other) noexcept : m_data(other.data()), m_size(other.size())
    {
    }

    // Any container with data() and size() whose element pointer converts to C*.
    template <
        typename V,
        std::enable_if_t<
            !std::is_same_v<std::remove_cvref_t<V>, Span> &&
                std::is_convertible_v<
                    std::remove_pointer_t<decltype(std::declval<V&>().data())> (*)[], C (*)[]> &&
                std::is_convertible_v<decltype(std::declval<V&>().size()), std::size_t>,
            int> = 0>
    constexpr Span(V&& other) noexcept : m_data(other.data()), m_size(other.size())
    {
    }

    constexpr C* data() const noexcept { return m_data; }
    constexpr std::size_t size() const noexcept { return m_size; }
    constexpr bool empty() const noexcept { return m_size == 0; }
    constexpr C* begin() const noexcept { return m_data; }
    constexpr C* end() const noexcept { return m_data + m_size; }

    // Element `pos`; pos must be below size().
    constexpr C& operator[](std::size_t pos) const noexcept { return m_data[pos]; }

  private:
    C* m_data;
    std::size_t m_size;
};

#endif  // DUNMARK_SPAN_H
