#pragma once
// Groups: containers of objects. A group with a text is framed, the text in its top line, and
// holds its children inside the frame; a group without a text takes no cells of its own. A group
// whose buttons are named "WFB_<n>" is a radio group: pressing one of them selects it alone. The
// tool bar is a group of buttons in one line.

#include "kit/window_object.h"

class UIW_GROUP : public UI_WINDOW_OBJECT {
 public:
  UIW_GROUP() : UI_WINDOW_OBJECT(ID::GROUP) {}
  void Draw(const UI_CANVAS& canvas) override;
  UI_REGION ChildArea(const UI_WINDOW_OBJECT& child, int width, int height) const override;
  void FocusStops(std::vector<UI_WINDOW_OBJECT*>& stops) override;
  // The selected button of a radio group (status WOS_SELECTED), or null.
  UI_WINDOW_OBJECT* Selected() const;
  // Selects one button of a radio group and clears the others.
  void Select(UI_WINDOW_OBJECT* button);

 protected:
  explicit UIW_GROUP(int type) : UI_WINDOW_OBJECT(type) {}
  bool Framed() const { return type_ == ID::GROUP && !text.empty(); }
};

class UIW_TOOL_BAR : public UIW_GROUP {
 public:
  UIW_TOOL_BAR() : UIW_GROUP(ID::TOOL_BAR) {}
};

// True for a button of a radio group.
bool ui_radio_button(const UI_WINDOW_OBJECT& object);
