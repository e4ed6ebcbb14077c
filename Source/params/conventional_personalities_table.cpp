/*
 * Serves the channel rows of a conventional personality, showing two columns in hertz although
 * their cells hold a channel count and a spacing code. A read or write of such a column goes to
 * the matching frequency item, which comes back through GetCellValueByFamily or
 * SetCellValueByFamily to reach the raw cells. Row checks ask the radio family afresh, so the
 * family has to be known before rows are created, read or decoded. Imports of older records run
 * through the same frequency items and cell setters.
 */
#include "params/conventional_personalities_table.h"

#include <algorithm>
#include <utility>

#include "params/network_rules.h"
#include "params/status.h"
#include "params/string_param.h"
#include "records/radio_family.h"
#include "services/field_numbers.h"
#include "services/message_numbers.h"
#include "services/messages.h"

namespace {
constexpr int LONGEST_ALIAS_TEXT = 14;  // a text of 15 characters or more is refused

// The 32-bit little-endian signed value at a byte position of an older record.
long long old_value(const std::uint8_t* at) {
  const std::uint32_t v = static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
                          (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
  // The narrowing to int32 brings the sign back before the value widens to long long: bytes FE FF
  // FF FF give -2, not 4294967294.
  return static_cast<std::int32_t>(v);
}

// A wide value as a cell value: values outside the int range cannot be meant and are cut to it.
int as_cell(long long v) {
  // A plain cast would wrap, turning 4294967297 into 1, a believable cell value; the clamp gives
  // 2147483647 instead.
  return static_cast<int>(std::clamp<long long>(v, -2147483647LL - 1, 2147483647LL));
}
}  // namespace

C_CONVENTIONAL_PERSONALITIES_TABLE::C_CONVENTIONAL_PERSONALITIES_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count,
                                                                       int field)
    : C_LIST_TABLE(owner, row_count, field),
      conv_alias_length(owner, FIELD::CONV_ALIAS_LENGTH, 0, MAX_ALIAS_LENGTH, 1, 0xFF, MAX_ALIAS_LENGTH),
      receive_frequency(owner, FIELD::DCONV_PERS_RX, 0, RX_COUNT, RX_SPACING, this),
      transmit_frequency(owner, FIELD::DCONV_PERS_TX, 1, TX_COUNT, TX_SPACING, this) {
  // The members are built by now, which CreateRow needs since it sizes the alias cell from
  // conv_alias_length. The frequency items received this table while it was still under
  // construction and merely kept the pointer.
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) CreateRow(r);
}

int C_CONVENTIONAL_PERSONALITIES_TABLE::CapacityForFamily(int family) {
  return family == 8 ? MAX_ROWS_FAMILY_8 : MAX_ROWS;
}

int C_CONVENTIONAL_PERSONALITIES_TABLE::Capacity() const { return CapacityForFamily(C_RADIO_FAMILY::Get()); }

int C_CONVENTIONAL_PERSONALITIES_TABLE::GetRowCount() const { return CountWithin(Capacity()); }

const C_CHANNEL_FREQUENCY_PARAM* C_CONVENTIONAL_PERSONALITIES_TABLE::FrequencyOf(int column) const {
  if (column == RX_COUNT) return &receive_frequency;
  if (column == TX_COUNT) return &transmit_frequency;
  return nullptr;
}

C_CHANNEL_FREQUENCY_PARAM* C_CONVENTIONAL_PERSONALITIES_TABLE::FrequencyOf(int column) {
  // The as_const selects the const overload; without it this function would call itself without
  // end. The const_cast is sound because this overload runs on a non-const table.
  return const_cast<C_CHANNEL_FREQUENCY_PARAM*>(std::as_const(*this).FrequencyOf(column));
}

int C_CONVENTIONAL_PERSONALITIES_TABLE::AliasLength() const {
  return std::clamp(conv_alias_length.GetValue(), 0, MAX_ALIAS_LENGTH);
}

