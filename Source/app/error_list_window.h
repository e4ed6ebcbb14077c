#pragma once
// The invalid-field window "W_ERROR_LIST": lists the fields of error_list, which a change of the
// model or of a value made invalid. OK keeps the data and empties the list; Cancel throws the
// loaded data away. Closing the other child windows leaves it open.

#include <string>

#include "app/main_child_window.h"

class C_ERROR_LIST_WINDOW : public C_MAIN_CHILD_WINDOW {
 public:
  static constexpr const char* HEADING = "The following fields are no longer valid :-";

  C_ERROR_LIST_WINDOW(C_MAIN_WINDOW* main, int number);
  int Event(const UI_EVENT& event) override;

  // The text shown for a list's lines: the heading, an empty line, then each line indented.
  static std::string ListText(const std::string& lines);

 private:
  void Fill() override;
};
