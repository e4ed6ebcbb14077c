#pragma once
// The model-number window "W_MODEL_NUMBERS": shows the model number of the loaded data.

#include "forms/window.h"

class C_MAIN_WINDOW;

class C_MODEL_NUMBERS_WINDOW : public C_WINDOW {
 public:
  C_MODEL_NUMBERS_WINDOW(C_MAIN_WINDOW* main, int number);
  ~C_MODEL_NUMBERS_WINDOW() override;
  int Event(const UI_EVENT& event) override;

 private:
  void Fill() override;

  C_MAIN_WINDOW* main_;
  UI_WINDOW_OBJECT* current_ = nullptr;  // WFI_CURRENT_MODEL_NUMBER
};
