// Menus: a bar with boxes of any depth, a pop-up menu, items that cannot be chosen, items added and removed.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/menu.h"
#include "kit_fixture.h"
#include "support/test_locales.h"

namespace {

OBJECT_RECORD item(int class_number, const std::string& id, const std::string& text, int value = 0,
                   std::vector<OBJECT_RECORD> items = {}) {
  OBJECT_RECORD r = test_object(class_number, id, text);
  r.value = value;
  r.children = std::move(items);
  return r;
}

// File: New, Import > (Option board, Deep > (Deeper)), Exit; Window (empty); Help: About (off).
OBJECT_RECORD menu_window() {
  OBJECT_RECORD w = test_object(ID::WINDOW, "W_MENU", "", 0, 0, 59, 14);
  OBJECT_RECORD deeper = item(ID::POP_UP_ITEM, "WFM_DEEPER", "Deeper", 20999);
  OBJECT_RECORD deep = item(ID::POP_UP_ITEM, "WFM_DEEP", "Deep", 0, {deeper});
  OBJECT_RECORD import = item(ID::POP_UP_ITEM, "WFM_IMPORT", "Import", 0,
                              {item(ID::POP_UP_ITEM, "WFM_OPTION", "Option board", 20401), deep});
  OBJECT_RECORD file = item(ID::PULL_DOWN_ITEM, "WFM_FILE", "File", 0,
                            {item(ID::POP_UP_ITEM, "WFM_NEW", "New", 20000), import,
                             item(ID::POP_UP_ITEM, "WFM_EXIT", "Exit", 20006)});
  OBJECT_RECORD about = item(ID::POP_UP_ITEM, "WFM_ABOUT", "About", 20041);
  about.wo_flags = WOF_NON_SELECTABLE;
  OBJECT_RECORD bar = test_object(ID::PULL_DOWN_MENU, "");
  bar.children = {file, item(ID::PULL_DOWN_ITEM, "WFM_WINDOW", "Window"),
                  item(ID::PULL_DOWN_ITEM, "WFM_HELP", "Help", 0, {about})};
  w.children.push_back(bar);
  return w;
}

struct MENU_KIT : HEADLESS_KIT {
  MENU_KIT() {
    window = Open(menu_window());
    bar = static_cast<UIW_PULL_DOWN_MENU*>(window->MenuBar());
  }
  void Keys(std::initializer_list<int> keys) {
    for (int type : keys) wm().Event(key(type));
  }
  UIW_WINDOW* window;
  UIW_PULL_DOWN_MENU* bar;
};

}  // namespace

