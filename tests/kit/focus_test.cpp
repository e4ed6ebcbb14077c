// Event routing inside a window: the focus order, the focus events, the three phases, the mouse.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/button.h"
#include "kit/menu.h"
#include "kit/string_field.h"
#include "kit/terminal_display.h"
#include "kit_fixture.h"

namespace {

OBJECT_RECORD with_log(OBJECT_RECORD record) {
  record.user_function = "log_events";
  return record;
}

// A dialog: a string, an integer, a radio group of two, a check box, OK (default) and Cancel.
OBJECT_RECORD dialog_record() {
  OBJECT_RECORD w = test_object(ID::WINDOW, "W_DIALOG", "", 0, 0, 39, 11);
  w.children.push_back(test_object(ID::TITLE, "", "Dialog"));
  OBJECT_RECORD name = with_log(test_object(ID::STRING, "WFI_NAME", "", 10, 0, 25, 0));
  name.value = 20;
  w.children.push_back(name);
  OBJECT_RECORD count = with_log(test_object(ID::INTEGER, "WFI_COUNT", "", 10, 1, 17, 1));
  count.extra = "0..255";
  w.children.push_back(count);
  OBJECT_RECORD group = test_object(ID::GROUP, "WFI_MODE", "", 0, 2, 30, 2);
  group.children.push_back(with_log(test_object(ID::BUTTON, "WFB_0", "Zero", 0, 0, 10, 0)));
  group.children.push_back(with_log(test_object(ID::BUTTON, "WFB_1", "One", 12, 0, 20, 0)));
  w.children.push_back(group);
  w.children.push_back(with_log(test_object(ID::CHECK_BOX, "WFI_FLAG", "Flag", 10, 4, 20, 4)));
  OBJECT_RECORD ok = with_log(test_object(ID::BUTTON, "BTN_OK", "OK", 5, 6, 12, 6));
  ok.value = CMD_OK;
  ok.class_flags = BTF_DEFAULT_BUTTON;
  w.children.push_back(ok);
  OBJECT_RECORD cancel = with_log(test_object(ID::BUTTON, "BTN_CANCEL", "Cancel", 15, 6, 24, 6));
  cancel.value = CMD_CANCEL;
  cancel.class_flags = BTF_CANCEL_BUTTON;
  w.children.push_back(cancel);
  return w;
}

struct DIALOG_KIT : LOGGED_EVENTS, HEADLESS_KIT {
  DIALOG_KIT() { window = Open(dialog_record()); }
  std::string Focus() const {
    const UI_WINDOW_OBJECT* focus = window->FocusObject();
    return focus ? focus->stringID : "";
  }
  UIW_WINDOW* window;
};

}  // namespace

TEST(KitFocus, TabAndShiftTabWalkTheStopsBothWays) {
  struct CASE {
    std::vector<int> keys;
    const char* focus;
  } cases[] = {
      {{}, "WFI_NAME"},
      {{L_NEXT}, "WFI_COUNT"},
      {{L_NEXT, L_NEXT, L_NEXT, L_NEXT}, "WFI_FLAG"},
      {{L_NEXT, L_NEXT, L_NEXT, L_NEXT, L_NEXT, L_NEXT, L_NEXT}, "WFI_NAME"},  // round to the first
      {{L_PREVIOUS}, "BTN_CANCEL"},
      {{L_NEXT, L_PREVIOUS}, "WFI_NAME"},
      {{L_NEXT, L_NEXT, L_PREVIOUS}, "WFI_COUNT"},
      {{L_PREVIOUS, L_PREVIOUS, L_PREVIOUS}, "WFI_FLAG"},
      // The arrows move between fields when the field does not use them.
      {{L_DOWN}, "WFI_COUNT"},
      {{L_RIGHT, L_LEFT}, "WFI_NAME"},  // the string field moves its caret
      {{L_NEXT, L_NEXT, L_NEXT, L_RIGHT}, "WFI_FLAG"},
      {{L_NEXT, L_NEXT, L_UP}, "WFI_COUNT"},
  };
  for (const CASE& c : cases) {
    DIALOG_KIT kit;
    for (int type : c.keys) kit.display->input.push_back(key(type));
    kit.Run();
    EXPECT_EQ(kit.Focus(), c.focus) << "after " << c.keys.size() << " keys";
  }
}

