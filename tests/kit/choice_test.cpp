// Combo boxes and spin controls: keys and clicks in, the screen, the current item and value out.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/combo_box.h"
#include "kit/spin_control.h"
#include "kit/string_field.h"
#include "kit_fixture.h"
#include "support/test_locales.h"

namespace {

// A combo box of three items at line 1 of a window standing at `top`, then a string field.
struct COMBO_KIT : LOGGED_EVENTS, HEADLESS_KIT {
  explicit COMBO_KIT(int top = 0) {
    OBJECT_RECORD w = test_object(ID::WINDOW, "W_COMBO", "", 0, top, 39, top + 4);
    OBJECT_RECORD combo = test_object(ID::COMBO_BOX, "WFI_CHOICE", "", 0, 0, 10, 0);
    combo.user_function = "log_events";
    const char* texts[] = {"Zero", "Item", "Two"};
    for (int i = 0; i < 3; ++i) {
      OBJECT_RECORD item = test_object(ID::POP_UP_ITEM, "WFB_" + std::to_string(i), texts[i]);
      item.value = i;
      combo.children.push_back(item);
    }
    w.children.push_back(combo);
    w.children.push_back(test_object(ID::STRING, "WFI_AFTER", "", 0, 1, 10, 1));
    window = Open(w);
    combo_box = static_cast<UIW_COMBO_BOX*>(window->FindChild("WFI_CHOICE"));
  }
  std::string Current() const { return combo_box->Current() ? combo_box->Current()->stringID : ""; }
  UIW_WINDOW* window;
  UIW_COMBO_BOX* combo_box;
};

}  // namespace

// A letter chooses, or moves the open list to, the next item that starts with it, the same in every
// locale, the Turkish one too, whose C library folds 'I' to no 'i'.
TEST(KitComboBox, KeysOpenTheListAndChoose) {
  struct CASE {
    const char* name;
    std::vector<UI_EVENT> keys;
    const char* current;
    bool open;
    bool chosen;  // the user function heard L_SELECT
    bool turkish = false;
  } cases[] = {
      {"closed shows the first item", {}, "WFB_0", false, false},
      {"Enter opens", {key(L_SELECT)}, "WFB_0", true, false},
      {"Down and Enter choose", {key(L_SELECT), key(L_DOWN), key(L_SELECT)}, "WFB_1", false, true},
      {"End chooses the last", {key(L_SELECT), key(L_END), key(L_SELECT)}, "WFB_2", false, true},
      {"Escape closes without a choice", {key(L_SELECT), key(L_DOWN), key(L_CANCEL)}, "WFB_0", false, false},
      {"Alt-Down opens", {key(L_DOWN, KM_ALT)}, "WFB_0", true, false},
      {"Alt-Up closes the open list choosing", {key(L_DOWN, KM_ALT), key(L_DOWN), key(L_UP, KM_ALT)}, "WFB_1", false, true},
      {"Alt-Down again does too", {key(L_DOWN, KM_ALT), key(L_END), key(L_DOWN, KM_ALT)}, "WFB_2", false, true},
      {"Down alone moves to the next field", {key(L_DOWN)}, "WFB_0", false, false},
      {"a letter chooses", {letter('t')}, "WFB_2", false, true},
      {"a letter in the open list moves there", {key(L_SELECT), letter('i'), key(L_SELECT)}, "WFB_1", false, true},
      {"i chooses in the Turkish locale", {letter('i')}, "WFB_1", false, true, true},
      {"i in the open list in the Turkish locale", {key(L_SELECT), letter('i'), key(L_SELECT)}, "WFB_1", false, true, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<C_TURKISH_LOCALE> turkish;
    if (c.turkish) {
      ASSERT_TRUE(turkish.emplace().Use()) << turkish->Why();
    }
    COMBO_KIT kit;
    heard.clear();
    kit.display->input.assign(c.keys.begin(), c.keys.end());
    kit.Run();
    EXPECT_EQ(kit.Current(), c.current);
    EXPECT_EQ(kit.combo_box->IsOpen(), c.open);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), std::make_pair(std::string("WFI_CHOICE"), L_SELECT)), c.chosen ? 1 : 0);
  }
}

// A field that refuses its entry when a click takes the focus from it takes the focus back (the
// release of the button the refusal posts): a list the click opened goes with the click, and the
// next keys reach the field.
TEST(KitComboBox, AListOpenedByAClickThatARefusedFieldTakesBackCloses) {
  COMBO_KIT kit;
  UI_WINDOW_OBJECT* after = kit.window->FindChild("WFI_AFTER");
  kit.window->MakeCurrent(after);
  kit.Run();
  UI_EVENT release(E_SYSTEM);
  release.raw = WM_LBUTTONUP;
  kit.Run({click(3, 1)});
  ASSERT_TRUE(kit.combo_box->IsOpen());
  kit.Run({release});
  EXPECT_EQ(kit.window->FocusObject(), after);
  EXPECT_FALSE(kit.combo_box->IsOpen());
  kit.Run({letter('x')});
  EXPECT_EQ(after->Text(), "x");
  EXPECT_EQ(kit.Current(), "WFB_0");
}

