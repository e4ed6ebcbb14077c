#pragma once
// The editor of a table field: the field's item (a table of rows and columns in edit_codeplug)
// shown in a table widget (C_TABLE) whose record template holds one column widget per column
// field. The editor keeps the widget's record count equal to the item's row count, fills the
// template from a row's cells whenever the widget draws that row (and the row header with the
// row's number), shows the range of the column being entered, and tests and stores a column
// widget's value into the current row when the widget loses the focus or an entry is made. The
// widget then shows the value the cell kept as the column shows every value, whether the entry
// changed it, wrote it in another form or was refused, so that the column lines up.
//
// The five-digit lookup shows three of its columns fixed while the radio's inter-fleet and
// inter-prefix calls are off: the base identity, the routing address and the called units'
// prefix then take the radio's own values (the presets) and cannot be edited.

#include <string>
#include <vector>

#include "forms/field_editor.h"

class C_TABLE_PARAM;

class C_TABLE_EDITOR : public C_FIELD_EDITOR {
 public:
  explicit C_TABLE_EDITOR(C_FIELD_INFO& entry);
  int Event(UI_WINDOW_OBJECT* object, const UI_EVENT& event, int ccode, C_FIELD_INFO& entry) override;
  void Display(C_FIELD_INFO& entry) override;

  // Recomputes the three presets of the five-digit lookup (-1: none; other tables have none).
  void ComputePresets(C_FIELD_INFO& entry);
  // Fills the record template (or the row header's record) for record `row`.
  int LoadRow(UI_WINDOW_OBJECT* record, int row, C_FIELD_INFO& entry);
  // Tests the value of a column widget and stores it into the current row; answers the status.
  // A refusal while the widget is being left keeps the focus in it (see ReturnToRefusedRow).
  int StoreColumn(UI_WINDOW_OBJECT* column, const UI_EVENT& event, C_FIELD_INFO& entry);
  // The form's answer to a refused cell (30015): the table goes back to the row of that cell, which
  // the arrows or a click on another row had left, while the kit gives the cell its focus back.
  void ReturnToRefusedRow(C_FIELD_INFO& entry);

  // Set by the table widget after it deleted a row: the next store of a column widget is left
  // out (the widget showed the deleted row). A column widget taking the focus clears it.
  int skip = 0;
  int base_ident_preset = -1;
  int prefix_preset = -1;
  int routing_address_preset = -1;

 private:
  void ShowRowNumber(UI_WINDOW_OBJECT* record, int row, C_FIELD_INFO& entry);
  // Shows cell (row, column) in its column widget as the column shows every value (a fixed column
  // of the five-digit lookup its preset): the row drawn, and a cell once an entry is made or it is left.
  void ShowCell(UI_WINDOW_OBJECT* widget, const C_FIELD_INFO& column, int row, C_FIELD_INFO& entry);
  void ShowRange(UI_WINDOW_OBJECT* column, int row, C_FIELD_INFO& entry);
  // A column's range in a row, in the item's units and as the form shows it.
  struct COLUMN_RANGE {
    int minimum = 0, maximum = 0, step = 0;
    FIELD_RANGE_TEXTS texts;
  };
  void ColumnRange(const C_FIELD_INFO& column, int row, C_FIELD_INFO& entry, COLUMN_RANGE& range);
  // Tests a value for the current row's cell of a column with reporting, its range shown while
  // the test runs.
  int TestCell(UI_WINDOW_OBJECT* widget, const C_FIELD_INFO& column, long value, C_FIELD_INFO& entry);

  int refused_row_ = -1;
};

// The divisor of a fixed-point column (the key delay of the dedicated call keys counts quarters).
int table_column_divisor(int column_field);

// A printed table, as lines of a report: the field line, the head of the columns and one line
// per row, each cell padded to 20 characters and lines wrapped after 60. `print_window` is the
// loaded window that holds the table (its template gives the columns and the choice texts).
struct TABLE_PRINT_LINE {
  enum KIND { FIELD, TEXT, NEW_LINE };
  KIND kind = TEXT;
  std::string label;  // FIELD: the label column
  std::string text;
};
std::vector<TABLE_PRINT_LINE> format_table_field(const C_FIELD_INFO& entry, UI_WINDOW_OBJECT* print_window);
