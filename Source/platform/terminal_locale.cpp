/*
 * Sets the C library's locale from the environment, then reports it by querying that global state,
 * so a report made before use_environment_locale describes the startup locale.
 */
#include "platform/terminal_locale.h"

#include <langinfo.h>

#include <clocale>
#include <climits>
#include <cstdlib>
#include <cwchar>

namespace {

bool is_plain_c(const std::string& name) { return name.empty() || name == "C" || name == "POSIX"; }

}  // namespace

void use_environment_locale() {
  std::setlocale(LC_ALL, "");
  // Must follow the LC_ALL call, which sets LC_NUMERIC too.
  std::setlocale(LC_NUMERIC, "C");
}

// "zh_CN.UTF-8" requested with "C" in effect is missing; "C" requested never is.
bool TERMINAL_LOCALE::Missing() const { return !is_plain_c(requested) && is_plain_c(effective); }

TERMINAL_LOCALE terminal_locale_of(const std::string& requested) {
  TERMINAL_LOCALE locale;
  locale.requested = requested;
  const char* effective = std::setlocale(LC_CTYPE, nullptr);
  locale.effective = effective ? effective : "";
  const char* codeset = nl_langinfo(CODESET);
  locale.codeset = codeset ? codeset : "";
  // 电: a character the window files use in either Chinese encoding the terminal may run in.
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  locale.chinese = std::wcrtomb(bytes, L'\u7535', &state) != static_cast<std::size_t>(-1);
  return locale;
}

TERMINAL_LOCALE terminal_locale() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset, and the next name is tried.
    if (value && *value) return terminal_locale_of(value);
  }
  return terminal_locale_of("");
}
