// kpv_langc: builds the per-language data files of the program from their readable sources.
//
//   kpv_langc [--require-topics] <source directory> <output directory> <language>...
//
// For each language L it writes "w_dealer.L" (the windows and the message table
// "KPV_MSG_TABLE"), "kpvhlp_d.L" (help topics) and "kpvumd.L" (manual topics); every file also
// holds the window W_VERSION. Beside them it writes "field_manifest.txt", the field manifest
// (forms/field_manifest.h): a line for every field of the dictionary with its item's range, step
// and new value and the codeplug versions that offer it; the help's placeholders are filled from
// it. Texts are written in UTF-8 in the sources and stored in CP936.
// Every problem found in the sources is reported as "<file>:<line>: error: <what>"; then no file
// is written and the exit status 1 stops the build.
//
// Writing a window (windows/*.win)
// ================================
// One object a line, each child indented two spaces more than its parent; a line starting with
// '#' is a comment. A file holds one or more windows, each starting at the margin with a WINDOW
// and its name:
//
//   CLASS [STRING_ID] key=value key="text with spaces" ...
//
// Numbers are decimal or 0x hexadecimal; texts in double quotes may hold \" \\ and \n.
// Classes: WINDOW TITLE MENU_BAR PULL_DOWN_ITEM POP_UP_MENU POP_UP_ITEM PROMPT STRING INTEGER REAL
// BIGNUM TIME CHECK_BOX BUTTON GROUP COMBO_BOX SPIN_CONTROL TABLE TABLE_HEADER TABLE_RECORD TEXT
// VT_LIST SCROLL_BAR TOOL_BAR ICON BORDER SYSTEM_BUTTON MINIMIZE_BUTTON MAXIMIZE_BUTTON.
//
// Keys of every object:
//   region=left,top,right,bottom
//                 where the object lies (inclusive), relative to its parent's area: a window's
//                 inside of its frame and below its menu bar, a group's inside of its frame
//                 (a group with a text has a frame that shows the text, one without has none),
//                 any other parent's region
//   text="..."  or  text.en="..." text.ch="..."
//                 the object's text for every language, or one per language (then every
//                 language built needs its own)
//   value=N       what a button or menu item carries, a combo item's value; a command, window
//                 or event number by the name the code gives it (value=CMD_OK,
//                 value=W_CALL_TIMERS, value=EVENT_PORT_CHANGED); a BUTTON with value=CMD_OK
//                 and no classflags= is its window's default button (classflags=2: Enter
//                 presses it)
//   length=N      STRING: the longest entry in bytes (a Chinese character takes two)
//   range="..."   INTEGER, REAL, BIGNUM, TIME: the values an entry may take, as "low..high"
//                 pairs separated by commas: "0..255", "-10..10,20..30"; on a field whose item is
//                 a number (or within its spin control), the item's own range in the form's
//                 terms, as the manifest states it ("0..6.375" for fortieths of a second,
//                 "0..1000" for MHz, "00:01..13:00" for minutes:seconds; "15.0" is "15"),
//                 unless the field table gives the form its own (FORM_FACT::WINDOW_RANGE)
//   user=  compare=  extra=  help=  number=  flags=  woflags=  advanced=  status=  classflags=
//                 the other members of the stored record, as they are
//
// Rows of prompts and fields
// --------------------------
// Most of a form is a column of prompts, each with its field beside it. Write such a column as a
// ROWS block in a window (or in a group that has a region) and let the builder place it:
//
//   WINDOW W_CALL_TIMERS region=0,0,55,12
//     TITLE text.en="Call timers" text.ch="呼叫定时器"
//     ROWS at=1,1
//       CHECK_BOX WFI_CLIM_ENABLE user=callback text.en="Call time limit" text.ch="呼叫时间限制"
//       TIME WFI_CLIM range="00:01..13:00" user=callback prompt.en="Time limit:" prompt.ch="时间限制："
//       COMBO_BOX WFI_CALL_DURATION_TIMER_MODE user=callback prompt.en="Timer mode:" prompt.ch="定时方式："
//         POP_UP_ITEM WFB_0 text.en="Per call" text.ch="每次呼叫"
//         POP_UP_ITEM WFB_1 text.en="Per transmission" text.ch="每次发射"
//     BUTTON BTN_OK region=2,8,9,8 value=CMD_OK text.en="OK" text.ch="确定"
//
// ROWS [at=left,top] [gap=N]: every row puts a PROMPT "WFP_<name>" with the row's prompt at
// column `left` (its id is the field's with "WFI_", or whatever prefix it has, replaced by
// "WFP_"), and the field at column left + P + 2, where P is the widest prompt of the whole block
// in any language, a Chinese character counting two cells. Rows follow each other downwards
// from line `top` with N blank lines between them (none without gap=). A block without at=
// starts at 1,1 in a window and 1,0 in a group, or in the column of the block before it, on the
// line after its last row. That line is also where objects placed by region= may follow a
// block. Above, P is 11 ("Time limit:", "Timer mode:"), so the fields start in column 14 and the
// lines 1 to 3 are taken.
//
// Keys of a row, besides those of its object (region= is not one of them):
//   prompt="..."  or  prompt.en="..." prompt.ch="..."
//                 the row's prompt; every row needs one except a CHECK_BOX, which carries its
//                 own text (and gets no prompt unless it is given one)
//   width=N       the field's width; without it STRING takes its length + 1 (up to the right
//                 edge), INTEGER 8, REAL and BIGNUM 12, TIME 9, COMBO_BOX its widest item + 3,
//                 CHECK_BOX and BUTTON their text + 4, SPIN_CONTROL its field's width + 2, a
//                 radio GROUP its buttons, anything else the rest of the line
//   height=N      the field's height (tables, lists, texts); 1 without it
//   across=1      a radio GROUP's buttons side by side instead of one a line
// A GROUP in a row is a radio group: it holds BUTTONs "WFB_<value>", one a line (all on one line
// with across=1). Without a text it takes as many lines as it has buttons; with a text it has a
// frame, takes two lines more, and its prompt stands beside its first button. The field of a
// SPIN_CONTROL in a row fills it but for two cells at the right, for the arrows.
//
// What the builder refuses, each with its file and line:
//   - an unknown class or key, a bad number, a key where it does not belong
//   - a "WFI_" id that is neither a field of the dictionary nor one of the other object ids the
//     program knows (Source/forms/object_ids.h)
//   - an id used twice in one window: a WFI_, WFP_, WFD_, BTN_ or WFM_ id names one object of
//     its window, a WFB_ id one child of its parent
//   - an object that lies outside its parent's area (see region= above)
//   - a text wider than its object in any language: for a PROMPT its region's width (each line
//     of it), for a BUTTON or CHECK_BOX its region less 4, for a GROUP's text its width less 5, for a COMBO_BOX item the
//     box's width less 3, for the TITLE the window's width less 4, for the menu bar its items
//     with two cells each, the window's width less 3
//   - a text given for some languages but not for all of them
//   - a SPIN_CONTROL without exactly one INTEGER, REAL or TIME field
//   - texts, names and nesting beyond what the window file stores
//   - a window of the window table that has no source and is not listed in windows/to_come.txt,
//     and a window listed there that has a source
//
// Other sources
// =============
//   messages.txt   "<NAME>" of a message of services/message_numbers.h, then indented "en: text"
//                  and "ch: text" lines; every message there needs a text in each language built,
//                  and its texts take the same printf values
//   help.txt, help/*.txt, manual.txt
//                  "topic <NAME> <context number>" then indented "en.title:", "ch.title:",
//                  "en:" and "ch:" lines (body lines are joined with line breaks); a title takes
//                  at most 256 characters, and two topics of one file (the help topics of
//                  help.txt and help/ together, or the manual) never share a name; a help
//                  line takes at most the help window's 70 columns (HELP_TEXT_COLUMNS, a
//                  Chinese character counting two) with its placeholders filled
// A text is stored whole or refused: a line holding a NUL byte (in any source), and a message's
// text or a topic's body in one language (its lines joined) that takes more than the 32,767
// bytes a stored text holds (C_DATA_FILE::MAX_TEXT; a Chinese character takes two), are refused,
// the body at the line that takes it past that.
//
// Facts of a field in help and manual texts
// ------------------------------------------
// A text states a field's range, new value, text length or codeplug versions by a placeholder,
// which the builder fills from the field manifest, the same in every language:
//   {min} {max}   the ends of the range          {step}   the step between its values
//   {default}     what a new document holds      {size}   a text's longest entry in bytes
//   {since}       the first codeplug version that offers the field
//   {until}       the last one, for a field that later versions no longer offer
// "{fact}" is a fact of the topic's own field (HLP_TA: TA), "{fact:FIELD}" one of any field
// ("{max:TB}"). Numbers come as the field's form shows them: "0.025" for a DTMF time in
// fortieths of a second, "403" for a frequency in MHz. The builder refuses, with the file, the
// line and the topic, a placeholder it cannot fill: an unknown fact or field, an unclosed "{", a
// fact the field has not (a range of a text, the step of a field that takes any value of its
// range, {since} of a field every version offers, {until} of a field every later version offers),
// and {min} or {max} of a field whose form takes its range from other settings
// (FORM_FACT::WINDOW_RANGE). Such ranges, choices named as a new document holds them and texts a
// new document holds stay in words.
//
// Chinese texts
// =============
// Chinese punctuation (“ ” ‘ ’ 。 、 ， ； ： ？ ！ （ ） 《 》 and the other full-width marks) takes
// no blank beside it, in every source: a blank right before or after one in a Chinese text (ch, or
// a text= for every language) is refused with its file, line and text. A Latin word or a number
// beside a Chinese character keeps its blank ("按 F10 打开", "编码版本 15 起"), and English texts
// keep their own spacing.
//
// Help topics
// ===========
// A window's topic is "HLP" + the window's name from its second character (W_CALL_TIMERS:
// HLP_CALL_TIMERS) and its context number is the window's number (the main window's is 1); a
// field's topic is "HLP_" + the field's name (WFI_TA: HLP_TA) with 1000 + the field's number,
// except where that name is a window's topic too (a table named like its form): then the one
// topic of the window serves both. With --require-topics the builder also refuses
//   - a window of the window table that the user can open (every form, the details window and
//     the dialogs that have a source, but the default-programming one) or the main window
//     without its topic, and a field placed on a network or personality form or on the details
//     window without its topic, in each language built (a title and a body of its own);
//   - a window's or a field's topic whose context number is not the one above, and two help
//     topics of one context number.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "forms/field_manifest.h"
#include "forms/field_table.h"
#include "forms/help_window.h"
#include "forms/object_ids.h"
#include "kit/commands.h"
#include "kit/data_file.h"
#include "kit/data_file_writer.h"
#include "kit/international.h"
#include "kit/object_record.h"
#include "kit/window_object.h"
#include "services/command_numbers.h"
#include "services/event_numbers.h"
#include "services/field_numbers.h"
#include "services/message_numbers.h"
#include "services/window_numbers.h"
#include "manifest_facts.h"
#include "window_source.h"

