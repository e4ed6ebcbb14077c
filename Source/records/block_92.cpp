#include "records/block_92.h"

// The three checksums are written but never compared; those of 0x93 and 0x99 are one above the
// formula. The tables of 0x93 and 0x99 are tested as a whole, without listing their cells.

C_BLOCK_99::C_BLOCK_99(CODEPLUG_CONTEXT* owner) : C_UNNAMED_TABLE_RECORD(owner, TYPE) {
  layout_.Length(length)
      .Type(1, type)
      .Item(2, byte1)
      .Item(3, byte2)
      .Item(4, table).CheckedQuietly()  // 16 texts of 14 characters
      .Checksum(228, checksum).NotCompared().Bumped();
}

C_BLOCK_93::C_BLOCK_93(CODEPLUG_CONTEXT* owner)
    : C_UNNAMED_TABLE_RECORD(owner, TYPE), offset_99(owner), block_99(owner) {
  layout_.Length(length)
      .Type(1, type)
      .Item(2, byte1)
      .Item(3, byte2)
      .Offset(4, offset_99, block_99)
      .Item(6, table).CheckedQuietly()  // 16 rows of 3 bytes
      .Checksum(54, checksum).NotCompared().Bumped();
}

C_BLOCK_92::C_BLOCK_92(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
      byte3(carried_byte(owner)),
      byte4(carried_byte(owner)),
      byte5(carried_byte(owner)),
      disable_short_data_display(switch_item(owner, FIELD::DISABLE_SHORT_DATA_DISPLAY, 0x01)),
      flag7(switch_item(owner, NO_FIELD, 0x02)),
      value8(owner, NO_FIELD, 0, 64, -1, 0xFC, 0),
      nibble9(owner, NO_FIELD, 0, 15, -1, 0x0F, 0),
      nibble10(owner, NO_FIELD, 0, 15, -1, 0xF0, 0),
      byte11(carried_byte(owner)),
      offset_93(owner),
      block_93(owner) {
  layout_.Length(length)
      .Type(1, type)
      .Item(2, byte3)
      .Item(3, byte4)
      .Item(4, byte5).ReadSince(7)
      .Item(5, value8)                      // bits 7-2
      .Item(5, flag7).ReadSince(7)          // bit 1
      .Item(5, disable_short_data_display)  // bit 0
      .Item(6, nibble10).ReadSince(7)       // bits 7-4
      .Item(6, nibble9).ReadSince(7)        // bits 3-0
      .Item(7, byte11).ReadSince(7)
      .Offset(8, offset_93, block_93).AddedSince(6)
      .Checksum(10, checksum).NotCompared();
}
