/*
 * Holds own group numbers in one set of stored cells per row and shows them according to the
 * dialling plan. In plan 4 the columns are a view: DecodeFleet splits the stored fleet number into
 * fleet and mini-fleet, and EncodeFleet joins them again on a write; the other plans use the
 * stored cells directly. TestCellValue picks the view test or the stored test by the same rule. A
 * test with report set may also change the row, since a new fleet can force a new group.
 */
#include "params/own_group_numbers_table.h"

#include "params/consistency.h"
#include "params/model_observer.h"
#include "params/mpt1327_identity.h"
#include "params/numbering_cell_params.h"
#include "params/numbering_support.h"
#include "params/status.h"
#include "params/string_param.h"
#include "records/radio_family.h"
#include "services/message_numbers.h"
#include "services/messages.h"
#include "services/window_numbers.h"

using namespace NUMBERING;

namespace {
// view columns of the announced numbering (plan 4)
constexpr int V_TALKGROUP = 1, V_PREFIX = 2, V_FLEET = 3, V_GROUP = 4, V_MINI = 5, V_TYPE = 6;

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

C_OWN_GROUP_NUMBERS_TABLE::C_OWN_GROUP_NUMBERS_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field)
    : C_LIST_TABLE(owner, row_count, field, FIELD::OWN_GROUP_ALIAS_SIZE) {
  CreateUsedRows();
}

int C_OWN_GROUP_NUMBERS_TABLE::Plan() const { return plan(owner_); }

int C_OWN_GROUP_NUMBERS_TABLE::RowLimit() const { return radio_family == 1 ? FAMILY_1_ROWS : MAX_ROWS; }

void C_OWN_GROUP_NUMBERS_TABLE::Decode(C_CURSOR& cursor) {
  if (DecodableWithin(RowLimit(), "more own groups than the radio allows")) C_ALIASED_TABLE_PARAM::Decode(cursor);
}

int C_OWN_GROUP_NUMBERS_TABLE::GetField() const {
  const int p = Plan();
  return p == 4 ? FIELD::ANN_OWN_GROUP_NUMBERS : p == 6 ? FIELD::OWN_GROUP_NUMBERS_1327 : FIELD::OWN_GROUP_NUMBERS;
}

int C_OWN_GROUP_NUMBERS_TABLE::GetColumnField(int column) const {
  static constexpr int PLAN4[5] = {FIELD::ANN_OWN_GROUP_TALKGROUP, FIELD::ANN_OWN_GROUP_PREFIX,
                                   FIELD::ANN_OWN_GROUP_FLEET, FIELD::ANN_OWN_GROUP_GROUP_NO,
                                   FIELD::ANN_OWN_GROUP_MINI};
  static constexpr int PLAN6[COLUMNS] = {FIELD::OWN_GROUP_NAME_1327,     FIELD::OWN_GROUP_CALLABLE_1327,
                                         FIELD::OWN_GROUP_PREFIX_1327,   FIELD::OWN_GROUP_TALKGROUP_1327,
                                         FIELD::ANNOUNCE_GRP_EN_1327,    FIELD::OWN_GROUP_FLEET_1327,
                                         FIELD::OWN_GROUP_GROUP};
  static constexpr int STORED[COLUMNS] = {FIELD::OWN_GROUP_NAME,      FIELD::OWN_GROUP_CALLABLE,
                                          FIELD::OWN_GROUP_PREFIX,    FIELD::OWN_GROUP_TALKGROUP,
                                          FIELD::ANNOUNCE_GRP_EN,     FIELD::OWN_GROUP_FLEET,
                                          FIELD::OWN_GROUP_GROUP};
  const int p = Plan();
  if (p == 4) return column >= 0 && column < 5 ? PLAN4[column] : NO_FIELD;
  if (column < 0 || column >= COLUMNS) return NO_FIELD;
  return p == 6 ? PLAN6[column] : STORED[column];
}

int C_OWN_GROUP_NUMBERS_TABLE::GetRowCount() const { return CountWithin(RowLimit()); }

// --- the announced fleet numbering --------------------------------------------------------------

