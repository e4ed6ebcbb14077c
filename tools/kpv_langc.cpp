// kpv_langc: builds the per-language data files of the program from their readable sources.
//
//   kpv_langc <source directory> <output directory> <language>...
//
// For each language L it writes "w_dealer.L" (the windows and the message table
// "KPV_MSG_TABLE"), "kpvhlp_d.L" (help topics) and "kpvumd.L" (manual topics); every file also
// holds the window W_VERSION. Texts are written in UTF-8 in the sources and stored in CP936.
//
// Sources (lines starting with '#' are comments):
//   windows/*.win  windows, one object per line, nesting by two-space indentation:
//                    CLASS [STRING_ID] key=value ...
//                  keys: region=left,top,right,bottom value= flags= woflags= advanced= status=
//                  help= number= classflags= user= compare= extra= text= text.en= text.ch=
//                  (numbers decimal or 0x hexadecimal, texts in double quotes with \" \\ \n);
//                  value= also takes the name of a command, window or event number as the code
//                  names it (CMD_OK, W_CALL_TIMERS, EVENT_PORT_CHANGED)
//   messages.txt   "<NAME>" of a message of services/message_numbers.h, then indented "en: text"
//                  and "ch: text" lines; every message there needs a text in each language built
//   help.txt, manual.txt
//                  "topic <NAME> <context number>" then indented "en.title:", "ch.title:",
//                  "en:" and "ch:" lines (body lines are joined with line breaks)

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kit/data_file_writer.h"
#include "kit/international.h"
#include "kit/object_record.h"
#include "kit/commands.h"
#include "kit/window_object.h"
#include "services/command_numbers.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"
#include "services/window_numbers.h"

namespace fs = std::filesystem;

namespace {

struct SOURCE_ERROR {
  std::string where;
  std::string what;
};

std::vector<SOURCE_ERROR> errors;

void fail(const std::string& where, const std::string& what) { errors.push_back({where, what}); }

// A text in every language it is given in; "" is the text for every language without its own.
using TEXTS = std::map<std::string, std::string>;

std::string pick(const TEXTS& texts, const std::string& language) {
  for (const std::string& key : {language, std::string("en"), std::string()}) {
    auto it = texts.find(key);
    if (it != texts.end()) return it->second;
  }
  return {};
}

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
  std::string where;
};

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

// Splits "KEY=value KEY2="quoted text"" into tokens; quotes group, backslash escapes.
bool tokenize(const std::string& line, std::vector<std::string>& tokens, std::string& problem) {
  tokens.clear();
  std::string token;
  bool quoted = false, have = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\\' && i + 1 < line.size()) {
        const char e = line[++i];
        token.push_back(e == 'n' ? '\n' : e);
      } else if (c == '"') {
        quoted = false;
      } else {
        token.push_back(c);
      }
    } else if (c == '"') {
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

bool parse_number(const std::string& text, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 0);
  return end && *end == '\0';
}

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

std::vector<std::string> read_lines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

int indentation(const std::string& line) {
  int n = 0;
  while (n < static_cast<int>(line.size()) && line[static_cast<std::size_t>(n)] == ' ') ++n;
  return n;
}

bool blank_or_comment(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string::npos || line[first] == '#';
}

