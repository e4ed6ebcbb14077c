// The words of the windows as the build makes them, in every language: a menu item names the
// window it opens with the words of that window's title and of its help topic, and a button of
// one label has one width wherever it stands.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/window_table.h"
#include "forms/help_window.h"
#include "forms/window_variant.h"
#include "kit/data_file.h"
#include "kit/international.h"
#include "kit/object_record.h"
#include "kit/window_object.h"
#include "services/window_numbers.h"
#include "support/language_files.h"
#include "support/variant_facts.h"

namespace {

const char* const kLanguages[] = {"en", "ch"};

std::string built(const std::string& name) { return std::string(KPV_LANGUAGE_DIR) + "/" + name; }

// A window of the built window file of a language, as the program reads it; no children when
// the file has no such window.
OBJECT_RECORD window_record(const std::string& language, const std::string& name) {
  return read_file_window(built("w_dealer." + language), name);
}

// The names of the windows of a built window file.
std::vector<std::string> window_names(const std::string& language) {
  C_DATA_FILE file(built("w_dealer." + language));
  std::vector<std::string> names;
  if (file.Error() || file.ChDir("~UIW_WINDOW") != 0) return names;
  std::string name;
  for (bool more = file.FindFirst("*", name); more; more = file.FindNext(name)) {
    if (name != "." && name != "..") names.push_back(name);
  }
  return names;
}

// The title of every help topic of a language by its context number.
std::map<int, std::string> help_titles(const std::string& language) {
  C_DATA_FILE file(built("kpvhlp_d." + language));
  std::map<int, std::string> titles;
  std::uint32_t directory = 0;
  std::vector<DATA_DIRECTORY_ENTRY> entries;
  if (file.Error() || !file.ResolvePath(HELP_DIRECTORY, directory) || !file.ReadDirectory(directory, entries)) return titles;
  for (const DATA_DIRECTORY_ENTRY& entry : entries) {
    HELP_TOPIC topic;
    if (entry.name != "." && entry.name != ".." && read_help_topic(file, entry, topic, false)) {
      titles[topic.context] = ui_to_utf8(topic.title);
    }
  }
  return titles;
}

// Every object of a record's tree, depth first, with its parent.
void walk(const OBJECT_RECORD& parent, const std::function<void(const OBJECT_RECORD&, const OBJECT_RECORD&)>& visit) {
  for (const OBJECT_RECORD& child : parent.children) {
    visit(child, parent);
    walk(child, visit);
  }
}

std::string title_of(const OBJECT_RECORD& window) {
  for (const OBJECT_RECORD& child : window.children) {
    if (child.class_number == ID::TITLE) return ui_to_utf8(child.text);
  }
  return "";
}

// The words of a text (UTF-8): each run of ASCII letters and digits is a word, case aside, and so
// is each character beyond ASCII (a Chinese character is a word); blanks, hyphens and the other
// ASCII marks only part them.
std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::string word;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      if (!word.empty()) out.push_back(word), word.clear();
      std::size_t end = i + 1;
      while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
      out.push_back(text.substr(i, end - i));
      i = end;
      continue;
    }
    if (std::isalnum(byte)) {
      word += static_cast<char>(std::tolower(byte));
    } else if (!word.empty()) {
      out.push_back(word), word.clear();
    }
    ++i;
  }
  if (!word.empty()) out.push_back(word);
  return out;
}

// A menu item's text without what marks it as an item: a hot key in brackets, "(F)", and the
// "..." of an item that opens a dialog.
std::string item_name(std::string text) {
  if (text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0) text.resize(text.size() - 3);
  if (text.size() >= 3 && text.back() == ')' && text[text.size() - 3] == '(') text.resize(text.size() - 3);
  return text;
}

// True when the name is the other or a shortening of it: its words are words of the other, in
// the same order ("Information" of "Radio information", 五位查找 of 五位拨号查找表), and none
// is another word ("Model numbers" is not "Model number", 状态文本 not 状态文字).
bool shortening_of(const std::string& name, const std::string& of) {
  const std::vector<std::string> short_words = words(name), long_words = words(of);
  if (short_words.empty()) return false;
  std::size_t at = 0;
  for (const std::string& word : short_words) {
    while (at < long_words.size() && long_words[at] != word) ++at;
    if (at == long_words.size()) return false;
    ++at;
  }
  return true;
}

// The windows that can open for a number, over every dialling plan, version, family and
// short-form setting.
std::set<int> variants_of(int number) {
  std::set<int> out;
  for (int plan = 0; plan <= 6; ++plan) {
    for (int version : {2, 4, 5, 13, 14, 15}) {
      for (int family : {1, 2, 4, 8, 16, 32, 64}) {
        for (bool enhanced : {false, true}) {
          if (const int n = window_variant(number, variant_facts(plan, version, family, enhanced))) out.insert(n);
        }
      }
    }
  }
  return out;
}

