#include "kit/display.h"

#include <algorithm>

#include "kit/event_manager.h"
#include "kit/international.h"
#include "kit/kit.h"
#include "kit/layout.h"
#include "kit/window_manager.h"
#include "kit/window_object.h"

namespace {

bool wide_char(wchar_t c) { return ui_char_width(c) == 2; }

}  // namespace

void UI_CELL_GRID::Resize(int columns, int lines) {
  columns_ = std::max(columns, 1);
  lines_ = std::max(lines, 1);
  cells_.assign(static_cast<std::size_t>(columns_ * lines_), UI_CELL{});
}

void UI_CELL_GRID::Clear() { std::fill(cells_.begin(), cells_.end(), UI_CELL{}); }

void UI_CELL_GRID::PutWide(int column, int line, const std::wstring& text, std::uint8_t attr, int limit) {
  if (line < 0 || line >= lines_) return;
  if (limit < 0 || limit >= columns_) limit = columns_ - 1;
  for (wchar_t c : text) {
    const int width = wide_char(c) ? 2 : 1;
    if (column + width - 1 > limit) break;
    if (column >= 0) {
      UI_CELL& cell = cells_[static_cast<std::size_t>(line * columns_ + column)];
      cell = {c < 0x20 ? L' ' : c, attr, false};
      if (width == 2) cells_[static_cast<std::size_t>(line * columns_ + column + 1)] = {L' ', attr, true};
    }
    column += width;
  }
}

int UI_CELL_GRID::Put(int column, int line, const std::string& text, std::uint8_t attr, int limit) {
  PutWide(column, line, ui_to_wide(text), attr, limit);
  return column + ui_text_width(text);
}

void UI_CELL_GRID::Fill(const UI_REGION& region, wchar_t ch, std::uint8_t attr) {
  for (int line = std::max(region.top, 0); line <= std::min(region.bottom, lines_ - 1); ++line) {
    for (int column = std::max(region.left, 0); column <= std::min(region.right, columns_ - 1); ++column) {
      cells_[static_cast<std::size_t>(line * columns_ + column)] = {ch, attr, false};
    }
  }
}

void UI_CELL_GRID::Box(const UI_REGION& r, std::uint8_t attr) {
  const std::wstring top = L"+" + std::wstring(static_cast<std::size_t>(std::max(r.Width() - 2, 0)), L'-') + L"+";
  PutWide(r.left, r.top, top, attr, r.right);
  PutWide(r.left, r.bottom, top, attr, r.right);
  for (int line = r.top + 1; line < r.bottom; ++line) {
    PutWide(r.left, line, L"|", attr, r.right);
    PutWide(r.right, line, L"|", attr, r.right);
  }
}

