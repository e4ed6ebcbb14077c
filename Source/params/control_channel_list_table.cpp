/*
 * Holds three lists whose entries may not repeat, and tests them at three levels: a candidate
 * value for one cell, a stored column, and the whole table. A candidate passes its cell's own test
 * before it is compared with other rows. The control channel list also depends on the document
 * version, which picks its row layout, and on the trunked record's preferential hunt setting and
 * group list. Its group names are not decoded but copied from that group list, so they are only as
 * fresh as the last FillGroupNames.
 */
#include "params/control_channel_list_table.h"

#include "params/consistency.h"
#include "params/converted_param.h"
#include "params/error_list.h"
#include "params/rule_support.h"
#include "params/status.h"
#include "services/message_numbers.h"
#include "services/messages.h"

namespace {


// The group index columns 3 to 5 have no field number in either layout. Below version 15 the name
// columns have none either.
constexpr int FIELDS_15[C_CONTROL_CHANNEL_LIST_TABLE::COLUMNS] = {
    FIELD::CONTROL_CHANNEL_SHARED_4, FIELD::CONTROL_CHANNEL_HOME_4, FIELD::CONTROL_CHANNEL_CONTROL_4,
    NO_FIELD, NO_FIELD, NO_FIELD, FIELD::GRP_1_ALIAS, FIELD::GRP_2_ALIAS, FIELD::GRP_3_ALIAS};
constexpr int FIELDS_13[C_CONTROL_CHANNEL_LIST_TABLE::COLUMNS] = {
    FIELD::CONTROL_CHANNEL_SHARED, FIELD::CONTROL_CHANNEL_HOME, FIELD::CONTROL_CHANNEL_CONTROL,
    NO_FIELD, NO_FIELD, NO_FIELD, NO_FIELD, NO_FIELD, NO_FIELD};
constexpr int ACCESS_FIELDS[C_ACCESS_AUTHORISATION_TABLE::COLUMNS] = {
    FIELD::ACCESS_AUTH_CLASS, FIELD::ACCESS_AUTH_NETWORK, FIELD::ACCESS_AUTH_IDENT};
constexpr int PLAN_FIELDS[C_CHANNEL_FREQUENCY_PLAN_TABLE::COLUMNS] = {
    FIELD::CHANNEL_FREQ_CHANNEL, FIELD::CHANNEL_FREQ_RX, FIELD::CHANNEL_FREQ_TX};

// Image order of a row's columns: the items that share a byte come before the one that moves on.
constexpr int CODED_13[] = {0, 1, 2};
// In the three-byte row, column 3's mask 0x3C fills the bits of the first byte that the word masks
// 0x8000, 0x4000 and 0x03FF leave open, so it is coded before column 2 completes the word. Columns
// 5 and 4 then share the third byte as 0xF0 and 0x0F. A changed order would put items in the wrong
// bytes.
constexpr int CODED_15[] = {0, 1, 3, 2, 5, 4};

int column_field(const int* fields, int columns, int column) {
  return (column >= 0 && column < columns) ? fields[column] : NO_FIELD;
}

}  // namespace

// --- control channel list ---------------------------------------------------------------------------

C_CONTROL_CHANNEL_LIST_TABLE::C_CONTROL_CHANNEL_LIST_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field)
    : C_LIST_TABLE(owner, row_count, field) {
  create_counted_rows(*this);
}

bool C_CONTROL_CHANNEL_LIST_TABLE::Layout15() const { return document_version(owner_) >= 15; }

int C_CONTROL_CHANNEL_LIST_TABLE::GetField() const {
  return Layout15() ? FIELD::CONTROL_CHANNEL_LIST_4 : FIELD::CONTROL_CHANNEL_LIST;
}

int C_CONTROL_CHANNEL_LIST_TABLE::GetColumnField(int column) const {
  return column_field(Layout15() ? FIELDS_15 : FIELDS_13, COLUMNS, column);
}

