#pragma once
// The kit's error reporter: shows the program's message boxes on the display in use, with a beep,
// as modal boxes owned by no window. Installed as the message service's presenter.

#include <string>

#include "app/messages.h"

class UI_ERROR_SYSTEM : public MESSAGE_PRESENTER {
 public:
  bool Present(const std::string& caption, const std::string& text, bool ok_cancel) override;
  // Reports an error as the kit does: a box with OK alone or with OK and Cancel.
  bool ReportError(const std::string& caption, const std::string& text, bool ok_cancel) {
    return Present(caption, text, ok_cancel);
  }
  int boxes = 0;
};
