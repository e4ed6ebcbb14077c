#pragma once
// The model-number window "W_MODEL_NUMBERS": shows the model number of the loaded data.

#include "app/main_child_window.h"

class C_MODEL_NUMBERS_WINDOW : public C_MAIN_CHILD_WINDOW {
 public:
  C_MODEL_NUMBERS_WINDOW(C_MAIN_WINDOW* main, int number);
  int Event(const UI_EVENT& event) override;

 private:
  void Fill() override;

  UI_WINDOW_OBJECT* current_ = nullptr;  // WFI_CURRENT_MODEL_NUMBER
};
