#include "forms/table_widget.h"

namespace {
TABLE_WIDGET_ACCESS access;
}  // namespace

TABLE_WIDGET_ACCESS set_table_widget_access(TABLE_WIDGET_ACCESS replacement) {
  TABLE_WIDGET_ACCESS previous = access;
  access = replacement;
  return previous;
}

int table_widget_current_row(int field) { return access.current_row ? access.current_row(field) : -1; }

void set_table_widget_current_row(int field, int row) {
  if (access.set_current_row) access.set_current_row(field, row);
}

C_KEEP_TABLE_ROW::C_KEEP_TABLE_ROW(int field) : field_(field), kept_(table_widget_current_row(field)) {
  if (kept_ > 0) set_table_widget_current_row(field_, 0);
}

C_KEEP_TABLE_ROW::~C_KEEP_TABLE_ROW() {
  if (kept_ > 0) set_table_widget_current_row(field_, kept_);
}
