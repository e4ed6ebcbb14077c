#pragma once
// The character classes of a UTF-8 locale for the guard's lifetime, as the program runs in a
// terminal's locale (tests start in the C locale, where no character beyond ASCII has a width);
// the previous ones are put back after.

#include <clocale>
#include <string>

class C_UTF8_LOCALE {
 public:
  C_UTF8_LOCALE() : previous_(std::setlocale(LC_CTYPE, nullptr)) { ok_ = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr; }
  ~C_UTF8_LOCALE() { std::setlocale(LC_CTYPE, previous_.c_str()); }
  C_UTF8_LOCALE(const C_UTF8_LOCALE&) = delete;
  C_UTF8_LOCALE& operator=(const C_UTF8_LOCALE&) = delete;
  bool Ok() const { return ok_; }

 private:
  std::string previous_;
  bool ok_ = false;
};
