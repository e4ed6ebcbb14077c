// The words of the windows as the build makes them, in every language: a menu item names the
// window it opens with the words of that window's title and of its help topic.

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
