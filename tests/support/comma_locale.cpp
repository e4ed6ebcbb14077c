#include "support/comma_locale.h"

#include <stdlib.h>

#include <clocale>
#include <filesystem>
#include <string>

#include "support/tmux.h"

namespace {

namespace fs = std::filesystem;

// The locale's decimal sign; empty when it cannot be loaded. (Asked of setlocale: newlocale loses
// a little memory in the C library whenever LOCPATH is set.)
std::string decimal_sign(const char* name) {
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  std::string sign;
  if (std::setlocale(LC_NUMERIC, name)) sign = std::localeconv()->decimal_point;
  std::setlocale(LC_NUMERIC, previous.c_str());
  return sign;
}

// Makes the locale in the directory unless it is there: built aside, then moved into place in one
// step, so that test programs running side by side never see a locale half made.
std::string make_locale(const std::string& directory) {
  const fs::path target = fs::path(directory) / C_COMMA_LOCALE::NAME;
  std::error_code ec;
  if (fs::exists(target / "LC_NUMERIC", ec)) return {};
  fs::create_directories(directory, ec);
  std::string aside = (fs::path(directory) / ".making-XXXXXX").string();
  if (!mkdtemp(aside.data())) return "no directory to make the locale in under " + directory;
  const fs::path made = fs::path(aside) / C_COMMA_LOCALE::NAME;
  const std::string output =
      run_command("localedef --no-warnings=ascii -i de_DE -f UTF-8 '" + made.string() + "' 2>&1; echo status=$?");
  std::string why;
  if (!fs::exists(made / "LC_NUMERIC", ec)) {
    why = "localedef made no de_DE.UTF-8 (the Debian package locales holds its sources): " + output;
  } else {
    fs::rename(made, target, ec);  // another program may have been first: its locale serves
  }
  fs::remove_all(aside, ec);
  return why;
}

}  // namespace

C_COMMA_LOCALE::C_COMMA_LOCALE()
    : previous_(std::setlocale(LC_ALL, nullptr)), locpathVariable_("LOCPATH", nullptr), lcAll_("LC_ALL", NAME) {
  if (decimal_sign(NAME) != ",") {
    locpath_ = KPV_TEST_LOCALE_DIR;
    why_ = make_locale(locpath_);
    setenv("LOCPATH", locpath_.c_str(), 1);
    if (why_.empty() && decimal_sign(NAME) != ",") why_ = std::string(NAME) + " made but without the decimal comma";
  }
}

C_COMMA_LOCALE::~C_COMMA_LOCALE() { std::setlocale(LC_ALL, previous_.c_str()); }

std::string C_COMMA_LOCALE::ShellEnvironment() const {
  return (locpath_.empty() ? std::string() : "LOCPATH=" + locpath_ + " ") + "LC_ALL=" + NAME;
}
