/*
 * Shows many records through a single template, which is refilled by the program's user function
 * for one record after another while drawing. The table itself keeps three numbers, the record
 * count, the current record and the first record shown, and the changes to them end in a redraw.
 * Keys and clicks go through MoveTo, which lets the focused field finish with the old record
 * before SetCurrentRecord scrolls, loads and redraws. Drawing borrows the template for the other
 * records, so it saves the live record's objects first and restores them before drawing that
 * record last.
 */
#include "kit/table.h"

#include <algorithm>

#include "kit/canvas.h"
#include "kit/kit.h"
#include "kit/window.h"

namespace {

// Saves parents before children. The reference to the new last state is used before the descent,
// because deeper calls grow the vector and may move its elements. A null object adds nothing,
// which covers a table without a row header.
void save_tree(UI_WINDOW_OBJECT* object, std::vector<UI_OBJECT_STATE>& states) {
  if (!object) return;
  states.emplace_back();
  object->SaveState(states.back());
  for (UI_WINDOW_OBJECT* child = object->First(); child; child = child->Next()) save_tree(child, states);
}

// The other records pass through the template unfocused: only the live record shows the focus.
void clear_current(UI_WINDOW_OBJECT* object) {
  object->woStatus &= static_cast<std::uint16_t>(~WOS_CURRENT);
  for (UI_WINDOW_OBJECT* child = object->First(); child; child = child->Next()) clear_current(child);
}

// Corners are inclusive, so a right edge of -1 with a left edge of 0 makes an empty region.
constexpr UI_REGION NOWHERE{0, 0, -1, -1};

}  // namespace

void UIW_TABLE_RECORD::Draw(const UI_CANVAS& canvas) { canvas.Fill(ATTR::NORMAL); }

// The record itself is no stop; it passes the question on to its children. A non-selectable record
// therefore hides all its fields from the focus.
void UIW_TABLE_RECORD::FocusStops(std::vector<UI_WINDOW_OBJECT*>& stops) {
  if (IsNonSelectable()) return;
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) child->FocusStops(stops);
}

void UIW_TABLE_HEADER::Draw(const UI_CANVAS& canvas) { canvas.Fill(ATTR::NORMAL); }

// The first child alone tells the two kinds of header apart, and FindParts relies on this.
UI_WINDOW_OBJECT* UIW_TABLE_HEADER::RowRecord() const {
  return First() && First()->TypeID() == ID::TABLE_RECORD ? First() : nullptr;
}

bool UIW_TABLE::Load(const OBJECT_RECORD& record) {
  const bool loaded = UI_WINDOW_OBJECT::Load(record);
  FindParts();
  return loaded;
}

UI_WINDOW_OBJECT* UIW_TABLE::Add(UI_WINDOW_OBJECT* object) {
  UI_WINDOW_OBJECT::Add(object);
  FindParts();
  return object;
}

// The parts are plain pointers to children, so they are looked up again before one that left can
// be used.
void UIW_TABLE::ChildLeft(int, UI_WINDOW_OBJECT*, bool) { FindParts(); }

// Starts from null so that a part no longer among the children is forgotten. Where several
// children fit a part, the first one is taken.
void UIW_TABLE::FindParts() {
  template_ = column_header_ = row_header_ = scroll_bar_ = nullptr;
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) {
    if (child->TypeID() == ID::TABLE_RECORD && !template_) template_ = child;
    if (child->TypeID() == ID::SCROLL_BAR && !scroll_bar_) scroll_bar_ = child;
    if (child->TypeID() == ID::TABLE_HEADER) {
      if (static_cast<UIW_TABLE_HEADER*>(child)->RowRecord()) {
        if (!row_header_) row_header_ = child;
      } else if (!column_header_) {
        column_header_ = child;
      }
    }
  }
  SetCurrentChild(template_);
}

void* UIW_TABLE::Information(int request, void* data, int object_type) {
  if (request == I_GET_RECORD_COUNT) return ui_answer_value(data, count_);
  return UI_WINDOW_OBJECT::Information(request, data, object_type);
}

int UIW_TABLE::HeaderLines() const { return column_header_ ? std::max(column_header_->relative.Height(), 1) : 0; }
int UIW_TABLE::RowHeaderWidth() const { return row_header_ ? std::max(row_header_->relative.Width(), 0) : 0; }
// Never below 1, since VisibleRecords and the click in Event divide by it.
int UIW_TABLE::RecordLines() const { return template_ ? std::max(template_->relative.Height(), 1) : 1; }
// The scroll bar takes one column: a width of 40 with a row header of 6 and a scroll bar leaves
// 33.
int UIW_TABLE::RecordsWidth(int width) const { return width - RowHeaderWidth() - (scroll_bar_ ? 1 : 0); }

// A record that fits only in part is not counted: height 10 less 1 header line, with records of 2
// lines, gives 9 / 2 = 4. The answer is at least 1 even in a table too low for a record.
int UIW_TABLE::VisibleRecords() const {
  return std::max((relative.Height() - HeaderLines()) / RecordLines(), 1);
}

