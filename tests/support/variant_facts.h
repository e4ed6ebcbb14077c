#pragma once
// The loaded data that choose a form's variant and what is printed, for tables of cases.

#include "forms/window_variant.h"

inline WINDOW_VARIANT_FACTS variant_facts(int plan, int version, int family = 0, bool enhanced = false) {
  WINDOW_VARIANT_FACTS f;
  f.diallingPlan = plan;
  f.version = version;
  f.versionGe15 = version >= 15;
  f.family = family;
  f.shortformEnhanced = enhanced;
  return f;
}
