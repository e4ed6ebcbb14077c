// Which window a number opens for the loaded data: the variants by dialling plan, version, family
// and short-form setting.

#include "forms/window_variant.h"

#include <gtest/gtest.h>

#include "services/window_numbers.h"
#include "support/variant_facts.h"

namespace {

// The facts decide the answer, not which member of a set of variants was asked for: with plan 6
// and version 14, both W_MPT_PERSONALITY_DATA and W_ANN_PERSONALITY_DATA give
// W_MPT_PERSONALITY_DATA_MPT1327. A new variant therefore needs rows that start from its siblings
// as well as from itself.
TEST(WindowVariant, EachNumberOpensTheVariantOfTheLoadedData) {
  const struct {
    int number;
    // Built from the plan and the version, then optionally the family and the short-form setting.
    // Rows on both sides of a version limit pin it: W_MPT_NETWORK_SPECIFIC stays itself at 4 and
    // becomes W_MPT_NETWORK_SPECIFIC_4 at 5.
    WINDOW_VARIANT_FACTS facts;
    // 0 means that no window opens for this data, as for W_SHORTFORM_DIALLING when the last
    // argument is true. W_CALL_TIMERS comes back as asked even with plan 6 and version 13, the
    // pair that closes the MPT 1327 forms.
    int opens;
  } cases[] = {
      {W_MPT_PERSONALITY_DATA, variant_facts(0, 13), W_MPT_PERSONALITY_DATA},
      {W_MPT_PERSONALITY_DATA, variant_facts(4, 13), W_ANN_PERSONALITY_DATA},
      {W_ANN_PERSONALITY_DATA, variant_facts(6, 14), W_MPT_PERSONALITY_DATA_MPT1327},
      {W_MPT_PERSONALITY_DATA_MPT1327, variant_facts(5, 13), W_MPT_PERSONALITY_DATA},
      {W_OWN_GROUP_NUMBERS, variant_facts(4, 13), W_ANN_OWN_GROUP_NUMBERS},
      {W_ANN_OWN_GROUP_NUMBERS, variant_facts(6, 15), W_OWN_GROUP_NUMBERS_MPT1327},
      {W_OWN_GROUP_NUMBERS_MPT1327, variant_facts(0, 13), W_OWN_GROUP_NUMBERS},
      {W_ANNOUNCE_GRP_NUMBER, variant_facts(6, 15), W_ANNOUNCE_GRP_NUMBER_MPT1327},
      {W_ANNOUNCE_GRP_NUMBER_PHASE2, variant_facts(0, 14), W_ANNOUNCE_GRP_NUMBER},
      {W_ANNOUNCE_GRP_NUMBER, variant_facts(0, 13), W_ANNOUNCE_GRP_NUMBER_PHASE2},
      {W_ANNOUNCE_GRP_NUMBER_MPT1327, variant_facts(4, 2), W_ANNOUNCE_GRP_NUMBER_PHASE2},
      // The MPT 1327 numbering has its forms from version 14: below it none of the three opens.
      {W_MPT_PERSONALITY_DATA, variant_facts(6, 13), 0},
      {W_MPT_PERSONALITY_DATA_MPT1327, variant_facts(6, 2), 0},
      {W_OWN_GROUP_NUMBERS_MPT1327, variant_facts(6, 13), 0},
      {W_ANNOUNCE_GRP_NUMBER_MPT1327, variant_facts(6, 13), 0},
      {W_ANNOUNCE_GRP_NUMBER_PHASE2, variant_facts(6, 13), 0},
      {W_MPT_PERSONALITY_DATA, variant_facts(6, 14), W_MPT_PERSONALITY_DATA_MPT1327},
      {W_OWN_GROUP_NUMBERS, variant_facts(6, 14), W_OWN_GROUP_NUMBERS_MPT1327},
      {W_SHORTFORM_DIALLING, variant_facts(0, 13), W_SHORTFORM_DIALLING},
      {W_SHORTFORM_DIALLING, variant_facts(0, 13, 0, true), 0},
      {W_MPT_NETWORK_SPECIFIC, variant_facts(0, 4), W_MPT_NETWORK_SPECIFIC},
      {W_MPT_NETWORK_SPECIFIC, variant_facts(0, 5), W_MPT_NETWORK_SPECIFIC_4},
      {W_MPT_NETWORK_SPECIFIC_4, variant_facts(0, 4), W_MPT_NETWORK_SPECIFIC},
      {W_CONTROL_CHANNEL_LIST, variant_facts(0, 14), W_CONTROL_CHANNEL_LIST},
      {W_CONTROL_CHANNEL_LIST, variant_facts(0, 15), W_CONTROL_CHANNEL_LIST_QVS4},
      {W_CONTROL_CHANNEL_LIST_QVS4, variant_facts(0, 14), W_CONTROL_CHANNEL_LIST},
      {W_CONTROL_CHANNEL_LIST_QVS4, variant_facts(0, 15), W_CONTROL_CHANNEL_LIST_QVS4},
      {W_CONTROL_CHAN_GRP, variant_facts(0, 15), W_CONTROL_CHAN_GRP},
      {W_PROGRAMMABLE_BUTTON_POPULAR, variant_facts(0, 13, 1), W_PROGRAMMABLE_BUTTON_POPULAR},
      {W_PROGRAMMABLE_BUTTON_POPULAR, variant_facts(0, 13, 2), W_PROGRAMMABLE_BUTTON_PREFERRED},
      {W_PROGRAMMABLE_BUTTON_PRIME, variant_facts(0, 13, 4), W_PROGRAMMABLE_BUTTON_PRIME},
      {W_PROGRAMMABLE_BUTTON_PREFERRED, variant_facts(0, 13, 64), 0},
      {W_PROGRAMMABLE_BUTTON_PREFERRED, variant_facts(0, 13, 8), 0},
      {W_PROGRAM_DEFAULT, variant_facts(0, 13), 0},
      {W_CALL_TIMERS, variant_facts(6, 13), W_CALL_TIMERS},
  };
  for (const auto& c : cases) {
    // Several rows share a number, so the trace only narrows a failure down to a window; the
    // expected and actual values that EXPECT_EQ prints help to find the row.
    SCOPED_TRACE(c.number);
    EXPECT_EQ(window_variant(c.number, c.facts), c.opens);
  }
}

}  // namespace
