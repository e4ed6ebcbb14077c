#pragma once
// The list of personality offsets of the personality directory (record 0x8B): one image offset
// per personality, in list order. Its capacity is the personality limit of the radio family of
// the loaded model; its row-count item is the directory's personality count.

#include "params/table_param.h"

class C_PERSONALITY_OFFSET_TABLE : public C_CELL_TABLE_PARAM {
 public:
  C_PERSONALITY_OFFSET_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field);

  void CreateRow(int row) override;
  // Takes its capacity from the radio family again (the family may have changed since the
  // table was built), then decodes the offsets.
  void Decode(C_CURSOR& cursor) override;
  // Deletes a personality's offset. When one personality or none is left, the programmable
  // buttons SB2, SB3 and TBUTTON of the document that hold function code 1 (a function that
  // needs several personalities) get code 0, and the two button forms show their data again.
  int DeleteRow(int row) override;

  // The capacity as the current radio family allows it.
  void RefreshCapacity();
  // The capacity of another table (the directory's copy takes it first).
  void SetCapacity(int max_rows) { SetMaxRows(max_rows); }
};