// Objects that cannot be chosen (disabled or view-only) are passed over by the first focus, by Tab
// and Shift-Tab both ways and round the ends, and by a click; their neighbours still take it.
TEST(KitFocus, DisabledAndViewOnlyObjectsArePassedOver) {
  struct CASE {
    const char* off;  // the object made disabled, or view-only
    std::uint16_t flag;
    std::vector<int> keys;
    const char* focus;
  } const cases[] = {
      {"WFI_NAME", WOF_NON_SELECTABLE, {}, "WFI_COUNT"},
      {"WFI_NAME", WOF_NON_SELECTABLE, {L_PREVIOUS, L_NEXT}, "WFI_COUNT"},  // round past the first
      {"WFI_NAME", WOF_VIEW_ONLY, {}, "WFI_COUNT"},
      {"WFI_NAME", WOF_VIEW_ONLY, {L_NEXT, L_PREVIOUS, L_PREVIOUS}, "BTN_CANCEL"},
      {"WFI_COUNT", WOF_NON_SELECTABLE, {L_NEXT}, "WFB_0"},
      {"WFI_COUNT", WOF_NON_SELECTABLE, {L_NEXT, L_PREVIOUS}, "WFI_NAME"},
      {"WFI_FLAG", WOF_VIEW_ONLY, {L_NEXT, L_NEXT, L_NEXT, L_NEXT}, "BTN_OK"},
      {"WFI_FLAG", WOF_NON_SELECTABLE, {L_PREVIOUS, L_PREVIOUS, L_PREVIOUS}, "WFB_1"},
      {"BTN_CANCEL", WOF_NON_SELECTABLE, {L_PREVIOUS}, "BTN_OK"},
      {"BTN_CANCEL", WOF_NON_SELECTABLE, {L_PREVIOUS, L_NEXT}, "WFI_NAME"},  // round past the last
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.off) + " after " + std::to_string(c.keys.size()) + " keys");
    LOGGED_EVENTS logged;
    HEADLESS_KIT kit;
    OBJECT_RECORD record = dialog_record();
    for (OBJECT_RECORD& child : record.children) {
      if (child.string_id == c.off) child.wo_flags = c.flag;
    }
    UIW_WINDOW* window = kit.Open(record);
    for (int type : c.keys) kit.display->input.push_back(key(type));
    kit.Run();
    EXPECT_EQ(window->FocusObject()->stringID, c.focus);
    // A click on it leaves the focus where it is.
    const UI_REGION off = window->FindChild(c.off)->ScreenRegion();
    kit.Run({click(off.left + 1, off.top)});
    EXPECT_EQ(window->FocusObject()->stringID, c.focus);
  }
}

// When the focused object goes, Tab starts again at the first stop and Shift-Tab at the last.
TEST(KitFocus, AfterTheFocusedObjectGoesTabStartsAtAnEnd) {
  struct CASE {
    int type;
    const char* focus;
  } const cases[] = {{L_NEXT, "WFI_NAME"}, {L_PREVIOUS, "BTN_CANCEL"}, {L_DOWN, "WFI_NAME"}, {L_UP, "BTN_CANCEL"}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.focus);
    DIALOG_KIT kit;
    kit.Run({key(L_NEXT), key(L_NEXT), key(L_NEXT)});
    ASSERT_EQ(kit.Focus(), "WFB_1");
    UI_WINDOW_OBJECT* one = kit.window->FindChild("WFB_1");
    one->Parent()->Subtract(one).reset();
    kit.Run({key(c.type)});
    EXPECT_EQ(kit.Focus(), c.focus);
  }
}

TEST(KitFocus, EveryKeyReachesTheFocusedObjectBeforeTheWindowUsesIt) {
  // An object that takes the focus and uses every key it is given.
  struct PROBE : UI_WINDOW_OBJECT {
    PROBE() : UI_WINDOW_OBJECT(ID::STRING) {}
    bool CanFocus() const override { return true; }
    int Event(const UI_EVENT& event) override {
      if (!ui_key_event(event.type) && event.type != E_KEY) return UI_WINDOW_OBJECT::Event(event);
      heard.push_back(event.type);
      return 0;
    }
    std::vector<int> heard;
  };
  HEADLESS_KIT kit;
  auto* window = new UIW_WINDOW(0, 0, 30, 6);
  auto* probe = new PROBE();
  probe->relative = {0, 0, 9, 0};
  window->Add(probe);
  auto* other = new UIW_STRING(0, 1, 10, "", 10);
  window->Add(other);
  kit.wm().Add(window);
  window->MakeCurrent(probe);
  const std::vector<int> keys = {E_KEY,  L_BACKSPACE, L_DELETE, L_HOME, L_END,      L_INSERT, L_PGUP,   L_PGDN,   L_UP,
                                 L_DOWN, L_LEFT,      L_RIGHT,  L_NEXT, L_PREVIOUS, L_SELECT, L_CANCEL, CMD_HELP, L_MENU};
  for (int type : keys) kit.display->input.push_back(type == E_KEY ? letter('a') : key(type));
  kit.Run();
  EXPECT_EQ(probe->heard, keys);
  EXPECT_EQ(window->FocusObject(), probe);  // Tab, Shift-Tab and the arrows were the object's
  EXPECT_TRUE(kit.Commands().empty());      // and Escape too
}

