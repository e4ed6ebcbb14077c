#pragma once
// The kit's error reporter: shows message boxes as modal kit windows (UIW_MESSAGE_BOX run by the
// window manager), with a beep. While it lives it is the kit's own error reporter
// (ui_error_system), which the fields' checks report through; the application hands it the boxes
// of its message service. Without a window manager the text goes to standard error and counts as
// OK.

#include <string>

class UI_ERROR_SYSTEM {
 public:
  UI_ERROR_SYSTEM();
  virtual ~UI_ERROR_SYSTEM();
  UI_ERROR_SYSTEM(const UI_ERROR_SYSTEM&) = delete;
  UI_ERROR_SYSTEM& operator=(const UI_ERROR_SYSTEM&) = delete;
  // Shows one box; answers true for OK (always for a box with OK alone). The text is a text of
  // the system when system_text is set (see UIW_MESSAGE_BOX).
  virtual bool Present(const std::string& caption, const std::string& text, bool ok_cancel, bool system_text);
  // Reports an error as the kit does: a box with OK alone or with OK and Cancel.
  bool ReportError(const std::string& caption, const std::string& text, bool ok_cancel) {
    return Present(caption, text, ok_cancel, false);
  }
  int boxes = 0;
};
