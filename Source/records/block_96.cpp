/*
 * Lays record 0x96 out from its length at byte 0 to its checksum at byte 13, and gives access by
 * row to the category column of its 0x97 list.
 */
#include "records/block_96.h"

int C_DEALER_PROGRAMMER::GetRowValue(int row) const {
  return table.GetCellValue(row, C_DEALER_PROGRAMMER_TABLE::CATEGORY_COLUMN);
}

void C_DEALER_PROGRAMMER::SetRowValue(int row, int value) {
  // SetCellValue takes the value first and then row and column, while GetCellValue starts with the
  // row.
  table.SetCellValue(value, row, C_DEALER_PROGRAMMER_TABLE::CATEGORY_COLUMN);
}

C_BLOCK_96::C_BLOCK_96(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      dealer_programmer(owner),
      preferential_ndd(owner),
      length(length_item(owner, 9)),
      type(owner, TYPE),
      offset_97(owner),
      data1(carried_byte(owner)),
      data2(carried_byte(owner)),
      data3(carried_byte(owner)),
      data4(carried_byte(owner)),
      data5(carried_byte(owner)),
      data6(carried_byte(owner)),
      data7(carried_byte(owner)),
      offset_98(owner),
      checksum(owner) {
  // Each list offset fills two bytes, so data1 follows at 4 and the checksum at 13.
  layout_.Length(length)
      .Type(1, type)
      .OffsetToList(2, offset_97, dealer_programmer, dealer_programmer.table).FollowedSince(6).LeftToTheCheck()
      .Item(4, data1).ReadSince(7)
      .Item(5, data2).ReadSince(7)
      .Item(6, data3).ReadSince(7)
      .Item(7, data4)
      .Item(8, data5)
      .Item(9, data6)
      .Item(10, data7)
      .OffsetToList(11, offset_98, preferential_ndd, preferential_ndd.table)
      .Checksum(13, checksum);
}
