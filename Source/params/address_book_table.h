#pragma once
// ADDRESS_BOOK: the short-form dialling list of a trunked personality, at most 100 entries (16 on
// radios of family 1) of a dial string, a name and a ring tone. The text columns take their
// lengths from the address book's size items (SHORTFORM_DIAL_STRING_SIZE and
// SHORTFORM_ALPHNUM_NAME_SIZE); the image reserves a number of entries (MAX_NUMBER_OF_ENTRIES),
// which also limits how many rows can be added. The address book record hands the table its
// size items and its reserved count, which the table codes its entries with; a table without
// them (one built on its own) takes the lengths of the personality being edited and reserves
// nothing. The entries are written for a target version: below codeplug version 12 at most 60.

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

  // `reserved`, `number_size` and `name_size`: the record's items that the entries are coded by
  // (see above).
  C_ADDRESS_BOOK_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field, C_PARAM* reserved = nullptr,
                       const C_PARAM* number_size = nullptr, const C_PARAM* name_size = nullptr);

  int GetRowCount() const override;
  int TestCellText(const std::string& text, int row, int column, bool report) override;
  int TestCellValue(int value, int row, int column, bool report) override;
  bool Check(bool report) override;
  int InsertRow(int position) override;
  void CreateRow(int row) override;
  void ResetRow(int row) override;
  // Reads the used rows at the record's text lengths; the count read becomes the reserved count
  // too. Texts longer than an entry can hold, or more rows than the radio family allows, abandon
  // the decode.
  void Decode(C_CURSOR& cursor) override;
  // Never used: the record writes the entries for a target version through EncodeRows.
  void Encode(C_CURSOR& cursor) override;
  // The entries written for the document's own version.
  int GetImageSize(bool flag) const override;
  // A list longer than the radio family allows, or one whose cells fail, is listed as a whole.
  bool ValidateItem(C_ERROR_LIST* list) override;

  // Builds a row's three items with the given text lengths, without moving rows.
  void CreateRowWithLengths(int row, int number_length, int name_length);
  // Stores the number of entries the image reserves; answers the current row count.
  int SetReservedEntries(int count);
  int ReservedEntries() const { return reserved_; }
  // The rows the radio family allows (16 for family 1, else 100).
  int RowLimit() const;
  // The list holds more rows than the current radio family allows (the family changed since).
  bool LongerThanTheFamilyAllows() const;

  // The entries written for a target version: every used row, and at least the reserved ones
  // (within the family's limit); at most 60 below version 12. The count, the size and the rows
  // written agree.
  int EntriesForVersion(int version) const;
  // Builds empty rows at the record's text lengths up to the reserved count, so that they stay in
  // the list once written. A list longer than the radio family allows keeps its rows: none is
  // built over them.
  void FillReservedEntries();
  // The text lengths the entries are coded with, within what an entry can hold.
  int NumberLength() const;
  int NameLength() const;

  // Builds and decodes every used row with texts of the given lengths.
  void DecodeRows(C_CURSOR& cursor, int number_length, int name_length);
  // Builds every used row with 14-character texts and decodes the number (kind 0x87) or the
  // number and the name (any other kind) of the oldest layouts.
  void DecodeOldRows(C_CURSOR& cursor, int kind);
  // Writes the entries for a target version, each text at the record's length. A list longer
  // than the radio family allows writes the first of the rows it holds, as many as it reserves.
  void EncodeRows(C_CURSOR& cursor, int version);
  // The bytes EncodeRows writes for the version.
  int RowsSize(int version) const;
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
  // The rows and the reserved count of another address book.
  void CopyFrom(const C_PARAM& other) override;

 private:
  void SetTextLengths(int column, int length);
  // The used rows a decode may build; -1, with the decode abandoned, for more than the family allows.
  int DecodableRows();
  void SwapRows(int a, int b);
  int reserved_ = 0;
  // The record's items (null for a table on its own).
  C_PARAM* reserved_item_;
  const C_PARAM* number_size_;
  const C_PARAM* name_size_;
};
