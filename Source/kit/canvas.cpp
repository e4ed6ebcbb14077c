/*
 * Translates drawing calls from canvas coordinates to absolute grid cells. Each call adds the
 * region's top left corner, limits the result to the clip rectangle and passes the attribute
 * through Tone, except Mark, which hands its bits on unchanged. Both text calls share Write and
 * differ only in the grid routine it picks.
 */
#include "kit/canvas.h"

int UI_CANVAS::Text(int column, int line, std::string_view text, std::uint8_t attr, int cells) const {
  return Write(column, line, text, attr, cells, false);
}

int UI_CANVAS::SystemText(int column, int line, std::string_view text, std::uint8_t attr, int cells) const {
  return Write(column, line, text, attr, cells, true);
}

int UI_CANVAS::Write(int column, int line, std::string_view text, std::uint8_t attr, int cells, bool system) const {
  const int x = region_.left + column;
  const int y = region_.top + line;
  UI_REGION clip = clip_;
  // The right edge is inclusive: 5 cells from x 10 end the clip at 14, while 0 cells end it at 9,
  // before the start, so nothing is left to write on.
  if (cells >= 0) clip = clip.Intersect({x, y, x + cells - 1, y});
  const int end = system ? grid_->SystemText(x, y, text, Tone(attr), clip) : grid_->Text(x, y, text, Tone(attr), clip);
  // The grid answers an absolute column; callers get it relative to the canvas, ready for the next
  // write.
  return end - region_.left;
}

void UI_CANVAS::Char(int column, int line, std::uint16_t code, std::uint8_t attr) const {
  grid_->Put(region_.left + column, region_.top + line, code, Tone(attr), clip_);
}

void UI_CANVAS::Fill(const UI_REGION& relative, std::uint8_t attr, std::uint16_t code) const {
  grid_->Fill(relative.Offset(region_.left, region_.top).Intersect(clip_), Tone(attr), code);
}

void UI_CANVAS::Mark(const UI_REGION& relative, std::uint8_t bits) const {
  grid_->Mark(relative.Offset(region_.left, region_.top).Intersect(clip_), bits);
}

void UI_CANVAS::Box(const UI_REGION& r, std::uint8_t attr) const {
  // A frame needs two separate columns and two separate lines, so a smaller region draws nothing.
  if (r.Width() < 2 || r.Height() < 2) return;
  attr |= ATTR::FRAME;
  for (int column = r.left + 1; column < r.right; ++column) {
    Char(column, r.top, '-', attr);
    Char(column, r.bottom, '-', attr);
  }
  for (int line = r.top + 1; line < r.bottom; ++line) {
    Char(r.left, line, '|', attr);
    Char(r.right, line, '|', attr);
  }
  // Each corner as the corner it is, whatever frames of other windows lie beside it.
  const struct {
    int column, line;
    char32_t shown;
  } corners[] = {{r.left, r.top, U'\u250C'}, {r.right, r.top, U'\u2510'}, {r.left, r.bottom, U'\u2514'},
                 {r.right, r.bottom, U'\u2518'}};
  for (const auto& corner : corners) {
    grid_->PutCorner(region_.left + corner.column, region_.top + corner.line, corner.shown, Tone(attr), clip_);
  }
}
