// Clipboard text pasted into the address book of the current trunked personality, as the table's
// paste command does. Whatever the text, the book never holds more rows than it may, every row
// holds texts of the characters and lengths the parser accepts, the rows the paste reports were
// appended are there, and their cells accept what they hold.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/table_paste.h"
#include "fuzz_support.h"
#include "params/address_book_table.h"
#include "params/status.h"
#include "records/codeplug.h"

namespace {

bool allowed_text(const std::string& text) {
  if (text.size() > static_cast<std::size_t>(C_ADDRESS_BOOK_TABLE::TEXT_LIMIT)) return false;
  for (char c : text) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
                    c == '#' || c == ' ';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_reset();
  fuzz_touch();
  C_ADDRESS_BOOK_TABLE& book = edit_codeplug.mpt_working_copy.personality_data.address_book.table;
  const int before = book.GetRowCount();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int heard = 0;
  const PASTE_RESULT result = paste_into_address_book(book, text, [&](int) { ++heard; });
  const int after = book.GetRowCount();
  FUZZ_CHECK(after <= book.MaxRows(), "more rows than the book holds");
  FUZZ_CHECK(after == before + result.added && heard == result.added, "the rows appended are not the rows reported");
  for (int row = before; row < after; ++row) {
    const std::string number = book.GetCellText(row, C_ADDRESS_BOOK_TABLE::NUMBER);
    const std::string name = book.GetCellText(row, C_ADDRESS_BOOK_TABLE::NAME);
    FUZZ_CHECK(allowed_text(number) && allowed_text(name), "a pasted row holds a text the parser refuses");
    FUZZ_CHECK(book.TestCellText(number, row, C_ADDRESS_BOOK_TABLE::NUMBER, false) == STATUS_VALID &&
                   book.TestCellText(name, row, C_ADDRESS_BOOK_TABLE::NAME, false) == STATUS_VALID,
               "a pasted row holds a text its cells refuse");
  }
  return 0;
}