// --- rows ---------------------------------------------------------------------------------------

void C_CONVENTIONAL_PERSONALITIES_TABLE::CreateRow(int row) {
  CODEPLUG_CONTEXT* o = owner_;
  // The cells stand in COLUMN order, as the position in this list is the column number. The masks
  // share out whole bytes: 0x80, 0x40, 0x20, 0x10, 0x0C and 0x03 fill one, 0xC0, 0x20, 0x18, 0x06
  // and 0x01 the next; with three words before them and two PL bytes behind, a row makes the 10
  // bytes of STORED_ROW_BYTES. Row 0 starts as channel number 1.
  SetRow(row, {
                  NewCell<C_WORD_PARAM>(o, FIELD::DCONV_PERS_CHANNEL_NUMBER, 1, 99, 1, 0xFFFF, row + 1),
                  NewCell<C_WORD_PARAM>(o, NO_FIELD, 0, HIGHEST_CHANNEL_COUNT, 1, 0xFFFF, 0),  // receive channel count
                  NewCell<C_WORD_PARAM>(o, NO_FIELD, 0, HIGHEST_CHANNEL_COUNT, 1, 0xFFFF, 0),  // transmit channel count
                  NewCell<C_BYTE_PARAM>(o, FIELD::DCONV_PERS_DATA_CHANNEL, 0, 1, 1, 0x80, 0),
                  NewCell<C_INVERTED_BIT_PARAM>(o, FIELD::DCONV_PERS_MONITOR, 0, 1, 1, 0x40),
                  NewCell<C_BYTE_PARAM>(o, FIELD::DCONV_PERS_TX_POWER, 0, 1, 1, 0x20, 0),
                  NewCell<C_BYTE_PARAM>(o, FIELD::DCONV_PERS_PL_ENABLE, 0, 1, 1, 0x10, 0),
                  NewCell<C_BYTE_PARAM>(o, FIELD::DCONV_PERS_CHAN_SPACE, 0, 3, 1, 0x0C, 0),
                  NewCell<C_BYTE_PARAM>(o, NO_FIELD, 0, 3, 1, 0x03, 0),
                  NewCell<C_BYTE_PARAM>(o, NO_FIELD, 0, 7, 1, 0xC0, 0),
                  NewCell<C_BYTE_PARAM>(o, FIELD::DCONV_PERS_TX_BUSY_CHAN, 0, 1, 1, 0x20, 0),
                  NewCell<C_BYTE_PARAM>(o, NO_FIELD, 0, 3, 1, 0x18, 0),  // transmit spacing code
                  NewCell<C_BYTE_PARAM>(o, NO_FIELD, 0, 3, 1, 0x06, 0),  // receive spacing code
                  NewCell<C_BYTE_PARAM>(o, FIELD::DCONV_PERS_PL_LOCK, 0, 1, 1, 0x01, 0),
                  NewCell<C_BYTE_PARAM>(o, FIELD::DCONV_PERS_TX_PL, 0, 42, 1, 0xFF, 0),
                  NewCell<C_BYTE_PARAM>(o, FIELD::DCONV_PERS_RX_PL, 0, 42, 1, 0xFF, 0),
                  NewCell<C_FIXED_STRING_PARAM>(o, NO_FIELD, AliasLength(), CHAR_CLASS::DOUBLE_BYTE),
              });
}

void C_CONVENTIONAL_PERSONALITIES_TABLE::ResetRow(int row) {
  if (!RowInCapacity(row) || Cell(row, CHANNEL_NUMBER) == nullptr) return;
  // Every stored column at the lowest value of its range; each frequency at the lowest channel of
  // its range, with the spacing that reaches it, which sets its count and spacing columns.
  for (int c = 0; c <= LAST_STORED; ++c) {
    // These four columns are left to the frequency items below, since a count and its spacing code
    // mean something only as a pair. Writing lo to a count column here would be taken as hertz.
    if (FrequencyOf(c) || c == RX_SPACING || c == TX_SPACING) continue;
    int lo = 0, hi = 0, step = 1;
    GetCellRange(lo, hi, step, row, c, false);
    SetCellValue(lo, row, c);
  }
  receive_frequency.SetCellLowest(row);
  transmit_frequency.SetCellLowest(row);
  // The loop has just set both flags to 0, the lowest value of their range, so these two writes
  // must follow it.
  SetCellValue(1, row, PL_ENABLE);
  SetCellValue(1, row, PL_LOCK);
  SetCellText(std::string(), row, ALIAS);
}

