// Assertions for programmer mistakes: they abort with a message in every build type.
#pragma once

#include <cstdio>
#include <cstdlib>

// Prints the place, the condition's text and msg to stderr before aborting; the do/while makes a
// use one statement that fits an unbraced if/else, and msg, a C string, is evaluated only on
// failure.
#define GS_ASSERT(cond, msg)                                                              \
  do {                                                                                    \
    if (!(cond)) {                                                                        \
      std::fprintf(stderr, "%s:%d: assertion failed: %s\n  %s\n", __FILE__, __LINE__, #cond, \
                   msg);                                                                  \
      std::abort();                                                                       \
    }                                                                                     \
  } while (0)