namespace fs = std::filesystem;

namespace {

struct MESSAGE_SOURCE {
  int number = 0;
  std::string name;
  TEXTS texts;
  std::string where;
};

struct TOPIC_SOURCE {
  std::string name;
  int context = 0;
  TEXTS titles;
  std::map<std::string, std::vector<std::string>> body;
  std::map<std::string, std::size_t> body_bytes;  // language -> the bytes its body takes stored so far
  std::string where;
};

// The number of a command, window or event named as the program's code names it.
bool shared_number(const std::string& name, long& value) {
  static const std::map<std::string, long> numbers = {
#define KPV_NAMED_COMMAND(name, number) {"CMD_" #name, number},
#define KPV_NAMED_WINDOW(constant, number, kind, name) {#constant, number},
#define KPV_NAMED_EVENT(name, number) {"EVENT_" #name, number},
      UI_KIT_COMMANDS(KPV_NAMED_COMMAND) KPV_COMMANDS(KPV_NAMED_COMMAND) KPV_WINDOWS(KPV_NAMED_WINDOW)
      KPV_EVENTS(KPV_NAMED_EVENT)
#undef KPV_NAMED_COMMAND
#undef KPV_NAMED_WINDOW
#undef KPV_NAMED_EVENT
  };
  const auto found = numbers.find(name);
  if (found == numbers.end()) return false;
  value = found->second;
  return true;
}

// The messages of the program by name.
const std::map<std::string, int>& message_numbers() {
  static const std::map<std::string, int> numbers = {
#define KPV_NAMED_MESSAGE(name, number) {#name, number},
      KPV_MESSAGES(KPV_NAMED_MESSAGE)
#undef KPV_NAMED_MESSAGE
  };
  return numbers;
}

std::string unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char e = text[++i];
      out.push_back(e == 'n' ? '\n' : e);
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// The bytes a text takes stored (CP936); 0 for one without a CP936 form, which is refused where it
// is stored.
std::size_t stored_size(const std::string& utf8) {
  std::string bytes;
  return ui_utf8_to_cp936(utf8, bytes) ? bytes.size() : 0;
}

// A text is stored whole or not at all: one longer than a counted text holds is refused.
void check_stored_size(std::size_t size, const std::string& where, const std::string& what, C_SOURCE_ERRORS& errors) {
  if (size <= static_cast<std::size_t>(C_DATA_FILE::MAX_TEXT)) return;
  errors.Fail(where, what + " takes " + std::to_string(size) + " bytes stored, more than the " +
                         std::to_string(C_DATA_FILE::MAX_TEXT) + " a stored text holds");
}

std::string where_in(const fs::path& file, std::size_t index) { return file.string() + ":" + std::to_string(index + 1); }

// Walks a file of entries: a head line at the margin, then indented "key: text" lines that
// belong to it. `head` answers whether the head line was taken. The Chinese texts ("ch:",
// "ch.title:") are checked for blanks beside their punctuation.
void parse_entries(const fs::path& file, C_SOURCE_ERRORS& errors,
                   const std::function<bool(const std::string& where, const std::string& line)>& head,
                   const std::function<void(const std::string& where, const std::string& key, const std::string& text)>& keyed) {
  const std::vector<std::string> lines = read_source_lines(file, errors);
  bool have_head = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string where = where_in(file, i);
    const std::string& line = lines[i];
    if (blank_or_comment(line)) continue;
    const std::size_t indent = static_cast<std::size_t>(indentation(line));
    if (indent == 0) {
      have_head = head(where, line);
      continue;
    }
    const std::size_t colon = line.find(':');
    if (!have_head || colon == std::string::npos) {
      errors.Fail(where, "expected \"key: text\" under an entry");
      continue;
    }
    std::string text = line.substr(colon + 1);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    const std::string key = line.substr(indent, colon - indent);
    if (key == "ch" || key == "ch.title") check_chinese_punctuation(where, "ch", text, errors);
    keyed(where, key, text);
  }
}

