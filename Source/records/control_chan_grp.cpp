/*
 * Builds, copies and checks the group record. The constructor hands the table the addresses of the
 * count and current-row items, so the three work on shared state and must stay in one object.
 * Validation also looks outside the record, into the control channel list of the trunked
 * personality.
 */
#include "records/control_chan_grp.h"

#include "params/rule_support.h"
#include "params/working_copy.h"

C_CONTROL_CHAN_GRP::C_CONTROL_CHAN_GRP(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
      group_count(owner, NO_FIELD, 1, C_CONTROL_CHAN_GRP_TABLE::MAX_ROWS, 1, 0x1F, 1),
      ccg_reserved(owner, NO_FIELD, 0, 15, 1, 0x0F, 0),
      ccg_current_row(owner, NO_FIELD, 0, 16, 1, 0xF0, 0),
      table(owner, &group_count, FIELD::CONTROL_CHAN_GRP_TBL, &ccg_current_row) {
  layout_.Length(length)
      .Type(1, type)
      .Item(2, group_count).AlsoNamed(WORKING_COPY::CCG_COUNT)
      .Item(3, ccg_current_row)  // bits 7-4
      .Item(3, ccg_reserved)     // bits 3-0
      .List(4, table)            // 15 bytes a group
      .Checksum(4, checksum);
}

void C_CONTROL_CHAN_GRP::CopyRecord(const C_BLOCK& other) {
  const auto& o = static_cast<const C_CONTROL_CHAN_GRP&>(other);
  length.CopyFrom(o.length);
  type.CopyFrom(o.type);
  ccg_current_row.CopyFrom(o.ccg_current_row);
  table.CopyRows(o.table);
  checksum.CopyFrom(o.checksum);
}

int C_CONTROL_CHAN_GRP::Validate(bool, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &group_count, &ccg_current_row}, list);
  // A current group other than "ALL" must hold a control channel of the same personality.
  const int current = ccg_current_row.GetValue();
  // Row 0 stands for "ALL" and needs no channel. For 2, one channel row with 2 in any of cells 3
  // to 5 is enough; without a channel table or rows, a non-zero row fails.
  if (current != 0) {
    bool used = false;
    if (C_TABLE_PARAM* channels = trunked_table(owner_, FIELD::CONTROL_CHANNEL_LIST)) {
      const int rows = channels->GetRowCount();
      for (int r = 0; r < rows && !used; ++r) {
        for (int g = 3; g <= 5; ++g) used = used || channels->GetCellValue(r, g) == current;
      }
    }
    // This failure shows only in the result; nothing is added to the list.
    if (!used) valid = 0;
  }
  if (!table.Check(false)) {
    valid = 0;
    if (list) list->Add(FIELD::CONTROL_CHAN_GRP_TBL, 1, 0, 0);
  }
  valid &= ValidateChecksum(checksum, list);
  return valid;
}

