#include "records/block_81.h"

#include <array>

#include "records/codeplug_context.h"

// --- 0xA8 ---------------------------------------------------------------------------------------

C_BLOCK_A8::C_BLOCK_A8(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      type(owner, TYPE),
      byte1(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      byte2(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      long_text(owner, NO_FIELD, 177, CHAR_CLASS::ANY),
      short_text(owner, NO_FIELD, 15, CHAR_CLASS::DOUBLE_BYTE),
      checksum(owner) {}

void C_BLOCK_A8::Decode(C_CURSOR& cursor) {
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0 length, +1 type
  byte1.Decode(cursor);                            // +2
  byte2.Decode(cursor);                            // +3
  long_text.Decode(cursor);                        // +4
  short_text.Decode(cursor);                       // +181
  checksum.DecodeChecksum(start, cursor);          // +196, never compared
}

void C_BLOCK_A8::Encode(C_CURSOR& cursor) {
  length.SetValue(Size(false));
  const std::size_t start = cursor.Position();
  checksum.Begin();
  length.Encode(cursor);
  type.Encode(cursor);
  byte1.Encode(cursor);
  byte2.Encode(cursor);
  long_text.Encode(cursor);
  short_text.Encode(cursor);
  checksum.EncodeChecksum(start, cursor, true);
}

int C_BLOCK_A8::Validate(bool, C_ERROR_LIST* list) {
  return ValidateItems({&length, &type, &byte1, &byte2, &long_text, &short_text}, list);
}

int C_BLOCK_A8::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &byte1, &byte2, &long_text, &short_text}, tally);
  return tally.Answer();
}

C_BLOCK_A8& C_BLOCK_A8::operator=(const C_BLOCK_A8& o) {
  if (this == &o) return *this;
  CopyItems(*this, o, [](C_BLOCK_A8& r) {
    return std::array<C_PARAM*, 7>{&r.length, &r.type, &r.byte1, &r.byte2, &r.long_text, &r.short_text, &r.checksum};
  });
  return *this;
}

// --- 0x81 ---------------------------------------------------------------------------------------