int C_CONVENTIONAL_PERSONALITIES_TABLE::InsertRow(int position) {
  // A first row starts at the lowest channel of each range (ResetRow): a range that no channel
  // counted from the band base reaches, as a model of another band may give, leaves none.
  const bool first = GetRowCount() == 0;
  // The receive range is tested first, and if it fails the transmit range is not looked at, so a
  // refusal is reported once.
  if (first && !(receive_frequency.RangeHoldsChannel(true) && transmit_frequency.RangeHoldsChannel(true))) return 0;
  return InsertRowWithin(Capacity(), position);
}

int C_CONVENTIONAL_PERSONALITIES_TABLE::GetColumnField(int column) const {
  // A channel count has no field of its own: the frequency it gives names it.
  if (const C_CHANNEL_FREQUENCY_PARAM* frequency = FrequencyOf(column)) return frequency->GetField();
  return C_CELL_TABLE_PARAM::GetColumnField(column);
}

void C_CONVENTIONAL_PERSONALITIES_TABLE::SetAliasLength(int length) {
  const int count = GetRowCount();
  for (int r = 0; r < count; ++r) {
    if (auto* alias = dynamic_cast<C_STRING_PARAM*>(Cell(r, ALIAS))) alias->SetMaxLength(length);
  }
}

// --- cells ----------------------------------------------------------------------------------------

int C_CONVENTIONAL_PERSONALITIES_TABLE::GetCellValueByFamily(int row, int column) {
  // The qualified call goes round the override of GetCellValue. Through the override a count
  // column would ask its frequency item, which asks here again, without end.
  return RowInCapacity(row) ? C_CELL_TABLE_PARAM::GetCellValue(row, column) : 0;
}

void C_CONVENTIONAL_PERSONALITIES_TABLE::SetCellValueByFamily(int value, int row, int column) {
  if (RowInCapacity(row)) C_CELL_TABLE_PARAM::SetCellValue(value, row, column);
}

int C_CONVENTIONAL_PERSONALITIES_TABLE::GetCellValue(int row, int column) const {
  if (!RowInCapacity(row)) return 0;
  if (const C_CHANNEL_FREQUENCY_PARAM* frequency = FrequencyOf(column)) {
    long long f = 0;
    frequency->GetCellFrequency(f, row);  // an undefined spacing code shows the band base
    return as_cell(f);
  }
  return C_CELL_TABLE_PARAM::GetCellValue(row, column);
}

void C_CONVENTIONAL_PERSONALITIES_TABLE::SetCellValue(int value, int row, int column) {
  if (!RowInCapacity(row)) return;
  if (C_CHANNEL_FREQUENCY_PARAM* frequency = FrequencyOf(column)) {
    // One write changes two cells, the count and the spacing code of that direction, which is why
    // writing column 1 also alters column 12.
    if (Cell(row, column)) frequency->SetCellFrequency(value, row);
    return;
  }
  C_CELL_TABLE_PARAM::SetCellValue(value, row, column);
}

std::string C_CONVENTIONAL_PERSONALITIES_TABLE::GetCellText(int row, int column) const {
  if (column != ALIAS || !RowInCapacity(row)) return std::string();
  return C_CELL_TABLE_PARAM::GetCellText(row, column);
}

void C_CONVENTIONAL_PERSONALITIES_TABLE::SetCellText(const std::string& text, int row, int column) {
  if (column == ALIAS && RowInCapacity(row)) C_CELL_TABLE_PARAM::SetCellText(text, row, column);
}

