#pragma once
// DEDICATED_CALL_NUMBER_TABLE: the numbers of the dedicated call key of a trunked personality, at
// most 6 rows of a key delay (0..20, a new row 8) and a number of 14 characters (digits, A to Z,
// '#' and '*'); 15 image bytes a row.

#include "params/table_param.h"

class C_DEDICATED_CALL_NUMBER_TABLE : public C_LIST_TABLE<6, 2> {
 public:
  static constexpr int NUMBER_LENGTH = 14;
  static constexpr int DEFAULT_KEY_DELAY = 8;

  C_DEDICATED_CALL_NUMBER_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field);

  void CreateRow(int row) override;
  int TestCellText(const std::string& text, int row, int column, bool report) override;
  int TestCellValue(int value, int row, int column, bool report) override;
  bool Check(bool report) override;
  // The key delay keeps its value; the number becomes empty.
  void ResetRow(int row) override;

  // Appends a row at its defaults; a full table shows message 114, and a row the table's check
  // refuses is removed again. Answers 1 when the row was appended.
  int AppendRow();
  // Makes sure row 0 exists and sets its number to the first 14 characters of an older record's
  // number.
  void ImportOldNumber(const std::string& text);
  // Sets row 0's key delay from an older record (called only when the table has rows).
  void ImportOldKeyDelay(int value);
};