TEST(KitFocus, TheObjectLosingTheFocusHearsItFirst) {
  DIALOG_KIT kit;
  EXPECT_EQ(heard, (HEARD{{"WFI_NAME", S_CURRENT}}));
  heard.clear();
  kit.Run({key(L_NEXT)});
  EXPECT_EQ(heard, (HEARD{{"WFI_NAME", S_NON_CURRENT}, {"WFI_COUNT", S_CURRENT}}));
  EXPECT_EQ(kit.window->FindChild("WFI_NAME")->woStatus & WOS_CURRENT, 0);
  EXPECT_EQ(kit.window->FindChild("WFI_COUNT")->woStatus & WOS_CURRENT, WOS_CURRENT);
  // A refused entry posts a release of the left button: the focus goes back to the field that
  // lost it last.
  UI_EVENT release(E_SYSTEM);
  release.raw = WM_LBUTTONUP;
  kit.Run({key(L_NEXT), release});
  EXPECT_EQ(kit.Focus(), "WFI_COUNT");
}

TEST(KitFocus, EnterAndEscapeReachTheFieldThenTheDefaultAndCancelButtons) {
  DIALOG_KIT kit;
  heard.clear();
  kit.Run({key(L_SELECT)});
  // The field hears that its entry was made; then the default button is pressed.
  EXPECT_EQ(heard, (HEARD{{"WFI_NAME", L_SELECT}, {"BTN_OK", L_SELECT}}));
  heard.clear();
  kit.Run({key(L_CANCEL)});
  EXPECT_EQ(heard, (HEARD{{"BTN_CANCEL", L_SELECT}}));
  // A field whose user function refuses the entry keeps the default button unpressed.
  ui_user_table()["refuse_entry"] = [](UI_WINDOW_OBJECT* object, UI_EVENT& event, int ccode) {
    log_events(object, event, ccode);
    return ccode == L_SELECT ? S_CONTINUE : 0;
  };
  kit.window->FindChild("WFI_NAME")->userFunction = ui_user_table()["refuse_entry"];
  heard.clear();
  kit.Run({key(L_SELECT)});
  EXPECT_EQ(heard, (HEARD{{"WFI_NAME", L_SELECT}}));
  ui_user_table().erase("refuse_entry");
  // Space presses the focused button; on a check box it turns the mark over.
  UI_WINDOW_OBJECT* flag = kit.window->FindChild("WFI_FLAG");
  kit.window->MakeCurrent(flag);
  UI_EVENT space(E_KEY);
  space.key = ' ';
  kit.Run({space});
  EXPECT_EQ(flag->woStatus & WOS_SELECTED, WOS_SELECTED);
  kit.Run({space});
  EXPECT_EQ(flag->woStatus & WOS_SELECTED, 0);
}

TEST(KitFocus, ButtonsSendTheirValues) {
  DIALOG_KIT kit;
  kit.window->MakeCurrent(kit.window->FindChild("BTN_CANCEL"));
  kit.Commands();
  kit.wm().Event(key(L_SELECT));
  kit.wm().Event(key(L_CANCEL));
  EXPECT_EQ(kit.Commands(), (std::vector<int>{CMD_CANCEL, CMD_CANCEL}));
  // Without a cancel button Escape sends the window the Cancel command.
  kit.window->Subtract(kit.window->FindChild("BTN_CANCEL")).reset();
  kit.wm().Event(key(L_CANCEL));
  UI_EVENT event;
  ASSERT_EQ(kit.em().Get(event, false), 0);
  EXPECT_EQ(event.type, CMD_CANCEL);
  EXPECT_EQ(event.target, kit.window);
}

