/*
 * Turns indented text descriptions of windows into trees of WINDOW_ITEM, checks such trees and
 * converts them into OBJECT_RECORD trees for one language. Reading runs in two stages: the lines
 * become a tree of LINE_NODE by their indentation, then C_WINDOW_READER turns the nodes into items
 * and computes the regions of what stands in ROWS blocks. Checking is a separate pass over a
 * finished tree, because sizes, nesting and repeated ids can be judged only when all objects are
 * known. Problems go to the shared C_SOURCE_ERRORS and work continues, so a window can be
 * delivered without the objects that were refused; the error list tells whether a result is
 * complete.
 */
#include "window_source.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kit/data_file.h"
#include "kit/international.h"
#include "kit/window_object.h"

namespace fs = std::filesystem;

// Tries the language asked for, then "en", then the "" entry that serves all languages. An entry
// that exists but is empty counts as found and stops the search; with none of the three the result
// is an empty text.
std::string pick(const TEXTS& texts, const std::string& language) {
  for (const std::string& key : {language, std::string("en"), std::string()}) {
    auto it = texts.find(key);
    if (it != texts.end()) return it->second;
  }
  return {};
}

// Measures the widest line of a text in screen cells. Layout and checks both use this measure, so
// a width computed for a row and the later test of it agree.
int text_cells(const std::string& utf8) {
  std::string stored;
  if (!ui_utf8_to_cp936(utf8, stored)) {
    // A text without a stored form is refused elsewhere; count one cell per character meanwhile.
    stored.clear();
    // UTF-8 continuation bytes have the top bits 10, so dropping them leaves one byte per
    // character. Line feeds stay and still split the lines below.
    for (char c : utf8) {
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) stored.push_back(c);
    }
  }
  int widest = 0;
  for (std::size_t start = 0; start <= stored.size();) {
    const std::size_t end = std::min(stored.find('\n', start), stored.size());
    widest = std::max(widest, ui_text_most_width(std::string_view(stored).substr(start, end - start)));
    start = end + 1;
  }
  return widest;
}

namespace {

// The characters of a UTF-8 text (one that is no UTF-8 reads as what its bytes give).
std::vector<char32_t> characters(const std::string& utf8) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // The mask strips the length bits of the lead byte: three bytes keep 0x3F >> 2 = 0x0F. E3 80
    // 82 thus gives 3, then 0xC0, then 0x3002. A stray continuation byte has length 1 and stands
    // for its own value.
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    // The bound on the size keeps a sequence cut off at the end of the text from reading past it;
    // the step after it then ends the outer loop.
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    out.push_back(c);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// The gaps between the FF ranges leave out the full-width digits and letters, beside which a blank
// is allowed. The ideographic space 0x3000 is absent too, since it counts as a blank here.
bool full_width_punctuation(char32_t c) {
  return (c >= 0x3001 && c <= 0x3003) || (c >= 0x3008 && c <= 0x3011) || (c >= 0x3014 && c <= 0x301F) ||
         (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
         (c >= 0xFF5B && c <= 0xFF60) || c == 0x2018 || c == 0x2019 || c == 0x201C || c == 0x201D ||
         c == 0x2014 || c == 0x2026 || c == 0x00B7;
}

bool blank(char32_t c) { return c == U' ' || c == 0x3000; }

}  // namespace

void check_chinese_punctuation(const std::string& where, const std::string& language, const std::string& utf8,
                               C_SOURCE_ERRORS& errors) {
  // A text without a language is shown in Chinese as well, so it is held to the same rule as a
  // "ch" text.
  if (language != "ch" && !language.empty()) return;
  const std::vector<char32_t> text = characters(utf8);
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    // Looks at neighbours in pairs: when one is a blank, the other is the candidate, and 0 means
    // the pair has no blank. Of two blanks the second becomes the candidate and fails the
    // punctuation test.
    const char32_t mark = blank(text[i]) ? text[i + 1] : blank(text[i + 1]) ? text[i] : 0;
    if (!mark || !full_width_punctuation(mark)) continue;
    std::string shown;
    ui_append_utf8(shown, mark);
    errors.Fail(where, "a blank beside \"" + shown + "\" in the ch text \"" + utf8 +
                           "\": Chinese punctuation takes none");
    // One report per text is enough, as the message quotes the whole text.
    return;
  }
}

// Accepts a text only when strtol consumes it to the end without overflow. Base 0 reads "0x1F" as
// 31 and "010" as octal 8. The value is written even on failure, so callers must test the result
// first.
bool parse_number(const std::string& text, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtol(text.c_str(), &end, 0);
  return end && *end == '\0' && errno == 0;
}

std::vector<std::string> read_source_lines(const fs::path& path, C_SOURCE_ERRORS& errors) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // Files with CR LF line ends give the same lines as files with LF alone, whatever the
    // platform's text mode does.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find('\0') != std::string::npos) {
      errors.Fail(path.string() + ":" + std::to_string(lines.size() + 1), "a NUL byte, which no stored text holds");
    }
    // A refused line is still stored: the position in the vector plus one is the line number used
    // in messages, here and in read_line_tree.
    lines.push_back(line);
  }
  return lines;
}

// Counts leading blanks only; a tab ends the count. Two blanks make one level in read_line_tree.
int indentation(const std::string& line) {
  int n = 0;
  while (n < static_cast<int>(line.size()) && line[static_cast<std::size_t>(n)] == ' ') ++n;
  return n;
}

// A '#' opens a comment only as the first visible character. Further along the line it belongs to
// a token.
bool blank_or_comment(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string::npos || line[first] == '#';
}

