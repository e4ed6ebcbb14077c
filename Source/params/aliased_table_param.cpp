/*
 * Writes and sizes the rows of a table whose name column has a fixed width taken from alias_size,
 * while the other columns code themselves. EncodeColumns and GetColumnsSize walk the same rows and
 * columns and must stay in step, or the size announced differs from the bytes written. Both take
 * the width through AliasSize.
 */
#include "params/aliased_table_param.h"

#include "params/numbering_support.h"
#include "params/status.h"
#include "params/string_param.h"

C_ALIASED_TABLE_PARAM::C_ALIASED_TABLE_PARAM(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field, int max_rows,
                                             int columns, int alias_field)
    : C_CELL_TABLE_PARAM(owner, row_count, field, max_rows, columns),
      alias_size(owner, alias_field, 0, MAX_ALIAS_SIZE, 1, 0xFF, MAX_ALIAS_SIZE) {}

int C_ALIASED_TABLE_PARAM::AliasSize() const {
  const int size = alias_size.GetValue();
  // A held 200 gives 14 and a negative value gives 0, so the width written fits a name.
  return size < 0 ? 0 : size > MAX_ALIAS_SIZE ? MAX_ALIAS_SIZE : size;
}

void C_ALIASED_TABLE_PARAM::EncodeColumns(int first_column, int last_column, C_CURSOR& cursor) {
  const int count = GetRowCount();
  if (last_column >= columns_) last_column = columns_ - 1;
  const int width = AliasSize();
  for (int r = 0; r < count; ++r) {
    for (int c = first_column; c <= last_column; ++c) {
      if (c == NAME) {
        NUMBERING::encode_fixed_text(cursor, GetCellText(r, NAME), width);
      } else {
        UsedCell(r, c).Encode(cursor);
      }
    }
  }
}

int C_ALIASED_TABLE_PARAM::GetColumnsSize(int first_column, int last_column, bool flag) const {
  const int count = GetRowCount();
  if (last_column >= columns_) last_column = columns_ - 1;
  int size = 0;
  for (int r = 0; r < count; ++r) {
    for (int c = first_column; c <= last_column; ++c) {
      // With three rows and an alias size of 6 the names add 18 bytes, whatever their texts.
      size += c == NAME ? AliasSize() : UsedCell(r, c).GetImageSize(flag);
    }
  }
  return size;
}

void C_ALIASED_TABLE_PARAM::ApplyAliasLength(int length) {
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    // A row without items yields a null cell, which the cast passes on and the test skips.
    if (auto* name = dynamic_cast<C_STRING_PARAM*>(Cell(r, NAME))) name->SetMaxLength(length);
  }
}

int test_cell_text(C_TABLE_PARAM& table, const std::string& text, int row, int column, int limit, int field,
                   bool report) {
  int status = STATUS_OUT_OF_RANGE;
  C_PARAM* cell = table.Cell(row, column);
  // The cell is tested silently so that the status is reported once, below, under the table's
  // field.
  if (text.size() <= static_cast<std::size_t>(limit)) status = cell ? cell->TestText(text, false) : STATUS_VALID;
  // A table without a field of its own reports the cell's, as the value test does.
  if (report) report_field_status(status, field == NO_FIELD && cell ? cell->GetField() : field);
  return status;
}
