/*
 * Builds the rows of the network, dealer and preferential lists and decides which cell values and
 * row deletions are accepted. The network and preferential tables hand a test to the cell at that
 * row and column, and cells with a row rule read their neighbours back through the table pointer
 * they were given. Where other items depend on a value, the candidate is put in place as a trial,
 * the dependants are checked, and the fields concerned are queued before the status is reported. A
 * value outside a cell's widest limits is out of range; one that only clashes with other settings
 * is dependent.
 */
#include "params/network_tables.h"

#include "params/error_list.h"
#include "params/rule_support.h"
#include "params/status.h"

namespace {

bool in_range(int value, int lo, int hi) { return value >= lo && value <= hi; }

// Indexed by column, so the order must match the cells CreateRow hands to SetRow; a swap here
// would queue the wrong field when a cell is refused.
constexpr int NETWORK_FIELDS[C_NETWORK_PROGRAMMER_DATA_TABLE::COLUMNS] = {
    FIELD::NETWORK_DATA_TYPE, FIELD::NETWORK_DATA_OPERATOR, FIELD::NETWORK_DATA_LA, FIELD::NETWORK_DATA_LZ,
    FIELD::NETWORK_DATA_CC};
constexpr int DEALER_FIELDS[C_DEALER_PROGRAMMER_TABLE::COLUMNS] = {NO_FIELD, FIELD::CONTROL_CHANNEL_CATEGORY_4B};
constexpr int NDD_FIELDS[C_PREFERENTIAL_NDD_TABLE::COLUMNS] = {FIELD::NDD_PRIORITY, FIELD::NDD_NETWORK,
                                                               FIELD::NDD_SUBFIELD, NO_FIELD,
                                                               FIELD::NDD_FIELD_LENGTH};

// The bounds test precedes the array read, so a column of -1 or one past the end yields NO_FIELD
// instead of a read outside the array.
int column_field(const int* fields, int columns, int column) {
  return (column >= 0 && column < columns) ? fields[column] : NO_FIELD;
}

// The row's network type, as the first cell of the row holds it (type 1 without one).
int row_network_type(const C_TABLE_PARAM* table, int row) {
  const C_PARAM* cell = table ? table->Cell(row, 0) : nullptr;
  return cell ? cell->GetValue() : NETWORK_TYPE_FIRST_RANGE;
}

}  // namespace

// --- NETWORK_DATA_TYPE ----------------------------------------------------------------------------

void C_NETWORK_DATA_TYPE_PARAM::GetCellRange(int& min, int& max, int& step, int, int, bool report) {
  // The other columns depend on the type, not the type on them, so row and column play no part in
  // its range.
  GetRange(min, max, step, report);
}

int C_NETWORK_DATA_TYPE_PARAM::TestCellValue(int value, int row, int column, bool report) {
  // Missing the cell's fixed limits is out of range; missing the range GetCellRange returns, or
  // its step, is only dependent.
  if (!in_range(value, min_, max_)) return Reported(STATUS_OUT_OF_RANGE, report);
  int lo = min_, hi = max_, step = step_;
  GetCellRange(lo, hi, step, row, column, report);
  int status = STATUS_VALID;
  if (!in_range(value, lo, hi) || !on_step(value, lo, step)) {
    status = STATUS_DEPENDENT;
  } else {
    // The neighbours find the type through cell (row, 0), so the candidate must sit there while
    // they are checked. The trial lasts to the end of this block and so covers the home zone and
    // the identities too.
    C_TRIAL_VALUE trial(*this, value);
    // Column 4 is left out because its range does not follow the type. The loop continues after a
    // failure so that each failing column is queued. For example, operator 50 fits type 0
    // (0..127), so a change to type 1 (0..3) is refused with the operator queued.
    for (int c = 1; c <= 3; ++c) {
      if (table_ && table_->CheckCell(row, c, false) != 1) {
        queue_field(table_->GetColumnField(c), report);
        status = STATUS_DEPENDENT;
      }
    }
    C_PARAM* home_zone = trunked_item(owner_, FIELD::HOME_ZONE);
    if (home_zone && !home_zone->Check(false)) {
      queue_field(FIELD::HOME_ZONE, report);
      status = STATUS_DEPENDENT;
    }
    if (!access_identities_pass(owner_, report)) status = STATUS_DEPENDENT;
  }
  return Reported(status, report);
}

// --- NETWORK_DATA_OPERATOR, NETWORK_DATA_LA, NETWORK_DATA_LZ --------------------------------------

