#pragma once
// The main window "W_MAIN_PELLORIX": holds the message table of the running language, the
// modified flag and the display fields of the loaded data, and takes the menu commands.

#include <memory>
#include <string>

#include "kit/window.h"

class KIT_MESSAGE_TABLE;

class C_MAIN_WINDOW : public UIW_WINDOW {
 public:
  // Loads the window from the default storage (message 10 when it cannot), then its message
  // table "KPV_MSG_TABLE", and makes itself main_window.
  C_MAIN_WINDOW(const std::string& name, const std::string& language);
  ~C_MAIN_WINDOW() override;

  const char* ClassName() const override { return "UIW_WINDOW"; }
  int Event(const UI_EVENT& event) override;

  // Makes this window's message table the one every message box uses.
  void InstallMessageTable();
  // Takes over the state of the main window it replaces on a language switch.
  void TakeOver(C_MAIN_WINDOW& previous);

  // 1 when a window of that kind (or that number) of the window table is open, else 0.
  static int IsKindOpen(int kind);
  static int IsWindowOpen(int number);

  int failed = 0;
  int modified = 0;
  UI_WINDOW_OBJECT* windowMenu = nullptr;       // WFM_WINDOW
  UI_WINDOW_OBJECT* personalityMenu = nullptr;  // WFM_PERSONALITY
  UI_WINDOW_OBJECT* modelNumber = nullptr;      // WFD_MODEL_NUMBER
  UI_WINDOW_OBJECT* serialNumber = nullptr;     // WFD_SERIAL_NUMBER
  UI_WINDOW_OBJECT* networkSource = nullptr;    // WFD_NETWORK_SOURCE
  UI_WINDOW_OBJECT* personalitySource = nullptr;
  UI_WINDOW_OBJECT* personalityNumber = nullptr;
  UI_WINDOW_OBJECT* optionBoardSource = nullptr;

 private:
  std::unique_ptr<KIT_MESSAGE_TABLE> messages_;
};

extern C_MAIN_WINDOW* main_window;
