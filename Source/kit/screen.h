#pragma once
// The screen: one grid of character cells that every view draws into, with the damage of each
// line (which cells changed since the terminal was last brought up to date) and the caret.
//
// Cells hold codes of the window file's encoding (see international.h): a double-width character
// takes two cells, its code in the left one and the right one marked as its continuation; a
// double-byte character the terminal draws one cell wide takes one cell, as ASCII does. Writes
// are width-safe: writing over either half of a double-width character turns its other half into
// a space, and a double-width character cut by the clip edge shows a space in its visible half,
// so that no stray half ever stands on the screen. A system text (UTF-8, see international.h) is
// written in cells that hold its characters themselves.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/event.h"
#include "kit/international.h"

// Cell attributes.
namespace ATTR {
constexpr std::uint8_t NORMAL = 0, REVERSE = 1, BOLD = 2, UNDERLINE = 4, DIM = 8;
// A cell of a frame line ('+', '-' or '|', drawn by UI_CANVAS::Box): a terminal shows it with its
// line-drawing character. A corner '+' holds the line-drawing corner it shows as its glyph, so that
// a frame drawn beside or over another window's keeps its own corners.
constexpr std::uint8_t FRAME = 16;
// Bits 5 to 7, the tone: the part of the screen a cell belongs to. A terminal with colours shows
// each part in colours of its own (within a window or a message box, the focused field by REVERSE
// and disabled fields by DIM); other displays keep the plain attributes. No tone: the terminal's
// own colours.
constexpr std::uint8_t TONE = 0xE0, WINDOW = 1 << 5, TITLE = 2 << 5, CURRENT = 3 << 5, MESSAGE = 4 << 5;
// Text selected in a field (typing replaces it): reversed, in the tone of a list's current item.
constexpr std::uint8_t SELECTION = REVERSE | CURRENT;
}

// The characters a cell of a system text shows: a character and up to three marks.
using UI_GLYPH = std::array<char32_t, UI_SYSTEM_CHAR::MOST_SHOWN>;
// A cell holds its glyph by number, so that a screen of cells stays small: 0 is none, a character
// without marks is a number of its own, and a character with marks is entered in a table of the
// glyphs shown so far, once.
std::uint32_t ui_glyph_number(const UI_GLYPH& glyph);
UI_GLYPH ui_glyph(std::uint32_t number);

struct UI_CELL {
  std::uint16_t code = ' ';
  std::uint8_t attr = ATTR::NORMAL;
  bool continuation = false;  // the right half of a double-width character
  // A cell of a system text beyond ASCII: the number of the glyph it shows (ui_glyph). Its code is
  // then '?', or the full-width '?' of the window file's encoding for a double-width character,
  // for whatever reads codes only (a cell's code gives its width: ui_code_width).
  std::uint32_t glyph = 0;
  // Compared as its bytes: a drawing compares every cell it writes, and a cell has no padding.
  bool operator==(const UI_CELL& other) const { return std::memcmp(this, &other, sizeof(UI_CELL)) == 0; }
};
static_assert(sizeof(UI_CELL) == 8, "a cell is compared as its bytes, so it holds no padding");

class UI_CELL_GRID {
 public:
  explicit UI_CELL_GRID(int columns = 80, int lines = 25) { Resize(columns, lines); }
  // New size, all blank and all damaged.
  void Resize(int columns, int lines);
  void Clear();
  int Columns() const { return columns_; }
  int Lines() const { return lines_; }
  UI_REGION Bounds() const { return {0, 0, columns_ - 1, lines_ - 1}; }
  const UI_CELL& At(int column, int line) const { return cells_[Index(column, line)]; }

  // Writes one character at a cell, as far as the clip rectangle lets it (see above). Answers the
  // column behind the character.
  int Put(int column, int line, std::uint16_t code, std::uint8_t attr, const UI_REGION& clip);
  // Writes a frame's corner: a '+' of ATTR::FRAME showing `corner` (a line-drawing character).
  void PutCorner(int column, int line, char32_t corner, std::uint8_t attr, const UI_REGION& clip);
  // Writes a text of the window file's encoding from a cell; answers the column behind it.
  int Text(int column, int line, std::string_view text, std::uint8_t attr, const UI_REGION& clip);
  // The same for a system text (UTF-8).
  int SystemText(int column, int line, std::string_view text, std::uint8_t attr, const UI_REGION& clip);
  // Fills the region (clipped to the grid) with one narrow character.
  void Fill(const UI_REGION& region, std::uint8_t attr, std::uint16_t code = ' ');
  // Adds attribute bits to the cells of the region (clipped to the grid), keeping what they show.
  void Mark(const UI_REGION& region, std::uint8_t bits);

  // One line as UTF-8 (a double-width character once), trailing spaces removed, for tests and
  // screen dumps.
  std::string Line(int line) const;
  std::string Dump() const;

  // The caret: where the terminal's cursor stands (hidden when no object shows one).
  void SetCaret(int column, int line);
  void HideCaret() { caret_visible_ = false; }
  bool CaretVisible() const { return caret_visible_; }
  UI_POSITION Caret() const { return caret_; }

  // Damage: the cells of a line that changed since ClearDamage, as a column range (empty when
  // right < left).
  int DamageLeft(int line) const { return damage_[static_cast<std::size_t>(line)].left; }
  int DamageRight(int line) const { return damage_[static_cast<std::size_t>(line)].right; }
  bool Damaged(int line) const { return DamageRight(line) >= DamageLeft(line); }
  void ClearDamage();

  // Brings `shown`, what a terminal shows, up to this grid: `send` gets each character that must
  // be written (at its left cell), and only those of the damaged cells that differ from what is
  // shown, and the other half of a double-width character the terminal shows where a write cuts
  // it. Clears the damage of both grids.
  using SEND = std::function<void(int column, int line, const UI_CELL& cell)>;
  void SendChanges(UI_CELL_GRID& shown, const SEND& send);

 private:
  struct RANGE {
    int left, right;
  };
  std::size_t Index(int column, int line) const { return static_cast<std::size_t>(line * columns_ + column); }
  void Set(int column, int line, const UI_CELL& cell);
  // Put for a cell, a double-width one by its code.
  int PutCell(int column, int line, UI_CELL cell, const UI_REGION& clip);
  // Before a write over the cells left..right: the other half of a double-width character that
  // the write cuts becomes a space.
  void Repair(int left, int right, int line);

  int columns_ = 0, lines_ = 0;
  std::vector<UI_CELL> cells_;
  std::vector<RANGE> damage_;
  UI_POSITION caret_;
  bool caret_visible_ = false;
};
