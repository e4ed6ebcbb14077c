#pragma once
// The three lists of a trunked personality's hunt options: the control channel list
// (CONTROL_CHANNEL_LIST, record 0x89), the access authorisation list (ACCESS_AUTHORISATION, record
// 0x8A) and the channel frequency plan (CHANNEL_FREQUENCY_PLAN, record 0x90). Each forbids
// repeated values where the radio needs them unique; those tests pass at once while error_list's
// switch is off, so that a quiet trial accepts a repeated row and the next validation reports it.

#include <span>

#include "params/access_auth_cells.h"
#include "params/old_record.h"
#include "params/string_param.h"
#include "params/table_param.h"

class C_CONTROL_CHANNEL_LIST_TABLE : public C_LIST_TABLE<100, 9> {
 public:
  static constexpr int NAME_LENGTH = 14;
  // Control channels of an older network record: 12-byte entries from byte 336.
  static constexpr std::size_t OLD_ENTRIES_AT = 336;
  static constexpr std::size_t OLD_ENTRY_SIZE = 12;
  // A row's first, second and third control channel group (rows of CONTROL_CHAN_GRP_TBL) are in
  // the three columns from FIRST_GROUP_COLUMN, their names in the three from FIRST_GROUP_NAME_COLUMN.
  static constexpr int GROUPS = 3, FIRST_GROUP_COLUMN = 3, FIRST_GROUP_NAME_COLUMN = 6;

  C_CONTROL_CHANNEL_LIST_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field);

  // CONTROL_CHANNEL_LIST_4 from version 15, CONTROL_CHANNEL_LIST below.
  int GetField() const override;
  int GetColumnField(int column) const override;
  void CreateRow(int row) override;

  // Reads the used rows in the layout of the document's version: 2 bytes a row below 15, 3 from 15.
  void Decode(C_CURSOR& cursor) override;
  // Never used: owners write the rows for a target version through EncodeRows.
  void Encode(C_CURSOR& cursor) override;
  int GetImageSize(bool flag) const override;
  void EncodeRows(C_CURSOR& cursor, int version);
  // The bytes of the used rows in the layout of a version.
  int RowsSize(int version) const;

  int TestCellValue(int value, int row, int column, bool report) override;
  int TestCellText(const std::string& text, int row, int column, bool report) override;
  int CheckCell(int row, int column, bool report) override;
  int CheckColumn(int column, bool report) override;
  bool Check(bool report) override;
  int DeleteRow(int row) override;

  // Shows in the name columns the names of the groups that the group columns name.
  void FillGroupNames();
  // Fills the used rows (the count is set beforehand) from an older network record.
  void ImportOld(OLD_RECORD record);

 private:
  bool Layout15() const;
  // The columns a row codes in a version's layout, in image order.
  static std::span<const int> CodedColumns(int version);
  // Whether some used row other than `except` marks a home channel.
  bool HasHomeChannel(int except) const;
  bool PreferentialHuntNeedsHome() const;
};

class C_ACCESS_AUTHORISATION_TABLE : public C_LIST_TABLE<48, 3> {
 public:
  // Entries of an older network record: 8 bytes each from byte 720.
  static constexpr std::size_t OLD_ENTRIES_AT = 720;
  static constexpr std::size_t OLD_ENTRY_SIZE = 8;

  C_ACCESS_AUTHORISATION_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field);

  void CreateRow(int row) override;
  int GetColumnField(int column) const override;
  int TestCellValue(int value, int row, int column, bool report) override;
  void GetCellRange(int& min, int& max, int& step, int row, int column, bool report) override;
  int CheckCell(int row, int column, bool report) override;
  int CheckColumn(int column, bool report) override;
  bool Check(bool report) override;

  // Whether no other used row has the key (class, network, identity) that the row has with
  // `value` in `column`.
  int IsUniqueKey(int value, int row, int column) const;
  int KeysAreUnique() const;
  void ImportOld(OLD_RECORD record);

 private:
  // The answer of a cell check that passed or failed, with the key test and its report.
  int KeyAnswer(bool cells_pass, bool report);
};

class C_CHANNEL_FREQUENCY_PLAN_TABLE : public C_LIST_TABLE<32, 3> {
 public:
  static constexpr std::size_t OLD_ENTRIES_AT = 784;
  static constexpr std::size_t OLD_ENTRY_SIZE = 12;

  // Starts with one row.
  C_CHANNEL_FREQUENCY_PLAN_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field);

  void CreateRow(int row) override;
  int GetColumnField(int column) const override;
  int TestCellValue(int value, int row, int column, bool report) override;
  int CheckColumn(int column, bool report) override;
  bool Check(bool report) override;
  // Row 0 and the last row stay.
  int DeleteRow(int row) override;
  // Fills the used rows (the count is set beforehand) from the 12-byte entries of an older network
  // record: channel, receive and transmit frequency.
  void ImportOld(OLD_RECORD record);

 private:
  // Whether a frequency of one frequency column occurs in the other (the row's own included).
  bool InOtherFrequencyColumn(int value, int column) const;
  bool FrequenciesCross() const;
};
