#include "records/control_channel_data.h"

#include "params/consistency.h"
#include "params/rule_support.h"

namespace {
bool layout15(int version) { return version >= 15; }
}  // namespace

// --- record 0x89 ----------------------------------------------------------------------------------

C_CONTROL_CHANNEL_LIST::C_CONTROL_CHANNEL_LIST(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      short_length(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      long_length(owner, NO_FIELD, 0, 0xFFFF, 1, 0xFFFF, 0),
      type(owner, TYPE),
      row_count(owner, NO_FIELD, 1, C_CONTROL_CHANNEL_LIST_TABLE::MAX_ROWS, 1, 0xFF, 1),
      value10(owner, NO_FIELD, 0, 1023, 1, 0x03FF, 0),
      value6(owner, NO_FIELD, 0, 64, 1, 0xFC00, 0),
      checksum8(owner),
      checksum16(owner),
      table(owner, &row_count, FIELD::CONTROL_CHANNEL_LIST) {}

C_CONTROL_CHANNEL_LIST& C_CONTROL_CHANNEL_LIST::operator=(const C_CONTROL_CHANNEL_LIST& other) {
  if (this == &other) return *this;
  short_length.CopyFrom(other.short_length);
  long_length.CopyFrom(other.long_length);
  type.CopyFrom(other.type);
  value10.CopyFrom(other.value10);
  value6.CopyFrom(other.value6);
  table.CopyFrom(other.table);
  checksum8.CopyFrom(other.checksum8);
  checksum16.CopyFrom(other.checksum16);
  return *this;
}

void C_CONTROL_CHANNEL_LIST::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  table.DeleteAllRows();
  const bool long_form = layout15(document_version(owner_));
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, long_form ? static_cast<C_PARAM&>(long_length) : short_length, type)) return;
  row_count.Decode(cursor);
  if (long_form) {
    value6.Decode(cursor);   // bits 15-10, the cursor stays
    value10.Decode(cursor);  // bits 9-0
  }
  table.Decode(cursor);
  if (long_form) {
    checksum16.DecodeChecksum(start, cursor);
  } else {
    checksum8.DecodeChecksum(start, cursor);
  }
}

void C_CONTROL_CHANNEL_LIST::Encode(C_CURSOR&) { KPV_UNREACHABLE("record 0x89 written without a version"); }
int C_CONTROL_CHANNEL_LIST::Size(bool) { KPV_UNREACHABLE("record 0x89 sized without a version"); }

void C_CONTROL_CHANNEL_LIST::EncodeForVersion(C_CURSOR& cursor, int version) {
  const bool long_form = layout15(version);
  C_PARAM& length = long_form ? static_cast<C_PARAM&>(long_length) : short_length;
  length.SetValue(SizeForVersion(version, false));
  const std::size_t start = cursor.Position();
  length.Encode(cursor);
  type.Encode(cursor);
  row_count.Encode(cursor);
  if (long_form) {
    value6.Encode(cursor);
    value10.Encode(cursor);
  }
  table.EncodeRows(cursor, version);
  if (long_form) {
    checksum16.EncodeChecksum(start, cursor);
  } else {
    checksum8.EncodeChecksum(start, cursor);
  }
}

int C_CONTROL_CHANNEL_LIST::SizeForVersion(int version, bool with_headers) {
  const bool long_form = layout15(version);
  const int items = 2 + (long_form ? 2 : 0) + table.RowsSize(version);
  return items + (with_headers ? (long_form ? 4 : 2) : 0);
}

int C_CONTROL_CHANNEL_LIST::Validate(bool, C_ERROR_LIST* list) {
  const bool long_form = layout15(document_version(owner_));
  int valid = ValidateItems({&short_length, &long_length, &type, &row_count}, list);
  if (long_form) valid &= ValidateItems({&value6, &value10}, list);
  valid &= ValidateList(table, long_form ? C_CONTROL_CHANNEL_LIST_TABLE::COLUMNS : 3, list);
  valid &= ValidateItems({long_form ? static_cast<C_PARAM*>(&checksum16) : &checksum8}, list);
  return valid;
}

int C_CONTROL_CHANNEL_LIST::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&short_length, &long_length, &type, &row_count, &value6, &value10, &table, &checksum8, &checksum16},
             tally);
  return tally.Answer();
}

void C_CONTROL_CHANNEL_LIST::RemoveOptional() { table.DeleteAllRows(); }

C_PARAM* C_CONTROL_CHANNEL_LIST::FindItem(int field) {
  return (field == FIELD::CONTROL_CHANNEL_LIST || field == FIELD::CONTROL_CHANNEL_LIST_4) ? &table : nullptr;
}

// --- record 0x90 ----------------------------------------------------------------------------------

