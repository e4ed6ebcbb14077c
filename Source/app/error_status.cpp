/*
 * Holds the last error as a category and a code, and turns them into a message box. Set and Clear
 * change the two together with the pending mark; Show looks each up in its own table, for the
 * title and the text.
 */
#include "app/error_status.h"

#include "app/busy.h"
#include "app/messages.h"

C_ERROR_STATUS error_status;

namespace {

struct KEY_MESSAGE {
  std::int32_t key;
  std::int16_t message;
};

constexpr KEY_MESSAGE category_table[] = {
    {0, 41}, {1, 42}, {2, 43}, {3, 44}, {4, 45}, {5, 46}, {6, 42}, {7, 47}, {8, 48}, {10, 49}, {9, 50}, {-1, 50},
};

constexpr KEY_MESSAGE code_table[] = {
    {0, 41},   {1, 51},   {2, 52},   {3, 53},   {4, 54},   {5, 55},   {6, 56},   {8, 57},   {9, 58},   {10, 59},
    {11, 60},  {12, 61},  {13, 62},  {14, 22},  {15, 21},  {16, 23},  {17, 63},  {18, 64},  {19, 65},  {20, 66},
    {21, 67},  {22, 68},  {23, 69},  {25, 70},  {29, 71},  {30, 72},  {31, 129}, {32, 130}, {33, 131}, {24, 73},
    {26, 74},  {27, 75},  {28, 76},  {34, 42},  {35, 47},  {36, 77},  {37, 127}, {38, 143}, {39, 155}, {40, 192}, {-1, 50},
};

// The first row that matches wins, and the row with key -1 matches whatever is left, so it must
// stay last. Code 7 has no row in code_table and gives 50.
template <std::size_t N>
int lookup(const KEY_MESSAGE (&table)[N], int key) {
  for (const KEY_MESSAGE& row : table) {
    if (row.key == key || row.key == -1) return row.message;
  }
  return 50;
}

}  // namespace

void C_ERROR_STATUS::Set(int new_category, int new_code) {
  category = new_category;
  code = new_code;
  pending_ = true;
}

void C_ERROR_STATUS::Clear() {
  category = 0;
  code = 0;
  pending_ = false;
}

int C_ERROR_STATUS::TitleMessage(int c) { return lookup(category_table, c); }
int C_ERROR_STATUS::TextMessage(int c) { return lookup(code_table, c); }

// Leaves the pending mark as it is; Clear drops it.
void C_ERROR_STATUS::Show() const {
  const int title = TitleMessage(category);
  const int text = TextMessage(code);
  busy_reset();
  message_box(title, text, 0);
}

// At least one blank follows even a text that fills its column: width 5 gives "abc" two blanks and
// "abcdef" one.
void append_padded(std::string& line, const std::string& text, int width) {
  line += text;
  const int pad = width - static_cast<int>(text.size());
  line.append(static_cast<std::size_t>(pad < 1 ? 1 : pad), ' ');
}
