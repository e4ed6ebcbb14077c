#pragma once
// A message presenter for tests: records every box (caption, text, buttons) and answers OK or
// Cancel from a script. Installed for its lifetime. A message table of the test's own can be
// installed with it, so that tests see which message numbers were shown.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "services/messages.h"

struct SHOWN_BOX {
  std::string caption;
  std::string text;
  bool ok_cancel;
  bool system_text;  // the text is the system's (UTF-8): the message names a file
};

class C_MAP_MESSAGE_TABLE : public MESSAGE_TABLE {
 public:
  const std::string* Find(int number) const override {
    auto it = texts.find(number);
    return it == texts.end() ? nullptr : &it->second;
  }
  // The texts of a test's table are ASCII, the same in either encoding.
  std::string SystemText(const std::string& text) const override { return text; }
  std::map<int, std::string> texts;
};

// A table whose every text names its number ("M27 %s"): enough to see which message was shown.
// Numbers whose texts take arguments get placeholders for them.
C_MAP_MESSAGE_TABLE numbered_message_table();

class C_SCRIPTED_PRESENTER : public MESSAGE_PRESENTER {
 public:
  // Installs itself, and the numbered message table unless told not to.
  explicit C_SCRIPTED_PRESENTER(bool install_table = true);
  ~C_SCRIPTED_PRESENTER() override;

  bool Present(const std::string& caption, const std::string& text, bool ok_cancel, bool system_text) override;

  // Answers for the next boxes, in order; when the script is empty every box answers OK.
  void Answer(bool ok) { answers_.push_back(ok); }

  std::vector<SHOWN_BOX> shown;
  C_MAP_MESSAGE_TABLE table;

 private:
  std::deque<bool> answers_;
  MESSAGE_PRESENTER* previous_presenter_;
  const MESSAGE_TABLE* previous_table_;
};