TEST(KitFocus, RadioButtonsSelectThemselvesAlone) {
  DIALOG_KIT kit;
  UI_WINDOW_OBJECT* zero = kit.window->FindChild("WFB_0");
  UI_WINDOW_OBJECT* one = kit.window->FindChild("WFB_1");
  kit.window->MakeCurrent(zero);
  kit.Run({key(L_SELECT)});
  EXPECT_TRUE(zero->woStatus & WOS_SELECTED);
  kit.Run({key(L_NEXT), key(L_SELECT)});
  EXPECT_FALSE(zero->woStatus & WOS_SELECTED);
  EXPECT_TRUE(one->woStatus & WOS_SELECTED);
  EXPECT_EQ(kit.Line(3).substr(0, 20), "|( ) Zero    (*) One");
}

TEST(KitFocus, AClickFocusesAndPresses) {
  DIALOG_KIT kit;
  const UI_REGION flag = kit.window->FindChild("WFI_FLAG")->ScreenRegion();
  const UI_REGION count = kit.window->FindChild("WFI_COUNT")->ScreenRegion();
  heard.clear();
  kit.Run({click(flag.left, flag.top), click(flag.left, flag.top, L_END_SELECT), click(count.left + 1, count.top)});
  EXPECT_EQ(heard, (HEARD{{"WFI_NAME", S_NON_CURRENT},
                                                               {"WFI_FLAG", S_CURRENT},
                                                               {"WFI_FLAG", L_SELECT},
                                                               {"WFI_FLAG", L_END_SELECT},
                                                               {"WFI_FLAG", S_NON_CURRENT},
                                                               {"WFI_COUNT", S_CURRENT}}));
  EXPECT_TRUE(kit.window->FindChild("WFI_FLAG")->woStatus & WOS_SELECTED);
  // A press outside every object changes nothing.
  kit.Run({click(70, 20)});
  EXPECT_EQ(kit.Focus(), "WFI_COUNT");
}

