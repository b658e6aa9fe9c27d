// An invariant inside a fuzz target: when it does not hold, the run stops as a crash, which both
// libFuzzer and the corpus replay report with the failed condition.
#ifndef SWEEPDEMO_TESTS_FUZZ_FUZZCHECK_H
#define SWEEPDEMO_TESTS_FUZZ_FUZZCHECK_H

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

#endif
