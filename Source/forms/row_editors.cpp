#include "forms/row_editors.h"

#include "forms/field_dictionary.h"
#include "params/param.h"
#include "params/status.h"
#include "params/table_param.h"

int details_row = 0;

namespace {

int column_of(const C_FIELD_INFO& entry) { return static_cast<int>(entry.flags & FIELD_FLAG::COLUMN_MASK); }

// The list holds the row: a window left open on a row that went edits nothing.
bool holds_row(const C_FIELD_INFO& entry, int row) {
  const C_TABLE_PARAM* rows = entry.edit_item ? entry.edit_item->AsTable() : nullptr;
  return rows && row >= 0 && row < rows->GetRowCount();
}

}  // namespace

// --- the cell of the row -----------------------------------------------------------------------

template <class KIND>
C_ROW_EDITOR<KIND>::C_ROW_EDITOR(C_FIELD_INFO& entry, bool display_now) : KIND(entry, false) {
  if (holds_row(entry, details_row)) {
    if (entry.kind == FIELD_KIND::TEXT) {
      saved_text_ = StoredText(entry);
    } else {
      saved_value_ = Stored(entry);
    }
  }
  if (display_now) this->Display(entry);
}

template <class KIND>
void C_ROW_EDITOR<KIND>::Restore(C_FIELD_INFO& entry, bool commit) {
  // OK leaves the cells to the conventional personality form; Cancel takes back what this editor
  // changed, and nothing that was changed elsewhere.
  if (commit || !changed_ || !holds_row(entry, details_row)) return;
  if (entry.kind == FIELD_KIND::TEXT) {
    entry.edit_item->SetCellText(saved_text_, details_row, column_of(entry));
  } else {
    entry.edit_item->SetCellValue(saved_value_, details_row, column_of(entry));
  }
  changed_ = false;
}

template <class KIND>
int C_ROW_EDITOR<KIND>::Stored(const C_FIELD_INFO& entry) const {
  return holds_row(entry, details_row) ? entry.edit_item->GetCellValue(details_row, column_of(entry)) : 0;
}

template <class KIND>
int C_ROW_EDITOR<KIND>::Test(C_FIELD_INFO& entry, int value) {
  if (!holds_row(entry, details_row)) return STATUS_OUT_OF_RANGE;
  return entry.edit_item->TestCellValue(value, details_row, column_of(entry), true);
}

template <class KIND>
void C_ROW_EDITOR<KIND>::Put(C_FIELD_INFO& entry, int value) {
  if (!holds_row(entry, details_row)) return;
  // A field left as it was changes nothing: Cancel leaves its cell to whoever changes it.
  if (value == Stored(entry)) return;
  entry.edit_item->SetCellValue(value, details_row, column_of(entry));
  changed_ = true;
}

template <class KIND>
typename C_ROW_EDITOR<KIND>::ITEM_RANGE C_ROW_EDITOR<KIND>::Range(const C_FIELD_INFO& entry) const {
  ITEM_RANGE range;
  if (holds_row(entry, details_row)) {
    entry.edit_item->GetCellRange(range.minimum, range.maximum, range.step, details_row, column_of(entry), false);
  }
  return range;
}

template <class KIND>
std::string C_ROW_EDITOR<KIND>::StoredText(const C_FIELD_INFO& entry) const {
  return holds_row(entry, details_row) ? entry.edit_item->GetCellText(details_row, column_of(entry)) : std::string();
}

template <class KIND>
int C_ROW_EDITOR<KIND>::TestText(C_FIELD_INFO& entry, const std::string& text) {
  if (!holds_row(entry, details_row)) return STATUS_OUT_OF_RANGE;
  return entry.edit_item->TestCellText(text, details_row, column_of(entry), true);
}

template <class KIND>
void C_ROW_EDITOR<KIND>::PutText(C_FIELD_INFO& entry, const std::string& text) {
  if (!holds_row(entry, details_row) || text == StoredText(entry)) return;
  entry.edit_item->SetCellText(text, details_row, column_of(entry));
  changed_ = true;
}

template class C_ROW_EDITOR<C_INT_EDITOR>;
template class C_ROW_EDITOR<C_STRING_EDITOR>;
template class C_ROW_EDITOR<C_FREQUENCY_EDITOR>;
template class C_ROW_EDITOR<C_CHECK_BOX_EDITOR>;
template class C_ROW_EDITOR<C_CHOICE_EDITOR>;

// --- the kinds ---------------------------------------------------------------------------------

int C_ROW_INT_EDITOR::Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry) {
  return C_SCALAR_EDITOR::Validate(object, ccode, entry);
}

int C_ROW_CHOICE_EDITOR::Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry) {
  // A list that shows no item keeps its value until one is chosen.
  if (!entry.bound_object || !entry.bound_object->Current()) return STATUS_VALID;
  return C_SCALAR_EDITOR::Validate(object, ccode, entry);
}

C_FIELD_EDITOR* make_row_editor(C_FIELD_INFO& entry) {
  switch (entry.kind) {
    case FIELD_KIND::INTEGER: return new C_ROW_INT_EDITOR(entry, true);
    case FIELD_KIND::TEXT: return new C_ROW_STRING_EDITOR(entry, true);
    case FIELD_KIND::FREQUENCY: return new C_ROW_FREQUENCY_EDITOR(entry, true);
    case FIELD_KIND::CHECK_BOX: return new C_ROW_CHECK_BOX_EDITOR(entry, true);
    case FIELD_KIND::CHOICE: return new C_ROW_CHOICE_EDITOR(entry, true);
    default: return nullptr;
  }
}
