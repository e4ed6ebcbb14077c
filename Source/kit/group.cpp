#include "kit/group.h"

#include "kit/canvas.h"

bool ui_radio_button(const UI_WINDOW_OBJECT& object) {
  const UI_WINDOW_OBJECT* group = object.Parent();
  return object.TypeID() == ID::BUTTON && !object.IsCheckBox() && group && group->TypeID() == ID::GROUP &&
         object.stringID.starts_with("WFB_");
}

void UIW_GROUP::Draw(const UI_CANVAS& canvas) {
  canvas.Fill(ATTR::NORMAL);
  if (!Framed()) return;
  const std::uint8_t attr = IsDisabled() ? ATTR::DIM : ATTR::NORMAL;
  canvas.Box({0, 0, canvas.Width() - 1, canvas.Height() - 1}, attr);
  canvas.Text(2, 0, " " + text + " ", attr, canvas.Width() - 3);
}

UI_REGION UIW_GROUP::ChildArea(const UI_WINDOW_OBJECT&, int width, int height) const {
  if (Framed()) return {1, 1, width - 2, height - 2};
  return {0, 0, width - 1, height - 1};
}

void UIW_GROUP::FocusStops(std::vector<UI_WINDOW_OBJECT*>& stops) {
  if (IsNonSelectable()) return;
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) child->FocusStops(stops);
}

UI_WINDOW_OBJECT* UIW_GROUP::Selected() const {
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) {
    if (ui_radio_button(*child) && (child->woStatus & WOS_SELECTED)) return child;
  }
  return nullptr;
}

void UIW_GROUP::Select(UI_WINDOW_OBJECT* button) {
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) {
    if (!ui_radio_button(*child)) continue;
    const bool selected = child == button;
    if (((child->woStatus & WOS_SELECTED) != 0) == selected) continue;
    child->woStatus ^= WOS_SELECTED;
    child->Redisplay();
  }
}
