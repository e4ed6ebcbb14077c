#pragma once
// The locale the program runs in, as the C library sees it once main has called
// use_environment_locale(): which locale the environment asks for, which one is in effect (the C
// locale when the one asked for is not installed), its character set, and whether that set can
// show Chinese characters. The terminal shows text in that character set.

#include <string>

struct TERMINAL_LOCALE {
  std::string requested;  // the value of LC_ALL, LC_CTYPE or LANG, the first one set ("" when none is)
  std::string effective;  // the locale of the character classes in effect
  std::string codeset;    // its character set
  bool chinese = false;   // a Chinese character has a form in that set
  // The locale asked for could not be set up (it is not installed).
  bool Missing() const;
};

// Takes the environment's locale for characters and the rest, but keeps numbers in the C form:
// every number the program shows, reads, prints or stores has the '.' decimal sign whatever the
// locale, so that 403.0375 typed, shown or saved under a locale of the decimal comma stays 403.0375.
void use_environment_locale();

TERMINAL_LOCALE terminal_locale();
// The same with the environment's value given, for tests; the rest is read from the C library.
TERMINAL_LOCALE terminal_locale_of(const std::string& requested);
