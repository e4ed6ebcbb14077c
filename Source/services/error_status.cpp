/*
 * Holds the last failure as two numbers and turns them into message numbers only when Show runs.
 * Each number is looked up in its own table, so a title and a text are chosen independently. A
 * later Set overwrites the pair, so the box shows the most recent failure.
 */
#include "services/error_status.h"

#include "services/busy.h"
#include "services/message_numbers.h"
#include "services/messages.h"

C_ERROR_STATUS error_status;

namespace {

struct KEY_MESSAGE {
  std::int32_t key;
  std::int16_t message;
};

// Rows need not be in ascending order, but the -1 row must stay last, since the search stops there
// and would never reach a row after it.
constexpr KEY_MESSAGE category_table[] = {
    {0, MSG_NO_ERROR}, {1, MSG_FILE_ERROR}, {2, MSG_MEMORY_ERROR}, {3, MSG_ERROR_3},
    {4, MSG_RADIO_MISMATCH}, {5, MSG_LINK_ERROR}, {6, MSG_FILE_ERROR}, {7, MSG_ERROR_7},
    {8, MSG_ERROR_8}, {10, MSG_ERROR_10}, {9, MSG_ERROR}, {-1, MSG_ERROR},
};

constexpr KEY_MESSAGE code_table[] = {
    {0, MSG_NO_ERROR}, {1, MSG_OPEN_FAILED}, {2, MSG_NOT_FOUND}, {3, MSG_READ_FAILED},
    {4, MSG_WRITE_FAILED}, {5, MSG_CLOSE_FAILED}, {6, MSG_BAD_FORMAT}, {8, MSG_OUT_OF_MEMORY},
    {9, MSG_NO_LINK}, {10, MSG_ERROR_CODE_10}, {11, MSG_ERROR_CODE_11}, {12, MSG_ERROR_CODE_12},
    {13, MSG_ERROR_CODE_13}, {14, MSG_DATA_INVALID}, {15, MSG_NETWORK_INVALID},
    {16, MSG_PERSONALITY_INVALID}, {17, MSG_REFUSED}, {18, MSG_NO_REPLY},
    {19, MSG_INCOMPLETE_REPLY}, {20, MSG_REPLY_TOO_LONG}, {21, MSG_CHECKSUM},
    {22, MSG_RADIO_REFUSAL}, {23, MSG_ERROR_CODE_23}, {25, MSG_RADIO_REFUSAL_2},
    {29, MSG_ERROR_CODE_29}, {30, MSG_ERROR_CODE_30}, {31, MSG_ERROR_CODE_31},
    {32, MSG_ERROR_CODE_32}, {33, MSG_ERROR_CODE_33}, {24, MSG_ERROR_CODE_24},
    {26, MSG_LINK_MISSING}, {27, MSG_UNEXPECTED_REPLY}, {28, MSG_UNEXPECTED_REPLY_2},
    {34, MSG_FILE_ERROR}, {35, MSG_ERROR_7}, {36, MSG_ERROR_CODE_36}, {37, MSG_VERSION_MISMATCH},
    {38, MSG_SEND_FAILED}, {39, MSG_NEWER_VERSION}, {40, MSG_OLD_FORMAT_KEYS_MISSING},
    {41, MSG_RADIO_NOT_READ}, {42, MSG_LINE_GONE}, {43, MSG_FILE_NOT_READ_BACK}, {44, MSG_RADIO_OTHER_LAYOUT},
    {-1, MSG_ERROR},
};

template <std::size_t N>
int lookup(const KEY_MESSAGE (&table)[N], int key) {
  // The first match wins, and key -1 matches whatever is left: 7 has no row in code_table and ends
  // at MSG_ERROR, while category_table gives it MSG_ERROR_7.
  for (const KEY_MESSAGE& row : table) {
    if (row.key == key || row.key == -1) return row.message;
  }
  return MSG_ERROR;
}

}  // namespace

void C_ERROR_STATUS::Set(int new_category, int new_code) {
  category = new_category;
  code = new_code;
  pending_ = true;
}

void C_ERROR_STATUS::Clear() {
  // Zero has its own row in both tables, so a cleared status reads as MSG_NO_ERROR.
  category = 0;
  code = 0;
  pending_ = false;
}

int C_ERROR_STATUS::TitleMessage(int c) { return lookup(category_table, c); }
int C_ERROR_STATUS::TextMessage(int c) { return lookup(code_table, c); }

void C_ERROR_STATUS::Show() const {
  const int title = TitleMessage(category);
  const int text = TextMessage(code);
  // Busy sections still open around the failure would keep the busy image and swallow mouse moves
  // while the box is up; their later busy_end calls then find a count of zero and do nothing.
  busy_reset();
  message_box(title, text, 0);
}
