#pragma once
// Locales the program's users run it in that the machine may lack: one whose decimal sign is a
// comma (de_DE.UTF-8), as a user in Germany, France, Spain, Russia... has, and the Turkish one
// (tr_TR.UTF-8), whose C library has no 'i' for 'I' nor 'I' for 'i' (its own are the dotless ı
// and the dotted İ). Where the machine lacks one, it is made once from the C library's locale
// sources into the build tree and found there through LOCPATH. While a guard lives the environment
// names its locale (LC_ALL, and LOCPATH where needed), so that the program's own start takes it as
// it takes a user's locale; the guard then puts the environment and the C library's locale back.

#include <string>

#include "support/environment_guard.h"

class C_TEST_LOCALE {
 public:
  ~C_TEST_LOCALE();
  C_TEST_LOCALE(const C_TEST_LOCALE&) = delete;
  C_TEST_LOCALE& operator=(const C_TEST_LOCALE&) = delete;

  // The locale is there and shows what it is used for; Why says what failed otherwise.
  bool Ok() const { return why_.empty(); }
  const std::string& Why() const { return why_; }
  // Takes the locale as the program takes the user's at its start (use_environment_locale);
  // false when it is not there.
  bool Use() const;
  // The environment that names the locale, as a shell command line sets it for a program.
  std::string ShellEnvironment() const;

 protected:
  // The locale `name` ("de_DE.UTF-8", made from the sources "de_DE" in UTF-8); `shows` answers
  // whether the C library, in the locale for `category`, has the trait `trait` names.
  C_TEST_LOCALE(const char* name, int category, bool (*shows)(), const char* trait);

 private:
  const char* name_;
  std::string locpath_;  // where the locale was made; empty when the machine has it
  std::string why_;
  std::string previous_;  // the C library's locale when the guard was made
  C_ENVIRONMENT_GUARD locpathVariable_;
  C_ENVIRONMENT_GUARD lcAll_;
};

class C_COMMA_LOCALE : public C_TEST_LOCALE {
 public:
  static constexpr const char* NAME = "de_DE.UTF-8";
  C_COMMA_LOCALE();
};

class C_TURKISH_LOCALE : public C_TEST_LOCALE {
 public:
  static constexpr const char* NAME = "tr_TR.UTF-8";
  C_TURKISH_LOCALE();
};
