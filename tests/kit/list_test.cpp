// Vertical lists, text viewers and their scroll bars.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/button.h"
#include "kit/text.h"
#include "kit/vt_list.h"
#include "kit_fixture.h"
#include "support/test_locales.h"
#include "support/utf8_locale.h"

namespace {

int by_text(UI_WINDOW_OBJECT* a, UI_WINDOW_OBJECT* b) { return a->text.compare(b->text); }

const char* const NAMES[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel", "India", "Juliet"};

// A list four lines high with a scroll bar and ten items, at column 1, lines 1 to 4.
struct LIST_KIT : LOGGED_EVENTS, HEADLESS_KIT {
  LIST_KIT() {
    OBJECT_RECORD w = test_object(ID::WINDOW, "W_LIST", "", 0, 0, 39, 7);
    OBJECT_RECORD list = test_object(ID::VT_LIST, "WFI_LIST", "", 0, 0, 19, 3);
    for (const char* name : NAMES) {
      OBJECT_RECORD item = test_object(ID::BUTTON, "", name, 0, 0, 19, 0);
      item.user_function = "log_events";
      list.children.push_back(item);
    }
    list.children.push_back(test_object(ID::SCROLL_BAR, "NUMID_VT_SCROLL", ""));
    w.children.push_back(list);
    window = Open(w);
    list_object = static_cast<UIW_VT_LIST*>(window->FindChild("WFI_LIST"));
    heard.clear();
  }
  std::string Current() const { return list_object->Current() ? list_object->Current()->text : ""; }
  // The items shown, one per line.
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (int line = 1; line <= 4; ++line) {
      std::string text = Line(line).substr(1, 19);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      shown.push_back(text.empty() ? text : text.substr(1));
    }
    return shown;
  }
  UIW_WINDOW* window;
  UIW_VT_LIST* list_object;
};

}  // namespace

