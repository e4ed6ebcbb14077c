#pragma once
// Letters of the program's own texts (menu and list letters, file-name patterns, language codes,
// settings) compared and folded by ASCII alone, the same in every locale. The C library's tolower
// and toupper follow the user's locale, where 'I' need not fold to 'i' (in Turkish it folds to a
// dotless i that is no byte): a letter typed would then pick nothing, a pattern would miss a name.
// Every byte or code beyond ASCII is left as it is.

#include <algorithm>
#include <string>
#include <string_view>

constexpr bool ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A character as a byte of a text, or as a code (a typed key, a code point, a double-byte code).
constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr int ascii_lower(int code) { return code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code; }

constexpr bool ascii_equal_ignoring_case(char a, char b) { return ascii_lower(a) == ascii_lower(b); }

inline std::string ascii_lower(std::string text) {
  for (char& c : text) c = ascii_lower(c);
  return text;
}
inline std::string ascii_upper(std::string text) {
  for (char& c : text) c = ascii_upper(c);
  return text;
}
inline bool ascii_equal_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return ascii_equal_ignoring_case(x, y); });
}
