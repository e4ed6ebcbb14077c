#include "forms/window_variant.h"

#include "params/param.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "records/version_gates.h"
#include "services/field_numbers.h"
#include "services/window_numbers.h"

namespace {

// The form of a group that differs by dialling plan: the announced numbering's under plan 4, the
// MPT 1327 numbering's under plan 6 (whose forms come with version 14: below it none opens), the
// plain one under the others.
int by_plan(const WINDOW_VARIANT_FACTS& f, int plain, int announced, int mpt1327) {
  if (f.diallingPlan == 6) return f.version >= 14 ? mpt1327 : 0;
  return f.diallingPlan == 4 ? announced : plain;
}

}  // namespace

int window_variant(int n, const WINDOW_VARIANT_FACTS& f) {
  switch (n) {
    case W_MPT_PERSONALITY_DATA:
    case W_MPT_PERSONALITY_DATA_MPT1327:
    case W_ANN_PERSONALITY_DATA:
      return by_plan(f, W_MPT_PERSONALITY_DATA, W_ANN_PERSONALITY_DATA, W_MPT_PERSONALITY_DATA_MPT1327);
    case W_OWN_GROUP_NUMBERS:
    case W_OWN_GROUP_NUMBERS_MPT1327:
    case W_ANN_OWN_GROUP_NUMBERS:
      return by_plan(f, W_OWN_GROUP_NUMBERS, W_ANN_OWN_GROUP_NUMBERS, W_OWN_GROUP_NUMBERS_MPT1327);
    case W_ANNOUNCE_GRP_NUMBER:
    case W_ANNOUNCE_GRP_NUMBER_MPT1327:
    case W_ANNOUNCE_GRP_NUMBER_PHASE2: {
      const int plain = f.version >= 14 ? W_ANNOUNCE_GRP_NUMBER : W_ANNOUNCE_GRP_NUMBER_PHASE2;
      return by_plan(f, plain, plain, W_ANNOUNCE_GRP_NUMBER_MPT1327);
    }
    case W_SHORTFORM_DIALLING:
      return f.shortformEnhanced ? 0 : W_SHORTFORM_DIALLING;  // the enhanced form has no window
    case W_MPT_NETWORK_SPECIFIC:
    case W_MPT_NETWORK_SPECIFIC_4:
      return f.version >= 5 ? W_MPT_NETWORK_SPECIFIC_4 : W_MPT_NETWORK_SPECIFIC;
    case W_CONTROL_CHANNEL_LIST:
    case W_CONTROL_CHANNEL_LIST_QVS4:
      return f.versionGe15 ? W_CONTROL_CHANNEL_LIST_QVS4 : W_CONTROL_CHANNEL_LIST;
    case W_PROGRAMMABLE_BUTTON_POPULAR:
    case W_PROGRAMMABLE_BUTTON_PREFERRED:
    case W_PROGRAMMABLE_BUTTON_PRIME:
      switch (f.family) {
        case 1: return W_PROGRAMMABLE_BUTTON_POPULAR;
        case 2: return W_PROGRAMMABLE_BUTTON_PREFERRED;
        case 4: return W_PROGRAMMABLE_BUTTON_PRIME;
        default: return 0;  // family 64's buttons have no window, the others none at all
      }
    case W_PROGRAM_DEFAULT:
      return 0;
    default:
      return n;
  }
}

WINDOW_VARIANT_FACTS window_variant_facts() {
  WINDOW_VARIANT_FACTS f;
  C_MPT_PERSONALITY& trunked = edit_codeplug.mpt_working_copy;
  if (C_PARAM* plan = trunked.FindItem(FIELD::NETWORK_DIALLING_PLAN)) f.diallingPlan = plan->GetValue();
  if (C_PARAM* enhanced = trunked.FindItem(FIELD::SHORTFORM_ENHANCED_ENABLED)) f.shortformEnhanced = enhanced->GetValue() != 0;
  f.version = edit_codeplug.header.Version();
  f.versionGe15 = codeplug_version_ge_15();
  f.family = radio_family;
  return f;
}
