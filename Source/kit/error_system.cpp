#include "kit/error_system.h"

#include <cstdio>

#include "kit/display.h"
#include "kit/kit.h"

bool UI_ERROR_SYSTEM::Present(const std::string& caption, const std::string& text, bool ok_cancel) {
  ++boxes;
  if (!ui_display) {  // no screen: the text goes to standard error and counts as OK
    std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
    return true;
  }
  ui_display->Beep();
  const bool ok = ui_display->MessageBox(caption, text, ok_cancel);
  return ok || !ok_cancel;  // a box with OK alone always answers OK
}
