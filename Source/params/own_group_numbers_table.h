#pragma once
// OWN_GROUP_NUMBERS: the talk groups a trunked personality belongs to, at most 25 rows (16 on
// radios of family 1) of a name, the callable flag, a prefix, the talkgroup and announcement flags,
// a fleet and a group number. The names are as long as the table's own alias size
// OWN_GROUP_ALIAS_SIZE (0..14, the member alias_size); the other columns take 4 image bytes a row.
//
// The forms show the table by dialling plan: under plan 4 in the announced fleet numbering, where
// the stored fleet number stands for a fleet, a mini-fleet and a fleet type, the view columns
// being 0 name, 1 talkgroup, 2 prefix as held, 3 fleet, 4 group, 5 mini-fleet, 6 fleet type;
// under every other plan the view columns are the stored columns. Under plan 5 the fleet and
// group follow the block sizes.

#include "params/aliased_table_param.h"
#include "params/old_record.h"

class C_OWN_GROUP_NUMBERS_TABLE : public C_LIST_TABLE<25, 7, C_ALIASED_TABLE_PARAM> {
 public:
  static constexpr int FAMILY_1_ROWS = 16;
  static constexpr int NAME_LIMIT = 20;
  // stored columns
  static constexpr int CALLABLE = 1, PREFIX = 2, TALKGROUP = 3, ANNOUNCE = 4, FLEET = 5, GROUP = 6;

  C_OWN_GROUP_NUMBERS_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field);

  int GetField() const override;
  int GetColumnField(int column) const override;
  int GetRowCount() const override;
  int GetCellValue(int row, int column) const override;
  void SetCellValue(int value, int row, int column) override;
  int TestCellText(const std::string& text, int row, int column, bool report) override;
  int TestCellValue(int value, int row, int column, bool report) override;
  void GetCellRange(int& min, int& max, int& step, int row, int column, bool report) override;
  int CheckCell(int row, int column, bool report) override;
  int CheckColumn(int column, bool report) override;
  bool Check(bool report) override;
  // A row count above what the radio family allows abandons the decode.
  void Decode(C_CURSOR& cursor) override;
  int InsertRow(int position) override;
  void CreateRow(int row) override;
  void ResetRow(int row) override;

  // The rows the radio family allows (16 for family 1, else 25).
  int RowLimit() const;
  // Whether every used row's stored cell of a column passes the rules of the stored columns (the
  // plan-dependent prefix, fleet and group columns), without reports; the numbering switches ask it.
  bool CheckStoredColumn(int column);

  // Sets the length of every name and refreshes the window that shows the list.
  void SetAliasLength(int length);

  // Fills the used rows from the entries of an older personality record: 12-byte entries give
  // the prefix, fleet and group; 16-byte entries also the talkgroup flag. Rows for which the
  // entries hold no data are not filled, and the count is lowered to the entries present.
  void ImportOld512(OLD_RECORD entries);
  void ImportOld768(OLD_RECORD entries);

  // The announced fleet numbering: the type of a fleet F (0..99) by the counts FPP and MEP (3, 2,
  // 1, or 0 for no valid fleet), the stored number of a fleet and mini-fleet (-1 for a fleet of
  // type 0), and the fleet and mini-fleet a stored number stands for (0, 0 for none).
  int FleetType(int fleet) const;
  int EncodeFleet(int fleet, int mini) const;
  void DecodeFleet(int number, int& fleet, int& mini) const;

 private:
  int Plan() const;
  int TestStoredCell(int value, int row, int column, bool report);
  int TestViewCell(int value, int row, int view, bool report);
  bool CheckViewColumn(int column, bool report);
  void ImportOld(OLD_RECORD entries, std::size_t entry_size, bool with_talkgroup);
};
