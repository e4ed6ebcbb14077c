/*
 * Edits one cell of a table row by replacing the storage steps of the ordinary field editors:
 * reading, testing, range and writing go to the cell in the column kept in the field's flags, not
 * to an edit item. Showing and most of the validation stay with the base kind, which reaches the
 * cell through these overrides. The constructor copies the cell first, Put and PutText mark a real
 * change, and Restore on Cancel writes the copy back only when one was marked. Without a held row,
 * reads give zero or empty text and tests refuse.
 */
#include "forms/row_editors.h"

#include "forms/field_dictionary.h"
#include "params/param.h"
#include "params/status.h"
#include "params/table_param.h"

namespace {

int column_of(const C_FIELD_INFO& entry) { return static_cast<int>(entry.flags & FIELD_FLAG::COLUMN_MASK); }

}  // namespace

// --- the cell of the row -----------------------------------------------------------------------

template <class KIND>
C_ROW_EDITOR<KIND>::C_ROW_EDITOR(C_FIELD_INFO& entry, TABLE_ROW row, bool display_now) : KIND(entry, false), row_(row) {
  if (row_.Held()) {
    if (entry.kind == FIELD_KIND::TEXT) {
      saved_text_ = StoredText(entry);
    } else {
      saved_value_ = Stored(entry);
    }
  }
  // The first display waits until here because virtual calls made inside the base constructor
  // would not reach this class's overrides, and row_ would not be set yet.
  if (display_now) this->Display(entry);
}

template <class KIND>
void C_ROW_EDITOR<KIND>::Restore(C_FIELD_INFO& entry, bool commit) {
  // OK leaves the cells to the conventional personality form; Cancel takes back what this editor
  // changed, and nothing that was changed elsewhere.
  if (commit || !changed_ || !row_.Held()) return;
  if (entry.kind == FIELD_KIND::TEXT) {
    row_.table->SetCellText(saved_text_, row_.row, column_of(entry));
  } else {
    row_.table->SetCellValue(saved_value_, row_.row, column_of(entry));
  }
  // Clearing the mark keeps a second Restore from writing the old value again.
  changed_ = false;
}

template <class KIND>
int C_ROW_EDITOR<KIND>::Stored(const C_FIELD_INFO& entry) const {
  return row_.Held() ? row_.table->GetCellValue(row_.row, column_of(entry)) : 0;
}

template <class KIND>
int C_ROW_EDITOR<KIND>::Test(C_FIELD_INFO& entry, int value) {
  // This status is not among the accepted ones, so without a row Validate stores nothing.
  if (!row_.Held()) return STATUS_OUT_OF_RANGE;
  return row_.table->TestCellValue(value, row_.row, column_of(entry), true);
}

template <class KIND>
void C_ROW_EDITOR<KIND>::Put(C_FIELD_INFO& entry, int value) {
  if (!row_.Held()) return;
  // A field left as it was changes nothing: Cancel leaves its cell to whoever changes it.
  if (value == Stored(entry)) return;
  row_.table->SetCellValue(value, row_.row, column_of(entry));
  changed_ = true;
}

template <class KIND>
typename C_ROW_EDITOR<KIND>::ITEM_RANGE C_ROW_EDITOR<KIND>::Range(const C_FIELD_INFO& entry) const {
  ITEM_RANGE range;
  if (row_.Held()) {
    row_.table->GetCellRange(range.minimum, range.maximum, range.step, row_.row, column_of(entry), false);
  }
  return range;
}

template <class KIND>
std::string C_ROW_EDITOR<KIND>::StoredText(const C_FIELD_INFO& entry) const {
  return row_.Held() ? row_.table->GetCellText(row_.row, column_of(entry)) : std::string();
}

template <class KIND>
int C_ROW_EDITOR<KIND>::TestText(C_FIELD_INFO& entry, const std::string& text) {
  if (!row_.Held()) return STATUS_OUT_OF_RANGE;
  return row_.table->TestCellText(text, row_.row, column_of(entry), true);
}

template <class KIND>
void C_ROW_EDITOR<KIND>::PutText(C_FIELD_INFO& entry, const std::string& text) {
  if (!row_.Held() || text == StoredText(entry)) return;
  row_.table->SetCellText(text, row_.row, column_of(entry));
  changed_ = true;
}

// The member bodies live in this source file, so other files can link only the kinds instantiated
// here; a new row kind needs its own line.
template class C_ROW_EDITOR<C_INT_EDITOR>;
template class C_ROW_EDITOR<C_STRING_EDITOR>;
template class C_ROW_EDITOR<C_FREQUENCY_EDITOR>;
template class C_ROW_EDITOR<C_CHECK_BOX_EDITOR>;
template class C_ROW_EDITOR<C_CHOICE_EDITOR>;

// --- the kinds ---------------------------------------------------------------------------------

int C_ROW_INT_EDITOR::Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry) {
  // Accepted is still the integer editor's own, so an entry answered with STATUS_CONFIRM is stored
  // here too.
  return C_SCALAR_EDITOR::Validate(object, ccode, entry);
}

int C_ROW_CHOICE_EDITOR::Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry) {
  // A list that shows no item keeps its value until one is chosen.
  if (!entry.bound_object || !entry.bound_object->Current()) return STATUS_VALID;
  return C_SCALAR_EDITOR::Validate(object, ccode, entry);
}

// The editor is created with new and not kept here, so it belongs to the caller. It has already
// shown its cell when it is returned.
C_FIELD_EDITOR* make_row_editor(C_FIELD_INFO& entry, TABLE_ROW row) {
  switch (entry.kind) {
    case FIELD_KIND::INTEGER: return new C_ROW_INT_EDITOR(entry, row, true);
    case FIELD_KIND::TEXT: return new C_ROW_STRING_EDITOR(entry, row, true);
    case FIELD_KIND::FREQUENCY: return new C_ROW_FREQUENCY_EDITOR(entry, row, true);
    case FIELD_KIND::CHECK_BOX: return new C_ROW_CHECK_BOX_EDITOR(entry, row, true);
    case FIELD_KIND::CHOICE: return new C_ROW_CHOICE_EDITOR(entry, row, true);
    default: return nullptr;
  }
}