void C_CONVENTIONAL_PERSONALITIES_TABLE::GetCellRange(int& min, int& max, int& step, int row, int column,
                                                      bool report) {
  // For a row beyond capacity min, max and step stay as the caller set them, so callers initialise
  // them first, as ResetRow does.
  if (!RowInCapacity(row)) return;
  if (C_CHANNEL_FREQUENCY_PARAM* frequency = FrequencyOf(column)) {
    frequency->GetRange(min, max, step, report);
    return;
  }
  C_CELL_TABLE_PARAM::GetCellRange(min, max, step, row, column, report);
}

int C_CONVENTIONAL_PERSONALITIES_TABLE::TestCellValue(int value, int row, int column, bool report) {
  if (!RowInCapacity(row)) return STATUS_OUT_OF_RANGE;
  if (C_CHANNEL_FREQUENCY_PARAM* frequency = FrequencyOf(column)) return frequency->TestValue(value, report);
  return C_CELL_TABLE_PARAM::TestCellValue(value, row, column, report);
}

int C_CONVENTIONAL_PERSONALITIES_TABLE::TestCellText(const std::string& text, int row, int column, bool report) {
  // The status starts as a refusal, so another column, a missing cell and a text that is too long
  // all fail alike. The cell tests without reporting because it was created with NO_FIELD; the
  // report below names the list's own field.
  int status = STATUS_OUT_OF_RANGE;
  C_PARAM* cell = column == ALIAS && RowInCapacity(row) ? Cell(row, column) : nullptr;
  if (cell && static_cast<int>(text.size()) <= LONGEST_ALIAS_TEXT) status = cell->TestText(text, false);
  if (report) report_field_status(status, GetField());
  return status;
}

int C_CONVENTIONAL_PERSONALITIES_TABLE::CheckCell(int row, int column, bool report) {
  C_PARAM* cell = RowInCapacity(row) ? Cell(row, column) : nullptr;
  if (!cell) return 0;
  if (const C_CHANNEL_FREQUENCY_PARAM* frequency = FrequencyOf(column)) {
    // The frequency fails for a count the count cell cannot hold, which stands for a frequency no
    // channel reaches (an older file's channel of another band), and for a spacing code that names
    // no spacing (the 2-bit field can hold a code the radio does not define); the report names
    // the frequency.
    if (!cell->Check(false)) {
      if (report) frequency->ReportBeyondCounts();
      return 0;
    }
    long long f = 0;
    // A code of 3 fits the spacing cell's range of 0 to 3 but has no spacing, so it is this return
    // value, not the frequency itself, that decides.
    if (frequency->GetCellFrequency(f, row)) return 1;
    if (report) report_field_status(STATUS_OUT_OF_RANGE, frequency->GetField());
    return 0;
  }
  return C_CELL_TABLE_PARAM::CheckCell(row, column, report);
}

// In a record check the list is judged as a whole, every cell by CheckCell.
int C_CONVENTIONAL_PERSONALITIES_TABLE::CheckItem(bool report) {
  return Check(report) ? STATUS_VALID : STATUS_OUT_OF_RANGE;
}

// --- coding ---------------------------------------------------------------------------------------

bool C_CONVENTIONAL_PERSONALITIES_TABLE::DecodableFamilyCount() {
  return DecodableWithin(Capacity(), "more conventional channels than the radio can hold");
}

void C_CONVENTIONAL_PERSONALITIES_TABLE::DecodeColumnsFromRow(int first_column, C_CURSOR& cursor, int first_row) {
  if (DecodableFamilyCount()) C_CELL_TABLE_PARAM::DecodeColumnsFromRow(first_column, cursor, first_row);
}

void C_CONVENTIONAL_PERSONALITIES_TABLE::DecodeColumns(int first_column, int last_column, C_CURSOR& cursor,
                                                       int create) {
  if (DecodableFamilyCount()) C_CELL_TABLE_PARAM::DecodeColumns(first_column, last_column, cursor, create);
}

