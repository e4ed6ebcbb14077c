#include "records/block_96.h"

int C_DEALER_PROGRAMMER::GetRowValue(int row) const {
  return table.GetCellValue(row, C_DEALER_PROGRAMMER_TABLE::CATEGORY_COLUMN);
}

void C_DEALER_PROGRAMMER::SetRowValue(int row, int value) {
  table.SetCellValue(value, row, C_DEALER_PROGRAMMER_TABLE::CATEGORY_COLUMN);
}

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
      checksum(owner) {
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
