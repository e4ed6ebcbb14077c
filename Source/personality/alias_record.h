#pragma once
// The group lists whose rows have names: the own group numbers (0x85 with its alias record 0xA6)
// and the announcement group list (0xC1 with 0xC2). The list's record holds the offset of its alias
// record, the row count and every row's columns behind the name; the alias record holds the list's
// alias size and the name of every used row, each exactly alias-size bytes, and is written right
// behind the list's record. The alias size and the names belong to the list, so the alias record
// is coded by the list's record rather than as a record of its own.

#include <algorithm>
#include <cstddef>
#include <span>
#include <type_traits>

#include "params/aliased_table_param.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "params/status.h"
#include "personality/record_support.h"
#include "records/block.h"

// The frame of an alias record: 0xA6 has a 16-bit length and checksum, 0xC2 an 8-bit one.
template <class LENGTH, class CHECKSUM>
class C_ALIAS_RECORD {
 public:
  static constexpr int LENGTH_BYTES = std::is_same_v<LENGTH, C_WORD_PARAM> ? 2 : 1;

  C_ALIAS_RECORD(CODEPLUG_CONTEXT* owner, int type_code)
      : length(owner, NO_FIELD, 0, LENGTH_BYTES == 2 ? 0xFFFF : 0xFF, 1, LENGTH_BYTES == 2 ? 0xFFFFu : 0xFFu, 0),
        type(owner, type_code),
        checksum(owner) {}

  // Reads the alias size and the names of the rows the list already has. A record of another
  // type ends only the name decode (the rows keep empty names); an alias size beyond what a name
  // can hold abandons the decode.
  void Decode(C_CURSOR& cursor, C_ALIASED_TABLE_PARAM& table) {
    if (decode_aborted()) return;
    const std::size_t start = cursor.Position();
    length.Decode(cursor);
    if (decode_aborted() || !cursor.Need(1) || cursor.Peek() != type.Constant()) return;
    type.Decode(cursor);
    table.alias_size.Decode(cursor);
    if (decode_aborted()) return;
    const int size = table.alias_size.GetValue();
    if (size > C_ALIASED_TABLE_PARAM::MAX_ALIAS_SIZE) {
      set_decode_abort("group names longer than a name can be");
      return;
    }
    table.ApplyAliasLength(size);
    table.DecodeColumns(C_ALIASED_TABLE_PARAM::NAME, C_ALIASED_TABLE_PARAM::NAME, cursor, 0);
    checksum.DecodeChecksum(start, cursor);
  }

  void Encode(C_CURSOR& cursor, C_ALIASED_TABLE_PARAM& table) {
    length.SetValue(Size(table, false));
    const std::size_t start = cursor.Position();
    length.Encode(cursor);
    type.Encode(cursor);
    table.alias_size.Encode(cursor);
    table.EncodeColumns(C_ALIASED_TABLE_PARAM::NAME, C_ALIASED_TABLE_PARAM::NAME, cursor);
    checksum.EncodeChecksum(start, cursor);
  }

  // The type byte, the alias size and the names; with headers the length and the checksum too.
  int Size(const C_ALIASED_TABLE_PARAM& table, bool with_headers) const {
    return 1 + 1 + table.AliasSize() * table.GetRowCount() + (with_headers ? 2 * LENGTH_BYTES : 0);
  }

  LENGTH length;
  C_CONSTANT_BYTE_PARAM type;
  CHECKSUM checksum;
};

// The list's record. A record of this kind declares its layout in its constructor, the offset of
// its alias record among the items; the base writes and sizes the alias record behind the record
// at every version whose layout holds the offset, and reads it from version 13 on. The record
// validates and checks its list and the alias size only: the offset and the alias record's own
// items are not tested, nor the frame in a check.
template <class TABLE, class ALIAS_LENGTH, class ALIAS_CHECKSUM>
class C_ALIASED_LIST_RECORD : public C_BLOCK {
 public:
  // `list_fields` and `alias_size_fields` are the dictionary fields that show the list and its
  // alias size; a failing cell is listed under its column's field when `cells_by_column`, else
  // under the list's.
  C_ALIASED_LIST_RECORD(CODEPLUG_CONTEXT* owner, int type_code, int alias_type, int field, int min_length,
                        std::span<const int> list_fields, std::span<const int> alias_size_fields,
                        bool cells_by_column)
      : C_BLOCK(owner),
        length(owner, NO_FIELD, min_length, 255, 1, 0xFF, START_AT_MIN),
        type(owner, type_code),
        row_count(owner, NO_FIELD, 0, TABLE::MAX_ROWS, 1, 0xFF, START_AT_MIN),
        checksum(owner),
        alias_offset(owner),
        table(owner, &row_count, field),
        alias(owner, alias_type),
        list_fields_(list_fields),
        alias_size_fields_(alias_size_fields),
        cells_by_column_(cells_by_column) {}
  // A copy takes the items, the list and the alias size; the offset and the alias record's items
  // stay.