// Parses one object line into the record and its texts.
bool parse_object(const std::string& where, const std::vector<std::string>& tokens, OBJECT_RECORD& r, TEXTS& texts) {
  auto cls = class_numbers().find(tokens[0]);
  if (cls == class_numbers().end()) {
    fail(where, "unknown class " + tokens[0]);
    return false;
  }
  r.class_number = cls->second;
  std::size_t next = 1;
  if (tokens.size() > 1 && tokens[1].find('=') == std::string::npos) {
    r.string_id = tokens[1];
    next = 2;
    if (r.string_id.size() > MAX_STRING_ID) fail(where, "string id longer than 32 characters");
  }
  for (; next < tokens.size(); ++next) {
    const std::string& token = tokens[next];
    const std::size_t eq = token.find('=');
    if (eq == std::string::npos) {
      fail(where, "expected key=value: " + token);
      return false;
    }
    const std::string key = token.substr(0, eq), value = token.substr(eq + 1);
    long n = 0;
    if (key == "region") {
      long v[4] = {0, 0, 0, 0};
      std::stringstream ss(value);
      std::string part;
      int k = 0;
      while (std::getline(ss, part, ',') && k < 4) {
        if (!parse_number(part, v[k++])) k = 9;
      }
      if (k != 4) {
        fail(where, "region needs four numbers");
        return false;
      }
      r.left = static_cast<std::int16_t>(v[0]);
      r.top = static_cast<std::int16_t>(v[1]);
      r.right = static_cast<std::int16_t>(v[2]);
      r.bottom = static_cast<std::int16_t>(v[3]);
    } else if (key == "text" || key.rfind("text.", 0) == 0) {
      texts[key == "text" ? std::string() : key.substr(5)] = value;
    } else if (key == "user") {
      r.user_function = value;
    } else if (key == "compare") {
      r.compare_function = value;
    } else if (key == "extra") {
      r.extra = value;
    } else if (parse_number(value, n) || (key == "value" && shared_number(value, n))) {
      if (key == "value") r.value = static_cast<std::int32_t>(n);
      else if (key == "flags") r.flags = static_cast<std::uint16_t>(n);
      else if (key == "woflags") r.wo_flags = static_cast<std::uint16_t>(n);
      else if (key == "advanced") r.wo_advanced_flags = static_cast<std::uint16_t>(n);
      else if (key == "status") r.status = static_cast<std::uint16_t>(n);
      else if (key == "help") r.help_context = static_cast<std::int16_t>(n);
      else if (key == "number") r.number_id = static_cast<std::uint16_t>(n);
      else if (key == "classflags") r.class_flags = static_cast<std::uint16_t>(n);
      else {
        fail(where, "unknown key " + key);
        return false;
      }
    } else {
      fail(where, "bad number for " + key);
      return false;
    }
  }
  return true;
}

// Windows keep their texts apart from the records; pointers into the record tree are taken only
// once the tree is complete.
struct PARSED_WINDOW {
  OBJECT_RECORD record;
  std::vector<std::pair<std::vector<std::size_t>, TEXTS>> texts;  // child index path -> texts
  std::string where;
};

void parse_windows(const fs::path& file, std::vector<PARSED_WINDOW>& windows) {
  const std::vector<std::string> lines = read_lines(file);
  std::vector<std::size_t> path;  // child indexes from the window down to the last object
  PARSED_WINDOW* window = nullptr;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string where = file.filename().string() + ":" + std::to_string(i + 1);
    if (blank_or_comment(lines[i])) continue;
    const int indent = indentation(lines[i]);
    if (indent % 2) {
      fail(where, "indentation is not a multiple of two");
      continue;
    }
    const std::size_t depth = static_cast<std::size_t>(indent / 2);
    std::vector<std::string> tokens;
    std::string problem;
    if (!tokenize(lines[i].substr(static_cast<std::size_t>(indent)), tokens, problem)) {
      fail(where, problem);
      continue;
    }
    OBJECT_RECORD record;
    TEXTS texts;
    if (!parse_object(where, tokens, record, texts)) continue;
    if (depth == 0) {
      if (record.class_number != ID::WINDOW || record.string_id.empty()) {
        fail(where, "a top line must be a named WINDOW");
        window = nullptr;
        continue;
      }
      windows.push_back({record, {}, where});
      window = &windows.back();
      window->texts.push_back({{}, texts});
      path.clear();
      continue;
    }
    if (!window || depth > path.size() + 1) {
      fail(where, "object outside a window or indented too deep");
      continue;
    }
    path.resize(depth - 1);
    OBJECT_RECORD* parent = &window->record;
    for (std::size_t index : path) parent = &parent->children[index];
    parent->children.push_back(record);
    path.push_back(parent->children.size() - 1);
    window->texts.push_back({path, texts});
  }
}

