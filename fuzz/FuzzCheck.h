#pragma once
// The harnesses' assertion: a broken promise prints what was promised and
// aborts, so libFuzzer saves the input as a crash. It stays on in every build.

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, what)                                                         \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "FUZZ_CHECK failed at %s:%d: %s\n  (%s)\n", __FILE__, __LINE__, \
                   what, #condition);                                                       \
      std::abort();                                                                         \
    }                                                                                       \
  } while (false)
