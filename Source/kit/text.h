#pragma once
// The text viewer: a text of many lines (line breaks '\n'), wrapped at the width at spaces
// (a word longer than a line is broken; a number keeps the unit that follows it), scrolled by the
// arrows, PgUp, PgDn, Home, End, the wheel and its scroll bar (a child UIW_SCROLL_BAR), which a
// blank column keeps apart from the text. It takes the focus, even when view-only, so that the
// keyboard can scroll it.

#include <string>
#include <vector>

#include "kit/window_object.h"

class UIW_TEXT : public UI_WINDOW_OBJECT {
 public:
  UIW_TEXT() : UI_WINDOW_OBJECT(ID::TEXT) {}
  void SetText(const std::string& new_text) override;
  int Event(const UI_EVENT& event) override;
  void Draw(const UI_CANVAS& canvas) override;
  UI_REGION ChildArea(const UI_WINDOW_OBJECT& child, int width, int height) const override;
  bool CanFocus() const override { return !IsNonSelectable(); }
  bool ScrollInfo(int& position, int& total, int& shown) const override;
  void Scroll(int lines) override;

  // The text broken into the lines shown at a width; a text of the system (UTF-8, see
  // UI_WINDOW_OBJECT::systemText) when system_text is set.
  static std::vector<std::string> Wrap(const std::string& text, int width, bool system_text = false);
  int FirstLine() const { return first_line_; }

 private:
  bool HasScrollBar() const;
  // The columns the text takes: the width less the scroll bar and the blank column before it.
  int TextWidth() const { return std::max(relative.Width() - (HasScrollBar() ? 2 : 0), 1); }
  const std::vector<std::string>& Lines() const;

  int first_line_ = 0;
  mutable std::vector<std::string> lines_;
  mutable std::string wrapped_text_;
  mutable int wrapped_width_ = -1;
};
