#pragma once
// The network list NETWORK_PROGRAMMER_DATA (record 0x94), the dealer programmer list
// DEALER_PROGRAMMER (record 0x97) and the preferential network list PREFERENTIAL_NDD (record 0x98),
// with their cell items. HOME_NETWORK, ACCESS_AUTH_NETWORK and NDD_NETWORK name rows of the
// network list by number; those references are never renumbered, so a deletion that a reference
// would outlive is refused.

#include "params/converted_param.h"
#include "params/network_rules.h"
#include "params/old_record.h"
#include "params/row_cell_param.h"
#include "params/table_param.h"

// --- cells of the network list --------------------------------------------------------------------

// NETWORK_DATA_TYPE: a new type must keep the row's operator and lengths, the home zone and the
// identities of the access authorisation list valid.
class C_NETWORK_DATA_TYPE_PARAM : public C_ROW_CELL_PARAM<C_BYTE_PARAM> {
 public:
  using C_ROW_CELL_PARAM::C_ROW_CELL_PARAM;
  void GetCellRange(int& min, int& max, int& step, int row, int column, bool report) override;
  int TestCellValue(int value, int row, int column, bool report) override;
};

// NETWORK_DATA_OPERATOR: the first range when the row's type is 1, the second when it is 0; a row
// of any other type accepts nothing (its type is named).
class C_NETWORK_DATA_OPERATOR_PARAM : public C_ROW_TESTED_PARAM<C_TWO_RANGE_BYTE_PARAM> {
 public:
  C_NETWORK_DATA_OPERATOR_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2, int hi2, int step,
                                unsigned mask, C_TABLE_PARAM* table);
  void GetCellRange(int& min, int& max, int& step, int row, int column, bool report) override;
  int TestCellValue(int value, int row, int column, bool report) override;

 protected:
  int RowType(int row) const;
  // The test of the row's range: 0, 4 (the row's type queued) or 1.
  int RowRangeStatus(int value, int row, bool report);
  C_TABLE_PARAM* table_;
};

// NETWORK_DATA_LA and NETWORK_DATA_LZ: the range follows the row's type, and a new length must keep
// the identities of the access authorisation list valid.
class C_NETWORK_DATA_LENGTH_PARAM : public C_NETWORK_DATA_OPERATOR_PARAM {
 public:
  C_NETWORK_DATA_LENGTH_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2, int hi2,
                              C_TABLE_PARAM* table);
  int TestCellValue(int value, int row, int column, bool report) override;
};

class C_NETWORK_DATA_LA_PARAM : public C_NETWORK_DATA_LENGTH_PARAM {
 public:
  using C_NETWORK_DATA_LENGTH_PARAM::C_NETWORK_DATA_LENGTH_PARAM;
};

class C_NETWORK_DATA_LZ_PARAM : public C_NETWORK_DATA_LENGTH_PARAM {
 public:
  using C_NETWORK_DATA_LENGTH_PARAM::C_NETWORK_DATA_LENGTH_PARAM;
};

// NETWORK_DATA_CC: valid within its range; no step test.
class C_NETWORK_DATA_CC_PARAM : public C_ROW_TESTED_PARAM<C_BYTE_PARAM> {
 public:
  C_NETWORK_DATA_CC_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int step, unsigned mask);
  int TestValue(int value, bool report) override;
  void GetCellRange(int& min, int& max, int& step, int row, int column, bool report) override;
  int TestCellValue(int value, int row, int column, bool report) override;
};

// --- cells of the preferential network list -------------------------------------------------------

// NDD_SUBFIELD: at most 2^L - 1, L the row's NDD_FIELD_LENGTH.
class C_NDD_SUBFIELD_PARAM : public C_ROW_CELL_PARAM<C_WORD_PARAM> {
 public:
  using C_ROW_CELL_PARAM::C_ROW_CELL_PARAM;
  void GetCellRange(int& min, int& max, int& step, int row, int column, bool report) override;
  int TestCellValue(int value, int row, int column, bool report) override;
};

// NDD_FIELD_LENGTH: a new length must keep the row's subfield valid.
class C_NDD_FIELD_LENGTH_PARAM : public C_ROW_CELL_PARAM<C_BYTE_PARAM> {
 public:
  using C_ROW_CELL_PARAM::C_ROW_CELL_PARAM;
  int TestCellValue(int value, int row, int column, bool report) override;
};

// --- tables ---------------------------------------------------------------------------------------

class C_NETWORK_PROGRAMMER_DATA_TABLE : public C_LIST_TABLE<12, 5> {
 public:
  static constexpr int CC_COLUMN = 4;  // NETWORK_DATA_CC: no image bytes in record 0x94

  C_NETWORK_PROGRAMMER_DATA_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field);

  // The image holds the columns in front of the control-channel category, four bytes a row.
  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int GetImageSize(bool flag) const override;

  void CreateRow(int row) override;
  int GetColumnField(int column) const override;
  void GetCellRange(int& min, int& max, int& step, int row, int column, bool report) override;
  int TestCellValue(int value, int row, int column, bool report) override;
  int CheckCell(int row, int column, bool report) override;
  int DeleteRow(int row) override;

  // Row 0 (created, with the count 1, when the list is empty) takes the home network of an older
  // network record: type, operator, area length and zone length.
  void ImportOld(int type, int operator_id, int area_length, int zone_length);
};

class C_DEALER_PROGRAMMER_TABLE : public C_LIST_TABLE<12, 2> {
 public:
  static constexpr int CATEGORY_COLUMN = 1;  // CONTROL_CHANNEL_CATEGORY_4B

  // Creates no rows: the owner's decode creates them, or MatchNetworkRows.
  C_DEALER_PROGRAMMER_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field);

  void CreateRow(int row) override;
  int GetColumnField(int column) const override;

  // Gives the table one fresh row per network row (the count item follows), as a personality of
  // version 6 or later with both programmer records present is built.
  void MatchNetworkRows(int network_rows);
};

class C_PREFERENTIAL_NDD_TABLE : public C_LIST_TABLE<36, 5> {
 public:
  // The older network record holds at most six entries, at byte 264, 12 bytes each.
  static constexpr std::size_t OLD_ENTRIES_AT = 264;
  static constexpr std::size_t OLD_ENTRY_SIZE = 12;
  static constexpr int OLD_MAX_ENTRIES = 6;

  C_PREFERENTIAL_NDD_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field);

  void CreateRow(int row) override;
  int GetColumnField(int column) const override;
  void GetCellRange(int& min, int& max, int& step, int row, int column, bool report) override;
  int TestCellValue(int value, int row, int column, bool report) override;
  int CheckCell(int row, int column, bool report) override;
  bool Check(bool report) override;
  int DeleteRow(int row) override;

  // Fills the used rows (the count is set beforehand) from the entries of an older network record:
  // priority, field length and subfield of each. The count is limited to the entries the record
  // holds.
  void ImportOld(OLD_RECORD record);

 private:
  // Whether column c is tested with its row (the subfield and the field length).
  static bool RowColumn(int column) { return column == 2 || column == 4; }
};