namespace {

// The words a source line may begin with. MENU_BAR is the source word for ID::PULL_DOWN_MENU, so
// code working on lines looks for the word and code working on items for the number.
const std::map<std::string, int>& class_numbers() {
  static const std::map<std::string, int> table = {
      {"BUTTON", ID::BUTTON}, {"CHECK_BOX", ID::CHECK_BOX}, {"INTEGER", ID::INTEGER}, {"PROMPT", ID::PROMPT},
      {"REAL", ID::REAL}, {"STRING", ID::STRING}, {"TIME", ID::TIME}, {"GROUP", ID::GROUP}, {"BIGNUM", ID::BIGNUM},
      {"WINDOW", ID::WINDOW}, {"COMBO_BOX", ID::COMBO_BOX}, {"TOOL_BAR", ID::TOOL_BAR}, {"TABLE", ID::TABLE},
      {"TABLE_RECORD", ID::TABLE_RECORD}, {"SPIN_CONTROL", ID::SPIN_CONTROL}, {"TEXT", ID::TEXT},
      {"VT_LIST", ID::VT_LIST}, {"POP_UP_ITEM", ID::POP_UP_ITEM}, {"POP_UP_MENU", ID::POP_UP_MENU},
      {"MENU_BAR", ID::PULL_DOWN_MENU}, {"PULL_DOWN_ITEM", ID::PULL_DOWN_ITEM}, {"TITLE", ID::TITLE},
      {"BORDER", ID::BORDER}, {"SYSTEM_BUTTON", ID::SYSTEM_BUTTON}, {"MINIMIZE_BUTTON", ID::MINIMIZE_BUTTON},
      {"MAXIMIZE_BUTTON", ID::MAXIMIZE_BUTTON}, {"SCROLL_BAR", ID::SCROLL_BAR}, {"ICON", ID::ICON},
      {"TABLE_HEADER", ID::TABLE_HEADER},
  };
  return table;
}

// Searches the table backwards for messages; a number without a name is shown as its digits.
std::string class_name(int number) {
  for (const auto& [name, n] : class_numbers()) {
    if (n == number) return name;
  }
  return std::to_string(number);
}

// How an object is named in a message: its string id, else its class.
std::string label(const WINDOW_ITEM& item) {
  return item.record.string_id.empty() ? class_name(item.record.class_number) : item.record.string_id;
}

bool starts_with(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

// Both corners belong to a region, hence the + 1: left 2 and right 5 are four cells.
int region_width(const OBJECT_RECORD& r) { return r.right - r.left + 1; }
int region_height(const OBJECT_RECORD& r) { return r.bottom - r.top + 1; }

// The casts narrow without a check. Region bounds its four numbers to 16 bits before it calls
// this.
void set_region(OBJECT_RECORD& r, int left, int top, int right, int bottom) {
  r.left = static_cast<std::int16_t>(left);
  r.top = static_cast<std::int16_t>(top);
  r.right = static_cast<std::int16_t>(right);
  r.bottom = static_cast<std::int16_t>(bottom);
}

// Splits "KEY=value KEY2="quoted text"" into tokens; quotes group, backslash escapes.
bool tokenize(const std::string& line, std::vector<std::string>& tokens, std::string& problem) {
  // Quotes may open in the middle of a token, so text="Save as" becomes the single token text=Save
  // as. On success a line that is not blank yields at least one token, which is why readers use
  // tokens[0] unchecked on nodes that are not bad.
  tokens.clear();
  std::string token;
  bool quoted = false, have = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // Inside quotes \n is a line feed and any other escaped character stands for itself, which
      // is how a quote or a backslash gets into a text. Outside quotes a backslash is an ordinary
      // character.
      if (c == '\\' && i + 1 < line.size()) {
        const char e = line[++i];
        token.push_back(e == 'n' ? '\n' : e);
      } else if (c == '"') {
        quoted = false;
      } else {
        token.push_back(c);
      }
    } else if (c == '"') {
      // Setting `have` here makes "" a token of its own, although no character is added to it.
      quoted = have = true;
    } else if (c == ' ' || c == '\t') {
      if (have) tokens.push_back(token);
      token.clear();
      have = false;
    } else {
      token.push_back(c);
      have = true;
    }
  }
  if (quoted) {
    problem = "unterminated text";
    return false;
  }
  if (have) tokens.push_back(token);
  return true;
}

// A source line with the lines indented below it.
struct LINE_NODE {
  // "file:line" of the source line; items made from the node carry it on into their messages.
  std::string where;
  std::vector<std::string> tokens;
  bool bad = false;  // refused already: the line and everything below it are left out
  std::vector<LINE_NODE> children;
};

std::vector<LINE_NODE> read_line_tree(const fs::path& file, C_SOURCE_ERRORS& errors) {
  const std::vector<std::string> lines = read_source_lines(file, errors);
  std::vector<LINE_NODE> top;
  // The pointers reach into vectors that grow. A vector is extended only after the pointers to its
  // own elements have been dropped from `open`, by resize or assign, so a reallocation leaves none
  // dangling. Keep that order when changing the loop.
  std::vector<LINE_NODE*> open;  // the last line of every depth down to the current one
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (blank_or_comment(lines[i])) continue;
    LINE_NODE node;
    node.where = file.string() + ":" + std::to_string(i + 1);
    const int indent = indentation(lines[i]);
    std::string problem;
    if (indent % 2) {
      errors.Fail(node.where, "indentation is not a multiple of two");
      // A bad line still joins the tree, so that the lines below it find a parent and are dropped
      // silently with it instead of raising errors of their own.
      node.bad = true;
    } else if (!tokenize(lines[i].substr(static_cast<std::size_t>(indent)), node.tokens, problem)) {
      errors.Fail(node.where, problem);
      node.bad = true;
    }
    const std::size_t depth = static_cast<std::size_t>(indent / 2);
    if (depth == 0) {
      top.push_back(std::move(node));
      open.assign(1, &top.back());
      continue;
    }
    // With one open line only depth 0 or 1 can follow; depth 2 would skip a level. The line is
    // left out and `open` stays as it was.
    if (depth > open.size()) {
      errors.Fail(node.where, open.empty() ? "object outside a window" : "indented deeper than the line above allows");
      continue;
    }
    // Closes the lines at this depth and deeper, which leaves the parent as the last entry.
    open.resize(depth);
    LINE_NODE* parent = open.back();
    parent->children.push_back(std::move(node));
    open.push_back(&parent->children.back());
  }
  return top;
}

