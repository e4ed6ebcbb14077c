#include "kit/scroll_bar.h"

#include <algorithm>

#include "kit/canvas.h"
#include "kit/kit.h"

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
  if (total <= shown || total <= 0) return;
  const THUMB thumb = Thumb(length - 2, position, total, shown);
  canvas.Fill({0, 1 + thumb.at, 0, thumb.at + thumb.length}, ATTR::REVERSE);
}

UIW_SCROLL_BAR::THUMB UIW_SCROLL_BAR::Thumb(int track, int position, int total, int shown) {
  const int length = total > 0 ? std::clamp(track * shown / total, 1, track) : track;
  const int at = std::clamp((track - length) * position / std::max(total - shown, 1), 0, track - length);
  return {track, at, length};
}

int UIW_SCROLL_BAR::Event(const UI_EVENT& event) {
  if (event.type == L_END_SELECT) grab_ = -1;
  if (event.type != L_BEGIN_SELECT && event.type != L_CONTINUE_SELECT) return UI_WINDOW_OBJECT::Event(event);
  int position = 0, total = 0, shown = 0;
  if (!Parent() || !Parent()->ScrollInfo(position, total, shown)) return 0;
  const UI_REGION region = ScreenRegion();
  const int line = event.position.line - region.top;
  // A bar of fewer than three lines has its arrows, or nothing, and no track.
  const THUMB thumb = region.Height() >= 3 ? Thumb(region.Height() - 2, position, total, shown) : THUMB{0, 0, 0};
  if (event.type == L_CONTINUE_SELECT) {
    // The thumb follows the pointer while the press that took it lasts; the view goes to the
    // place the thumb stands for.
    if (grab_ < 0 || ui_pressed() != this || total <= shown || thumb.track <= thumb.length) return 0;
    const int top = std::clamp(line - 1 - grab_, 0, thumb.track - thumb.length);
    const int room = thumb.track - thumb.length;
    const int target = top == room ? total - shown : (top * (total - shown) + room / 2) / room;
    if (target != position) Parent()->Scroll(target - position);
    return 0;
  }
  grab_ = -1;
  if (line <= 0) {
    Parent()->Scroll(-1);
  } else if (line >= region.Height() - 1) {
    Parent()->Scroll(1);
  } else if (line - 1 < thumb.at) {
    // Above or below the thumb: a page; on it, the thumb is taken.
    Parent()->Scroll(-std::max(shown, 1));
  } else if (line - 1 >= thumb.at + thumb.length) {
    Parent()->Scroll(std::max(shown, 1));
  } else if (total > shown) {
    grab_ = line - 1 - thumb.at;
  }
  return 0;
}
