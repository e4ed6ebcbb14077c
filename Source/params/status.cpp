/*
 * Turns test statuses into message boxes and keeps the user's answer. A report takes its range
 * line from the innermost C_REPORTED_RANGE guard and its list of involved fields from error_list,
 * which it clears at the end. report_error_list in mode 4 drives the same reports indirectly: it
 * has each listed item check itself, passes more_entries_follow in and reads last_report_answer
 * back to decide whether to go on. Both are plain globals, so the order in which they are set,
 * used up and read matters.
 */
#include "params/status.h"

#include <utility>
#include <vector>

#include "params/field_info.h"
#include "params/param.h"
#include "services/config.h"
#include "services/message_numbers.h"
#include "services/messages.h"

int more_entries_follow = 0;
short last_report_answer = 0;

namespace {

// The innermost living guard, or null. It points at the guard object itself, so guards must end in
// the reverse order of their creation, as local variables do.
const C_REPORTED_RANGE* reported_range = nullptr;

// The Chinese twins of the two built-in texts, in the GB2312 code page.
constexpr const char* BAD_LANGUAGE_EN = "Not supported Language\n";
constexpr const char* TOO_MANY_CHINESE_EN = "Support Max 5 Chinese words or 4 Chineses with 6 English letters !\n";
// "不支持该语言\n"
constexpr const char* BAD_LANGUAGE_CH = "\xB2\xBB\xD6\xA7\xB3\xD6\xB8\xC3\xD3\xEF\xD1\xD4\n";
// "最多支持5个汉字或4个汉字加6个英文字母！\n"
constexpr const char* TOO_MANY_CHINESE_CH =
    "\xD7\xEE\xB6\xE0\xD6\xA7\xB3\xD6" "5" "\xB8\xF6\xBA\xBA\xD7\xD6\xBB\xF2" "4" "\xB8\xF6\xBA\xBA\xD7\xD6\xBC\xD3"
    "6" "\xB8\xF6\xD3\xA2\xCE\xC4\xD7\xD6\xC4\xB8\xA3\xA1\n";

short answer_of(bool ok) { return ok ? KIT_ANSWER_OK : 0; }

// The statuses whose report is a plain message box, with its message.
struct PLAIN_REPORT {
  int status;
  int message;
};
constexpr PLAIN_REPORT PLAIN_REPORTS[] = {{STATUS_OFF_STEP, MSG_OFF_GRID},
                                          {STATUS_NOTICE, MSG_NOTICE},
                                          {STATUS_MESSAGE_123, MSG_STATUS_8},
                                          {STATUS_MESSAGE_124, MSG_STATUS_9}};

// One line for each record whose checksum does not match its data.
std::string damaged_records_text(const std::vector<int>& types) {
  // The line break goes in front of every line but the first, so the text neither starts nor ends
  // with one.
  std::string text;
  for (const int type : types) {
    if (!text.empty()) text += '\n';
    text += type == NO_RECORD_TYPE ? message_text(MSG_HEADER_DAMAGED)
                                   : format_message(message_text(MSG_RECORD_DAMAGED), {type});
  }
  return text;
}

}  // namespace

const char* bad_language_text(const std::string& language) {
  return language == "ch" ? BAD_LANGUAGE_CH : BAD_LANGUAGE_EN;
}

const char* too_many_chinese_text(const std::string& language) {
  return language == "ch" ? TOO_MANY_CHINESE_CH : TOO_MANY_CHINESE_EN;
}

C_REPORTED_RANGE::C_REPORTED_RANGE(int field, std::string minimum, std::string maximum, std::string step, int also,
                                   int viewed)
    : field_(field),
      also_(also),
      viewed_(viewed),
      minimum_(std::move(minimum)),
      maximum_(std::move(maximum)),
      step_(std::move(step)),
      previous_(reported_range) {
  // previous_ has already taken the old pointer in the initializer list; setting this any earlier
  // would make the guard its own predecessor.
  reported_range = this;
}

C_REPORTED_RANGE::~C_REPORTED_RANGE() { reported_range = previous_; }