void parse_messages(const fs::path& file, std::vector<MESSAGE_SOURCE>& messages, C_SOURCE_ERRORS& errors) {
  parse_entries(
      file, errors,
      [&](const std::string& where, const std::string& line) {
        std::stringstream ss(line);
        MESSAGE_SOURCE m;
        std::string rest;
        ss >> m.name >> rest;
        const auto known = message_numbers().find(m.name);
        if (m.name.empty() || !rest.empty()) {
          errors.Fail(where, "expected \"<NAME>\"");
          return false;
        }
        if (known == message_numbers().end()) {
          errors.Fail(where, "no message " + m.name + " in services/message_numbers.h");
          return false;
        }
        m.number = known->second;
        m.where = where;
        messages.push_back(m);
        return true;
      },
      [&](const std::string& where, const std::string& language, const std::string& text) {
        MESSAGE_SOURCE& m = messages.back();
        m.texts[language] = unescape(text);
        check_stored_size(stored_size(m.texts[language]), where, "message " + m.name + ": the " + language + " text", errors);
      });
}

// The topics of a file, their placeholders filled from the manifest; a body line wider than
// `columns` once filled (when given) is refused.
void parse_topics(const fs::path& file, const MANIFEST_FIELDS& fields, int columns, std::vector<TOPIC_SOURCE>& topics,
                  C_SOURCE_ERRORS& errors) {
  parse_entries(
      file, errors,
      [&](const std::string& where, const std::string& line) {
        std::stringstream ss(line);
        std::string word, context;
        TOPIC_SOURCE t;
        ss >> word >> t.name >> context;
        long n = 0;
        if (word != "topic" || t.name.empty() || !parse_number(context, n) || n < 0 || n > 0x7FFF) {
          errors.Fail(where, "expected \"topic <NAME> <context>\"");
          return false;
        }
        t.context = static_cast<int>(n);
        t.where = where;
        topics.push_back(t);
        return true;
      },
      [&](const std::string& where, const std::string& key, const std::string& raw) {
        const std::string text = fill_placeholders(raw, topics.back().name, fields, where, errors);
        if (key.size() > 6 && key.substr(key.size() - 6) == ".title") {
          topics.back().titles[key.substr(0, key.size() - 6)] = text;
        } else {
          if (columns > 0 && text_cells(text) > columns) {
            errors.Fail(where, "topic " + topics.back().name + ": the line takes " + std::to_string(text_cells(text)) +
                                   " columns once filled, more than the help window's " + std::to_string(columns) + ": " + text);
          }
          // The body is one stored text, its lines joined by line breaks: refused at the line that
          // takes it past what a stored text holds.
          TOPIC_SOURCE& t = topics.back();
          std::size_t& bytes = t.body_bytes[key];
          const std::size_t before = bytes;
          bytes += (t.body[key].empty() ? 0 : 1) + stored_size(text);
          if (before <= static_cast<std::size_t>(C_DATA_FILE::MAX_TEXT)) {
            check_stored_size(bytes, where, "topic " + t.name + ": the " + key + " text", errors);
          }
          t.body[key].push_back(text);
        }
      });
}

