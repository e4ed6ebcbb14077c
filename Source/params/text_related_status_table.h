#pragma once
// TEXT_RELATED_STATUS: the status texts of a trunked personality, at most 32 rows of an incoming
// and an outgoing text of 14 characters each (28 image bytes a row).

#include "params/table_param.h"

class C_TEXT_RELATED_STATUS_TABLE : public C_LIST_TABLE<32, 2> {
 public:
  static constexpr int TEXT_LENGTH = 14;

  C_TEXT_RELATED_STATUS_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field);

  void CreateRow(int row) override;
  // A text of 15 characters or more is refused before its characters are tested.
  int TestCellText(const std::string& text, int row, int column, bool report) override;
  bool Check(bool report) override;
};
