#pragma once
// The program's table widget C_TABLE: the kit's table with the table commands that a form's
// buttons send (add a row, insert one at the current row, delete the current row, sort, paste
// from the clipboard, remove empty rows), the personality list's adding and deleting of
// personalities, and the placeholder record a table without rows shows while its form opens.
// It holds no data: the rows live in the table item of its field (the dictionary field named by
// the widget's string id), whose editor C_TABLE_EDITOR fills and stores the cells. The kit builds
// every table of the window file as a C_TABLE once register_form_functions has run.

#include "kit/table.h"

struct C_FIELD_INFO;
class C_TABLE_PARAM;

class C_TABLE : public UIW_TABLE {
 public:
  static UI_WINDOW_OBJECT* New(const OBJECT_RECORD& record);
  UI_NEW_FUNCTION NewFunction() const override { return New; }
  int Event(const UI_EVENT& event) override;

 private:
  // The widget follows its item: rows added from `row` (made current), or the row deleted.
  void RowsAdded(C_FIELD_INFO& entry, int row);
  void RowDeleted(C_FIELD_INFO& entry, int row);
  // The personality list: a personality added to or deleted from edit_codeplug.
  void AddPersonality(C_FIELD_INFO& entry);
  void DeletePersonality(C_FIELD_INFO& entry);
  void Paste(C_FIELD_INFO& entry);
};

// Makes C_TABLE the kit's table class.
void register_table_widget();

// The current row of the table widget bound to a table field (-1 when none is bound), and
// setting it: tables that reorder or resize their rows keep the widget on its row.
int table_widget_current_row(int field);
void set_table_widget_current_row(int field, int row);

// A row of a table item that a window stands on: the item and the row (from 0). A window is given
// it when it opens, and edits nothing once the item no longer holds the row.
struct TABLE_ROW {
  C_TABLE_PARAM* table = nullptr;
  int row = -1;
  bool Held() const;
};
// The table item of a table field with the current row of its widget, or no item and row -1 when
// the widget is not bound or stands on no row the item holds.
TABLE_ROW table_widget_row(int field);
// A window that edits a row opens only on one: false, with the message that no row is selected,
// when `row` names no table.
bool row_chosen_or_told(const TABLE_ROW& row);