std::string stored(const std::string& utf8, const std::string& where, C_SOURCE_ERRORS& errors) {
  std::string bytes;
  if (!ui_utf8_to_cp936(utf8, bytes)) {
    errors.Fail(where, "text has no CP936 form: " + utf8);
    return {};
  }
  return bytes;
}

// The printf conversions of a text, in order ("%s", "%d", ...), for comparing languages.
std::string conversions(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (i + 1 < text.size() && text[i + 1] == '%') {
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (j < text.size() && std::string("-+ 0#.0123456789lh").find(text[j]) != std::string::npos) ++j;
    if (j < text.size()) out.push_back(text[j]);
    i = j;
  }
  return out;
}

std::vector<std::uint8_t> window_bytes(const WINDOW_ITEM& window, const std::string& language) {
  C_RECORD_WRITER out;
  write_window_record(out, {0, 0, 0, 0}, window_record(window, language));
  return out.bytes;
}

std::vector<std::uint8_t> message_table_bytes(const std::vector<MESSAGE_SOURCE>& messages, const std::string& language,
                                              C_SOURCE_ERRORS& errors) {
  C_RECORD_WRITER out;
  out.S16(static_cast<std::int16_t>(messages.size()));
  for (const MESSAGE_SOURCE& m : messages) {
    out.U16(static_cast<std::uint16_t>(m.number));
    out.Text(m.name.substr(0, 32));
    out.Text(stored(pick(m.texts, language), m.where, errors));
  }
  return out.bytes;
}

