#pragma once
// Internal consistency checks: states that the design rules out (a default operation that every
// concrete class replaces, a field number that a shared table does not hold, a row beyond the
// count). Reaching one is a programming error, and the program stops at once, naming the source.

[[noreturn]] void consistency_failure(const char* source, int line, const char* what);

#define KPV_CHECK(condition, what)                                   \
  do {                                                               \
    if (!(condition)) consistency_failure(__FILE__, __LINE__, what); \
  } while (0)

#define KPV_UNREACHABLE(what) consistency_failure(__FILE__, __LINE__, what)
