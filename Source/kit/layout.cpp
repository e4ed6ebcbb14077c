/*
 * Computes screen regions from the window tree in inclusive cell coordinates, drawing nothing and
 * keeping no state. An object's region is found by climbing through its parents to the window,
 * whose place the window manager gives. Menu regions build on one another: the cells of the bar
 * place the first box, and the cells of that box place the second.
 */
#include "kit/layout.h"

#include <algorithm>

#include "kit/international.h"
#include "kit/window_manager.h"
#include "kit/window_object.h"

int ui_char_width(wchar_t c) {
  const auto u = static_cast<std::uint32_t>(c);
  // Both ends of each range count. U+6587 lies between 0x2E80 and 0xA4CF and gives 2, while
  // U+FF61, just past 0xFF60, gives 1.
  if ((u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3) ||
      (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60) ||
      (u >= 0xFFE0 && u <= 0xFFE6)) {
    return 2;
  }
  return 1;
}

namespace {

// The region of an item on a line of an open menu box.
std::vector<UI_MENU_CELL> box_items(const UI_REGION& box, const UI_WINDOW_OBJECT* menu) {
  std::vector<UI_MENU_CELL> cells;
  int line = box.top + 1;
  for (UI_WINDOW_OBJECT* item = menu->First(); item; item = item->Next(), ++line) {
    cells.push_back({item, {box.left + 1, line, box.right - 1, line}});
  }
  return cells;
}

UI_REGION menu_box(const UI_WINDOW_MANAGER& manager, const UI_WINDOW_OBJECT* menu, int left, int top) {
  int width = 8;
  int count = 0;
  for (UI_WINDOW_OBJECT* item = menu->First(); item; item = item->Next(), ++count) {
    width = std::max(width, ui_text_width(item->text) + (item->First() ? 4 : 2));
  }
  UI_REGION box{left, top, left + width + 1, top + count + 1};
  if (box.right >= manager.Columns()) {
    // Puts the right edge on the last column: with 80 columns and right at 85 the shift is 6,
    // which gives 79.
    const int shift = box.right - manager.Columns() + 1;
    box.left -= shift;
    box.right -= shift;
  }
  return box;
}

}  // namespace

int ui_text_width(const std::string& text) {
  int width = 0;
  for (wchar_t c : ui_to_wide(text)) width += ui_char_width(c);
  return width;
}

UI_REGION ui_client_region(const UI_WINDOW_MANAGER& manager, const UIW_WINDOW& window) {
  const UI_REGION r = manager.ScreenRegion(&window);
  return {r.left + 1, r.top + 1 + (window.MenuBar() ? 1 : 0), r.right - 1, r.bottom - 1};
}

UI_REGION ui_object_region(const UI_WINDOW_MANAGER& manager, const UI_WINDOW_OBJECT& object) {
  const UI_WINDOW_OBJECT* parent = object.Parent();
  if (!parent) return manager.ScreenRegion(&object);
  int left = 0, top = 0;
  // Only a top-level window has a client area to measure from. Under any other parent the region
  // of that parent is worked out first, by recursion, and a group's children start one cell
  // further in.
  if (parent->TypeID() == ID::WINDOW && !parent->Parent()) {
    const UI_REGION client = ui_client_region(manager, static_cast<const UIW_WINDOW&>(*parent));
    left = client.left;
    top = client.top;
  } else {
    const UI_REGION outer = ui_object_region(manager, *parent);
    const int inset = parent->TypeID() == ID::GROUP ? 1 : 0;
    left = outer.left + inset;
    top = outer.top + inset;
  }
  const UI_REGION& r = object.relative;
  return {left + r.left, top + r.top, left + r.right, top + r.bottom};
}

std::vector<UI_MENU_CELL> ui_menu_bar_cells(const UI_WINDOW_MANAGER& manager, const UIW_WINDOW& window) {
  std::vector<UI_MENU_CELL> cells;
  const UI_WINDOW_OBJECT* bar = window.MenuBar();
  if (!bar) return cells;
  const UI_REGION r = manager.ScreenRegion(&window);
  int column = r.left + 2;
  for (UI_WINDOW_OBJECT* item = bar->First(); item; item = item->Next()) {
    const int width = ui_text_width(item->text) + 2;
    cells.push_back({item, {column, r.top + 1, column + width - 1, r.top + 1}});
    column += width;
  }
  return cells;
}

std::vector<UI_MENU_BOX> ui_open_menus(const UI_WINDOW_MANAGER& manager, const UIW_WINDOW& window) {
  std::vector<UI_MENU_BOX> boxes;
  if (window.menuDepth <= 0 || !window.menuItem[0]) return boxes;
  for (const UI_MENU_CELL& cell : ui_menu_bar_cells(manager, window)) {
    if (cell.item != window.menuItem[0] || !cell.item->First()) continue;
    const UI_REGION box = menu_box(manager, cell.item, cell.region.left, cell.region.top + 1);
    boxes.push_back({box, cell.item, box_items(box, cell.item)});
  }
  if (boxes.empty() || window.menuDepth < 2 || !window.menuItem[1] || !window.menuItem[1]->First()) return boxes;
  for (const UI_MENU_CELL& cell : boxes.front().items) {
    if (cell.item != window.menuItem[1]) continue;
    // The second box shares the first one's right frame column and starts a line above its owner,
    // so that its first item lies level with the owner.
    const UI_REGION box = menu_box(manager, cell.item, boxes.front().box.right, cell.region.top - 1);
    boxes.push_back({box, cell.item, box_items(box, cell.item)});
    // push_back may have moved the box whose items this loop walks, so the loop must end here.
    break;
  }
  return boxes;
}
