// The check of a fuzz target: a property that does not hold stops the run, and libFuzzer
// keeps the input that broke it as a crash.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace tx::fuzz {

inline void check(bool holds, const char* property) {
  if (!holds) {
    std::fprintf(stderr, "property does not hold: %s\n", property);
    std::abort();
  }
}

}  // namespace tx::fuzz
