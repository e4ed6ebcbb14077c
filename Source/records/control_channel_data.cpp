/*
 * Declares the layouts of the control channel list and of the record that points to it. The list
 * holds separate length and checksum items for its two forms but one type, count and table, so the
 * same rows serve either form and the version picks the bytes. The parent owns its sub-records and
 * reaches them through offsets.
 */
#include "records/control_channel_data.h"

// --- record 0x89 ----------------------------------------------------------------------------------

C_CONTROL_CHANNEL_LIST::C_CONTROL_CHANNEL_LIST(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      short_length(carried_byte(owner)),
      long_length(carried_word(owner)),
      type(owner, TYPE),
      row_count(owner, NO_FIELD, 1, C_CONTROL_CHANNEL_LIST_TABLE::MAX_ROWS, 1, 0xFF, 1),
      value10(owner, NO_FIELD, 0, 1023, 1, 0x03FF, 0),
      value6(owner, NO_FIELD, 0, 64, 1, 0xFC00, 0),
      checksum8(owner),
      checksum16(owner),
      table(owner, &row_count, FIELD::CONTROL_CHANNEL_LIST) {
  // Below 15 the short form with 2 bytes a row, from 15 the long form with 3 bytes a row.
  layout_.Length(short_length).Until(15)
      .Type(1, type).Until(15)
      .Item(2, row_count).Until(15)
      .ListForVersion(3, table, 3).Until(15).AlsoNamed(FIELD::CONTROL_CHANNEL_LIST, FIELD::CONTROL_CHANNEL_LIST_4)
      .Checksum(3, checksum8).Until(15)
      .Length(long_length).Since(15)
      .Type(2, type).Since(15)
      .Item(3, row_count).Since(15)
      .Item(4, value6).Since(15)   // bits 15-10
      .Item(4, value10).Since(15)  // bits 9-0
      .ListForVersion(6, table, C_CONTROL_CHANNEL_LIST_TABLE::COLUMNS).Since(15)
      .Checksum(6, checksum16).Since(15);
}

// --- record 0x8F ----------------------------------------------------------------------------------

C_CONTROL_CHANNEL_DATA::C_CONTROL_CHANNEL_DATA(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
      channel_list(owner),
      frequency_plan(owner),
      groups(owner),
      byte2(carried_byte(owner)),
      offset_89(owner),
      offset_90(owner),
      offset_c4(owner),
      spare_offset1(owner),
      spare_offset2(owner) {
  // Four two-byte offsets from byte 3 put the checksum at byte 11. Bytes 7-8 change owner with the
  // version: at 14 they are the first spare offset, at 15 the offset of the groups.
  layout_.LengthOfItems(length)
      .Type(1, type)
      .Item(2, byte2)
      .OffsetToList(3, offset_89, channel_list, channel_list.table)
      .OffsetToList(5, offset_90, frequency_plan, frequency_plan.table)
      .OffsetToList(7, offset_c4, groups, groups.table).Since(15)
      .Item(7, spare_offset1).Until(15)
      .Item(9, spare_offset2)
      .Checksum(11, checksum);
}

// The zeroes are set in the record itself, not just in the output, and must come before the layout
// is written, or spare values read earlier would go out again.
void C_CONTROL_CHANNEL_DATA::EncodeForVersion(C_CURSOR& cursor, int version) {
  spare_offset1.SetValue(0);
  spare_offset2.SetValue(0);
  EncodeLayout(cursor, version);
}
