#include "personality/address_book.h"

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
      table(owner, &row_count, FIELD::ADDRESS_BOOK, &max_number_of_entries, &shortform_dial_string_size,
            &shortform_alphnum_name_size),
      checksum(owner) {
  // The form from codeplug version 7, written for every target; below it the place holds an
  // older list (see Decode).
  layout_.Length(length)                              // +0-1
      .Type(2, type)
      .Item(3, row_count)                             // written as the entries written
      .Held(3, max_number_of_entries).NotValidated()  // read from the same byte
      .Item(4, shortform_dial_string_size)
      .Item(5, shortform_alphnum_name_size)
      .ListForVersion(6, table).CheckedAsItem()       // dial string, name and ring tone an entry
      .Checksum(6, checksum);                         // behind the entries
}

void C_ADDRESS_BOOK::CopyRecord(const C_BLOCK& other) {
  C_BLOCK::CopyRecord(other);
  const auto& o = static_cast<const C_ADDRESS_BOOK&>(other);
  row_count.SetMax(o.row_count.GetMax());
  max_number_of_entries.SetMax(o.max_number_of_entries.GetMax());  // the family's limit
}

void C_ADDRESS_BOOK::Decode(C_CURSOR& cursor) {
  if (document_version(owner_) >= 7) {
    C_BLOCK::Decode(cursor);
    return;
  }
  if (decode_aborted()) return;
  table.DeleteAllRows();
  const std::size_t start = cursor.Position();
  length.Decode(cursor);  // +0-1
  type.Decode(cursor);    // +2
  if (decode_aborted()) return;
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

void C_ADDRESS_BOOK::EncodeForVersion(C_CURSOR& cursor, int version) {
  // The image reserves its entries: empty entries fill the list up to them, and stay in it. The
  // count byte tells the entries written, which an older target or a list longer than the radio
  // family allows (which validation refuses) may hold fewer of than the rows; the rows stay.
  table.FillReservedEntries();
  const int rows = row_count.GetValue();
  row_count.SetValue(table.EntriesForVersion(version));
  C_BLOCK::EncodeForVersion(cursor, version);
  row_count.SetValue(rows);
}

int C_ADDRESS_BOOK::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&length, &type}, tally);
  if (table.LongerThanTheFamilyAllows()) {
    tally.Item(STATUS_OUT_OF_RANGE);  // more entries than the radio holds: no message of its own
  } else {
    CheckItems({&row_count}, tally);
  }
  CheckItems({&shortform_dial_string_size, &shortform_alphnum_name_size, &checksum}, tally);
  tally.Item(table.Check(false) ? STATUS_VALID : STATUS_OUT_OF_RANGE);
  return tally.Answer();
}