void C_CONVENTIONAL_PERSONALITIES_TABLE::EncodeAliases(C_CURSOR& cursor, int width) const {
  const int count = GetRowCount();
  // A negative width becomes 0 here; converted straight to size_t it would turn into a huge count.
  const auto n = static_cast<std::size_t>(width < 0 ? 0 : width);
  for (int r = 0; r < count; ++r) {
    const auto* alias = dynamic_cast<const C_STRING_PARAM*>(Cell(r, ALIAS));
    if (!cursor.Room(n)) return;
    for (std::size_t i = 0; i < n; ++i) {
      // The alias's own bytes (a decoded alias keeps what stood behind its text), zeros beyond.
      const bool held = alias && i < static_cast<std::size_t>(alias->GetMaxLength());
      // With a width of 14 and a maximum length of 10, bytes 0 to 9 come from the buffer and bytes
      // 10 to 13 are zero.
      cursor.Poke(i, held ? static_cast<std::uint8_t>(alias->Buffer()[i]) : 0);
    }
    cursor.Advance(n);
  }
}

// --- older formats ----------------------------------------------------------------------------------

void C_CONVENTIONAL_PERSONALITIES_TABLE::ImportOld(const std::uint8_t* entries, std::size_t size, int entry_bytes,
                                                   bool with_data_channel) {
  const int count = GetRowCount();
  int filled = 0;
  for (int r = 0; r < count && entries != nullptr; ++r) {
    const std::size_t end = static_cast<std::size_t>(r + 1) * static_cast<std::size_t>(entry_bytes);
    // With 60 bytes of 28-byte entries, rows 0 and 1 end at 28 and 56, and row 2 would end at 84,
    // so the import stops with two rows.
    if (end > size) break;
    const std::uint8_t* entry = entries + static_cast<std::size_t>(r) * static_cast<std::size_t>(entry_bytes);
    // The setters below need cells to write to, and fields not taken from the older entry, such as
    // the channel number and PL_LOCK, keep the starting values given here.
    CreateRow(r);
    receive_frequency.SetCellFrequency(old_value(entry + 0), r);
    transmit_frequency.SetCellFrequency(old_value(entry + 4), r);
    const long long tx_pl = old_value(entry + 16);
    const long long rx_pl = old_value(entry + 20);
    SetCellValue(as_cell(tx_pl), r, TX_PL);
    SetCellValue(as_cell(rx_pl), r, RX_PL);
    // The flag is derived from the codes: one in either direction turns it on, so codes 0 and 12
    // give 1, while 0 and 0 give 0.
    SetCellValue((tx_pl != 0 || rx_pl != 0) ? 1 : 0, r, PL_ENABLE);
    SetCellValue(as_cell(old_value(entry + 24)), r, MONITOR);
    // The sense is reversed: an old 0 becomes 1 and anything else becomes 0.
    SetCellValue(old_value(entry + 8) == 0 ? 1 : 0, r, TX_POWER);
    // Offset 28 lies inside a 32-byte entry but past the end of a 28-byte one, where it would read
    // the next entry or run beyond the buffer.
    if (with_data_channel) SetCellValue(as_cell(old_value(entry + 28)), r, DATA_CHANNEL);
    filled = r + 1;
  }
  // Without this the rows past the last whole entry would still count although nothing was
  // imported into them.
  if (filled < count) SetRowCount(filled);
}

void C_CONVENTIONAL_PERSONALITIES_TABLE::ImportOld512(const std::uint8_t* entries, std::size_t size) {
  ImportOld(entries, size, OLD_512_ENTRY_BYTES, false);
}

void C_CONVENTIONAL_PERSONALITIES_TABLE::ImportOld768(const std::uint8_t* entries, std::size_t size) {
  ImportOld(entries, size, OLD_768_ENTRY_BYTES, true);
}