C_NETWORK_DATA_OPERATOR_PARAM::C_NETWORK_DATA_OPERATOR_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max,
                                                             int lo2, int hi2, int step, unsigned mask,
                                                             C_TABLE_PARAM* table)
    : C_ROW_TESTED_PARAM(owner, field, min, max, lo2, hi2, step, mask), table_(table) {}

int C_NETWORK_DATA_OPERATOR_PARAM::RowType(int row) const { return row_network_type(table_, row); }

void C_NETWORK_DATA_OPERATOR_PARAM::GetCellRange(int& min, int& max, int& step, int row, int, bool) {
  // The limits are worked out on each call, so a trial type in column 0 takes effect at once.
  network_type_range(RowType(row), min_, max_, lo2_, hi2_, min, max);
  step = step_;
}

int C_NETWORK_DATA_OPERATOR_PARAM::RowRangeStatus(int value, int row, bool report) {
  int lo = min_, hi = max_, step = step_;
  GetCellRange(lo, hi, step, row, 1, report);
  // The type is tested first, so a row of an undefined type refuses even a value inside the
  // limits. Both callers have already tested the value against the cell's own limits, which leaves
  // the type as the setting to name.
  if (!network_type_defined(RowType(row)) || !in_range(value, lo, hi) || !on_step(value, lo, step)) {
    queue_field(FIELD::NETWORK_DATA_TYPE, report);
    return STATUS_DEPENDENT;
  }
  return STATUS_VALID;
}

int C_NETWORK_DATA_OPERATOR_PARAM::TestCellValue(int value, int row, int, bool report) {
  int status;
  // A value in either range could suit some row, so only one outside both is out of range. With
  // 0..3 and 0..127, 128 is out of range, while 50 in a type 1 row is dependent.
  if (!in_range(value, min_, max_) && !in_range(value, lo2_, hi2_)) {
    status = STATUS_OUT_OF_RANGE;
  } else {
    status = RowRangeStatus(value, row, report);
  }
  return Reported(status, report);
}

C_NETWORK_DATA_LENGTH_PARAM::C_NETWORK_DATA_LENGTH_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max,
                                                         int lo2, int hi2, C_TABLE_PARAM* table)
    : C_NETWORK_DATA_OPERATOR_PARAM(owner, field, min, max, lo2, hi2, 1, 0xFF, table) {}

int C_NETWORK_DATA_LENGTH_PARAM::TestCellValue(int value, int row, int, bool report) {
  int status;
  // Testing the first range alone is enough while it contains the second, as with the 0..9 and
  // 0..4 given by CreateRow. A second range reaching past the first would need both tests, as in
  // the operator cell.
  if (!in_range(value, min_, max_)) {
    status = STATUS_OUT_OF_RANGE;
  } else {
    status = RowRangeStatus(value, row, report);
    if (status == STATUS_VALID) {
      // The identities are judged against the new length, so it has to be in the cell during the
      // check; a length the row's type refuses never gets this far.
      C_TRIAL_VALUE trial(*this, value);
      if (!access_identities_pass(owner_, report)) status = STATUS_DEPENDENT;
    }
  }
  return Reported(status, report);
}

// --- NETWORK_DATA_CC ------------------------------------------------------------------------------

C_NETWORK_DATA_CC_PARAM::C_NETWORK_DATA_CC_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int step,
                                                 unsigned mask)
    : C_ROW_TESTED_PARAM(owner, field, min, max, step, mask, START_AT_MIN) {}

// TestCellValue ends here too, so a category gets the same answer with or without a row.
int C_NETWORK_DATA_CC_PARAM::TestValue(int value, bool report) {
  return Reported(in_range(value, min_, max_) ? STATUS_VALID : STATUS_OUT_OF_RANGE, report);
}

void C_NETWORK_DATA_CC_PARAM::GetCellRange(int& min, int& max, int& step, int, int, bool report) {
  GetRange(min, max, step, report);
}

int C_NETWORK_DATA_CC_PARAM::TestCellValue(int value, int, int, bool report) { return TestValue(value, report); }

// --- NDD_SUBFIELD and NDD_FIELD_LENGTH --------------------------------------------------------------

void C_NDD_SUBFIELD_PARAM::GetCellRange(int& min, int& max, int& step, int row, int, bool) {
  // Column 4 is the field length. Without that cell 9 bits are assumed, giving 511, the upper
  // limit CreateRow sets for the subfield.
  const C_PARAM* length = table_ ? table_->Cell(row, 4) : nullptr;
  int bits = length ? length->GetValue() : 9;
  // Limiting the length to 0..16 keeps the shift below defined. A length of 0 leaves only subfield
  // 0, 4 allows 0..15 and 9 allows 0..511.
  if (bits < 0) bits = 0;
  if (bits > 16) bits = 16;  // four image bits hold at most 15
  min = 0;
  max = (1 << bits) - 1;
  step = step_;
}

