// The numbers the window factory opens nothing for, whatever is loaded.

#include "app/window_factory.h"

#include <gtest/gtest.h>

#include "app/app_context.h"

#include "services/command_numbers.h"
#include "services/window_numbers.h"

namespace {

TEST(WindowFactory, ThePresentationAndFormsWithoutTheirClassOpenNothing) {
  C_APP_CONTEXT context;
  // With no form maker set, the three W_ numbers here count as never opening, as CMD_PRESENTATION
  // does, while every number in the second list is answered false without one.
  context.form_maker = nullptr;
  for (int number : {W_CONV_PERSONALITY_DETAILS, CMD_PRESENTATION,
                     W_CALL_TIMERS, W_HUNT_OPTIONS}) {
    EXPECT_TRUE(window_never_opens(context, number)) << number;
  }
  for (int number : {W_PRINT_START, W_CONFIGURE, W_ERROR_LIST, W_MODEL_NUMBERS, W_STARTUP, CMD_CLEAR, CMD_SPACE_USED, W_RADIO_DIALOG,
                     W_RADIO_WRITE_ALL, W_RADIO_INFO, W_FILE_OPEN, W_FILE_SAVE, W_OPTION_BOARD_FILE_OPEN, W_SDEF_CHAR,
                     W_DEFINE_GRPS, W_FIND_FIELD, CMD_HELP_INDEX, CMD_WINDOW_HELP, CMD_FIELD_HELP, CMD_MANUAL}) {
    EXPECT_FALSE(window_never_opens(context, number)) << number;
  }
  // This maker only returns null, yet W_CALL_TIMERS now answers false: the answer rests on a maker
  // being set, not on what it makes. CMD_PRESENTATION stays true either way.
  context.form_maker = [](C_FORM_HOST&, int) -> C_WINDOW* { return nullptr; };
  EXPECT_FALSE(window_never_opens(context, W_CALL_TIMERS));
  EXPECT_TRUE(window_never_opens(context, CMD_PRESENTATION));
}

}  // namespace
