#pragma once

// A broken rule ends a fuzz target's run, and says which, by its line.
#include <cstdio>
#include <cstdlib>

inline void RequireAt(bool holds, const char *file, int line)
{
    if (!holds) {
        std::fprintf(stderr, "%s:%d: a rule does not hold\n", file, line);
        std::abort();
    }
}
#define Require(holds) RequireAt(holds, __FILE__, __LINE__)