int C_NDD_SUBFIELD_PARAM::TestCellValue(int value, int row, int column, bool report) {
  const int status = RowRangeStatus(value, row, column);
  if (status == STATUS_DEPENDENT) queue_field(FIELD::NDD_FIELD_LENGTH, report);
  return Reported(status, report);
}

int C_NDD_FIELD_LENGTH_PARAM::TestCellValue(int value, int row, int, bool report) {
  int status = NumericStatus(value, report);
  if (status == STATUS_VALID) {
    queue_field(FIELD::NDD_SUBFIELD, report);
    // The subfield takes its limit from column 4 of this row, so the candidate goes in before
    // column 2 is checked. A subfield of 300 fits 9 bits (up to 511) but blocks a change to 8 (up
    // to 255).
    C_TRIAL_VALUE trial(*this, value);
    if (table_ && table_->CheckCell(row, 2, false) != 1) status = STATUS_DEPENDENT;
  }
  return Reported(status, report);
}

// --- network list ---------------------------------------------------------------------------------

C_NETWORK_PROGRAMMER_DATA_TABLE::C_NETWORK_PROGRAMMER_DATA_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count,
                                                                 int field)
    : C_LIST_TABLE(owner, row_count, field) {
  // Virtual calls made while the base is under construction would not reach this class's
  // CreateRow, so the rows are made here, once the base is complete.
  create_counted_rows(*this);
}

// Decode, Encode and GetImageSize must span the same columns, 0 to 3; otherwise the bytes read,
// written and counted would disagree.
void C_NETWORK_PROGRAMMER_DATA_TABLE::Decode(C_CURSOR& cursor) { DecodeColumns(0, CC_COLUMN - 1, cursor, 1); }
void C_NETWORK_PROGRAMMER_DATA_TABLE::Encode(C_CURSOR& cursor) { EncodeColumns(0, CC_COLUMN - 1, cursor); }
int C_NETWORK_PROGRAMMER_DATA_TABLE::GetImageSize(bool flag) const { return GetColumnsSize(0, CC_COLUMN - 1, flag); }

// The cell order is relied on elsewhere: row_network_type reads column 0, the type's test checks
// columns 1 to 3, and NETWORK_FIELDS names the columns in this order. The cells given this table
// use it to reach the rest of their row.
void C_NETWORK_PROGRAMMER_DATA_TABLE::CreateRow(int row) {
  // The type cell is built over a whole word's mask: it holds the whole image byte.
  SetRow(row, {NewCell<C_NETWORK_DATA_TYPE_PARAM>(owner_, FIELD::NETWORK_DATA_TYPE, 0, 65535, 1, 0xFFFFu, this),
               NewCell<C_NETWORK_DATA_OPERATOR_PARAM>(owner_, FIELD::NETWORK_DATA_OPERATOR, 0, 3, 0, 127, 1, 0xFFu,
                                                      this),
               NewCell<C_NETWORK_DATA_LA_PARAM>(owner_, FIELD::NETWORK_DATA_LA, 0, 9, 0, 4, this),
               NewCell<C_NETWORK_DATA_LZ_PARAM>(owner_, FIELD::NETWORK_DATA_LZ, 0, 9, 0, 4, this),
               NewCell<C_NETWORK_DATA_CC_PARAM>(owner_, FIELD::NETWORK_DATA_CC, 0, 3, 1, 0x03u)});
}

int C_NETWORK_PROGRAMMER_DATA_TABLE::GetColumnField(int column) const {
  return column_field(NETWORK_FIELDS, COLUMNS, column);
}

void C_NETWORK_PROGRAMMER_DATA_TABLE::GetCellRange(int& min, int& max, int& step, int row, int column,
                                                   bool report) {
  CellRange(min, max, step, row, column, true, report);
}

int C_NETWORK_PROGRAMMER_DATA_TABLE::TestCellValue(int value, int row, int column, bool report) {
  C_PARAM* cell = Cell(row, column);
  // An absent cell is refused here, and CheckCell answers 0 for it, so callers comparing with 1
  // see a failure.
  return cell ? cell->TestCellValue(value, row, column, report) : STATUS_OUT_OF_RANGE;
}

int C_NETWORK_PROGRAMMER_DATA_TABLE::CheckCell(int row, int column, bool report) {
  C_PARAM* cell = Cell(row, column);
  return cell ? cell->CheckCell(row, column, report) : 0;
}

