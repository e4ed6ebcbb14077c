#include "forms/table_editor.h"

#include "kit/table.h"
#include "params/table_param.h"

C_TABLE_EDITOR::C_TABLE_EDITOR(C_FIELD_INFO& entry, bool display_now) {
  if (display_now) Display(entry);
}

int C_TABLE_EDITOR::Event(UI_WINDOW_OBJECT* object, const UI_EVENT& event, int, C_FIELD_INFO& entry) {
  if (entry.rule) entry.rule(object, event.type, &entry);
  return 0;
}

void C_TABLE_EDITOR::Display(C_FIELD_INFO& entry) {
  field_available(entry);
  auto* table = dynamic_cast<UIW_TABLE*>(entry.bound_object);
  C_TABLE_PARAM* rows = entry.edit_item ? entry.edit_item->AsTable() : nullptr;
  if (table && rows && table->RecordCount() != rows->GetRowCount()) table->SetRecordCount(rows->GetRowCount());
}
