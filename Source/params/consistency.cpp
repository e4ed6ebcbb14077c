/*
 * Writes the failed check's source, line and text to stderr, flushes, then aborts.
 */
#include "params/consistency.h"

#include <cstdio>
#include <cstdlib>

void consistency_failure(const char* source, int line, const char* what) {
  std::fprintf(stderr, "kpv: internal consistency check failed in %s:%d: %s\n", source, line, what);
  std::fflush(stderr);
  std::abort();
}
