/*
 * Blanks one table row through SetCellText; a row outside 0..max_rows_-1 is ignored.
 */
#include "params/text_table_param.h"

void C_TEXT_TABLE_PARAM::ResetRow(int row) {
  if (row < 0 || row >= max_rows_) return;
  for (int c = 0; c < columns_; ++c) SetCellText(std::string(), row, c);
}
