#pragma once
// A locale whose decimal sign is a comma (de_DE.UTF-8), as a user in Germany, France, Spain,
// Russia... runs the program in. Where the machine lacks it, it is made once from the C library's
// locale sources into the build tree and found there through LOCPATH. While the guard lives the
// environment names it (LC_ALL, and LOCPATH where needed), so that the program's own start takes it
// as it takes a user's locale; the guard then puts the environment and the C library's locale back.

#include <string>

#include "support/environment_guard.h"

class C_COMMA_LOCALE {
 public:
  static constexpr const char* NAME = "de_DE.UTF-8";

  C_COMMA_LOCALE();
  ~C_COMMA_LOCALE();
  C_COMMA_LOCALE(const C_COMMA_LOCALE&) = delete;
  C_COMMA_LOCALE& operator=(const C_COMMA_LOCALE&) = delete;

  // The locale is there and has the decimal comma; Why says what failed otherwise.
  bool Ok() const { return why_.empty(); }
  const std::string& Why() const { return why_; }
  // The environment that names the locale, as a shell command line sets it for a program.
  std::string ShellEnvironment() const;

 private:
  std::string locpath_;  // where the locale was made; empty when the machine has it
  std::string why_;
  std::string previous_;  // the C library's locale when the guard was made
  C_ENVIRONMENT_GUARD locpathVariable_;
  C_ENVIRONMENT_GUARD lcAll_;
};
