#pragma once
// FIVE_DIGIT_LOOKUP: the five-digit dialling lookup of a trunked personality, at most 40 rows of
// one 32-bit image word each: bit 31 the routing address (0 individual, 1 group), bits 30-24 the
// called units' prefix, bits 23-11 the base ident, bits 10-0 the routing code. Changing a row's
// kind asks the user and moves its routing code into the range of the new kind.

#include "params/table_param.h"

class C_FIVE_DIGIT_LOOKUP_TABLE : public C_LIST_TABLE<40, 4> {
 public:
  static constexpr int ROUTING_ADDRESS_COLUMN = 0;
  static constexpr int ROUTING_CODE_COLUMN = 3;

  C_FIVE_DIGIT_LOOKUP_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field);

  void CreateRow(int row) override;
  void GetCellRange(int& min, int& max, int& step, int row, int column, bool report) override;
  int TestCellValue(int value, int row, int column, bool report) override;
  // Every cell at the lowest value of its range; the routing code at that of the row's kind.
  void ResetRow(int row) override;

  // Moves a row's routing code to the lowest code of its range when it lies outside.
  void FixRoutingCode(int row, int column);
  // The same for every used row.
  void FixAllRoutingCodes(int column);
};