// Walks a file of entries: a head line at the margin, then indented "key: text" lines that
// belong to it. `head` answers whether the head line was taken.
void parse_entries(const fs::path& file, const std::function<bool(const std::string& where, const std::string& line)>& head,
                   const std::function<void(const std::string& key, const std::string& text)>& keyed) {
  const std::vector<std::string> lines = read_lines(file);
  bool have_head = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string where = file.filename().string() + ":" + std::to_string(i + 1);
    const std::string& line = lines[i];
    if (blank_or_comment(line)) continue;
    const std::size_t indent = static_cast<std::size_t>(indentation(line));
    if (indent == 0) {
      have_head = head(where, line);
      continue;
    }
    const std::size_t colon = line.find(':');
    if (!have_head || colon == std::string::npos) {
      fail(where, "expected \"key: text\" under an entry");
      continue;
    }
    std::string text = line.substr(colon + 1);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    keyed(line.substr(indent, colon - indent), text);
  }
}

void parse_messages(const fs::path& file, std::vector<MESSAGE_SOURCE>& messages) {
  parse_entries(
      file,
      [&](const std::string& where, const std::string& line) {
        std::stringstream ss(line);
        MESSAGE_SOURCE m;
        std::string rest;
        ss >> m.name >> rest;
        const auto known = message_numbers().find(m.name);
        if (m.name.empty() || !rest.empty()) {
          fail(where, "expected \"<NAME>\"");
          return false;
        }
        if (known == message_numbers().end()) {
          fail(where, "no message " + m.name + " in services/message_numbers.h");
          return false;
        }
        m.number = known->second;
        m.where = where;
        messages.push_back(m);
        return true;
      },
      [&](const std::string& language, const std::string& text) { messages.back().texts[language] = unescape(text); });
}

void parse_topics(const fs::path& file, std::vector<TOPIC_SOURCE>& topics) {
  parse_entries(
      file,
      [&](const std::string& where, const std::string& line) {
        std::stringstream ss(line);
        std::string word, context;
        TOPIC_SOURCE t;
        ss >> word >> t.name >> context;
        long n = 0;
        if (word != "topic" || t.name.empty() || !parse_number(context, n) || n < 0 || n > 0x7FFF) {
          fail(where, "expected \"topic <NAME> <context>\"");
          return false;
        }
        t.context = static_cast<int>(n);
        t.where = where;
        topics.push_back(t);
        return true;
      },
      [&](const std::string& key, const std::string& text) {
        if (key.size() > 6 && key.substr(key.size() - 6) == ".title") {
          topics.back().titles[key.substr(0, key.size() - 6)] = text;
        } else {
          topics.back().body[key].push_back(text);
        }
      });
}