// A field entered from elsewhere, by Tab or a click, has its text selected: typing replaces it,
// the arrows, Home and End keep it and edit, and a second click places the caret.
TEST(KitFocus, AFieldEnteredFromElsewhereHasItsTextSelected) {
  enum HOW { TAB, CLICK };
  const struct {
    const char* what;
    HOW how;
    std::vector<UI_EVENT> keys;
    const char* text;
  } cases[] = {
      {"Tab and a digit", TAB, {letter('6')}, "6"},
      {"a click and a digit", CLICK, {letter('6')}, "6"},
      {"a letter replaces it as a digit does", TAB, {letter('x'), letter('6')}, "x6"},
      {"End", TAB, {key(L_END), letter('6')}, "306"},
      {"Home", TAB, {key(L_HOME), letter('6')}, "630"},
      {"the left arrow", TAB, {key(L_LEFT), letter('6')}, "360"},
      {"Backspace empties it", TAB, {key(L_BACKSPACE)}, ""},
      {"Delete empties it", CLICK, {key(L_DELETE), letter('6')}, "6"},
      {"two digits", TAB, {letter('4'), letter('2')}, "42"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DIALOG_KIT kit;
    UI_WINDOW_OBJECT* count = kit.window->FindChild("WFI_COUNT");
    count->SetText("30");
    const UI_REGION region = count->ScreenRegion();
    kit.Run({c.how == TAB ? key(L_NEXT) : click(region.left + 1, region.top)});
    ASSERT_EQ(kit.Focus(), "WFI_COUNT");
    EXPECT_TRUE(static_cast<UIW_STRING*>(count)->Selected());
    kit.display->input.assign(c.keys.begin(), c.keys.end());
    kit.Run();
    EXPECT_EQ(count->Text(), c.text);
  }
  // A click in the field that has the focus places the caret there.
  DIALOG_KIT kit;
  UI_WINDOW_OBJECT* count = kit.window->FindChild("WFI_COUNT");
  count->SetText("30");
  const UI_REGION region = count->ScreenRegion();
  kit.Run({click(region.left + 1, region.top), click(region.left + 1, region.top), letter('6')});
  EXPECT_EQ(count->Text(), "360");
}

// A selected text looks selected, as on a desktop: the whole text in the selection's look (with
// colours the pair of a list's current item, without them reversed), the rest of the field not
// reversed, the caret after the text. Once typing has replaced it, the field shows the focus.
TEST(KitFocus, ASelectedTextIsDrawnSelectedOverItsWholeWidth) {
  enum HOW { TAB, CLICK, SHIFT_TAB };
  const struct {
    const char* what;
    const char* field;
    const char* text;  // UTF-8; the name field holds it in the window file's encoding
    int cells;
    HOW how;
  } cases[] = {
      {"a number entered by Tab", "WFI_COUNT", "30", 2, TAB},
      {"a number entered by a click", "WFI_COUNT", "30", 2, CLICK},
      {"Chinese characters take two cells each", "WFI_NAME", "电台 A", 6, SHIFT_TAB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DIALOG_KIT kit;
    UI_WINDOW_OBJECT* field = kit.window->FindChild(c.field);
    field->SetText(cp936(c.text));
    const UI_REGION region = field->ScreenRegion();
    if (c.how == SHIFT_TAB) {
      kit.Run({key(L_NEXT), key(L_PREVIOUS)});
    } else {
      kit.Run({c.how == TAB ? key(L_NEXT) : click(region.left + 1, region.top)});
    }
    ASSERT_EQ(kit.Focus(), c.field);
    kit.display->Refresh();
    const UI_CELL_GRID& grid = kit.display->grid;
    for (int column = region.left; column <= region.right; ++column) {
      SCOPED_TRACE(column - region.left);
      const std::uint8_t attr = grid.At(column, region.top).attr;
      const bool value = column < region.left + c.cells;
      EXPECT_EQ(attr & (ATTR::REVERSE | ATTR::TONE), value ? ATTR::SELECTION : ATTR::WINDOW);
      EXPECT_EQ(ui_terminal_look(attr).pair, value ? UI_TERMINAL_PAIR::CURRENT : UI_TERMINAL_PAIR::WINDOW);
    }
    EXPECT_TRUE(grid.CaretVisible());
    EXPECT_EQ(grid.Caret().column, region.left + c.cells);
    EXPECT_EQ(grid.Caret().line, region.top);

    kit.Run({letter('4')});
    EXPECT_EQ(field->Text(), "4");
    kit.display->Refresh();
    for (int column = region.left; column <= region.right; ++column) {
      const std::uint8_t attr = grid.At(column, region.top).attr;
      EXPECT_EQ(attr & (ATTR::REVERSE | ATTR::TONE), ATTR::REVERSE | ATTR::WINDOW) << column - region.left;
    }
    EXPECT_EQ(grid.Caret().column, region.left + 1);
  }
}

// A disabled group stands for what it holds: its buttons take no focus and no press, and are
// drawn disabled with it; enabled again, they work as before.
TEST(KitFocus, ADisabledGroupTakesNoFocusAndNoPressForItsButtons) {
  DIALOG_KIT kit;
  UI_WINDOW_OBJECT* group = kit.window->FindChild("WFI_MODE");
  UI_WINDOW_OBJECT* one = kit.window->FindChild("WFB_1");
  group->woFlags |= WOF_NON_SELECTABLE;
  group->Redisplay();
  const UI_REGION button = one->ScreenRegion();
  heard.clear();
  kit.Run({click(button.left, button.top), click(button.left, button.top, L_END_SELECT), key(L_NEXT), key(L_NEXT)});
  EXPECT_FALSE(one->woStatus & WOS_SELECTED);
  EXPECT_EQ(kit.Focus(), "WFI_FLAG");  // from the name, past the count and the group
  for (const auto& [id, code] : heard) EXPECT_NE(id, "WFB_1") << code;
  kit.display->Refresh();
  EXPECT_EQ(kit.display->grid.At(button.left + 5, button.top).attr & ATTR::DIM, ATTR::DIM);

  group->woFlags &= static_cast<std::uint16_t>(~WOF_NON_SELECTABLE);
  group->Redisplay();
  kit.Run({click(button.left, button.top)});
  EXPECT_TRUE(one->woStatus & WOS_SELECTED);
  kit.display->Refresh();
  EXPECT_EQ(kit.display->grid.At(button.left + 5, button.top).attr & ATTR::DIM, 0);
}

// The focused object shows reversed and no other does; the default button is bold; an object that
// is off is dim; the frame of the window that has the keyboard is bold.
TEST(KitFocus, TheFocusedObjectIsReversedAndObjectsThatAreOffAreDim) {
  struct CASE {
    std::vector<int> keys;
    const char* off;  // the object made disabled, if any
    const char* object;
    std::uint8_t look, expected;
  } const cases[] = {
      {{}, "", "WFI_NAME", ATTR::REVERSE, ATTR::REVERSE},
      {{}, "", "WFI_COUNT", ATTR::REVERSE, 0},
      {{L_NEXT}, "", "WFI_NAME", ATTR::REVERSE, 0},
      {{L_NEXT}, "", "WFI_COUNT", ATTR::REVERSE, ATTR::REVERSE},
      {{L_PREVIOUS}, "", "BTN_CANCEL", ATTR::REVERSE, ATTR::REVERSE},
      {{L_PREVIOUS}, "", "BTN_OK", ATTR::REVERSE, 0},
      {{L_NEXT, L_NEXT, L_NEXT, L_NEXT}, "", "WFI_FLAG", ATTR::REVERSE, ATTR::REVERSE},
      {{}, "", "BTN_OK", ATTR::BOLD, ATTR::BOLD},
      {{}, "", "BTN_CANCEL", ATTR::BOLD, 0},
      {{}, "", "WFI_COUNT", ATTR::DIM, 0},
      {{}, "WFI_COUNT", "WFI_COUNT", ATTR::DIM, ATTR::DIM},
      {{}, "WFI_FLAG", "WFI_FLAG", ATTR::DIM, ATTR::DIM},
      {{}, "WFI_FLAG", "BTN_OK", ATTR::DIM, 0},
      {{}, "BTN_OK", "BTN_OK", ATTR::DIM, ATTR::DIM},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.object) + " after " + std::to_string(c.keys.size()) + " keys, off: " + c.off);
    DIALOG_KIT kit;
    if (*c.off) kit.window->FindChild(c.off)->woFlags |= WOF_NON_SELECTABLE;
    for (int type : c.keys) kit.display->input.push_back(key(type));
    kit.Run();
    ui_redraw_all();
    kit.display->Refresh();
    // Any cell of the object's first line: a field entered by a key shows its selected text
    // un-reversed inside the reversed field.
    const UI_REGION region = kit.window->FindChild(c.object)->ScreenRegion();
    std::uint8_t seen = 0;
    for (int column = region.left; column <= region.right; ++column) seen |= kit.display->grid.At(column, region.top).attr;
    EXPECT_EQ(seen & c.look, c.expected);
  }
  // A window behind another keeps its focused object, but shows neither it nor its frame as
  // having the keyboard until it comes to the front again.
  DIALOG_KIT kit;
  const UI_REGION name = kit.window->FindChild("WFI_NAME")->ScreenRegion();
  kit.display->Refresh();
  EXPECT_EQ(kit.display->grid.At(0, 5).attr & ATTR::BOLD, ATTR::BOLD);
  EXPECT_EQ(kit.display->grid.At(name.left, name.top).attr & ATTR::REVERSE, ATTR::REVERSE);
  auto* front = new UIW_WINDOW(50, 0, 10, 5);
  kit.wm().Add(front);
  kit.display->Refresh();
  EXPECT_EQ(kit.display->grid.At(0, 5).attr & ATTR::BOLD, 0);
  EXPECT_EQ(kit.display->grid.At(50, 2).attr & ATTR::BOLD, ATTR::BOLD);
  EXPECT_EQ(kit.display->grid.At(name.left, name.top).attr & ATTR::REVERSE, 0);
  EXPECT_EQ(kit.Focus(), "WFI_NAME");
  kit.wm().Subtract(front).reset();
  kit.display->Refresh();
  EXPECT_EQ(kit.display->grid.At(name.left, name.top).attr & ATTR::REVERSE, ATTR::REVERSE);
}

