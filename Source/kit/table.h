#pragma once
// The table: a viewport of records drawn from one record template. The table builds its parts
// from its own record in the window file: an optional column header (a UIW_TABLE_HEADER of
// prompts, shown along the top), an optional row header (a UIW_TABLE_HEADER holding a
// UIW_TABLE_RECORD whose first child is a prompt, shown left of each record), the record
// template (a UIW_TABLE_RECORD whose children are the column fields) and an optional scroll bar.
//
// The table holds no data. For every record it draws it first sends S_TABLE_RECORD_DRAWN
// (-700, the record number in the event's data) with the template (or the row header's record)
// as the object to the template's user function, or to the table's when the template has none,
// so that the program fills the template from the record's values. The current record is the
// live one: its template objects take the focus and the input, and keep what was typed while the
// other records are drawn; only the live record shows the focused column.
//
// The up and down arrows, PgUp and PgDn move the current record (the focused column field hears
// S_NON_CURRENT before the move and S_CURRENT after it); the viewport scrolls with it. The wheel
// and the scroll bar scroll the viewport; a click on a record makes it current.

#include <vector>

#include "kit/window_object.h"

class UIW_TABLE_RECORD : public UI_WINDOW_OBJECT {
 public:
  UIW_TABLE_RECORD() : UI_WINDOW_OBJECT(ID::TABLE_RECORD) {}
  bool FillsArea() const override { return Parent() && Parent()->TypeID() != ID::WINDOW; }
  void Draw(const UI_CANVAS& canvas) override;
  void FocusStops(std::vector<UI_WINDOW_OBJECT*>& stops) override;
};

class UIW_TABLE_HEADER : public UI_WINDOW_OBJECT {
 public:
  UIW_TABLE_HEADER() : UI_WINDOW_OBJECT(ID::TABLE_HEADER) {}
  bool FillsArea() const override { return true; }
  void Draw(const UI_CANVAS& canvas) override;
  // The record of a row header (null for a column header).
  UI_WINDOW_OBJECT* RowRecord() const;
};

class UIW_TABLE : public UI_WINDOW_OBJECT {
 public:
  UIW_TABLE() : UI_WINDOW_OBJECT(ID::TABLE) {}
  bool Load(const OBJECT_RECORD& record) override;
  UI_WINDOW_OBJECT* Add(UI_WINDOW_OBJECT* object) override;
  void* Information(int request, void* data, int object_type = 0) override;
  int Event(const UI_EVENT& event) override;
  void Draw(const UI_CANVAS& canvas) override;
  void DrawChildren(const UI_CANVAS& canvas) override;
  UI_REGION ChildArea(const UI_WINDOW_OBJECT& child, int width, int height) const override;
  UI_WINDOW_OBJECT* HitTest(const UI_POSITION& position, const UI_CANVAS& canvas) override;
  // The table takes the focus itself when it has no rows, or when its rows hold nothing to edit
  // (a list of rows to choose from): the arrows then move its current row, shown reversed.
  bool CanFocus() const override { return !IsNonSelectable() && (count_ == 0 || !template_ || PicksRows()); }
  void FocusStops(std::vector<UI_WINDOW_OBJECT*>& stops) override;
  bool ScrollInfo(int& position, int& total, int& shown) const override;
  void Scroll(int lines) override;

  // The parts.
  UI_WINDOW_OBJECT* RecordTemplate() const { return template_; }
  UI_WINDOW_OBJECT* ColumnHeader() const { return column_header_; }
  UI_WINDOW_OBJECT* RowHeader() const { return row_header_; }

  // Records (request 1705 answers the count). Changing them redraws the table.
  int RecordCount() const { return count_; }
  void SetRecordCount(int count);
  void AppendRecord();
  void RemoveRecord(int record);
  // The current record, -1 when the table has none; setting it loads it into the template.
  int CurrentRecord() const { return current_record_; }
  void SetCurrentRecord(int record);
  // Loads the current record again and redraws every record.
  void RedrawRecords();
  // Records shown at once.
  int VisibleRecords() const;

 protected:
  // A part that leaves is found no more; the table's parts are found again.
  void ChildLeft(int type, UI_WINDOW_OBJECT* following, bool was_current) override;
  // Asks the program to fill a record's objects for a record number.
  void RecordDrawn(UI_WINDOW_OBJECT* record, int number);
  // Moves the current record as the user does.
  void MoveTo(int record);

 private:
  void FindParts();
  // Rows are there and none of their objects can take the focus.
  bool PicksRows() const;
  int HeaderLines() const;
  int RowHeaderWidth() const;
  int RecordLines() const;
  int RecordsWidth(int width) const;
  void KeepShown();
  void LoadCurrent();

  UI_WINDOW_OBJECT* template_ = nullptr;
  UI_WINDOW_OBJECT* column_header_ = nullptr;
  UI_WINDOW_OBJECT* row_header_ = nullptr;
  UI_WINDOW_OBJECT* scroll_bar_ = nullptr;
  int count_ = 0;
  int current_record_ = -1;
  int first_shown_ = 0;
};
