#pragma once
// Test statuses and their reports. Every item test answers a status; when asked, it hands the
// status to report_field_status, which shows the message of that status for the field.

#include <string>

#include "params/error_list.h"
#include "services/messages.h"

constexpr int STATUS_OUT_OF_RANGE = 0;
constexpr int STATUS_VALID = 1;
constexpr int STATUS_OFF_STEP = 2;
constexpr int STATUS_NOTICE = 3;
constexpr int STATUS_DEPENDENT = 4;
constexpr int STATUS_DUPLICATE = 5;
constexpr int STATUS_CONFIRM = 6;
constexpr int STATUS_FIELD_LIST = 7;
constexpr int STATUS_MESSAGE_123 = 8;
constexpr int STATUS_MESSAGE_124 = 9;
constexpr int STATUS_BAD_LANGUAGE = 10;
constexpr int STATUS_TOO_MANY_CHINESE = 11;

// The kit's answer for a box closed with OK.
constexpr int KIT_ANSWER_OK = 32;

// Set by report_error_list before it re-checks an entry when more entries follow.
extern int more_entries_follow;
// The answer of the last box report_field_status showed for statuses 0, 4, 5, 6, 7, 10, 11:
// 32 for OK, 0 for Cancel.
extern short last_report_answer;

// Shows the message of a status for a field, clears error_list, and answers 0 when the user
// cancelled a confirmation question, else 1.
int report_field_status(int status, int field);

// Shows a message that a value of a field is not allowed, for a reason of its own: the message's
// first value is the field's prompt (as report_field_status names it), the further values say
// why. Clears error_list.
void report_field_refusal(int field, int message, std::initializer_list<MSG_ARG> why);

// The range of a field as its window shows it (the model's items know no units): while the guard
// lives, a report that a value of that field is not allowed (statuses 0 and 4) names the range,
// and the step when one is given; a range of one value names that value alone. A table's cell
// names its column, or the table when the table reports for its cells with the field it names
// (`also`). Guards nest; the innermost counts.
class C_REPORTED_RANGE {
 public:
  // `viewed` is the field whose value `field` shows in another form (a cell and its column in
  // binary digits): while the guard lives, a report for `viewed` names `field`, where the value
  // was entered.
  C_REPORTED_RANGE(int field, std::string minimum, std::string maximum, std::string step, int also = -1,
                   int viewed = -1);
  ~C_REPORTED_RANGE();
  C_REPORTED_RANGE(const C_REPORTED_RANGE&) = delete;
  C_REPORTED_RANGE& operator=(const C_REPORTED_RANGE&) = delete;

  // The line a report adds for the field ("" when no guard names that field).
  static std::string LineFor(int field);
  // The field a report for `field` names.
  static int NamedField(int field);

 private:
  int field_, also_, viewed_;
  std::string minimum_, maximum_, step_;
  const C_REPORTED_RANGE* previous_;
};

// Mode 0 shows the list's entries one by one; mode 4 re-checks them with reporting; other modes
// show nothing. In modes 0 and 4 a list without entries that names records whose checksum failed
// shows those records in one box. Every mode ends by clearing the list.
void report_error_list(int mode, C_ERROR_LIST& list);

// The built-in texts of statuses 10 and 11, in English or (language "ch") Chinese.
const char* bad_language_text(const std::string& language);
const char* too_many_chinese_text(const std::string& language);