// A group with a text draws a frame with the text in its top line; one without is a bare area.
bool framed_group(const WINDOW_ITEM& item) {
  if (item.record.class_number != ID::GROUP) return false;
  for (const auto& [language, text] : item.texts) {
    if (!text.empty()) return true;
  }
  return false;
}

// The area in which the children of an object lie, relative to their parent: a window's inside
// of its frame and below its menu bar, a framed group's inside of its frame, any other object's
// region.
struct CLIENT {
  bool known = false;
  int columns = 0, lines = 0;
};

// The reader uses this to lay out rows and the checker to test bounds. A window of 80 by 25 cells
// gives 78 columns and 23 lines, or 22 with a menu bar.
CLIENT client_area(const WINDOW_ITEM& item, bool menu_bar) {
  const OBJECT_RECORD& r = item.record;
  if (r.class_number == ID::WINDOW) return {true, region_width(r) - 2, region_height(r) - 2 - (menu_bar ? 1 : 0)};
  // Without a region the size is unknown: the checker then skips the bounds of the children, and
  // the reader refuses a ROWS block there.
  if (!item.placed) return {};
  const int frame = framed_group(item) ? 2 : 0;
  return {true, region_width(r) - frame, region_height(r) - frame};
}

// The keys only a row of a ROWS block takes.
struct ROW_KEYS {
  TEXTS prompts;
  // 0 means not given; Number accepts 1 as the smallest width or height, so the two cannot be
  // confused.
  int width = 0, height = 0;
  bool across = false;
};

// The widest of the texts in every language.
int widest(const TEXTS& texts, const std::vector<std::string>& languages) {
  int cells = 0;
  for (const std::string& language : languages) cells = std::max(cells, text_cells(pick(texts, language)));
  return cells;
}

// The prompt that a row shows before its field: "WFI_X" has "WFP_X", any other "PRE_X" too.
std::string prompt_id(const std::string& field_id) {
  if (starts_with(field_id, "WFI_")) return "WFP_" + field_id.substr(4);
  // Cuts at the first underscore only: "BTN_A_B" gives "WFP_A_B", and "AGE" without one gives
  // "WFP_AGE". Two fields of a window that differ in the prefix alone get the same prompt id,
  // which C_WINDOW_CHECK reports.
  const std::size_t underscore = field_id.find('_');
  return "WFP_" + (underscore == std::string::npos ? field_id : field_id.substr(underscore + 1));
}

bool is_spin_field(int class_number) {
  return class_number == ID::INTEGER || class_number == ID::REAL || class_number == ID::TIME;
}

// A range text: "low..high" pairs separated by commas, each low not above its high; bounds that
// are no numbers (a time of day) only where `numeric` is not asked.
bool valid_range(const std::string& text, bool numeric) {
  std::stringstream parts(text);
  std::string part;
  int count = 0;
  while (std::getline(parts, part, ',')) {
    const std::size_t dots = part.find("..");
    // Both sides of the dots must hold something: "..5" and "5.." are refused.
    if (dots == std::string::npos || dots == 0 || dots + 2 >= part.size()) return false;
    const std::string low = part.substr(0, dots), high = part.substr(dots + 2);
    char* low_end = nullptr;
    char* high_end = nullptr;
    const double l = std::strtod(low.c_str(), &low_end), h = std::strtod(high.c_str(), &high_end);
    // Bounds are compared only when both are numbers. "8:00..17:00" stops strtod at the colon, so
    // it passes unordered for a TIME field and is refused for the numeric classes.
    const bool numbers = *low_end == '\0' && *high_end == '\0';
    if ((numeric && !numbers) || (numbers && l > h)) return false;
    ++count;
  }
  // getline yields no part after a final comma, so that case is tested here. The count comes first
  // because back() must not be called on an empty text.
  return count > 0 && text.back() != ',';
}

// Methods that return bool have reported the reason themselves when they return false, and the
// caller then leaves out the object with everything below it. Reading goes on with the next line.
class C_WINDOW_READER {
 public:
  C_WINDOW_READER(const WINDOW_RULES& rules, C_SOURCE_ERRORS& errors) : rules_(rules), errors_(errors) {}

  void Window(const LINE_NODE& node, std::vector<WINDOW_ITEM>& windows) {
    if (node.bad) return;
    WINDOW_ITEM window;
    if (!Object(node, window, nullptr)) return;
    if (window.record.class_number != ID::WINDOW || window.record.string_id.empty()) {
      errors_.Fail(node.where, "a top line must be a named WINDOW");
      return;
    }
    // The children come last, since ROWS blocks among them need the window's region, which Object
    // has read by now.
    Children(node, window);
    windows.push_back(std::move(window));
  }

 private:
  void Fail(const std::string& where, const std::string& what) { errors_.Fail(where, what); }

