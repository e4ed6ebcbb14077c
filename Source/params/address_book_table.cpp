/*
 * Keeps the address book, whose rows hold a number text, a name text and a ring tone, and reads,
 * writes, tests, sorts and imports it. Two counts run through the code: the rows in use and the
 * entries reserved in the image, both taken from the one count that Decode finds. The text widths
 * of the record come from the size parameters given to the constructor or else from the trunked
 * values. FillReservedEntries has to run before the rows are written, because EncodeRows takes a
 * ring tone cell from each entry it writes, used or merely reserved.
 */
#include "params/address_book_table.h"

#include <algorithm>
#include <cstring>

#include "params/consistency.h"
#include "params/model_observer.h"
#include "params/error_list.h"
#include "params/numbering_support.h"
#include "params/rule_support.h"
#include "params/status.h"
#include "params/string_param.h"
#include "records/radio_family.h"
#include "services/message_numbers.h"
#include "services/messages.h"
#include "services/window_numbers.h"

namespace {
constexpr int DEFAULT_TEXT_LENGTH = 14;
// For this kind DecodeOldRows reads no name texts; the name cells stay as they were created.
constexpr int OLD_KIND_NUMBERS_ONLY = 0x87;

int clamp_length(int length) { return std::clamp(length, 0, C_ADDRESS_BOOK_TABLE::TEXT_LIMIT); }
}  // namespace

C_ADDRESS_BOOK_TABLE::C_ADDRESS_BOOK_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field, C_PARAM* reserved,
                                           const C_PARAM* number_size, const C_PARAM* name_size)
    : C_LIST_TABLE(owner, row_count, field),
      reserved_item_(reserved),
      number_size_(number_size),
      name_size_(name_size) {
  CreateUsedRows();
}

// Worked out anew on each call, so a change of radio_family moves the limit without the table
// being touched. That is how a list can become too long after it was read.
int C_ADDRESS_BOOK_TABLE::RowLimit() const { return radio_family == 1 ? FAMILY_1_ROWS : MAX_ROWS; }

// Looks at the count parameter itself, since GetRowCount answers a count taken within RowLimit and
// could not show the excess.
bool C_ADDRESS_BOOK_TABLE::LongerThanTheFamilyAllows() const {
  return row_count_ && row_count_->GetValue() > RowLimit();
}

int C_ADDRESS_BOOK_TABLE::NumberLength() const {
  return clamp_length(number_size_ ? number_size_->GetValue()
                                   : trunked_value(owner_, FIELD::SHORTFORM_DIAL_STRING_SIZE, DEFAULT_TEXT_LENGTH));
}

int C_ADDRESS_BOOK_TABLE::NameLength() const {
  return clamp_length(name_size_ ? name_size_->GetValue()
                                 : trunked_value(owner_, FIELD::SHORTFORM_ALPHNUM_NAME_SIZE, DEFAULT_TEXT_LENGTH));
}

int C_ADDRESS_BOOK_TABLE::GetRowCount() const { return CountWithin(RowLimit()); }

// Answers the number of used rows, not the count just set. The value kept here limits InsertRow,
// the cell tests and the size for a given version; FillReservedEntries and EntriesForVersion read
// reserved_item_ instead, so Decode sets both.
int C_ADDRESS_BOOK_TABLE::SetReservedEntries(int count) {
  reserved_ = count;
  return GetRowCount();
}

// --- rows ---------------------------------------------------------------------------------------

void C_ADDRESS_BOOK_TABLE::CreateRowWithLengths(int row, int number_length, int name_length) {
  // The order of the cells must match the column constants, and it is also the order in the image:
  // DecodeRows reads the cells by column number, while EncodeRows writes number, name and ring
  // tone.
  SetRow(row, {NewCell<C_FIXED_STRING_PARAM>(owner_, FIELD::ABK_SHORTFORM_NUMBER, clamp_length(number_length),
                                             CHAR_CLASS::ALPHANUMERIC),
               NewCell<C_FIXED_STRING_PARAM>(owner_, FIELD::ABK_SHORTFORM_NAME, clamp_length(name_length),
                                             CHAR_CLASS::DOUBLE_BYTE),
               NewCell<C_BYTE_PARAM>(owner_, FIELD::ABK_RING_TONE, 0, 3, 1, 0x07, START_AT_MIN)});
}

// Uses the trunked values even when the table has size parameters of its own. Rows meant for the
// record's widths are made through CreateRowWithLengths with NumberLength and NameLength.
void C_ADDRESS_BOOK_TABLE::CreateRow(int row) {
  CreateRowWithLengths(row, trunked_value(owner_, FIELD::SHORTFORM_DIAL_STRING_SIZE, DEFAULT_TEXT_LENGTH),
                       trunked_value(owner_, FIELD::SHORTFORM_ALPHNUM_NAME_SIZE, DEFAULT_TEXT_LENGTH));
}