// The menu items whose window's title or topic has other words than the item, and why.
struct OTHER_WORDS {
  const char* item;
  bool title, topic;  // where the item's words are not found
  const char* why;
};
const OTHER_WORDS kOtherWords[] = {
    {"WFM_ABOUT", true, false, "About opens the start-up window, which bears the program's name"},
    {"WFM_CONFIGURE", true, true, "the item names the action (Configure...), the dialog what it holds (Configuration)"},
    {"WFM_WRITE_NETWORK", true, false, "Write > Network part names the part; the transfer window of every part is Writing the radio"},
    {"WFM_WRITE_PERSONALITY", true, false, "Write > Personality part names the part; the transfer window of every part is Writing the radio"},
    {"WFM_WRITE_ALL", true, true, "Write > Complete image names the part; the complete image's topic is the transfer window's own"},
};

// Buttons that stand in a column (or grid) of buttons as wide as the widest of them, and so are
// wider than their label elsewhere.
struct COLUMN_BUTTONS {
  const char* window;
  std::set<std::string> buttons;
  const char* why;
};
const COLUMN_BUTTONS kColumnButtons[] = {
    {"W_ADDRESS_BOOK", {"BTN_ADD", "BTN_INSERT", "BTN_DELETE"}, "the column beside the table, as wide as Remove empty"},
    {"W_SDEF_CHAR", {"BTN_DELETE", "BTN_CLOSE", "BTN_HELP"}, "two columns of buttons, as wide as < Previous"},
    {"W_FILE_OPEN", {"BTN_OK", "BTN_HELP"}, "the column below the lists, as wide as Cancel"},
    {"W_FILE_SAVE", {"BTN_OK", "BTN_HELP"}, "the column below the lists, as wide as Cancel"},
    {"W_OPTION_BOARD_FILE_OPEN", {"BTN_OK", "BTN_HELP"}, "the column below the lists, as wide as Cancel"},
};

bool in_column(const std::string& window, const std::string& button) {
  for (const COLUMN_BUTTONS& column : kColumnButtons) {
    if (window == column.window && column.buttons.count(button)) return true;
  }
  return false;
}

int width_of(const OBJECT_RECORD& object) { return object.right - object.left + 1; }

}  // namespace

TEST(WindowWords, RulesOfTheWords) {
  struct CASE {
    const char* name;
    const char* of;
    bool shortening;
  } cases[] = {
      {"Status texts", "Status texts", true},
      {"Information", "Radio information", true},
      {"Independent parameters", "Personality-independent parameters", true},
      {"MAP27", "MAP27 data interface (conventional)", true},
      {"五位查找", "五位拨号查找表", true},
      {"优先 NDD", "优先NDD", true},
      {"Model numbers", "Model number", false},
      {"Chinese characters", "Self-defined characters", false},
      {"状态文本", "状态文字", false},
      {"独立参数", "个性无关参数", false},
      {"parameters Independent", "Personality-independent parameters", false},
      {"", "Timers", false},
  };
  for (const CASE& c : cases) EXPECT_EQ(shortening_of(c.name, c.of), c.shortening) << c.name << " / " << c.of;
  EXPECT_EQ(item_name("Open..."), "Open");
  EXPECT_EQ(item_name("文件(F)"), "文件");
}

TEST(WindowWords, AMenuItemNamesItsWindowAsTheWindowAndItsTopicDo) {
  std::set<std::string> other_words_needed;
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    const OBJECT_RECORD main = window_record(language, "W_MAIN_PELLORIX");
    const std::map<int, std::string> topics = help_titles(language);
    ASSERT_FALSE(main.children.empty());
    ASSERT_FALSE(topics.empty());
    int windows_named = 0;
    walk(main, [&](const OBJECT_RECORD& item, const OBJECT_RECORD&) {
      if (item.class_number != ID::POP_UP_ITEM || window_table_find_by_number(item.value).kind == 0) return;
      if (item.value == W_FILE_NEW) {
        EXPECT_TRUE(window_record(language, "W_FILE_NEW").children.empty()) << "File > New opens no window";
        return;
      }
      const std::string name = item_name(ui_to_utf8(item.text));
      const OTHER_WORDS* other = nullptr;
      for (const OTHER_WORDS& o : kOtherWords) other = item.string_id == o.item ? &o : other;
      for (int number : variants_of(item.value)) {
        SCOPED_TRACE(item.string_id + " " + name + " opens " + window_table_name(number));
        const OBJECT_RECORD window = window_record(language, window_table_name(number));
        ASSERT_FALSE(window.children.empty());
        ASSERT_EQ(topics.count(number), 1u);
        const std::string title = title_of(window), topic = topics.at(number);
        const bool title_words = shortening_of(name, title), topic_words = shortening_of(name, topic);
        if (other && other->title) {
          if (!title_words) other_words_needed.insert(item.string_id + " title");
        } else {
          EXPECT_TRUE(title_words) << "the window's title: " << title;
        }
        if (other && other->topic) {
          if (!topic_words) other_words_needed.insert(item.string_id + " topic");
        } else {
          EXPECT_TRUE(topic_words) << "the window's help topic: " << topic;
        }
        ++windows_named;
      }
    });
    EXPECT_GE(windows_named, 55);
  }
  // Every item of the list has other words in one language at least: none is listed for nothing.
  for (const OTHER_WORDS& o : kOtherWords) {
    EXPECT_EQ(other_words_needed.count(std::string(o.item) + " title"), o.title ? 1u : 0u) << o.item << ": " << o.why;
    EXPECT_EQ(other_words_needed.count(std::string(o.item) + " topic"), o.topic ? 1u : 0u) << o.item << ": " << o.why;
  }
}

