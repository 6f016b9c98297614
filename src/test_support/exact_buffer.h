// Test support for the JSON reader's tests: input held in a heap block of
// exactly its size.

#ifndef DUNMARK_TEST_SUPPORT_EXACT_BUFFER_H
#define DUNMARK_TEST_SUPPORT_EXACT_BUFFER_H

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>

namespace json_testing {

// A copy of `text` in a heap block of exactly its size, so that a read past
// the end is caught by the address sanitizer and no NUL byte follows.
class ExactBuffer {
  public:
    explicit ExactBuffer(std::string_view text)
        : m_size(text.size()), m_data(new char[text.size() == 0 ? 1 : text.size()])
    {
        std::copy(text.begin(), text.end(), m_data.get());
    }
    const char* begin() const { return m_data.get(); }
    const char* end() const { return m_data.get() + m_size; }
    std::string_view view() const { return {begin(), m_size}; }

  private:
    std::size_t m_size;
    std::unique_ptr<char[]> m_data;
};

}  // namespace json_testing

#endif  // DUNMARK_TEST_SUPPORT_EXACT_BUFFER_H