int C_REPORTED_RANGE::NamedField(int field) {
  // Only the innermost guard is asked. With field 40 and viewed 41, a report for 41 names 40 and
  // one for 40 stays 40. The test for viewed_ >= 0 keeps the default -1 from matching a field of
  // -1.
  return reported_range && reported_range->viewed_ >= 0 && reported_range->viewed_ == field ? reported_range->field_
                                                                                             : field;
}

std::string C_REPORTED_RANGE::LineFor(int field) {
  const C_REPORTED_RANGE* range = reported_range;
  // A guard that lacks either bound adds no line, even when it names the field.
  if (!range || (range->field_ != field && range->also_ != field) || range->minimum_.empty() || range->maximum_.empty()) return {};
  // The line brings its own leading break, so callers append it directly to a message, and an
  // empty answer leaves no blank line behind.
  std::string line(1, '\n');
  if (range->minimum_ == range->maximum_) {
    // One value allowed: named once, whatever the step.
    line += format_message(message_text(MSG_ALLOWED_VALUE), {range->minimum_});
  } else if (range->step_.empty()) {
    line += format_message(message_text(MSG_ALLOWED_RANGE), {range->minimum_, range->maximum_});
  } else {
    line += format_message(message_text(MSG_ALLOWED_RANGE_STEP), {range->minimum_, range->maximum_, range->step_});
  }
  return line;
}

namespace {
// The entry a report for a field names.
const C_FIELD_INFO& named_entry(int reported_field) {
  const int field = C_REPORTED_RANGE::NamedField(reported_field);
  need_field_prompts();
  return find_field_by_number(field);
}

// Whether further entries follow the one reported (set for this report only), and the line that
// then asks whether to show the next one.
bool take_more_entries() {
  // Reading the flag also resets it, so a later box that has no list walk behind it does not offer
  // a next entry.
  const bool more = more_entries_follow != 0;
  more_entries_follow = 0;
  return more;
}
std::string more_entries_text(bool more) {
  std::string text;
  if (more) text.append("\n").append(message_text(MSG_SHOW_NEXT));
  return text;
}
}  // namespace

void report_field_refusal(int field, int message, std::initializer_list<MSG_ARG> why) {
  // The prompt goes in first, so the values in `why` fill the message's placeholders from the
  // second on.
  std::vector<MSG_ARG> values{named_entry(field).prompt};
  values.insert(values.end(), why.begin(), why.end());
  const bool more = take_more_entries();
  last_report_answer = answer_of(show_message_text(format_message(message_text(message), values) + more_entries_text(more), more));
  if (error_list) error_list->Clear();
}