C_BLOCK_81::C_BLOCK_81(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      block_a8(owner),
      length(owner, NO_FIELD, 0, 0xFFFF, 1, 0xFFFF, 0),
      length8(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      type(owner, TYPE),
      byte1(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      byte2(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      selected_personality(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      row_count(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      byte5(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      word1(owner, NO_FIELD, 0, 0xFFFF, 1, 0xFFFF, 0),
      word2(owner, NO_FIELD, 0, 0xFFFF, 1, 0xFFFF, 0),
      word3(owner, NO_FIELD, 0, 0xFFFF, 1, 0xFFFF, 0),
      byte6(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      byte7(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      bytes8_19(owner, NO_FIELD, 0, 255, 1, 12),
      offset_a8(owner),
      checksum(owner),
      checksum8(owner),
      table(owner, &row_count, NO_FIELD) {}

void C_BLOCK_81::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const int version = owner_ ? owner_->Version() : 13;
  table.DeleteAllRows();
  const std::size_t start = cursor.Position();
  if (version < 7) {
    if (!DecodeFrame(cursor, length8, type)) return;  // +0 length, +1 type
    length.SetValue(length8.GetValue());
  } else {
    if (!DecodeFrame(cursor, length, type)) return;  // +0 length word, +2 type
  }
  byte1.Decode(cursor);
  byte2.Decode(cursor);
  selected_personality.Decode(cursor);
  if (version < 7) selected_personality.SetValue(selected_personality.GetValue() + 1);
  row_count.Decode(cursor);
  if (version >= 7) {
    byte5.Decode(cursor);
    word1.Decode(cursor);
    if (version < 13) {
      word2.Decode(cursor);
      word3.Decode(cursor);
    } else {
      byte6.Decode(cursor);
      byte7.Decode(cursor);
    }
  }
  table.Decode(cursor);  // text only below version 10
  if (decode_aborted()) return;
  for (int missing = MIN_ROWS - table.GetRowCount(); missing > 0; --missing) table.AppendRow();
  row_count.SetValue(table.GetRowCount());
  if (version >= 10) bytes8_19.Decode(cursor);
  if (version >= 13) offset_a8.Decode(cursor);
  if (decode_aborted()) return;
  if (version < 7) {
    checksum8.Refresh(cursor, start, cursor.Position());
    if (!cursor.Need(1)) return;
    cursor.Advance(1);
    checksum.AssignFrom(checksum8);
  } else {
    checksum.DecodeChecksum(start, cursor);
    if (version == 7) checksum.ClearBoth();
  }
  if (version < 13) {
    offset_a8.SetValue(0);
    return;
  }
  DecodeSubRecord(cursor, offset_a8, block_a8);
}


int C_BLOCK_81::SizeForVersion(int version, bool with_headers) {
  // type, bytes 1 and 2, selected personality, row count, byte 5, word 1, four more bytes
  // (bytes 6 and 7 and the 0xA8 offset, or words 2 and 3), the rows, bytes 8 to 19
  int size = 1 + 5 + 2 + 4 + table.GetImageSize(false) + 12;
  if (!with_headers) return size;
  size += 4;
  if (version >= 12) size += block_a8.Size(true);  // written from target 12 whatever the offset held
  return size;
}

void C_BLOCK_81::EncodeForVersion(C_CURSOR& cursor, int version) {
  byte2.SetValue(0);
  table.ResetAllRows();
  word1.SetValue(0);
  length.SetValue(SizeForVersion(version, false));
  const std::size_t start = cursor.Position();
  checksum.Begin();
  length.Encode(cursor);                // +0
  type.Encode(cursor);                  // +2
  byte1.Encode(cursor);                 // +3
  byte2.Encode(cursor);                 // +4
  selected_personality.Encode(cursor);  // +5
  row_count.Encode(cursor);             // +6
  byte5.Encode(cursor);                 // +7
  word1.Encode(cursor);                 // +8
  if (version >= 12) {
    byte6.Encode(cursor);  // +10
    byte7.Encode(cursor);  // +11
  } else {
    word2.Encode(cursor);  // +10
    word3.Encode(cursor);  // +12
  }
  table.Encode(cursor);
  bytes8_19.Encode(cursor);
  if (version < 12) {
    checksum.EncodeChecksum(start, cursor, true);
    return;
  }
  offset_a8.SetValue(1);
  const std::size_t a8_place = cursor.Position();
  offset_a8.Encode(cursor);
  const std::size_t checksum_place = cursor.Position();
  checksum.EncodeChecksum(start, cursor);
  PlaceSubRecord(cursor, a8_place, offset_a8);
  block_a8.Encode(cursor);
  checksum.RewriteChecksum(start, checksum_place, cursor, true);
}

int C_BLOCK_81::ValidateForVersion(bool flag, int version, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &byte1, &byte2, &selected_personality, &row_count, &byte5, &word1}, list);
  if (version < 13) {
    valid &= ValidateItems({&word2, &word3}, list);
  } else {
    valid &= ValidateItems({&byte6, &byte7}, list);
  }
  if (!table.Check(false)) valid = 0;
  valid &= ValidateItems({&bytes8_19}, list);
  if (version >= 13) {
    valid &= ValidateItems({&offset_a8}, list);
    if (offset_a8.IsPresent()) valid &= block_a8.Validate(flag, list);
  }
  return valid;
}

int C_BLOCK_81::Validate(bool flag, C_ERROR_LIST* list) {
  return ValidateForVersion(flag, owner_ ? owner_->Version() : 13, list);
}

int C_BLOCK_81::Check(bool flag) {
  const int version = owner_ ? owner_->Version() : 13;
  CHECK_TALLY tally;
  CheckItems({&length, &type, &byte1, &byte2, &selected_personality, &row_count, &byte5, &word1}, tally);
  if (version < 13) {
    CheckItems({&word2, &word3}, tally);
  } else {
    CheckItems({&byte6, &byte7}, tally);
  }
  const int rows = table.GetRowCount();
  for (int r = 0; r < rows; ++r) tally.Item(table.TestCellText(table.GetCellText(r, 0), r, 0, false));
  CheckItems({&bytes8_19}, tally);
  if (version >= 13) {
    CheckItems({&offset_a8}, tally);
    if (offset_a8.IsPresent()) tally.Record(block_a8.Check(flag));
  }
  return tally.Answer();
}

void C_BLOCK_81::RemoveOptional() {
  table.DeleteAllRows();
  block_a8.RemoveOptional();
  offset_a8.SetValue(0);
}

C_BLOCK_81& C_BLOCK_81::operator=(const C_BLOCK_81& o) {
  if (this == &o) return *this;
  CopyItems(*this, o, [](C_BLOCK_81& r) {
    return std::array<C_PARAM*, 15>{&r.length, &r.type,  &r.byte1, &r.byte2, &r.selected_personality,
                                    &r.row_count, &r.byte5, &r.word1, &r.word2, &r.word3,
                                    &r.byte6, &r.byte7, &r.bytes8_19, &r.offset_a8, &r.table};
  });
  block_a8 = o.block_a8;
  checksum.CopyFrom(o.checksum);
  checksum8.CopyFrom(o.checksum8);
  return *this;
}