C_CHANNEL_FREQUENCY_PLAN::C_CHANNEL_FREQUENCY_PLAN(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 0xFFFF, 1, 0xFFFF, 0),
      type(owner, TYPE),
      row_count(owner, NO_FIELD, 1, C_CHANNEL_FREQUENCY_PLAN_TABLE::MAX_ROWS, 1, 0xFF, 1),
      checksum(owner),
      table(owner, &row_count, FIELD::CHANNEL_FREQUENCY_PLAN) {}

C_CHANNEL_FREQUENCY_PLAN& C_CHANNEL_FREQUENCY_PLAN::operator=(const C_CHANNEL_FREQUENCY_PLAN& other) {
  if (this == &other) return *this;
  length.CopyFrom(other.length);
  type.CopyFrom(other.type);
  table.CopyFrom(other.table);
  checksum.CopyFrom(other.checksum);
  return *this;
}

void C_CHANNEL_FREQUENCY_PLAN::Decode(C_CURSOR& cursor) { DecodeList(cursor, length, type, row_count, table, checksum); }

void C_CHANNEL_FREQUENCY_PLAN::Encode(C_CURSOR& cursor) { EncodeList(cursor, length, type, row_count, table, checksum); }

int C_CHANNEL_FREQUENCY_PLAN::Size(bool with_headers) {
  return 2 + table.GetImageSize(false) + (with_headers ? 4 : 0);
}

int C_CHANNEL_FREQUENCY_PLAN::Validate(bool, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &row_count}, list);
  valid &= ValidateList(table, C_CHANNEL_FREQUENCY_PLAN_TABLE::COLUMNS, list);
  valid &= ValidateItems({&checksum}, list);
  return valid;
}

int C_CHANNEL_FREQUENCY_PLAN::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &row_count, &table, &checksum}, tally);
  return tally.Answer();
}

void C_CHANNEL_FREQUENCY_PLAN::RemoveOptional() { table.DeleteAllRows(); }

C_PARAM* C_CHANNEL_FREQUENCY_PLAN::FindItem(int field) { return FindAmong({&table}, field); }

// --- record 0x8F ----------------------------------------------------------------------------------

