#pragma once
// The tables of the radio-wide records: the list of record 0x81 (a text and a byte per row), the
// bit-field rows of record 0x93, the texts of record 0x99 and the option-board entries of record
// 0xA1. None of them carries a dictionary field: no form binds them, and their failures name no
// field. The 0x93 and 0x99 tables always hold their 16 rows.

#include "params/numeric_param.h"
#include "params/string_param.h"
#include "params/table_param.h"
#include "params/text_table_param.h"

// A table whose rows all exist from construction to destruction: the count is always the
// capacity, decoding fills the existing cells, and emptying it puts fresh rows in place.
template <class BASE>
class C_FIXED_ROWS_TABLE : public BASE {
 public:
  C_FIXED_ROWS_TABLE(CODEPLUG_CONTEXT* owner, int field, int rows, int columns)
      : BASE(owner, nullptr, field, rows, columns) {}

  int GetRowCount() const override { return this->max_rows_; }
  void SetRowCount(int) override {}

  void Decode(C_CURSOR& cursor) override {
    for (int r = 0; r < this->max_rows_; ++r) {
      for (int c = 0; c < this->columns_; ++c) {
        if (decode_aborted()) return;
        this->UsedCell(r, c).Decode(cursor);
      }
    }
  }

  // Cell by cell; rows are neither destroyed nor created.
  void CopyFrom(const C_PARAM& other) override {
    const auto& o = same_class<C_FIXED_ROWS_TABLE>(*this, other);
    for (int r = 0; r < this->max_rows_; ++r) {
      for (int c = 0; c < this->columns_; ++c) this->UsedCell(r, c).CopyFrom(o.UsedCell(r, c));
    }
  }

  // Destroys the items of every row and builds new ones at their initial values, so that the
  // table never has a row without items.
  void DeleteAllRows() override {
    BASE::DeleteAllRows();
    FillRows();
  }

 protected:
  void FillRows() {
    for (int r = 0; r < this->max_rows_; ++r) this->CreateRow(r);
  }
};

// Record 0x81's list: a 14-character text (class 6) and a byte 0..12 per row, at most 255 rows.
class C_BLOCK_81_TABLE : public C_LIST_TABLE<255, 2> {
 public:
  static constexpr int TEXT_LENGTH = 14;

  C_BLOCK_81_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field);

  void CreateRow(int row) override;
  int TestCellText(const std::string& text, int row, int column, bool report) override;
  int TestCellValue(int value, int row, int column, bool report) override;
  bool Check(bool report) override;
  // A record check tests each used row by its text only.
  int CheckItem(bool report = true) override;
  // Below codeplug version 10 the rows hold the text only.
  void Decode(C_CURSOR& cursor) override;

  // Every used row back to the empty text and 0.
  void ResetAllRows();
  // Appends a defaulted row; 0 when the table is full (message 114) or the row fails the check.
  int AppendRow() { return AppendDefaultRow(); }
};

// Record 0x93's 16 rows of three bytes: a flag and seven bits, three flags and a 13-bit word.
class C_BLOCK_93_TABLE : public C_FIXED_ROWS_TABLE<C_CELL_TABLE_PARAM> {
 public:
  static constexpr int ROWS = 16;
  C_BLOCK_93_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field);
  void CreateRow(int row) override;
};

// Record 0x99's 16 texts of 14 characters (class 0).
class C_BLOCK_99_TABLE : public C_FIXED_ROWS_TABLE<C_TEXT_TABLE_PARAM> {
 public:
  static constexpr int ROWS = 16;
  static constexpr int TEXT_LENGTH = 14;
  C_BLOCK_99_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field);
  void CreateRow(int row) override;
  // Each text by its own character test.
  bool Check(bool report) override;
};

// Record 0xA1's option-board entries: one byte each, at most 251.
class C_BLOCK_A1_TABLE : public C_LIST_TABLE<251, 1> {
 public:
  C_BLOCK_A1_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field);
  void CreateRow(int row) override;
};