void C_ADDRESS_BOOK_TABLE::ResetRow(int row) {
  if (!Cell(row, 0)) return;
  UsedCell(row, NUMBER).SetText(std::string());
  UsedCell(row, NAME).SetText(std::string());
  UsedCell(row, RING_TONE).SetDefault();
}

int C_ADDRESS_BOOK_TABLE::InsertRow(int position) {
  // The image holds only the reserved entries: the list is full when they are all used.
  return InsertRowWithin(std::min(reserved_, RowLimit()), position);
}

void C_ADDRESS_BOOK_TABLE::SwapRows(int a, int b) { C_TABLE_PARAM::SwapRows(a, b); }

// --- tests --------------------------------------------------------------------------------------

int C_ADDRESS_BOOK_TABLE::TestCellText(const std::string& text, int row, int column, bool report) {
  KPV_CHECK(row >= 0 && row < MAX_ROWS && column >= 0 && column < COLUMNS, "address book cell outside the table");
  int status = STATUS_VALID;
  if (text.size() > static_cast<std::size_t>(TEXT_LIMIT)) {
    status = STATUS_OUT_OF_RANGE;
  } else if (row < reserved_) {
    // The cell is tested silently and the result is reported once, under the table's field. Rows
    // at or beyond the reserved entries pass, apart from the length limit above.
    if (C_PARAM* cell = Cell(row, column)) status = cell->TestText(text, false);
  }
  if (report) report_field_status(status, FIELD::ADDRESS_BOOK);
  return status;
}

int C_ADDRESS_BOOK_TABLE::TestCellValue(int value, int row, int column, bool report) {
  KPV_CHECK(row >= 0 && row < MAX_ROWS && column >= 0 && column < COLUMNS, "address book cell outside the table");
  int status = STATUS_VALID;
  if (row < reserved_) {
    if (C_PARAM* cell = Cell(row, column)) status = cell->TestValue(value, false);
  }
  if (report) report_field_status(status, FIELD::ADDRESS_BOOK);
  return status;
}

bool C_ADDRESS_BOOK_TABLE::Check(bool report) { return CheckCellsFor(FIELD::ADDRESS_BOOK, report); }

// --- coding -------------------------------------------------------------------------------------

void C_ADDRESS_BOOK_TABLE::Decode(C_CURSOR& cursor) {
  // The count read is also the number of entries the image reserves.
  const int count = row_count_ ? row_count_->GetValue() : 0;
  if (row_count_) row_count_->SetMax(RowLimit());
  if (reserved_item_) reserved_item_->SetValue(count);
  SetReservedEntries(count);
  if (decode_aborted()) return;
  // Tests the raw sizes, because NumberLength and NameLength would clamp them: with too short a
  // width, each later entry would be read from the wrong place.
  if ((number_size_ && number_size_->GetValue() > TEXT_LIMIT) || (name_size_ && name_size_->GetValue() > TEXT_LIMIT)) {
    set_decode_abort("address book texts longer than an entry can hold");
    return;
  }
  DecodeRows(cursor, NumberLength(), NameLength());
}

// How many entries are written depends on the version, which this signature does not carry;
// EncodeRows takes it.
void C_ADDRESS_BOOK_TABLE::Encode(C_CURSOR&) { KPV_UNREACHABLE("address book encoded without a version"); }
int C_ADDRESS_BOOK_TABLE::GetImageSize(bool) const { return RowsSize(document_version(owner_)); }

bool C_ADDRESS_BOOK_TABLE::ValidateItem(C_ERROR_LIST* list) {
  // A list longer than the radio family allows (after a change of family) cannot be written.
  if (!LongerThanTheFamilyAllows() && Check(false)) return true;
  if (list) list->Add(GetField(), 1, -1, -1);
  return false;
}

// With 10 rows in use and 50 reserved, 50 entries are written, within the cap for versions below
// 12. EncodeRows and RowsSize both count through here, so the size matches what is written.
int C_ADDRESS_BOOK_TABLE::EntriesForVersion(int version) const {
  const int reserved = reserved_item_ ? std::min(reserved_item_->GetValue(), RowLimit()) : 0;
  const int entries = std::max(GetRowCount(), reserved);
  return version < 12 ? std::min(entries, OLD_VERSION_ENTRIES) : entries;
}

