/*
 * Shows a closed combo box and runs its drop-down list. Open puts a popup over the box's own
 * children and hands it to the window manager; the popup closes itself and passes the picked item
 * back to Choose, which makes it current and calls a user function. Typing a letter reaches the
 * same Choose without opening the list, so both ways have the same effect.
 */
#include "kit/combo_box.h"

#include <memory>

#include "kit/canvas.h"
#include "kit/kit.h"
#include "kit/popup.h"
#include "kit/window_manager.h"
#include "platform/ascii.h"

namespace {

// The open list of one box. It holds no items of its own but walks the box's children on each
// call, and it keeps a reference to the box, which must therefore outlive it.
class UI_COMBO_POPUP : public UI_POPUP_LIST {
 public:
  explicit UI_COMBO_POPUP(UIW_COMBO_BOX& box) : box_(box) { SetPopup(&box); }
  std::vector<UI_WINDOW_OBJECT*> Items() const override {
    std::vector<UI_WINDOW_OBJECT*> items;
    for (UI_WINDOW_OBJECT* item = box_.First(); item; item = item->Next()) items.push_back(item);
    return items;
  }
  // Alt and an arrow close the list as they opened it, with the highlighted item chosen.
  int Event(const UI_EVENT& event) override {
    const bool alt_arrow = (event.type == L_UP || event.type == L_DOWN) && (event.modifiers & KM_ALT);
    return UI_POPUP_LIST::Event(alt_arrow ? UI_EVENT(L_SELECT) : event);
  }

 protected:
  void Choose(UI_WINDOW_OBJECT* item) override {
    // The box is taken into a local first, so that no member of the popup is used after
    // ClosePopup.
    UIW_COMBO_BOX& box = box_;
    ui_window_manager->ClosePopup(this);
    box.Choose(item);
  }
  void Cancel() override { ui_window_manager->ClosePopup(this); }

 private:
  UIW_COMBO_BOX& box_;
};

}  // namespace

bool UIW_COMBO_BOX::Load(const OBJECT_RECORD& record) {
  const bool loaded = UI_WINDOW_OBJECT::Load(record);
  // A current item that loading has already set is kept.
  if (!Current()) SetCurrentChild(First());
  return loaded;
}

std::string UIW_COMBO_BOX::Text() const { return Current() ? Current()->Text() : std::string(); }

UI_WINDOW_OBJECT* UIW_COMBO_BOX::HitTest(const UI_POSITION& position, const UI_CANVAS& canvas) {
  // The box answers for its whole visible area, so a click never lands on one of its children.
  return canvas.Clip().Overlap(position) ? this : nullptr;
}

bool UIW_COMBO_BOX::IsOpen() const { return ui_window_manager && ui_window_manager->PopupOf(this); }

bool UIW_COMBO_BOX::Open() {
  if (!ui_window_manager || !First() || IsNonSelectable() || IsViewOnly() || IsOpen()) return false;
  auto popup = std::make_unique<UI_COMBO_POPUP>(*this);
  const UI_REGION region = ScreenRegion();
  popup->Place(region.left, region.bottom + 1, region.Width(), region.top);
  // Counts the items before the current one, which is its row in the list: with the third item
  // current, index ends at 2.
  int index = 0;
  for (UI_WINDOW_OBJECT* item = First(); item && item != Current(); item = item->Next()) ++index;
  popup->Highlight(Current() ? index : 0);
  ui_window_manager->AddPopup(popup.release());
  return true;
}

void UIW_COMBO_BOX::Choose(UI_WINDOW_OBJECT* item) {
  if (!item || item->Parent() != this) return;
  // Choosing the current item again skips the redraw but still calls the user function. A new item
  // becomes current before the call, so Text already answers the new choice there.
  if (Current() != item) {
    SetCurrentChild(item);
    Redisplay();
  }
  UI_EVENT select(L_SELECT);
  if (item->userFunction) {
    item->UserFunction(select, L_SELECT);
  } else {
    UserFunction(select, L_SELECT);
  }
}

int UIW_COMBO_BOX::Event(const UI_EVENT& event) {
  switch (event.type) {
    case L_SELECT:
    case L_BEGIN_SELECT:
      Open();
      return 0;
    case L_DOWN:
      if (!(event.modifiers & KM_ALT)) return S_UNKNOWN;
      Open();
      return 0;
    case E_KEY: {
      if (event.modifiers & (KM_ALT | KM_CTRL)) return S_UNKNOWN;
      if (event.key == ' ') {
        Open();
        return 0;
      }
      if (event.key <= 0x20 || event.key >= 0x7F || IsViewOnly() || IsNonSelectable()) return S_UNKNOWN;
      // The next item whose text starts with the letter.
      UI_WINDOW_OBJECT* start = Current() ? Current() : Last();
      for (UI_WINDOW_OBJECT* item = start ? (start->Next() ? start->Next() : First()) : nullptr; item;
           item = item->Next() ? item->Next() : First()) {
        const std::string item_text = item->Text();
        if (!item_text.empty() && ascii_equal_ignoring_case(item_text[0], static_cast<char>(event.key))) {
          Choose(item);
          break;
        }
        // The starting item is tested last and ends the loop, so a letter without a match changes
        // nothing.
        if (item == start) break;
      }
      return 0;
    }
    default:
      return UI_WINDOW_OBJECT::Event(event);
  }
}

void UIW_COMBO_BOX::Draw(const UI_CANVAS& canvas) {
  const bool focused = ShowsFocus();
  std::uint8_t attr = ATTR::UNDERLINE;
  if (IsDisabled()) attr |= ATTR::DIM;
  if (focused) attr |= ATTR::REVERSE;
  // Three cells at the right are kept for the "[v]" mark: width 20 leaves 17 for the text and puts
  // the mark at column 17.
  const int room = std::max(canvas.Width() - 3, 0);
  canvas.Fill({0, 0, room - 1, 0}, attr);
  canvas.Text(0, 0, Text(), attr, room);
  canvas.Text(room, 0, "[v]", IsDisabled() ? ATTR::DIM : ATTR::NORMAL);
}
