/*
 * Stateless forwarding from the model's observer interface to free functions; only the title
 * lookup has a step before it, the request for field prompts.
 */
#include "app/model_views.h"

#include "app/window_table.h"
#include "params/field_info.h"
#include "forms/table_widget.h"

void C_MODEL_VIEWS::RefreshWindow(int window_number) { refresh_open_window(window_number); }

std::string C_MODEL_VIEWS::WindowTitle(int window_number) const {
  need_field_prompts();
  return window_table_find_by_number(window_number).title;
}

int C_MODEL_VIEWS::TableCurrentRow(int field) const { return table_widget_current_row(field); }

void C_MODEL_VIEWS::SetTableCurrentRow(int field, int row) { set_table_widget_current_row(field, row); }