TEST(KitComboBox, TheListShowsBelowOrAboveAndTakesClicks) {
  COMBO_KIT kit;
  EXPECT_EQ(kit.Line(1), "|Zero    [v]                           |");
  kit.Run({key(L_SELECT)});
  // The open list lies over the window below the box, its current item marked.
  EXPECT_EQ(kit.Line(2).substr(0, 14), "|+---------+  ");
  EXPECT_EQ(kit.Line(3).substr(0, 14), "|| Zero    |  ");
  EXPECT_EQ(kit.Line(5), " | Two     |");
  EXPECT_EQ(kit.display->grid.At(3, 3).attr & ATTR::REVERSE, ATTR::REVERSE);
  kit.Run({click(4, 5)});  // Two
  EXPECT_EQ(kit.Current(), "WFB_2");
  EXPECT_FALSE(kit.combo_box->IsOpen());
  EXPECT_EQ(kit.Line(1), "|Two     [v]                           |");
  kit.Run({click(3, 1), click(30, 20)});  // open, then a click elsewhere closes it
  EXPECT_FALSE(kit.combo_box->IsOpen());
  EXPECT_EQ(kit.Current(), "WFB_2");
  // Pressed on the box and released there, the list stays open; drawn down to an item with the
  // button held and released over it, the item is chosen.
  kit.Run({click(3, 1), click(3, 1, L_END_SELECT)});
  EXPECT_TRUE(kit.combo_box->IsOpen());
  kit.Run({key(L_CANCEL), click(3, 1), click(4, 3, L_CONTINUE_SELECT), click(4, 4, L_CONTINUE_SELECT),
           click(4, 4, L_END_SELECT)});
  EXPECT_EQ(kit.Current(), "WFB_1");
  EXPECT_FALSE(kit.combo_box->IsOpen());
  // At the bottom of the screen the list opens above the box.
  COMBO_KIT low(20);
  low.Run({key(L_SELECT)});
  const std::vector<UIW_WINDOW*> popups = low.wm().Popups(low.combo_box);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0]->ScreenRegion().bottom, 20);
}

// An open list goes with its combo box, whether the box is deleted or its window: nothing of the
// list stays on the screen, and the next keys reach the windows left, not the list.
TEST(KitComboBox, AnOpenListGoesWithItsBox) {
  for (const bool whole_window : {false, true}) {
    SCOPED_TRACE(whole_window ? "the box's window deleted" : "the box deleted");
    COMBO_KIT kit(2);
    auto* behind = new UIW_WINDOW(0, 10, 40, 5);
    UI_WINDOW_OBJECT* typed_into = behind->Add(new UIW_STRING(0, 0, 10, "", 20));
    kit.wm().Add(behind);
    kit.wm().Add(kit.window);
    UI_WINDOW_OBJECT* after = kit.window->FindChild("WFI_AFTER");
    kit.Run({key(L_SELECT)});
    ASSERT_TRUE(kit.combo_box->IsOpen());
    ASSERT_EQ(kit.Line(7), " | Two     |");
    if (whole_window) {
      delete kit.window;
    } else {
      delete kit.combo_box;
      kit.window->MakeCurrent(after);
    }
    // The list has gone at once: it no longer takes the keys (nor shows the items of a box gone).
    ASSERT_EQ(kit.wm().InputWindow(), whole_window ? behind : kit.window);
    kit.Run({letter('x')});
    for (int line = 0; line < 10; ++line) EXPECT_EQ(kit.Line(line).find("Two"), std::string::npos) << kit.Line(line);
    EXPECT_EQ((whole_window ? typed_into : after)->Text(), "x");
  }
}

TEST(KitComboBox, TheProgramRemovesItemsAndMakesThemCurrent) {
  COMBO_KIT kit;
  UI_WINDOW_OBJECT* two = kit.combo_box->FindChild("WFB_2");
  heard.clear();
  kit.combo_box->Add(two);  // an item of the box becomes current
  EXPECT_EQ(kit.Current(), "WFB_2");
  EXPECT_TRUE(heard.empty());  // the program's choice is no user's
  kit.combo_box->Subtract(kit.combo_box->FindChild("WFB_1")).reset();
  EXPECT_EQ(kit.combo_box->Count(), 2);
  kit.combo_box->Subtract(two).reset();
  EXPECT_EQ(kit.Current(), "");
  EXPECT_EQ(kit.Line(1), "|        [v]                           |");
  kit.Run({key(L_SELECT), key(L_END), key(L_SELECT)});
  EXPECT_EQ(kit.Current(), "WFB_0");
}

TEST(KitSpinControl, ArrowsAndSignsStepItsField) {
  struct CASE {
    const char* name;
    std::vector<UI_EVENT> keys;
    long value;
  } cases[] = {
      {"up", {key(L_UP)}, 3},
      {"down", {key(L_DOWN), key(L_DOWN)}, 0},
      {"kept inside the range", {key(L_UP), key(L_UP), key(L_UP), key(L_UP)}, 5},
      {"plus and minus", {letter('+'), letter('+'), letter('-')}, 3},
      {"typed digits", {key(L_BACKSPACE), letter('4')}, 4},
      {"the up arrow clicked", {click(7, 1)}, 3},
      {"the down arrow clicked", {click(8, 1)}, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    HEADLESS_KIT kit;
    OBJECT_RECORD w = test_object(ID::WINDOW, "W_SPIN", "", 0, 0, 39, 4);
    OBJECT_RECORD spin = test_object(ID::SPIN_CONTROL, "WFI_SPIN", "", 0, 0, 7, 0);
    OBJECT_RECORD field = test_object(ID::INTEGER, "", "");
    field.value = 2;
    field.extra = "0..5";
    spin.children.push_back(field);
    w.children.push_back(spin);
    UIW_WINDOW* window = kit.Open(w);
    auto* control = static_cast<UIW_SPIN_CONTROL*>(window->FindChild("WFI_SPIN"));
    ASSERT_EQ(window->FocusObject(), control->Field());
    kit.display->input.assign(c.keys.begin(), c.keys.end());
    kit.Run();
    EXPECT_EQ(control->Field()->Value(), c.value);
    EXPECT_EQ(kit.Line(1), "|" + std::to_string(c.value) + "     ^v                              |");
  }
}
