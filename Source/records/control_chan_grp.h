#pragma once
// Record 0xC4, the control-channel groups of a trunked personality (from version 15 a sub-record
// of record 0x8F): the number of groups, the current group's row and the group list.
// Image: [length][0xC4][count, bits 4-0][current row, bits 7-4 | reserved, bits 3-0]
//        [15 bytes a group: number, name][checksum].

#include "params/control_chan_grp_table.h"
#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/block.h"

class C_CONTROL_CHAN_GRP : public C_FRAMED_BLOCK<0xC4> {
 public:
  explicit C_CONTROL_CHAN_GRP(CODEPLUG_CONTEXT* owner);
  // Copies the length, type, current row, the group list (with its count) and the checksum; the
  // reserved nibble stays.
  void CopyRecord(const C_BLOCK& other) override;
  // Takes the other record's reserved nibble, which a copy of data read leaves with the record.
  void TakeReserved(const C_CONTROL_CHAN_GRP& other) { ccg_reserved.SetValue(other.ccg_reserved.GetValue()); }

  // A current group other than "ALL" must also hold a control channel of the same personality.
  int Validate(bool flag, C_ERROR_LIST* list) override;

  C_BYTE_PARAM group_count;      // WORKING_COPY::CCG_COUNT names it too
  C_BYTE_PARAM ccg_reserved;
  C_BYTE_PARAM ccg_current_row;
  C_CONTROL_CHAN_GRP_TABLE table;
};
