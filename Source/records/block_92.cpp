#include "records/block_92.h"

#include <array>

#include "records/codeplug_context.h"

namespace {
int version_of(const CODEPLUG_CONTEXT* owner) { return owner ? owner->Version() : 13; }

// Passes over bytes that the version does not read.
void skip(C_CURSOR& cursor, std::size_t n) {
  if (!decode_aborted() && cursor.Need(n)) cursor.Advance(n);
}
}  // namespace

// --- 0x99 ---------------------------------------------------------------------------------------

C_BLOCK_99::C_BLOCK_99(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      type(owner, TYPE),
      byte1(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      byte2(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      checksum(owner),
      table(owner, nullptr, NO_FIELD) {}

void C_BLOCK_99::Decode(C_CURSOR& cursor) {
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0 length, +1 type
  byte1.Decode(cursor);                            // +2
  byte2.Decode(cursor);                            // +3
  table.Decode(cursor);                            // +4
  checksum.DecodeChecksum(start, cursor);          // +228
}

void C_BLOCK_99::Encode(C_CURSOR& cursor) {
  length.SetValue(Size(false));
  const std::size_t start = cursor.Position();
  checksum.Begin();
  length.Encode(cursor);
  type.Encode(cursor);
  byte1.Encode(cursor);
  byte2.Encode(cursor);
  table.Encode(cursor);
  checksum.EncodeChecksum(start, cursor, true);
}

int C_BLOCK_99::Validate(bool, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &byte1, &byte2}, list);
  if (!table.Check(false)) valid = 0;
  return valid;
}

int C_BLOCK_99::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &byte1, &byte2}, tally);
  tally.Record(table.Check(false) ? 1 : 0);
  return tally.Answer();
}

void C_BLOCK_99::RemoveOptional() {
  for (C_BYTE_PARAM* item : {&length, &byte1, &byte2}) item->SetValue(0);
  table.DeleteAllRows();
}

C_BLOCK_99& C_BLOCK_99::operator=(const C_BLOCK_99& o) {
  if (this == &o) return *this;
  CopyItems(*this, o, [](C_BLOCK_99& r) {
    return std::array<C_PARAM*, 6>{&r.length, &r.type, &r.byte1, &r.byte2, &r.table, &r.checksum};
  });
  return *this;
}

// --- 0x93 ---------------------------------------------------------------------------------------

C_BLOCK_93::C_BLOCK_93(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      type(owner, TYPE),
      byte1(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      byte2(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      offset_99(owner),
      checksum(owner),
      table(owner, nullptr, NO_FIELD),
      block_99(owner) {}

void C_BLOCK_93::Decode(C_CURSOR& cursor) {
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0 length, +1 type
  byte1.Decode(cursor);                            // +2
  byte2.Decode(cursor);                            // +3
  offset_99.Decode(cursor);                        // +4
  table.Decode(cursor);                            // +6
  checksum.DecodeChecksum(start, cursor);          // +54
  DecodeSubRecord(cursor, offset_99, block_99);
}

int C_BLOCK_93::Size(bool with_headers) {
  if (!with_headers) return 53;
  return 55 + (offset_99.IsPresent() ? block_99.Size(true) : 0);
}

void C_BLOCK_93::Encode(C_CURSOR& cursor) {
  length.SetValue(Size(false));
  const std::size_t start = cursor.Position();
  checksum.Begin();
  length.Encode(cursor);
  type.Encode(cursor);
  byte1.Encode(cursor);
  byte2.Encode(cursor);
  const std::size_t offset_place = cursor.Position();
  offset_99.Encode(cursor);
  table.Encode(cursor);
  const std::size_t checksum_place = cursor.Position();
  checksum.EncodeChecksum(start, cursor);
  if (offset_99.IsPresent()) {
    PlaceSubRecord(cursor, offset_place, offset_99);
    block_99.Encode(cursor);
  }
  checksum.RewriteChecksum(start, checksum_place, cursor, true);
}

int C_BLOCK_93::Validate(bool flag, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &byte1, &byte2, &offset_99}, list);
  if (offset_99.IsPresent()) valid &= block_99.Validate(flag, list);
  if (!table.Check(false)) valid = 0;
  return valid;
}

int C_BLOCK_93::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &byte1, &byte2, &offset_99, &table}, tally);
  return tally.Answer();
}

void C_BLOCK_93::RemoveOptional() {
  block_99.RemoveOptional();
  offset_99.SetValue(0);
  for (C_BYTE_PARAM* item : {&length, &byte1, &byte2}) item->SetValue(0);
  table.DeleteAllRows();
}

void C_BLOCK_93::AddOptional() {
  block_99.AddOptional();
  offset_99.SetValue(1);
}

