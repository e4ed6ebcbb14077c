#include "kit/scroll_bar.h"

#include <algorithm>

#include "kit/canvas.h"

bool UIW_SCROLL_BAR::Attached() const {
  int position = 0, total = 0, shown = 0;
  return Parent() && Parent()->ScrollInfo(position, total, shown);
}

void UIW_SCROLL_BAR::Draw(const UI_CANVAS& canvas) {
  int position = 0, total = 0, shown = 0;
  if (!Parent() || !Parent()->ScrollInfo(position, total, shown)) {
    canvas.Fill(ATTR::NORMAL, value ? ':' : ' ');
    return;
  }
  const int length = canvas.Height();
  canvas.Fill(ATTR::DIM, ':');
  if (length < 3) return;
  canvas.Char(0, 0, '^', ATTR::NORMAL);
  canvas.Char(0, length - 1, 'v', ATTR::NORMAL);
  const int track = length - 2;
  if (total <= shown || total <= 0) return;
  const int thumb = std::clamp(track * shown / total, 1, track);
  const int at = std::clamp((track - thumb) * position / std::max(total - shown, 1), 0, track - thumb);
  canvas.Fill({0, 1 + at, 0, at + thumb}, ATTR::REVERSE);
}

int UIW_SCROLL_BAR::Event(const UI_EVENT& event) {
  if (event.type != L_BEGIN_SELECT) return UI_WINDOW_OBJECT::Event(event);
  int position = 0, total = 0, shown = 0;
  if (!Parent() || !Parent()->ScrollInfo(position, total, shown)) return 0;
  const UI_REGION region = ScreenRegion();
  const int line = event.position.line - region.top;
  if (line <= 0) {
    Parent()->Scroll(-1);
  } else if (line >= region.Height() - 1) {
    Parent()->Scroll(1);
  } else {
    // Above or below the thumb: a page.
    const int track = region.Height() - 2;
    const int thumb = total > 0 ? std::clamp(track * shown / total, 1, track) : track;
    const int at = std::clamp((track - thumb) * position / std::max(total - shown, 1), 0, track - thumb);
    if (line - 1 < at) Parent()->Scroll(-std::max(shown, 1));
    if (line - 1 >= at + thumb) Parent()->Scroll(std::max(shown, 1));
  }
  return 0;
}
