#pragma once
// Buttons: a push button sends its value (a command or window number) as an event when pressed
// (Enter, Space or a click); a check box (class flag BTF_CHECK_BOX) turns its selected status
// (WOS_SELECTED) on and off; a button of a radio group selects itself alone; a button in a list
// is one of its items. Pressing reaches the user function as L_SELECT; a mouse release as
// L_END_SELECT; an item activated (double click, Enter in its list) as L_DOUBLE_CLICK.

#include "kit/window_object.h"

class UIW_BUTTON : public UI_WINDOW_OBJECT {
 public:
  UIW_BUTTON() : UI_WINDOW_OBJECT(ID::BUTTON) {}
  UIW_BUTTON(const std::string& button_text, long button_value) : UIW_BUTTON() {
    text = button_text;
    value = button_value;
  }
  int Event(const UI_EVENT& event) override;
  void Draw(const UI_CANVAS& canvas) override;
  bool CanFocus() const override { return !IsNonSelectable() && !IsViewOnly(); }
  void FocusStops(std::vector<UI_WINDOW_OBJECT*>& stops) override;
  bool Selected() const { return (woStatus & WOS_SELECTED) != 0; }

 protected:
  // Pressing by key or mouse: answers the user function's answer.
  int Press(const UI_EVENT& event);
  bool InList() const;
};