int C_OWN_GROUP_NUMBERS_TABLE::FleetType(int fleet) const {
  const int p = trunked_value(owner_, FIELD::FPP, 0);
  const int e = trunked_value(owner_, FIELD::MEP, 0);
  // Fleets below FPP are type 3, the top 10 * MEP fleets are type 1, and type 2 lies between,
  // starting at 10 * FPP. With FPP 2 and MEP 3, fleets 0-1 are type 3, 20-69 type 2 and 70-99 type
  // 1, while 2-19 have no type.
  if (0 <= fleet && fleet <= p - 1) return 3;
  if (10 * p <= fleet && fleet <= 99 - 10 * e) return 2;
  if (100 - 10 * e <= fleet && fleet <= 99) return 1;
  return 0;
}

int C_OWN_GROUP_NUMBERS_TABLE::EncodeFleet(int fleet, int mini) const {
  const int type = FleetType(fleet);
  if (type == 0) return -1;  // a fleet of no type has no number
  return static_cast<int>(MPT1327::fleet_of_code(MPT1327::announced_group_code(type, fleet, mini)));
}

// Both results stay 0 when the number lies in none of the ranges. The ranges are built from FPP
// and MEP, so the same stored number may decode differently after either changes.
void C_OWN_GROUP_NUMBERS_TABLE::DecodeFleet(int number, int& fleet, int& mini) const {
  const int p = trunked_value(owner_, FIELD::FPP, 0);
  const int e = trunked_value(owner_, FIELD::MEP, 0);
  // The stored number of a fleet of a type, whether or not the fleet has that type.
  const auto number_of = [](int type, int f, int m) {
    return MPT1327::fleet_of_code(MPT1327::announced_group_code(type, f, m));
  };
  fleet = 0;
  mini = 0;
  if (number_of(3, 0, 7) <= number && number <= number_of(3, p - 1, 7)) {
    // Each type 3 fleet covers 400 numbers and the division drops the remainder: 2751 gives (5502
    // - 4702) / 800 = 1, and so does 3150 with 1598 / 800.
    fleet = (2 * number - 4702) / 800;
    mini = 7;
  } else if (number_of(2, 10 * p, 7) <= number && number <= number_of(2, 99 - 10 * e, 7)) {
    fleet = (2 * number - 4072) / 80;
    mini = 7;
  } else if (number_of(1, 100 - 10 * e, 7) <= number && number <= 5999) {
    // The type-1 pair whose number is the largest not above the stored one.
    for (int f = 99; f >= 0 && FleetType(f) == 1; --f) {
      for (int m = 9; m >= 7; --m) {
        if (number_of(1, f, m) <= number) {
          fleet = f;
          mini = m;
          // A break would leave only the inner loop, and the next lower fleet would then overwrite
          // the match.
          return;
        }
      }
    }
  }
}

// --- cells by view ------------------------------------------------------------------------------

int C_OWN_GROUP_NUMBERS_TABLE::GetCellValue(int row, int column) const {
  if (Plan() != 4) return C_CELL_TABLE_PARAM::GetCellValue(row, column);
  const C_PARAM* fleet_cell = Cell(row, FLEET);
  if (!fleet_cell) return 0;
  int fleet = 0, mini = 0;
  switch (column) {
    case V_TALKGROUP:
      return UsedCell(row, TALKGROUP).GetValue();
    case V_PREFIX:
      return static_cast<int>(MPT1327::prefix_of(UsedCell(row, PREFIX).GetValue()));
    case V_FLEET:
      DecodeFleet(fleet_cell->GetValue(), fleet, mini);
      return fleet;
    case V_GROUP:
      return UsedCell(row, GROUP).GetValue();
    case V_MINI:
      DecodeFleet(fleet_cell->GetValue(), fleet, mini);
      return mini;
    case V_TYPE:
      DecodeFleet(fleet_cell->GetValue(), fleet, mini);
      return FleetType(fleet);
    default:
      return 0;  // the name is a text
  }
}

