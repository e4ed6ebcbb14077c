/*
 * Turns selection events, Space and mouse presses into calls of the button's user function, and
 * draws the button as a list item, a marked box or a bracketed push button. Outside a list these
 * inputs go through Press, which changes the check or radio state before it calls the user
 * function. Inside a list Press reports an activation instead, and a mouse press is reported as
 * L_BEGIN_SELECT followed by the selection.
 */
#include "kit/button.h"

#include "kit/canvas.h"
#include "kit/group.h"
#include "kit/international.h"

bool UIW_BUTTON::InList() const { return Parent() && Parent()->TypeID() == ID::VT_LIST; }

void UIW_BUTTON::FocusStops(std::vector<UI_WINDOW_OBJECT*>& stops) {
  if (!InList()) UI_WINDOW_OBJECT::FocusStops(stops);  // a list is one stop of its own
}

int UIW_BUTTON::Press(const UI_EVENT& event) {
  if (IsNonSelectable() || IsViewOnly()) return 0;
  if (InList()) {  // Enter on an item of a list activates it
    UI_EVENT copy = event;
    copy.type = L_DOUBLE_CLICK;
    return UserFunction(copy, L_DOUBLE_CLICK);
  }
  if (IsCheckBox()) {
    // The state changes before the user function runs, so the function already reads the new
    // setting.
    woStatus ^= WOS_SELECTED;
    Redisplay();
  } else if (ui_radio_button(*this)) {
    static_cast<UIW_GROUP*>(Parent())->Select(this);
  }
  UI_EVENT copy = event;
  copy.type = L_SELECT;
  const int ccode = UserFunction(copy, L_SELECT);
  // A check box posts no value; its result is the WOS_SELECTED bit alone.
  if (!IsCheckBox()) post_object_value(this);
  return ccode;
}

int UIW_BUTTON::Event(const UI_EVENT& event) {
  switch (event.type) {
    case L_SELECT:
      return Press(event);
    case E_KEY:
      if (event.key == ' ' && !event.modifiers) return Press(event);
      return S_UNKNOWN;
    case L_BEGIN_SELECT: {
      if (IsNonSelectable() || IsViewOnly()) return 0;
      if (!InList()) return Press(event);
      UI_EVENT copy = event;
      UserFunction(copy, L_BEGIN_SELECT);
      // The user function hears two events for one press on a list item; data 2 makes the second a
      // double click.
      copy.type = event.data == 2 ? L_DOUBLE_CLICK : L_SELECT;
      return UserFunction(copy, copy.type);
    }
    case L_END_SELECT:
    case L_DOUBLE_CLICK: {
      if (IsNonSelectable() || IsViewOnly()) return 0;
      UI_EVENT copy = event;
      return UserFunction(copy, event.type);
    }
    default:
      return UI_WINDOW_OBJECT::Event(event);
  }
}

void UIW_BUTTON::Draw(const UI_CANVAS& canvas) {
  // A disabled button shows dimmed, also while it still holds the focus.
  const bool disabled = IsDisabled();
  const bool focused = ShowsFocus() && !disabled;
  std::uint8_t attr = disabled ? ATTR::DIM : ATTR::NORMAL;
  if (InList()) {
    if (focused) attr |= ATTR::REVERSE;
    if (Selected() || Parent()->Current() == this) attr |= ATTR::BOLD;
    canvas.Fill(attr);
    DrawText(canvas, 1, 0, text, attr, canvas.Width() - 1);
    return;
  }
  canvas.Fill(ATTR::NORMAL);
  // Only the mark is reversed for the focus; the label beside it keeps the plain attribute.
  const std::uint8_t mark_attr = focused ? static_cast<std::uint8_t>(attr | ATTR::REVERSE) : attr;
  if (IsCheckBox() || ui_radio_button(*this)) {
    const bool radio = !IsCheckBox();
    const std::string mark = std::string(radio ? "(" : "[") + (Selected() ? (radio ? "*" : "x") : " ") + (radio ? ")" : "]");
    canvas.Text(0, 0, mark, mark_attr);
    DrawText(canvas, 4, 0, text, attr, canvas.Width() - 4);
    return;
  }
  if (classFlags & BTF_DEFAULT_BUTTON) attr |= ATTR::BOLD;
  if (focused) attr |= ATTR::REVERSE;
  const int width = canvas.Width();
  canvas.Fill({0, 0, width - 1, 0}, attr);
  canvas.Char(0, 0, '[', attr);
  canvas.Char(width - 1, 0, ']', attr);
  // Two cells at each end are kept for a bracket and a blank. With width 12 and a 4-cell text,
  // room is 8 and the text starts at column 2 + (8 - 4) / 2 = 4.
  const int room = std::max(width - 4, 0);
  const int shown = std::min(ShownWidth(text), room);
  DrawText(canvas, 2 + (room - shown) / 2, 0, text, attr, room);
}
