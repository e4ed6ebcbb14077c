#pragma once
// The scroll bar. Inside a list, a table or a text it stands along its owner's right edge, shows
// where the owner's view lies (ScrollInfo) and scrolls it when its arrows or its track are
// clicked, or as its thumb is dragged. Elsewhere (the scroll bars a window names "NUMID_VT_SCROLL"
// and "NUMID_HZ_SCROLL") it keeps a value through requests 24 and 25 and shows a plain track while
// the value is not 0.

#include "kit/window_object.h"

class UIW_SCROLL_BAR : public UI_WINDOW_OBJECT {
 public:
  UIW_SCROLL_BAR() : UI_WINDOW_OBJECT(ID::SCROLL_BAR) {}
  int Event(const UI_EVENT& event) override;
  void Draw(const UI_CANVAS& canvas) override;
  bool FillsArea() const override { return Attached(); }
  bool Horizontal() const { return stringID == "NUMID_HZ_SCROLL"; }
  // True when its parent scrolls (and places the bar).
  bool Attached() const;

 private:
  // Where the thumb stands on the track, and its length, for the owner's view.
  struct THUMB {
    int track, at, length;
  };
  static THUMB Thumb(int track, int position, int total, int shown);
  int grab_ = -1;  // while the thumb is dragged: the line of the thumb the pointer holds
};
