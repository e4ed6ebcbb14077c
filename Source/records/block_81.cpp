#include "records/block_81.h"

#include "params/rule_support.h"

// --- 0xA8 ---------------------------------------------------------------------------------------

C_BLOCK_A8::C_BLOCK_A8(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
      byte1(carried_byte(owner)),
      byte2(carried_byte(owner)),
      long_text(owner, NO_FIELD, 177, CHAR_CLASS::ANY),
      short_text(owner, NO_FIELD, 15, CHAR_CLASS::DOUBLE_BYTE) {
  layout_.Length(length)  // 195
      .Type(1, type)
      .Item(2, byte1)
      .Item(3, byte2)
      .Item(4, long_text)
      .Item(181, short_text)
      .Checksum(196, checksum).NotCompared().Bumped();
}

// --- 0x81 ---------------------------------------------------------------------------------------

C_BLOCK_81::C_BLOCK_81(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
      block_a8(owner),
      length8(carried_byte(owner)),
      byte1(carried_byte(owner)),
      byte2(carried_byte(owner)),
      selected_personality(carried_byte(owner)),
      row_count(carried_byte(owner)),
      byte5(carried_byte(owner)),
      word1(carried_word(owner)),
      word2(carried_word(owner)),
      word3(carried_word(owner)),
      byte6(carried_byte(owner)),
      byte7(carried_byte(owner)),
      bytes8_19(owner, NO_FIELD, 0, 255, 1, 12),
      offset_a8(owner),
      checksum8(owner),
      table(owner, &row_count, NO_FIELD) {
  // Below version 7 the short form, with the selected personality counted from 0.
  layout_.Length(length8).Until(7).NotCopied()
      .Type(1, type).Until(7)
      .Item(2, byte1).Until(7)
      .Item(3, byte2).Until(7)
      .Item(4, selected_personality).Until(7)
      .Item(5, row_count).Until(7)
      .List(6, table, 0).Until(7)  // texts of 14 bytes
      .Checksum(6, checksum8).Until(7).NotCompared();
  // From version 7 the long form.
  layout_.Length(length).Since(7)
      .Type(2, type).Since(7)
      .Item(3, byte1).Since(7)
      .Item(4, byte2).Since(7)
      .Item(5, selected_personality).Since(7)
      .Item(6, row_count).Since(7)
      .Item(7, byte5).Since(7)
      .Item(8, word1).Since(7)
      .Item(10, word2).Since(7).Until(13)
      .Item(10, byte6).Since(13)
      .Item(11, byte7).Since(13)
      .Item(12, word3).Since(7).Until(13)
      .List(12, table, 0).Since(13)
      .List(14, table, 0).Since(7).Until(13)  // texts of 14 bytes below 10, then a text and a byte
      .Item(12, bytes8_19).Since(13)  // what follows the rows is counted from where they start
      .Item(14, bytes8_19).Since(10).Until(13)
      .Offset(24, offset_a8, block_a8).Since(13)
      .Checksum(14, checksum).Since(7).Until(10).NotCompared().Bumped()
      .Checksum(26, checksum).Since(10).NotCompared().Bumped();
}

void C_BLOCK_81::Decode(C_CURSOR& cursor) {
  const int version = document_version(owner_);
  std::size_t start = 0;
  if (!DecodeItems(cursor, version, start)) return;
  for (int missing = MIN_ROWS - table.GetRowCount(); missing > 0; --missing) table.AppendRow();
  row_count.SetValue(table.GetRowCount());
  if (version < 7) {
    // The short form's length, selection and checksum in the long form's items; the stored
    // checksum is taken as computed.
    length.SetValue(length8.GetValue());
    selected_personality.SetValue(selected_personality.GetValue() + 1);
    checksum8.SetStored(checksum8.GetValue());
    checksum.AssignFrom(checksum8);
  } else if (version == 7) {
    checksum.ClearBoth();
  }
  if (version < 13) {
    offset_a8.SetValue(0);
    return;
  }
  DecodeSubRecords(cursor, version);
}

// The record is always written in the long form: below target 12 as version 10 lays it out, from
// 12 as version 13 does, with its 0xA8 whatever the offset held.
int C_BLOCK_81::WrittenForm(int version) const { return version < 12 ? 10 : 13; }

int C_BLOCK_81::SizeForVersion(int version, bool with_headers) {
  int size = C_BLOCK::SizeForVersion(version, with_headers);
  if (with_headers && WrittenForm(version) >= 13 && !offset_a8.IsPresent()) size += block_a8.Size(true);
  return size;
}

void C_BLOCK_81::EncodeForVersion(C_CURSOR& cursor, int version) {
  byte2.SetValue(0);
  table.ResetAllRows();
  word1.SetValue(0);
  if (WrittenForm(version) >= 13) offset_a8.SetPresent(true);
  C_BLOCK::EncodeForVersion(cursor, version);
}

void C_BLOCK_81::RemoveOptional() {
  C_BLOCK::RemoveOptional();
  offset_a8.SetValue(0);
}