void add_topics(C_DATA_FILE_WRITER& file, const std::vector<TOPIC_SOURCE>& topics, const std::string& language,
                C_SOURCE_ERRORS& errors) {
  file.AddDirectory("~UI_HELP");
  for (const TOPIC_SOURCE& t : topics) {
    C_RECORD_WRITER out;
    const std::string title = stored(pick(t.titles, language), t.where, errors);
    if (title.size() > 256) errors.Fail(t.where, "title longer than 256 characters");
    out.Text(title);
    auto body = t.body.find(language);
    if (body == t.body.end()) body = t.body.find("en");
    std::string text;
    if (body != t.body.end()) {
      for (std::size_t i = 0; i < body->second.size(); ++i) text += (i ? "\n" : "") + body->second[i];
    }
    out.Text(stored(text, t.where, errors));
    file.AddObject("~UI_HELP~" + t.name, static_cast<std::int16_t>(t.context), out.bytes);
  }
}

// Every row of the window table needs a window, or a line in the list of windows to come; a
// window on that list must not have been written yet.
void check_window_table(const fs::path& list, const std::vector<WINDOW_ITEM>& windows, C_SOURCE_ERRORS& errors) {
  const std::set<std::string> table = {
#define KPV_WINDOW_NAME(constant, number, kind, name) #name,
      KPV_WINDOWS(KPV_WINDOW_NAME)
#undef KPV_WINDOW_NAME
  };
  std::map<std::string, std::string> written;  // name -> where
  for (const WINDOW_ITEM& w : windows) written.emplace(w.record.string_id, w.where);
  std::map<std::string, std::string> to_come;
  const std::vector<std::string> lines = read_source_lines(list, errors);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (blank_or_comment(lines[i])) continue;
    std::stringstream ss(lines[i]);
    std::string name, more;
    ss >> name >> more;
    const std::string where = where_in(list, i);
    if (!more.empty()) {
      errors.Fail(where, "expected one window name a line");
    } else if (!table.count(name)) {
      errors.Fail(where, name + " is no window of the window table");
    } else if (written.count(name)) {
      errors.Fail(where, name + " has been written (" + written[name] + "): take it off this list");
    } else if (!to_come.emplace(name, where).second) {
      errors.Fail(where, name + " is listed twice");
    }
  }
  for (const std::string& name : table) {
    if (!written.count(name) && !to_come.count(name)) {
      errors.Fail(list.string(), "the window table's " + name + " has no window source; write it or list it here");
    }
  }
}