// Every row gets all nine cells whatever the version, so code that reads group columns needs no
// version test. Below version 15 the group cells are simply not coded.
void C_CONTROL_CHANNEL_LIST_TABLE::CreateRow(int row) {
  const int* fields = Layout15() ? FIELDS_15 : FIELDS_13;
  SetRow(row, {NewCell<C_WORD_PARAM>(owner_, fields[0], 0, 1, 1, 0x8000u, 0),
               NewCell<C_WORD_PARAM>(owner_, fields[1], 0, 1, 1, 0x4000u, 0),
               NewCell<C_WORD_PARAM>(owner_, fields[2], 1, 1023, 1, 0x03FFu, 1),
               NewCell<C_CONTROL_GROUP_INDEX_PARAM>(owner_, 0, 15, 1, 0x3Cu, 0),
               NewCell<C_CONTROL_GROUP_INDEX_PARAM>(owner_, 0, 15, 1, 0x0Fu, 0),
               NewCell<C_CONTROL_GROUP_INDEX_PARAM>(owner_, 0, 15, 1, 0xF0u, 0),
               NewCell<C_FIXED_STRING_PARAM>(owner_, fields[6], NAME_LENGTH, CHAR_CLASS::DOUBLE_BYTE),
               NewCell<C_FIXED_STRING_PARAM>(owner_, fields[7], NAME_LENGTH, CHAR_CLASS::DOUBLE_BYTE),
               NewCell<C_FIXED_STRING_PARAM>(owner_, fields[8], NAME_LENGTH, CHAR_CLASS::DOUBLE_BYTE)});
}

// The spans point at constant arrays that live as long as the program, so callers may keep them.
std::span<const int> C_CONTROL_CHANNEL_LIST_TABLE::CodedColumns(int version) {
  if (version >= 15) return CODED_15;
  return CODED_13;
}

// The layout comes from the document's version, and the count must already be set. Name cells are
// created but not read: they stay unfilled until a check calls FillGroupNames.
void C_CONTROL_CHANNEL_LIST_TABLE::Decode(C_CURSOR& cursor) {
  if (!DecodableCount()) return;
  const std::span<const int> columns = CodedColumns(document_version(owner_));
  const int count = GetRowCount();
  for (int r = 0; r < count && !decode_aborted(); ++r) {
    CreateRow(r);
    for (int c : columns) UsedCell(r, c).Decode(cursor);
  }
}

void C_CONTROL_CHANNEL_LIST_TABLE::Encode(C_CURSOR&) { KPV_UNREACHABLE("control channel list written without a version"); }

// The target version may differ from the document's own. Writing for a version below 15 leaves the
// groups out.
void C_CONTROL_CHANNEL_LIST_TABLE::EncodeRows(C_CURSOR& cursor, int version) {
  const std::span<const int> columns = CodedColumns(version);
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    for (int c : columns) UsedCell(r, c).Encode(cursor);
  }
}

// Has to agree with CodedColumns: 5 rows take 15 bytes from version 15 and 10 bytes below it. A
// column added to the coded order may change the bytes per row here.
int C_CONTROL_CHANNEL_LIST_TABLE::RowsSize(int version) const { return GetRowCount() * (version >= 15 ? 3 : 2); }

int C_CONTROL_CHANNEL_LIST_TABLE::GetImageSize(bool) const { return RowsSize(document_version(owner_)); }

// Passing -1 excludes no row; DeleteRow passes the row about to go, to learn whether a home
// channel would remain.
bool C_CONTROL_CHANNEL_LIST_TABLE::HasHomeChannel(int except) const {
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    if (r != except && GetCellValue(r, 1) == 1) return true;
  }
  return false;
}

bool C_CONTROL_CHANNEL_LIST_TABLE::PreferentialHuntNeedsHome() const {
  return trunked_value(owner_, FIELD::PREFERENTIAL_HUNT, 0) == 1;
}