void C_OWN_GROUP_NUMBERS_TABLE::SetCellValue(int value, int row, int column) {
  if (Plan() != 4) {
    C_CELL_TABLE_PARAM::SetCellValue(value, row, column);
    return;
  }
  C_PARAM* fleet_cell = Cell(row, FLEET);
  if (!fleet_cell) return;
  int fleet = 0, mini = 0;
  // The view's fleet and mini-fleet share one stored number, so both are decoded first and the one
  // not being set is put back together with the new one.
  DecodeFleet(fleet_cell->GetValue(), fleet, mini);
  int number = -1;
  switch (column) {
    case V_TALKGROUP:
      UsedCell(row, TALKGROUP).SetValue(value);
      break;
    case V_PREFIX:
      UsedCell(row, PREFIX).SetValue(static_cast<int>(MPT1327::prefix_value(value)));
      break;
    case V_FLEET:
      // A stored number that could not be decoded gives mini-fleet 0, which is outside 7-9, so 7
      // is used instead.
      number = EncodeFleet(value, mini == 0 ? 7 : mini);
      break;
    case V_MINI:
      number = EncodeFleet(fleet, value);
      break;
    case V_GROUP:
      UsedCell(row, GROUP).SetValue(value);
      break;
    default:
      break;  // the name is a text and the fleet type is derived
  }
  // The number is still -1 for columns that have their own cell and for a fleet without a type;
  // the stored fleet number then stays as it was.
  if (number >= 0) fleet_cell->SetValue(number);
}

void C_OWN_GROUP_NUMBERS_TABLE::GetCellRange(int& min, int& max, int& step, int row, int column, bool report) {
  C_PARAM* cell = Cell(row, column);
  // Without a cell the caller's limits stay untouched, so callers set them before the call.
  if (!cell) return;
  if (Plan() == 4) {
    step = 1;
    switch (column) {
      case V_TALKGROUP:
        min = 0, max = 1;
        break;
      case V_PREFIX:
        min = 0, max = 127;
        break;
      case V_FLEET:
        min = 0, max = 99;
        break;
      case V_GROUP: {
        int fleet = 0, mini = 0;
        DecodeFleet(UsedCell(row, FLEET).GetValue(), fleet, mini);
        // Type 1 takes 90-93, type 2 90-99 and type 3 900-998, so a new fleet has to be stored
        // before the group's range is asked for.
        range_by_fleet_type(FleetType(fleet), {{90, 93}, {90, 99}, {900, 998}}, min, max);
        break;
      }
      case V_MINI:
        min = 7, max = 9;
        break;
      default:
        break;  // the name and the fleet type have no range
    }
    return;
  }
  cell->GetRange(min, max, step, report);
  if (column == GROUP && Plan() == 5) {
    // The fleet's block decides how many groups the fleet has.
    max = MPT1327::BLOCK_PLAN::Of(owner_).HighestGroup(UsedCell(row, FLEET).GetValue());
  }
}

int C_OWN_GROUP_NUMBERS_TABLE::TestCellValue(int value, int row, int column, bool report) {
  const int p = Plan();
  // Plan 6 accepts whatever the group cell holds, so a leftover group cannot fail a check of that
  // column.
  if (p == 6 && column == GROUP) return STATUS_VALID;
  if (p == 4) return TestViewCell(value, row, column, report);
  return TestStoredCell(value, row, column, report);
}

