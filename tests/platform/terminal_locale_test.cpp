#include "platform/terminal_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/test_locales.h"

namespace {

// Puts the process into a locale for the life of the guard; Set answers false when the locale
// is not installed here.
class C_LOCALE_GUARD {
 public:
  C_LOCALE_GUARD() : saved_(std::setlocale(LC_ALL, nullptr)) {}
  ~C_LOCALE_GUARD() { std::setlocale(LC_ALL, saved_.c_str()); }
  bool Set(const char* name) { return std::setlocale(LC_ALL, name) != nullptr; }

 private:
  std::string saved_;
};

}  // namespace

TEST(TerminalLocale, ChineseNeedsACharacterSetThatHoldsItAndAMissingLocaleIsNamed) {
  const struct {
    const char* in_effect;
    const char* requested;
    bool chinese, missing;
    const char* codeset;
  } cases[] = {
      {"C", "", false, false, "ANSI_X3.4-1968"},
      {"C", "C", false, false, "ANSI_X3.4-1968"},
      {"C", "zh_CN.UTF-8", false, true, "ANSI_X3.4-1968"},  // asked for, not installed: C instead
      {"C.UTF-8", "C.UTF-8", true, false, "UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.in_effect) + " for " + c.requested);
    C_LOCALE_GUARD guard;
    if (!guard.Set(c.in_effect)) {
      ADD_FAILURE() << "the locale " << c.in_effect << " is not installed on this machine";
      continue;
    }
    const TERMINAL_LOCALE locale = terminal_locale_of(c.requested);
    EXPECT_EQ(locale.chinese, c.chinese);
    EXPECT_EQ(locale.Missing(), c.missing);
    EXPECT_EQ(locale.codeset, c.codeset);
    EXPECT_EQ(locale.effective, c.in_effect);
  }
}

// Under a locale of the decimal comma the program keeps the locale's characters, but its numbers,
// read or written, have the decimal point: the C library's "%f" and strtod as the forms, the
// printout and the files use them.
TEST(TerminalLocale, TheEnvironmentsLocaleGivesTheCharactersButNeverTheDecimalSign) {
  C_COMMA_LOCALE comma;
  ASSERT_TRUE(comma.Ok()) << comma.Why();
  use_environment_locale();
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), C_COMMA_LOCALE::NAME);
  EXPECT_TRUE(terminal_locale().chinese);
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  char text[32];
  std::snprintf(text, sizeof text, "%.5f", 403.0125);
  EXPECT_STREQ(text, "403.01250");
  EXPECT_DOUBLE_EQ(std::strtod("403.0375", nullptr), 403.0375);
}
