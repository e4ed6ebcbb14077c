#pragma once
// The base of the group tables whose first column is a name as long as the table's own alias size
// (the own group numbers and the announcement group list): the alias-size item (0..14, initial 14),
// which the record carries and the forms bind, and the coding of the names at exactly that width.

#include "params/numeric_param.h"
#include "params/table_param.h"

class C_ALIASED_TABLE_PARAM : public C_CELL_TABLE_PARAM {
 public:
  static constexpr int NAME = 0;
  static constexpr int MAX_ALIAS_SIZE = 14;

  C_ALIASED_TABLE_PARAM(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field, int max_rows, int columns,
                        int alias_field);

  // In the list's own record the rows hold the columns behind the name; the names are coded by
  // the alias record (through the column operations).
  void Decode(C_CURSOR& cursor) override { DecodeColumnsFrom(NAME + 1, cursor); }
  void Encode(C_CURSOR& cursor) override { EncodeColumnsFrom(NAME + 1, cursor); }
  int GetImageSize(bool flag) const override { return GetColumnsSizeFrom(NAME + 1, flag); }

  // Column 0 is written as exactly the alias size in bytes: the name, cut or filled with zeros;
  // the other columns as their cells encode.
  void EncodeColumns(int first_column, int last_column, C_CURSOR& cursor) override;
  int GetColumnsSize(int first_column, int last_column, bool flag) const override;

  // Sets the length of every name (texts are cut), nothing more (after a decode).
  void ApplyAliasLength(int length);
  // The table's own alias size, limited to what a name can hold.
  int AliasSize() const;

  // The length of the names.
  C_BYTE_PARAM alias_size;
};

// The test of a text cell shared by the tables: a text longer than the limit is refused before
// its characters are tested; a row without items passes; reported for the given field when asked.
int test_cell_text(C_TABLE_PARAM& table, const std::string& text, int row, int column, int limit, int field,
                   bool report);
