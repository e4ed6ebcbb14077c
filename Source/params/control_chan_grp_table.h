#pragma once
// CONTROL_CHAN_GRP_TBL, the control-channel groups of record 0xC4: per row the group's number
// (CCG_ID), its name (CCG_ALIAS) and whether it is the current group (CCG_CURRENT, not stored in
// the image: the record keeps the current group's row in a nibble of its own). Row 0 is always the
// group "ALL".

#include "params/numeric_param.h"
#include "params/string_param.h"
#include "params/table_param.h"

class C_CONTROL_CHAN_GRP_TABLE : public C_LIST_TABLE<16, 3> {
 public:
  static constexpr int NAME_LENGTH = 14;
  static constexpr int ROW_BYTES = 15;  // CCG_ID and CCG_ALIAS
  static constexpr const char* ALL_GROUPS = "ALL";

  // The current-group item belongs to the owning record; the table reads and writes it.
  C_CONTROL_CHAN_GRP_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field, C_PARAM* current);

  void CreateRow(int row) override;
  void ResetRow(int row) override;
  int GetColumnField(int column) const override;
  // Reads the used rows' numbers and names; the count must lie within 1..16 (a damaged count
  // abandons the decode). Row 0 becomes "ALL" with number 0, and the current group's row is marked.
  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int GetImageSize(bool flag) const override;

  int TestCellText(const std::string& text, int row, int column, bool report) override;
  // Testing the current mark (column 2) with 1 makes the row the current group.
  int TestCellValue(int value, int row, int column, bool report) override;
  bool Check(bool report) override;
  // Row 0 stays. After a deletion the rows are numbered again, the current group follows its row,
  // and the working copy's control channels that named a moved group follow it (those that named
  // the deleted group fall back to "ALL").
  int DeleteRow(int row) override;
  // The trial check of an insertion makes the marked rows current, the row on trial among them (a
  // copy of the current group's row is a second current group): a refused insertion keeps the
  // current group it found.
  int InsertRow(int position) override;

  // The current group's row: 0 when it names no row the table can hold, or without the item.
  int GetCurrent() const;
  // Stores a row as the current group: a row outside the table stores 0.
  void SetCurrent(int row);
  // Adds a reset row at the end (the group list's add command), undone when the table then fails
  // its quiet check.
  int AppendRow();
  void CopyRows(const C_CONTROL_CHAN_GRP_TABLE& other);

 private:
  void MarkCurrent();
  C_PARAM* current_;
};
