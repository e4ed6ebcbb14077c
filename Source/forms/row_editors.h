#pragma once
// The editors of the conventional details window (their cells print through the row formatters
// of forms/field_format.h). Each editor edits one cell of the conventional channel list: the column its field names, in the row
// the window was opened on (given to the editor), as the editor of its kind edits an item (the
// cell's own test, range and messages). It keeps the cell's value as it was when the window opened, and Cancel puts back
// every cell that the editor changed; OK leaves the cells to the conventional personality form,
// whose OK or Cancel settles the whole list.

#include <string>

#include "forms/scalar_editors.h"
#include "forms/table_widget.h"

template <class KIND>
class C_ROW_EDITOR : public KIND {
 public:
  void Restore(C_FIELD_INFO& entry, bool commit) override;

 protected:
  // Keeps the cell's value; the kind's editor is built without showing it, and shows it once
  // the cell is known.
  C_ROW_EDITOR(C_FIELD_INFO& entry, TABLE_ROW row, bool display_now);
  using typename KIND::ITEM_RANGE;
  using KIND::Stored;  // the kind's other Stored (a choice editor's report of a stored value) stays
  int Stored(const C_FIELD_INFO& entry) const override;
  int Test(C_FIELD_INFO& entry, int value) override;
  void Put(C_FIELD_INFO& entry, int value) override;
  ITEM_RANGE Range(const C_FIELD_INFO& entry) const override;
  std::string StoredText(const C_FIELD_INFO& entry) const override;
  int TestText(C_FIELD_INFO& entry, const std::string& text) override;
  void PutText(C_FIELD_INFO& entry, const std::string& text) override;

 private:
  TABLE_ROW row_;
  int saved_value_ = 0;
  std::string saved_text_;
  bool changed_ = false;
};

class C_ROW_INT_EDITOR : public C_ROW_EDITOR<C_INT_EDITOR> {
 public:
  C_ROW_INT_EDITOR(C_FIELD_INFO& entry, TABLE_ROW row, bool display_now) : C_ROW_EDITOR(entry, row, display_now) {}

 protected:
  // The item's test alone: no question, no refresh of other forms, no range shown again.
  int Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry) override;
};

class C_ROW_STRING_EDITOR : public C_ROW_EDITOR<C_STRING_EDITOR> {
 public:
  C_ROW_STRING_EDITOR(C_FIELD_INFO& entry, TABLE_ROW row, bool display_now) : C_ROW_EDITOR(entry, row, display_now) {}
};

class C_ROW_FREQUENCY_EDITOR : public C_ROW_EDITOR<C_FREQUENCY_EDITOR> {
 public:
  C_ROW_FREQUENCY_EDITOR(C_FIELD_INFO& entry, TABLE_ROW row, bool display_now) : C_ROW_EDITOR(entry, row, display_now) {}
};

class C_ROW_CHECK_BOX_EDITOR : public C_ROW_EDITOR<C_CHECK_BOX_EDITOR> {
 public:
  C_ROW_CHECK_BOX_EDITOR(C_FIELD_INFO& entry, TABLE_ROW row, bool display_now) : C_ROW_EDITOR(entry, row, display_now) {}
};

class C_ROW_CHOICE_EDITOR : public C_ROW_EDITOR<C_CHOICE_EDITOR> {
 public:
  C_ROW_CHOICE_EDITOR(C_FIELD_INFO& entry, TABLE_ROW row, bool display_now) : C_ROW_EDITOR(entry, row, display_now) {}

 protected:
  // A refused choice keeps the focus only when the field is left, not when it is chosen.
  int Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry) override;
};

// The row editor of a field of the details window on the row by its kind, or null for a kind it has
// none of.
C_FIELD_EDITOR* make_row_editor(C_FIELD_INFO& entry, TABLE_ROW row);
