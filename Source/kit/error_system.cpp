#include "kit/error_system.h"

#include <cstdio>

#include "kit/display.h"
#include "kit/international.h"
#include "kit/kit.h"
#include "kit/message_box.h"
#include "kit/window_manager.h"

UI_ERROR_SYSTEM::UI_ERROR_SYSTEM() {
  if (!ui_error_system) ui_error_system = this;
}

UI_ERROR_SYSTEM::~UI_ERROR_SYSTEM() {
  if (ui_error_system == this) ui_error_system = nullptr;
}

bool UI_ERROR_SYSTEM::Present(const std::string& caption, const std::string& text, bool ok_cancel, bool system_text) {
  ++boxes;
  if (!ui_window_manager) {
    std::fprintf(stderr, "%s%s%s\n", ui_to_utf8(caption).c_str(), caption.empty() ? "" : ": ",
                 (system_text ? ui_system_shown_text(text) : ui_to_utf8(text)).c_str());
    return true;
  }
  ui_beep();
  UIW_MESSAGE_BOX box(caption, text, ok_cancel, system_text);
  const bool ok = ui_window_manager->Execute(&box) == CMD_OK;
  return ok || !ok_cancel;  // a box with OK alone always answers OK
}
