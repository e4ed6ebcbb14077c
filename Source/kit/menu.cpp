/*
 * Runs a menu as a chain of popup boxes numbered by depth: 1 is the box opened from the menu
 * itself, and each submenu lies one deeper. A box turns keys and presses into calls on its
 * UI_MENU, which opens and closes boxes through the window manager and finds them again with
 * Popups(this). The bar also remembers in open_item_ the title whose box is open, and BoxesClosed
 * clears it when the boxes close from depth 1 on. A chosen item gets L_SELECT only after the boxes
 * are closed.
 */
#include "kit/menu.h"

#include <memory>

#include "kit/canvas.h"
#include "kit/international.h"
#include "kit/kit.h"
#include "kit/popup.h"
#include "kit/window_manager.h"
#include "platform/ascii.h"

namespace {

// The letter that picks an item from the keyboard: the one a text names in brackets, "文件(F)"
// (a text in Chinese has no first letter to type), else its first character.
bool starts_with_letter(const UI_WINDOW_OBJECT& item, int key) {
  const std::string& text = item.text;
  // Only printable keys from 0x21 to 0x7E can pick an item, so a space or a function key outside
  // that range matches nothing.
  if (text.empty() || key <= 0x20 || key >= 0x7F) return false;
  unsigned char letter = static_cast<unsigned char>(text[0]);
  const std::size_t open = text.rfind('(');
  // The last bracket counts, and only with a single letter or digit in it: "Save (S)" answers to
  // S, but "Open (recent)" keeps its first character, O. The size test comes first so that
  // text[open + 2] exists.
  if (open != std::string::npos && open + 2 < text.size() && text[open + 2] == ')' &&
      (ascii_letter(text[open + 1]) || (text[open + 1] >= '0' && text[open + 1] <= '9'))) {
    letter = static_cast<unsigned char>(text[open + 1]);
  }
  return ascii_lower(static_cast<int>(letter)) == ascii_lower(key);
}

// The box of one menu item's items.
class UI_MENU_BOX : public UI_POPUP_LIST {
 public:
  UI_MENU_BOX(UI_MENU& menu, UI_WINDOW_OBJECT& source, int depth) : menu_(menu) {
    SetPopup(&menu, &source);
    popupDepth = depth;
    visible_lines_ = 20;
  }
  // The list is read from the source's children at each call, so items added or removed at run
  // time show up without the box keeping a copy.
  std::vector<UI_WINDOW_OBJECT*> Items() const override {
    std::vector<UI_WINDOW_OBJECT*> items;
    for (UI_WINDOW_OBJECT* item = popupSource->First(); item; item = item->Next()) items.push_back(item);
    return items;
  }
  int Event(const UI_EVENT& event) override {
    if (event.type == L_MENU) {
      menu_.CloseBoxes(1);
      return 0;
    }
    // Keys without Ctrl end here even when no item matches; other events, and keys with Ctrl, go
    // to the popup list.
    if (event.type == E_KEY && !(event.modifiers & KM_CTRL)) {
      // A letter chooses the first item that starts with it.
      for (UI_WINDOW_OBJECT* item : Items()) {
        if (starts_with_letter(*item, event.key) && !item->IsNonSelectable()) {
          Choose(item);
          return 0;
        }
      }
      return 0;
    }
    return UI_POPUP_LIST::Event(event);
  }

 protected:
  bool HasSubmenu(const UI_WINDOW_OBJECT& item) const override { return item.First() != nullptr; }
  void Choose(UI_WINDOW_OBJECT* item) override {
    if (!item->First()) {
      // Finish closes all boxes of the menu, this one among them, so nothing of this box is used
      // after the call.
      menu_.Finish(item);
      return;
    }
    const UI_REGION region = ScreenRegion();
    int index = 0;
    // The item's place in the list gives both the highlight and the line of the new box, which
    // opens just right of this one.
    for (UI_WINDOW_OBJECT* at = popupSource->First(); at && at != item; at = at->Next()) ++index;
    Highlight(index);
    menu_.OpenBox(item, popupDepth, region.right + 1, region.top + index, region.top);
  }
  // Closes this box and those deeper, leaving the box it was opened from.
  void Cancel() override { menu_.CloseBoxes(popupDepth); }
  void PressOutside(const UI_EVENT& event) override {
    UI_MENU& menu = menu_;
    // A press on the menu bar goes on to it: the open item's title closes its box, another title
    // opens its own, the rest of the bar closes the boxes.
    if (menu.TypeID() == ID::PULL_DOWN_MENU && menu.ScreenClip().Overlap(event.position)) {
      menu.Event(event);
    } else {
      menu.CloseBoxes(1);
    }
  }
  // Drawn over the menu bar with the button held, the pointer opens the title it reaches.
  void DragOutside(const UI_EVENT& event) override {
    if (menu_.TypeID() == ID::PULL_DOWN_MENU && menu_.ScreenClip().Overlap(event.position)) menu_.Event(event);
  }
  int Sideways(int direction) override {
    UI_WINDOW_OBJECT* item = Highlighted();
    // Right on an item with items of its own goes into them; otherwise the menu decides, since
    // only it knows what lies beside the box.
    if (direction > 0 && item && item->First() && !item->IsNonSelectable()) {
      Choose(item);
    } else {
      menu_.Sideways(popupDepth, direction);
    }
    return 0;
  }