int C_OWN_GROUP_NUMBERS_TABLE::TestStoredCell(int value, int row, int column, bool report) {
  C_PARAM* cell = Cell(row, column);
  int status = STATUS_OUT_OF_RANGE;
  if (cell) {
    int lo = 0, hi = 0, step = 1;
    // GetCellRange would take the column for a view column in plan 4: index 5 is the stored fleet
    // here but the mini-fleet there.
    if (Plan() == 4) {
      cell->GetRange(lo, hi, step, false);  // the stored cell, whatever the view
    } else {
      GetCellRange(lo, hi, step, row, column, report);
    }
    if (in(value, lo, hi)) status = cell->TestValue(value, false) != STATUS_OUT_OF_RANGE ? STATUS_VALID : 0;
  }
  if (status == STATUS_VALID && column == FLEET && Plan() == 5) {
    // Plan 5: a fleet lies in the small, medium or large blocks, not between them.
    if (!MPT1327::BLOCK_PLAN::Of(owner_).InBlock(value)) status = STATUS_OUT_OF_RANGE;
  }
  if (status == STATUS_OUT_OF_RANGE) {
    if (report) report_field_status(STATUS_OUT_OF_RANGE, GetColumnField(column));
    return STATUS_OUT_OF_RANGE;
  }
  if (column == FLEET) {
    // A new fleet may leave the row's group outside the fleet's groups: when the user makes the
    // change, the group goes back to the lowest of its range.
    C_TRIAL_VALUE trial(*cell, value);
    C_PARAM& group = UsedCell(row, GROUP);
    // The trial value lets the group be judged against the new fleet, and the call goes one level
    // deep because the group column does not enter this block. A group that fails does not refuse
    // the fleet: the answer is still STATUS_VALID, and without report the group is left alone.
    if (TestStoredCell(group.GetValue(), row, GROUP, false) != STATUS_VALID && report) {
      report_field_status(STATUS_OUT_OF_RANGE, GetColumnField(GROUP));
      int lo = 0, hi = 0, step = 1;
      group.GetRange(lo, hi, step, true);
      group.SetValue(lo);
    }
  }
  return STATUS_VALID;
}

int C_OWN_GROUP_NUMBERS_TABLE::TestViewCell(int value, int row, int view, bool report) {
  if (!Cell(row, 0)) return STATUS_OUT_OF_RANGE;
  int lo = 0, hi = 0, step = 1;
  GetCellRange(lo, hi, step, row, view, false);
  int status = STATUS_VALID;
  int field = NO_FIELD;
  switch (view) {
    case V_TALKGROUP:
    case V_PREFIX:
    case V_MINI:
      field = view == V_TALKGROUP ? FIELD::ANN_OWN_GROUP_TALKGROUP
                                  : view == V_PREFIX ? FIELD::ANN_OWN_GROUP_PREFIX : FIELD::ANN_OWN_GROUP_MINI;
      status = in(value, lo, hi) ? STATUS_VALID : STATUS_OUT_OF_RANGE;
      break;
    case V_FLEET: {
      field = FIELD::ANN_OWN_GROUP_FLEET;
      // A fleet within 0-99 can still have no type, such as 5 with FPP 2, and EncodeFleet would
      // have no number for it.
      if (!in(value, lo, hi) || FleetType(value) == 0) {
        status = STATUS_OUT_OF_RANGE;
        break;
      }
      const int t = FleetType(value);
      const int c = FleetType(GetCellValue(row, V_FLEET));
      // Going from type 1 to type 2 needs no question, because groups 90-93 also lie within 90-99.
      // From type 2 to type 1 a group such as 97 would fall outside, and type 3 uses three-digit
      // groups, so these changes must be confirmed.
      if (t != c && (t == 3 || c == 3 || (c == 2 && t == 1))) {
        // The fleet changes its kind of numbering: the group and the mini-fleet no longer fit.
        queue_field(FIELD::ANN_OWN_GROUP_GROUP_NO, report);
        queue_field(FIELD::ANN_OWN_GROUP_MINI, report);
        // A silent test only answers that a question is needed and changes nothing. Testing the
        // fleet already held does not get here, as both types are then equal.
        if (!report) return STATUS_CONFIRM;
        if (report_field_status(STATUS_CONFIRM, field) == 0) return STATUS_OUT_OF_RANGE;
        // The fleet is stored first because the group range is derived from it; going from type 2
        // to type 3 then sets the group to 900. The change is already made when the test returns.
        SetCellValue(value, row, V_FLEET);
        int glo = 0, ghi = 0, gstep = 1;
        GetCellRange(glo, ghi, gstep, row, V_GROUP, false);
        SetCellValue(glo, row, V_GROUP);
        return STATUS_VALID;
      }
      break;
    }
    case V_GROUP:
      field = FIELD::ANN_OWN_GROUP_GROUP_NO;
      // No type allows a group outside 90-998. One inside may fail only because of the fleet, as
      // 95 does with type 1, so the fleet field is then queued too.
      if (!in(value, 90, 998)) {
        status = STATUS_OUT_OF_RANGE;
      } else if (!in(value, lo, hi)) {
        queue_field(FIELD::ANN_OWN_GROUP_FLEET, report);
        status = STATUS_OUT_OF_RANGE;
      }
      break;
    default:
      return STATUS_VALID;  // the fleet type is derived; the name is a text
  }
  if (report) report_field_status(status, field);
  return status;
}

