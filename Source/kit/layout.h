#pragma once
// Where objects lie on screen: the one layout that drawing and mouse input share.

#include <string>
#include <vector>

#include "kit/event.h"

class UI_WINDOW_OBJECT;
class UIW_WINDOW;
class UI_WINDOW_MANAGER;

// The screen region of a window's client area (inside its frame, below its menu bar).
UI_REGION ui_client_region(const UI_WINDOW_MANAGER& manager, const UIW_WINDOW& window);
// The screen region of an object inside a window.
UI_REGION ui_object_region(const UI_WINDOW_MANAGER& manager, const UI_WINDOW_OBJECT& object);

struct UI_MENU_CELL {
  UI_WINDOW_OBJECT* item;
  UI_REGION region;
};

// The items of the window's menu bar with their places on the bar.
std::vector<UI_MENU_CELL> ui_menu_bar_cells(const UI_WINDOW_MANAGER& manager, const UIW_WINDOW& window);

struct UI_MENU_BOX {
  UI_REGION box;                    // frame of the open menu
  UI_WINDOW_OBJECT* owner;          // the item whose menu it is
  std::vector<UI_MENU_CELL> items;  // its items, one per line
};

// The open menus of the window, outermost first.
std::vector<UI_MENU_BOX> ui_open_menus(const UI_WINDOW_MANAGER& manager, const UIW_WINDOW& window);

// Display width of a text of the window file (double-width for Chinese characters).
int ui_text_width(const std::string& text);
// Cells a character takes: 2 for East Asian wide characters, else 1.
int ui_char_width(wchar_t c);
