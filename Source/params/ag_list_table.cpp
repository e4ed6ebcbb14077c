/*
 * Holds and checks the rows of an announcement group list, choosing fields and limits by dialling
 * plan and codeplug version. The cells are built alike for every plan; GetColumnField,
 * GetCellRange and TestCellValue add what the plan changes. The whole-table check and the
 * single-cell check both end in TestCellText and TestCellValue, so a new rule belongs there.
 * Testing can also write: a fleet tested with report set may reset the group identity of its row.
 */
#include "params/ag_list_table.h"

#include "params/consistency.h"
#include "params/model_observer.h"
#include "params/mpt1327_identity.h"
#include "params/numbering_cell_params.h"
#include "params/numbering_support.h"
#include "params/status.h"
#include "params/string_param.h"
#include "services/window_numbers.h"

using namespace NUMBERING;

namespace {
constexpr int PREFIX = 1, FLEET = 2, GROUP = 3;
}  // namespace

C_AG_LIST_TABLE::C_AG_LIST_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field)
    : C_LIST_TABLE(owner, row_count, field, FIELD::AGL_ALIAS_SIZE) {
  // The call sits in this constructor because a virtual CreateRow reaches this class's override
  // only once the base constructors have finished; alias_size, which sets the width of the names,
  // exists by then too.
  CreateUsedRows();
}

int C_AG_LIST_TABLE::GetField() const {
  if (plan(owner_) == 6) return FIELD::AG_LIST_TABLE_1327;
  return document_version(owner_) >= 14 ? FIELD::AG_LIST_TABLE : FIELD::AG_LIST_TABLE_P2;
}

// Plan 6 is asked before the version, so a plan 6 list has the same fields at any version.
// NO_FIELD marks the column a layout lacks: the group identity under plan 6, the name below
// version 14.
int C_AG_LIST_TABLE::GetColumnField(int column) const {
  static constexpr int PLAN6[COLUMNS] = {FIELD::AGL_GROUP_NAME_1327, FIELD::AGL_AG_PREFIX_1327,
                                         FIELD::AGL_FLEET_GRP_1327, NO_FIELD};
  static constexpr int CURRENT[COLUMNS] = {FIELD::AGL_GROUP_NAME, FIELD::AGL_AG_PREFIX, FIELD::AGL_FLEET_GRP,
                                           FIELD::AGL_GRP_IDENT};
  static constexpr int PHASE2[COLUMNS] = {NO_FIELD, FIELD::AGL_AG_PREFIX_P2, FIELD::AGL_FLEET_GRP_P2,
                                          FIELD::AGL_GRP_IDENT_P2};
  if (column < 0 || column >= COLUMNS) return NO_FIELD;
  if (plan(owner_) == 6) return PLAN6[column];
  return document_version(owner_) >= 14 ? CURRENT[column] : PHASE2[column];
}

void C_AG_LIST_TABLE::CreateRow(int row) {
  CODEPLUG_CONTEXT* o = owner_;
  SetRow(row, {NewCell<C_FIXED_STRING_PARAM>(o, FIELD::AGL_GROUP_NAME, AliasSize(), CHAR_CLASS::DOUBLE_BYTE),
               NewCell<C_AG_PREFIX_PARAM>(o, FIELD::AGL_AG_PREFIX, 200, 327, 0, 127, 1, 0x7F),       // byte 0
               NewCell<C_FLEET_NUMBER_PARAM>(o, FIELD::AGL_FLEET_GRP, 2001, 6050, 1, 8100, 1, 0x1FFF),  // 1-2
               NewCell<C_GROUP_NUMBER_CELL_PARAM>(o, FIELD::AGL_GRP_IDENT, 90, 99, 900, 998, 900, 999, 1,
                                                  0xFF)});  // byte 3
}

void C_AG_LIST_TABLE::ResetRow(int row) {
  if (row < 0 || row >= MAX_ROWS) return;
  if (C_PARAM* name = Cell(row, NAME)) name->SetText(std::string());
  ResetToLowest(row, PREFIX, COLUMNS - 1);
}

int C_AG_LIST_TABLE::TestCellText(const std::string& text, int row, int column, bool report) {
  KPV_CHECK(row >= 0 && row < MAX_ROWS && column >= 0 && column < COLUMNS, "group name outside the table");
  return test_cell_text(*this, text, row, column, NAME_LIMIT, GetField(), report);
}