  // A text key's value in its language ("" for every language).
  bool Text(const std::string& where, const std::string& key, const std::string& value, TEXTS& texts) {
    // "text.en" gives "en", plain "text" gives "". A key repeated on the line replaces the earlier
    // text.
    const std::size_t dot = key.find('.');
    const std::string language = dot == std::string::npos ? std::string() : key.substr(dot + 1);
    std::string stored;
    if (!ui_utf8_to_cp936(value, stored)) {
      Fail(where, "text has no CP936 form: " + value);
      return false;
    }
    // The limit applies to the stored CP936 bytes, not to the UTF-8 source: a Chinese character is
    // usually three bytes in the file and two when stored.
    if (stored.size() > static_cast<std::size_t>(C_DATA_FILE::MAX_TEXT)) {
      Fail(where, "text longer than " + std::to_string(C_DATA_FILE::MAX_TEXT) + " bytes");
      return false;
    }
    // A finding here is reported, but the text is kept and the object is not dropped for it.
    check_chinese_punctuation(where, language, value, errors_);
    texts[language] = value;
    return true;
  }

  // Texts given for some languages need every language built (a text= serves them all).
  void EveryLanguage(const std::string& where, const TEXTS& texts, const std::string& key) {
    // With no text at all nothing is asked, as many objects have none. A gap is reported without
    // making Object fail, so the object stays in the tree.
    if (texts.empty() || texts.count("")) return;
    for (const std::string& language : rules_.languages) {
      if (!texts.count(language)) Fail(where, "no " + key + "." + language + "= (or one " + key + "= for every language)");
    }
  }

  // A number of a key; `low`..`high` bound it. Names are taken where `named`.
  bool Number(const std::string& where, const std::string& key, const std::string& text, long low, long high, long& n,
              bool named = false) {
    // The text is tried as a number first and as a name second, and a name's number must keep to
    // the same bounds. On failure n holds nothing useful.
    if (!parse_number(text, n) && !(named && rules_.number_of_name && rules_.number_of_name(text, n))) {
      Fail(where, (named ? "unknown name or bad number for " : "bad number for ") + key + ": " + text);
      return false;
    }
    if (n < low || n > high) {
      Fail(where, key + "=" + text + " is outside " + std::to_string(low) + ".." + std::to_string(high));
      return false;
    }
    return true;
  }

  // Reads an object line into the item; `row` takes the keys of a row of a ROWS block.
  bool Object(const LINE_NODE& node, WINDOW_ITEM& item, ROW_KEYS* row) {
    const std::vector<std::string>& tokens = node.tokens;
    const std::string& where = node.where;
    item.where = where;
    OBJECT_RECORD& r = item.record;
    auto cls = class_numbers().find(tokens[0]);
    if (cls == class_numbers().end()) {
      Fail(where, "unknown class " + tokens[0]);
      return false;
    }
    r.class_number = cls->second;
    std::size_t next = 1;
    // The second token is the string id if it has no '='; otherwise the keys start there and the
    // object has no id.
    if (tokens.size() > 1 && tokens[1].find('=') == std::string::npos) {
      r.string_id = tokens[1];
      next = 2;
      if (r.string_id.size() > static_cast<std::size_t>(MAX_STRING_ID)) Fail(where, "string id longer than 32 characters");
    }
    // Collects failures instead of returning at the first, so that one run reports all bad keys of
    // the line.
    bool ok = true;
    // Makes classflags= win wherever it stands: before value=CMD_OK it blocks the default button
    // flag, after it the plain assignment overwrites the flag.
    bool class_flags_given = false;
    for (; next < tokens.size(); ++next) {
      const std::string& token = tokens[next];
      const std::size_t eq = token.find('=');
      if (eq == std::string::npos) {
        Fail(where, "expected key=value: " + token);
        ok = false;
        continue;
      }
      const std::string key = token.substr(0, eq), value = token.substr(eq + 1);
      const bool row_key = key == "width" || key == "height" || key == "across" || key == "prompt" || starts_with(key, "prompt.");
      // Past this test a row key implies that `row` is set, so the branches below use the pointer
      // without asking again.
      if (row_key && !row) {
        Fail(where, key + "= belongs to a row of a ROWS block");
        ok = false;
        continue;
      }
      long n = 0;
      if (key == "region") {
        // The call stands before "&& ok" so that it runs, and reports, even when an earlier key
        // has already failed. The text keys follow the same pattern.
        ok = Region(where, value, r) && ok;
        item.placed = true;
      } else if (key == "text" || starts_with(key, "text.")) {
        ok = Text(where, key, value, item.texts) && ok;
      } else if (key == "prompt" || starts_with(key, "prompt.")) {
        ok = Text(where, key, value, row->prompts) && ok;
      } else if (key == "width" || key == "height") {
        if (!Number(where, key, value, 1, 999, n)) ok = false;
        (key == "width" ? row->width : row->height) = static_cast<int>(n);
      } else if (key == "across") {
        if (!Number(where, key, value, 0, 1, n)) ok = false;
        row->across = n == 1;
      } else if (key == "user" || key == "compare" || key == "extra" || key == "range") {
        if (value.size() > static_cast<std::size_t>(MAX_RECORD_NAME)) {
          Fail(where, key + "= longer than " + std::to_string(MAX_RECORD_NAME) + " characters");
          ok = false;
        } else if (key == "range" && r.class_number != ID::INTEGER && r.class_number != ID::REAL &&
                   r.class_number != ID::BIGNUM && r.class_number != ID::TIME) {
          Fail(where, "range= is for INTEGER, REAL, BIGNUM and TIME fields");
          ok = false;
        } else if (key == "range" && !valid_range(value, r.class_number != ID::TIME)) {
          Fail(where, "range \"" + value + "\" is not a list of low..high, for example 0..255 or -10..10,20..30");
          ok = false;
        }
        (key == "user" ? r.user_function : key == "compare" ? r.compare_function : r.extra) = value;
      } else if (key == "length") {
        // The length of a STRING is kept in the record's value, the same place value= writes to,
        // so the later key on the line wins. DefaultWidth reads it from there.
        if (r.class_number != ID::STRING) {
          Fail(where, "length= is for STRING fields");
          ok = false;
        } else if (Number(where, key, value, 0, C_DATA_FILE::MAX_TEXT, n)) {
          r.value = static_cast<std::int32_t>(n);
        } else {
          ok = false;
        }
      } else if (key == "value") {
        if (Number(where, key, value, INT32_MIN, INT32_MAX, n, true)) r.value = static_cast<std::int32_t>(n);
        else ok = false;
        // An OK button is its window's default button (Enter presses it) unless told otherwise.
        if (r.class_number == ID::BUTTON && value == "CMD_OK" && !class_flags_given) r.class_flags |= BTF_DEFAULT_BUTTON;
      } else if (key == "help") {
        if (Number(where, key, value, INT16_MIN, INT16_MAX, n)) r.help_context = static_cast<std::int16_t>(n);
        else ok = false;
      } else if (key == "flags" || key == "woflags" || key == "advanced" || key == "status" || key == "number" ||
                 key == "classflags") {
        if (!Number(where, key, value, 0, UINT16_MAX, n)) {
          ok = false;
          continue;
        }
        const auto v = static_cast<std::uint16_t>(n);
        if (key == "flags") r.flags = v;
        else if (key == "woflags") r.wo_flags = v;
        else if (key == "advanced") r.wo_advanced_flags = v;
        else if (key == "status") r.status = v;
        else if (key == "number") r.number_id = v;
        else {
          r.class_flags = v;
          class_flags_given = true;
        }
      } else {
        Fail(where, "unknown key " + key);
        ok = false;
      }
    }
    // Runs after the loop because the languages may be given in any order along the line.
    EveryLanguage(where, item.texts, "text");
    if (row) EveryLanguage(where, row->prompts, "prompt");
    return ok;
  }