// The focused object turned off gives the focus on to the next stop that takes it, round the end
// and past the objects it holds; the focus elsewhere stays. A button that keeps the focus anyway
// (its flag set by hand) shows dim, not reversed.
TEST(KitFocus, AFocusedObjectTurnedOffGivesTheFocusOn) {
  struct CASE {
    std::vector<int> keys;
    const char* off;
    const char* focus;
  } const cases[] = {
      {{L_PREVIOUS, L_PREVIOUS}, "BTN_OK", "BTN_CANCEL"},
      {{L_PREVIOUS}, "BTN_CANCEL", "WFI_NAME"},
      {{L_NEXT, L_NEXT}, "WFI_MODE", "WFI_FLAG"},
      {{}, "WFI_COUNT", "WFI_NAME"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.off);
    DIALOG_KIT kit;
    for (int type : c.keys) kit.display->input.push_back(key(type));
    kit.Run();
    kit.window->SetSelectable(kit.window->FindChild(c.off), false);
    EXPECT_EQ(kit.Focus(), c.focus);
  }
  DIALOG_KIT kit;
  kit.Run({key(L_PREVIOUS)});
  UI_WINDOW_OBJECT* cancel = kit.window->FindChild("BTN_CANCEL");
  ASSERT_EQ(kit.Focus(), "BTN_CANCEL");
  cancel->woFlags |= WOF_NON_SELECTABLE;
  cancel->Redisplay();
  kit.display->Refresh();
  const UI_REGION region = cancel->ScreenRegion();
  EXPECT_EQ(kit.display->grid.At(region.left, region.top).attr & (ATTR::REVERSE | ATTR::DIM), ATTR::DIM);
}

