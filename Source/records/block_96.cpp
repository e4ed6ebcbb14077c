#include "records/block_96.h"

#include "params/rule_support.h"

// --- records 0x97 and 0x98 ------------------------------------------------------------------------

C_DEALER_PROGRAMMER::C_DEALER_PROGRAMMER(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      type(owner, TYPE),
      row_count(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      checksum(owner),
      table(owner, &row_count, FIELD::DEALER_PROGRAMMER) {}

C_DEALER_PROGRAMMER& C_DEALER_PROGRAMMER::operator=(const C_DEALER_PROGRAMMER& other) {
  if (this == &other) return *this;
  length.CopyFrom(other.length);
  type.CopyFrom(other.type);
  table.CopyFrom(other.table);
  checksum.CopyFrom(other.checksum);
  return *this;
}

void C_DEALER_PROGRAMMER::Decode(C_CURSOR& cursor) { DecodeList(cursor, length, type, row_count, table, checksum); }

void C_DEALER_PROGRAMMER::Encode(C_CURSOR& cursor) { EncodeList(cursor, length, type, row_count, table, checksum); }

int C_DEALER_PROGRAMMER::Size(bool with_headers) { return 2 + table.GetImageSize(false) + (with_headers ? 2 : 0); }

int C_DEALER_PROGRAMMER::Validate(bool, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &row_count}, list);
  valid &= ValidateList(table, C_DEALER_PROGRAMMER_TABLE::COLUMNS, list);
  valid &= ValidateItems({&checksum}, list);
  return valid;
}

int C_DEALER_PROGRAMMER::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &row_count, &table, &checksum}, tally);
  return tally.Answer();
}

void C_DEALER_PROGRAMMER::RemoveOptional() { table.DeleteAllRows(); }

C_PARAM* C_DEALER_PROGRAMMER::FindItem(int field) { return FindAmong({&table}, field); }

int C_DEALER_PROGRAMMER::GetRowValue(int row) const {
  return table.GetCellValue(row, C_DEALER_PROGRAMMER_TABLE::CATEGORY_COLUMN);
}

void C_DEALER_PROGRAMMER::SetRowValue(int row, int value) {
  table.SetCellValue(value, row, C_DEALER_PROGRAMMER_TABLE::CATEGORY_COLUMN);
}

C_PREFERENTIAL_NDD::C_PREFERENTIAL_NDD(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      type(owner, TYPE),
      row_count(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      checksum(owner),
      table(owner, &row_count, FIELD::PREFERENTIAL_NDD) {}

C_PREFERENTIAL_NDD& C_PREFERENTIAL_NDD::operator=(const C_PREFERENTIAL_NDD& other) {
  if (this == &other) return *this;
  length.CopyFrom(other.length);
  type.CopyFrom(other.type);
  table.CopyFrom(other.table);
  row_count.CopyFrom(other.row_count);
  checksum.CopyFrom(other.checksum);
  return *this;
}

void C_PREFERENTIAL_NDD::Decode(C_CURSOR& cursor) { DecodeList(cursor, length, type, row_count, table, checksum); }

void C_PREFERENTIAL_NDD::Encode(C_CURSOR& cursor) { EncodeList(cursor, length, type, row_count, table, checksum); }

int C_PREFERENTIAL_NDD::Size(bool with_headers) { return 2 + table.GetImageSize(false) + (with_headers ? 2 : 0); }

int C_PREFERENTIAL_NDD::Validate(bool, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &row_count}, list);
  valid &= ValidateList(table, C_PREFERENTIAL_NDD_TABLE::COLUMNS, list);
  valid &= ValidateItems({&checksum}, list);
  return valid;
}

int C_PREFERENTIAL_NDD::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &row_count, &table, &checksum}, tally);
  return tally.Answer();
}

void C_PREFERENTIAL_NDD::RemoveOptional() { table.DeleteAllRows(); }

C_PARAM* C_PREFERENTIAL_NDD::FindItem(int field) { return FindAmong({&table}, field); }

// --- record 0x96 ----------------------------------------------------------------------------------

