#pragma once
// The application's process-wide state, kept when a test starts and put back when it ends, so that
// the tests of the program pass in any order and all in one process: the codeplug state (see
// support/codeplug_state.h), the data directory and the name last used in the file dialogs, the
// running language, the flag of a complete image read from the radio, the model's class flags,
// the field dispatcher, the places the language files are looked for; and, when it ends, the
// documents emptied, the invalid-field list cleared, no window file, no window of the window
// table open, and no prompt collection waiting (it would read whatever window file the next test
// has, over the titles that test set).

#include <string>
#include <vector>

#include "app/application.h"
#include "app/file_dialogs.h"
#include "app/language.h"
#include "app/loaded_data.h"
#include "app/window_table.h"
#include "forms/field_dictionary.h"
#include "kit/data_file.h"
#include "kit/kit.h"
#include "params/error_list.h"
#include "params/field_info.h"
#include "records/codeplug.h"
#include "support/codeplug_state.h"

class C_APP_STATE_GUARD {
 public:
  C_APP_STATE_GUARD() {
    if (ui_user_table().count("callback")) callback_ = ui_user_table()["callback"];
  }
  ~C_APP_STATE_GUARD() {
    if (callback_) {
      ui_user_table()["callback"] = callback_;
    } else {
      ui_user_table().erase("callback");
    }
    collect_field_prompts_when_needed(nullptr);
    ui_set_default_storage(nullptr);
    set_data_search_path(search_path_);
    model_class_flags = model_class_flags_;
    data_directory = data_directory_;
    last_file_name = last_file_name_;
    current_language = current_language_;
    complete_read_from_radio = complete_read_from_radio_;
    edit_codeplug.Reset();
    reference_codeplug = edit_codeplug;
    if (error_list) error_list->Clear();
    for (int i = 0; i < WINDOW_TABLE_ROWS; ++i) window_table_row(i).open = nullptr;
  }
  C_APP_STATE_GUARD(const C_APP_STATE_GUARD&) = delete;
  C_APP_STATE_GUARD& operator=(const C_APP_STATE_GUARD&) = delete;

  // The field dispatcher as the test found it (none before the program's forms are installed).
  UI_USER_FUNCTION Callback() const { return callback_; }

 private:
  // Made first and put back last: the documents' headers after the documents are emptied.
  C_CODEPLUG_STATE_GUARD codeplug_;
  UI_USER_FUNCTION callback_ = nullptr;
  std::vector<std::string> search_path_ = data_search_path();
  unsigned model_class_flags_ = model_class_flags;
  std::string data_directory_ = data_directory;
  std::string last_file_name_ = last_file_name;
  std::string current_language_ = current_language;
  int complete_read_from_radio_ = complete_read_from_radio;
};
