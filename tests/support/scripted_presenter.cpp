/*
 * Swaps in a presenter that logs each box and a table whose texts spell their own numbers, then
 * puts the previous pair back on destruction. Answers come from a queue filled beforehand.
 */
#include "support/scripted_presenter.h"

C_MAP_MESSAGE_TABLE numbered_message_table() {
  C_MAP_MESSAGE_TABLE t;
  for (int n = 0; n < 200; ++n) t.texts[n] = "M" + std::to_string(n);
  for (int n = 300; n < 310; ++n) t.texts[n] = "M" + std::to_string(n) + " %s %s";
  // These overwrite entries the loops made, so they must follow them: 27 turns from "M27" into
  // "M27 %s". Numbers such as 250 get no text, and Find answers null.
  t.texts[27] = "M27 %s";
  t.texts[134] = "M134 %s";
  t.texts[30] = "M30 %s";
  t.texts[31] = "M31 %s%s%s%s%s";
  t.texts[133] = "M133 %s%s%s%s%s";
  t.texts[310] = "M310 %s..%s";
  t.texts[311] = "M311 %s..%s/%s";
  for (int n = 355; n < 400; ++n) t.texts[n] = "M" + std::to_string(n);
  t.texts[385] = "M385 %s";
  t.texts[392] = "M392 %s %s %d";
  t.texts[393] = "M393 %s %s %s %s %d";
  return t;
}

C_SCRIPTED_PRESENTER::C_SCRIPTED_PRESENTER(bool install_table) : table(numbered_message_table()) {
  previous_presenter_ = set_message_presenter(this);
  // Saved even when no table is installed, because the destructor restores it unconditionally.
  previous_table_ = current_message_table();
  if (install_table) set_message_table(&table);
}

C_SCRIPTED_PRESENTER::~C_SCRIPTED_PRESENTER() {
  set_message_presenter(previous_presenter_);
  set_message_table(previous_table_);
}

bool C_SCRIPTED_PRESENTER::Present(const std::string& caption, const std::string& text, bool ok_cancel,
                                   bool system_text) {
  shown.push_back({caption, text, ok_cancel, system_text});
  if (answers_.empty()) return true;
  const bool ok = answers_.front();
  answers_.pop_front();
  return ok;
}
