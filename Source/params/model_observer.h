#pragma once
// What the model tells the windows that show it, and what it asks of them. The model includes no
// window code: it calls the observer that the application installs, and a silent one until then.
// Tables that reorder or resize their rows keep the current row of the table widget bound to
// their field, and changes that alter what an open form shows make the form show its data again.

#include <string>

class C_MODEL_OBSERVER {
 public:
  virtual ~C_MODEL_OBSERVER() = default;
  // The open window of that number, if any, shows its data again.
  virtual void RefreshWindow(int /*window_number*/) {}
  // The title of the window of that number as the window file gives it; "" while unknown.
  virtual std::string WindowTitle(int /*window_number*/) const { return {}; }
  // The current row of the table widget bound to a table field; -1 when no widget is bound.
  virtual int TableCurrentRow(int /*field*/) const { return -1; }
  virtual void SetTableCurrentRow(int /*field*/, int /*row*/) {}
};

// Installs the observer (null: the silent one again). Answers the previous one (null: silent).
C_MODEL_OBSERVER* set_model_observer(C_MODEL_OBSERVER* observer);
// The observer installed, or the silent one.
C_MODEL_OBSERVER& model_observer();

// Keeps the table widget's current row for the life of the guard: the widget moves to row 0 while
// the table changes and back to its row afterwards (nothing when it stood at row 0 or no widget is
// bound).
class C_KEEP_TABLE_ROW {
 public:
  explicit C_KEEP_TABLE_ROW(int field);
  ~C_KEEP_TABLE_ROW();
  C_KEEP_TABLE_ROW(const C_KEEP_TABLE_ROW&) = delete;
  C_KEEP_TABLE_ROW& operator=(const C_KEEP_TABLE_ROW&) = delete;

 private:
  int field_;
  int kept_;
};
