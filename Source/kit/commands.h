#pragma once
// The commands the kit itself gives a meaning: OK and Cancel end a dialog, Help (F1) asks for the
// help of what is current. Buttons and menu items of the window file carry them by these names;
// the program's own commands lie above them.

// COMMAND(NAME, number): the constant CMD_NAME.
#define UI_KIT_COMMANDS(COMMAND) \
  COMMAND(OK, 10000) \
  COMMAND(CANCEL, 10001) \
  COMMAND(HELP, 10016)

#define UI_KIT_COMMAND_CONSTANT(name, number) constexpr int CMD_##name = number;
UI_KIT_COMMANDS(UI_KIT_COMMAND_CONSTANT)
#undef UI_KIT_COMMAND_CONSTANT