// Scrolls by the least that shows the current record: with 4 visible from record 0, current record
// 6 makes 3 the first shown. The last clamp avoids blank rows after the count shrinks, and gives 0
// when all records fit.
void UIW_TABLE::KeepShown() {
  const int visible = VisibleRecords();
  if (current_record_ >= 0) {
    if (current_record_ < first_shown_) first_shown_ = current_record_;
    if (current_record_ >= first_shown_ + visible) first_shown_ = current_record_ - visible + 1;
  }
  first_shown_ = std::clamp(first_shown_, 0, std::max(count_ - visible, 0));
}

void UIW_TABLE::RecordDrawn(UI_WINDOW_OBJECT* record, int number) {
  if (!record) return;
  UI_EVENT event(S_TABLE_RECORD_DRAWN, number);
  event.object = record;
  if (record->userFunction) {
    record->UserFunction(event, S_TABLE_RECORD_DRAWN);
  } else if (userFunction) {
    userFunction(record, event, S_TABLE_RECORD_DRAWN);
  }
}

void UIW_TABLE::LoadCurrent() {
  if (current_record_ >= 0) RecordDrawn(template_, current_record_);
}

// A table that gets its first records goes from current record -1 to 0 through the clamp. Count
// and current record are set before KeepShown and LoadCurrent, which read them.
void UIW_TABLE::SetRecordCount(int count) {
  count_ = std::max(count, 0);
  if (count_ == 0) {
    current_record_ = -1;
  } else {
    current_record_ = std::clamp(current_record_, 0, count_ - 1);
  }
  KeepShown();
  LoadCurrent();
  Redisplay();
}

void UIW_TABLE::AppendRecord() { SetRecordCount(count_ + 1); }

// Keeps the same record current when an earlier one goes: current 5 becomes 4 when record 2 is
// removed. If the current one goes, its number stays and now means the next record, or the new
// last one. The user function is asked for the current record before this returns, so the
// program's own data must already be renumbered.
void UIW_TABLE::RemoveRecord(int record) {
  if (record < 0 || record >= count_) return;
  if (current_record_ > record) --current_record_;
  SetRecordCount(count_ - 1);
}

void UIW_TABLE::SetCurrentRecord(int record) {
  current_record_ = count_ == 0 ? -1 : std::clamp(record, 0, count_ - 1);
  KeepShown();
  LoadCurrent();
  Redisplay();
}

void UIW_TABLE::RedrawRecords() {
  LoadCurrent();
  Redisplay();
}

void UIW_TABLE::MoveTo(int record) {
  if (count_ == 0) return;
  record = std::clamp(record, 0, count_ - 1);
  // At either end of the list the clamp gives the same record, and the field then hears no
  // S_NON_CURRENT.
  if (record == current_record_) return;
  auto* window = dynamic_cast<UIW_WINDOW*>(Window());
  UI_WINDOW_OBJECT* focus = window ? window->FocusObject() : nullptr;
  const bool in_record = focus && template_ && focus != template_ && focus->Inside(template_);
  // The field stores its entry into the record it leaves.
  if (in_record) focus->Event(UI_EVENT(S_NON_CURRENT));
  SetCurrentRecord(record);
  // The user functions called on the way may have moved the focus, so it is checked again before
  // the field is told.
  if (in_record && window && window->FocusObject() == focus) focus->Event(UI_EVENT(S_CURRENT));
}

bool UIW_TABLE::ScrollInfo(int& position, int& total, int& shown) const {
  position = first_shown_;
  total = count_;
  shown = VisibleRecords();
  return true;
}

// Leaves the current record alone, so it can scroll out of view; ChildArea then gives the template
// an empty region.
void UIW_TABLE::Scroll(int lines) {
  const int first = std::clamp(first_shown_ + lines, 0, std::max(count_ - VisibleRecords(), 0));
  if (first == first_shown_) return;
  first_shown_ = first;
  Redisplay();
}

int UIW_TABLE::Event(const UI_EVENT& event) {
  switch (event.type) {
    case L_UP:
    case L_DOWN:
      if (count_ == 0) return S_UNKNOWN;
      MoveTo(current_record_ + (event.type == L_DOWN ? 1 : -1));
      return 0;
    case L_PGUP:
    case L_PGDN:
      if (count_ == 0) return S_UNKNOWN;
      MoveTo(current_record_ + (event.type == L_PGDN ? 1 : -1) * VisibleRecords());
      return 0;
    case L_WHEEL:
      Scroll(static_cast<int>(event.data) * 3);
      return 0;
    case L_BEGIN_SELECT: {
      const UI_REGION region = ScreenRegion();
      const int line = event.position.line - region.top - HeaderLines();
      if (line < 0 || count_ == 0) return 0;
      const int record = first_shown_ + line / RecordLines();
      if (record >= count_) return 0;
      MoveTo(record);
      // The field under the pointer takes the focus.
      auto* window = dynamic_cast<UIW_WINDOW*>(Window());
      if (!template_ || !window) return 0;
      // Comes after MoveTo because the template's area follows the current record: it must already
      // lie on the clicked row.
      UI_WINDOW_OBJECT* hit = template_->HitTest(event.position, template_->Canvas(ui_screen_grid()));
      while (hit && hit != template_ && !hit->CanFocus()) hit = hit->Parent();
      if (hit && hit != template_) {
        window->MakeCurrent(hit);
        // The click is passed on only if the field really got the focus.
        if (window->FocusObject() == hit) hit->Event(event);
      } else if (CanFocus()) {
        window->MakeCurrent(this);
      }
      return 0;
    }
    default:
      return UI_WINDOW_OBJECT::Event(event);
  }
}

