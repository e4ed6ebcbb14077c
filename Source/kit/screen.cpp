#include "kit/screen.h"

#include <algorithm>
#include <map>

#include "kit/international.h"

namespace {

// A character without marks: its own number, marked by the top bit.
constexpr std::uint32_t LONE = 0x80000000u;

// The glyphs with marks shown so far, numbered from 1 in the order they were first shown.
struct GLYPH_TABLE {
  std::vector<UI_GLYPH> glyphs;
  std::map<UI_GLYPH, std::uint32_t> numbers;
};
GLYPH_TABLE& glyph_table() {
  static GLYPH_TABLE table;
  return table;
}

}  // namespace

std::uint32_t ui_glyph_number(const UI_GLYPH& glyph) {
  if (glyph[0] == 0) return 0;
  if (glyph[1] == 0 && glyph[0] < LONE) return LONE | glyph[0];
  GLYPH_TABLE& table = glyph_table();
  const auto [at, added] = table.numbers.try_emplace(glyph, static_cast<std::uint32_t>(table.glyphs.size() + 1));
  if (added) table.glyphs.push_back(glyph);
  return at->second;
}

UI_GLYPH ui_glyph(std::uint32_t number) {
  if (number & LONE) return {number & ~LONE, 0, 0, 0};
  const GLYPH_TABLE& table = glyph_table();
  if (number == 0 || number > table.glyphs.size()) return {};
  return table.glyphs[number - 1];
}

void UI_CELL_GRID::Resize(int columns, int lines) {
  columns_ = std::clamp(columns, 1, 1000);
  lines_ = std::clamp(lines, 1, 1000);
  cells_.assign(static_cast<std::size_t>(columns_ * lines_), UI_CELL{});
  damage_.assign(static_cast<std::size_t>(lines_), RANGE{0, columns_ - 1});
  caret_visible_ = false;
}

void UI_CELL_GRID::Clear() { Fill(Bounds(), ATTR::NORMAL); }

void UI_CELL_GRID::ClearDamage() { std::fill(damage_.begin(), damage_.end(), RANGE{columns_, -1}); }

void UI_CELL_GRID::Set(int column, int line, const UI_CELL& cell) {
  UI_CELL& at = cells_[Index(column, line)];
  if (at == cell) return;
  at = cell;
  RANGE& damage = damage_[static_cast<std::size_t>(line)];
  damage.left = std::min(damage.left, column);
  damage.right = std::max(damage.right, column);
}

void UI_CELL_GRID::Repair(int left, int right, int line) {
  if (left > 0 && At(left, line).continuation) Set(left - 1, line, {' ', At(left - 1, line).attr, false, {}});
  if (right + 1 < columns_ && At(right + 1, line).continuation) Set(right + 1, line, {' ', At(right + 1, line).attr, false, {}});
}

int UI_CELL_GRID::Put(int column, int line, std::uint16_t code, std::uint8_t attr, const UI_REGION& clip) {
  return PutCell(column, line, {code, attr, false, {}}, clip);
}

void UI_CELL_GRID::PutCorner(int column, int line, char32_t corner, std::uint8_t attr, const UI_REGION& clip) {
  PutCell(column, line, {'+', static_cast<std::uint8_t>(attr | ATTR::FRAME), false, ui_glyph_number({corner})}, clip);
}

int UI_CELL_GRID::PutCell(int column, int line, UI_CELL cell, const UI_REGION& clip_region) {
  const UI_REGION clip = clip_region.Intersect(Bounds());
  const bool wide = ui_code_width(cell.code) == 2;
  const int next = column + (wide ? 2 : 1);
  if (clip.Empty() || line < clip.top || line > clip.bottom) return next;
  if (!wide && cell.code < 0x20) cell.code = ' ';
  const std::uint8_t attr = cell.attr;
  auto narrow = [&](int at, const UI_CELL& c) {
    if (at < clip.left || at > clip.right) return;
    Repair(at, at, line);
    Set(at, line, c);
  };
  const UI_CELL space{' ', attr, false, {}};
  if (!wide) {
    narrow(column, cell);
  } else if (column >= clip.left && column + 1 <= clip.right) {
    Repair(column, column + 1, line);
    Set(column, line, cell);
    Set(column + 1, line, {' ', attr, true, {}});
  } else {
    // Cut by the clip edge: the visible half shows a space.
    narrow(column, space);
    narrow(column + 1, space);
  }
  return next;
}

int UI_CELL_GRID::Text(int column, int line, std::string_view text, std::uint8_t attr, const UI_REGION& clip) {
  const UI_REGION visible = clip.Intersect(Bounds());
  for (std::size_t i = 0; i < text.size();) {
    if (column > visible.right) return column + ui_text_width(text.substr(i));
    const UI_CHAR c = ui_char_at(text, i);
    column = Put(column, line, c.code, attr, visible);
    i += static_cast<std::size_t>(c.bytes);
  }
  return column;
}