  bool Region(const std::string& where, const std::string& value, OBJECT_RECORD& r) {
    long v[4] = {0, 0, 0, 0};
    std::stringstream ss(value);
    std::string part;
    int k = 0;
    while (std::getline(ss, part, ',')) {
      // The test for a fifth number comes first, since v has only four places. -1 marks a bad part
      // and can never equal the 4 asked for below. Whether left is beyond right is left to
      // C_WINDOW_CHECK.
      if (k == 4 || !parse_number(part, v[k]) || v[k] < INT16_MIN || v[k] > INT16_MAX) {
        k = -1;
        break;
      }
      ++k;
    }
    if (k != 4) {
      Fail(where, "region needs four numbers from -32768 to 32767: left,top,right,bottom");
      return false;
    }
    set_region(r, static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]));
    return true;
  }

  // Reads the lines below an object into its children; ROWS blocks are laid out where they stand.
  void Children(const LINE_NODE& node, WINDOW_ITEM& item) {
    bool menu_bar = false;
    // Looks ahead for the menu bar, as it takes a line from the area even for a ROWS block that
    // stands above it in the source.
    for (const LINE_NODE& child : node.children) menu_bar = menu_bar || (!child.bad && child.tokens[0] == "MENU_BAR");
    const CLIENT client = client_area(item, menu_bar);
    const bool window = item.record.class_number == ID::WINDOW;
    // Rows moves these on, so successive blocks stack. Objects placed by a region of their own do
    // not move them.
    int next_left = 1, next_top = window ? 1 : 0;  // where a ROWS block without at= starts
    for (const LINE_NODE& child : node.children) {
      if (child.bad) continue;
      if (child.tokens[0] == "ROWS") {
        if (!window && item.record.class_number != ID::GROUP) {
          Fail(child.where, "ROWS lays out the children of a window or a group");
        } else if (!client.known) {
          Fail(child.where, "ROWS in a group needs the group's region");
        } else {
          Rows(child, item, client, next_left, next_top);
        }
        continue;
      }
      WINDOW_ITEM object;
      // A refused object takes its children with it: they are not even read, so they raise no
      // further errors.
      if (!Object(child, object, nullptr)) continue;
      Children(child, object);
      item.children.push_back(std::move(object));
    }
  }

  struct ROW {
    WINDOW_ITEM field;
    ROW_KEYS keys;
  };

  // The width a row's field takes when its row gives none; `room` is what is left of the line.
  int DefaultWidth(const WINDOW_ITEM& field, const ROW_KEYS& keys, int room) const {
    const std::vector<std::string>& languages = rules_.languages;
    switch (field.record.class_number) {
      case ID::STRING:
        // One cell more than the text length, within the room left: length=20 asks for 21 cells.
        // Without a length the field takes the whole room.
        return field.record.value > 0 ? std::min(field.record.value + 1, room) : room;
      case ID::INTEGER:
        return 8;
      case ID::REAL:
      case ID::BIGNUM:
        return 12;
      case ID::TIME:
        return 9;
      case ID::CHECK_BOX:
      case ID::BUTTON:
        // The 4 added here, and the 3 for a combo box below, are the same allowances
        // C_WINDOW_CHECK makes in its Fits calls. Change them together, or default widths will
        // fail the check.
        return widest(field.texts, languages) + 4;
      case ID::COMBO_BOX: {
        int items = 0;
        for (const WINDOW_ITEM& item : field.children) items = std::max(items, widest(item.texts, languages));
        return items + 3;
      }
      case ID::SPIN_CONTROL:  // the field, and two cells for the arrows
        // Measures the inner field by the rules of its own class: an INTEGER of 8 cells makes a
        // spin control of 10.
        return (field.children.empty() ? 0 : DefaultWidth(field.children.front(), {}, room)) + 2;
      case ID::GROUP: {  // the buttons, stacked or side by side, inside the group's frame if it has one
        int buttons = 0;
        for (const WINDOW_ITEM& button : field.children) {
          const int cells = widest(button.texts, languages) + 4;
          // Buttons of 8 and 10 cells need 8 + 1 + 10 = 19 side by side, with a blank between
          // them, and 10 when stacked.
          buttons = keys.across ? buttons + cells + (buttons ? 1 : 0) : std::max(buttons, cells);
        }
        return buttons + (framed_group(field) ? 2 : 0);
      }
      default:
        return room;
    }
  }

  // Places the children a row's field holds: the buttons of a radio group, the field of a spin
  // control. Children with a region of their own keep it.
  void PlaceInside(WINDOW_ITEM& field, const ROW_KEYS& keys) {
    // The field's own region must be set before this runs, because its width sizes the children.
    // Their regions are relative to the field, so they start at 0.
    const OBJECT_RECORD& r = field.record;
    if (r.class_number == ID::SPIN_CONTROL) {
      for (WINDOW_ITEM& child : field.children) {
        if (child.placed) continue;
        // Leaves two cells on the right for the arrows: a control of 10 cells gives its field
        // 0..7, eight cells.
        set_region(child.record, 0, 0, region_width(r) - 3, 0);
        child.placed = true;
      }
    } else if (r.class_number == ID::GROUP) {
      int line = 0, column = 0;
      for (WINDOW_ITEM& button : field.children) {
        if (button.placed) continue;
        if (keys.across) {
          const int cells = widest(button.texts, rules_.languages) + 4;
          // Buttons of 8 and 10 cells land on 0..7 and 9..18, which fills exactly the 19 cells
          // DefaultWidth reckoned.
          set_region(button.record, column, 0, column + cells - 1, 0);
          column += cells + 1;
        } else {
          // The last column inside the group: a width of 12 ends at 11 without a frame and at 9
          // within one, where only ten cells are left.
          set_region(button.record, 0, line, region_width(r) - (framed_group(field) ? 3 : 1), line);
          ++line;
        }
        button.placed = true;
      }
    }
  }

  // Reads a row of a ROWS block: its field with the field's children.
  bool ReadRow(const LINE_NODE& node, ROW& row) {
    if (node.tokens[0] == "ROWS") {
      Fail(node.where, "a ROWS block cannot hold another");
      return false;
    }
    if (!Object(node, row.field, &row.keys)) return false;
    // The children are read before the row is judged, so errors in both are reported together. The
    // field has no region yet, so a ROWS block inside it is refused.
    Children(node, row.field);
    const OBJECT_RECORD& r = row.field.record;
    bool ok = true;
    if (row.field.placed) {
      Fail(node.where, "a row is placed by its ROWS block: region= does not belong here");
      ok = false;
    }
    if (r.string_id.empty()) {
      Fail(node.where, "a row needs the string id of its field");
      // The prompt id can be longer than the field's own id, as "AGE" becomes "WFP_AGE", so it
      // needs a length test of its own.
      ok = false;
    } else if (prompt_id(r.string_id).size() > static_cast<std::size_t>(MAX_STRING_ID)) {
      Fail(node.where, "the prompt id " + prompt_id(r.string_id) + " is longer than 32 characters");
      ok = false;
    }
    // A check box carries its text itself and may go without a prompt.
    if (r.class_number != ID::CHECK_BOX && row.keys.prompts.empty()) {
      Fail(node.where, "a row needs its prompt: prompt.en= and prompt.ch=, or prompt= for every language");
      ok = false;
    }
    if (r.class_number == ID::GROUP) {
      if (row.field.children.empty()) {
        Fail(node.where, "a radio group in a row needs its buttons");
        ok = false;
      }
      // The layout gives each child of the group a line, or a place side by side, with the width
      // of a button; other classes would not fit that reckoning.
      for (const WINDOW_ITEM& child : row.field.children) {
        if (child.record.class_number != ID::BUTTON) {
          Fail(child.where, "a radio group in a row holds BUTTONs only");
          ok = false;
        }
      }
    }
    return ok;
  }

  // Lays a ROWS block out: prompts in one column from `left`, fields in the next, row under row.
  void Rows(const LINE_NODE& node, WINDOW_ITEM& parent, const CLIENT& client, int& next_left, int& next_top) {
    int left = next_left, top = next_top, gap = 0;
    for (std::size_t i = 1; i < node.tokens.size(); ++i) {
      const std::string& token = node.tokens[i];
      long n = 0, m = 0;
      const std::size_t comma = token.find(',');
      // Both parts of at= must be numbers from 0 to 999. A refused token leaves the position or
      // gap as it was, and the block is still laid out so that its rows are checked too.
      if (starts_with(token, "at=") && comma != std::string::npos && parse_number(token.substr(3, comma - 3), n) &&
          parse_number(token.substr(comma + 1), m) && n >= 0 && m >= 0 && n <= 999 && m <= 999) {
        left = static_cast<int>(n);
        top = static_cast<int>(m);
      } else if (starts_with(token, "gap=") && parse_number(token.substr(4), n) && n >= 0 && n <= 99) {
        gap = static_cast<int>(n);
      } else {
        Fail(node.where, "ROWS takes at=left,top and gap=N, not " + token);
      }
    }
    // All rows are read before one is placed, because the widest prompt decides where the field
    // column starts.
    std::vector<ROW> rows;
    for (const LINE_NODE& child : node.children) {
      if (child.bad) continue;
      ROW row;
      if (ReadRow(child, row)) rows.push_back(std::move(row));
    }
    int prompt_cells = 0;
    for (const ROW& row : rows) prompt_cells = std::max(prompt_cells, widest(row.keys.prompts, rules_.languages));
    // With left 1 and a widest prompt of 10 cells, prompts take columns 1..10, two stay blank and
    // the fields start at 13. A block without prompts starts its fields at `left`.
    const int field_column = prompt_cells ? left + prompt_cells + 2 : left;
    int line = top;
    for (ROW& row : rows) {
      WINDOW_ITEM& field = row.field;
      const int frame = framed_group(field) ? 2 : 0;
      // Counts the lines of buttons: three stacked ones in a framed group make 3 + 2 = 5 lines,
      // side by side 1 + 2 = 3. Fields that are no group take one line.
      const int buttons = row.keys.across ? 1 : static_cast<int>(field.children.size());
      const int lines = field.record.class_number == ID::GROUP ? buttons + frame : 1;
      // The room can be zero or negative when long prompts push the column past the edge. One cell
      // keeps the region from turning inside out, and the bounds test in C_WINDOW_CHECK then
      // reports the field.
      const int width = row.keys.width ? row.keys.width : std::max(1, DefaultWidth(field, row.keys, client.columns - field_column));
      const int height = row.keys.height ? row.keys.height : lines;
      set_region(field.record, field_column, line, field_column + width - 1, line + height - 1);
      field.placed = true;
      // Needs the region set just above.
      PlaceInside(field, row.keys);
      if (!row.keys.prompts.empty()) {
        // The prompt of a framed group stands beside its first button, below the frame's top line.
        const int prompt_line = frame ? line + 1 : line;
        WINDOW_ITEM prompt;
        prompt.record.class_number = ID::PROMPT;
        prompt.record.string_id = prompt_id(field.record.string_id);
        set_region(prompt.record, left, prompt_line, left + prompt_cells - 1, prompt_line);
        prompt.placed = true;
        prompt.texts = row.keys.prompts;
        prompt.where = field.where;
        parent.children.push_back(std::move(prompt));
      }
      // The move comes last: the prompt took its id and its place in the source from the field.
      // The prompt also precedes its field among the children.
      parent.children.push_back(std::move(field));
      line += height + gap;
    }
    next_left = left;
    // Takes back the gap after the last row. Two rows of one line from top 1 with gap=1 stand on 1
    // and 3, `line` ends at 5, and the next block starts at 4. A block without rows hands on its
    // own top.
    next_top = rows.empty() ? top : line - gap;
  }

  // Both are references, so the rules and the error list must outlive the reader.
  const WINDOW_RULES& rules_;
  C_SOURCE_ERRORS& errors_;
};

