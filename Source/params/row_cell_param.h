#pragma once
// Cells whose test depends on the other cells of their row: the table passes each test the cell's
// row and column, and a cell checks itself by that row test of its current value, quietly.

#include "params/numeric_param.h"
#include "params/status.h"

class C_TABLE_PARAM;

// A numeric cell checked by its own row test: 1 when its value passes, else 0.
template <class BASE>
class C_ROW_TESTED_PARAM : public BASE {
 public:
  using BASE::BASE;

  int CheckCell(int row, int column, bool) override {
    return this->TestCellValue(this->GetValue(), row, column, false) == STATUS_VALID ? 1 : 0;
  }
};

// A row-tested cell that reads its row through the table holding it (a null table reads as a
// row of defaults). It starts at the lowest value of its range.
template <class BASE>
class C_ROW_CELL_PARAM : public C_ROW_TESTED_PARAM<BASE> {
 public:
  C_ROW_CELL_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int step, unsigned mask,
                   C_TABLE_PARAM* table)
      : C_ROW_TESTED_PARAM<BASE>(owner, field, min, max, step, mask, START_AT_MIN), table_(table) {}

 protected:
  // The test of a value against the cell's whole range (out of range outside it) and then the
  // range its row gives it, on its step (dependent outside that); not reported.
  int RowRangeStatus(int value, int row, int column) {
    if (value < this->min_ || value > this->max_) return STATUS_OUT_OF_RANGE;
    int lo = this->min_, hi = this->max_, step = this->step_;
    this->GetCellRange(lo, hi, step, row, column, false);
    return value >= lo && value <= hi && on_step(value, lo, step) ? STATUS_VALID : STATUS_DEPENDENT;
  }

  C_TABLE_PARAM* table_;
};