void C_AG_LIST_TABLE::GetCellRange(int& min, int& max, int& step, int row, int column, bool report) {
  C_PARAM* cell = Cell(row, column);
  if (!cell) return;
  cell->GetRange(min, max, step, report);
  // Only the maximum follows the fleet, which is read from the cell as it stands, so the fleet has
  // to be in place before the group is judged.
  if (column == GROUP && plan(owner_) == 5) {
    // The fleet's block decides how many groups the fleet has.
    max = MPT1327::BLOCK_PLAN::Of(owner_).HighestGroup(GetCellValue(row, FLEET));
  }
}

int C_AG_LIST_TABLE::TestCellValue(int value, int row, int column, bool report) {
  int lo = 0, hi = 0, step = 1;
  GetCellRange(lo, hi, step, row, column, report);
  const int p = plan(owner_);
  // Plan 6 accepts any group identity, so a fleet change there never resets the group.
  if (column == GROUP && p == 6) return STATUS_VALID;
  C_PARAM* cell = Cell(row, column);
  int status = STATUS_OUT_OF_RANGE;
  if (cell && value >= lo && value <= hi) {
    if (column == FLEET && p == 5) {
      // Plan 5: a fleet lies in the small, medium or large blocks, not between them.
      status = MPT1327::BLOCK_PLAN::Of(owner_).InBlock(value) ? STATUS_VALID : STATUS_OUT_OF_RANGE;
    } else {
      status = cell->TestValue(value, false);
    }
  }
  if (status == STATUS_OUT_OF_RANGE) {
    if (report) report_field_status(STATUS_OUT_OF_RANGE, GetColumnField(column));
    return STATUS_OUT_OF_RANGE;
  }
  if (column != FLEET) return STATUS_VALID;

  // A new fleet may leave the row's group identity outside the fleet's groups: when the user
  // makes the change, the group goes back to its lowest value.
  C_TRIAL_VALUE trial(*cell, value);
  // The group check comes back through TestCellValue and GetCellRange, which read the fleet from
  // its cell; that is why the candidate goes there first. The recursion ends at GROUP, which
  // returns before this step. With report false a mismatch is left alone, and the fleet counts as
  // valid either way.
  if (!CheckCell(row, GROUP, false) && report) {
    report_field_status(STATUS_OUT_OF_RANGE, GetColumnField(GROUP));
    if (C_PARAM* group = Cell(row, GROUP)) {
      int glo = 0, ghi = 0, gstep = 1;
      group->GetRange(glo, ghi, gstep, false);
      group->SetValue(glo);
    }
  }
  return STATUS_VALID;
}

int C_AG_LIST_TABLE::CheckCell(int row, int column, bool report) {
  if (!Cell(row, column)) return 0;
  if (column == NAME) return TestCellText(GetCellText(row, NAME), row, NAME, false) == STATUS_VALID ? 1 : 0;
  return TestCellValue(GetCellValue(row, column), row, column, report) == STATUS_VALID ? 1 : 0;
}

bool C_AG_LIST_TABLE::Check(bool report) {
  bool ok = true;
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    if (TestCellText(GetCellText(r, NAME), r, NAME, report) != STATUS_VALID) ok = false;
    // Fleet comes before group: with report set, the fleet test may already have put the group
    // back, and the group is then tested at its new value.
    for (int c = PREFIX; c < COLUMNS; ++c) {
      if (TestCellValue(GetCellValue(r, c), r, c, report) != STATUS_VALID) ok = false;
    }
  }
  return ok;
}

void C_AG_LIST_TABLE::SetAliasLength(int length) {
  if (GetRowCount() == 0) return;
  const bool plan6 = plan(owner_) == 6;
  C_KEEP_TABLE_ROW keep(plan6 ? FIELD::AG_LIST_TABLE_1327 : FIELD::AG_LIST_TABLE);
  // Changes the cells but not alias_size, which still sets the width of the encoded names.
  ApplyAliasLength(length);
  model_observer().RefreshWindow(plan6 ? W_ANNOUNCE_GRP_NUMBER_MPT1327
                            : document_version(owner_) >= 14 ? W_ANNOUNCE_GRP_NUMBER : W_ANNOUNCE_GRP_NUMBER_PHASE2);
}
