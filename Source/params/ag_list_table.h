#pragma once
// AG_LIST_TABLE: the announcement group list of a trunked personality, at most 15 groups of a
// name, a prefix, a fleet and a group identity. The names are as long as the table's own alias
// size AGL_ALIAS_SIZE (0..14, the member alias_size); the other three columns take 4 image bytes a row. Under dialling
// plan 5 the fleet and the group identity follow the block sizes.

#include "params/aliased_table_param.h"

class C_AG_LIST_TABLE : public C_LIST_TABLE<15, 4, C_ALIASED_TABLE_PARAM> {
 public:
  static constexpr int NAME_LIMIT = 20;  // a longer candidate name is refused outright

  C_AG_LIST_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field);

  int GetField() const override;
  int GetColumnField(int column) const override;
  void CreateRow(int row) override;
  void ResetRow(int row) override;
  int TestCellText(const std::string& text, int row, int column, bool report) override;
  int TestCellValue(int value, int row, int column, bool report) override;
  void GetCellRange(int& min, int& max, int& step, int row, int column, bool report) override;
  int CheckCell(int row, int column, bool report) override;
  bool Check(bool report) override;

  // Sets the length of every name and refreshes the open announcement group window.
  void SetAliasLength(int length);
};
