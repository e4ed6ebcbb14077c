#pragma once
// AG_LIST_TABLE: the announcement group list of a trunked personality, at most 15 groups of a
// name, a prefix, a fleet and a group identity. The names are as long as the table's own alias
// size AGL_ALIAS_SIZE (0..14); the other three columns take 4 image bytes a row. Under dialling
// plan 5 the fleet and the group identity follow the block sizes.

#include "params/numeric_param.h"
#include "params/table_param.h"

class C_AG_LIST_TABLE : public C_CELL_TABLE_PARAM {
 public:
  static constexpr int MAX_ROWS = 15;
  static constexpr int COLUMNS = 4;
  static constexpr int NAME_LIMIT = 20;  // a longer candidate name is refused outright
  static constexpr int MAX_ALIAS_SIZE = 14;

  C_AG_LIST_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field);

  int GetField() const override;
  int GetColumnField(int column) const override;
  void CreateRow(int row) override;
  void ResetRow(int row) override;
  int TestCellText(const std::string& text, int row, int column, bool report) override;
  int TestCellValue(int value, int row, int column, bool report) override;
  void GetCellRange(int& min, int& max, int& step, int row, int column, bool report) override;
  int CheckCell(int row, int column, bool report) override;
  int CheckColumn(int column, bool report) override;
  bool Check(bool report) override;
  // Column 0 is written as exactly the alias size in bytes: the name, cut or filled with zeros.
  void EncodeColumns(int first_column, int last_column, C_CURSOR& cursor) override;
  int GetColumnsSize(int first_column, int last_column, bool flag) const override;

  // Sets the length of every name and refreshes the open announcement group window.
  void SetAliasLength(int length);
  // Sets the length of every name, nothing more (after a decode).
  void ApplyAliasLength(int length);
  // The table's own alias size, clamped to what a name can hold.
  int AliasSize() const;

  // AGL_ALIAS_SIZE: the length of the group names.
  C_BYTE_PARAM alias_size;
};
