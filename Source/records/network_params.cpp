#include "records/network_params.h"

#include "params/rule_support.h"

// --- record 0x94 ----------------------------------------------------------------------------------

C_NETWORK_PROGRAMMER_DATA::C_NETWORK_PROGRAMMER_DATA(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      type(owner, TYPE),
      row_count(owner, NO_FIELD, 1, C_NETWORK_PROGRAMMER_DATA_TABLE::MAX_ROWS, 1, 0xFF, START_AT_MIN),
      checksum(owner),
      table(owner, &row_count, FIELD::NETWORK_PROGRAMMER_DATA) {}

C_NETWORK_PROGRAMMER_DATA& C_NETWORK_PROGRAMMER_DATA::operator=(const C_NETWORK_PROGRAMMER_DATA& other) {
  if (this == &other) return *this;
  length.CopyFrom(other.length);
  type.CopyFrom(other.type);
  table.CopyFrom(other.table);
  row_count.CopyFrom(other.row_count);
  checksum.CopyFrom(other.checksum);
  return *this;
}

void C_NETWORK_PROGRAMMER_DATA::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  table.DeleteAllRows();
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0, +1
  row_count.Decode(cursor);                        // +2
  table.DecodeColumns(0, 3, cursor, 1);            // +3, four bytes a row
  checksum.DecodeChecksum(start, cursor);
}

void C_NETWORK_PROGRAMMER_DATA::Encode(C_CURSOR& cursor) {
  length.SetValue(Size(false));
  const std::size_t start = cursor.Position();
  checksum.Begin();
  length.Encode(cursor);
  type.Encode(cursor);
  row_count.Encode(cursor);
  table.EncodeColumns(0, 3, cursor);
  checksum.EncodeChecksum(start, cursor);
}

int C_NETWORK_PROGRAMMER_DATA::Size(bool with_headers) {
  return 2 + table.GetColumnsSize(0, 3, false) + (with_headers ? 2 : 0);
}

int C_NETWORK_PROGRAMMER_DATA::Validate(bool, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &row_count}, list);
  valid &= ValidateList(table, C_NETWORK_PROGRAMMER_DATA_TABLE::COLUMNS, list);
  valid &= ValidateItems({&checksum}, list);
  return valid;
}

int C_NETWORK_PROGRAMMER_DATA::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &row_count, &table, &checksum}, tally);
  return tally.Answer();
}

void C_NETWORK_PROGRAMMER_DATA::RemoveOptional() { table.DeleteAllRows(); }

C_PARAM* C_NETWORK_PROGRAMMER_DATA::FindItem(int field) { return FindAmong({&table}, field); }

int C_NETWORK_PROGRAMMER_DATA::GetRowCc(int row) const {
  return table.GetCellValue(row, C_NETWORK_PROGRAMMER_DATA_TABLE::CC_COLUMN);
}

void C_NETWORK_PROGRAMMER_DATA::SetRowCc(int row, int value) {
  table.SetCellValue(value, row, C_NETWORK_PROGRAMMER_DATA_TABLE::CC_COLUMN);
}

// --- record 0x83 ----------------------------------------------------------------------------------