// Gathers the objections first and removes the row only when there are none, so an objection
// leaves the list as it was. Returns 1 when the row is gone and 0 when the deletion is refused.
int C_NETWORK_PROGRAMMER_DATA_TABLE::DeleteRow(int row) {
  const int n = GetRowCount();
  bool failed = false;
  // References into the list keep their numbers, so the last index must stay unused.
  auto references_last = [&](int table_field) {
    C_TABLE_PARAM* table = trunked_table(owner_, table_field);
    const int rows = table ? table->GetRowCount() : 0;
    for (int r = 0; r < rows; ++r) {
      // Column 1 holds the network number in both tables. With n = 4 the numbers 0 to 2 remain
      // after a deletion, so a reference to 3 blocks the deletion of any row, not just row 3. The
      // return leaves only the lambda, so the other table is still examined.
      if (table->GetCellValue(r, 1) >= n - 1) {
        queue_field(table->GetColumnField(1), true);
        failed = true;
        return;
      }
    }
  };
  references_last(FIELD::ACCESS_AUTHORISATION);
  references_last(FIELD::PREFERENTIAL_NDD);
  C_PARAM* home = trunked_item(owner_, FIELD::HOME_NETWORK);
  const int home_network = home ? home->GetValue() : 0;
  // With a single network n - 1 is 0, so a home network of 0 is enough to keep the last row from
  // being deleted.
  if (home && home_network >= n - 1) {
    queue_field(FIELD::HOME_NETWORK, true);
    failed = true;
  }
  // A home network in front of the deleted row still names the same network, so its zone needs no
  // new check.
  if (!failed && home && home_network >= row) {
    // The network that takes the home network's place once the row has gone.
    C_TRIAL_VALUE trial(*home, home_network + 1);
    C_PARAM* home_zone = trunked_item(owner_, FIELD::HOME_ZONE);
    if (home_zone && !home_zone->Check(false)) {
      queue_field(FIELD::HOME_ZONE, true);
      failed = true;
    }
  }
  // The qualified name selects the inherited removal; a plain DeleteRow would call this function
  // again.
  if (!failed && C_CELL_TABLE_PARAM::DeleteRow(row) == 0) {
    queue_field(FIELD::ACCESS_AUTHORISATION, true);
    failed = true;
  }
  if (failed) {
    // The causes are already queued, so one status for the whole list follows them.
    report_field_status(STATUS_DEPENDENT, FIELD::NETWORK_PROGRAMMER_DATA);
    return 0;
  }
  return 1;
}

void C_NETWORK_PROGRAMMER_DATA_TABLE::ImportOld(int type, int operator_id, int area_length, int zone_length) {
  if (GetRowCount() == 0) {
    // The row is made before the count includes it. Later rows and the category in column 4 are
    // not touched by the import.
    CreateRow(0);
    SetRowCount(1);
  }
  SetCellValue(type, 0, 0);
  SetCellValue(operator_id, 0, 1);
  SetCellValue(area_length, 0, 2);
  SetCellValue(zone_length, 0, 3);
}

// --- dealer programmer list -------------------------------------------------------------------------

C_DEALER_PROGRAMMER_TABLE::C_DEALER_PROGRAMMER_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field)
    : C_LIST_TABLE(owner, row_count, field) {}

void C_DEALER_PROGRAMMER_TABLE::CreateRow(int row) {
  // The masks 0xFC and 0x03 divide eight bits without overlap, so widening one means narrowing the
  // other.
  SetRow(row, {NewCell<C_BYTE_PARAM>(owner_, NO_FIELD, 0, 64, 1, 0xFCu, START_AT_MIN),
               NewCell<C_BYTE_PARAM>(owner_, FIELD::CONTROL_CHANNEL_CATEGORY_4B, 0, 3, 1, 0x03u, START_AT_MIN)});
}

int C_DEALER_PROGRAMMER_TABLE::GetColumnField(int column) const { return column_field(DEALER_FIELDS, COLUMNS, column); }

// Existing rows are discarded, not adjusted, so categories must be filled in after this call. The
// count is set last, once the rows it covers exist.
void C_DEALER_PROGRAMMER_TABLE::MatchNetworkRows(int network_rows) {
  if (network_rows < 0) network_rows = 0;
  if (network_rows > MAX_ROWS) network_rows = MAX_ROWS;
  DeleteAllRows();
  for (int r = 0; r < network_rows; ++r) CreateRow(r);
  SetRowCount(network_rows);
}

// --- preferential network list ----------------------------------------------------------------------

