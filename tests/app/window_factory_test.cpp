// Which window a number opens for the loaded data: the variants by dialling plan, version, family
// and short-form setting.

#include "app/window_factory.h"

#include <gtest/gtest.h>

#include "services/command_numbers.h"
#include "services/window_numbers.h"
#include "variant_facts.h"

namespace {

TEST(WindowVariant, EachNumberOpensTheVariantOfTheLoadedData) {
  const struct {
    int number;
    WINDOW_VARIANT_FACTS facts;
    int opens;
  } cases[] = {
      {W_MPT_PERSONALITY_DATA, variant_facts(0, 13), W_MPT_PERSONALITY_DATA},
      {W_MPT_PERSONALITY_DATA, variant_facts(4, 13), W_ANN_PERSONALITY_DATA},
      {W_ANN_PERSONALITY_DATA, variant_facts(6, 13), W_MPT_PERSONALITY_DATA_MPT1327},
      {W_MPT_PERSONALITY_DATA_MPT1327, variant_facts(5, 13), W_MPT_PERSONALITY_DATA},
      {W_OWN_GROUP_NUMBERS, variant_facts(4, 13), W_ANN_OWN_GROUP_NUMBERS},
      {W_ANN_OWN_GROUP_NUMBERS, variant_facts(6, 13), W_OWN_GROUP_NUMBERS_MPT1327},
      {W_OWN_GROUP_NUMBERS_MPT1327, variant_facts(0, 13), W_OWN_GROUP_NUMBERS},
      {W_ANNOUNCE_GRP_NUMBER, variant_facts(6, 15), W_ANNOUNCE_GRP_NUMBER_MPT1327},
      {W_ANNOUNCE_GRP_NUMBER_PHASE2, variant_facts(0, 14), W_ANNOUNCE_GRP_NUMBER},
      {W_ANNOUNCE_GRP_NUMBER, variant_facts(0, 13), W_ANNOUNCE_GRP_NUMBER_PHASE2},
      {W_SHORTFORM_DIALLING, variant_facts(0, 13), W_SHORTFORM_DIALLING},
      {W_SHORTFORM_DIALLING, variant_facts(0, 13, 0, true), 0},
      {W_MPT_NETWORK_SPECIFIC, variant_facts(0, 4), W_MPT_NETWORK_SPECIFIC},
      {W_MPT_NETWORK_SPECIFIC, variant_facts(0, 5), W_MPT_NETWORK_SPECIFIC_4},
      {W_MPT_NETWORK_SPECIFIC_4, variant_facts(0, 4), W_MPT_NETWORK_SPECIFIC},
      {W_CONTROL_CHANNEL_LIST, variant_facts(0, 14), W_CONTROL_CHANNEL_LIST},
      {W_CONTROL_CHANNEL_LIST, variant_facts(0, 15), W_CONTROL_CHANNEL_LIST_QVS4},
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
    SCOPED_TRACE(c.number);
    EXPECT_EQ(window_variant(c.number, c.facts), c.opens);
  }
}

TEST(WindowVariant, WindowsOfLaterWorkAndUnregisteredFormsAreStillToCome) {
  const FORM_WINDOW_MAKER saved = form_window_maker();
  set_form_window_maker(nullptr);
  for (int number : {W_CONV_PERSONALITY_DETAILS, CMD_PRESENTATION,
                     W_CALL_TIMERS, W_HUNT_OPTIONS}) {
    EXPECT_TRUE(window_to_come(number)) << number;
  }
  for (int number : {W_PRINT_START, W_CONFIGURE, W_ERROR_LIST, W_MODEL_NUMBERS, W_STARTUP, CMD_CLEAR, CMD_SPACE_USED, W_RADIO_DIALOG,
                     W_RADIO_WRITE_ALL, W_RADIO_INFO, W_FILE_OPEN, W_FILE_SAVE, W_OPTION_BOARD_FILE_OPEN, W_SDEF_CHAR,
                     W_DEFINE_GRPS, W_FIND_FIELD, CMD_HELP_INDEX, CMD_WINDOW_HELP, CMD_FIELD_HELP, CMD_MANUAL}) {
    EXPECT_FALSE(window_to_come(number)) << number;
  }
  set_form_window_maker([](UIW_WINDOW*, int) -> C_WINDOW* { return nullptr; });
  EXPECT_FALSE(window_to_come(W_CALL_TIMERS));
  set_form_window_maker(saved);
}

}  // namespace
