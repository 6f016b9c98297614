/*
 * Unit tests of the backend registry, which call its pure functions directly and compare the
 * results field by field. Each test walks a table of inputs with expected outcomes, and
 * SCOPED_TRACE names the row of any failure. Since only CPU is available in this build, every
 * selection must end with CPU active, and the reason strings are pinned exactly, the joined
 * fallback reason included. The last test sweeps every byte value at every position of each
 * accepted name, so a folding step that touched more than 'A'-'Z' would fail it.
 */
#include "backendinfo/matmul_backend.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

using K = MatMulBackendKind;

TEST(MatMulBackend, NamesAndAvailabilityOfEveryKind)
{
    // One flag covers both `compiled` and `available`, since the two agree for every kind in this
    // build.
    struct Case {
        std::int32_t value;
        const char* name;
        bool compiled_and_available;
        const char* reason;
    };
    // Values outside the enumeration behave like CPU.
    const Case cases[] = {
        {0, "cpu", true, "always_available"},         {1, "metal", false, "disabled_by_build"},
        {2, "cuda", false, "disabled_by_build"},      {3, "cpu", true, "always_available"},
        {-1, "cpu", true, "always_available"},        {INT32_MAX, "cpu", true, "always_available"},
        {INT32_MIN, "cpu", true, "always_available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The underlying type is std::int32_t, so every table value, INT32_MIN and INT32_MAX
        // included, is a valid value of the enumeration and the cast is well defined.
        const K kind = static_cast<K>(c.value);
        EXPECT_EQ(MatMulBackendToString(kind), c.name);
        const MatMulBackendAvailability availability = GetMatMulBackendAvailability(kind);
        EXPECT_EQ(availability.compiled, c.compiled_and_available);
        EXPECT_EQ(availability.available, c.compiled_and_available);
        EXPECT_EQ(availability.reason, c.reason);
    }
}

TEST(MatMulBackend, CapabilityListHoldsExactlyThreeBackendsInOrder)
{
    const std::vector<MatMulBackendCapability> list = ListMatMulBackendCapabilities();
    ASSERT_EQ(list.size(), 3u);
    // Capacity is checked as well as size, because the header promises a vector of exactly three
    // with no spare room.
    EXPECT_EQ(list.capacity(), 3u);
    const K order[] = {K::CPU, K::METAL, K::CUDA};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i].backend, order[i]);
        // The whole record is compared through the defaulted operator==, so `compiled`,
        // `available` and `reason` must all match the single-backend query.
        EXPECT_EQ(list[i].availability, GetMatMulBackendAvailability(order[i]));
    }
}

TEST(MatMulBackend, NewSelectionIsKnownCpu)
{
    // A value-initialized record shows the member initializers: known, CPU requested and active,
    // empty strings, although nothing was requested.
    const MatMulBackendSelection selection;
    EXPECT_TRUE(selection.requested_input.empty());
    EXPECT_TRUE(selection.requested_known);
    EXPECT_EQ(selection.requested_backend, K::CPU);
    EXPECT_EQ(selection.active_backend, K::CPU);
    EXPECT_TRUE(selection.selection_reason.empty());
}

