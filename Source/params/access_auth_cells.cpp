/*
 * Works out how many bits an identity in the access authorisation list may take, and tests the
 * class and identity cells of a row against that width. Both tests end in access_ident_width: the
 * identity cell's through its own range, the class cell's by asking the identity cell of the same
 * row for its range under the class being tried. When class and identity do not fit each other,
 * the fields that fix the width are queued first and the other cell's column after them.
 */
#include "params/access_auth_cells.h"

#include "params/error_list.h"
#include "params/rule_support.h"
#include "params/status.h"

namespace {

bool in_range(int value, int lo, int hi) { return value >= lo && value <= hi; }

// The widest identity: also the width of a network the list does not hold, or of a type without
// a defined width (such a network fails its own test).
constexpr int FULL_WIDTH = 9;

int width_of_type(int type) { return type == NETWORK_TYPE_SECOND_RANGE ? 4 : FULL_WIDTH; }

// The upper limit also keeps the shift in GetCellRange well inside an int: 16 bits give a highest
// identity of 65535. Width 0 leaves identity 0 as the sole value.
int limited_width(int width) {
  if (width < 0) return 0;
  return width > 16 ? 16 : width;  // a length byte from the image may hold more than its range
}

}  // namespace

// A missing network list counts as one without rows. Indexes start at 0, so with three networks
// index 3 already gets FULL_WIDTH, a highest identity of 511.
int access_ident_width(const CODEPLUG_CONTEXT* owner, int access_class, int network) {
  if (document_version(owner) >= 6) {
    C_TABLE_PARAM* networks = trunked_table(owner, FIELD::NETWORK_PROGRAMMER_DATA);
    const int rows = networks ? networks->GetRowCount() : 0;
    if (network < 0 || network >= rows) return FULL_WIDTH;
    if (access_class == 0) return limited_width(networks->GetCellValue(network, 2));
    if (access_class == 2) return limited_width(networks->GetCellValue(network, 3));
    return width_of_type(networks->GetCellValue(network, 0));
  }
  if (access_class == 0) return limited_width(trunked_value(owner, FIELD::LENGTH_OF_AREA, FULL_WIDTH));
  if (access_class == 2) return limited_width(trunked_value(owner, FIELD::LENGTH_OF_ZONE, FULL_WIDTH));
  return width_of_type(trunked_value(owner, FIELD::NETWORK_TYPE, NETWORK_TYPE_FIRST_RANGE));
}

// The columns and fields chosen here must stay the ones access_ident_width reads, or a report
// would point at a field that does not fix the width.
void queue_access_width_fields(const CODEPLUG_CONTEXT* owner, int access_class, bool report) {
  if (document_version(owner) >= 6) {
    C_TABLE_PARAM* networks = trunked_table(owner, FIELD::NETWORK_PROGRAMMER_DATA);
    if (!networks || networks->GetRowCount() == 0) return;
    queue_field(networks->GetColumnField(access_class == 0 ? 2 : access_class == 2 ? 3 : 0), report);
    return;
  }
  queue_field(access_class == 0   ? FIELD::LENGTH_OF_AREA
              : access_class == 2 ? FIELD::LENGTH_OF_ZONE
                                  : FIELD::NETWORK_TYPE,
              report);
}

namespace {
// Queues the access list's column after the width fields, when the working copy's list has rows.
void queue_access_column(const CODEPLUG_CONTEXT* owner, int column, bool report) {
  C_TABLE_PARAM* access = trunked_table(owner, FIELD::ACCESS_AUTHORISATION);
  if (access && access->GetRowCount() > 0) queue_field(access->GetColumnField(column), report);
}
}  // namespace

// --- identity ---------------------------------------------------------------------------------------

void C_ACCESS_AUTH_IDENT_PARAM::GetCellRange(int& min, int& max, int& step, int row, int, bool) {
  // Without a table the row counts as class 1, so that the network type decides the width. A width
  // of 4 gives the range 0 to 15.
  const int access_class = table_ ? table_->GetCellValue(row, 0) : 1;
  const int network = table_ ? table_->GetCellValue(row, 1) : 0;
  min = 0;
  max = (1 << access_ident_width(owner_, access_class, network)) - 1;
  step = step_;
}

int C_ACCESS_AUTH_IDENT_PARAM::TestCellValue(int value, int row, int column, bool report) {
  const int status = RowRangeStatus(value, row, column);
  if (status == STATUS_DEPENDENT) {
    queue_access_width_fields(owner_, table_ ? table_->GetCellValue(row, 0) : 1, report);
    queue_access_column(owner_, 0, report);
  }
  return Reported(status, report);
}

// --- class ------------------------------------------------------------------------------------------

int C_ACCESS_AUTH_CLASS_PARAM::TestCellValue(int value, int row, int, bool report) {
  int status;
  if (!in_range(value, min_, max_) || !on_step(value, min_, step_)) {
    status = STATUS_OUT_OF_RANGE;
  } else {
    // The identity cell reads the class from the table, so the tried class must stand in this cell
    // while the range is asked for. Identity 300 fits 9 bits (up to 511), but a class that leaves
    // 4 bits (up to 15) is refused as dependent.
    C_TRIAL_VALUE trial(*this, value);
    C_PARAM* ident = table_ ? table_->Cell(row, 2) : nullptr;
    status = STATUS_VALID;
    if (ident) {
      int lo = 0, hi = 0, step = 1;
      ident->GetCellRange(lo, hi, step, row, 2, false);
      const int identity = ident->GetValue();
      if (!in_range(identity, lo, hi) || !on_step(identity, lo, step)) {
        queue_access_width_fields(owner_, value, report);
        queue_access_column(owner_, 2, report);
        status = STATUS_DEPENDENT;
      }
    }
  }
  return Reported(status, report);
}

// --- network index ----------------------------------------------------------------------------------

int C_NETWORK_INDEX_CELL_PARAM::TestCellValue(int value, int, int, bool report) { return TestValue(value, report); }