// The names are overwritten on each call. An index of 7 with only 5 groups, a missing group list
// or an empty group name all give the fallback, here "CTRL GROUP 7".
void C_CONTROL_CHANNEL_LIST_TABLE::FillGroupNames() {
  C_TABLE_PARAM* groups = trunked_table(owner_, FIELD::CONTROL_CHAN_GRP_TBL);
  const int group_count = groups ? groups->GetRowCount() : 0;
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    for (int g = 0; g < GROUPS; ++g) {
      const int index = GetCellValue(r, FIRST_GROUP_COLUMN + g);
      // Only groups the group list holds have a name to show.
      std::string name = (index >= 0 && index < group_count) ? groups->GetCellText(index, 1) : std::string();
      if (name.empty()) name = format_message("CTRL GROUP %ld", {MSG_ARG(static_cast<long>(index))});
      SetCellText(name, r, FIRST_GROUP_NAME_COLUMN + g);
    }
  }
}

int C_CONTROL_CHANNEL_LIST_TABLE::TestCellValue(int value, int row, int column, bool report) {
  C_PARAM* cell = Cell(row, column);
  if (!cell) return STATUS_OUT_OF_RANGE;
  int status = cell->TestValue(value, report);
  if (status != STATUS_VALID) return status;
  if (column == 2) {
    if (!IsUniqueInColumn(value, row, 2)) status = STATUS_DUPLICATE;
    if (report) report_field_status(status, GetColumnField(2));
  } else if (column == 1) {
    if (PreferentialHuntNeedsHome()) {
      bool home;
      {
        // The candidate stands in the cell while the rows are scanned, so the answer describes the
        // list as it would become. Setting the only home mark to 0 while preferential hunt is 1
        // therefore finds no home channel and gives STATUS_DEPENDENT. The inner block ends the
        // trial before anything is reported.
        C_TRIAL_VALUE trial(*cell, value);
        home = HasHomeChannel(-1);
      }
      if (!home) {
        queue_field(FIELD::PREFERENTIAL_HUNT, report);
        status = STATUS_DEPENDENT;
      }
    }
    if (report) report_field_status(status, GetColumnField(1));
  }
  return status;
}

// Length is tested first and for any row of the grid; the cell's own test applies only to used
// rows.
int C_CONTROL_CHANNEL_LIST_TABLE::TestCellText(const std::string& text, int row, int column, bool report) {
  KPV_CHECK(row >= 0 && row < MAX_ROWS && column >= 0 && column < COLUMNS, "control channel cell outside the grid");
  int status = STATUS_VALID;
  if (text.size() > NAME_LENGTH) {
    status = STATUS_OUT_OF_RANGE;
  } else if (C_PARAM* cell = Cell(row, column); cell && row < GetRowCount()) {
    status = cell->TestText(text, false);
  }
  if (report) report_field_status(status, GetField());
  return status;
}

// Name cells hold text derived from the group list, not entries of their own, so they have nothing
// to fail.
int C_CONTROL_CHANNEL_LIST_TABLE::CheckCell(int row, int column, bool report) {
  if (column >= 6 && column <= 8) return 1;
  return C_CELL_TABLE_PARAM::CheckCell(row, column, report);
}

bool C_CONTROL_CHANNEL_LIST_TABLE::Check(bool report) {
  const bool layout15 = Layout15();
  // The argument is the last column to check: 8 from version 15, and 2 below it, where groups and
  // names are not part of the row.
  if (!CellsCheckThemselves(layout15 ? COLUMNS - 1 : 2, report)) return false;
  // Runs before the uniqueness test, so the names are refreshed even when a repeated channel
  // number then fails the list.
  if (layout15) FillGroupNames();
  if (!ColumnIsUnique(2)) {
    if (report) report_field_status(STATUS_DUPLICATE, GetColumnField(2));
    return false;
  }
  if (report) report_field_status(STATUS_VALID, GetColumnField(1));
  return true;
}

// Checking a group column also refreshes the names, since they depend on these indexes. The home
// channel rule is tested here on the stored values, where TestCellValue tests it with a candidate
// in place.
int C_CONTROL_CHANNEL_LIST_TABLE::CheckColumn(int column, bool report) {
  if (!ColumnChecksItself(column, report)) return 0;
  if (column >= 3 && column <= 5) FillGroupNames();
  int status = STATUS_VALID;
  if (column == 2 && !ColumnIsUnique(2)) {
    status = STATUS_DUPLICATE;
    if (report) report_field_status(status, GetColumnField(2));
  }
  if (column == 1 && PreferentialHuntNeedsHome() && !HasHomeChannel(-1)) {
    status = STATUS_DEPENDENT;
    queue_field(FIELD::PREFERENTIAL_HUNT, report);
    if (report) report_field_status(status, GetColumnField(1));
  }
  return status == STATUS_VALID ? 1 : 0;
}

