/*
 * Checks three things: the order in which child iterators visit a window's object tree, a form's
 * loading from a window file with its scroll bar toggling, and the parsing of numbers from text.
 * The iterator tests build a tree by hand and compare the whole list of visited ids, so an extra,
 * lost or misplaced object fails them. The loading test first writes a window file and makes it
 * the default storage, which the forms are then built from by name.
 */
#include "forms/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/data_file.h"
#include "kit/kit.h"
#include "support/language_files.h"
#include "support/scripted_presenter.h"

namespace {

UI_WINDOW_OBJECT* add(UI_WINDOW_OBJECT* parent, int type, const std::string& id) {
  auto* object = new UI_WINDOW_OBJECT(type);
  object->stringID = id;
  parent->Add(object);
  return object;
}

// Takes the base iterator by reference, so the same loop also drives C_GROUP_ITERATOR.
std::vector<std::string> walk(C_CHILD_ITERATOR& it) {
  std::vector<std::string> ids;
  for (UI_WINDOW_OBJECT* object = it.First(); object; object = it.Next()) ids.push_back(object->stringID);
  return ids;
}

class C_TEST_FORM : public C_WINDOW {
 public:
  explicit C_TEST_FORM(const std::string& name) : C_WINDOW(name) {
    if (!CheckLoaded()) return;
    set_up = true;
  }
  int Event(const UI_EVENT& event) override { return UIW_WINDOW::Event(event); }
  int ObjectHook(UI_WINDOW_OBJECT*, UI_EVENT&, int) override { return 0; }
  // Initialised before the constructor body runs, so it stays false when CheckLoaded makes the
  // constructor return early.
  bool set_up = false;
};

}  // namespace

TEST(ChildIterator, WalksGroupsToDepthTwo) {
  // [A, G1 [B, G2 [C, G3 [D]]], F]: G3 lies at depth 2 and is not entered.
  UIW_WINDOW window(0, 0, 40, 10);
  add(&window, ID::PROMPT, "A");
  UI_WINDOW_OBJECT* g1 = add(&window, ID::GROUP, "G1");
  add(g1, ID::PROMPT, "B");
  UI_WINDOW_OBJECT* g2 = add(g1, ID::GROUP, "G2");
  add(g2, ID::PROMPT, "C");
  UI_WINDOW_OBJECT* g3 = add(g2, ID::GROUP, "G3");
  add(g3, ID::PROMPT, "D");
  add(&window, ID::PROMPT, "F");
  C_CHILD_ITERATOR it(&window);
  // G1 is at depth 0, G2 at 1 and G3 at 2: G3 itself is listed but D is not, and the walk then
  // climbs two levels to reach F.
  EXPECT_EQ(walk(it), (std::vector<std::string>{"A", "G1", "B", "G2", "C", "G3", "F"}));
  // The group walk enters table records instead of groups.
  C_GROUP_ITERATOR groups(&window);
  EXPECT_EQ(walk(groups), (std::vector<std::string>{"A", "G1", "F"}));
}

TEST(ChildIterator, LastChildNestedTwiceClimbsBothLevels) {
  UIW_WINDOW window(0, 0, 40, 10);
  UI_WINDOW_OBJECT* table = add(&window, ID::TABLE, "T");
  UI_WINDOW_OBJECT* record = add(table, ID::TABLE_RECORD, "R");
  add(record, ID::STRING, "WFI_COLUMN");
  UI_WINDOW_OBJECT* g1 = add(&window, ID::GROUP, "G1");
  UI_WINDOW_OBJECT* g2 = add(g1, ID::GROUP, "G2");
  add(g2, ID::PROMPT, "C");
  add(&window, ID::PROMPT, "AFTER");
  C_CHILD_ITERATOR it(&window);
  // R and WFI_COLUMN are absent because this walk does not enter a table. C ends G2 and G2 ends
  // G1, so AFTER is reached only by climbing twice.
  EXPECT_EQ(walk(it), (std::vector<std::string>{"T", "G1", "G2", "C", "AFTER"}));
  UIW_WINDOW empty(0, 0, 10, 5);
  C_CHILD_ITERATOR none(&empty);
  EXPECT_EQ(none.First(), nullptr);
  EXPECT_EQ(none.Next(), nullptr);
}

TEST(WindowBase, ToggleScrollBarAndLoadFailure) {
  OBJECT_RECORD form = test_object(ID::WINDOW, "W_FORM");
  OBJECT_RECORD bar = test_object(ID::SCROLL_BAR, "NUMID_VT_SCROLL");
  // A start value other than 0 and 1 shows that toggling back gives 1, not the old value.
  bar.value = 5;
  form.children.push_back(bar);
  C_TEST_DIRECTORY dir;
  TEST_LANGUAGE_FILE file;
  file.windows = {form};
  ASSERT_TRUE(file.Write(dir.File("w.dat")));
  ui_set_default_storage(std::make_unique<C_DATA_FILE>(dir.File("w.dat")));
  C_SCRIPTED_PRESENTER presenter;
  {
    C_TEST_FORM loaded("W_FORM");
    EXPECT_TRUE(loaded.set_up);
    EXPECT_EQ(loaded.failed, 0);
    ASSERT_NE(loaded.verticalScrollBar, nullptr);
    EXPECT_EQ(loaded.horizontalScrollBar, nullptr);
    EXPECT_EQ(loaded.ToggleScrollBar(0), 0);  // 5 becomes 0
    EXPECT_EQ(loaded.verticalScrollBar->Value(), 0);
    EXPECT_EQ(loaded.ToggleScrollBar(0), 1);
    EXPECT_EQ(loaded.ToggleScrollBar(1), 1);  // no horizontal bar: nothing to keep
  }
  EXPECT_TRUE(presenter.shown.empty());
  // The name is not in the file, so the constructor stops early and exactly one message is shown.
  C_TEST_FORM missing("W_NOT_IN_FILE");
  EXPECT_FALSE(missing.set_up);
  EXPECT_EQ(missing.failed, 1);
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_EQ(presenter.shown[0].text, "M11");
  ui_set_default_storage(nullptr);
}

TEST(WindowBase, TextToLong) {
  EXPECT_EQ(text_to_long("123abc"), 123);
  EXPECT_EQ(text_to_long("  -42"), -42);
  // Text without a number gives 0, the same as a null pointer, so a caller cannot tell either from
  // a real zero.
  EXPECT_EQ(text_to_long("x"), 0);
  EXPECT_EQ(text_to_long(nullptr), 0);
}
