#pragma once
// The windows of the program as the model sees them: a refresh the model asks for goes to the
// open window of that number through the window table, window titles come from the table, and
// the current rows of tables are those of the table widgets bound to them.
// Installed for the life of the application's event loop.

#include <string>

#include "params/model_observer.h"

class C_MODEL_VIEWS : public C_MODEL_OBSERVER {
 public:
  void RefreshWindow(int window_number) override;
  std::string WindowTitle(int window_number) const override;
  int TableCurrentRow(int field) const override;
  void SetTableCurrentRow(int field, int row) override;
};