C_PREFERENTIAL_NDD_TABLE::C_PREFERENTIAL_NDD_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field)
    : C_LIST_TABLE(owner, row_count, field) {
  create_counted_rows(*this);
}

void C_PREFERENTIAL_NDD_TABLE::CreateRow(int row) {
  // The network index's range is fixed by the version when the row is made.
  const int highest_network = document_version(owner_) >= 6 ? 11 : 15;
  // The masks 0xFF80, 0x70 and 0x0F fill sixteen bits without overlap, and the nine bits of the
  // first are just enough for 511. RowColumn and the row tests rely on the subfield being column 2
  // and the length column 4.
  SetRow(row, {NewCell<C_NDD_PRIORITY_PARAM>(owner_, FIELD::NDD_PRIORITY, 1, 10, 1, 0xF0u, START_AT_MIN),
               NewCell<C_NETWORK_INDEX_PARAM>(owner_, FIELD::NDD_NETWORK, 0, highest_network, 1, 0x0Fu),
               NewCell<C_NDD_SUBFIELD_PARAM>(owner_, FIELD::NDD_SUBFIELD, 0, 511, 1, 0xFF80u, this),
               NewCell<C_BYTE_PARAM>(owner_, NO_FIELD, 0, 7, 1, 0x70u, START_AT_MIN),
               NewCell<C_NDD_FIELD_LENGTH_PARAM>(owner_, FIELD::NDD_FIELD_LENGTH, 0, 9, 1, 0x0Fu, this)});
}

int C_PREFERENTIAL_NDD_TABLE::GetColumnField(int column) const { return column_field(NDD_FIELDS, COLUMNS, column); }

void C_PREFERENTIAL_NDD_TABLE::GetCellRange(int& min, int& max, int& step, int row, int column, bool report) {
  // Only the subfield's limits move with its row. The field length is tested with its row as well,
  // but its own range is fixed, so RowColumn would be the wrong condition here.
  CellRange(min, max, step, row, column, column == 2, report);
}

int C_PREFERENTIAL_NDD_TABLE::TestCellValue(int value, int row, int column, bool report) {
  C_PARAM* cell = Cell(row, column);
  if (!cell) return STATUS_OUT_OF_RANGE;
  // The subfield and the length need the row to find each other; the other columns are judged by
  // value alone.
  return RowColumn(column) ? cell->TestCellValue(value, row, column, report) : cell->TestValue(value, report);
}

int C_PREFERENTIAL_NDD_TABLE::CheckCell(int row, int column, bool report) {
  C_PARAM* cell = Cell(row, column);
  if (!cell) return 0;
  const int ok = RowColumn(column) ? cell->CheckCell(row, column, report) : (cell->Check(report) ? 1 : 0);
  // A failure in any column is reported under the priority field, which stands for the entry as a
  // whole.
  if (ok == 0 && report) report_field_status(STATUS_DEPENDENT, FIELD::NDD_PRIORITY);
  return ok;
}

bool C_PREFERENTIAL_NDD_TABLE::Check(bool report) {
  return EveryUsedCell(COLUMNS - 1, [&](int r, int c) {
    // Asks the cells directly instead of going through this table's CheckCell, so the extra status
    // on the priority field is not raised here.
    C_PARAM& cell = UsedCell(r, c);
    return RowColumn(c) ? cell.CheckCell(r, c, report) == 1 : cell.Check(report);
  });
}

int C_PREFERENTIAL_NDD_TABLE::DeleteRow(int row) {
  if (GetRowCount() == 1) {
    bool hunt_ok = true;
    {
      // Removing the only row empties the list, so the hunt setting is checked with the count at
      // 0. The inner block ends the trial before the real deletion, which needs the true count.
      C_TRIAL_VALUE empty(*row_count_, 0);
      C_PARAM* hunt = trunked_item(owner_, FIELD::PREFERENTIAL_HUNT);
      hunt_ok = !hunt || hunt->Check(false);
    }
    if (!hunt_ok) {
      queue_field(FIELD::PREFERENTIAL_HUNT, true);
      report_field_status(STATUS_DEPENDENT, FIELD::PREFERENTIAL_NDD);
      return 0;
    }
  }
  return C_CELL_TABLE_PARAM::DeleteRow(row);
}

void C_PREFERENTIAL_NDD_TABLE::ImportOld(OLD_RECORD record) {
  // priority, field length, subfield
  ImportOldEntries(record, OLD_ENTRIES_AT, OLD_ENTRY_SIZE, OLD_MAX_ENTRIES, {0, 4, 2});
}
