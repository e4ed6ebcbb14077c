#include "app/window_table.h"

namespace {
WINDOW_ENTRY terminating_row;
WINDOW_REFRESH window_refresh = nullptr;
}  // namespace

WINDOW_ENTRY& window_table_find_by_number(int) {
  terminating_row = WINDOW_ENTRY{};
  return terminating_row;
}

void set_window_refresh(WINDOW_REFRESH refresh) { window_refresh = refresh; }

void refresh_open_window(int number) {
  WINDOW_ENTRY& entry = window_table_find_by_number(number);
  if (entry.open && window_refresh) window_refresh(entry.open);
}
