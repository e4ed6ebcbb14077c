#include "personality/address_book.h"

#include <algorithm>

#include "params/numbering_support.h"
#include "params/rule_support.h"
#include "params/status.h"

namespace {
constexpr int DEFAULT_TEXT_LENGTH = 14;
}  // namespace

C_ADDRESS_BOOK::C_ADDRESS_BOOK(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(carried_word(owner)),
      type(owner, TYPE),
      row_count(owner, NO_FIELD, 0, C_ADDRESS_BOOK_TABLE::MAX_ROWS, 1, 0xFF, 0),
      max_number_of_entries(owner, FIELD::MAX_NUMBER_OF_ENTRIES, 0, C_ADDRESS_BOOK_TABLE::MAX_ROWS, 1, 0xFF, 0),
      shortform_dial_string_size(owner, FIELD::SHORTFORM_DIAL_STRING_SIZE, 0, MAX_TEXT_LENGTH, 1, 0xFF,
                                 DEFAULT_TEXT_LENGTH),
      shortform_alphnum_name_size(owner, FIELD::SHORTFORM_ALPHNUM_NAME_SIZE, 0, MAX_TEXT_LENGTH, 1, 0xFF,
                                  DEFAULT_TEXT_LENGTH),
      table(owner, &row_count, FIELD::ADDRESS_BOOK),
      checksum(owner) {
  // The form from codeplug version 7; below it the place holds an older list (see Decode).
  layout_.Length(length)                           // +0-1
      .Type(2, type)
      .Item(3, row_count).NotCopied()              // as many as EntriesForVersion answers
      .Held(3, max_number_of_entries).NotCopied()  // read from the same byte
      .Item(4, shortform_dial_string_size)
      .Item(5, shortform_alphnum_name_size)
      .List(6, table).NotCopied()                  // dial string, name and ring tone an entry
      .Checksum(6, checksum);                      // behind the entries
}

void C_ADDRESS_BOOK::CopyRecord(const C_BLOCK& other) {
  C_BLOCK::CopyRecord(other);
  const auto& o = static_cast<const C_ADDRESS_BOOK&>(other);
  table.CopyWithReserved(o.table);
  row_count.SetMax(o.row_count.GetMax());
  row_count.CopyFrom(o.row_count);
  max_number_of_entries.SetMax(o.max_number_of_entries.GetMax());  // the family's limit
  max_number_of_entries.CopyFrom(o.max_number_of_entries);
}

int C_ADDRESS_BOOK::NumberLength() const {
  return std::clamp(shortform_dial_string_size.GetValue(), 0, MAX_TEXT_LENGTH);
}

int C_ADDRESS_BOOK::NameLength() const {
  return std::clamp(shortform_alphnum_name_size.GetValue(), 0, MAX_TEXT_LENGTH);
}

void C_ADDRESS_BOOK::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const int version = document_version(owner_);
  table.DeleteAllRows();
  const std::size_t start = cursor.Position();
  length.Decode(cursor);  // +0-1
  type.Decode(cursor);    // +2
  if (decode_aborted()) return;
  if (version >= 7) {
    if (type.TestValue(type.GetValue(), false) != STATUS_VALID) return;  // abandons the decode
    row_count.SetMax(table.RowLimit());
    row_count.Decode(cursor);  // +3, the number of entries
    max_number_of_entries.SetValue(row_count.GetValue());
    table.SetReservedEntries(row_count.GetValue());
    shortform_dial_string_size.Decode(cursor);   // +4
    shortform_alphnum_name_size.Decode(cursor);  // +5
    if (decode_aborted()) return;
    if (shortform_dial_string_size.GetValue() > MAX_TEXT_LENGTH ||
        shortform_alphnum_name_size.GetValue() > MAX_TEXT_LENGTH) {
      set_decode_abort("address book texts longer than an entry can hold");
      return;
    }
    table.DecodeRows(cursor, NumberLength(), NameLength());  // +6
    checksum.DecodeChecksum(start, cursor);
    return;
  }
  const int old_type = type.GetValue();
  type.SetValue(TYPE);  // the older lists are written back as the current one
  if (old_type != OLD_NUMBERS_TYPE && old_type != OLD_NAMES_TYPE) return;  // no list: left empty
  row_count.Decode(cursor);  // +3
  table.DecodeOldRows(cursor, old_type);
  max_number_of_entries.SetValue(row_count.GetValue());
  table.SetReservedEntries(row_count.GetValue());
  shortform_dial_string_size.SetValue(DEFAULT_TEXT_LENGTH);
  shortform_alphnum_name_size.SetValue(DEFAULT_TEXT_LENGTH);
  checksum.DecodeChecksum(start, cursor);
}


