#pragma once
// The spin control: holds one number field and steps it. The up and down arrows of the keyboard
// (when the field does not use them), '+' and '-', and clicks on the control's arrows send the
// field information request 26 (up) or 27 (down); the field answers them by stepping its value.

#include "kit/window_object.h"

class UIW_SPIN_CONTROL : public UI_WINDOW_OBJECT {
 public:
  UIW_SPIN_CONTROL() : UI_WINDOW_OBJECT(ID::SPIN_CONTROL) {}
  // A control made in code around a field, which it owns from then on.
  UIW_SPIN_CONTROL(int left, int top, int width, UI_WINDOW_OBJECT* field);
  bool Load(const OBJECT_RECORD& record) override;
  UI_WINDOW_OBJECT* Add(UI_WINDOW_OBJECT* object) override;
  int Event(const UI_EVENT& event) override;
  void Draw(const UI_CANVAS& canvas) override;
  UI_REGION ChildArea(const UI_WINDOW_OBJECT& child, int width, int height) const override;
  void FocusStops(std::vector<UI_WINDOW_OBJECT*>& stops) override;
  UI_WINDOW_OBJECT* HitTest(const UI_POSITION& position, const UI_CANVAS& canvas) override;

  UI_WINDOW_OBJECT* Field() const { return First(); }
  // Sends the field request 26 (up) or 27 (down).
  void Step(bool up);

 private:
  // The field fills the control but for its arrows.
  void PlaceField();
};