 private:
  UI_MENU& menu_;
};

}  // namespace

int UIW_POP_UP_ITEM::Event(const UI_EVENT& event) {
  if (event.type != L_SELECT) return UI_WINDOW_OBJECT::Event(event);
  if (IsNonSelectable()) return 0;
  // The user function works on a copy, so the caller's event stays as it was. It runs before the
  // value is posted.
  UI_EVENT copy = event;
  const int ccode = UserFunction(copy, L_SELECT);
  post_object_value(this);
  return ccode;
}

void UI_MENU::OpenBox(UI_WINDOW_OBJECT* item, int depth, int column, int line, int avoid_top) {
  if (!ui_window_manager || !item || !item->First()) return;
  // Closing from depth + 1 removes a neighbouring submenu but keeps the box this one opens from: a
  // call from depth 1 closes depth 2 and beyond, then adds a new box of depth 2.
  CloseBoxes(depth + 1);
  auto box = std::make_unique<UI_MENU_BOX>(*this, *item, depth + 1);
  box->Place(column, line, 8, avoid_top);
  box->HighlightFirst();
  // release gives up ownership here; the box belongs to the window manager from now on.
  ui_window_manager->AddPopup(box.release());
}

void UI_MENU::CloseBoxes(int depth) {
  if (!ui_window_manager) return;
  for (UIW_WINDOW* box : ui_window_manager->Popups(this)) {
    if (box->popupDepth >= depth) ui_window_manager->ClosePopup(box);
  }
  // Called even when no box was open, so an override must cope with having nothing to clear.
  if (depth <= 1) BoxesClosed();
}

bool UI_MENU::Open() const { return ui_window_manager && !ui_window_manager->Popups(this).empty(); }

void UI_MENU::Finish(UI_WINDOW_OBJECT* item) {
  // The boxes go first, so the item's handler runs with no box of this menu open. The item belongs
  // to the menu and not to a box.
  CloseBoxes(1);
  if (item) item->Event(UI_EVENT(L_SELECT));
}

void UI_MENU::Sideways(int depth, int) {
  // With no bar there is no neighbouring title: a box of depth 2 or more closes, and the first box
  // stays.
  if (depth > 1) CloseBoxes(depth);
}

std::vector<UIW_PULL_DOWN_MENU::CELL> UIW_PULL_DOWN_MENU::Cells() const {
  std::vector<CELL> cells;
  int column = 1;
  for (UI_WINDOW_OBJECT* item = First(); item; item = item->Next()) {
    // The 2 extra cells are the blanks Draw puts around the text. "File" and "Edit" get columns 1
    // and 7, each 6 wide. Drawing and mouse input both use these cells, so they agree.
    const int width = ui_text_width(item->text) + 2;
    cells.push_back({item, column, width});
    column += width;
  }
  return cells;
}

void UIW_PULL_DOWN_MENU::BoxesClosed() {
  if (!open_item_) return;
  open_item_ = nullptr;
  Redisplay();
}

void UIW_PULL_DOWN_MENU::OpenItem(UI_WINDOW_OBJECT* item) {
  if (!item || item->Parent() != this || item->IsNonSelectable()) return;
  CloseBoxes(1);
  // A title without items acts as a command and is chosen at once. Callers that merely pass over
  // titles must therefore check First() themselves.
  if (!item->First()) {
    item->Event(UI_EVENT(L_SELECT));
    return;
  }
  const UI_REGION region = ScreenRegion();
  for (const CELL& cell : Cells()) {
    if (cell.item == item) OpenBox(item, 0, region.left + cell.column, region.top + 1, region.top);
  }
  if (Open()) {
    // Set only after OpenBox, because OpenBox closes the boxes from depth 1 on and so clears
    // open_item_ through BoxesClosed.
    open_item_ = item;
    Redisplay();
  }
}