// The ids the program finds with FindChild anywhere in a window; each names one object.
bool unique_in_window(const std::string& id) {
  // "WFB_" is left out on purpose of this list: those ids need to differ only among siblings,
  // which C_WINDOW_CHECK::Children tests.
  for (const char* prefix : {"WFI_", "WFP_", "WFD_", "BTN_", "WFM_"}) {
    if (starts_with(id, prefix)) return true;
  }
  return false;
}

// Walks a finished window depth first and changes nothing in it. The ids and the object count
// build up during Run and are not reset, so an instance serves one window and one run.
class C_WINDOW_CHECK {
 public:
  C_WINDOW_CHECK(const WINDOW_ITEM& window, const WINDOW_RULES& rules, C_SOURCE_ERRORS& errors)
      : window_(window), rules_(rules), errors_(errors) {}

  void Run() {
    bool menu_bar = false;
    for (const WINDOW_ITEM& child : window_.children) menu_bar = menu_bar || child.record.class_number == ID::PULL_DOWN_MENU;
    const int width = region_width(window_.record);
    for (const WINDOW_ITEM& child : window_.children) {
      // The title and the menu bar are measured against the window's full width here, since
      // Object, which walks over them later, has no width test for their classes.
      if (child.record.class_number == ID::TITLE) Fits(child, child.texts, width - 4, "the window's title bar");
      if (child.record.class_number == ID::PULL_DOWN_MENU) MenuBar(child, width);
    }
    Children(window_, client_area(window_, menu_bar), "the client area of " + window_.record.string_id, 1);
    // The count is complete only after the walk above.
    if (objects_ > MAX_RECORD_OBJECTS) {
      errors_.Fail(window_.where, "more than " + std::to_string(MAX_RECORD_OBJECTS) + " objects in one window");
    }
  }