int UI_CELL_GRID::SystemText(int column, int line, std::string_view text, std::uint8_t attr, const UI_REGION& clip) {
  // The full-width question mark of the window file's encoding.
  constexpr std::uint16_t WIDE_STAND_IN = 0xA3BF;
  const UI_REGION visible = clip.Intersect(Bounds());
  for (std::size_t i = 0; i < text.size();) {
    if (column > visible.right) return column + ui_system_text_width(text.substr(i));
    const UI_SYSTEM_CHAR c = ui_system_char_at(text, i);
    UI_CELL cell{c.width == 2 ? WIDE_STAND_IN : std::uint16_t{'?'}, attr, false, {}};
    if (c.width == 1 && c.shown[0] < 0x80 && c.shown[1] == 0) {
      cell.code = static_cast<std::uint16_t>(c.shown[0]);  // ASCII is the same in both
    } else {
      UI_GLYPH glyph{};
      std::copy(std::begin(c.shown), std::end(c.shown), glyph.begin());
      cell.glyph = ui_glyph_number(glyph);
    }
    column = PutCell(column, line, cell, visible);
    i += c.bytes;
  }
  return column;
}

void UI_CELL_GRID::Mark(const UI_REGION& region, std::uint8_t bits) {
  const UI_REGION r = region.Intersect(Bounds());
  for (int line = r.top; line <= r.bottom; ++line) {
    for (int column = r.left; column <= r.right; ++column) {
      UI_CELL cell = At(column, line);
      cell.attr |= bits;
      Set(column, line, cell);
    }
  }
}

void UI_CELL_GRID::Fill(const UI_REGION& region, std::uint8_t attr, std::uint16_t code) {
  const UI_REGION r = region.Intersect(Bounds());
  if (r.Empty()) return;
  const UI_CELL fill{code, attr, false, {}};
  for (int line = r.top; line <= r.bottom; ++line) {
    Repair(r.left, r.right, line);
    // As Set for each cell, with the line's damage widened once.
    UI_CELL* const row = &cells_[Index(0, line)];
    int first = columns_, last = -1;
    for (int column = r.left; column <= r.right; ++column) {
      if (row[column] == fill) continue;
      row[column] = fill;
      first = std::min(first, column);
      last = column;
    }
    RANGE& damage = damage_[static_cast<std::size_t>(line)];
    damage.left = std::min(damage.left, first);
    damage.right = std::max(damage.right, last);
  }
}

void UI_CELL_GRID::SendChanges(UI_CELL_GRID& shown, const SEND& send) {
  const UI_REGION bounds = shown.Bounds();
  const int columns = std::min(columns_, shown.columns_);
  for (int line = 0; line < std::min(lines_, shown.lines_); ++line) {
    if (!Damaged(line)) continue;
    // A change in the right half of a wide character is written from its left half. Writing over
    // half of a wide character that the terminal shows does not clear its other half there, so
    // that half is written as well.
    int right = std::min(DamageRight(line) + 1, columns - 1);
    int forced = -1;
    // The lines' cells stay where they are while they are sent: neither grid changes its size.
    const UI_CELL* const row = &cells_[Index(0, line)];
    UI_CELL* const shown_row = &shown.cells_[shown.Index(0, line)];
    for (int column = std::max(DamageLeft(line) - 1, 0); column <= right; ++column) {
      const UI_CELL& cell = row[column];
      if (cell.continuation) continue;
      const int width = ui_code_width(cell.code);
      const bool same = cell == shown_row[column] &&
                        (width == 1 || column + 1 >= columns || row[column + 1] == shown_row[column + 1]);
      if (same && column != forced) continue;
      if (column + width < columns && shown_row[column + width].continuation) {
        forced = column + width;
        right = std::max(right, forced);
      }
      send(column, line, cell);
      // A narrow character between cells that are no halves of a wide one is simply taken over
      // (the damage of `shown` is cleared below); anything else goes through PutCell's repairs.
      const bool plain = width == 1 && cell.code >= 0x20 && !shown_row[column].continuation &&
                         (column + 1 >= shown.columns_ || !shown_row[column + 1].continuation);
      if (plain) {
        shown_row[column] = cell;
      } else {
        shown.PutCell(column, line, cell, bounds);
      }
    }
  }
  ClearDamage();
  shown.ClearDamage();
}

void UI_CELL_GRID::SetCaret(int column, int line) {
  if (!Bounds().Overlap(UI_POSITION{column, line})) {
    caret_visible_ = false;
    return;
  }
  caret_ = {column, line};
  caret_visible_ = true;
}

std::string UI_CELL_GRID::Line(int line) const {
  std::string out;
  if (line < 0 || line >= lines_) return out;
  for (int column = 0; column < columns_; ++column) {
    const UI_CELL& cell = At(column, line);
    if (cell.continuation) continue;
    // A frame shows as its ASCII lines, corners included.
    const UI_GLYPH glyph = (cell.attr & ATTR::FRAME) ? UI_GLYPH{} : ui_glyph(cell.glyph);
    if (glyph[0] == 0) ui_append_utf8(out, ui_code_to_char(cell.code));
    for (std::size_t i = 0; i < glyph.size() && glyph[i] != 0; ++i) ui_append_utf8(out, glyph[i]);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string UI_CELL_GRID::Dump() const {
  std::string out;
  for (int line = 0; line < lines_; ++line) out += Line(line) + "\n";
  return out;
}
