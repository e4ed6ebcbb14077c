#pragma once
// The main window's help: the help index (20039, over "kpvhlp_d." + the language) and the manual
// (20040, over "kpvumd." + the language), built with the main window and kept for its life, and
// the commands that show them: Help > Index and Help > Manual, Help > Window help and Help > Field
// help (the topic of the current child window or of its current field), and F1.

#include <memory>
#include <string>

class C_HELP_INDEX_WINDOW;
class C_MAIN_WINDOW;
class UIW_WINDOW;

class C_HELP_COMMANDS {
 public:
  C_HELP_COMMANDS(C_MAIN_WINDOW& main, const std::string& language);
  // The help windows leave the main window's children before they go.
  ~C_HELP_COMMANDS();
  C_HELP_COMMANDS(const C_HELP_COMMANDS&) = delete;
  C_HELP_COMMANDS& operator=(const C_HELP_COMMANDS&) = delete;

  C_HELP_INDEX_WINDOW* Index() const { return index_.get(); }
  C_HELP_INDEX_WINDOW* Manual() const { return manual_.get(); }

  // Carries out a command of the Help menu; false for another command.
  bool Command(int command);
  // Brings the help index or the manual to the front by its number; false for another number.
  bool Present(int number);
  // Help > Window help: the help index shows the current child window's topic (the main window's
  // own without one).
  void WindowHelp();
  // Help > Field help: the topic of the current child window's current field ("HLP" for its
  // object name's first three characters), or the window's topic when the help file lacks it.
  void FieldHelp();
  // F1: on a field of a form, the field help; answers false when the help is the current window's
  // own (a dialog, a form's button), which then takes the help command itself.
  bool HelpKey();

 private:
  // The child window the help concerns: the current one (the last one when a tool bar is current).
  UIW_WINDOW* HelpChild() const;

  C_MAIN_WINDOW& main_;
  std::unique_ptr<C_HELP_INDEX_WINDOW> index_;
  std::unique_ptr<C_HELP_INDEX_WINDOW> manual_;
};
