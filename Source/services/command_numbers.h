#pragma once
// The commands that buttons and menu items of the window file carry, beside the window numbers
// (window_numbers.h) and the kit's own OK, Cancel and Help (kit/commands.h). The main window or
// the form concerned handles them; the window file names them like the code.

// COMMAND(NAME, number): the constant CMD_NAME.
#define KPV_COMMANDS(COMMAND) \
  COMMAND(INSERT_ROW, 10002) \
  COMMAND(DELETE_ROW, 10003)               /* also deletes the character in the character editor */ \
  COMMAND(RADIO_DIALOG_OK, 10006) \
  COMMAND(INSERT_ROW_AT, 10007)            /* in the character editor: save the character */ \
  COMMAND(SORT_ROWS, 10008) \
  COMMAND(ARRANGE, 10009)                  /* arrange the child windows */ \
  COMMAND(PASTE_ROWS, 10010) \
  COMMAND(REMOVE_EMPTY_ROWS, 10011) \
  COMMAND(SPACE_USED, 10020) \
  COMMAND(NEXT_PERSONALITY, 10023)         /* also the next character in the character editor */ \
  COMMAND(PREVIOUS_PERSONALITY, 10024)     /* also the previous character */ \
  COMMAND(RELOAD_NETWORK_LIST, 10025) \
  COMMAND(CLEAR_CHARACTER, 10026) \
  COMMAND(MODIFY_CHARACTER, 10027) \
  COMMAND(SAVE_NEW_FORMAT, 20003)          /* the save dialog with the newer codeplug format chosen */ \
  COMMAND(EXIT, 20006) \
  COMMAND(HELP_INDEX, 20036) \
  COMMAND(WINDOW_HELP, 20038) \
  COMMAND(FIELD_HELP, 20039) \
  COMMAND(MANUAL, 20040) \
  COMMAND(CLEAR, 20050) \
  COMMAND(HORIZONTAL_SCROLL_BAR, 20080) \
  COMMAND(VERTICAL_SCROLL_BAR, 20081) \
  COMMAND(PRESENTATION, 20205)

#define KPV_COMMAND_CONSTANT(name, number) constexpr int CMD_##name = number;
KPV_COMMANDS(KPV_COMMAND_CONSTANT)
#undef KPV_COMMAND_CONSTANT