// A printable character among the keys is that character typed. The letters of the items are
// the same in every locale, the Turkish one too, whose C library folds 'I' to no 'i'.
TEST(KitMenu, KeysWalkTheBarAndBoxesOfAnyDepth) {
  struct CASE {
    const char* name;
    std::vector<int> keys;
    std::vector<int> commands;
    std::size_t boxes_open;
    bool turkish = false;
  } cases[] = {
      {"first item", {L_MENU, L_SELECT}, {20000}, 0},
      {"round to the last", {L_MENU, L_UP, L_SELECT}, {20006}, 0},
      {"a box in a box", {L_MENU, L_DOWN, L_RIGHT, L_SELECT}, {20401}, 0},
      {"three deep", {L_MENU, L_DOWN, L_SELECT, L_DOWN, L_RIGHT, L_SELECT}, {20999}, 0},
      {"Escape closes one box", {L_MENU, L_DOWN, L_RIGHT, L_CANCEL}, {}, 1},
      {"left closes a box in a box", {L_MENU, L_DOWN, L_RIGHT, L_LEFT, L_UP, L_SELECT}, {20000}, 0},
      {"F10 closes them all", {L_MENU, L_DOWN, L_RIGHT, L_MENU}, {}, 0},
      // Right at the top passes the empty Window menu and opens Help, whose only item is off.
      {"an item that is off", {L_MENU, L_RIGHT, L_SELECT}, {}, 1},
      {"the letter of a box in a box", {L_MENU, 'i', L_SELECT}, {20401}, 0},
      {"i in the Turkish locale", {L_MENU, 'i', L_SELECT}, {20401}, 0, true},
      {"I in the Turkish locale", {L_MENU, 'I', L_SELECT}, {20401}, 0, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<C_TURKISH_LOCALE> turkish;
    if (c.turkish) {
      ASSERT_TRUE(turkish.emplace().Use()) << turkish->Why();
    }
    MENU_KIT kit;
    for (int type : c.keys) kit.wm().Event(type > ' ' && type < 0x7F ? letter(type) : key(type));
    EXPECT_EQ(kit.Commands(), c.commands);
    EXPECT_EQ(kit.wm().Popups(kit.bar).size(), c.boxes_open);
  }
}

TEST(KitMenu, OpenBoxesShowOverTheWindow) {
  MENU_KIT kit;
  kit.Keys({L_MENU, L_DOWN, L_RIGHT});
  EXPECT_EQ(kit.Line(1), "|  File  Window  Help                                      |");
  EXPECT_EQ(kit.Line(2).substr(0, 14), "| +----------+");
  EXPECT_EQ(kit.Line(3).substr(0, 30), "| | New      |+--------------+");
  EXPECT_EQ(kit.Line(4).substr(0, 30), "| | Import > || Option board |");
  EXPECT_EQ(kit.Line(5).substr(0, 30), "| | Exit     || Deep       > |");
  EXPECT_EQ(kit.Line(6).substr(0, 30), "| +----------++--------------+");
  EXPECT_EQ(kit.display->grid.At(3, 1).attr & ATTR::REVERSE, ATTR::REVERSE);  // File is open
}

TEST(KitMenu, ItemsComeAndGoWhileTheProgramRuns) {
  MENU_KIT kit;
  UI_WINDOW_OBJECT* window_menu = kit.window->FindChild("WFM_WINDOW");
  auto* added = new UIW_POP_UP_ITEM("Form", 20007, 512 | 64);
  UI_EVENT add(S_ADD_OBJECT);
  add.object = added;
  window_menu->Event(add);
  kit.Keys({L_MENU, L_RIGHT, L_SELECT});
  EXPECT_EQ(kit.Commands(), (std::vector<int>{20007}));
  kit.Keys({L_MENU, L_RIGHT});
  EXPECT_EQ(kit.wm().Popups(kit.bar).size(), 1u);
  UI_EVENT subtract(S_SUBTRACT_OBJECT);
  subtract.object = added;
  window_menu->Event(subtract);
  delete added;  // the open box shows the items that are left: none
  kit.Keys({L_SELECT});
  EXPECT_EQ(kit.Commands(), (std::vector<int>{}));
  // A menu that goes while its box is open takes the box with it.
  kit.bar->Subtract(window_menu).reset();
  EXPECT_TRUE(kit.wm().Popups(kit.bar).empty());
  kit.Keys({L_MENU, L_RIGHT, L_SELECT});  // Help now, whose item is off
  EXPECT_EQ(kit.Commands(), (std::vector<int>{}));
}

// A window that opens while a box is open goes behind the box, which still shows and takes the keys.
TEST(KitMenu, AWindowOpenedUnderAnOpenBoxGoesBehindIt) {
  MENU_KIT kit;
  kit.Keys({L_MENU});
  auto* window = new UIW_WINDOW(0, 0, 30, 10);
  kit.wm().Add(window);
  EXPECT_EQ(kit.Line(3).substr(0, 14), "| | New      |");
  const std::vector<UIW_WINDOW*> boxes = kit.wm().Popups(kit.bar);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(kit.wm().Stacking().front(), boxes.back());
  kit.Keys({L_SELECT});
  EXPECT_EQ(kit.Commands(), (std::vector<int>{20000}));
}

TEST(KitMenu, ClicksOpenAndChoose) {
  MENU_KIT kit;
  kit.Line(0);
  kit.wm().Event(click(10, 1));  // Window: no items, nothing opens
  EXPECT_FALSE(kit.bar->Open());
  kit.wm().Event(click(3, 1));  // File
  kit.wm().Event(click(4, 3));  // New
  EXPECT_EQ(kit.Commands(), (std::vector<int>{20000}));
  kit.wm().Event(click(3, 1));
  kit.wm().Event(click(18, 1));  // Help on the bar while File is open
  EXPECT_EQ(kit.bar->OpenItem(), kit.window->FindChild("WFM_HELP"));
  kit.wm().Event(click(18, 1));  // the open item's title again: its box closes
  EXPECT_FALSE(kit.bar->Open());
  kit.wm().Event(click(3, 1));
  kit.wm().Event(click(40, 1));  // the bar beside its titles: the box closes
  EXPECT_FALSE(kit.bar->Open());
  kit.wm().Event(click(3, 1));
  kit.wm().Event(click(50, 10));  // elsewhere: every box closes
  EXPECT_FALSE(kit.bar->Open());
  EXPECT_EQ(kit.Commands(), (std::vector<int>{}));
}

// Pressed on a title and held, the pointer drawn over the bar opens the titles it reaches and,
// over a box, highlights the items; released over an item after such a move, it chooses it.
TEST(KitMenu, ATitlePressedAndHeldChoosesTheItemItIsReleasedOver) {
  const auto held = [](int column, int line) { return click(column, line, L_CONTINUE_SELECT); };
  const auto release = [](int column, int line) { return click(column, line, L_END_SELECT); };
  struct CASE {
    const char* name;
    std::vector<UI_EVENT> input;
    std::vector<int> commands;
    std::size_t boxes_open;
    const char* open;  // the title open at the end ("": none)
  } cases[] = {
      {"down to Exit", {click(3, 1), held(4, 3), held(4, 5), release(4, 5)}, {20006}, 0, ""},
      {"released on the title without a move", {click(3, 1), release(3, 1)}, {}, 1, "WFM_FILE"},
      {"over the items and back to the title", {click(3, 1), held(4, 3), held(3, 1), release(3, 1)}, {}, 1, "WFM_FILE"},
      {"released on an item that opens a box", {click(3, 1), held(4, 4), release(4, 4)}, {}, 2, "WFM_FILE"},
      {"across the bar to Help", {click(3, 1), held(10, 1), held(18, 1)}, {}, 1, "WFM_HELP"},
      {"released on an item that is off", {click(3, 1), held(18, 1), held(19, 3), release(19, 3)}, {}, 1, "WFM_HELP"},
      {"released on the box's frame", {click(3, 1), held(4, 3), release(4, 2)}, {}, 1, "WFM_FILE"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    MENU_KIT kit;
    for (const UI_EVENT& event : c.input) kit.wm().Event(event);
    EXPECT_EQ(kit.Commands(), c.commands);
    EXPECT_EQ(kit.wm().Popups(kit.bar).size(), c.boxes_open);
    EXPECT_EQ(kit.bar->OpenItem(), *c.open ? kit.window->FindChild(c.open) : nullptr);
  }
}

TEST(KitMenu, APopUpMenuOpensWhereAskedAndChoosesDeepDown) {
  HEADLESS_KIT kit;
  OBJECT_RECORD w = test_object(ID::WINDOW, "W_POP", "", 0, 0, 59, 14);
  OBJECT_RECORD menu = test_object(ID::POP_UP_MENU, "WFM_CONTEXT");
  menu.children = {item(ID::POP_UP_ITEM, "WFM_COPY", "Copy", 10002),
                   item(ID::POP_UP_ITEM, "WFM_MORE", "More", 0, {item(ID::POP_UP_ITEM, "WFM_SORT", "Sort", 10008)})};
  w.children.push_back(menu);
  UIW_WINDOW* window = kit.Open(w);
  auto* popup = static_cast<UIW_POP_UP_MENU*>(window->FindChild("WFM_CONTEXT"));
  EXPECT_EQ(kit.Line(1), "|" + std::string(58, ' ') + "|");  // takes no cells of the window
  popup->Popup({20, 5});
  EXPECT_EQ(kit.Line(5).substr(20, 10), "+--------+");
  EXPECT_EQ(kit.Line(6).substr(20, 10), "| Copy   |");
  EXPECT_EQ(kit.Line(7).substr(20, 10), "| More > |");
  for (int type : {L_DOWN, L_RIGHT, L_SELECT}) kit.wm().Event(key(type));
  EXPECT_EQ(kit.Commands(), (std::vector<int>{10008}));
  EXPECT_FALSE(popup->Open());
  popup->Popup({20, 5});
  kit.wm().Event(key(L_CANCEL));
  EXPECT_FALSE(popup->Open());
  EXPECT_TRUE(kit.Commands().empty());
}

// A box opened from a bar item near the right edge of the screen moves left just far enough to
// keep its right border on the screen, and no further.
TEST(KitMenu, ABoxKeepsItsRightBorderOnTheScreen) {
  struct CASE {
    int item;         // the screen column where the item's box would start
    int left, right;  // the columns of the box's borders (the box is eight wide)
  } const cases[] = {{71, 71, 78}, {72, 72, 79}, {73, 72, 79}, {79, 72, 79}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.item);
    HEADLESS_KIT kit;
    ASSERT_EQ(kit.wm().Columns(), 80);
    OBJECT_RECORD w = test_object(ID::WINDOW, "W_EDGE", "", c.item - 2, 0, c.item + 10, 8);
    OBJECT_RECORD bar = test_object(ID::PULL_DOWN_MENU, "");
    bar.children = {item(ID::PULL_DOWN_ITEM, "WFM_FILE", "F", 0, {item(ID::POP_UP_ITEM, "WFM_EXIT", "Exit", 20006)})};
    w.children.push_back(bar);
    UIW_WINDOW* window = kit.Open(w);
    kit.wm().Event(key(L_MENU));
    ASSERT_TRUE(static_cast<UIW_PULL_DOWN_MENU*>(window->MenuBar())->Open());
    const std::string top = kit.Line(2);
    EXPECT_EQ(top.substr(static_cast<std::size_t>(c.left), 8), "+------+");
    EXPECT_EQ(top.find_last_of('+'), static_cast<std::size_t>(c.right));
  }
}

// A title without a first letter to type (one in Chinese) names its letter in brackets; Alt and
// that letter open it as Alt and the first letter open an English one.
TEST(KitMenu, AltAndTheLetterInBracketsOpenATitle) {
  OBJECT_RECORD w = test_object(ID::WINDOW, "W_BRACKETS", "", 0, 0, 59, 14);
  OBJECT_RECORD bar = test_object(ID::PULL_DOWN_MENU, "");
  const auto title = [](const char* id, const std::string& text, const char* item_id, int command) {
    return item(ID::PULL_DOWN_ITEM, id, text, 0, {item(ID::POP_UP_ITEM, item_id, "Item", command)});
  };
  bar.children = {title("WFM_FILE", cp936("文件(F)"), "WFM_NEW", 20000),
                  title("WFM_HELP", cp936("帮助(H)"), "WFM_ABOUT", 20041), title("WFM_TOOLS", "Tools", "WFM_TUNE", 20500)};
  w.children.push_back(bar);
  for (const auto& [typed, open] : {std::pair{'h', "WFM_HELP"}, {'F', "WFM_FILE"}, {'t', "WFM_TOOLS"}, {'x', ""}}) {
    SCOPED_TRACE(std::string(1, typed));
    HEADLESS_KIT kit;
    UIW_WINDOW* window = kit.Open(w);
    auto* menu = static_cast<UIW_PULL_DOWN_MENU*>(window->MenuBar());
    UI_EVENT event = letter(typed);
    event.modifiers = KM_ALT;
    kit.wm().Event(event);
    EXPECT_EQ(menu->OpenItem(), *open ? window->FindChild(open) : nullptr);
  }
}

// Items that are off are passed over by the keys, the letters and the clicks, both ways and round
// the ends of a box and of the bar, and are drawn dim. Bar: Tools (off), File, Help; File: Open
// (off), New, Save (off), Exit, Print (off).
TEST(KitMenu, ItemsThatAreOffArePassedOverAndDim) {
  auto off = [](OBJECT_RECORD r) {
    r.wo_flags = WOF_NON_SELECTABLE;
    return r;
  };
  OBJECT_RECORD w = test_object(ID::WINDOW, "W_OFF", "", 0, 0, 59, 14);
  OBJECT_RECORD bar = test_object(ID::PULL_DOWN_MENU, "");
  bar.children = {off(item(ID::PULL_DOWN_ITEM, "WFM_TOOLS", "Tools", 0, {item(ID::POP_UP_ITEM, "WFM_TUNE", "Tune", 20500)})),
                  item(ID::PULL_DOWN_ITEM, "WFM_FILE", "File", 0,
                       {off(item(ID::POP_UP_ITEM, "WFM_OPEN", "Open", 20002)), item(ID::POP_UP_ITEM, "WFM_NEW", "New", 20000),
                        off(item(ID::POP_UP_ITEM, "WFM_SAVE", "Save", 20001)), item(ID::POP_UP_ITEM, "WFM_EXIT", "Exit", 20006),
                        off(item(ID::POP_UP_ITEM, "WFM_PRINT", "Print", 20010))}),
                  item(ID::PULL_DOWN_ITEM, "WFM_HELP", "Help", 0, {item(ID::POP_UP_ITEM, "WFM_ABOUT", "About", 20041)})};
  w.children.push_back(bar);
  auto alt = [](int code) {
    UI_EVENT event = letter(code);
    event.modifiers = KM_ALT;
    return event;
  };
  // On the bar " Tools " takes columns 2 to 8, " File " 9 to 14 and " Help " 15 to 20; File's box
  // starts at column 9, its items on lines 3 (Open) to 7 (Print).
  struct CASE {
    const char* name;
    std::vector<UI_EVENT> input;
    std::vector<int> commands;
    const char* open;  // the bar item left open
  } const cases[] = {
      {"F10 opens the first item that is on", {key(L_MENU), key(L_SELECT)}, {20000}, ""},
      {"down past Save", {key(L_MENU), key(L_DOWN), key(L_SELECT)}, {20006}, ""},
      {"up past Save", {key(L_MENU), key(L_DOWN), key(L_UP), key(L_SELECT)}, {20000}, ""},
      {"up round the top past Open and Print", {key(L_MENU), key(L_UP), key(L_SELECT)}, {20006}, ""},
      {"down round the end past Print and Open", {key(L_MENU), key(L_DOWN), key(L_DOWN), key(L_SELECT)}, {20000}, ""},
      {"End stops on Exit", {key(L_MENU), key(L_END), key(L_SELECT)}, {20006}, ""},
      {"Home stops on New", {key(L_MENU), key(L_DOWN), key(L_HOME), key(L_SELECT)}, {20000}, ""},
      {"the letter of an item that is on", {key(L_MENU), letter('e')}, {20006}, ""},
      {"the letter of an item that is off", {key(L_MENU), letter('s')}, {}, "WFM_FILE"},
      {"right round the bar past Tools", {key(L_MENU), key(L_RIGHT), key(L_RIGHT)}, {}, "WFM_FILE"},
      {"left round the bar past Tools", {key(L_MENU), key(L_LEFT)}, {}, "WFM_HELP"},
      {"Alt and the letter of a bar item that is on", {alt('h')}, {}, "WFM_HELP"},
      {"Alt and the letter of a bar item that is off", {alt('t')}, {}, ""},
      {"a click on a bar item that is off", {click(5, 1)}, {}, ""},
      {"a click on the last column of File", {click(14, 1)}, {}, "WFM_FILE"},
      {"a click on the first column of Help", {click(15, 1)}, {}, "WFM_HELP"},
      {"a click on an item that is on", {click(10, 1), click(11, 6)}, {20006}, ""},
      {"a click on an item that is off", {click(10, 1), click(11, 5)}, {}, "WFM_FILE"},
      {"a click on the box's frame", {click(10, 1), click(11, 2)}, {}, "WFM_FILE"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    HEADLESS_KIT kit;
    UIW_WINDOW* window = kit.Open(w);
    auto* menu = static_cast<UIW_PULL_DOWN_MENU*>(window->MenuBar());
    kit.Line(0);
    for (const UI_EVENT& event : c.input) kit.wm().Event(event);
    EXPECT_EQ(kit.Commands(), c.commands);
    EXPECT_EQ(menu->OpenItem() ? menu->OpenItem()->stringID : "", c.open);
  }
  HEADLESS_KIT kit;
  UIW_WINDOW* window = kit.Open(w);
  kit.wm().Event(key(L_MENU));
  kit.Line(0);
  EXPECT_EQ(kit.Line(5).substr(9, 9), "| Save  |");
  EXPECT_EQ(kit.display->grid.At(3, 1).attr & ATTR::DIM, ATTR::DIM);    // Tools
  EXPECT_EQ(kit.display->grid.At(10, 1).attr & ATTR::DIM, 0);           // File
  EXPECT_EQ(kit.display->grid.At(11, 5).attr & ATTR::DIM, ATTR::DIM);   // Save
  EXPECT_EQ(kit.display->grid.At(11, 6).attr & ATTR::DIM, 0);           // Exit
  // Selected without its box (as a short cut key does), an item that is off sends nothing.
  kit.Commands();
  for (const char* id : {"WFM_SAVE", "WFM_EXIT", "WFM_PRINT"}) window->FindChild(id)->Event(UI_EVENT(L_SELECT));
  EXPECT_EQ(kit.Commands(), (std::vector<int>{20006}));
}

// An item that is off is never drawn highlighted: a box with no item on highlights none, whatever
// the keys, and the highlighted item turned off while its box is open shows dim.
TEST(KitMenu, NoItemThatIsOffIsHighlighted) {
  struct CASE {
    const char* name;
    std::vector<int> keys;
    const char* off;  // turned off once the keys are in
  } const cases[] = {
      {"Help's only item is off", {L_MENU, L_RIGHT}, ""},
      {"and stays unhighlighted", {L_MENU, L_RIGHT, L_DOWN, L_UP, L_END, L_HOME}, ""},
      {"New turned off under the highlight", {L_MENU}, "WFM_NEW"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    MENU_KIT kit;
    for (int type : c.keys) kit.wm().Event(key(type));
    if (*c.off) {
      UI_WINDOW_OBJECT* item = kit.window->FindChild(c.off);
      item->woFlags |= WOF_NON_SELECTABLE;
      item->Redisplay();
    }
    const std::vector<UIW_WINDOW*> boxes = kit.wm().Popups(kit.bar);
    ASSERT_EQ(boxes.size(), 1u);
    kit.Line(0);
    const UI_REGION box = boxes[0]->ScreenRegion();
    for (int line = box.top + 1; line < box.bottom; ++line) {
      for (int column = box.left + 1; column < box.right; ++column) {
        EXPECT_EQ(kit.display->grid.At(column, line).attr & ATTR::REVERSE, 0) << kit.Line(line);
      }
    }
    kit.Keys({L_SELECT});
    EXPECT_TRUE(kit.Commands().empty());
  }
}
