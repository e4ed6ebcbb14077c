#pragma once
// The current row of the table widget that is bound to a table field while its form is open.
// Tables that reorder or resize their rows (sorting the address book, changing an alias length)
// keep the widget's current row around the change. The forms install the access when they bind a
// table widget; until then no widget exists, the current row reads -1 and setting it does nothing.

struct TABLE_WIDGET_ACCESS {
  int (*current_row)(int field) = nullptr;              // -1 when no widget is bound to the field
  void (*set_current_row)(int field, int row) = nullptr;
};

// Installs the access (a default-constructed one removes it). Answers the previous one.
TABLE_WIDGET_ACCESS set_table_widget_access(TABLE_WIDGET_ACCESS access);

int table_widget_current_row(int field);
void set_table_widget_current_row(int field, int row);

// Keeps the widget's current row for the life of the guard: the widget moves to row 0 while the
// table changes and back to its row afterwards (nothing when it stood at row 0 or no widget exists).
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
