#pragma once
// Lifetime rules are asserted where they are made. Kept in debug builds, and in optimised
// builds when COINPUSHER_ASSERTS is set (the test build), so a broken rule fails loudly.
#include <cstdio>
#include <cstdlib>

#if !defined(NDEBUG) || defined(COINPUSHER_ASSERTS)
#define CP_ASSERTS_ENABLED 1
#define CP_ASSERT(cond, msg)                                                                                 \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, #cond, msg);      \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)
#else
#define CP_ASSERTS_ENABLED 0
#define CP_ASSERT(cond, msg) ((void)0)
#endif
