#include "support/test_locales.h"

#include <stdlib.h>

#include <cctype>
#include <clocale>
#include <filesystem>
#include <string>

#include "platform/terminal_locale.h"
#include "support/tmux.h"

namespace {

namespace fs = std::filesystem;

// The file every locale holds, made or not.
constexpr const char* LOCALE_PART = "LC_CTYPE";

// True when the locale loads for the category and shows the trait. (Asked of setlocale: newlocale
// loses a little memory in the C library whenever LOCPATH is set.)
bool locale_shows(const char* name, int category, bool (*shows)()) {
  const std::string previous = std::setlocale(category, nullptr);
  const bool shown = std::setlocale(category, name) && shows();
  std::setlocale(category, previous.c_str());
  return shown;
}

// Makes the locale in the directory unless it is there: built aside, then moved into place in one
// step, so that test programs running side by side never see a locale half made.
std::string make_locale(const std::string& directory, const std::string& name) {
  const fs::path target = fs::path(directory) / name;
  std::error_code ec;
  if (fs::exists(target / LOCALE_PART, ec)) return {};
  fs::create_directories(directory, ec);
  std::string aside = (fs::path(directory) / ".making-XXXXXX").string();
  if (!mkdtemp(aside.data())) return "no directory to make the locale in under " + directory;
  const fs::path made = fs::path(aside) / name;
  const std::size_t dot = name.find('.');
  const std::string sources = name.substr(0, dot), charset = name.substr(dot + 1);
  const std::string output = run_command("localedef --no-warnings=ascii -i " + sources + " -f " + charset + " '" +
                                         made.string() + "' 2>&1; echo status=$?");
  std::string why;
  if (!fs::exists(made / LOCALE_PART, ec)) {
    why = "localedef made no " + name + " (the Debian package locales holds its sources): " + output;
  } else {
    fs::rename(made, target, ec);  // another program may have been first: its locale serves
  }
  fs::remove_all(aside, ec);
  return why;
}

bool decimal_comma() { return std::string(std::localeconv()->decimal_point) == ","; }
bool dotless_i() { return std::tolower('I') != 'i' && std::toupper('i') != 'I'; }

}  // namespace

C_TEST_LOCALE::C_TEST_LOCALE(const char* name, int category, bool (*shows)(), const char* trait)
    : name_(name), previous_(std::setlocale(LC_ALL, nullptr)), locpathVariable_("LOCPATH", nullptr), lcAll_("LC_ALL", name) {
  if (!locale_shows(name, category, shows)) {
    locpath_ = KPV_TEST_LOCALE_DIR;
    why_ = make_locale(locpath_, name);
    setenv("LOCPATH", locpath_.c_str(), 1);
    if (why_.empty() && !locale_shows(name, category, shows)) why_ = std::string(name) + " made but without " + trait;
  }
}

C_TEST_LOCALE::~C_TEST_LOCALE() { std::setlocale(LC_ALL, previous_.c_str()); }

bool C_TEST_LOCALE::Use() const {
  if (!Ok()) return false;
  use_environment_locale();
  return true;
}

std::string C_TEST_LOCALE::ShellEnvironment() const {
  return (locpath_.empty() ? std::string() : "LOCPATH=" + locpath_ + " ") + "LC_ALL=" + name_;
}

C_COMMA_LOCALE::C_COMMA_LOCALE() : C_TEST_LOCALE(NAME, LC_NUMERIC, decimal_comma, "the decimal comma") {}

C_TURKISH_LOCALE::C_TURKISH_LOCALE() : C_TEST_LOCALE(NAME, LC_CTYPE, dotless_i, "the Turkish case of i") {}
