#pragma once
// The start-up window "W_STARTUP": the program's version, its date and the kit's part numbers.
// It closes itself on OK, its only button, and on Cancel (Escape) as a dialog of OK alone does.

#include "forms/window.h"

class C_STARTUP_WINDOW : public C_WINDOW {
 public:
  static constexpr const char* VERSION = "D04.01.00";
  static constexpr const char* DATE = "May 15th 2003";
  static constexpr const char* KIT = "KTRB2210A/KTRB2211A";

  C_STARTUP_WINDOW();
  // Builds one, centred and added to the window manager; a window that did not load is deleted.
  static void Open();

  int Event(const UI_EVENT& event) override;

 private:
  void Fill() override;
};