C_BLOCK_93& C_BLOCK_93::operator=(const C_BLOCK_93& o) {
  if (this == &o) return *this;
  CopyItems(*this, o, [](C_BLOCK_93& r) {
    return std::array<C_PARAM*, 5>{&r.length, &r.type, &r.byte1, &r.byte2, &r.offset_99};
  });
  block_99 = o.block_99;
  table.CopyFrom(o.table);
  checksum.CopyFrom(o.checksum);
  return *this;
}

// --- 0x92 ---------------------------------------------------------------------------------------

C_BLOCK_92::C_BLOCK_92(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      type(owner, TYPE),
      byte3(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      byte4(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      byte5(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      disable_short_data_display(owner, FIELD::DISABLE_SHORT_DATA_DISPLAY, 0, 1, -1, 0x01, 0),
      flag7(owner, NO_FIELD, 0, 1, -1, 0x02, 0),
      value8(owner, NO_FIELD, 0, 64, -1, 0xFC, 0),
      nibble9(owner, NO_FIELD, 0, 15, -1, 0x0F, 0),
      nibble10(owner, NO_FIELD, 0, 15, -1, 0xF0, 0),
      byte11(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      offset_93(owner),
      checksum(owner),
      block_93(owner) {}

void C_BLOCK_92::Decode(C_CURSOR& cursor) {
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0 length, +1 type
  const int version = version_of(owner_);
  byte3.Decode(cursor);  // +2
  byte4.Decode(cursor);  // +3
  if (version < 7) {
    skip(cursor, 1);  // +4
  } else {
    byte5.Decode(cursor);  // +4
  }
  value8.Decode(cursor);                              // +5 bits 7-2
  if (version >= 7) flag7.Decode(cursor);             // +5 bit 1
  disable_short_data_display.Decode(cursor);          // +5 bit 0
  if (version < 7) {
    skip(cursor, 2);  // +6, +7
  } else {
    nibble10.Decode(cursor);  // +6 bits 7-4
    nibble9.Decode(cursor);   // +6 bits 3-0
    byte11.Decode(cursor);    // +7
  }
  offset_93.Decode(cursor);                // +8
  checksum.DecodeChecksum(start, cursor);  // +10, never compared
  DecodeSubRecord(cursor, offset_93, block_93);
}

int C_BLOCK_92::Size(bool with_headers) {
  if (!with_headers) return 9;
  return 11 + (offset_93.IsPresent() ? block_93.Size(true) : 0);
}

void C_BLOCK_92::Encode(C_CURSOR& cursor) {
  length.SetValue(Size(false));
  const std::size_t start = cursor.Position();
  checksum.Begin();
  length.Encode(cursor);
  type.Encode(cursor);
  byte3.Encode(cursor);
  byte4.Encode(cursor);
  byte5.Encode(cursor);
  value8.Encode(cursor);
  flag7.Encode(cursor);
  disable_short_data_display.Encode(cursor);
  nibble10.Encode(cursor);
  nibble9.Encode(cursor);
  byte11.Encode(cursor);
  const std::size_t offset_place = cursor.Position();
  offset_93.Encode(cursor);
  const std::size_t checksum_place = cursor.Position();
  checksum.EncodeChecksum(start, cursor);
  if (offset_93.IsPresent()) {
    PlaceSubRecord(cursor, offset_place, offset_93);
    block_93.Encode(cursor);
  }
  checksum.RewriteChecksum(start, checksum_place, cursor);
}

int C_BLOCK_92::Validate(bool flag, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &byte3, &byte4, &byte5, &disable_short_data_display, &flag7, &value8,
                             &nibble9, &nibble10, &byte11, &offset_93},
                            list);
  if (offset_93.IsPresent()) valid &= block_93.Validate(flag, list);
  return valid;
}

int C_BLOCK_92::Check(bool flag) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &byte3, &byte4, &byte5, &disable_short_data_display, &flag7, &value8, &nibble9,
              &nibble10, &byte11, &offset_93},
             tally);
  if (offset_93.IsPresent()) tally.Record(block_93.Check(flag));
  return tally.Answer();
}

void C_BLOCK_92::RemoveOptional() {
  block_93.RemoveOptional();
  offset_93.SetValue(0);
}

void C_BLOCK_92::AddOptional() {
  block_93.AddOptional();
  offset_93.SetValue(version_of(owner_) >= 6 ? 1 : 0);
}

C_BLOCK_92& C_BLOCK_92::operator=(const C_BLOCK_92& o) {
  if (this == &o) return *this;
  CopyItems(*this, o, [](C_BLOCK_92& r) {
    return std::array<C_PARAM*, 12>{&r.length, &r.type,   &r.byte3,   &r.byte4,    &r.byte5,  &r.disable_short_data_display,
                                    &r.flag7,  &r.value8, &r.nibble9, &r.nibble10, &r.byte11, &r.offset_93};
  });
  block_93 = o.block_93;
  checksum.CopyFrom(o.checksum);
  return *this;
}
