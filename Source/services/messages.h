#pragma once
// The message service: every message box of the program goes through here. Texts come by number
// from the message table of the current language (installed by the main window); the box itself
// is shown by a presenter (the kit's error reporter in the program, a script in tests).

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// One value handed to a message text: a number, a text, or nothing. A text is in the message
// table's encoding, unless it is made a text of the system (SystemText).
class MSG_ARG {
 public:
  MSG_ARG() = default;
  MSG_ARG(int v) : kind_(NUMBER), number_(v) {}
  MSG_ARG(long v) : kind_(NUMBER), number_(v) {}
  MSG_ARG(long long v) : kind_(NUMBER), number_(v) {}
  MSG_ARG(unsigned v) : kind_(NUMBER), number_(v) {}
  MSG_ARG(const char* s) : kind_(s ? TEXT : NONE), text_(s ? s : "") {}
  MSG_ARG(std::string s) : kind_(TEXT), text_(std::move(s)) {}
  MSG_ARG(std::string_view s) : kind_(TEXT), text_(s) {}
  // A text of the system (UTF-8): the name of a file, a folder or a device as the system has it,
  // or the system's own words about it. A message given one is shown in the system's characters,
  // so that the name reads as it was typed, in any script.
  static MSG_ARG SystemText(std::string s) {
    MSG_ARG value(std::move(s));
    value.system_ = true;
    return value;
  }

  bool IsNumber() const { return kind_ == NUMBER; }
  bool IsText() const { return kind_ == TEXT; }
  bool IsSystemText() const { return kind_ == TEXT && system_; }
  bool IsNone() const { return kind_ == NONE; }
  long long Number() const { return number_; }
  const std::string& Text() const { return text_; }

 private:
  enum KIND { NONE, NUMBER, TEXT };
  KIND kind_ = NONE;
  long long number_ = 0;
  std::string text_;
  bool system_ = false;
};

// The longest text a message box shows. A longer message shortens the texts put into it, never its
// own words: a text of the system (a path) keeps its start and its end with an ellipsis between,
// another text its whole lines that fit (or the whole words of its first line). Only a message
// whose own words leave no room is itself shortened so; a word is cut only when it alone is longer.
constexpr std::size_t MESSAGE_TEXT_LIMIT = 1023;

// Formats a printf-style text with the values given. Message texts come from a data file, so
// each conversion is checked against the value it consumes: a conversion without a value, or
// with a value of the other kind, is copied literally instead of being formatted.
std::string format_message(std::string_view format, std::span<const MSG_ARG> values);
std::string format_message(std::string_view format, std::initializer_list<MSG_ARG> values);

// What shows a box. Answers true when OK was pressed. The caption is in the message table's
// encoding; so is the text, unless system_text is set: then it is a text of the system (UTF-8),
// as a message that names a file is.
class MESSAGE_PRESENTER {
 public:
  virtual ~MESSAGE_PRESENTER() = default;
  virtual bool Present(const std::string& caption, const std::string& text, bool ok_cancel, bool system_text) = 0;
};

// Installs the presenter (null restores the default, which writes the text to standard error
// and answers OK). Answers the previous one.
MESSAGE_PRESENTER* set_message_presenter(MESSAGE_PRESENTER* presenter);

// The message table of the current language.
class MESSAGE_TABLE {
 public:
  virtual ~MESSAGE_TABLE() = default;
  // The text of a message number, or null when the table has none.
  virtual const std::string* Find(int number) const = 0;
  // A text in the table's encoding as a text of the system (UTF-8).
  virtual std::string SystemText(const std::string& text) const = 0;
};

// Installs the message table (null: no table loaded). Answers the previous one.
const MESSAGE_TABLE* set_message_table(const MESSAGE_TABLE* table);
const MESSAGE_TABLE* current_message_table();

// The fixed text shown when no message table is loaded.
extern const char* const LANGUAGE_FILE_FALLBACK_TEXT;

// The text of a message number in the current table; empty when there is none.
std::string message_text(int number);

// Shows the text of message `text` formatted with the two values, with the text of message
// `title` as caption; OK and Cancel when ok_cancel is set. Answers 1 for OK, else 0. Without a
// message table the fallback text is shown with OK alone. A message given a text of the system
// is shown as a text of the system, its own words and its other values converted.
int message_box(int title, int text, int ok_cancel, const MSG_ARG& v1 = {}, const MSG_ARG& v2 = {});

// The same with the system's default caption.
int message_box_format(int text, int ok_cancel, const MSG_ARG& v1 = {}, const MSG_ARG& v2 = {});

// Shows a text that the caller has formatted itself; answers true for OK. With a title message, its
// text is the caption.
bool show_message_text(const std::string& text, bool ok_cancel);
bool show_message_text(int title, const std::string& text, bool ok_cancel);
