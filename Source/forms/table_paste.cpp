#include "forms/table_paste.h"

#include "params/address_book_table.h"
#include "services/field_numbers.h"
#include "params/status.h"
#include "platform/ascii.h"

namespace {

constexpr std::size_t TEXT_LIMIT = C_ADDRESS_BOOK_TABLE::TEXT_LIMIT;
constexpr int LOWEST_RING_TONE = 0, HIGHEST_RING_TONE = 3;

bool in_text_set(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '#' ||
         c == ' ';
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Reads a text of the set from `at`; answers false when it runs over the limit.
bool read_text(std::string_view line, std::size_t& at, std::string& text) {
  const std::size_t start = at;
  while (at < line.size() && in_text_set(line[at])) ++at;
  if (at - start > TEXT_LIMIT) return false;
  text.assign(line.substr(start, at - start));
  return true;
}

// Past the end of a text: the line ends (true, at the end), or a tab follows and blanks after it
// are skipped. Anything else leaves `at` on the stray character.
bool read_separator(std::string_view line, std::size_t& at) {
  if (at == line.size()) return true;
  if (line[at] != '\t') return false;
  while (at < line.size() && is_blank(line[at])) ++at;
  return true;
}

// A decimal number with an optional sign, blanks around it; far too long numbers count as out of
// the ring tones' range without being converted.
bool read_ring_tone(std::string_view line, std::size_t at, int& ring_tone) {
  bool negative = false;
  if (at < line.size() && (line[at] == '+' || line[at] == '-')) negative = line[at++] == '-';
  long long value = 0;
  std::size_t digits = 0;
  for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at, ++digits) {
    if (value < 1000) value = value * 10 + (line[at] - '0');
  }
  while (at < line.size() && is_blank(line[at])) ++at;
  if (digits == 0 || at != line.size()) return false;
  if (negative) value = -value;
  ring_tone = value >= LOWEST_RING_TONE && value <= HIGHEST_RING_TONE ? static_cast<int>(value) : 0;
  return true;
}

}  // namespace

PASTE_LINE parse_paste_line(std::string_view line) {
  PASTE_LINE result;
  std::size_t at = 0;
  const auto refuse = [&result] {
    result = PASTE_LINE{};
    result.kind = PASTE_LINE::REFUSED;
    return result;
  };
  if (!read_text(line, at, result.number)) return refuse();
  if (result.number.empty()) {
    // No dial string: a line that starts with its tab adds nothing, a stray character is refused.
    return at == line.size() || line[at] == '\t' ? result : refuse();
  }
  result.number = ascii_upper(result.number);
  result.kind = PASTE_LINE::ENTRY;
  if (!read_separator(line, at)) return refuse();
  if (!read_text(line, at, result.name)) return refuse();
  if (!read_separator(line, at)) return refuse();
  if (at < line.size() && !read_ring_tone(line, at, result.ring_tone)) return refuse();
  return result;
}

void for_each_paste_line(std::string_view text, const std::function<bool(std::string_view)>& line) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start && !line(text.substr(start, end - start))) return;
    start = end + 1;
  }
}

PASTE_RESULT paste_into_address_book(C_ADDRESS_BOOK_TABLE& table, std::string_view text,
                                     const std::function<void(int row)>& row_added) {
  using TABLE = C_ADDRESS_BOOK_TABLE;
  PASTE_RESULT result;
  for_each_paste_line(text, [&](std::string_view line) {
    const PASTE_LINE entry = parse_paste_line(line);
    if (entry.kind == PASTE_LINE::NOTHING) return true;
    if (entry.kind == PASTE_LINE::REFUSED) {
      ++result.refused;
      return true;
    }
    if (!table.InsertRow(-1)) return false;  // full: the table has said so
    const int row = table.GetRowCount() - 1;
    bool accepted = table.TestCellText(entry.number, row, TABLE::NUMBER, false) == STATUS_VALID &&
                    table.TestCellText(entry.name, row, TABLE::NAME, false) == STATUS_VALID;
    if (accepted) {
      // The cells cut texts longer than the book's lengths: a cut text would be another entry.
      table.SetCellText(entry.number, row, TABLE::NUMBER);
      table.SetCellText(entry.name, row, TABLE::NAME);
      accepted = table.GetCellText(row, TABLE::NUMBER) == entry.number && table.GetCellText(row, TABLE::NAME) == entry.name;
    }
    if (!accepted) {
      // Take the new last row back as the table's own failed insertion does: without the
      // whole-table check of a deletion, which an earlier bad row could make refuse.
      for (int c = 0; c < TABLE::COLUMNS; ++c) table.ClearCell(row, c);
      table.DestroyRow(row);
      table.SetRowCount(row);
      ++result.refused;
      return true;
    }
    table.SetCellValue(entry.ring_tone, row, TABLE::RING_TONE);
    ++result.added;
    if (row_added) row_added(row);
    return true;
  });
  if (result.refused > 0) report_field_status(STATUS_OUT_OF_RANGE, FIELD::ADDRESS_BOOK);
  return result;
}
