/*
 * Edits the table of self-defined characters in the codeplug through a dot grid, an entry field
 * and a set of commands. The window's Event turns each command into one handler; mouse and
 * keyboard drawing changes only the grid's own cells, which reach the table when Save or Modify
 * packs them into a bitmap. Browsing goes the other way, from a table row through Unpack to the
 * grid. The handlers share the table's current row, which the row reads and writes work on, so it
 * has to be set before them. Successful changes post an event that marks the data as modified.
 */
#include "forms/sdef_char_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "forms/data_window.h"
#include "forms/form_host.h"
#include "kit/canvas.h"
#include "kit/event_manager.h"
#include "kit/international.h"
#include "kit/kit.h"
#include "kit/window_manager.h"
#include "params/sdef_char_table.h"
#include "records/codeplug.h"
#include "services/command_numbers.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"
#include "services/messages.h"

namespace {

constexpr int GRID_LEFT = 1, GRID_TOP = 1;
constexpr int CELL_WIDTH = 2;
// The table holds row 0 and at most 50 characters.
constexpr int MOST_ROWS = 51;

C_SDEF_CHAR_TABLE& characters() { return edit_codeplug.directory.radio_wide.sdef_chars.table; }

// The texts the editor reports, in the running language.
struct REPORT {
  const char* english;
  const char* chinese;
};
constexpr REPORT SAVED{"Save the Self-Defined Character Successfully!\n", "自定义汉字已保存！\n"};
constexpr REPORT NOTHING_TO_SAVE{"The char or the font shall not be empty\n", "汉字和点阵都不能为空\n"};
constexpr REPORT NOT_CHINESE{"The character in input box must be Chinese\n", "输入框中必须是一个汉字\n"};
constexpr REPORT ALREADY_THERE{"Same fonts found in the library,Insert fail!\n", "字库中已有这个汉字，未能添加！\n"};
constexpr REPORT MODIFIED{"Modify the font data successfully\n", "点阵已修改\n"};
constexpr REPORT NOT_FOUND{"Can't find the font in the library\n", "字库中没有这个汉字\n"};
constexpr REPORT NO_DOTS{"The font data can't be empty\n", "点阵不能为空\n"};
constexpr REPORT DELETED{"Deleted the current Self-Defined Character Successfully!\n", "当前自定义汉字已删除！\n"};
constexpr REPORT NOT_DELETED{"Delete current Self-Defined Character Fail!\n", "未能删除当前自定义汉字！\n"};

// The texts end in a line feed, which a box does not show as a line of its own.
void report(const REPORT& text) {
  std::string shown = ui_kit_text(text.english, text.chinese);
  while (!shown.empty() && shown.back() == '\n') shown.pop_back();
  show_message_text(shown, false);
}

void data_modified() {
  if (ui_event_manager) ui_event_manager->Put(UI_EVENT(EVENT_DATA_MODIFIED));
}

// A number as a prompt shows it: at most three characters.
std::string count_text(int number) { return std::to_string(number).substr(0, 3); }

// The two code bytes of the character in the entry field, each less 128 (the table's form).
struct ENTERED {
  bool chinese = false;
  int first = 0, second = 0;
};

// GB2312 bytes have the high bit set, so a real character gives two values of 0 or more: bytes 176
// and 161 become 48 and 33. A missing byte counts as 0 and gives -128, and an ASCII byte also
// comes out negative, which Save tests for. A null field reads as empty text.
ENTERED entered_character(const UI_WINDOW_OBJECT* field) {
  const std::string text = field ? field->Text() : std::string();
  ENTERED e;
  e.chinese = ui_gb2312_character(text);
  const auto byte = [&text](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0; };
  e.first = byte(0) - 128;
  e.second = byte(1) - 128;
  return e;
}

// The row (1..count-1) that holds a character, or 0.
int row_of(int first, int second) {
  C_SDEF_CHAR_TABLE& table = characters();
  // The search skips row 0, which leaves 0 free to mean that nothing was found. Columns 8 and 9
  // hold the codes in the same reduced form as ENTERED.
  for (int row = 1; row < table.GetRowCount(); ++row) {
    if (table.GetCellValue(row, 8) == first && table.GetCellValue(row, 9) == second) return row;
  }
  return 0;
}

C_SDEF_CHAR_TABLE::PATTERN pattern_of(const C_CHAR_GRID::BITMAP& bitmap) {
  C_SDEF_CHAR_TABLE::PATTERN pattern{};
  std::copy(bitmap.begin(), bitmap.end(), pattern.begin());
  return pattern;
}

bool empty(const C_CHAR_GRID::BITMAP& bitmap) {
  return std::all_of(bitmap.begin(), bitmap.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace

long int_power(long base, int exponent) {
  long result = 1;
  for (int i = 0; i < exponent; ++i) result *= base;
  return result;
}

// --- the grid ----------------------------------------------------------------------------------

C_CHAR_GRID::C_CHAR_GRID(int left, int top) : UI_WINDOW_OBJECT(0) {
  // The extra column and line on each side are the frame. At left 1 and top 1 the right edge is 1
  // + 16 + 1 = 18 and the bottom 1 + 8 + 1 = 10.
  relative = {left, top, left + SIZE * CELL_WIDTH + 1, top + SIZE + 1};
  stringID = "WFD_CHAR_GRID";
}

void C_CHAR_GRID::Pack(BITMAP& bitmap) const {
  for (int r = 0; r < SIZE; ++r) {
    long byte = 0;
    for (int c = 0; c < SIZE; ++c) {
      // Column 0 adds 128 and column 7 adds 1, so a row with just its two outer dots set packs to
      // 129.
      if (Cell(r, c)) byte += int_power(2, SIZE - 1 - c);
    }
    bitmap[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(byte);
  }
}

// The inverse of Pack with the same bit order. It overwrites all cells, so dots drawn but not
// stored are lost.
void C_CHAR_GRID::Unpack(const BITMAP& bitmap) {
  for (int r = 0; r < SIZE; ++r) {
    for (int c = 0; c < SIZE; ++c) {
      cells_[static_cast<std::size_t>(r * SIZE + c)] = (bitmap[static_cast<std::size_t>(r)] & int_power(2, SIZE - 1 - c)) != 0;
    }
  }
  Redisplay();
}

void C_CHAR_GRID::Clear() {
  cells_.fill(false);
  Redisplay();
}

void C_CHAR_GRID::Set(int row, int column) {
  bool& cell = cells_[static_cast<std::size_t>(row * SIZE + column)];
  // A drag reports the same cell repeatedly; a cell already set needs no redraw.
  if (cell) return;
  cell = true;
  Redisplay();
}

bool C_CHAR_GRID::CellAt(const UI_POSITION& position, int& row, int& column) const {
  const UI_REGION region = ScreenRegion();
  // Subtracting 1 steps over the frame, so 0 is the first dot column. An offset of 5 columns lies
  // in cell 5 / 2 = 2, while lines map to rows one to one.
  const int x = position.column - region.left - 1;
  const int y = position.line - region.top - 1;
  // The frame and places outside the grid are no cell; row and column then stay untouched, so a
  // drag that leaves the grid sets nothing.
  if (x < 0 || y < 0 || x >= SIZE * CELL_WIDTH || y >= SIZE) return false;
  row = y;
  column = x / CELL_WIDTH;
  return true;
}

int C_CHAR_GRID::Event(const UI_EVENT& event) {
  switch (event.type) {
    case L_BEGIN_SELECT:
    case L_CONTINUE_SELECT: {
      int row = 0, column = 0;
      if (IsNonSelectable() || !CellAt(event.position, row, column)) return 0;
      cursor_row_ = row;
      cursor_column_ = column;
      Set(row, column);
      // Set redraws only when the cell changes, but the cursor may have moved onto a cell that was
      // already set.
      Redisplay();
      return 0;
    }
    case L_UP:
    case L_DOWN:
    case L_LEFT:
    case L_RIGHT: {
      const int down = event.type == L_DOWN ? 1 : event.type == L_UP ? -1 : 0;
      const int right = event.type == L_RIGHT ? 1 : event.type == L_LEFT ? -1 : 0;
      // The cursor stops at the edges and does not wrap round.
      cursor_row_ = std::clamp(cursor_row_ + down, 0, SIZE - 1);
      cursor_column_ = std::clamp(cursor_column_ + right, 0, SIZE - 1);
      Redisplay();
      return 0;
    }
    case E_KEY:
      // Only a plain Space draws. Other keys are answered as unknown here and do not reach the
      // base class.
      if (event.key != ' ' || event.modifiers) return S_UNKNOWN;
      Set(cursor_row_, cursor_column_);
      return 0;
    default:
      return UI_WINDOW_OBJECT::Event(event);
  }
}

void C_CHAR_GRID::Draw(const UI_CANVAS& canvas) {
  const bool focused = ShowsFocus();
  canvas.Fill(ATTR::NORMAL);
  canvas.Box({0, 0, canvas.Width() - 1, canvas.Height() - 1}, focused ? ATTR::BOLD : ATTR::NORMAL);
  for (int r = 0; r < SIZE; ++r) {
    for (int c = 0; c < SIZE; ++c) {
      const bool set = Cell(r, c);
      const bool cursor = focused && r == cursor_row_ && c == cursor_column_;
      std::uint8_t attr = set ? ATTR::REVERSE : ATTR::DIM;
      // The cursor trades DIM for BOLD but keeps REVERSE, so a set cell still looks set under the
      // brackets.
      if (cursor) attr = static_cast<std::uint8_t>((attr & ~ATTR::DIM) | ATTR::BOLD);
      // Each of the three texts is two characters wide to match CELL_WIDTH; a change to one needs
      // a change to the other.
      canvas.Text(1 + c * CELL_WIDTH, 1 + r, cursor ? "[]" : set ? "  " : " .", attr);
    }
  }
}

// --- the window --------------------------------------------------------------------------------

C_SDEF_CHAR_WINDOW::C_SDEF_CHAR_WINDOW(int window_number, C_FORM_HOST& host)
    : C_WINDOW(form_window_name(window_number) ? form_window_name(window_number) : ""),
      host_(host),
      window_number_(window_number) {
  // After a failed load grid_ stays null and the window is not added to the manager. The handlers
  // use grid_ without a check, so they need a loaded window.
  if (!CheckLoaded()) return;
  grid_ = new C_CHAR_GRID(GRID_LEFT, GRID_TOP);
  // The grid comes first in the Tab order: the window's other objects follow it.
  std::vector<UI_WINDOW_OBJECT*> others;
  // The children are collected before any is moved, because relinking changes the chain that Next
  // walks.
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) others.push_back(child);
  Add(grid_);
  for (UI_WINDOW_OBJECT* child : others) {
    if (child->Hidden()) continue;  // the frame's parts keep their place
    Link(child, nullptr);  // to the end, after the grid
  }
  if (ui_window_manager) {
    ui_window_manager->Center(this);
    ui_window_manager->Add(this);
  }
  // One editor at a time: the menu brings an open one to the front.
  host_.SetOpenWindow(window_number_, this);
  hotKey = 255;
  // With row 0 current, the first Next shows row 1, and Delete refuses until a character has been
  // chosen.
  characters().SetCurrent(0);
  ShowCounts(-1);
}

void C_SDEF_CHAR_WINDOW::ShowCounts(int current) {
  const int count = characters().GetRowCount();
  if (UI_WINDOW_OBJECT* all = FindChild("WFP_DATAALL")) {
    // Row 0 is not counted: 4 rows are 3 characters. The lower bound keeps an empty table from
    // showing -1.
    all->SetText(count_text(std::max(count - 1, 0)));
    all->Redisplay();
  }
  if (UI_WINDOW_OBJECT* shown = FindChild("WFP_CURRENT_DATA")) {
    shown->SetText(current < 0 ? std::string() : count_text(current));
    shown->Redisplay();
  }
}

void C_SDEF_CHAR_WINDOW::ShowCurrent() {
  C_SDEF_CHAR_TABLE::PATTERN pattern{};
  C_SDEF_CHAR_TABLE::CODES codes{};
  characters().GetCurrentRow(pattern, codes);
  C_CHAR_GRID::BITMAP bitmap{};
  for (int r = 0; r < C_CHAR_GRID::SIZE; ++r) bitmap[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(pattern[static_cast<std::size_t>(r)]);
  grid_->Unpack(bitmap);
  if (UI_WINDOW_OBJECT* field = FindChild("WFB_CHAR")) {
    std::string text;
    // A row without codes (row 0) stands for no character.
    if (codes[0] != 0 || codes[1] != 0) text = {static_cast<char>(codes[0] + 128), static_cast<char>(codes[1] + 128)};
    field->SetText(text);
    field->Redisplay();
  }
}

void C_SDEF_CHAR_WINDOW::Next() {
  const int i = characters().GetCurrent();
  // The last character is in row count - 1. A table that is empty or holds only row 0 stops here
  // as well.
  if (i >= characters().GetRowCount() - 1) {
    message_box_format(MSG_TABLE_FULL, 0);
    return;
  }
  characters().SetCurrent(i + 1);
  ShowCurrent();
  ShowCounts(i + 1);
}

void C_SDEF_CHAR_WINDOW::Previous() {
  const int i = characters().GetCurrent();
  // Row 1 is the first character, so there is no step back to row 0. This also covers the state in
  // which no character is shown.
  if (i <= 1) {
    message_box_format(MSG_CANNOT_DELETE, 0);
    return;
  }
  characters().SetCurrent(i - 1);
  ShowCurrent();
  ShowCounts(i - 1);
}

// Resets only what is shown and the current row; the table's contents stay and no change is
// reported.
void C_SDEF_CHAR_WINDOW::ClearCharacter() {
  grid_->Clear();
  if (UI_WINDOW_OBJECT* field = FindChild("WFB_CHAR")) {
    field->SetText("");
    field->Redisplay();
  }
  characters().SetCurrent(0);
  ShowCounts(-1);
}

void C_SDEF_CHAR_WINDOW::Save() {
  C_CHAR_GRID::BITMAP bitmap{};
  grid_->Pack(bitmap);
  const ENTERED e = entered_character(FindChild("WFB_CHAR"));
  // All checks come before the first append, so a refused entry leaves the table as it was.
  if (e.second < 0 || !e.chinese) {
    report(NOT_CHINESE);
    return;
  }
  if (empty(bitmap) || e.first < 0) {
    report(NOTHING_TO_SAVE);
    return;
  }
  C_SDEF_CHAR_TABLE& table = characters();
  if (table.GetRowCount() >= MOST_ROWS) {
    message_box_format(MSG_TABLE_FULL, 0);
    return;
  }
  // Codes must stay unique: row_of finds the first match only, so Modify could never reach a
  // second row with the same character.
  if (row_of(e.first, e.second) != 0) {
    report(ALREADY_THERE);
    return;
  }
  // Row 0 stands for no character: a table without it gets it first, so that the character is
  // not taken for none.
  const bool placeholder = table.GetRowCount() > 0 || table.AppendRow();
  if (placeholder && table.AppendRow()) {
    // Writes to the row that AppendRow leaves current, as no SetCurrent comes between the two
    // calls.
    table.SetCurrentRow(pattern_of(bitmap), {e.first, e.second});
    data_modified();
    report(SAVED);
  }
  const int n = table.GetRowCount();
  // The last row becomes current: with 5 rows that is row 4, the character just added.
  table.SetCurrent(n - 1);
  ShowCounts(n - 1);
}

void C_SDEF_CHAR_WINDOW::Modify() {
  const ENTERED e = entered_character(FindChild("WFB_CHAR"));
  // The row is found by the character in the entry field, not by the current row, so a character
  // can be redrawn without browsing to it first. An entry that is not Chinese counts as not found.
  const int k = e.chinese ? row_of(e.first, e.second) : 0;
  if (k == 0) {
    report(NOT_FOUND);
    return;
  }
  C_CHAR_GRID::BITMAP bitmap{};
  grid_->Pack(bitmap);
  if (empty(bitmap)) {
    report(NO_DOTS);
    return;
  }
  C_SDEF_CHAR_TABLE& table = characters();
  table.SetCurrent(k);
  // The codes written equal those already in the row, since the row was found by them; only the
  // dots change.
  table.SetCurrentRow(pattern_of(bitmap), {e.first, e.second});
  data_modified();
  report(MODIFIED);
  table.SetCurrent(k);
  ShowCounts(k);
}

// Works on the current row and ignores the entry field, unlike Modify.
void C_SDEF_CHAR_WINDOW::Delete() {
  C_SDEF_CHAR_TABLE& table = characters();
  const int i = table.GetCurrent();
  int n = table.GetRowCount();
  // Protects row 0, which is current when no character is shown.
  if (i <= 0 || n <= 1) {
    report(NOT_DELETED);
    return;
  }
  const bool ok = table.DeleteRow(i) != 0;
  if (ok) --n;
  // The next character moves into row 1 when the first goes.
  const int current = i == 1 && n != 1 ? i : i - 1;
  table.SetCurrent(current);
  if (!ok) {
    report(NOT_DELETED);
    return;
  }
  data_modified();
  report(DELETED);
  n = table.GetRowCount();
  ShowCounts(n == 1 ? -1 : current);
  // Only row 0 is left, so the grid and the entry field are blanked instead of showing a row.
  if (n == 1) {
    ClearCharacter();
  } else {
    ShowCurrent();
  }
}

int C_SDEF_CHAR_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case CMD_NEXT_PERSONALITY: Next(); return 0;
    case CMD_PREVIOUS_PERSONALITY: Previous(); return 0;
    case CMD_CLEAR_CHARACTER: ClearCharacter(); return 0;
    case CMD_MODIFY_CHARACTER: Modify(); return 0;
    case CMD_INSERT_ROW_AT: Save(); return 0;
    case CMD_DELETE_ROW: Delete(); return 0;
    // Cancel takes nothing back: stored changes are already in the table, and only dots not yet
    // stored are lost. The close is posted to this window as an event rather than carried out
    // inside its own handler.
    case CMD_CANCEL: {
      UI_EVENT close(S_CLOSE);
      close.target = this;
      if (ui_event_manager) ui_event_manager->Put(close);
      return 0;
    }
    default: return C_WINDOW::Event(event);
  }
}