  void EncodeForVersion(C_CURSOR& cursor, int version) override {
    const std::size_t start = cursor.Position();
    // A list longer than the radio family allows, which validation refuses, is written as an
    // empty one, never as a count without its rows.
    const int held = row_count.GetValue();
    row_count.SetValue(table.GetRowCount());
    EncodeLayout(cursor, version);
    row_count.SetValue(held);
    const ENTRY* offset = AliasOffset(version);
    if (!offset) return;
    // The alias record follows: its offset is written again, and the checksum over it.
    PlaceSubRecord(cursor, start + static_cast<std::size_t>(offset->offset), alias_offset);
    checksum.RewriteChecksum(start, cursor.Position() - 1, cursor);
    alias.Encode(cursor, table);
  }

  int SizeForVersion(int version, bool with_headers) override {
    const int size = SizeLayout(version, with_headers);
    return with_headers && AliasOffset(version) ? size + alias.Size(table, true) : size;
  }

  // The type byte, which some of these records' layouts declare as a plain item.
  int RecordType() const override { return type.Constant(); }

  int Validate(bool, C_ERROR_LIST* list) override {
    int valid = ValidateItems({&length, &type, &row_count}, list);
    // A list longer than the radio family allows (after a change of family) cannot be written.
    if (LongerThanTheFamilyAllows() || !table.Check(false)) {
      valid = 0;
      if (list) list->Add(table.GetField(), 1, -1, -1);
      validate_cells(table, list, cells_by_column_);
    }
    return valid & ValidateItems({&table.alias_size}, list) & ValidateChecksum(checksum, list);
  }

  int Check(bool) override {
    CHECK_TALLY tally;
    if (LongerThanTheFamilyAllows()) {
      report_field_status(STATUS_OUT_OF_RANGE, table.GetField());
      tally.Item(STATUS_OUT_OF_RANGE);
    }
    tally_cells(table, tally);
    CheckItems({&table.alias_size}, tally);
    return tally.Answer();
  }

  C_PARAM* FindItem(int field) override {
    if (field == NO_FIELD) return nullptr;
    if (std::ranges::find(list_fields_, field) != list_fields_.end()) return &table;
    if (std::ranges::find(alias_size_fields_, field) != alias_size_fields_.end()) return &table.alias_size;
    return nullptr;
  }
  void VisitFields(const FIELD_VISITOR& visit) override {
    for (const int field : list_fields_) visit(field, &table);
    for (const int field : alias_size_fields_) visit(field, &table.alias_size);
  }

  // The list holds more rows than the current radio family allows (the family changed since).
  bool LongerThanTheFamilyAllows() const {
    if constexpr (requires { table.RowLimit(); }) {
      return row_count.GetValue() > table.RowLimit();
    } else {
      return false;
    }
  }

  C_BYTE_PARAM length;
  C_CONSTANT_BYTE_PARAM type;
  C_BYTE_PARAM row_count;
  C_CHECKSUM8_PARAM checksum;
  C_IMAGE_OFFSET_PARAM alias_offset;
  TABLE table;  // the columns behind the name in the record, the names in the alias record
  C_ALIAS_RECORD<ALIAS_LENGTH, ALIAS_CHECKSUM> alias;

 protected:
  // Decodes the record's items as the image of `layout_version` holds them; answers false when the
  // decode stopped.
  bool DecodeList(C_CURSOR& cursor, int layout_version) {
    std::size_t start = 0;
    return DecodeItems(cursor, layout_version, start);
  }

  // Decodes the alias record from version 13 on, when the offset marks it present.
  void DecodeNames(const C_CURSOR& cursor, int version) {
    C_CURSOR at;
    if (version >= 13 && alias_offset.IsPresent() && !decode_aborted() && SubRecordCursor(cursor, alias_offset, at)) {
      alias.Decode(at, table);
    }
  }

 private:
  // The offset's entry at a version whose layout holds it; null at the others.
  const ENTRY* AliasOffset(int version) const {
    for (const ENTRY& e : layout_.Entries()) {
      if (Item(e) == &alias_offset && e.PresentAt(version)) return &e;
    }
    return nullptr;
  }

  std::span<const int> list_fields_;
  std::span<const int> alias_size_fields_;
  bool cells_by_column_;
};