int C_OWN_GROUP_NUMBERS_TABLE::TestCellText(const std::string& text, int row, int column, bool report) {
  KPV_CHECK(row >= 0 && row < MAX_ROWS && column >= 0 && column < COLUMNS, "own group cell outside the table");
  return test_cell_text(*this, text, row, column, NAME_LIMIT, FIELD::OWN_GROUP_NUMBERS, report);
}

// Rows after a failing one are still tested, and reported when report is set; only the name is
// tested silently. A table without rows passes.
bool C_OWN_GROUP_NUMBERS_TABLE::CheckViewColumn(int column, bool report) {
  bool ok = true;
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    const int status = column == NAME ? TestCellText(GetCellText(r, NAME), r, NAME, false)
                                      : TestCellValue(GetCellValue(r, column), r, column, report);
    if (status != STATUS_VALID) ok = false;
  }
  return ok;
}

int C_OWN_GROUP_NUMBERS_TABLE::CheckCell(int row, int column, bool report) {
  // In plan 4 the whole column is tested and the row plays no part. The answer is 1 or 0, not a
  // status.
  if (Plan() == 4) return CheckViewColumn(column, report) ? 1 : 0;
  if (!Cell(row, column)) return 0;
  const int status = column == NAME ? TestCellText(GetCellText(row, NAME), row, NAME, false)
                                    : TestCellValue(GetCellValue(row, column), row, column, report);
  const bool ok = status == STATUS_VALID;
  if (report) report_field_status(ok ? STATUS_VALID : STATUS_OUT_OF_RANGE, FIELD::OWN_GROUP_NUMBERS);
  return ok ? 1 : 0;
}

int C_OWN_GROUP_NUMBERS_TABLE::CheckColumn(int column, bool report) {
  if (Plan() == 4) return CheckViewColumn(column, report) ? 1 : 0;
  const bool ok = CheckViewColumn(column, false);
  if (report) report_field_status(ok ? STATUS_VALID : STATUS_OUT_OF_RANGE, FIELD::OWN_GROUP_NUMBERS);
  return ok ? 1 : 0;
}

// Tests the stored cells even in plan 4, where the view would show something else, and stops at
// the first row that fails, without reporting.
bool C_OWN_GROUP_NUMBERS_TABLE::CheckStoredColumn(int column) {
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    const C_PARAM* cell = Cell(r, column);
    if (!cell) return false;
    const int status = column == NAME ? TestCellText(cell->GetText(), r, NAME, false)
                                      : TestStoredCell(cell->GetValue(), r, column, false);
    if (status != STATUS_VALID) return false;
  }
  return true;
}

bool C_OWN_GROUP_NUMBERS_TABLE::Check(bool report) {
  bool ok = true;
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    if (TestCellText(GetCellText(r, NAME), r, NAME, false) != STATUS_VALID) ok = false;
    // the group column is checked on its own; the derived fleet type never
    for (int c = 1; c <= 5; ++c) {
      // In plan 4 columns 1 to 5 are the view from talkgroup to mini-fleet, the group among them;
      // in other plans they are the stored cells before the group.
      if (TestCellValue(GetCellValue(r, c), r, c, false) != STATUS_VALID) ok = false;
    }
  }
  if (report) report_field_status(ok ? STATUS_VALID : STATUS_OUT_OF_RANGE, FIELD::OWN_GROUP_NUMBERS);
  return ok;
}

// --- rows ---------------------------------------------------------------------------------------

int C_OWN_GROUP_NUMBERS_TABLE::InsertRow(int position) { return InsertRowWithin(RowLimit(), position); }

