#pragma once
// The radio's self-defined characters (record 0xA9): one row per character, the eight bytes of
// its 8 x 8 dot pattern and its two code bytes, at most 52 rows. The character editor edits one
// character at a time, the current character, whose row number the owning record keeps in an
// item; the record's image keeps no trace of it.

#include <array>

#include "params/table_param.h"

class C_SDEF_CHAR_TABLE : public C_LIST_TABLE<52, 10> {
 public:
  using PATTERN = std::array<int, 8>;
  using CODES = std::array<int, 2>;

  C_SDEF_CHAR_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field, C_PARAM* current);

  void CreateRow(int row) override;
  void ResetRow(int row) override;
  int TestCellValue(int value, int row, int column, bool report) override;
  bool Check(bool report) override;
  // Deleting the first row clears its cells first (they stay clear when the deletion is refused).
  int DeleteRow(int row) override;

  // The current character's row; 0 when there is none (the stored row lies outside the used
  // rows).
  int GetCurrent() const;
  // Stores the current row; a row below 0 or above 52 stores 0.
  void SetCurrent(int row);
  // Appends a character of zero bytes and makes it current; 0 when refused (a full table shows
  // message 114).
  int AppendRow();
  // The ten cells of the current character; zeros when the table has no rows.
  void GetCurrentRow(PATTERN& pattern, CODES& codes) const;
  // Writes the ten cells of the current character (unchecked); nothing when the table has no rows.
  void SetCurrentRow(const PATTERN& pattern, const CODES& codes);
  // The rows of another table, cell by cell, with its count.
  void CopyRows(const C_SDEF_CHAR_TABLE& other) { CopyFrom(other); }

 private:
  C_PARAM* current_;
};