// Two topics of one container never share a name: the second would replace the first.
void check_topic_names(const std::vector<TOPIC_SOURCE>& topics, C_SOURCE_ERRORS& errors) {
  std::map<std::string, std::string> first;  // name -> where
  for (const TOPIC_SOURCE& t : topics) {
    auto [at, added] = first.emplace(t.name, t.where);
    if (!added) errors.Fail(t.where, "second topic named " + t.name + " (first at " + at->second + ")");
  }
}

// The topic of a window by its name ("HLP" from its second character), of a field by its name.
std::string window_topic(const std::string& window) { return "HLP" + window.substr(1); }
std::string field_topic(const std::string& field) { return "HLP_" + field; }

// What --require-topics asks of the help topics: every window a user can open and every field of
// the forms has its topic in each language, under its context number.
void check_required_topics(const std::vector<WINDOW_ITEM>& windows, const std::vector<TOPIC_SOURCE>& help,
                           const std::vector<std::string>& languages, C_SOURCE_ERRORS& errors) {
  struct WINDOW_ROW {
    int number;
    int kind;
    const char* name;
  };
  static const WINDOW_ROW rows[] = {
#define KPV_TOPIC_WINDOW(constant, number, kind, name) {number, WINDOW_KIND::kind, #name},
      KPV_WINDOWS(KPV_TOPIC_WINDOW)
#undef KPV_TOPIC_WINDOW
  };
  std::map<std::string, const TOPIC_SOURCE*> topics;
  for (const TOPIC_SOURCE& t : help) topics.emplace(t.name, &t);
  // The windows a user can open: those with a source, every form and dialog but the default
  // programming (which opens nothing), and the main window.
  std::map<std::string, const WINDOW_ITEM*> written;
  for (const WINDOW_ITEM& w : windows) written.emplace(w.record.string_id, &w);
  std::map<std::string, std::set<int>> window_numbers;  // topic -> the numbers its context may be
  std::map<std::string, const WINDOW_ITEM*> window_of_topic;
  std::map<std::string, int> kind_of;
  for (const WINDOW_ROW& row : rows) {
    const auto source = written.find(row.name);
    if (row.number == 0 || row.number == W_PROGRAM_DEFAULT || source == written.end()) continue;
    if (row.kind < WINDOW_KIND::NETWORK_FORM || row.kind > WINDOW_KIND::DIALOG) continue;
    window_numbers[window_topic(row.name)].insert(row.number);
    window_of_topic[window_topic(row.name)] = source->second;
    kind_of[row.name] = row.kind;
  }
  if (const auto main = written.find("W_MAIN_PELLORIX"); main != written.end()) {
    window_numbers[window_topic(main->first)].insert(1);
    window_of_topic[window_topic(main->first)] = main->second;
  }
  // A topic with a title and a body of its own in each language.
  auto require = [&](const std::string& topic, const std::string& where, const std::string& what) {
    const auto found = topics.find(topic);
    for (const std::string& language : languages) {
      if (found == topics.end()) {
        errors.Fail(where, what + " has no help topic " + topic + " in " + language);
      } else if (!found->second->titles.count(language) || !found->second->body.count(language)) {
        errors.Fail(found->second->where, "help topic " + topic + " has no " + language + " title and text");
      }
    }
  };
  for (const auto& [topic, window] : window_of_topic) require(topic, window->where, "window " + window->record.string_id);
  // The fields placed on the forms and the details window, each reported once, where it is first placed.
  std::map<std::string, int> field_numbers;  // topic -> the field's number
  std::function<void(const WINDOW_ITEM&, const std::string&)> fields = [&](const WINDOW_ITEM& item, const std::string& window) {
    const std::string& id = item.record.string_id;
    if (id.rfind("WFI_", 0) == 0) {
      for (int n = 0; n < NO_FIELD; ++n) {
        if (id.compare(4, std::string::npos, field_names_and_kinds[n].name) != 0) continue;
        const std::string topic = field_topic(id.substr(4));
        if (!window_numbers.count(topic) && field_numbers.emplace(topic, n).second) {
          require(topic, item.where, "field " + id + " of " + window);
        }
        break;
      }
    }
    for (const WINDOW_ITEM& child : item.children) fields(child, window);
  };
  for (const WINDOW_ITEM& w : windows) {
    const auto kind = kind_of.find(w.record.string_id);
    if (kind == kind_of.end()) continue;
    if (kind->second == WINDOW_KIND::NETWORK_FORM || kind->second == WINDOW_KIND::PERSONALITY_FORM ||
        kind->second == WINDOW_KIND::ROW_DETAILS) {
      fields(w, w.record.string_id);
    }
  }
  // Context numbers: a window's topic takes one of the window's numbers, a field's 1000 + its
  // number, and no two help topics share one.
  for (int n = 0; n < NO_FIELD; ++n) {
    const std::string topic = field_topic(field_names_and_kinds[n].name);
    if (!window_numbers.count(topic)) field_numbers.emplace(topic, n);
  }
  std::map<int, const TOPIC_SOURCE*> contexts;
  for (const TOPIC_SOURCE& t : help) {
    if (const auto window = window_numbers.find(t.name); window != window_numbers.end()) {
      if (!window->second.count(t.context)) {
        errors.Fail(t.where, "help topic " + t.name + " takes the context number of its window, " +
                                 std::to_string(*window->second.begin()));
      }
    } else if (const auto field = field_numbers.find(t.name); field != field_numbers.end()) {
      if (t.context != 1000 + field->second) {
        errors.Fail(t.where, "help topic " + t.name + " takes the context number 1000 + its field's number, " +
                                 std::to_string(1000 + field->second));
      }
    }
    auto [at, added] = contexts.emplace(t.context, &t);
    if (!added) {
      errors.Fail(t.where, "help topic " + t.name + " has the context number " + std::to_string(t.context) + " of " +
                               at->second->name + " (" + at->second->where + ")");
    }
  }
}

