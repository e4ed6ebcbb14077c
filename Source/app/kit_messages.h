#pragma once
// The message service over the kit: its boxes are shown by the kit's error reporter, its texts
// come from the message table of the window file.

#include <string>

#include "kit/error_system.h"
#include "kit/international.h"
#include "services/messages.h"

class KIT_MESSAGE_PRESENTER : public UI_ERROR_SYSTEM, public MESSAGE_PRESENTER {
 public:
  bool Present(const std::string& caption, const std::string& text, bool ok_cancel, bool system_text) override {
    return UI_ERROR_SYSTEM::Present(caption, text, ok_cancel, system_text);
  }
};

class KIT_MESSAGE_TABLE : public UI_MESSAGE_TABLE, public MESSAGE_TABLE {
 public:
  using UI_MESSAGE_TABLE::UI_MESSAGE_TABLE;
  const std::string* Find(int number) const override { return UI_MESSAGE_TABLE::Find(number); }
  std::string SystemText(const std::string& text) const override { return ui_to_utf8(text); }
};