void C_ADDRESS_BOOK_TABLE::FillReservedEntries() {
  if (!reserved_item_ || LongerThanTheFamilyAllows()) return;
  // The empty entries take the record's text lengths, whatever personality is being edited.
  const int reserved = std::min(reserved_item_->GetValue(), RowLimit());
  // Each row gets its cells before the count takes it in. With 3 rows in use and 5 reserved, rows
  // 3 and 4 are created and the count ends at 5.
  for (int count = GetRowCount(); count < reserved; ++count) {
    CreateRowWithLengths(count, NumberLength(), NameLength());
    SetRowCount(count + 1);
  }
}

// The answer -1 marks a list over the limit: the callers' loops then read nothing, and
// KeepCreatedRows can tell this from an empty list, which gives 0.
int C_ADDRESS_BOOK_TABLE::DecodableRows() {
  if (!DecodableWithin(RowLimit(), "address book longer than the radio allows")) return -1;
  return row_count_ ? row_count_->GetValue() : 0;
}

// When decoding is aborted inside a row, that row already has its cells and is still counted: with
// 5 rows announced and an abort in row 2, the loop ends with r at 3, the number of rows created.
void C_ADDRESS_BOOK_TABLE::DecodeRows(C_CURSOR& cursor, int number_length, int name_length) {
  const int count = DecodableRows();
  int r = 0;
  for (; r < count && !decode_aborted(); ++r) {
    CreateRowWithLengths(r, number_length, name_length);
    for (int c = 0; c < COLUMNS; ++c) UsedCell(r, c).Decode(cursor);
  }
  KeepCreatedRows(r, count);
}

// These rows have fixed text widths, whatever the size parameters say, and hold no ring tone, so
// that cell keeps its starting value.
void C_ADDRESS_BOOK_TABLE::DecodeOldRows(C_CURSOR& cursor, int kind) {
  const int count = DecodableRows();
  int r = 0;
  for (; r < count && !decode_aborted(); ++r) {
    CreateRowWithLengths(r, DEFAULT_TEXT_LENGTH, DEFAULT_TEXT_LENGTH);
    UsedCell(r, NUMBER).Decode(cursor);
    if (kind != OLD_KIND_NUMBERS_ONLY) UsedCell(r, NAME).Decode(cursor);
  }
  KeepCreatedRows(r, count);
}

// Texts are written at the record's widths and not at those of the cells, which may have been
// created with the trunked values. This keeps the entries equally long and in step with RowsSize.
void C_ADDRESS_BOOK_TABLE::EncodeRows(C_CURSOR& cursor, int version) {
  const int entries = EntriesForVersion(version);
  const int number_length = NumberLength(), name_length = NameLength();
  for (int r = 0; r < entries; ++r) {
    NUMBERING::encode_fixed_text(cursor, GetCellText(r, NUMBER), number_length);
    NUMBERING::encode_fixed_text(cursor, GetCellText(r, NAME), name_length);
    UsedCell(r, RING_TONE).Encode(cursor);
  }
}

int C_ADDRESS_BOOK_TABLE::RowsSize(int version) const {
  // The 1 stands for the ring tone. Two texts of 14 make an entry of 29, so 10 entries take 290.
  return (NumberLength() + NameLength() + 1) * EntriesForVersion(version);
}

// Measures the cells of row 0 as a sample for all rows; a list without rows answers
// EMPTY_ROW_SIZE.
int C_ADDRESS_BOOK_TABLE::RowSize() const {
  if (GetRowCount() == 0 || !Cell(0, 0)) return EMPTY_ROW_SIZE;
  int size = 0;
  for (int c = 0; c < COLUMNS; ++c) size += UsedCell(0, c).GetImageSize(false);
  return size;
}

// Counts the reserved entries alone, not the used rows, and takes the width from the existing
// cells, unlike RowsSize, which uses the record's widths. A negative reserve counts as none.
int C_ADDRESS_BOOK_TABLE::GetImageSize(int version, bool) const {
  int entries = std::max(reserved_, 0);
  if (version < 12) entries = std::min(entries, OLD_VERSION_ENTRIES);
  return RowSize() * entries;
}

// --- older records ------------------------------------------------------------------------------

