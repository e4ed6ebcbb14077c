#pragma once
// The canvas a view draws on: the screen grid seen through the view's region. Coordinates are
// relative to the region's top left cell; every write is clipped to the canvas's clip rectangle,
// which is the region intersected with the client area of the view's parent and of every
// ancestor, so nothing a view draws lands outside it.

#include <cstdint>
#include <string_view>

#include "kit/event.h"
#include "kit/screen.h"

class UI_CANVAS {
 public:
  // A canvas for an absolute region, clipped to `clip` (and to the grid).
  UI_CANVAS(UI_CELL_GRID& grid, const UI_REGION& region, const UI_REGION& clip)
      : grid_(&grid), region_(region), clip_(region.Intersect(clip).Intersect(grid.Bounds())) {}

  // A canvas for a region given relative to this one, clipped to this one's clip, in its tone.
  UI_CANVAS Sub(const UI_REGION& relative) const {
    return UI_CANVAS(*grid_, relative.Offset(region_.left, region_.top), clip_).Toned(tone_);
  }
  // The same canvas in a tone (ATTR::TONE): what is written on it without a tone of its own
  // takes that one.
  UI_CANVAS Toned(std::uint8_t tone) const {
    UI_CANVAS toned = *this;
    toned.tone_ = static_cast<std::uint8_t>(tone & ATTR::TONE);
    return toned;
  }

  int Width() const { return region_.Width(); }
  int Height() const { return region_.Height(); }
  const UI_REGION& Region() const { return region_; }  // absolute
  const UI_REGION& Clip() const { return clip_; }      // absolute
  bool Visible() const { return !clip_.Empty(); }
  UI_CELL_GRID& Grid() const { return *grid_; }

  // Writes a text from a cell; with `cells` >= 0 at most that many cells (a double-width character
  // that does not fit shows a space). Answers the column behind the text.
  int Text(int column, int line, std::string_view text, std::uint8_t attr, int cells = -1) const;
  // The same for a system text (UTF-8).
  int SystemText(int column, int line, std::string_view text, std::uint8_t attr, int cells = -1) const;
  void Char(int column, int line, std::uint16_t code, std::uint8_t attr) const;
  // Fills a relative region, or the whole canvas, with spaces (or another narrow character).
  void Fill(const UI_REGION& relative, std::uint8_t attr, std::uint16_t code = ' ') const;
  void Fill(std::uint8_t attr, std::uint16_t code = ' ') const { Fill({0, 0, Width() - 1, Height() - 1}, attr, code); }
  // Adds attribute bits (ATTR::REVERSE) to what the cells of a relative region show.
  void Mark(const UI_REGION& relative, std::uint8_t bits) const;
  // A frame along the edge of a relative region: ASCII lines in cells marked ATTR::FRAME, each
  // corner holding the line-drawing corner it shows.
  void Box(const UI_REGION& relative, std::uint8_t attr) const;

 private:
  int Write(int column, int line, std::string_view text, std::uint8_t attr, int cells, bool system) const;
  std::uint8_t Tone(std::uint8_t attr) const {
    return (attr & ATTR::TONE) ? attr : static_cast<std::uint8_t>(attr | tone_);
  }

  UI_CELL_GRID* grid_;
  std::uint8_t tone_ = 0;
  UI_REGION region_;
  UI_REGION clip_;
};
