#include "app/model_views.h"

#include "app/window_table.h"

void C_MODEL_VIEWS::RefreshWindow(int window_number) { refresh_open_window(window_number); }

std::string C_MODEL_VIEWS::WindowTitle(int window_number) const {
  return window_table_find_by_number(window_number).title;
}