// The home channel rule is tested before the base class moves any row. With preferential hunt on
// and row 1 the only home channel, deleting row 1 is refused and reported, while row 0 may go on
// to the base deletion.
int C_CONTROL_CHANNEL_LIST_TABLE::DeleteRow(int row) {
  if (PreferentialHuntNeedsHome() && !HasHomeChannel(row)) {
    queue_field(FIELD::PREFERENTIAL_HUNT, true);
    report_field_status(STATUS_DEPENDENT, GetColumnField(1));
    return 0;
  }
  return C_CELL_TABLE_PARAM::DeleteRow(row);
}

// The list at the end gives the target column for each value of an old entry, in entry order: the
// channel goes to column 2, the flags to columns 0 and 1. Entry 3 starts at byte 336 + 3 * 12 =
// 372.
void C_CONTROL_CHANNEL_LIST_TABLE::ImportOld(OLD_RECORD record) {
  // channel, shared flag, home flag
  ImportOldEntries(record, OLD_ENTRIES_AT, OLD_ENTRY_SIZE, MAX_ROWS, {2, 0, 1});
}

// --- access authorisation list ----------------------------------------------------------------------

C_ACCESS_AUTHORISATION_TABLE::C_ACCESS_AUTHORISATION_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field)
    : C_LIST_TABLE(owner, row_count, field) {
  create_counted_rows(*this);
}

// The masks leave the class two bits, the network four and the identity nine, so 511 is the
// largest identity that fits. The class and identity cells are also handed this table.
void C_ACCESS_AUTHORISATION_TABLE::CreateRow(int row) {
  SetRow(row, {NewCell<C_ACCESS_AUTH_CLASS_PARAM>(owner_, FIELD::ACCESS_AUTH_CLASS, 0, 2, 1, 0xC0u, this),
               NewCell<C_NETWORK_INDEX_CELL_PARAM>(owner_, FIELD::ACCESS_AUTH_NETWORK, 0, 11, 1, 0x3Cu),
               NewCell<C_ACCESS_AUTH_IDENT_PARAM>(owner_, FIELD::ACCESS_AUTH_IDENT, 0, 511, 1, 0x01FFu, this)});
}

int C_ACCESS_AUTHORISATION_TABLE::GetColumnField(int column) const {
  return column_field(ACCESS_FIELDS, COLUMNS, column);
}

// Builds the key the row would have with `value` in place and looks for it in the other rows. If
// row 2 holds (1, 4, 20), testing 30 in column 2 searches for (1, 4, 30). Two rows may thus share
// a class, a network or an identity, but not all three. Without an error list the scan still runs;
// only a disabled one skips it.
int C_ACCESS_AUTHORISATION_TABLE::IsUniqueKey(int value, int row, int column) const {
  KPV_CHECK(column >= 0 && column < COLUMNS, "access key column outside the table");
  if (error_list && !error_list->IsEnabled()) return 1;
  int key[COLUMNS];
  for (int c = 0; c < COLUMNS; ++c) key[c] = c == column ? value : GetCellValue(row, c);
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    if (r == row) continue;
    if (GetCellValue(r, 0) == key[0] && GetCellValue(r, 1) == key[1] && GetCellValue(r, 2) == key[2]) return 0;
  }
  return 1;
}

// Passing a row's own class back in as the candidate reproduces its stored key, so each used row
// is compared with all the others.
int C_ACCESS_AUTHORISATION_TABLE::KeysAreUnique() const {
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    if (!IsUniqueKey(GetCellValue(r, 0), r, 0)) return 0;
  }
  return 1;
}