C_BLOCK_96::C_BLOCK_96(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      dealer_programmer(owner),
      preferential_ndd(owner),
      length(owner, NO_FIELD, 9, 255, 1, 0xFF, 9),
      type(owner, TYPE),
      offset_97(owner),
      data1(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      data2(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      data3(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      data4(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      data5(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      data6(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      data7(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      offset_98(owner),
      checksum(owner) {}

C_BLOCK_96& C_BLOCK_96::operator=(const C_BLOCK_96& other) {
  if (this == &other) return *this;
  length.CopyFrom(other.length);
  type.CopyFrom(other.type);
  offset_97.CopyFrom(other.offset_97);
  data1.CopyFrom(other.data1);
  data2.CopyFrom(other.data2);
  data3.CopyFrom(other.data3);
  data4.CopyFrom(other.data4);
  data5.CopyFrom(other.data5);
  data6.CopyFrom(other.data6);
  data7.CopyFrom(other.data7);
  offset_98.CopyFrom(other.offset_98);
  checksum.CopyFrom(other.checksum);
  dealer_programmer = other.dealer_programmer;
  preferential_ndd = other.preferential_ndd;
  return *this;
}

void C_BLOCK_96::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const int version = document_version(owner_);
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0, +1
  offset_97.Decode(cursor);                        // +2
  if (version < 7) {
    if (cursor.Need(3)) cursor.Advance(3);  // +4..+6 passed over; data bytes 1 to 3 keep their values
  } else {
    data1.Decode(cursor);  // +4
    data2.Decode(cursor);  // +5
    data3.Decode(cursor);  // +6
  }
  data4.Decode(cursor);      // +7
  data5.Decode(cursor);      // +8
  data6.Decode(cursor);      // +9
  data7.Decode(cursor);      // +10
  offset_98.Decode(cursor);  // +11
  checksum.DecodeChecksum(start, cursor);  // +13
  if (decode_aborted()) return;
  if (offset_97.IsPresent() && version >= 6) {
    DecodeSubRecord(cursor, offset_97, dealer_programmer);
  } else {
    dealer_programmer.table.DeleteAllRows();
    offset_97.SetPresent(false);
  }
  if (offset_98.IsPresent()) {
    DecodeSubRecord(cursor, offset_98, preferential_ndd);
  } else {
    preferential_ndd.table.DeleteAllRows();
  }
}

void C_BLOCK_96::Encode(C_CURSOR& cursor) {
  length.SetValue(Size(false));
  offset_97.SetValue(dealer_programmer.table.GetRowCount());
  offset_98.SetValue(preferential_ndd.table.GetRowCount());
  const std::size_t start = cursor.Position();
  checksum.Begin();
  length.Encode(cursor);  // +0
  type.Encode(cursor);    // +1
  const std::size_t place_97 = cursor.Position();
  offset_97.Encode(cursor);  // +2 placeholder
  data1.Encode(cursor);      // +4
  data2.Encode(cursor);      // +5
  data3.Encode(cursor);      // +6
  data4.Encode(cursor);      // +7
  data5.Encode(cursor);      // +8
  data6.Encode(cursor);      // +9
  data7.Encode(cursor);      // +10
  const std::size_t place_98 = cursor.Position();
  offset_98.Encode(cursor);  // +11 placeholder
  const std::size_t checksum_place = cursor.Position();
  checksum.EncodeChecksum(start, cursor);  // +13
  if (offset_97.IsPresent()) {
    PlaceSubRecord(cursor, place_97, offset_97);
    dealer_programmer.Encode(cursor);
  }
  if (offset_98.IsPresent()) {
    PlaceSubRecord(cursor, place_98, offset_98);
    preferential_ndd.Encode(cursor);
  }
  checksum.RewriteChecksum(start, checksum_place, cursor);
}

int C_BLOCK_96::Size(bool with_headers) {
  if (!with_headers) return ITEMS_SIZE;
  // The encoder writes each list record when its table has rows: size the same way.
  int size = ITEMS_SIZE + 2;
  if (dealer_programmer.table.GetRowCount() > 0) size += dealer_programmer.Size(true);
  if (preferential_ndd.table.GetRowCount() > 0) size += preferential_ndd.Size(true);
  return size;
}

int C_BLOCK_96::Validate(bool flag, C_ERROR_LIST* list) {
  int valid = ValidateItems(
      {&length, &type, &offset_97, &data1, &data2, &data3, &data4, &data5, &data6, &data7, &offset_98}, list);
  if (offset_98.IsPresent()) valid &= preferential_ndd.Validate(flag, list);
  valid &= ValidateItems({&checksum}, list);
  return valid;
}

int C_BLOCK_96::Check(bool flag) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &offset_97}, tally);
  if (offset_97.IsPresent()) tally.Record(dealer_programmer.Check(flag));
  CheckItems({&data1, &data2, &data3, &data4, &data5, &data6, &data7, &offset_98}, tally);
  if (offset_98.IsPresent()) tally.Record(preferential_ndd.Check(flag));
  CheckItems({&checksum}, tally);
  return tally.Answer();
}

void C_BLOCK_96::RemoveOptional() {
  dealer_programmer.RemoveOptional();
  offset_97.SetPresent(false);
  preferential_ndd.RemoveOptional();
  offset_98.SetPresent(false);
}

void C_BLOCK_96::AddOptional() {
  dealer_programmer.AddOptional();
  preferential_ndd.AddOptional();
  offset_97.SetValue(dealer_programmer.table.GetRowCount());
  offset_98.SetValue(preferential_ndd.table.GetRowCount());
}

C_PARAM* C_BLOCK_96::FindItem(int field) {
  if (C_PARAM* item = dealer_programmer.FindItem(field)) return item;
  return preferential_ndd.FindItem(field);
}
