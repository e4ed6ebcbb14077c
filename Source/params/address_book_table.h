#pragma once
// ADDRESS_BOOK: the short-form dialling list of a trunked personality, at most 100 entries (16 on
// radios of family 1) of a dial string, a name and a ring tone. The text columns take their
// lengths from the address book's size items (SHORTFORM_DIAL_STRING_SIZE and
// SHORTFORM_ALPHNUM_NAME_SIZE); the image reserves a number of entries (MAX_NUMBER_OF_ENTRIES),
// which also limits how many rows can be added. The table is coded only through its own
// versioned operations: below codeplug version 12 at most 60 entries are written.

#include <cstdint>

#include "params/old_record.h"
#include "params/table_param.h"

class C_ADDRESS_BOOK_TABLE : public C_LIST_TABLE<100, 3> {
 public:
  static constexpr int FAMILY_1_ROWS = 16;
  static constexpr int TEXT_LIMIT = 20;
  static constexpr int OLD_VERSION_ENTRIES = 60;  // the most entries written below version 12
  static constexpr int EMPTY_ROW_SIZE = 29;       // a row at the default lengths 14 and 14
  static constexpr int OLD_ENTRY_SIZE = 33;       // an entry of the older personality format
  static constexpr int OLD_NUMBER_LENGTH = 16;
  static constexpr int NUMBER = 0, NAME = 1, RING_TONE = 2;

  C_ADDRESS_BOOK_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field);

  int GetRowCount() const override;
  int TestCellText(const std::string& text, int row, int column, bool report) override;
  int TestCellValue(int value, int row, int column, bool report) override;
  bool Check(bool report) override;
  int InsertRow(int position) override;
  void CreateRow(int row) override;
  void ResetRow(int row) override;
  // The table is decoded, encoded and sized only through the versioned operations below.
  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int GetImageSize(bool flag) const override;

  // Builds a row's three items with the given text lengths, without moving rows.
  void CreateRowWithLengths(int row, int number_length, int name_length);
  // Stores the number of entries the image reserves; answers the current row count.
  int SetReservedEntries(int count);
  int ReservedEntries() const { return reserved_; }
  // The rows the radio family allows (16 for family 1, else 100).
  int RowLimit() const;

  // Builds and decodes every used row with texts of the given lengths.
  void DecodeRows(C_CURSOR& cursor, int number_length, int name_length);
  // Builds every used row with 14-character texts and decodes the number (kind 0x87) or the
  // number and the name (any other kind) of the oldest layouts.
  void DecodeOldRows(C_CURSOR& cursor, int kind);
  // Writes the used rows, at most 60 below codeplug version 12.
  void EncodeRows(C_CURSOR& cursor, int version);
  // Row size (row 0's cells, 29 for an empty table) times the reserved entries (at most 60 below
  // version 12).
  int GetImageSize(int version, bool flag) const;
  // The image size of one row.
  int RowSize() const;

  // Fills the dial strings from the 33-byte entries of an older personality record (entry 0 and
  // empty entries are skipped) and makes the dial strings 16 characters long.
  void ImportOldNames(OLD_RECORD entries);

  // Set the maximum length of every name or dial string (texts are cut) and refresh the address
  // book window.
  void SetNameLength(int length);
  void SetNumberLength(int length);
  // Sorts the rows from a first row on by name, empty names last; equal names keep their order.
  void SortByName(int first_row);
  // Moves the rows with an empty name, from a first row on, behind the named rows.
  void RemoveEmptyNames(int first_row);
  // The address book's own copy: rows rebuilt, cells copied, the reserved count taken over.
  void CopyWithReserved(const C_ADDRESS_BOOK_TABLE& other);

 private:
  void SetTextLengths(int column, int length);
  // The used rows a decode may build; -1, with the decode abandoned, for more than the family allows.
  int DecodableRows();
  void SwapRows(int a, int b);
  int reserved_ = 0;
};