// The cell's own test also gets the row and column. A repeated key is reported on the whole list,
// not on the column being edited, because it is the combination that repeats.
int C_ACCESS_AUTHORISATION_TABLE::TestCellValue(int value, int row, int column, bool report) {
  C_PARAM* cell = Cell(row, column);
  KPV_CHECK(row < MAX_ROWS && column < COLUMNS, "access cell outside the grid");
  if (!cell) return STATUS_OUT_OF_RANGE;
  int status = cell->TestCellValue(value, row, column, report);
  if (status != STATUS_VALID) return status;
  if (!IsUniqueKey(value, row, column)) status = STATUS_DUPLICATE;
  if (report) report_field_status(status, FIELD::ACCESS_AUTHORISATION);
  return status;
}

void C_ACCESS_AUTHORISATION_TABLE::GetCellRange(int& min, int& max, int& step, int row, int column, bool report) {
  CellRange(min, max, step, row, column, column == 2, report);
}

// Failed cells end the answer before the keys are compared, and are reported as dependent on the
// identity column. A pass is returned without a report.
int C_ACCESS_AUTHORISATION_TABLE::KeyAnswer(bool cells_pass, bool report) {
  if (!cells_pass) {
    if (report) report_field_status(STATUS_DEPENDENT, GetColumnField(2));
    return 0;
  }
  if (KeysAreUnique()) return 1;
  if (report) report_field_status(STATUS_DUPLICATE, FIELD::ACCESS_AUTHORISATION);
  return 0;
}

// Even for a single cell the keys of the whole list are compared, so a repeated key in two other
// rows fails this one too.
int C_ACCESS_AUTHORISATION_TABLE::CheckCell(int row, int column, bool report) {
  C_PARAM* cell = Cell(row, column);
  if (!cell) return 0;
  return KeyAnswer(cell->CheckCell(row, column, report) == 1, report);
}

// The loop goes on after a failure, so the remaining rows are checked, and can report, as well.
int C_ACCESS_AUTHORISATION_TABLE::CheckColumn(int column, bool report) {
  bool pass = true;
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    C_PARAM* cell = Cell(r, column);
    if (!cell || cell->CheckCell(r, column, report) != 1) pass = false;
  }
  return KeyAnswer(pass, report);
}

bool C_ACCESS_AUTHORISATION_TABLE::Check(bool report) {
  bool pass;
  {
    // KeyAnswer has to run after this block: IsUniqueKey answers 1 at once while the error list is
    // disabled, so a key test made under the quiet could let a repeated key through.
    C_ERROR_LIST_QUIET quiet;
    pass = EveryUsedCell(COLUMNS - 1, [&](int r, int c) { return UsedCell(r, c).CheckCell(r, c, report) == 1; });
  }
  return KeyAnswer(pass, report) == 1;
}

// The identity goes to column 2 and the class to column 0. Old entries supply no network, so
// column 1 is not among the targets.
void C_ACCESS_AUTHORISATION_TABLE::ImportOld(OLD_RECORD record) {
  // identity, class
  ImportOldEntries(record, OLD_ENTRIES_AT, OLD_ENTRY_SIZE, MAX_ROWS, {2, 0});
}

// --- channel frequency plan -------------------------------------------------------------------------

C_CHANNEL_FREQUENCY_PLAN_TABLE::C_CHANNEL_FREQUENCY_PLAN_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count,
                                                               int field)
    : C_LIST_TABLE(owner, row_count, field) {
  // Unlike the two lists above, this one does not take its rows from the count it is given: it
  // creates row 0 and then sets the count to 1.
  CreateRow(0);
  SetRowCount(1);
}

void C_CHANNEL_FREQUENCY_PLAN_TABLE::CreateRow(int row) {
  SetRow(row, {NewCell<C_WORD_PARAM>(owner_, FIELD::CHANNEL_FREQ_CHANNEL, 1, 1023, 1, 0xFFFFu, 1),
               NewCell<C_FREQUENCY_PARAM>(owner_, FIELD::CHANNEL_FREQ_RX, 0),
               NewCell<C_FREQUENCY_PARAM>(owner_, FIELD::CHANNEL_FREQ_TX, 1)});
}

int C_CHANNEL_FREQUENCY_PLAN_TABLE::GetColumnField(int column) const {
  return column_field(PLAN_FIELDS, COLUMNS, column);
}