void UIW_PULL_DOWN_MENU::Sideways(int depth, int direction) {
  if (depth > 1 && direction < 0) {
    CloseBoxes(depth);
    return;
  }
  // The next selectable item of the bar opens.
  const std::vector<CELL> cells = Cells();
  const int count = static_cast<int>(cells.size());
  int at = 0;
  for (int i = 0; i < count; ++i) {
    if (cells[static_cast<std::size_t>(i)].item == open_item_) at = i;
  }
  for (int k = 1; k <= count; ++k) {
    // Adding count before the second remainder keeps the index from going negative: with 4 titles,
    // left from 0 gives -1, then 3. An empty bar never enters the loop, so there is no division by
    // zero.
    UI_WINDOW_OBJECT* item = cells[static_cast<std::size_t>(((at + direction * k) % count + count) % count)].item;
    // Titles without items are skipped, since OpenItem would choose them on a mere arrow key.
    if (!item->IsNonSelectable() && item->First()) {
      OpenItem(item);
      return;
    }
  }
}

int UIW_PULL_DOWN_MENU::Event(const UI_EVENT& event) {
  switch (event.type) {
    case L_MENU:
      for (UI_WINDOW_OBJECT* item = First(); item; item = item->Next()) {
        if (!item->IsNonSelectable()) {
          OpenItem(item);
          break;
        }
      }
      return 0;
    case E_KEY:
      // S_UNKNOWN tells the caller that the bar made no use of the key.
      if (!(event.modifiers & KM_ALT)) return S_UNKNOWN;
      for (UI_WINDOW_OBJECT* item = First(); item; item = item->Next()) {
        if (starts_with_letter(*item, event.key) && !item->IsNonSelectable()) {
          OpenItem(item);
          return 0;
        }
      }
      return S_UNKNOWN;
    case L_CONTINUE_SELECT: {
      // A title reached with the button held while a menu is open opens in its place.
      if (!open_item_) return 0;
      const UI_REGION region = ScreenRegion();
      for (const CELL& cell : Cells()) {
        const int left = region.left + cell.column;
        if (event.position.column >= left && event.position.column < left + cell.width && cell.item != open_item_ &&
            !cell.item->IsNonSelectable() && cell.item->First()) {
          OpenItem(cell.item);
        }
      }
      return 0;
    }
    case L_BEGIN_SELECT: {
      const UI_REGION region = ScreenRegion();
      for (const CELL& cell : Cells()) {
        const int left = region.left + cell.column;
        if (event.position.column < left || event.position.column >= left + cell.width) continue;
        // A press on the open title closes it, so pressing the same title twice opens and closes
        // its box.
        if (cell.item == open_item_) {
          CloseBoxes(1);
        } else {
          OpenItem(cell.item);
        }
        return 0;
      }
      CloseBoxes(1);  // the bar beside its titles
      return 0;
    }
    default:
      return UI_WINDOW_OBJECT::Event(event);
  }
}

void UIW_PULL_DOWN_MENU::Draw(const UI_CANVAS& canvas) {
  canvas.Fill(ATTR::NORMAL);
  for (const CELL& cell : Cells()) {
    std::uint8_t attr = cell.item->IsNonSelectable() ? ATTR::DIM : ATTR::NORMAL;
    if (cell.item == open_item_) attr |= ATTR::REVERSE | ATTR::CURRENT;
    // The last argument limits the text to the columns left on the bar.
    canvas.Text(cell.column, 0, " " + cell.item->text + " ", attr, canvas.Width() - cell.column);
  }
}

UI_WINDOW_OBJECT* UIW_PULL_DOWN_MENU::HitTest(const UI_POSITION& position, const UI_CANVAS& canvas) {
  return canvas.Clip().Overlap(position) ? this : nullptr;
}

void UIW_POP_UP_MENU::Popup(const UI_POSITION& position) {
  CloseBoxes(1);
  if (!First() || !ui_window_manager) return;
  // The menu is its own source, so its direct items fill a box of depth 1. CloseBoxes and Finish
  // then work as they do for the bar.
  auto box = std::make_unique<UI_MENU_BOX>(*this, *this, 1);
  box->Place(position.column, position.line, 8, position.line);
  box->HighlightFirst();
  ui_window_manager->AddPopup(box.release());
}