C_NETWORK_PARAMS::C_NETWORK_PARAMS(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 57, 255, 1, 0xFF, START_AT_MIN),
      type(owner, TYPE),
      item3(owner, NO_FIELD, 0, 99, 1, 0xFF, START_AT_MIN),
      network_type(owner, FIELD::NETWORK_TYPE, 0, 255, 1, 0xFF, START_AT_MIN),
      network_operator_id_h(owner, FIELD::NETWORK_OPERATOR_ID_H, 0, 3, 0, 127, 1, 0xFF),
      length_of_area(owner, FIELD::LENGTH_OF_AREA, 0, 9, 0, 4, 1, 0xFF),
      length_of_zone(owner, FIELD::LENGTH_OF_ZONE, 0, 9, 0, 4, 1, 0xFF),
      offset_94(owner),
      item9(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      item10(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      nc1_continuous(owner, FIELD::NC1_CONTINUOUS, 0, 255, 1, 0xFF, START_AT_MIN),
      nc1_time_shared(owner, FIELD::NC1_TIME_SHARED, 0, 255, 1, 0xFF, START_AT_MIN),
      nc2_continuous(owner, FIELD::NC2_CONTINUOUS, 0, 255, 1, 0xFF, START_AT_MIN),
      nc2_time_shared(owner, FIELD::NC2_TIME_SHARED, 0, 255, 1, 0xFF, START_AT_MIN),
      nv_continuous(owner, FIELD::NV_CONTINUOUS, 1, 16, 1, 0xFF, START_AT_MIN),
      nv_time_shared(owner, FIELD::NV_TIME_SHARED, 1, 16, 1, 0xFF, START_AT_MIN),
      nx1_continuous(owner, FIELD::NX1_CONTINUOUS, 0, 255, 1, 0xFF, START_AT_MIN),
      nx1_time_shared(owner, FIELD::NX1_TIME_SHARED, 0, 255, 1, 0xFF, START_AT_MIN),
      nx2_continuous(owner, FIELD::NX2_CONTINUOUS, 0, 255, 1, 0xFF, START_AT_MIN),
      nx2_time_shared(owner, FIELD::NX2_TIME_SHARED, 0, 255, 1, 0xFF, START_AT_MIN),
      nz1(owner, FIELD::NZ1, 1, 255, 1, 0xFF, START_AT_MIN),
      nz2(owner, FIELD::NZ2, 1, 255, 1, 0xFF, START_AT_MIN),
      nd1(owner, FIELD::ND1, 0, 31, 1, 0xFF, START_AT_MIN),
      nd2(owner, FIELD::ND2, 0, 31, 1, 0xFF, START_AT_MIN),
      ne(owner, FIELD::NE, 0, 31, 1, 0xFF, START_AT_MIN),
      ni(owner, FIELD::NI, 0, 31, 1, 0xFF, START_AT_MIN),
      nr(owner, FIELD::NR, 0, 31, 1, 0xFF, START_AT_MIN),
      nt(owner, FIELD::NT, 103, 1236, 103, 0xFFFF, START_AT_MIN),
      nw(owner, FIELD::NW, 0, 60, 1, 0xFF, START_AT_MIN),
      ta(owner, FIELD::TA, 10, 120, 10, 0xFF, 20),
      tb(owner, FIELD::TB, 0, 60, 1, 0xFF, START_AT_MIN),
      tc(owner, FIELD::TC, 0, 120, 10, 0xFF, START_AT_MIN),
      td(owner, FIELD::TD, 0, 70, 5, 0xFF, START_AT_MIN),
      ti(owner, FIELD::TI, 0, 60, 1, 0xFF, START_AT_MIN),
      tj(owner, FIELD::TJ, 0, 60, 10, 0xFF, START_AT_MIN),
      tn(owner, FIELD::TN, 0, 10, 1, 0xFF, START_AT_MIN),
      tp(owner, FIELD::TP, 0, 60, 1, 0xFF, START_AT_MIN),
      ts(owner, FIELD::TS, 0, 10, 1, 0xFF, START_AT_MIN),
      tt(owner, FIELD::TT, 0, 60, 10, 0xFF, START_AT_MIN),
      tw(owner, FIELD::TW, 10, 120, 10, 0xFF, START_AT_MIN),
      network_dialling_plan(owner, FIELD::NETWORK_DIALLING_PLAN, 0, 6, 1, 0xFF, START_AT_MIN),
      rx_base_freq(owner, FIELD::RX_BASE_FREQ, 0),
      tx_base_freq(owner, FIELD::TX_BASE_FREQ, 1),
      channel_no_offset(owner, FIELD::CHANNEL_NO_OFFSET, 0, 1023, 1, 0xFFFF, START_AT_MIN),
      lowest_channel_number(owner, FIELD::LOWEST_CHANNEL_NUMBER, 1, 1023, 1, 0xFFFF, START_AT_MIN),
      highest_channel_number(owner, FIELD::HIGHEST_CHANNEL_NUMBER, 1, 1023, 1, 0xFFFF, START_AT_MIN),
      registration_on_powerup(owner, FIELD::REGISTRATION_ON_POWERUP, 0, 1, -1, 0x01, START_AT_MIN),
      synch_pattern_type(owner, FIELD::SYNCH_PATTERN_TYPE, 0, 1, -1, 0x06, START_AT_MIN),
      audio_path(owner, FIELD::AUDIO_PATH, 0, 1, -1, 0x38, START_AT_MIN),
      ignore_lab_subfield(owner, FIELD::IGNORE_LAB_SUBFIELD, 0, 1, -1, 0x40, START_AT_MIN),
      ann_emergency_scheme(owner, FIELD::ANN_EMERGENCY_SCHEME, 0, 1, -1, 0x80, START_AT_MIN),
      short_addressing_pabx_calls(owner, FIELD::SHORT_ADDRESSING_PABX_CALLS, 0, 1, -1, 0x01, START_AT_MIN),
      channel_spacing(owner, FIELD::CHANNEL_SPACING, 0, 2, -1, 0x06, START_AT_MIN),
      flexible_channel_plan(owner, FIELD::FLEXIBLE_CHANNEL_PLAN, 0, 1, -1, 0x08, START_AT_MIN),
      item55(owner, NO_FIELD, 0, 1, -1, 0x80, START_AT_MIN),
      pabx_5_leading(owner, FIELD::PABX_5_LEADING, 0, 1, -1, 0x10, START_AT_MIN),
      pabx_7_leading(owner, FIELD::PABX_7_LEADING, 0, 1, -1, 0x20, START_AT_MIN),
      pstn_3_dd(owner, FIELD::PSTN_3_DD, 0, 1, -1, 0x40, START_AT_MIN),
      tsc_abb_dial_limit(owner, FIELD::TSC_ABB_DIAL_LIMIT, 0, 49, 1, 0x7E, START_AT_MIN),
      item60(owner, NO_FIELD, 0, 1, -1, 0x01, START_AT_MIN),
      item61(owner, NO_FIELD, 0, 1, -1, 0x80, START_AT_MIN),
      item62(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      offset_95(owner),
      item64(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      checksum(owner),
      programmer_data(owner),
      voting(owner) {}

std::array<C_PARAM*, 51> C_NETWORK_PARAMS::MiddleItems() {
  return {&nc1_continuous,
          &nc1_time_shared,
          &nc2_continuous,
          &nc2_time_shared,
          &nv_continuous,
          &nv_time_shared,
          &nx1_continuous,
          &nx1_time_shared,
          &nx2_continuous,
          &nx2_time_shared,
          &nz1,
          &nz2,
          &nd1,
          &nd2,
          &ne,
          &ni,
          &nr,
          &nt,
          &nw,
          &ta,
          &tb,
          &tc,
          &td,
          &ti,
          &tj,
          &tn,
          &tp,
          &ts,
          &tt,
          &tw,
          &network_dialling_plan,
          &rx_base_freq,
          &tx_base_freq,
          &channel_no_offset,
          &lowest_channel_number,
          &highest_channel_number,
          &ann_emergency_scheme,
          &ignore_lab_subfield,
          &audio_path,
          &synch_pattern_type,
          &registration_on_powerup,
          &item55,
          &flexible_channel_plan,
          &channel_spacing,
          &short_addressing_pabx_calls,
          &pabx_5_leading,
          &pabx_7_leading,
          &pstn_3_dd,
          &item61,
          &tsc_abb_dial_limit,
          &item60};
}

void C_NETWORK_PARAMS::CodeMiddle(C_CURSOR& cursor, bool encode) {
  // Bytes 7 to 55 in image order; items sharing a byte go from bit 7 down.
  C_PARAM* const items[] = {
      &nc1_continuous,  &nc1_time_shared,  &nc2_continuous, &nc2_time_shared, &nv_continuous,  // +7..+11
      &nv_time_shared,  &nx1_continuous,   &nx1_time_shared, &nx2_continuous, &nx2_time_shared,  // +12..+16
      &nz1,             &nz2,                                                                   // +17, +18
      &nd1,             &nd2,              &ne,             &ni,             &nr,              // +19..+23
      &nt,                                                                                      // +24 word
      &nw,                                                                                      // +26
      &ta,              &tb,               &tc,             &td,             &ti,              // +27..+31
      &tj,              &tn,               &tp,             &ts,             &tt,              // +32..+36
      &tw,                                                                                      // +37
      &network_dialling_plan,                                                                   // +38
      &rx_base_freq,    &tx_base_freq,                                                          // +39, +43
      &channel_no_offset, &lowest_channel_number, &highest_channel_number,                      // +47, +49, +51
      &ann_emergency_scheme, &ignore_lab_subfield, &audio_path, &synch_pattern_type,            // +53 bits 7..1
      &registration_on_powerup,                                                                 // +53 bit 0
      &item55, &pstn_3_dd, &pabx_7_leading, &pabx_5_leading, &flexible_channel_plan,           // +54 bits 7..3
      &channel_spacing, &short_addressing_pabx_calls,                                           // +54 bits 2..0
      &item61, &tsc_abb_dial_limit, &item60,                                                    // +55
  };
  for (C_PARAM* item : items) {
    if (encode) {
      item->Encode(cursor);
    } else {
      item->Decode(cursor);
    }
  }
}

void C_NETWORK_PARAMS::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const std::size_t start = cursor.Position();
  const int version = document_version(owner_);
  if (!DecodeFrame(cursor, length, type)) return;  // +0, +1
  item3.Decode(cursor);                            // +2
  if (version < 6) {
    network_type.Decode(cursor);           // +3
    network_operator_id_h.Decode(cursor);  // +4
    length_of_area.Decode(cursor);         // +5
    length_of_zone.Decode(cursor);         // +6
  } else {
    offset_94.Decode(cursor);  // +3
    if (offset_94.IsPresent()) {
      DecodeSubRecord(cursor, offset_94, programmer_data);  // read before the rest of this record
    } else {
      programmer_data.table.DeleteAllRows();
    }
    item9.Decode(cursor);   // +5
    item10.Decode(cursor);  // +6
  }
  CodeMiddle(cursor, false);  // +7..+55
  if (version < 5) {
    item62.Decode(cursor);  // +56
    item64.Decode(cursor);  // +57
  } else {
    offset_95.Decode(cursor);                       // +56
    DecodeSubRecord(cursor, offset_95, voting);     // an absent 0x95 keeps what it holds
  }
  checksum.DecodeChecksum(start, cursor);  // +58
}

void C_NETWORK_PARAMS::Encode(C_CURSOR& cursor) {
  const int version = document_version(owner_);
  length.SetValue(Size(false));
  const std::size_t start = cursor.Position();
  checksum.Begin();
  length.Encode(cursor);  // +0
  type.Encode(cursor);    // +1
  item3.Encode(cursor);   // +2
  std::size_t place_94 = 0;
  if (version < 6) {
    network_type.Encode(cursor);           // +3
    network_operator_id_h.Encode(cursor);  // +4
    length_of_area.Encode(cursor);         // +5
    length_of_zone.Encode(cursor);         // +6
  } else {
    place_94 = cursor.Position();
    offset_94.Encode(cursor);  // +3 placeholder
    item9.Encode(cursor);      // +5
    item10.Encode(cursor);     // +6
  }
  CodeMiddle(cursor, true);  // +7..+55
  std::size_t place_95 = 0;
  if (version < 5) {
    item62.Encode(cursor);  // +56
    item64.Encode(cursor);  // +57
  } else {
    place_95 = cursor.Position();
    offset_95.Encode(cursor);  // +56 placeholder
  }
  const std::size_t checksum_place = cursor.Position();
  checksum.EncodeChecksum(start, cursor);  // +58
  // 0x95 is written first, although its offset comes last in the record.
  if (version >= 5 && offset_95.IsPresent()) {
    PlaceSubRecord(cursor, place_95, offset_95);
    voting.Encode(cursor);
  }
  if (version >= 6 && offset_94.IsPresent()) {
    PlaceSubRecord(cursor, place_94, offset_94);
    programmer_data.Encode(cursor);
  }
  checksum.RewriteChecksum(start, checksum_place, cursor);
}

int C_NETWORK_PARAMS::Size(bool with_headers) {
  if (!with_headers) return ITEMS_SIZE;
  const int version = document_version(owner_);
  int size = ITEMS_SIZE + 2;
  if (version >= 5 && offset_95.IsPresent()) size += voting.Size(true);
  if (version >= 6 && offset_94.IsPresent()) size += programmer_data.Size(true);
  return size;
}

int C_NETWORK_PARAMS::Validate(bool flag, C_ERROR_LIST* list) {
  const int version = document_version(owner_);
  int valid = ValidateItems({&length, &type, &item3}, list);
  if (version < 6) {
    valid &= ValidateItems({&network_type, &network_operator_id_h, &length_of_area, &length_of_zone}, list);
  } else {
    valid &= ValidateItems({&offset_94}, list);
    // From version 6 the network list is part of the record.
    valid &= offset_94.IsPresent() ? programmer_data.Validate(flag, list) : 0;
    valid &= ValidateItems({&item9, &item10}, list);
  }
  for (C_PARAM* item : MiddleItems()) valid &= item->ValidateItem(list) ? 1 : 0;
  if (version < 5) {
    valid &= ValidateItems({&item62, &item64}, list);
  } else {
    valid &= ValidateItems({&offset_95}, list);
    if (offset_95.IsPresent()) valid &= voting.Validate(flag, list);
  }
  valid &= ValidateItems({&checksum}, list);
  return valid;
}

int C_NETWORK_PARAMS::Check(bool flag) {
  const int version = document_version(owner_);
  CHECK_TALLY tally;
  CheckItems({&length, &type, &item3}, tally);
  if (version < 6) {
    CheckItems({&network_type, &network_operator_id_h, &length_of_area, &length_of_zone}, tally);
  } else {
    CheckItems({&offset_94}, tally);
    tally.Record(offset_94.IsPresent() ? programmer_data.Check(flag) : 0);
    CheckItems({&item9, &item10}, tally);
  }
  for (C_PARAM* item : MiddleItems()) tally.Item(item->CheckItem());
  if (version < 5) {
    CheckItems({&item62, &item64}, tally);
  } else {
    CheckItems({&offset_95}, tally);
    if (offset_95.IsPresent()) tally.Record(voting.Check(flag));
  }
  CheckItems({&checksum}, tally);
  return tally.Answer();
}

C_NETWORK_PARAMS& C_NETWORK_PARAMS::operator=(const C_NETWORK_PARAMS& other) {
  if (this == &other) return *this;
  const int version = document_version(owner_);
  length.CopyFrom(other.length);
  type.CopyFrom(other.type);
  item3.CopyFrom(other.item3);
  if (version < 6) {
    network_type.CopyFrom(other.network_type);
    network_operator_id_h.CopyFrom(other.network_operator_id_h);
    length_of_area.CopyFrom(other.length_of_area);
    length_of_zone.CopyFrom(other.length_of_zone);
  } else {
    offset_94.CopyFrom(other.offset_94);
    programmer_data = other.programmer_data;
    item9.CopyFrom(other.item9);
    item10.CopyFrom(other.item10);
  }
  auto mine = MiddleItems();
  auto theirs = const_cast<C_NETWORK_PARAMS&>(other).MiddleItems();
  for (std::size_t i = 0; i < mine.size(); ++i) mine[i]->CopyFrom(*theirs[i]);
  if (version < 5) {
    item62.CopyFrom(other.item62);
    item64.CopyFrom(other.item64);
  } else {
    offset_95.CopyFrom(other.offset_95);
    voting = other.voting;
  }
  checksum.CopyFrom(other.checksum);
  return *this;
}

void C_NETWORK_PARAMS::RemoveOptional() {
  programmer_data.RemoveOptional();
  offset_94.SetPresent(false);
}

void C_NETWORK_PARAMS::AddOptional() {
  programmer_data.AddOptional();
  if (document_version(owner_) >= 6) offset_94.SetPresent(true);
}

C_PARAM* C_NETWORK_PARAMS::FindItem(int field) {
  if (C_PARAM* item = FindAmong({&network_type, &network_operator_id_h, &length_of_area, &length_of_zone}, field)) {
    return item;
  }
  for (C_PARAM* item : MiddleItems()) {
    if (field != NO_FIELD && item->GetField() == field) return item;
  }
  if (C_PARAM* item = programmer_data.FindItem(field)) return item;
  return voting.FindItem(field);
}

void C_NETWORK_PARAMS::SetChannelPlan(int channel_no_offset_value, int rx_base_freq_value, int tx_base_freq_value) {
  channel_no_offset.SetValue(channel_no_offset_value);
  rx_base_freq.SetValue(rx_base_freq_value);
  tx_base_freq.SetValue(tx_base_freq_value);
}
