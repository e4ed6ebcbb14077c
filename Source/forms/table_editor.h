#pragma once
// The editor of a table field as far as the forms need it before the table widget edits cells:
// the table shows as many records as the item holds rows, the rows are checked and copied by OK
// and Cancel with the other fields, and the field's rule hears the table's events.

#include "forms/field_editor.h"

class C_TABLE_EDITOR : public C_FIELD_EDITOR {
 public:
  C_TABLE_EDITOR(C_FIELD_INFO& entry, bool display_now);
  int Event(UI_WINDOW_OBJECT* object, const UI_EVENT& event, int ccode, C_FIELD_INFO& entry) override;
  void Display(C_FIELD_INFO& entry) override;
};