int C_ADDRESS_BOOK::EntriesForVersion(int version) const {
  const int reserved = std::min(max_number_of_entries.GetValue(), table.RowLimit());
  int entries = std::max(table.GetRowCount(), reserved);
  if (version < 12) entries = std::min(entries, C_ADDRESS_BOOK_TABLE::OLD_VERSION_ENTRIES);
  return entries;
}

void C_ADDRESS_BOOK::EncodeForVersion(C_CURSOR& cursor, int version) {
  // The image reserves its entries: empty entries fill the list up to them, and stay in it. They
  // take this record's text lengths, whatever personality is being edited. A list longer than the
  // radio family allows, which validation refuses, keeps its rows: none is built over them.
  const int reserved = std::min(max_number_of_entries.GetValue(), table.RowLimit());
  for (int count = table.GetRowCount(); count < reserved && !LongerThanTheFamilyAllows(); ++count) {
    table.CreateRowWithLengths(count, NumberLength(), NameLength());
    table.SetRowCount(count + 1);
  }
  const int entries = EntriesForVersion(version);
  length.SetValue(SizeForVersion(version, false));
  checksum.Begin();
  const std::size_t start = cursor.Position();
  length.Encode(cursor);  // +0-1
  type.Encode(cursor);    // +2
  C_BYTE_PARAM entry_count(owner_, NO_FIELD, 0, 255, 1, 0xFF, entries);
  entry_count.Encode(cursor);                  // +3
  shortform_dial_string_size.Encode(cursor);   // +4
  shortform_alphnum_name_size.Encode(cursor);  // +5
  for (int r = 0; r < entries; ++r) {          // +6
    NUMBERING::encode_fixed_text(cursor, table.GetCellText(r, C_ADDRESS_BOOK_TABLE::NUMBER), NumberLength());
    NUMBERING::encode_fixed_text(cursor, table.GetCellText(r, C_ADDRESS_BOOK_TABLE::NAME), NameLength());
    table.UsedCell(r, C_ADDRESS_BOOK_TABLE::RING_TONE).Encode(cursor);
  }
  checksum.EncodeChecksum(start, cursor);
}

int C_ADDRESS_BOOK::SizeForVersion(int version, bool with_headers) {
  return 4 + (NumberLength() + NameLength() + 1) * EntriesForVersion(version) + (with_headers ? 4 : 0);
}

bool C_ADDRESS_BOOK::LongerThanTheFamilyAllows() const { return row_count.GetValue() > table.RowLimit(); }

int C_ADDRESS_BOOK::Validate(bool, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &row_count, &shortform_dial_string_size, &shortform_alphnum_name_size},
                            list);
  // A list longer than the radio family allows (after a change of family) cannot be written.
  if (LongerThanTheFamilyAllows() || !table.Check(false)) {
    valid = 0;
    if (list) list->Add(FIELD::ADDRESS_BOOK, 1, -1, -1);
  }
  valid &= ValidateItems({&checksum}, list);
  return valid;
}

int C_ADDRESS_BOOK::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&length, &type}, tally);
  if (LongerThanTheFamilyAllows()) {
    tally.Item(STATUS_OUT_OF_RANGE);  // more entries than the radio holds: no message of its own
  } else {
    CheckItems({&row_count}, tally);
  }
  CheckItems({&shortform_dial_string_size, &shortform_alphnum_name_size, &checksum}, tally);
  tally.Item(table.Check(false) ? STATUS_VALID : STATUS_OUT_OF_RANGE);
  return tally.Answer();
}
