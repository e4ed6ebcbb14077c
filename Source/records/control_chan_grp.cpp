#include "records/control_chan_grp.h"

#include "params/rule_support.h"
#include "params/working_copy.h"

C_CONTROL_CHAN_GRP::C_CONTROL_CHAN_GRP(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      type(owner, TYPE),
      group_count(owner, NO_FIELD, 1, C_CONTROL_CHAN_GRP_TABLE::MAX_ROWS, 1, 0x1F, 1),
      ccg_reserved(owner, NO_FIELD, 0, 15, 1, 0x0F, 0),
      ccg_current_row(owner, NO_FIELD, 0, 16, 1, 0xF0, 0),
      checksum(owner),
      table(owner, &group_count, FIELD::CONTROL_CHAN_GRP_TBL, &ccg_current_row) {}

C_CONTROL_CHAN_GRP& C_CONTROL_CHAN_GRP::operator=(const C_CONTROL_CHAN_GRP& other) {
  if (this == &other) return *this;
  length.CopyFrom(other.length);
  type.CopyFrom(other.type);
  ccg_current_row.CopyFrom(other.ccg_current_row);
  table.CopyRows(other.table);
  checksum.CopyFrom(other.checksum);
  return *this;
}

void C_CONTROL_CHAN_GRP::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  table.DeleteAllRows();
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0, +1
  group_count.Decode(cursor);                      // +2
  ccg_current_row.Decode(cursor);                  // +3 bits 7-4
  ccg_reserved.Decode(cursor);                     // +3 bits 3-0
  table.Decode(cursor);                            // +4
  checksum.DecodeChecksum(start, cursor);
}

void C_CONTROL_CHAN_GRP::Encode(C_CURSOR& cursor) {
  length.SetValue(Size(false));
  const std::size_t start = cursor.Position();
  checksum.Begin();
  length.Encode(cursor);
  type.Encode(cursor);
  group_count.Encode(cursor);
  ccg_current_row.Encode(cursor);
  ccg_reserved.Encode(cursor);
  table.Encode(cursor);
  checksum.EncodeChecksum(start, cursor);
}

int C_CONTROL_CHAN_GRP::Size(bool with_headers) { return 3 + table.GetImageSize(false) + (with_headers ? 2 : 0); }

int C_CONTROL_CHAN_GRP::Validate(bool, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &group_count, &ccg_current_row}, list);
  // A current group other than "ALL" must hold a control channel of the same personality.
  const int current = ccg_current_row.GetValue();
  if (current != 0) {
    bool used = false;
    if (C_TABLE_PARAM* channels = trunked_table(owner_, FIELD::CONTROL_CHANNEL_LIST)) {
      const int rows = channels->GetRowCount();
      for (int r = 0; r < rows && !used; ++r) {
        for (int g = 3; g <= 5; ++g) used = used || channels->GetCellValue(r, g) == current;
      }
    }
    if (!used) valid = 0;
  }
  if (!table.Check(false)) {
    valid = 0;
    if (list) list->Add(FIELD::CONTROL_CHAN_GRP_TBL, 1, 0, 0);
  }
  valid &= ValidateItems({&checksum}, list);
  return valid;
}

int C_CONTROL_CHAN_GRP::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &group_count, &ccg_current_row, &table, &checksum}, tally);
  return tally.Answer();
}

void C_CONTROL_CHAN_GRP::RemoveOptional() { table.DeleteAllRows(); }

C_PARAM* C_CONTROL_CHAN_GRP::FindItem(int key) {
  if (key == WORKING_COPY::CCG_COUNT) return &group_count;
  return FindAmong({&table}, key);
}