// A letter moves to the next item that starts with it, the same in every locale, the Turkish one
// too, whose C library folds 'I' to no 'i'.
TEST(KitList, KeysMoveTheCurrentItemAndTheListScrollsWithIt) {
  struct CASE {
    const char* name;
    std::vector<UI_EVENT> keys;
    const char* current;
    std::vector<std::string> shown;
    bool turkish = false;
  } cases[] = {
      {"first", {}, "Alpha", {"Alpha", "Bravo", "Charlie", "Delta"}},
      {"down past the last line", {key(L_DOWN), key(L_DOWN), key(L_DOWN), key(L_DOWN), key(L_DOWN)}, "Foxtrot",
       {"Charlie", "Delta", "Echo", "Foxtrot"}},
      {"end", {key(L_END)}, "Juliet", {"Golf", "Hotel", "India", "Juliet"}},
      {"end, then a page up", {key(L_END), key(L_PGUP)}, "Foxtrot", {"Foxtrot", "Golf", "Hotel", "India"}},
      {"up at the top stays", {key(L_UP)}, "Alpha", {"Alpha", "Bravo", "Charlie", "Delta"}},
      {"a letter", {letter('h')}, "Hotel", {"Echo", "Foxtrot", "Golf", "Hotel"}},
      {"i in the Turkish locale", {letter('i')}, "India", {"Foxtrot", "Golf", "Hotel", "India"}, true},
      {"the wheel scrolls alone", {click(5, 2, L_WHEEL, 1)}, "Alpha", {"Delta", "Echo", "Foxtrot", "Golf"}},
      {"the scroll bar's down arrow", {click(20, 4)}, "Alpha", {"Bravo", "Charlie", "Delta", "Echo"}},
      {"a click", {click(5, 3)}, "Charlie", {"Alpha", "Bravo", "Charlie", "Delta"}},
      {"the thumb dragged to the end of the track",
       {click(20, 2), click(20, 3, L_CONTINUE_SELECT), click(20, 3, L_END_SELECT)}, "Alpha",
       {"Golf", "Hotel", "India", "Juliet"}},
      {"the thumb dragged down and back",
       {click(20, 2), click(20, 3, L_CONTINUE_SELECT), click(20, 1, L_CONTINUE_SELECT), click(20, 1, L_END_SELECT)},
       "Alpha", {"Alpha", "Bravo", "Charlie", "Delta"}},
      {"a drag begun outside the thumb", {click(5, 2), click(20, 3, L_CONTINUE_SELECT), click(20, 3, L_END_SELECT)},
       "Bravo", {"Alpha", "Bravo", "Charlie", "Delta"}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<C_TURKISH_LOCALE> turkish;
    if (c.turkish) {
      ASSERT_TRUE(turkish.emplace().Use()) << turkish->Why();
    }
    LIST_KIT kit;
    kit.display->input.assign(c.keys.begin(), c.keys.end());
    kit.Run();
    EXPECT_EQ(kit.Current(), c.current);
    EXPECT_EQ(kit.Shown(), c.shown);
  }
}

// Only the items in view are drawn: an item changed out of view leaves the screen as it is and
// shows its change once the list scrolls to it, and one changed in view shows it on its line.
TEST(KitList, AnItemChangedOutOfViewShowsOnlyOnceScrolledTo) {
  using LINES = std::vector<std::string>;
  LIST_KIT kit;
  kit.Run();
  kit.list_object->Item(6)->SetText("Gulf");
  EXPECT_EQ(kit.Shown(), (LINES{"Alpha", "Bravo", "Charlie", "Delta"}));
  kit.list_object->Item(1)->SetText("Beta");
  EXPECT_EQ(kit.Shown(), (LINES{"Alpha", "Beta", "Charlie", "Delta"}));
  kit.Run({click(5, 2, L_WHEEL, 1)});
  EXPECT_EQ(kit.Shown(), (LINES{"Delta", "Echo", "Foxtrot", "Gulf"}));
  // The current item, scrolled out of view, changed: nothing of it shows over the items in view,
  // and the next key brings the view back to the item it reaches.
  kit.list_object->Item(0)->SetText("Able");
  EXPECT_EQ(kit.Shown(), (LINES{"Delta", "Echo", "Foxtrot", "Gulf"}));
  kit.Run({key(L_DOWN)});
  EXPECT_EQ(kit.Current(), "Beta");
  EXPECT_EQ(kit.Shown(), (LINES{"Beta", "Charlie", "Delta", "Echo"}));
  kit.Run({key(L_UP)});
  EXPECT_EQ(kit.Shown(), (LINES{"Able", "Beta", "Charlie", "Delta"}));
}

TEST(KitList, ItemsHearTheirSelectionAndActivation) {
  LIST_KIT kit;
  kit.Run({key(L_DOWN)});
  EXPECT_EQ(heard, (HEARD{{"Alpha", S_NON_CURRENT}, {"Bravo", S_CURRENT}, {"Bravo", L_SELECT}}));
  EXPECT_TRUE(kit.list_object->Current()->woStatus & WOS_SELECTED);
  EXPECT_FALSE(kit.list_object->Item(0)->woStatus & WOS_SELECTED);
  heard.clear();
  kit.Run({key(L_SELECT)});
  EXPECT_EQ(heard, (HEARD{{"Bravo", L_DOUBLE_CLICK}}));
  heard.clear();
  kit.Run({click(5, 4), click(5, 4, L_BEGIN_SELECT, 2)});
  EXPECT_EQ(heard, (HEARD{{"Bravo", S_NON_CURRENT},
                                                               {"Delta", S_CURRENT},
                                                               {"Delta", L_BEGIN_SELECT},
                                                               {"Delta", L_SELECT},
                                                               {"Delta", L_BEGIN_SELECT},
                                                               {"Delta", L_DOUBLE_CLICK}}));
}

TEST(KitList, ACompareFunctionKeepsTheItemsInOrder) {
  ui_compare_table()["by_text"] = by_text;
  HEADLESS_KIT kit;
  OBJECT_RECORD w = test_object(ID::WINDOW, "W_SORTED", "", 0, 0, 39, 7);
  OBJECT_RECORD list = test_object(ID::VT_LIST, "WFI_LIST", "", 0, 0, 19, 3);
  list.compare_function = "by_text";
  w.children.push_back(list);
  auto* sorted = static_cast<UIW_VT_LIST*>(kit.Open(w)->FindChild("WFI_LIST"));
  for (const char* text : {"Dog", "Apple", "Cat", "Bee"}) sorted->Add(new UIW_BUTTON(text, 0));
  std::vector<std::string> order;
  for (int i = 0; i < sorted->ItemCount(); ++i) order.push_back(sorted->Item(i)->text);
  EXPECT_EQ(order, (std::vector<std::string>{"Apple", "Bee", "Cat", "Dog"}));
  sorted->Destroy();
  EXPECT_EQ(sorted->ItemCount(), 0);
  ui_compare_table().erase("by_text");
  // A list naming a compare function the kit does not know does not load.
  OBJECT_RECORD unknown = w;
  unknown.children[0].compare_function = "no_such_function";
  const std::unique_ptr<UI_WINDOW_OBJECT> refused(ui_new_object_of_class(unknown.children[0]));
  EXPECT_TRUE(refused->woStatus & WOS_READ_ERROR);
}

// A list of a large directory's size: items that come in order are compared with the last one
// only, and after every change the items answer by index and position and show where they stand.
TEST(KitList, ALongListTakesItemsInOrderWithOneComparisonEachAndStaysIndexed) {
  static int comparisons = 0;
  ui_compare_table()["counted"] = [](UI_WINDOW_OBJECT* a, UI_WINDOW_OBJECT* b) {
    ++comparisons;
    return a->text.compare(b->text);
  };
  HEADLESS_KIT kit;
  OBJECT_RECORD w = test_object(ID::WINDOW, "W_LONG", "", 0, 0, 39, 7);
  OBJECT_RECORD list = test_object(ID::VT_LIST, "WFI_LIST", "", 0, 0, 19, 3);
  list.compare_function = "counted";
  list.children.push_back(test_object(ID::SCROLL_BAR, "NUMID_VT_SCROLL", ""));
  w.children.push_back(list);
  UIW_WINDOW* window = kit.Open(w);
  auto* long_list = static_cast<UIW_VT_LIST*>(window->FindChild("WFI_LIST"));
  constexpr int ITEMS = 3000;
  auto name = [](int i) {
    char text[16];
    std::snprintf(text, sizeof text, "item%05d", i);
    return std::string(text);
  };
  comparisons = 0;
  for (int i = 0; i < ITEMS; ++i) long_list->Add(new UIW_BUTTON(name(i * 2 + 1), 0));
  EXPECT_LE(comparisons, ITEMS);
  // One out of order still finds its place.
  long_list->Add(new UIW_BUTTON(name(2), 0));
  ASSERT_EQ(long_list->ItemCount(), ITEMS + 1);
  EXPECT_EQ(long_list->Item(0)->text, name(1));
  EXPECT_EQ(long_list->Item(1)->text, name(2));
  EXPECT_EQ(long_list->Item(2)->text, name(3));
  EXPECT_EQ(long_list->IndexOf(long_list->Item(ITEMS)), ITEMS);
  long_list->Subtract(long_list->Item(1)).reset();
  ASSERT_EQ(long_list->ItemCount(), ITEMS);
  for (int i : {0, 1, ITEMS / 2, ITEMS - 1}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(long_list->Item(i)->text, name(i * 2 + 1));
    EXPECT_EQ(long_list->IndexOf(long_list->Item(i)), i);
  }
  EXPECT_EQ(long_list->Item(ITEMS), nullptr);
  // An item moved to another list is found there alone, and the one behind it takes its place.
  UIW_VT_LIST other;
  UI_WINDOW_OBJECT* moved = other.Add(long_list->Item(5));
  EXPECT_EQ(long_list->IndexOf(moved), -1);
  EXPECT_EQ(other.IndexOf(moved), 0);
  EXPECT_EQ(long_list->IndexOf(long_list->Item(5)), 5);
  EXPECT_EQ(long_list->Item(5)->text, name(6 * 2 + 1));
  long_list->Add(other.Subtract(moved).release());
  ASSERT_EQ(long_list->ItemCount(), ITEMS);
  EXPECT_EQ(other.IndexOf(moved), -1);
  EXPECT_EQ(long_list->IndexOf(moved), 5);
  // End shows the last four items, beside the scroll bar.
  window->MakeCurrent(long_list->Item(0));
  kit.Run({key(L_END)});
  EXPECT_EQ(long_list->Current(), long_list->Item(ITEMS - 1));
  for (int line = 0; line < 4; ++line) {
    EXPECT_NE(kit.Line(line + 1).find(name((ITEMS - 4 + line) * 2 + 1)), std::string::npos) << kit.Line(line + 1);
  }
  long_list->Destroy();
  EXPECT_EQ(long_list->ItemCount(), 0);
  EXPECT_EQ(long_list->Current(), nullptr);
  ui_compare_table().erase("counted");
}

namespace {

// A text wrapped at a width, and the lines it breaks into (UTF-8 here).
struct WRAP_CASE {
  const char* text;
  int width;
  std::vector<const char*> lines;
};

// The case's text in the window file's encoding breaks into its lines; so does the text itself
// as a text of the system, when asked.
void expect_wrapped(const WRAP_CASE& c, bool system_text) {
  std::vector<std::string> expected;
  for (const char* line : c.lines) expected.push_back(cp936(line));
  EXPECT_EQ(UIW_TEXT::Wrap(cp936(c.text), c.width), expected) << c.text;
  if (system_text) {
    EXPECT_EQ(UIW_TEXT::Wrap(c.text, c.width, true), std::vector<std::string>(c.lines.begin(), c.lines.end()))
        << c.text;
  }
}

}  // namespace

// Chinese text breaks between its characters, as the help's sources expect: a line takes what
// fits rather than ending at its last space, and no line starts with a closing mark or ends with
// an opening one.
TEST(KitText, ChineseTextBreaksBetweenCharactersKeepingMarksWithTheirWords) {
  const WRAP_CASE cases[] = {
      {"Tab 和 Shift-Tab 在字段间移动", 20, {"Tab 和 Shift-Tab 在", "字段间移动"}},
      {"电台“网络”菜单。", 10, {"电台“网", "络”菜单。"}},
      {"网络参数，电台标志", 10, {"网络参数，", "电台标志"}},
      {"网络参数“电台标志”", 10, {"网络参数", "“电台标", "志”"}},
  };
  for (const WRAP_CASE& c : cases) expect_wrapped(c, false);
}

// A number keeps its unit on its line, with a space between them or none; a line may end before
// the number instead, and only a number and unit longer than a line are parted.
TEST(KitText, ANumberKeepsItsUnitOnItsLine) {
  const WRAP_CASE cases[] = {
      {"Allowed: 0.00000 MHz to 1000.00000 MHz, in steps of 1.25 kHz.", 60,
       {"Allowed: 0.00000 MHz to 1000.00000 MHz, in steps of", "1.25 kHz."}},
      {"steps of 1.25 kHz.", 13, {"steps of", "1.25 kHz."}},
      {"允许 403.00000 MHz", 14, {"允许", "403.00000 MHz"}},
      {"步长 5/6.25/7.5 kHz。", 16, {"步长", "5/6.25/7.5 kHz。"}},
      {"最多16个字符", 7, {"最多", "16个字", "符"}},
      {"1000.00000 MHz", 10, {"1000.00000", "MHz"}},
      {"one 22 33 two", 8, {"one 22", "33 two"}},
      {"steps of 9 kHz", 10, {"steps of", "9 kHz"}},
      {"up to 12.9 MHz", 10, {"up to", "12.9 MHz"}},
      {"最多 9 字节", 6, {"最多", "9 字节"}},
      {"最多9字节", 5, {"最多", "9字节"}},
  };
  C_UTF8_LOCALE locale;  // the widths of a text of the system, which breaks alike
  ASSERT_TRUE(locale.Ok());
  for (const WRAP_CASE& c : cases) expect_wrapped(c, true);
}

// A line ends at a line feed, or at the last space that fits (the space goes with the break), or
// within a word longer than the line.
TEST(KitText, ALineEndsAtALineFeedOrTheLastSpaceThatFits) {
  const WRAP_CASE cases[] = {
      {"abcdefghi abcdefghi abcdefghi", 20, {"abcdefghi abcdefghi", "abcdefghi"}},
      {"xxxx y", 6, {"xxxx y"}},
      {"xxxx y", 5, {"xxxx", "y"}},
      {"aa bb cc dd", 5, {"aa bb", "cc dd"}},
      {"xxxxxxxxxx", 4, {"xxxx", "xxxx", "xx"}},
      {"", 5, {""}},
      {"ab\ncd", 5, {"ab", "cd"}},
      {"ab\n", 5, {"ab", ""}},
      {"ab\nxxxx y", 5, {"ab", "xxxx", "y"}},
  };
  C_UTF8_LOCALE locale;
  ASSERT_TRUE(locale.Ok());
  for (const WRAP_CASE& c : cases) expect_wrapped(c, true);
}

// Over many made-up texts of letters, digits, Chinese characters, spaces and line feeds: the lines
// give back the text (each break drops one line feed or one space, or nothing), hold only whole
// characters, and are no wider than the width but for a line of one character.
TEST(KitText, WrappingLosesNothingAndSplitsNoCharacter) {
  const char* const pieces[] = {"a", "b", "9", " ", "\n", "\xC6\xB5", "\xC2\xCA", "\xA1\xA3"};
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const std::uint32_t length = next(200);
    for (std::uint32_t i = 0; i < length; ++i) text += pieces[next(std::size(pieces))];
    for (int width : {1, 5, 20, 70}) {
      SCOPED_TRACE("text of " + std::to_string(text.size()) + " bytes, round " + std::to_string(round) +
                   ", width " + std::to_string(width));
      const std::vector<std::string> lines = UIW_TEXT::Wrap(text, width);
      ASSERT_FALSE(lines.empty());
      std::size_t at = 0;
      for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        ASSERT_EQ(text.compare(at, line.size(), line), 0) << "line " << n;
        at += line.size();
        if (n + 1 < lines.size() && at < text.size() && (text[at] == '\n' || text[at] == ' ')) ++at;
        int characters = 0;
        for (std::size_t i = 0; i < line.size(); ++characters) {
          const UI_CHAR ch = ui_char_at(line, i);
          ASSERT_NE(ch.code, '?') << "line " << n << " splits a character at byte " << i;
          i += static_cast<std::size_t>(ch.bytes);
        }
        if (characters > 1) {
          EXPECT_LE(ui_text_width(line), width) << "line " << n;
        }
      }
      EXPECT_EQ(at, text.size());
    }
  }
}