// A child window made current comes to the front; when the current one goes, the front one of those
// left takes its place.
TEST(KitFocus, WhenTheCurrentChildWindowGoesTheFrontOneLeftTakesItsPlace) {
  HEADLESS_KIT kit;
  auto* frame = new UIW_WINDOW(0, 0, 60, 20);
  kit.wm().Add(frame);
  auto* a = new UIW_WINDOW(1, 1, 10, 5);
  auto* b = new UIW_WINDOW(5, 5, 10, 5);
  auto* c = new UIW_WINDOW(10, 10, 10, 5);
  for (UIW_WINDOW* child : {a, b, c}) frame->Add(child);
  ASSERT_EQ(frame->Current(), c);
  frame->MakeCurrent(a);  // in front now: b, c, a
  EXPECT_EQ(frame->Last(), a);
  frame->Subtract(a).reset();
  EXPECT_EQ(frame->Current(), c);
  EXPECT_EQ(c->woStatus & WOS_CURRENT, WOS_CURRENT);
  EXPECT_EQ(b->woStatus & WOS_CURRENT, 0);
}

TEST(KitFocus, MenuKeysComeBeforeTheFocusedObject) {
  HEADLESS_KIT kit;
  OBJECT_RECORD main = main_window_record();
  main.children.push_back(test_object(ID::STRING, "WFI_TEXT", "", 1, 3, 20, 3));
  UIW_WINDOW* window = kit.Open(main);
  ASSERT_EQ(window->FocusObject(), window->FindChild("WFI_TEXT"));
  auto* bar = static_cast<UIW_PULL_DOWN_MENU*>(window->MenuBar());
  kit.wm().Event(key(L_MENU));
  EXPECT_TRUE(bar->Open());
  kit.wm().Event(key(L_MENU));  // F10 again closes it
  EXPECT_FALSE(bar->Open());
  UI_EVENT alt_f(E_KEY);
  alt_f.key = 'f';
  alt_f.modifiers = KM_ALT;
  kit.wm().Event(alt_f);
  EXPECT_EQ(bar->OpenItem(), window->FindChild("WFM_FILE"));
  kit.wm().Event(key(L_CANCEL));
  EXPECT_FALSE(bar->Open());
  // A plain letter goes to the field.
  UI_EVENT f(E_KEY);
  f.key = 'f';
  kit.wm().Event(f);
  EXPECT_FALSE(bar->Open());
  EXPECT_EQ(window->FindChild("WFI_TEXT")->Text(), "f");
}

// The main window stays behind the other windows, as under their owner: a click on it takes the
// keyboard there, and the window over it is still drawn over it; a click on that window takes the
// keyboard back.
TEST(KitFocus, AWindowOverTheMainWindowStaysInFrontWhenTheMainWindowIsClicked) {
  DIALOG_KIT kit;  // the dialog: columns 0 to 39, lines 0 to 11
  OBJECT_RECORD main = test_object(ID::WINDOW, "W_MAIN", "", 0, 0, 79, 24);
  main.children.push_back(with_log(test_object(ID::STRING, "WFI_MAIN_FIELD", "", 50, 20, 70, 20)));
  UIW_WINDOW* screen = kit.Open(main);
  ASSERT_NE(screen, nullptr);
  kit.wm().screenID = screen;
  kit.Run({click(5, 5)});  // on the dialog: it takes the keyboard
  ASSERT_EQ(kit.wm().First(), kit.window);
  const UI_REGION field = screen->FindChild("WFI_MAIN_FIELD")->ScreenRegion();
  kit.Run({click(field.left, field.top)});
  EXPECT_EQ(kit.wm().InputWindow(), screen);
  const std::vector<UI_WINDOW_OBJECT*> stacking = kit.wm().Stacking();
  ASSERT_EQ(stacking.size(), 2u);
  EXPECT_EQ(stacking.front(), kit.window);
  EXPECT_NE(kit.Line(3).find("Zero"), std::string::npos) << "the dialog is still drawn";
  kit.Run({click(5, 5)});
  EXPECT_EQ(kit.wm().InputWindow(), kit.window);
  kit.wm().screenID = nullptr;
}

