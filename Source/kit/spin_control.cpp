#include "kit/spin_control.h"

#include "kit/canvas.h"

UIW_SPIN_CONTROL::UIW_SPIN_CONTROL(int left, int top, int width, UI_WINDOW_OBJECT* field) : UIW_SPIN_CONTROL() {
  relative = {left, top, left + width - 1, top};
  Add(field);
}

bool UIW_SPIN_CONTROL::Load(const OBJECT_RECORD& record) {
  const bool loaded = UI_WINDOW_OBJECT::Load(record);
  PlaceField();
  return loaded;
}

UI_WINDOW_OBJECT* UIW_SPIN_CONTROL::Add(UI_WINDOW_OBJECT* object) {
  UI_WINDOW_OBJECT::Add(object);
  PlaceField();
  return object;
}

void UIW_SPIN_CONTROL::PlaceField() {
  if (UI_WINDOW_OBJECT* field = Field()) {
    field->relative = {0, 0, relative.Width() - 3, relative.Height() - 1};
    SetCurrentChild(field);
  }
}

void UIW_SPIN_CONTROL::Step(bool up) {
  if (UI_WINDOW_OBJECT* field = Field()) field->Information(up ? I_INCREMENT : I_DECREMENT, nullptr);
}

int UIW_SPIN_CONTROL::Event(const UI_EVENT& event) {
  switch (event.type) {
    case L_UP:
    case L_DOWN:
      if (event.modifiers) return S_UNKNOWN;
      Step(event.type == L_UP);
      return 0;
    case E_KEY:
      if (event.key != '+' && event.key != '-') return S_UNKNOWN;
      Step(event.key == '+');
      return 0;
    case L_BEGIN_SELECT: {
      const UI_REGION region = ScreenRegion();
      if (event.position.column == region.right - 1) Step(true);
      if (event.position.column == region.right) Step(false);
      return 0;
    }
    default:
      return UI_WINDOW_OBJECT::Event(event);
  }
}

void UIW_SPIN_CONTROL::Draw(const UI_CANVAS& canvas) {
  canvas.Fill(ATTR::NORMAL);
  const std::uint8_t attr = IsDisabled() ? ATTR::DIM : ATTR::NORMAL;
  canvas.Char(canvas.Width() - 2, 0, '^', attr);
  canvas.Char(canvas.Width() - 1, 0, 'v', attr);
}

UI_REGION UIW_SPIN_CONTROL::ChildArea(const UI_WINDOW_OBJECT&, int width, int height) const {
  return {0, 0, width - 3, height - 1};
}

void UIW_SPIN_CONTROL::FocusStops(std::vector<UI_WINDOW_OBJECT*>& stops) {
  if (IsNonSelectable()) return;
  if (UI_WINDOW_OBJECT* field = Field()) field->FocusStops(stops);
}

UI_WINDOW_OBJECT* UIW_SPIN_CONTROL::HitTest(const UI_POSITION& position, const UI_CANVAS& canvas) {
  if (!canvas.Clip().Overlap(position)) return nullptr;
  if (position.column >= canvas.Region().right - 1) return this;
  return UI_WINDOW_OBJECT::HitTest(position, canvas);
}