C_CONTROL_CHANNEL_DATA::C_CONTROL_CHANNEL_DATA(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      channel_list(owner),
      frequency_plan(owner),
      groups(owner),
      length(owner, NO_FIELD, 10, 255, 1, 0xFF, 10),
      type(owner, TYPE),
      byte2(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      offset_89(owner),
      offset_90(owner),
      offset_c4(owner),
      spare_offset1(owner),
      spare_offset2(owner),
      checksum(owner) {}

bool C_CONTROL_CHANNEL_DATA::Layout15() const { return layout15(document_version(owner_)); }

C_CONTROL_CHANNEL_DATA& C_CONTROL_CHANNEL_DATA::operator=(const C_CONTROL_CHANNEL_DATA& other) {
  if (this == &other) return *this;
  length.CopyFrom(other.length);
  type.CopyFrom(other.type);
  byte2.CopyFrom(other.byte2);
  offset_89.CopyFrom(other.offset_89);
  offset_90.CopyFrom(other.offset_90);
  offset_c4.CopyFrom(other.offset_c4);
  spare_offset1.CopyFrom(other.spare_offset1);
  spare_offset2.CopyFrom(other.spare_offset2);
  checksum.CopyFrom(other.checksum);
  channel_list = other.channel_list;
  frequency_plan = other.frequency_plan;
  groups = other.groups;
  return *this;
}

void C_CONTROL_CHANNEL_DATA::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const bool layout = Layout15();
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0, +1
  byte2.Decode(cursor);                            // +2
  offset_89.Decode(cursor);                        // +3
  offset_90.Decode(cursor);                        // +5
  if (layout) {
    offset_c4.Decode(cursor);  // +7
  } else {
    spare_offset1.Decode(cursor);  // +7
  }
  spare_offset2.Decode(cursor);            // +9
  checksum.DecodeChecksum(start, cursor);  // +11
  if (decode_aborted()) return;
  if (offset_89.IsPresent()) {
    DecodeSubRecord(cursor, offset_89, channel_list);
  } else {
    channel_list.table.DeleteAllRows();
  }
  if (offset_90.IsPresent()) {
    DecodeSubRecord(cursor, offset_90, frequency_plan);
  } else {
    frequency_plan.table.DeleteAllRows();
  }
  if (layout) {
    if (offset_c4.IsPresent()) {
      DecodeSubRecord(cursor, offset_c4, groups);
    } else {
      groups.table.DeleteAllRows();
    }
  }
}

void C_CONTROL_CHANNEL_DATA::Encode(C_CURSOR&) { KPV_UNREACHABLE("record 0x8F written without a version"); }
int C_CONTROL_CHANNEL_DATA::Size(bool) { KPV_UNREACHABLE("record 0x8F sized without a version"); }

void C_CONTROL_CHANNEL_DATA::EncodeForVersion(C_CURSOR& cursor, int version) {
  const bool layout = layout15(version);
  length.SetValue(SizeForVersion(version, false));
  const std::size_t start = cursor.Position();
  length.Encode(cursor);  // +0
  type.Encode(cursor);    // +1
  byte2.Encode(cursor);   // +2
  offset_89.SetValue(channel_list.table.GetRowCount());
  const std::size_t place_89 = cursor.Position();
  offset_89.Encode(cursor);  // +3
  offset_90.SetValue(frequency_plan.table.GetRowCount());
  const std::size_t place_90 = cursor.Position();
  offset_90.Encode(cursor);  // +5
  std::size_t place_c4 = 0;
  if (layout) {
    offset_c4.SetValue(groups.table.GetRowCount());
    place_c4 = cursor.Position();
    offset_c4.Encode(cursor);  // +7
  } else {
    spare_offset1.SetValue(0);
    spare_offset1.Encode(cursor);  // +7
  }
  spare_offset2.SetValue(0);
  spare_offset2.Encode(cursor);  // +9
  const std::size_t checksum_place = cursor.Position();
  checksum.EncodeChecksum(start, cursor);  // +11
  if (offset_89.IsPresent()) {
    PlaceSubRecord(cursor, place_89, offset_89);
    channel_list.EncodeForVersion(cursor, version);
  }
  if (offset_90.IsPresent()) {
    PlaceSubRecord(cursor, place_90, offset_90);
    frequency_plan.Encode(cursor);
  }
  if (layout && offset_c4.IsPresent()) {
    PlaceSubRecord(cursor, place_c4, offset_c4);
    groups.Encode(cursor);
  }
  checksum.RewriteChecksum(start, checksum_place, cursor);
}

int C_CONTROL_CHANNEL_DATA::SizeForVersion(int version, bool with_headers) {
  if (!with_headers) return ITEMS_SIZE;
  int size = ITEMS_SIZE + 2;
  if (channel_list.table.GetRowCount() > 0) size += channel_list.SizeForVersion(version, true);
  if (frequency_plan.table.GetRowCount() > 0) size += frequency_plan.Size(true);
  if (layout15(version) && groups.table.GetRowCount() > 0) size += groups.Size(true);
  return size;
}

int C_CONTROL_CHANNEL_DATA::Validate(bool flag, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &byte2, &offset_89}, list);
  if (offset_89.IsPresent()) valid &= channel_list.Validate(flag, list);
  valid &= ValidateItems({&offset_90}, list);
  if (offset_90.IsPresent()) valid &= frequency_plan.Validate(flag, list);
  if (Layout15()) {
    valid &= ValidateItems({&offset_c4}, list);
    if (offset_c4.IsPresent()) valid &= groups.Validate(flag, list);
  } else {
    valid &= ValidateItems({&spare_offset1}, list);
  }
  valid &= ValidateItems({&spare_offset2, &checksum}, list);
  return valid;
}

int C_CONTROL_CHANNEL_DATA::Check(bool flag) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &byte2, &offset_89}, tally);
  if (offset_89.IsPresent()) tally.Record(channel_list.Check(flag));
  CheckItems({&offset_90}, tally);
  if (offset_90.IsPresent()) tally.Record(frequency_plan.Check(flag));
  if (Layout15()) {
    CheckItems({&offset_c4}, tally);
    if (offset_c4.IsPresent()) tally.Record(groups.Check(flag));
  } else {
    CheckItems({&spare_offset1}, tally);
  }
  CheckItems({&spare_offset2, &checksum}, tally);
  return tally.Answer();
}

void C_CONTROL_CHANNEL_DATA::RemoveOptional() {
  channel_list.RemoveOptional();
  offset_89.SetPresent(false);
  frequency_plan.RemoveOptional();
  offset_90.SetPresent(false);
  if (Layout15()) {
    groups.RemoveOptional();
    offset_c4.SetPresent(false);
  }
}

void C_CONTROL_CHANNEL_DATA::AddOptional() {
  channel_list.AddOptional();
  frequency_plan.AddOptional();
  offset_89.SetValue(channel_list.table.GetRowCount());
  offset_90.SetValue(frequency_plan.table.GetRowCount());
  offset_c4.SetValue(groups.table.GetRowCount());
}

C_PARAM* C_CONTROL_CHANNEL_DATA::FindItem(int key) {
  if (C_PARAM* item = channel_list.FindItem(key)) return item;
  if (C_PARAM* item = frequency_plan.FindItem(key)) return item;
  return groups.FindItem(key);
}
