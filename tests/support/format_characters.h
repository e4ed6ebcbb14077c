#pragma once
// The format characters of Unicode (general category Cf) as the standard lists them: the first
// and the last of each run, and every one of the bidirectional controls. None of them may reach
// the terminal as it is: a right-to-left override, say, shows the rest of a name backwards.

#include <string>
#include <vector>

#include "kit/international.h"

struct FORMAT_CHARACTER {
  char32_t code;
  const char* name;
  std::string Utf8() const {
    std::string utf8;
    ui_append_utf8(utf8, code);
    return utf8;
  }
};

inline const std::vector<FORMAT_CHARACTER>& format_characters() {
  static const std::vector<FORMAT_CHARACTER> characters = {
      {0x00AD, "soft hyphen"},
      {0x0600, "Arabic number sign"},
      {0x0605, "Arabic number mark above"},
      {0x061C, "Arabic letter mark"},
      {0x06DD, "Arabic end of ayah"},
      {0x070F, "Syriac abbreviation mark"},
      {0x0890, "Arabic pound mark above"},
      {0x0891, "Arabic piastre mark above"},
      {0x08E2, "Arabic disputed end of ayah"},
      {0x180E, "Mongolian vowel separator"},
      {0x200B, "zero width space"},
      {0x200C, "zero width non-joiner"},
      {0x200D, "zero width joiner"},
      {0x200E, "left-to-right mark"},
      {0x200F, "right-to-left mark"},
      {0x202A, "left-to-right embedding"},
      {0x202B, "right-to-left embedding"},
      {0x202C, "pop directional formatting"},
      {0x202D, "left-to-right override"},
      {0x202E, "right-to-left override"},
      {0x2060, "word joiner"},
      {0x2064, "invisible plus"},
      {0x2066, "left-to-right isolate"},
      {0x2067, "right-to-left isolate"},
      {0x2068, "first strong isolate"},
      {0x2069, "pop directional isolate"},
      {0x206A, "inhibit symmetric swapping"},
      {0x206F, "nominal digit shapes"},
      {0xFEFF, "zero width no-break space"},
      {0xFFF9, "interlinear annotation anchor"},
      {0xFFFB, "interlinear annotation terminator"},
      {0x110BD, "Kaithi number sign"},
      {0x110CD, "Kaithi number sign above"},
      {0x13430, "Egyptian hieroglyph vertical joiner"},
      {0x1343F, "Egyptian hieroglyph end walled enclosure"},
      {0x1BCA0, "shorthand format letter overlap"},
      {0x1BCA3, "shorthand format up step"},
      {0x1D173, "musical symbol begin beam"},
      {0x1D17A, "musical symbol end phrase"},
      {0xE0001, "language tag"},
      {0xE0020, "tag space"},
      {0xE007F, "cancel tag"},
  };
  return characters;
}

// The first format character found in a text (UTF-8), or null when it holds none.
inline const FORMAT_CHARACTER* format_character_in(const std::string& utf8) {
  for (const FORMAT_CHARACTER& c : format_characters()) {
    if (utf8.find(c.Utf8()) != std::string::npos) return &c;
  }
  return nullptr;
}