WINDOW_RULES window_rules(const std::vector<std::string>& languages) {
  WINDOW_RULES rules;
  rules.languages = languages;
  rules.number_of_name = shared_number;
  for (const FIELD_NAME_KIND& field : field_names_and_kinds) rules.object_ids.insert(std::string("WFI_") + field.name);
  for (const char* id : NON_FIELD_OBJECT_IDS) rules.object_ids.insert(id);
  return rules;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  bool require_topics = false;
  while (!arguments.empty() && arguments.front().rfind("--", 0) == 0) {
    if (arguments.front() != "--require-topics") {
      std::fprintf(stderr, "kpv_langc: unknown option %s\n", arguments.front().c_str());
      return 2;
    }
    require_topics = true;
    arguments.erase(arguments.begin());
  }
  if (arguments.size() < 3) {
    std::fprintf(stderr, "usage: kpv_langc [--require-topics] <source directory> <output directory> <language>...\n");
    return 2;
  }
  const fs::path source = arguments[0], output = arguments[1];
  const std::vector<std::string> languages(arguments.begin() + 2, arguments.end());
  const WINDOW_RULES rules = window_rules(languages);
  C_SOURCE_ERRORS errors;

  std::vector<WINDOW_ITEM> windows;
  std::vector<fs::path> window_files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(source / "windows", ec)) {
    if (entry.path().extension() == ".win") window_files.push_back(entry.path());
  }
  if (ec) errors.Fail((source / "windows").string(), ec.message());
  std::sort(window_files.begin(), window_files.end());
  for (const fs::path& file : window_files) read_window_source(file, rules, windows, errors);
  std::map<std::string, std::string> names;
  const WINDOW_ITEM* version = nullptr;
  for (const WINDOW_ITEM& w : windows) {
    check_window(w, rules, errors);
    auto [first, added] = names.emplace(w.record.string_id, w.where);
    if (!added) errors.Fail(w.where, "second window named " + w.record.string_id + " (first at " + first->second + ")");
    if (w.record.string_id == "W_VERSION") version = &w;
  }
  if (!version) errors.Fail((source / "windows").string(), "no window W_VERSION");
  check_window_table(source / "windows" / "to_come.txt", windows, errors);
  // The field manifest, written beside the language files, and the range texts held against it.
  const std::vector<MANIFEST_FIELD> manifest = field_manifest();
  MANIFEST_FIELDS manifest_fields;
  for (const MANIFEST_FIELD& field : manifest) manifest_fields.emplace(field.name, &field);
  for (const WINDOW_ITEM& w : windows) check_ranges(w, "", manifest_fields, errors);

  std::vector<MESSAGE_SOURCE> messages;
  std::vector<TOPIC_SOURCE> help, manual;
  parse_messages(source / "messages.txt", messages, errors);
  // The help topics: help.txt, then the files of help/ in name order (a file per group of windows).
  parse_topics(source / "help.txt", manifest_fields, HELP_TEXT_COLUMNS, help, errors);
  std::vector<fs::path> help_files;
  std::error_code help_ec;
  for (const auto& entry : fs::directory_iterator(source / "help", help_ec)) {
    if (entry.path().extension() == ".txt") help_files.push_back(entry.path());
  }
  std::sort(help_files.begin(), help_files.end());
  for (const fs::path& file : help_files) parse_topics(file, manifest_fields, HELP_TEXT_COLUMNS, help, errors);
  parse_topics(source / "manual.txt", manifest_fields, 0, manual, errors);
  check_topic_names(help, errors);
  check_topic_names(manual, errors);
  if (require_topics) check_required_topics(windows, help, languages, errors);
  std::map<std::string, const MESSAGE_SOURCE*> entries;
  for (const MESSAGE_SOURCE& m : messages) {
    if (!entries.emplace(m.name, &m).second) errors.Fail(m.where, "second entry for message " + m.name);
    const std::string en = conversions(pick(m.texts, "en"));
    for (const auto& [language, text] : m.texts) {
      if (conversions(text) != en) errors.Fail(m.where, "the " + language + " text takes other values than the English one");
    }
  }
  // Every message the program shows needs its own text in each language built.
  for (const auto& [name, number] : message_numbers()) {
    const auto entry = entries.find(name);
    for (const std::string& language : languages) {
      if (entry == entries.end()) {
        errors.Fail((source / "messages.txt").string(), "message " + name + " has no " + language + " text");
      } else if (!entry->second->texts.count(language)) {
        errors.Fail(entry->second->where, "message " + name + " has no " + language + " text");
      }
    }
  }
  if (help.empty() || manual.empty()) errors.Fail(source.string(), "help and manual need a topic each");

  // Every language's files are made before any is written, so that a problem found in one
  // language's texts keeps the files of every language as they were.
  struct LANGUAGE_FILES {
    C_DATA_FILE_WRITER dealer, help, manual;
  };
  std::vector<LANGUAGE_FILES> files(errors.Empty() ? languages.size() : 0);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& language = languages[i];
    LANGUAGE_FILES& made = files[i];
    for (const WINDOW_ITEM& w : windows) made.dealer.AddObject("~UIW_WINDOW~" + w.record.string_id, ID::WINDOW, window_bytes(w, language));
    made.dealer.AddObject("~UI_MESSAGE~KPV_MSG_TABLE", 4100, message_table_bytes(messages, language, errors));
    for (C_DATA_FILE_WRITER* file : {&made.help, &made.manual}) {
      if (version) file->AddObject("~UIW_WINDOW~W_VERSION", ID::WINDOW, window_bytes(*version, language));
    }
    add_topics(made.help, help, language, errors);
    add_topics(made.manual, manual, language, errors);
  }
  if (errors.Empty()) fs::create_directories(output, ec);
  for (std::size_t i = 0; i < files.size() && errors.Empty(); ++i) {
    const std::pair<const C_DATA_FILE_WRITER*, std::string> named[] = {
        {&files[i].dealer, "w_dealer."}, {&files[i].help, "kpvhlp_d."}, {&files[i].manual, "kpvumd."}};
    for (const auto& [file, stem] : named) {
      const fs::path path = output / (stem + languages[i]);
      if (errors.Empty() && !file->WriteFile(path.string())) errors.Fail(path.string(), "could not be written");
    }
  }
  if (errors.Empty()) {
    const fs::path path = output / "field_manifest.txt";
    std::ofstream file(path, std::ios::binary);
    file << manifest_text(manifest);
    if (!file.flush()) errors.Fail(path.string(), "could not be written");
  }
  for (const SOURCE_ERROR& e : errors.List()) std::fprintf(stderr, "%s: error: %s\n", e.where.c_str(), e.what.c_str());
  return errors.Empty() ? 0 : 1;
}
