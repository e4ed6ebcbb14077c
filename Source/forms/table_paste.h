#pragma once
// Pasting clipboard text into the address book. Each line of the text is a dial string, a tab, a
// name, a tab and a ring tone (0 to 3; any other number gives 0); the two texts take up to 20
// characters of A-Z, a-z, 0-9, '*', '#' and space, and the dial string is upper-cased. A line may
// end after any part. Lines end at carriage returns and line feeds; empty lines and lines without
// a dial string add nothing.
//
// The text is untrusted: a line with a text over 20 characters, a character outside the set
// (control characters, half or whole double-byte characters), or a ring tone that is no number is
// refused as a whole, never cut into a different entry.

#include <functional>
#include <string>
#include <string_view>

class C_ADDRESS_BOOK_TABLE;

struct PASTE_LINE {
  enum KIND { NOTHING, ENTRY, REFUSED };
  KIND kind = NOTHING;
  std::string number;  // upper case
  std::string name;
  int ring_tone = 0;
};

PASTE_LINE parse_paste_line(std::string_view line);

// Calls `line` for each non-empty line of the text, in order, while it answers true.
void for_each_paste_line(std::string_view text, const std::function<bool(std::string_view)>& line);

struct PASTE_RESULT {
  int added = 0;    // rows appended
  int refused = 0;  // lines the parser or the table's cell tests refused
};

// Appends a row to the table for each entry of the text, until the table refuses a row (it shows
// its full-table message). A line whose texts the table's cells refuse (a dial string longer than
// the address book's length, say) adds no row. When any line was refused, the table's message
// for a refused cell is shown once at the end. `row_added` hears each row appended.
PASTE_RESULT paste_into_address_book(C_ADDRESS_BOOK_TABLE& table, std::string_view text,
                                     const std::function<void(int row)>& row_added = {});