std::string UI_CELL_GRID::Line(int line) const {
  std::string out;
  for (int column = 0; column < columns_; ++column) {
    const UI_CELL& cell = At(column, line);
    if (!cell.continuation) ui_append_utf8(out, static_cast<char32_t>(cell.ch));
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string UI_CELL_GRID::Dump() const {
  std::string out;
  for (int line = 0; line < lines_; ++line) out += Line(line) + "\n";
  return out;
}

namespace {

bool is_field(int type) {
  return type == ID::STRING || type == ID::INTEGER || type == ID::REAL || type == ID::TIME || type == ID::BIGNUM ||
         type == ID::TEXT || type == ID::COMBO_BOX;
}

void draw_object(UI_CELL_GRID& grid, const UI_WINDOW_MANAGER& manager, const UI_WINDOW_OBJECT& object, int depth) {
  const int type = object.TypeID();
  if (type == ID::TITLE || type == ID::PULL_DOWN_MENU || type == ID::WINDOW || type == ID::BORDER ||
      type == ID::SYSTEM_BUTTON || type == ID::MINIMIZE_BUTTON || type == ID::MAXIMIZE_BUTTON || type == ID::SCROLL_BAR) {
    return;
  }
  const UI_REGION r = ui_object_region(manager, object);
  const bool current = (object.woStatus & WOS_CURRENT) != 0;
  const std::uint8_t dim = object.IsNonSelectable() ? ATTR::DIM : ATTR::NORMAL;
  if (type == ID::GROUP) {
    grid.Box(r, dim);
    if (!object.text.empty()) grid.Put(r.left + 2, r.top, " " + object.text + " ", dim, r.right - 1);
  } else if (type == ID::BUTTON) {
    const std::string label = object.IsCheckBox()
                                  ? std::string((object.woStatus & WOS_SELECTED) ? "[x] " : "[ ] ") + object.text
                                  : "[ " + object.text + " ]";
    grid.Put(r.left, r.top, label, static_cast<std::uint8_t>(dim | (current ? ATTR::REVERSE : 0)), r.right);
  } else if (is_field(type)) {
    std::string shown = object.Text();
    if (shown.empty() && type != ID::STRING && type != ID::TEXT) shown = std::to_string(object.Value());
    grid.Fill({r.left, r.top, r.right, r.top}, L' ', static_cast<std::uint8_t>(ATTR::UNDERLINE | (current ? ATTR::REVERSE : 0)));
    grid.Put(r.left, r.top, shown, static_cast<std::uint8_t>(dim | ATTR::UNDERLINE | (current ? ATTR::REVERSE : 0)), r.right);
  } else if (!object.text.empty()) {
    grid.Put(r.left, r.top, object.text, dim, r.right);
  }
  if (depth < 8) {
    for (UI_WINDOW_OBJECT* child = object.First(); child; child = child->Next()) draw_object(grid, manager, *child, depth + 1);
  }
}

void draw_window(UI_CELL_GRID& grid, const UI_WINDOW_MANAGER& manager, const UIW_WINDOW& window, bool front) {
  const UI_REGION r = manager.ScreenRegion(&window);
  grid.Fill(r, L' ', ATTR::NORMAL);
  grid.Box(r, front ? ATTR::BOLD : ATTR::NORMAL);
  const std::string title = window.Title();
  if (!title.empty()) {
    const std::string shown = " " + title + " ";
    const int width = ui_text_width(shown);
    grid.Put(r.left + std::max(1, (r.Width() - width) / 2), r.top, shown, front ? ATTR::BOLD : ATTR::NORMAL, r.right - 1);
  }
  for (const UI_MENU_CELL& cell : ui_menu_bar_cells(manager, window)) {
    const bool open = window.menuDepth > 0 && window.menuItem[0] == cell.item;
    const std::uint8_t attr = static_cast<std::uint8_t>((open ? ATTR::REVERSE : 0) | (cell.item->IsNonSelectable() ? ATTR::DIM : 0));
    grid.Put(cell.region.left, cell.region.top, " " + cell.item->text + " ", attr, r.right - 1);
  }
  for (UI_WINDOW_OBJECT* child = window.First(); child; child = child->Next()) draw_object(grid, manager, *child, 0);
  int level = 1;
  for (const UI_MENU_BOX& box : ui_open_menus(manager, window)) {
    grid.Fill(box.box, L' ', ATTR::NORMAL);
    grid.Box(box.box, ATTR::NORMAL);
    for (const UI_MENU_CELL& cell : box.items) {
      const bool selected = window.menuItem[level] == cell.item;
      const std::uint8_t attr = static_cast<std::uint8_t>((selected ? ATTR::REVERSE : 0) | (cell.item->IsNonSelectable() ? ATTR::DIM : 0));
      grid.Fill(cell.region, L' ', attr);
      grid.Put(cell.region.left + 1, cell.region.top, cell.item->text, attr, cell.region.right);
      if (cell.item->First()) grid.PutWide(cell.region.right - 1, cell.region.top, L">", attr, cell.region.right);
    }
    ++level;
  }
}

// Splits a text into lines of at most `width` cells, at spaces where it can.
std::vector<std::wstring> wrap(const std::wstring& text, int width) {
  std::vector<std::wstring> lines;
  std::wstring line;
  int used = 0;
  auto width_of = [](wchar_t c) { return ui_char_width(c); };
  for (wchar_t c : text) {
    if (c == L'\n') {
      lines.push_back(line);
      line.clear();
      used = 0;
      continue;
    }
    const int w = width_of(c);
    if (used + w > width) {
      const std::size_t space = line.rfind(L' ');
      if (space != std::wstring::npos && space > 0) {
        lines.push_back(line.substr(0, space));
        line = line.substr(space + 1);
      } else {
        lines.push_back(line);
        line.clear();
      }
      used = 0;
      for (wchar_t k : line) used += width_of(k);
    }
    line.push_back(c);
    used += w;
  }
  lines.push_back(line);
  return lines;
}

}  // namespace

void ui_draw_screen(UI_CELL_GRID& grid, UI_WINDOW_MANAGER& manager, int mouse_image) {
  grid.Clear();
  const auto& windows = manager.Windows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if ((*it)->TypeID() == ID::WINDOW) draw_window(grid, manager, static_cast<const UIW_WINDOW&>(**it), it + 1 == windows.rend());
  }
  if (mouse_image == DM_WAIT) grid.Put(grid.Columns() - 8, 0, "[busy]", ATTR::REVERSE);
}

UI_MESSAGE_BOX_LAYOUT ui_draw_message_box(UI_CELL_GRID& grid, const std::string& caption, const std::string& text,
                                          bool ok_cancel, int focus) {
  const int max_width = std::max(grid.Columns() - 6, 10);
  int width = std::max({ui_text_width(caption) + 4, 24, std::min(ui_text_width(text), 60)});
  width = std::min(width, max_width);
  std::vector<std::wstring> lines = wrap(ui_to_wide(text), width);
  const int max_lines = std::max(grid.Lines() - 6, 1);
  if (static_cast<int>(lines.size()) > max_lines) lines.resize(static_cast<std::size_t>(max_lines));
  const int height = static_cast<int>(lines.size()) + 4;
  UI_MESSAGE_BOX_LAYOUT layout;
  layout.box.left = (grid.Columns() - (width + 4)) / 2;
  layout.box.top = (grid.Lines() - height) / 2;
  layout.box.right = layout.box.left + width + 3;
  layout.box.bottom = layout.box.top + height - 1;
  grid.Fill(layout.box, L' ', ATTR::NORMAL);
  grid.Box(layout.box, ATTR::BOLD);
  if (!caption.empty()) grid.Put(layout.box.left + 2, layout.box.top, " " + caption + " ", ATTR::BOLD, layout.box.right - 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    grid.PutWide(layout.box.left + 2, layout.box.top + 1 + static_cast<int>(i), lines[i], ATTR::NORMAL, layout.box.right - 2);
  }
  const int line = layout.box.bottom - 1;
  // The kit's own texts follow the kit's language.
  const bool chinese = ui_language() == "ch";
  const std::wstring ok = chinese ? L"[ \u786E\u5B9A ]" : L"[  OK  ]";
  const std::wstring cancel = chinese ? L"[ \u53D6\u6D88 ]" : L"[ Cancel ]";
  auto cells = [](const std::wstring& text) {
    int n = 0;
    for (wchar_t c : text) n += ui_char_width(c);
    return n;
  };
  const int total = cells(ok) + (ok_cancel ? 3 + cells(cancel) : 0);
  const int start = layout.box.left + (layout.box.Width() - total) / 2;
  layout.ok = {start, line, start + cells(ok) - 1, line};
  grid.PutWide(start, line, ok, focus == 0 ? ATTR::REVERSE : ATTR::NORMAL);
  if (ok_cancel) {
    const int c = layout.ok.right + 3;
    layout.cancel = {c, line, c + cells(cancel) - 1, line};
    grid.PutWide(c, line, cancel, focus == 1 ? ATTR::REVERSE : ATTR::NORMAL);
  } else {
    layout.cancel = {-1, -1, -2, -2};
  }
  return layout;
}

void UI_DISPLAY::Refresh() {
  ++refreshes;
  if (windowManager) ui_draw_screen(grid, *windowManager, mouse_image);
}

bool UI_HEADLESS_DISPLAY::Poll(UI_EVENT_MANAGER& manager, bool, int) {
  if (input.empty()) return false;
  manager.Put(input.front());
  input.pop_front();
  return true;
}

bool UI_HEADLESS_DISPLAY::MessageBox(const std::string& caption, const std::string& text, bool ok_cancel) {
  Refresh();
  boxes.push_back({caption, text, ok_cancel, grid.Dump()});
  ui_draw_message_box(grid, caption, text, ok_cancel, 0);
  if (answers.empty()) return true;
  const bool ok = answers.front();
  answers.pop_front();
  return ok;
}