TEST(KitText, TheViewerWrapsAndScrolls) {
  const std::string body = "one two three four five six seven eight nine ten\n" + cp936("中文中文中文中文中文") + "\nlast";
  EXPECT_EQ(UIW_TEXT::Wrap(body, 10),
            (std::vector<std::string>{"one two", "three four", "five six", "seven", "eight nine", "ten",
                                      cp936("中文中文中"), cp936("文中文中文"), "last"}));
  HEADLESS_KIT kit;
  OBJECT_RECORD w = test_object(ID::WINDOW, "W_TEXT", "", 0, 0, 39, 5);
  OBJECT_RECORD text = test_object(ID::TEXT, "TOPIC_CONTEXT", body, 0, 0, 10, 2);
  text.wo_flags = WOF_VIEW_ONLY;
  text.children.push_back(test_object(ID::SCROLL_BAR, "NUMID_VT_SCROLL", ""));
  w.children.push_back(text);
  kit.Open(w);
  EXPECT_EQ(kit.Line(1).substr(0, 12), "|one two   ^");
  // Nine columns of text and a blank one before the scroll bar: "six seven" fills them.
  kit.Run({key(L_DOWN), key(L_PGDN)});
  EXPECT_EQ(kit.Line(1).substr(0, 12), "|six seven ^");
  kit.Run({key(L_END)});
  EXPECT_EQ(ui_to_utf8(kit.Line(1).substr(0, 1)) + kit.Line(3).substr(0, 5), "||last");
  kit.Run({key(L_HOME)});
  EXPECT_EQ(kit.Line(1).substr(0, 8), "|one two");
}
