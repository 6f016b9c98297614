// Test support: the JSON test program replaces the plain ::operator new so
// that a test can make one chosen allocation run out of memory.

#ifndef DUNMARK_TEST_SUPPORT_FAILING_ALLOCATOR_H
#define DUNMARK_TEST_SUPPORT_FAILING_ALLOCATOR_H

namespace json_testing {

// While it lives, the first `successes` allocations succeed and the one after
// them fails: ::operator new throws std::bad_alloc (its nothrow form returns
// a null pointer). Every allocation after that one succeeds again, and so
// does every allocation once the object is destroyed.
// WARNING: one at a time; the program's only thread uses it.
class FailingAllocation {
  public:
    explicit FailingAllocation(int successes);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    // True once the chosen allocation has failed.
    bool Happened() const;
};

}  // namespace json_testing

#endif  // DUNMARK_TEST_SUPPORT_FAILING_ALLOCATOR_H