void C_ADDRESS_BOOK_TABLE::ImportOldNames(OLD_RECORD entries) {
  // The count must be taken before DeleteAllRows empties the list, and it is cut to the entries
  // the old record really holds, so that the loop does not read past its end.
  int n = GetRowCount();
  const std::size_t present = old_record_entries(entries, 0, OLD_ENTRY_SIZE);
  if (static_cast<std::size_t>(n) > present) n = static_cast<int>(present);
  if (C_PARAM* size = NUMBERING::item(owner_, FIELD::SHORTFORM_DIAL_STRING_SIZE)) size->SetValue(OLD_NUMBER_LENGTH);
  const int name_length = trunked_value(owner_, FIELD::SHORTFORM_ALPHNUM_NAME_SIZE, DEFAULT_TEXT_LENGTH);
  DeleteAllRows();
  int built = 0;
  for (int e = 1; e < n; ++e) {  // entry 0 holds no name
    const char* text = reinterpret_cast<const char*>(entries.data() + static_cast<std::size_t>(e) * OLD_ENTRY_SIZE);
    // A text that fills its whole field has no closing zero, so the search for its end stops at
    // OLD_NUMBER_LENGTH.
    const std::string number(text, strnlen(text, OLD_NUMBER_LENGTH));
    // Empty entries leave no gap, because `built` moves on only for a row that was made: with
    // entry 2 of 1 to 3 empty, entries 1 and 3 become rows 0 and 1.
    if (number.empty()) continue;
    CreateRowWithLengths(built, OLD_NUMBER_LENGTH, name_length);
    UsedCell(built, NUMBER).SetText(number);
    ++built;
  }
  SetRowCount(built);
}

// --- editing the whole list ---------------------------------------------------------------------

void C_ADDRESS_BOOK_TABLE::SetTextLengths(int column, int length) {
  // Changes the cells of the used rows only; the sizes that NumberLength and NameLength read stay
  // as they are.
  const int count = GetRowCount();
  if (count == 0) return;
  // Declared before the change so that it lives until after the window's refresh.
  C_KEEP_TABLE_ROW keep(FIELD::ADDRESS_BOOK);
  for (int r = 0; r < count; ++r) {
    if (auto* text = dynamic_cast<C_STRING_PARAM*>(Cell(r, column))) text->SetMaxLength(clamp_length(length));
  }
  model_observer().RefreshWindow(W_ADDRESS_BOOK);
}

void C_ADDRESS_BOOK_TABLE::SetNameLength(int length) { SetTextLengths(NAME, length); }
void C_ADDRESS_BOOK_TABLE::SetNumberLength(int length) { SetTextLengths(NUMBER, length); }

namespace {
// Runs `reorder(count, first_row)` over the used rows of a non-empty address book, from a first
// row on (0 for a negative one), keeping the window's current row and refreshing the window.
template <class REORDER>
void reorder_rows(const C_ADDRESS_BOOK_TABLE& book, int first_row, REORDER&& reorder) {
  const int count = book.GetRowCount();
  if (count == 0) return;
  C_KEEP_TABLE_ROW keep(FIELD::ADDRESS_BOOK);
  reorder(count, first_row < 0 ? 0 : first_row);
  model_observer().RefreshWindow(W_ADDRESS_BOOK);
}
}  // namespace

// Passes over the rows until one makes no swap. Nameless rows sink to the end: "", B, A becomes B,
// A, "" in the first pass and A, B, "" in the second.
void C_ADDRESS_BOOK_TABLE::SortByName(int first_row) {
  reorder_rows(*this, first_row, [this](int count, int first) {
    bool swapped = true;
    while (swapped) {
      swapped = false;
      for (int i = first; i < count - 1; ++i) {
        const std::string a = GetCellText(i, NAME);
        const std::string b = GetCellText(i + 1, NAME);
        // Equal names must not be swapped: that would lose their order and keep the loop running
        // forever.
        if (!b.empty() && (a.empty() || a > b)) {
          SwapRows(i, i + 1);
          swapped = true;
        }
      }
    }
  });
}

// Deletes nothing, as the row count stays the same. The rows A, "", B, "" become A, B, "", "".
void C_ADDRESS_BOOK_TABLE::RemoveEmptyNames(int first_row) {
  reorder_rows(*this, first_row, [this](int count, int first) {
    // A row with an empty name goes behind every other row, so that both the named and the
    // nameless rows keep their order; the rows from `end` on are the gathered ones.
    int end = count;
    int i = first;
    while (i < end - 1) {
      if (GetCellText(i, NAME).empty()) {
        // Carries the row past those already gathered, one neighbour at a time, so that the rows
        // it passes keep their order. `i` stays put, since another row has moved into its place.
        for (int k = i; k < count - 1; ++k) SwapRows(k, k + 1);
        --end;
      } else {
        ++i;
      }
    }
  });
}

void C_ADDRESS_BOOK_TABLE::CopyFrom(const C_PARAM& other) {
  C_LIST_TABLE::CopyFrom(other);
  // This class's own member has to be copied separately, or the copy would keep its former limit
  // for InsertRow and the cell tests.
  reserved_ = same_class<C_ADDRESS_BOOK_TABLE>(*this, other).reserved_;
}