void UIW_TABLE::FocusStops(std::vector<UI_WINDOW_OBJECT*>& stops) {
  if (IsNonSelectable()) return;
  // No stop among the rows (or no rows): the table takes the focus itself (CanFocus), known here
  // without walking the rows again.
  const std::size_t before = stops.size();
  if (count_ > 0 && template_) template_->FocusStops(stops);
  if (stops.size() == before) stops.push_back(this);
}

bool UIW_TABLE::PicksRows() const {
  if (!template_ || count_ == 0) return false;
  std::vector<UI_WINDOW_OBJECT*> stops;
  template_->FocusStops(stops);
  return stops.empty();
}

void UIW_TABLE::Draw(const UI_CANVAS& canvas) { canvas.Fill(IsDisabled() ? ATTR::DIM : ATTR::NORMAL); }

UI_REGION UIW_TABLE::ChildArea(const UI_WINDOW_OBJECT& child, int width, int height) const {
  const int left = RowHeaderWidth();
  const int right = left + RecordsWidth(width) - 1;
  if (&child == column_header_) return {left, 0, right, HeaderLines() - 1};
  if (&child == scroll_bar_) return {width - 1, HeaderLines(), width - 1, height - 1};
  if (&child == template_ && current_record_ >= first_shown_ && current_record_ < first_shown_ + VisibleRecords()) {
    const int top = HeaderLines() + (current_record_ - first_shown_) * RecordLines();
    return {left, top, right, top + RecordLines() - 1};
  }
  return NOWHERE;
}

void UIW_TABLE::DrawChildren(const UI_CANVAS& canvas) {
  if (column_header_) column_header_->DrawTree(ChildCanvas(canvas, *column_header_));
  if (scroll_bar_) scroll_bar_->DrawTree(ChildCanvas(canvas, *scroll_bar_));
  UI_WINDOW_OBJECT* row_record = row_header_ ? static_cast<UIW_TABLE_HEADER*>(row_header_)->RowRecord() : nullptr;
  const UI_CANVAS nowhere = canvas.Sub(NOWHERE);
  if (!template_) {
    if (row_header_) row_header_->DrawTree(nowhere);
    return;
  }
  // The live record's objects are kept while the other records pass through them.
  std::vector<UI_OBJECT_STATE> saved;
  save_tree(template_, saved);
  save_tree(row_record, saved);
  clear_current(template_);
  const int lines = RecordLines();
  const int left = RowHeaderWidth();
  const int width = RecordsWidth(canvas.Width());
  const int visible = VisibleRecords();
  for (int i = 0; i < visible && first_shown_ + i < count_; ++i) {
    const int record = first_shown_ + i;
    const int top = HeaderLines() + i * lines;
    if (row_record) {
      // Done before the current record is skipped, so that row gets its header too.
      RecordDrawn(row_record, record);
      row_record->DrawTree(canvas.Sub({0, top, left - 1, top + lines - 1}));
    }
    if (record == current_record_) continue;
    RecordDrawn(template_, record);
    template_->DrawTree(canvas.Sub({left, top, left + width - 1, top + lines - 1}));
  }
  // Must come before the template is drawn for the live record, which would otherwise show the
  // values of the record filled in last.
  for (const UI_OBJECT_STATE& state : saved) state.object->RestoreState(state);
  template_->DrawTree(ChildCanvas(canvas, *template_));
  // A table that has the focus itself shows it on its current row.
  if (ShowsFocus()) {
    auto* window = dynamic_cast<UIW_WINDOW*>(Window());
    if (window && window->FocusObject() == this && PicksRows()) {
      canvas.Mark(ChildArea(*template_, canvas.Width(), canvas.Height()), ATTR::REVERSE);
    }
  }
  if (row_header_) row_header_->DrawTree(nowhere);
}

// A hit on the template's bare background or on a header counts as the table, whose Event then
// works out the record from the line.
UI_WINDOW_OBJECT* UIW_TABLE::HitTest(const UI_POSITION& position, const UI_CANVAS& canvas) {
  if (!canvas.Clip().Overlap(position)) return nullptr;
  if (scroll_bar_) {
    if (UI_WINDOW_OBJECT* hit = scroll_bar_->HitTest(position, ChildCanvas(canvas, *scroll_bar_))) return hit;
  }
  if (template_) {
    UI_WINDOW_OBJECT* hit = template_->HitTest(position, ChildCanvas(canvas, *template_));
    if (hit && hit != template_) return hit;
  }
  return this;
}
