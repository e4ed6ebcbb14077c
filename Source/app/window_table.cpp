#include "app/window_table.h"

#include <cstdint>

namespace {

WINDOW_ENTRY rows[WINDOW_TABLE_ROWS + 1] = {
#define KPV_WINDOW_ROW(constant, number, kind, name) {WINDOW_KIND::kind, number, #name, {}, nullptr},
    KPV_WINDOWS(KPV_WINDOW_ROW)
#undef KPV_WINDOW_ROW
    {0, 0, nullptr, {}, nullptr},
};

WINDOW_REFRESH window_refresh = nullptr;

// The terminating row, handed out clean every time so that no caller sees what another wrote.
WINDOW_ENTRY& terminating_row() {
  rows[WINDOW_TABLE_ROWS] = WINDOW_ENTRY{};
  return rows[WINDOW_TABLE_ROWS];
}

}  // namespace

WINDOW_ENTRY& window_table_row(int index) {
  if (index < 0 || index > WINDOW_TABLE_ROWS) return terminating_row();
  return rows[index];
}

WINDOW_ENTRY& window_table_find_by_name(const std::string& name) {
  for (WINDOW_ENTRY& row : rows) {
    if (!row.name) break;
    if (name == row.name) return row;
  }
  return terminating_row();
}

WINDOW_ENTRY& window_table_find_by_number(int number) {
  for (WINDOW_ENTRY& row : rows) {
    if (row.number == 0) break;
    if (static_cast<std::int16_t>(row.number) == static_cast<std::int16_t>(number)) return row;
  }
  return terminating_row();
}

WINDOW_ENTRY& window_table_find_by_window(const C_WINDOW* window) {
  for (WINDOW_ENTRY& row : rows) {
    if (row.number == 0) break;
    if (window && row.open == window) return row;
  }
  return terminating_row();
}

const char* window_table_name(int number) {
  const char* name = window_table_find_by_number(number).name;
  return name ? name : "";
}

void window_table_forget(const C_WINDOW* window) {
  WINDOW_ENTRY& row = window_table_find_by_window(window);
  if (window && row.open == window) row.open = nullptr;
}

WINDOW_ENTRY& C_WINDOW_TABLE_WALK::First() {
  index_ = 1;
  return rows[0];
}

WINDOW_ENTRY& C_WINDOW_TABLE_WALK::Next() {
  if (index_ > WINDOW_TABLE_ROWS) return terminating_row();
  return rows[index_++];
}

void set_window_refresh(WINDOW_REFRESH refresh) { window_refresh = refresh; }

void refresh_open_window(int number) {
  WINDOW_ENTRY& entry = window_table_find_by_number(number);
  if (entry.open && window_refresh) window_refresh(entry.open);
}
