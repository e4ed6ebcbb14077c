#pragma once
// Sets of codeplug versions as the layout walk gives them (bit v: version v), written as the tests
// state them: ranges in ascending order, "7-" for version 7 and every later one, "0-1,15-".

#include <cstdint>
#include <string>

#include "records/layout_fields.h"

inline std::string versions_text(std::uint32_t versions) {
  std::string text;
  for (int v = 0; v <= LAYOUT_LAST_VERSION; ++v) {
    if (!(versions >> v & 1u) || (v > 0 && (versions >> (v - 1) & 1u))) continue;
    int last = v;
    while (last < LAYOUT_LAST_VERSION && (versions >> (last + 1) & 1u)) ++last;
    if (!text.empty()) text += ",";
    text += std::to_string(v);
    if (last == LAYOUT_LAST_VERSION) {
      text += "-";
    } else if (last > v) {
      text += "-" + std::to_string(last);
    }
  }
  return text;
}
