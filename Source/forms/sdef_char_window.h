#pragma once
// The self-defined character editor: the radio's own Chinese characters (record 0xA9), each an
// 8 x 8 dot bitmap with its two GB2312 code bytes, browsed, drawn, added, changed and deleted
// directly in edit_codeplug's character table (there is no OK or Cancel: every change takes effect
// at once). Row 0 of the table is never a character: the characters are rows 1 to count - 1.
//
// The dots are drawn on C_CHAR_GRID: 8 x 8 square cells of two columns each, set cells filled. A
// mouse press or drag sets the cells it passes over; from the keyboard the arrows move a cell
// cursor and Space sets the cell under it. Cells are cleared only all at once.

#include <array>
#include <cstdint>

#include "forms/window.h"

class C_CHAR_GRID : public UI_WINDOW_OBJECT {
 public:
  static constexpr int SIZE = 8;
  using BITMAP = std::array<std::uint8_t, SIZE>;

  // A grid with its top left corner (its frame) at that place of its parent.
  C_CHAR_GRID(int left, int top);
  int Event(const UI_EVENT& event) override;
  void Draw(const UI_CANVAS& canvas) override;
  bool CanFocus() const override { return !IsNonSelectable() && !IsViewOnly(); }

  // Byte r is dot row r from the top; bit 7 is the leftmost dot.
  void Pack(BITMAP& bitmap) const;
  void Unpack(const BITMAP& bitmap);
  void Clear();
  bool Cell(int row, int column) const { return cells_[static_cast<std::size_t>(row * SIZE + column)]; }
  int CursorRow() const { return cursor_row_; }
  int CursorColumn() const { return cursor_column_; }

 private:
  void Set(int row, int column);
  // The cell under a screen position, false when there is none.
  bool CellAt(const UI_POSITION& position, int& row, int& column) const;

  std::array<bool, SIZE * SIZE> cells_{};
  int cursor_row_ = 0;
  int cursor_column_ = 0;
};

// base to the power exponent by repeated multiplication (1 for an exponent of 0 or below).
long int_power(long base, int exponent);

class C_FORM_HOST;

class C_SDEF_CHAR_WINDOW : public C_WINDOW {
 public:
  // Loads the window; when it loaded, adds the grid, centres itself and attaches itself to the
  // window manager. The table's current character becomes row 0 (none).
  C_SDEF_CHAR_WINDOW(int window_number, C_FORM_HOST& host);
  int Event(const UI_EVENT& event) override;

  C_CHAR_GRID* Grid() const { return grid_; }

 private:
  void Next();
  void Previous();
  void ClearCharacter();
  void Save();
  void Modify();
  void Delete();
  // Shows the current character: its dots and the character itself.
  void ShowCurrent();
  // The number of characters and the number of the current one (empty: none shown).
  void ShowCounts(int current);

  C_FORM_HOST& host_;
  int window_number_;
  C_CHAR_GRID* grid_ = nullptr;
};