TEST(WindowWords, AButtonOfOneLabelHasOneWidthAndOneLabelInEachLanguage) {
  struct BUTTON_SEEN {
    std::string window, id;
    int left = 0, top = 0;
    std::map<std::string, int> width;          // by language
    std::map<std::string, std::string> label;  // by language
  };
  std::vector<BUTTON_SEEN> seen;
  const std::vector<std::string> names = window_names("en");
  ASSERT_GT(names.size(), 60u);
  for (const std::string& name : names) {
    std::map<std::string, BUTTON_SEEN> of_window;
    for (const char* language : kLanguages) {
      // The command buttons: those that carry a value, not the choices of a radio group or list.
      walk(window_record(language, name), [&](const OBJECT_RECORD& button, const OBJECT_RECORD& parent) {
        if (button.class_number != ID::BUTTON || button.value == 0 || parent.class_number == ID::GROUP ||
            parent.class_number == ID::VT_LIST) {
          return;
        }
        BUTTON_SEEN& b = of_window[button.string_id];
        b.window = name;
        b.id = button.string_id;
        b.left = button.left;
        b.top = button.top;
        b.width[language] = width_of(button);
        b.label[language] = ui_to_utf8(button.text);
      });
    }
    for (const auto& [id, b] : of_window) seen.push_back(b);
  }
  ASSERT_GT(seen.size(), 200u);

  std::map<std::string, std::set<std::string>> chinese_of;                  // English label: Chinese labels
  std::map<std::string, std::map<std::string, std::set<int>>> widths_of;  // language, label: widths
  for (const BUTTON_SEEN& b : seen) {
    SCOPED_TRACE(b.window + " " + b.id);
    ASSERT_EQ(b.label.size(), 2u) << "a button in one language only";
    chinese_of[b.label.at("en")].insert(b.label.at("ch"));
    if (in_column(b.window, b.id)) {
      // As wide as every button of its column: those of its left edge, each at most two lines
      // from the next.
      std::set<int> lines = {b.top};
      for (bool grown = true; grown;) {
        grown = false;
        for (const BUTTON_SEEN& other : seen) {
          if (other.window != b.window || other.left != b.left || lines.count(other.top)) continue;
          if (lines.lower_bound(other.top - 2) == lines.upper_bound(other.top + 2)) continue;
          EXPECT_EQ(other.width, b.width) << other.id;
          lines.insert(other.top);
          grown = true;
        }
      }
      EXPECT_GT(lines.size(), 2u) << "a column of three buttons at least";
      continue;
    }
    for (const char* language : kLanguages) widths_of[language][b.label.at(language)].insert(b.width.at(language));
  }
  for (const auto& [english, chinese] : chinese_of) {
    EXPECT_EQ(chinese.size(), 1u) << english << " is " << *chinese.begin() << " and " << *chinese.rbegin();
  }
  for (const auto& [language, labels] : widths_of) {
    for (const auto& [label, widths] : labels) {
      if (widths.size() == 1) continue;
      // Named: the windows where the label has another width than it has most often.
      std::map<int, std::vector<std::string>> windows_of;
      for (const BUTTON_SEEN& b : seen) {
        if (b.label.at(language) == label && !in_column(b.window, b.id)) windows_of[b.width.at(language)].push_back(b.window);
      }
      int most = *widths.begin();
      for (const auto& [width, windows] : windows_of) most = windows.size() > windows_of[most].size() ? width : most;
      std::string where;
      for (const auto& [width, windows] : windows_of) {
        if (width == most) continue;
        for (const std::string& window : windows) where += " " + window + ":" + std::to_string(width);
      }
      ADD_FAILURE() << language << " [" << label << "] is " << most << " cells wide but in" << where;
    }
  }
}
