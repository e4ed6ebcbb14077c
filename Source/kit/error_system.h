#pragma once
// The kit's error reporter: shows message boxes on the display in use, with a beep, as modal boxes
// owned by no window. The application hands it the boxes of its message service.

#include <string>

class UI_ERROR_SYSTEM {
 public:
  // Shows one box; answers true for OK (always for a box with OK alone).
  bool Present(const std::string& caption, const std::string& text, bool ok_cancel);
  // Reports an error as the kit does: a box with OK alone or with OK and Cancel.
  bool ReportError(const std::string& caption, const std::string& text, bool ok_cancel) {
    return Present(caption, text, ok_cancel);
  }
  int boxes = 0;
};
