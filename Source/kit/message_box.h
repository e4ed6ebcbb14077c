#pragma once
// The message box: a window with a caption, a text wrapped to fit the screen, and the buttons OK
// (the default) and, when asked for, Cancel (pressed by Escape; without it Escape presses OK).
// 'O' and 'C' press them too. Run it with UI_WINDOW_MANAGER::Execute, which answers the command
// of the button pressed. The caption is a text of the window file's encoding; the text is one
// too, or a text of the system (see UI_WINDOW_OBJECT::systemText) when system_text is set.

#include <string>

#include "kit/window.h"

class UIW_MESSAGE_BOX : public UIW_WINDOW {
 public:
  UIW_MESSAGE_BOX(const std::string& caption_text, const std::string& message_text, bool ok_cancel,
                  bool system_text = false);
  int Event(const UI_EVENT& event) override;
  std::uint8_t Tone() const override { return ATTR::MESSAGE; }

  std::string caption;
  std::string message;
  bool okCancel;
  bool systemText;
};
