#include "test_support/failing_allocator.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// The replaced allocation functions below are global by nature, and so is
// the one count they read: the allocations that may still succeed before the
// chosen one fails (negative: none fails), and whether it has failed.
int g_allocationsBeforeFailure = -1;
bool g_failureHappened = false;

void* Allocate(std::size_t size)
{
    if (g_allocationsBeforeFailure == 0) {
        g_allocationsBeforeFailure = -1;
        g_failureHappened = true;
        return nullptr;
    }
    if (g_allocationsBeforeFailure > 0) --g_allocationsBeforeFailure;
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

namespace json_testing {

FailingAllocation::FailingAllocation(int successes)
{
    g_failureHappened = false;
    g_allocationsBeforeFailure = successes;
}

FailingAllocation::~FailingAllocation() { g_allocationsBeforeFailure = -1; }

bool FailingAllocation::Happened() const { return g_failureHappened; }

}  // namespace json_testing

// The plain allocation functions, replaced for the whole test program; they
// use malloc and free so that the sanitizer sees matching pairs. (The
// compiler cannot see that they pair up and would warn about free after new.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