// A child window of the main window that floats, as the help does, stands over the window over the
// main window while it is the main window's front child window and the main window the front
// window; a press on it reaches it through the main window. A child window that does not float
// stays behind that window, as the main window does, and a click on that window puts it back in
// front of them all.
TEST(KitFocus, AFloatingChildWindowStandsOverTheWindowOverTheMainWindowWhileInFront) {
  DIALOG_KIT kit;  // the dialog: columns 0 to 39, lines 0 to 11
  OBJECT_RECORD main = test_object(ID::WINDOW, "W_MAIN", "", 0, 0, 79, 24);
  for (const char* name : {"W_PLAIN", "W_APART", "W_FLOATING"}) {
    const bool apart = std::string(name) == "W_APART";  // clear of the dialog
    OBJECT_RECORD child = apart ? test_object(ID::WINDOW, name, "", 50, 15, 70, 20)
                                : test_object(ID::WINDOW, name, "", 10, 3, 60, 12);  // over the dialog's right part
    child.children.push_back(test_object(ID::TITLE, "", name + 2));
    child.children.push_back(with_log(test_object(ID::STRING, std::string("WFI_") + (name + 2), "", 2, 2, 15, 2)));
    main.children.push_back(child);
  }
  UIW_WINDOW* screen = kit.Open(main);
  ASSERT_NE(screen, nullptr);
  kit.wm().screenID = screen;
  auto* plain = dynamic_cast<UIW_WINDOW*>(screen->FindChild("W_PLAIN"));
  auto* floating = dynamic_cast<UIW_WINDOW*>(screen->FindChild("W_FLOATING"));
  ASSERT_TRUE(plain && floating);
  floating->floating = true;
  const UI_REGION title = floating->ScreenRegion();
  auto floating_shown = [&] { return kit.Line(title.top).find("FLOATING") != std::string::npos; };
  kit.Run({click(5, 5)});  // on the dialog
  ASSERT_EQ(kit.wm().First(), kit.window);
  EXPECT_EQ(kit.wm().Stacking().front(), kit.window);
  EXPECT_FALSE(floating_shown());
  // A click on the floating window where the dialog leaves it in view: over the dialog.
  kit.Run({click(50, 8)});
  ASSERT_EQ(kit.wm().First(), screen);
  ASSERT_EQ(screen->Current(), floating);
  EXPECT_EQ(kit.wm().Stacking(), (std::vector<UI_WINDOW_OBJECT*>{floating, kit.window, screen}));
  EXPECT_TRUE(floating_shown()) << kit.display->grid.Dump();
  // Pressed where it stands over the dialog, its field takes the press.
  const UI_REGION field = floating->FindChild("WFI_FLOATING")->ScreenRegion();
  ASSERT_LT(field.left, 39);
  kit.Run({click(field.left, field.top)});
  EXPECT_EQ(kit.wm().First(), screen);
  EXPECT_EQ(screen->DeepFocusObject(), floating->FindChild("WFI_FLOATING"));
  // The plain window in front in the main window stays behind the dialog.
  screen->Add(plain);
  EXPECT_EQ(kit.wm().Stacking(), (std::vector<UI_WINDOW_OBJECT*>{kit.window, screen}));
  EXPECT_EQ(kit.Line(title.top).find("PLAIN"), std::string::npos) << kit.display->grid.Dump();
  // The floating one in front again; a click on a window clear of the dialog puts the dialog
  // back over it.
  screen->Add(floating);
  EXPECT_TRUE(floating_shown());
  const UI_REGION apart = screen->FindChild("W_APART")->ScreenRegion();
  kit.Run({click(apart.left + 3, apart.top + 3)});
  ASSERT_EQ(screen->Current(), screen->FindChild("W_APART"));
  EXPECT_FALSE(floating_shown()) << kit.display->grid.Dump();
  // The floating one in front again, then the dialog clicked: the dialog is over it.
  screen->Add(floating);
  EXPECT_TRUE(floating_shown());
  kit.Run({click(5, 5)});
  EXPECT_EQ(kit.wm().First(), kit.window);
  EXPECT_EQ(kit.wm().Stacking(), (std::vector<UI_WINDOW_OBJECT*>{kit.window, screen}));
  EXPECT_FALSE(floating_shown());
  kit.wm().screenID = nullptr;
}
