#pragma once
// C_TEXT_TABLE_PARAM: the base of the tables whose cells are text items. Cell texts are read and
// set through GetCellText and SetCellText; a reset row holds empty texts. The integer cell
// operations are those of C_TABLE_PARAM (not supported).

#include "params/table_param.h"

class C_TEXT_TABLE_PARAM : public C_TABLE_PARAM {
 public:
  C_TEXT_TABLE_PARAM(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field, int max_rows, int columns)
      : C_TABLE_PARAM(owner, row_count, field, max_rows, columns) {}

  // The whole table passes; concrete tables that test their texts replace this.
  bool Check(bool) override { return true; }
  // A candidate text is not tested cell by cell here: it is refused.
  int TestCellText(const std::string&, int, int, bool) override { return 0; }
  // Every cell of the row becomes the empty text.
  void ResetRow(int row) override;
};