 private:
  // A text in every language fits `cells`; the texts of `texts` belong to `item`.
  void Fits(const WINDOW_ITEM& item, const TEXTS& texts, int cells, const std::string& space, int extra = 0) {
    for (const std::string& language : rules_.languages) {
      const int text = text_cells(pick(texts, language));
      const int need = text + extra;
      // An empty text needs no room, so it passes even where `cells` is negative. `extra` is what
      // the object draws around its text: a button with a text of 5 cells needs 9.
      if (text > 0 && need > cells) {
        errors_.Fail(item.where, "the " + language + " text of " + label(item) + " needs " + std::to_string(need) +
                                     " cells, " + space + " has " + std::to_string(std::max(cells, 0)));
      }
    }
  }

  // The items of the menu bar side by side, each with a blank either side, after two cells.
  void MenuBar(const WINDOW_ITEM& bar, int window_width) {
    for (const std::string& language : rules_.languages) {
      int need = 0;
      // Items of 4 and 6 cells need 6 + 8 = 14, which a window 17 cells wide just holds, as three
      // cells are set aside.
      for (const WINDOW_ITEM& item : bar.children) need += text_cells(pick(item.texts, language)) + 2;
      if (need > window_width - 3) {
        errors_.Fail(bar.where, "the " + language + " menu bar needs " + std::to_string(need) + " cells, the window has " +
                                    std::to_string(std::max(window_width - 3, 0)));
      }
    }
  }