TEST(MatMulBackend, SelectionResolvesRequests)
{
    const std::string metal_fallback = "metal_unavailable_fallback_to_cpu:disabled_by_build";
    const std::string cuda_fallback = "cuda_unavailable_fallback_to_cpu:disabled_by_build";
    const std::string unknown = "unknown_backend_fallback_to_cpu";
    struct Case {
        std::string request;
        bool known;
        K requested;
        std::string reason;
    };
    // The embedded NUL case keeps all four bytes through the explicit length, so "cpu" followed by
    // a NUL byte matches nothing instead of being cut to "cpu".
    const Case cases[] = {
        {"cpu", true, K::CPU, "requested_backend_available"},
        {"CPU", true, K::CPU, "requested_backend_available"},
        {"cPu", true, K::CPU, "requested_backend_available"},
        {"metal", true, K::METAL, metal_fallback},
        {"MeTaL", true, K::METAL, metal_fallback},
        {"mlx", true, K::METAL, metal_fallback},
        {"MLX", true, K::METAL, metal_fallback},
        {"cuda", true, K::CUDA, cuda_fallback},
        {"CUDA", true, K::CUDA, cuda_fallback},
        {"", false, K::CPU, unknown},
        {" cpu", false, K::CPU, unknown},
        {"cpu ", false, K::CPU, unknown},
        {"\tcpu", false, K::CPU, unknown},
        {"cpu\t", false, K::CPU, unknown},
        {"cp", false, K::CPU, unknown},
        {"cpuu", false, K::CPU, unknown},
        {"metal\n", false, K::CPU, unknown},
        {std::string("cpu\0", 4), false, K::CPU, unknown},
        // Bytes 0x80-0xFF are never folded: an accented capital (U+00C0 and
        // Latin-1 0xC0) or a byte that is 'A' + 0x80 matches nothing.
        {"\xC3\x80", false, K::CPU, unknown},
        {"cpu\xC0", false, K::CPU, unknown},
        {"\xE3\xF0\xF5", false, K::CPU, unknown},  // "cpu" with bit 7 set
        {"\xC3\xF0\xD5", false, K::CPU, unknown},  // "CPU" with bit 7 set
        // '@', '[', '`' and '{' border the letter ranges and are not folded.
        {"cpu@", false, K::CPU, unknown},
        {"[cpu", false, K::CPU, unknown},
        {"`cpu", false, K::CPU, unknown},
        {"{cpu", false, K::CPU, unknown},
        {"--help", false, K::CPU, unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const std::string request = c.request;
        const MatMulBackendSelection selection = SelectMatMulBackend(request);
        // A difference here would mean the function altered the string it received, not just its
        // own copy.
        EXPECT_EQ(request, c.request);  // the caller's text is left alone
        EXPECT_EQ(selection.requested_input, c.request);
        EXPECT_EQ(selection.requested_known, c.known);
        EXPECT_EQ(selection.requested_backend, c.requested);
        EXPECT_EQ(selection.active_backend, K::CPU);  // nothing else is available
        EXPECT_EQ(selection.selection_reason, c.reason);
    }
}

TEST(MatMulBackend, EverySingleByteChangeOfANameIsFoldedOrUnknown)
{
    // Each byte of each accepted name replaced by every one of the 256 byte
    // values: only the letter itself and its ASCII capital still match.
    const struct {
        const char* name;
        K kind;
    } names[] = {{"cpu", K::CPU}, {"metal", K::METAL}, {"mlx", K::METAL}, {"cuda", K::CUDA}};
    for (const auto& entry : names) {
        const std::string name = entry.name;
        for (std::size_t pos = 0; pos < name.size(); ++pos) {
            for (int byte = 0; byte < 256; ++byte) {
                std::string request = name;
                request[pos] = static_cast<char>(byte);
                // Every accepted name is all lower-case letters, so subtracting 32 gives its ASCII
                // capital: 'c' (0x63) minus 32 is 0x43, 'C'. A byte of 0x80 or more never equals
                // either, so it must not match.
                const bool same_letter = byte == name[pos] || byte == name[pos] - 32;
                const MatMulBackendSelection selection = SelectMatMulBackend(request);
                // ASSERT stops the test at the first wrong row; the sweep covers 15 positions
                // times 256 bytes, 3840 requests, which could otherwise flood the output.
                ASSERT_EQ(selection.requested_known, same_letter)
                    << name << " " << pos << " " << byte;
                // An unknown request reports CPU as the requested backend, not the kind of the
                // name it came close to.
                ASSERT_EQ(selection.requested_backend, same_letter ? entry.kind : K::CPU);
                ASSERT_EQ(selection.requested_input, request);
            }
        }
    }
}

}  // namespace