std::string stored(const std::string& utf8, const std::string& where) {
  std::string bytes;
  if (!ui_utf8_to_cp936(utf8, bytes)) {
    fail(where, "text has no CP936 form: " + utf8);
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

std::vector<std::uint8_t> window_bytes(const PARSED_WINDOW& window, const std::string& language) {
  OBJECT_RECORD record = window.record;
  for (const auto& [path, texts] : window.texts) {
    OBJECT_RECORD* r = &record;
    for (std::size_t index : path) r = &r->children[index];
    r->text = stored(pick(texts, language), window.where);
  }
  C_RECORD_WRITER out;
  write_window_record(out, {0, 0, 0, 0}, record);
  return out.bytes;
}

std::vector<std::uint8_t> message_table_bytes(const std::vector<MESSAGE_SOURCE>& messages, const std::string& language) {
  C_RECORD_WRITER out;
  out.S16(static_cast<std::int16_t>(messages.size()));
  for (const MESSAGE_SOURCE& m : messages) {
    out.U16(static_cast<std::uint16_t>(m.number));
    out.Text(m.name.substr(0, 32));
    out.Text(stored(pick(m.texts, language), m.where));
  }
  return out.bytes;
}

void add_topics(C_DATA_FILE_WRITER& file, const std::vector<TOPIC_SOURCE>& topics, const std::string& language) {
  file.AddDirectory("~UI_HELP");
  for (const TOPIC_SOURCE& t : topics) {
    C_RECORD_WRITER out;
    const std::string title = stored(pick(t.titles, language), t.where);
    if (title.size() > 256) fail(t.where, "title longer than 256 characters");
    out.Text(title);
    auto body = t.body.find(language);
    if (body == t.body.end()) body = t.body.find("en");
    std::string text;
    if (body != t.body.end()) {
      for (std::size_t i = 0; i < body->second.size(); ++i) text += (i ? "\n" : "") + body->second[i];
    }
    out.Text(stored(text, t.where));
    file.AddObject("~UI_HELP~" + t.name, static_cast<std::int16_t>(t.context), out.bytes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: kpv_langc <source directory> <output directory> <language>...\n");
    return 2;
  }
  const fs::path source = argv[1], output = argv[2];
  std::vector<PARSED_WINDOW> windows;
  std::vector<fs::path> window_files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(source / "windows", ec)) {
    if (entry.path().extension() == ".win") window_files.push_back(entry.path());
  }
  if (ec) fail((source / "windows").string(), ec.message());
  std::sort(window_files.begin(), window_files.end());
  for (const fs::path& file : window_files) parse_windows(file, windows);
  std::vector<MESSAGE_SOURCE> messages;
  std::vector<TOPIC_SOURCE> help, manual;
  parse_messages(source / "messages.txt", messages);
  parse_topics(source / "help.txt", help);
  parse_topics(source / "manual.txt", manual);

  std::set<std::string> names;
  const PARSED_WINDOW* version = nullptr;
  for (const PARSED_WINDOW& w : windows) {
    if (!names.insert(w.record.string_id).second) fail(w.where, "second window named " + w.record.string_id);
    if (w.record.string_id == "W_VERSION") version = &w;
  }
  if (!version) fail(source.string(), "no window W_VERSION");
  std::set<int> numbers;
  for (const MESSAGE_SOURCE& m : messages) {
    if (!numbers.insert(m.number).second) fail(m.where, "second entry for message " + m.name);
    const std::string en = conversions(pick(m.texts, "en"));
    for (const auto& [language, text] : m.texts) {
      if (conversions(text) != en) fail(m.where, "the " + language + " text takes other values than the English one");
    }
  }
  // Every message the program shows needs its own text in each language built.
  for (const auto& [name, number] : message_numbers()) {
    const auto m = std::find_if(messages.begin(), messages.end(), [&](const MESSAGE_SOURCE& s) { return s.name == name; });
    for (int i = 3; i < argc; ++i) {
      if (m == messages.end() || !m->texts.count(argv[i])) {
        fail((source / "messages.txt").string(), "message " + name + " has no " + argv[i] + " text");
      }
    }
  }
  if (help.empty() || manual.empty()) fail(source.string(), "help and manual need a topic each");

  fs::create_directories(output, ec);
  for (int i = 3; i < argc && errors.empty(); ++i) {
    const std::string language = argv[i];
    C_DATA_FILE_WRITER dealer, help_file, manual_file;
    for (const PARSED_WINDOW& w : windows) dealer.AddObject("~UIW_WINDOW~" + w.record.string_id, ID::WINDOW, window_bytes(w, language));
    dealer.AddObject("~UI_MESSAGE~KPV_MSG_TABLE", 4100, message_table_bytes(messages, language));
    for (C_DATA_FILE_WRITER* file : {&help_file, &manual_file}) {
      if (version) file->AddObject("~UIW_WINDOW~W_VERSION", ID::WINDOW, window_bytes(*version, language));
    }
    add_topics(help_file, help, language);
    add_topics(manual_file, manual, language);
    const std::pair<C_DATA_FILE_WRITER*, std::string> files[] = {
        {&dealer, "w_dealer."}, {&help_file, "kpvhlp_d."}, {&manual_file, "kpvumd."}};
    for (const auto& [file, stem] : files) {
      if (errors.empty() && !file->WriteFile((output / (stem + language)).string())) fail(stem + language, "could not be written");
    }
  }
  for (const SOURCE_ERROR& e : errors) std::fprintf(stderr, "kpv_langc: %s: %s\n", e.where.c_str(), e.what.c_str());
  return errors.empty() ? 0 : 1;
}