  void Children(const WINDOW_ITEM& parent, const CLIENT& client, const std::string& area, int depth) {
    std::map<std::string, const WINDOW_ITEM*> buttons;  // WFB_ ids among these siblings
    for (const WINDOW_ITEM& child : parent.children) {
      const std::string& id = child.record.string_id;
      // emplace leaves an existing entry alone, so the map still names the first user of the id
      // for the message. The map is local to the call, so another parent may use the same id
      // again.
      if (starts_with(id, "WFB_") && !buttons.emplace(id, &child).second) {
        errors_.Fail(child.where, id + " is used twice in one " + label(parent) + " (first at " + buttons[id]->where + ")");
      }
      Object(child, client, area, depth);
    }
  }

  void Object(const WINDOW_ITEM& item, const CLIENT& client, const std::string& area, int depth) {
    ++objects_;
    const OBJECT_RECORD& r = item.record;
    const std::string& id = r.string_id;
    // Tests for equality, not for greater: the first level too deep is reported and the objects
    // below it do not repeat the message.
    if (depth == MAX_RECORD_DEPTH + 1) errors_.Fail(item.where, "objects nested deeper than " + std::to_string(MAX_RECORD_DEPTH) + " levels");
    if (starts_with(id, "WFI_") && !rules_.object_ids.count(id)) {
      errors_.Fail(item.where, id + " is no field of the dictionary and no other object id the program knows");
    }
    if (unique_in_window(id)) {
      // Unlike the WFB_ ids, these are collected in a member that lives for the whole walk, so
      // repeats are found across different parents.
      auto [first, added] = ids_.emplace(id, item.where);
      if (!added) errors_.Fail(item.where, id + " is used twice in " + window_.record.string_id + " (first at " + first->second + ")");
    }
    // Corners are inclusive and start at 0: with 78 columns the largest right is 77. Objects
    // without a region, or inside a parent of unknown size, are not tested.
    if (item.placed && client.known &&
        (r.left < 0 || r.top < 0 || r.left > r.right || r.top > r.bottom || r.right >= client.columns || r.bottom >= client.lines)) {
      errors_.Fail(item.where, label(item) + " at " + std::to_string(r.left) + "," + std::to_string(r.top) + " to " +
                                   std::to_string(r.right) + "," + std::to_string(r.bottom) + " lies outside " + area +
                                   " (0,0 to " + std::to_string(client.columns - 1) + "," + std::to_string(client.lines - 1) + ")");
    }
    // The size is tested first, so children[0] is touched only when it exists.
    if (r.class_number == ID::SPIN_CONTROL && (item.children.size() != 1 || !is_spin_field(item.children[0].record.class_number))) {
      errors_.Fail(item.where, "a SPIN_CONTROL holds exactly one INTEGER, REAL or TIME field");
    }
    if (item.placed) {
      const int width = region_width(r);
      switch (r.class_number) {
        case ID::PROMPT:
          Fits(item, item.texts, width, "its region");
          break;
        case ID::BUTTON:
        case ID::CHECK_BOX:
          Fits(item, item.texts, width, "its region", 4);
          break;
        case ID::GROUP:
          Fits(item, item.texts, width - 5, "the group's top line");
          break;
        case ID::COMBO_BOX:
          // The texts of the choices are measured against the combo box that holds them, not
          // against regions of their own.
          for (const WINDOW_ITEM& choice : item.children) Fits(choice, choice.texts, width - 3, "the combo box of " + label(item));
          break;
        default:
          break;
      }
    }
    Children(item, client_area(item, false), "its " + class_name(r.class_number) + " " + label(item), depth + 1);
  }

  const WINDOW_ITEM& window_;
  const WINDOW_RULES& rules_;
  C_SOURCE_ERRORS& errors_;
  std::map<std::string, std::string> ids_;  // id -> where it was first used
  // Starts at 1 because the window itself counts, while Object counts only what lies below it.
  int objects_ = 1;
};

}  // namespace

// Appends to `windows`, so several files can be read into one list. The whole file is split into
// its line tree first, so errors of indentation and quoting come before those of the objects.
void read_window_source(const fs::path& file, const WINDOW_RULES& rules, std::vector<WINDOW_ITEM>& windows,
                        C_SOURCE_ERRORS& errors) {
  C_WINDOW_READER reader(rules, errors);
  for (const LINE_NODE& node : read_line_tree(file, errors)) reader.Window(node, windows);
}

// A new checker for each call keeps the ids and the count of one window out of the next.
void check_window(const WINDOW_ITEM& window, const WINDOW_RULES& rules, C_SOURCE_ERRORS& errors) {
  C_WINDOW_CHECK(window, rules, errors).Run();
}

// Builds the record tree for one language by recursion, with the children in the order of the
// items. The item is left unchanged and can be converted again for another language.
OBJECT_RECORD window_record(const WINDOW_ITEM& item, const std::string& language) {
  OBJECT_RECORD record = item.record;
  std::string stored;
  // If the text has no stored form, the record keeps the text it was copied with. The reader has
  // already refused such texts.
  if (ui_utf8_to_cp936(pick(item.texts, language), stored)) record.text = stored;
  // Appends to the copied record's children. The reader keeps the tree in item.children and leaves
  // those of the record alone, so nothing appears twice.
  for (const WINDOW_ITEM& child : item.children) record.children.push_back(window_record(child, language));
  return record;
}