void C_OWN_GROUP_NUMBERS_TABLE::CreateRow(int row) {
  CODEPLUG_CONTEXT* o = owner_;
  // The order has to suit both the column numbers and the coding. Cells that share bytes come high
  // bits first, and the cursor moves on only behind the one that holds the low bits: one byte
  // after the prefix, two after the fleet. With the group that makes four bytes behind the name.
  SetRow(row,
         {NewCell<C_FIXED_STRING_PARAM>(o, FIELD::OWN_GROUP_NAME, AliasSize(), CHAR_CLASS::DOUBLE_BYTE),
          NewCell<C_BYTE_PARAM>(o, FIELD::OWN_GROUP_CALLABLE, 0, 1, 1, 0x80, 0),                        // byte 0 bit 7
          NewCell<C_OWN_PREFIX_PARAM>(o, FIELD::OWN_GROUP_PREFIX, 200, 327, 0, 127, 1, 0x7F, 0),        // bits 6-0
          NewCell<C_WORD_PARAM>(o, FIELD::OWN_GROUP_TALKGROUP, 0, 1, 1, 0x8000, 0),                      // bit 15
          NewCell<C_WORD_PARAM>(o, FIELD::ANNOUNCE_GRP_EN, 0, 1, 1, 0x4000, 0),                          // bit 14
          NewCell<C_OWN_GROUP_FLEET_PARAM>(o, FIELD::OWN_GROUP_FLEET, 2001, 6050, 1, 8100, 1, 0x1FFF),  // 12-0
          NewCell<C_GROUP_NUMBER_CELL_PARAM>(o, FIELD::OWN_GROUP_GROUP, 90, 99, 900, 998, 900, 999, 1,
                                             0xFF)});  // byte 3
}

void C_OWN_GROUP_NUMBERS_TABLE::ResetRow(int row) {
  if (row < 0 || row >= MAX_ROWS || !Cell(row, NAME)) return;
  UsedCell(row, NAME).SetText(std::string());
  // In plan 4 these are view columns; the fleet type behind V_MINI is left out because it is
  // derived and SetCellValue ignores it.
  ResetToLowest(row, 1, Plan() == 4 ? V_MINI : GROUP);
}

void C_OWN_GROUP_NUMBERS_TABLE::SetAliasLength(int length) {
  if (GetRowCount() == 0) return;
  const int p = Plan();
  C_KEEP_TABLE_ROW keep(GetField());
  ApplyAliasLength(length);
  model_observer().RefreshWindow(p == 4 ? W_ANN_OWN_GROUP_NUMBERS : p == 6 ? W_OWN_GROUP_NUMBERS_MPT1327 : W_OWN_GROUP_NUMBERS);
}

void C_OWN_GROUP_NUMBERS_TABLE::ImportOld(OLD_RECORD entries, std::size_t entry_size, bool with_talkgroup) {
  int count = GetRowCount();
  const std::size_t present = old_record_entries(entries, 0, entry_size);
  // A row count larger than the data is cut to the entries held in full: 100 bytes of 16-byte
  // entries give 6 rows.
  if (static_cast<std::size_t>(count) > present) {
    count = static_cast<int>(present);
    SetRowCount(count);
  }
  for (int r = 0; r < count; ++r) {
    // The entries carry no name, callable or announce value, so new cells leave these at their
    // starting values.
    CreateRow(r);
    const std::size_t at = static_cast<std::size_t>(r) * entry_size;
    UsedCell(r, PREFIX).SetValue(old_record_value(entries, at));
    UsedCell(r, FLEET).SetValue(old_record_value(entries, at + 4));
    UsedCell(r, GROUP).SetValue(old_record_value(entries, at + 8));
    // In a 12-byte entry, offset 12 is already the prefix of the next entry.
    if (with_talkgroup) UsedCell(r, TALKGROUP).SetValue(old_record_value(entries, at + 12));
  }
}

void C_OWN_GROUP_NUMBERS_TABLE::ImportOld512(OLD_RECORD entries) { ImportOld(entries, 12, false); }

void C_OWN_GROUP_NUMBERS_TABLE::ImportOld768(OLD_RECORD entries) { ImportOld(entries, 16, true); }