// The row's own cells take part, so a row may not receive and transmit on the same frequency. Any
// column but 1 is compared with column 1, so callers pass only 1 or 2.
bool C_CHANNEL_FREQUENCY_PLAN_TABLE::InOtherFrequencyColumn(int value, int column) const {
  if (error_list && !error_list->IsEnabled()) return false;
  const int other = column == 1 ? 2 : 1;
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    if (GetCellValue(r, other) == value) return true;
  }
  return false;
}

bool C_CHANNEL_FREQUENCY_PLAN_TABLE::FrequenciesCross() const {
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    if (InOtherFrequencyColumn(GetCellValue(r, 1), 1) || InOtherFrequencyColumn(GetCellValue(r, 2), 2)) return true;
  }
  return false;
}

// Three tests in order: the cell's own, a repeat within the column, and a repeat across the
// frequency columns. If row 0 transmits on a frequency, row 1 can neither transmit nor receive on
// it. The second test reports on the column, the third on the whole plan.
int C_CHANNEL_FREQUENCY_PLAN_TABLE::TestCellValue(int value, int row, int column, bool report) {
  C_PARAM* cell = Cell(row, column);
  if (!cell) return STATUS_OUT_OF_RANGE;
  int status = cell->TestValue(value, report);
  if (status != STATUS_VALID) return status;
  if (!IsUniqueInColumn(value, row, column)) {
    status = STATUS_DUPLICATE;
    if (report) report_field_status(status, GetColumnField(column));
    return status;
  }
  if ((column == 1 || column == 2) && InOtherFrequencyColumn(value, column)) {
    status = STATUS_DUPLICATE;
    if (report) report_field_status(status, FIELD::CHANNEL_FREQUENCY_PLAN);
  }
  return status;
}

bool C_CHANNEL_FREQUENCY_PLAN_TABLE::Check(bool report) {
  if (!CellsCheckThemselves(COLUMNS - 1, report)) return false;
  // With the error list disabled, passing cells are enough; repeats are left for a later check.
  if (error_list && !error_list->IsEnabled()) return true;
  for (int c = 0; c < COLUMNS; ++c) {
    if (!ColumnIsUnique(c)) {
      if (report) report_field_status(STATUS_DUPLICATE, GetColumnField(c));
      return false;
    }
  }
  if (FrequenciesCross()) {
    if (report) report_field_status(STATUS_DUPLICATE, FIELD::CHANNEL_FREQUENCY_PLAN);
    return false;
  }
  return true;
}

// Both kinds of repeat are reported on the whole plan here, whereas Check names the column for a
// repeat within it. Channel numbers skip the cross-column scan, as they are not frequencies.
int C_CHANNEL_FREQUENCY_PLAN_TABLE::CheckColumn(int column, bool report) {
  if (!ColumnChecksItself(column, report)) return 0;
  const int count = GetRowCount();
  bool duplicate = !ColumnIsUnique(column);
  if (!duplicate && (column == 1 || column == 2)) {
    for (int r = 0; r < count && !duplicate; ++r) duplicate = InOtherFrequencyColumn(GetCellValue(r, column), column);
  }
  if (duplicate) {
    if (report) report_field_status(STATUS_DUPLICATE, FIELD::CHANNEL_FREQUENCY_PLAN);
    return 0;
  }
  return 1;
}

// Row 0 is refused before anything else, so a deletion cannot empty the plan.
int C_CHANNEL_FREQUENCY_PLAN_TABLE::DeleteRow(int row) {
  if (row == 0) {
    message_box_format(MSG_CANNOT_DELETE_ROW_0, 0);
    return 0;
  }
  if (GetRowCount() == 1) {
    message_box_format(MSG_CANNOT_DELETE, 0);
    return 0;
  }
  return C_CELL_TABLE_PARAM::DeleteRow(row);
}

// Old entries hold their values in column order, so the mapping is one to one. Entry 2 starts at
// byte 784 + 2 * 12 = 808.
void C_CHANNEL_FREQUENCY_PLAN_TABLE::ImportOld(OLD_RECORD record) {
  ImportOldEntries(record, OLD_ENTRIES_AT, OLD_ENTRY_SIZE, MAX_ROWS, {0, 1, 2});
}