int report_field_status(int status, int reported_field) {
  // The guard's mapping is applied once for the range line here and once, from the same original
  // number, inside named_entry; passing `field` there would map it twice.
  const int field = C_REPORTED_RANGE::NamedField(reported_field);
  // Taken before the switch so that the flag is used up even by a status that shows no box.
  const bool more = take_more_entries();
  const C_FIELD_INFO& info = named_entry(reported_field);
  const bool table = info.kind == FIELD_KIND::TABLE;
  const std::string more_text = more_entries_text(more);
  int result = 1;
  switch (status) {
    case STATUS_OUT_OF_RANGE:
    case STATUS_DUPLICATE: {
      const int number = status == STATUS_DUPLICATE ? MSG_DUPLICATE : (table ? MSG_TABLE_OUT_OF_RANGE : MSG_OUT_OF_RANGE);
      // A duplicate may well lie inside the range, so naming the range would not explain the
      // refusal.
      const std::string range = status == STATUS_DUPLICATE ? std::string() : C_REPORTED_RANGE::LineFor(field);
      const std::string text = format_message(message_text(number), {info.prompt}) + range + more_text;
      last_report_answer = answer_of(show_message_text(text, more));
      break;
    }
    case STATUS_BAD_LANGUAGE:
    case STATUS_TOO_MANY_CHINESE: {
      const std::string language = configured_language();
      const char* builtin = status == STATUS_BAD_LANGUAGE ? bad_language_text(language) : too_many_chinese_text(language);
      // The built-in texts carry no placeholder: they are shown as they stand.
      last_report_answer = answer_of(show_message_text(builtin + more_text, more));
      break;
    }
    case STATUS_DEPENDENT: {
      // Described now because the list is cleared at the end of this function.
      const std::string lines = error_list ? error_list->Describe() : std::string();
      const int number = table ? MSG_TABLE_RULE_BROKEN : MSG_RULE_BROKEN;
      const std::string text =
          format_message(message_text(number), {info.prompt, "\n", "\n\n", lines, C_REPORTED_RANGE::LineFor(field)}) +
          more_text;
      last_report_answer = answer_of(show_message_text(text, more));
      break;
    }
    case STATUS_CONFIRM: {
      const std::string lines = error_list ? error_list->Describe() : std::string();
      const std::string text =
          format_message("%s\n\n%s\n%s\n", {message_text(MSG_CONFIRM_HEAD), lines, message_text(MSG_CONFIRM_TAIL)});
      // Cancel is offered here whether or not entries follow. It makes this the one status that
      // answers 0, and since last_report_answer becomes 0 as well, it also ends a mode 4 walk.
      const bool ok = show_message_text(text, true);
      last_report_answer = answer_of(ok);
      if (!ok) result = 0;
      break;
    }
    case STATUS_FIELD_LIST: {
      const std::string lines = error_list ? error_list->Describe() : std::string();
      const std::string text = format_message(
          "%s\n\n%s%s%s",
          {message_text(MSG_FIELD_LIST_HEAD), lines, more ? "\n" : "", more ? message_text(MSG_SHOW_NEXT) : ""});
      last_report_answer = answer_of(show_message_text(text, more));
      break;
    }
    default:
      // These boxes leave last_report_answer alone, so they cannot stop a list walk. STATUS_VALID
      // matches no row and shows nothing.
      for (const PLAIN_REPORT& plain : PLAIN_REPORTS) {
        if (plain.status == status) message_box_format(plain.message, 0);
      }
      break;
  }
  if (error_list) error_list->Clear();
  return result;
}

void report_error_list(int mode, C_ERROR_LIST& list) {
  // A list that names no field but records that failed their checksum says which records: the
  // user is not left with an empty answer. Kept aside, as the checks below may clear the list.
  const std::vector<int> damaged = list.Entries().empty() ? list.DamagedRecords() : std::vector<int>();
  if (mode == 0) {
    const std::string head = message_text(MSG_FIELD_LIST_HEAD);
    const std::string more_text = message_text(MSG_SHOW_NEXT);
    const auto& entries = list.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // With three entries the first two boxes ask about a next one and the third does not.
      const bool more = i + 1 < entries.size();
      const std::string text = format_message(
          "%s\n\n%s%s%s", {head, C_ERROR_LIST::DescribeEntry(entries[i].Field()), more ? "\n" : "", more ? more_text : ""});
      if (!show_message_text(text, more)) break;
    }
  } else if (mode == 4) {
    // Work on a copy: the checks report, and reports clear error_list, which may be this list.
    const std::vector<C_ERROR_ENTRY> entries = list.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const C_ERROR_ENTRY& entry = entries[i];
      const C_FIELD_INFO& info = find_field_by_number(entry.Field());
      // An entry without a known kind or without an item to check cannot be tested again.
      if (info.kind == 0 || info.edit_item == nullptr) continue;
      // Has to be set before the check, as the report inside the check is what uses it up.
      more_entries_follow = i + 1 < entries.size() ? 1 : 0;
      // Only a box shown for this entry may end the walk: forget the answer of earlier boxes.
      last_report_answer = KIT_ANSWER_OK;
      // Row -1 marks an entry for the whole field, as queue_field adds them; other entries are
      // checked as single cells.
      if (entry.Row() == -1) {
        info.edit_item->Check(true);
      } else {
        info.edit_item->CheckCell(entry.Row(), entry.Column(), true);
      }
      if (last_report_answer == 0) break;
    }
    // A check that passes shows no box and leaves the flag set. If the first of two entries passes
    // and the second is skipped, it would still be 1 here and the next unrelated report would
    // offer another entry.
    more_entries_follow = 0;
  }
  if ((mode == 0 || mode == 4) && !damaged.empty()) show_message_text(MSG_ERROR, damaged_records_text(damaged), false);
  list.Clear();
}
