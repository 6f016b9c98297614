// Assertion for the fuzz targets: a failed check aborts, which libFuzzer
// reports as a finding together with the input.

#ifndef DUNMARK_FUZZ_FUZZ_CHECK_H
#define DUNMARK_FUZZ_FUZZ_CHECK_H

#include <cstdio>
#include <cstdlib>

// Fuzzing is how the library's own assertions (its callers' preconditions
// among them) meet unplanned inputs: a build without them is no fuzz build.
#ifdef NDEBUG
#error "the fuzz targets must be built with assertions on (NDEBUG is defined)"
#endif

#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

#endif  // DUNMARK_FUZZ_FUZZ_CHECK_H
