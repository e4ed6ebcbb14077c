#pragma once
// The window sources of the language files (data/windows/*.win): read into object records with
// their texts in every language, rows laid out, and checked before anything is stored.

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kit/object_record.h"

// What is wrong in the sources, each with its file and line ("path:line").
struct SOURCE_ERROR {
  std::string where;
  std::string what;
};

class C_SOURCE_ERRORS {
 public:
  void Fail(const std::string& where, const std::string& what) { list_.push_back({where, what}); }
  bool Empty() const { return list_.empty(); }
  const std::vector<SOURCE_ERROR>& List() const { return list_; }

 private:
  std::vector<SOURCE_ERROR> list_;
};

// A text in every language it is given in; "" is the text for every language without its own.
using TEXTS = std::map<std::string, std::string>;

// The text of a language: its own, else the English one, else the one for every language.
std::string pick(const TEXTS& texts, const std::string& language);

// Cells a text takes on screen on any terminal: its widest line, a character stored in two bytes
// counting two cells (a terminal may draw some, a quotation mark or a Greek letter, in one; the
// kit's ui_text_most_width).
int text_cells(const std::string& utf8);

// Chinese punctuation takes no blank beside it: a Chinese text (language "ch", or a text given for
// every language) with a blank right before or after a full-width punctuation mark (“ ” ‘ ’ 。 、
// ， ； ： ？ ！ （ ） 《 》 and the others) is refused at `where`, the text named. A Latin word or a
// number beside a Chinese character keeps its blank.
void check_chinese_punctuation(const std::string& where, const std::string& language, const std::string& utf8,
                               C_SOURCE_ERRORS& errors);

// Helpers of every source reader: a decimal or 0x hexadecimal number that fills the whole text;
// the lines of a file without their line ends (a line holding a NUL byte is refused); leading
// spaces; whether a line is blank or a comment ('#').
bool parse_number(const std::string& text, long& value);
std::vector<std::string> read_source_lines(const std::filesystem::path& path, C_SOURCE_ERRORS& errors);
int indentation(const std::string& line);
bool blank_or_comment(const std::string& line);

// One object of a window with its texts, where its source line is, and its children.
struct WINDOW_ITEM {
  OBJECT_RECORD record;  // text and children are kept below, apart from the record
  TEXTS texts;
  std::string where;
  bool placed = false;  // the object has a region (given by the source or laid out by a row)
  std::vector<WINDOW_ITEM> children;
};

// What the sources are read and checked against.
struct WINDOW_RULES {
  std::vector<std::string> languages;  // every language built; each needs every text
  std::set<std::string> object_ids;    // the "WFI_" ids that windows may use
  // A number written by name (value=CMD_OK); false when the name is unknown.
  std::function<bool(const std::string& name, long& value)> number_of_name;
};

// Reads the windows of one source file and lays out their rows.
void read_window_source(const std::filesystem::path& file, const WINDOW_RULES& rules,
                        std::vector<WINDOW_ITEM>& windows, C_SOURCE_ERRORS& errors);

// Checks a window read: its ids, that every object lies inside its parent, that every text fits
// its region in every language.
void check_window(const WINDOW_ITEM& window, const WINDOW_RULES& rules, C_SOURCE_ERRORS& errors);

// The record of a window as one language's file stores it (texts in CP936).
OBJECT_RECORD window_record(const WINDOW_ITEM& window, const std::string& language);
