// The screen grid and the canvas: width-safe writes, clipping through the view tree, damage.

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <tuple>
#include <vector>

#include "kit/canvas.h"
#include "kit/event_manager.h"
#include "kit/group.h"
#include "kit/international.h"
#include "kit/kit.h"
#include "kit/prompt.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "kit_fixture.h"
#include "support/utf8_locale.h"

namespace {

// No half of a double-width character stands without its other half.
::testing::AssertionResult whole_characters(const UI_CELL_GRID& grid) {
  for (int line = 0; line < grid.Lines(); ++line) {
    for (int column = 0; column < grid.Columns(); ++column) {
      const UI_CELL& cell = grid.At(column, line);
      const bool lead = ui_code_width(cell.code) == 2 && !cell.continuation;
      const bool next_continues = column + 1 < grid.Columns() && grid.At(column + 1, line).continuation;
      if (lead != next_continues) {
        return ::testing::AssertionFailure() << "broken character at " << column << "," << line;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(KitScreen, WritesRepairDoubleWidthCharactersTheyCut) {
  struct CASE {
    const char* name;
    const char* before;  // UTF-8, written from column 0 first
    int column;
    const char* text;    // UTF-8, written at the column through the clip
    int clip_left, clip_right;
    const char* after;
  } cases[] = {
      {"whole", "", 0, "电台", 0, 9, "电台"},
      {"right half overwritten", "电台", 1, "x", 0, 9, " x台"},
      {"left half overwritten", "电台", 2, "x", 0, 9, "电x"},
      {"wide over two halves", "电台", 1, "中", 0, 9, " 中"},
      {"cut by the right clip edge", "", 0, "ab电", 0, 2, "ab"},
      {"cut by the left clip edge", "zzzz", 0, "电", 1, 9, "z zz"},
      {"ends on the right clip edge", "", 0, "ab电", 0, 3, "ab电"},
      {"starts on the left clip edge", "zzzz", 1, "电", 1, 9, "z电z"},
      {"cut by the screen's right edge", "zzzzzzzzzz", 9, "电", 0, 20, "zzzzzzzzz"},
      {"ends on the screen's right edge", "", 8, "电", 0, 20, "        电"},
      {"left half overwritten at the screen's right edge", "zzzzzzzz电", 8, "y", 0, 9, "zzzzzzzzy"},
      {"clip in the middle of an old one", "电台", 0, "ab", 0, 0, "a 台"},
      {"outside the clip", "电台", 0, "xy", 5, 9, "电台"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    UI_CELL_GRID grid(10, 2);
    grid.Text(0, 0, cp936(c.before), ATTR::NORMAL, grid.Bounds());
    grid.Text(c.column, 0, cp936(c.text), ATTR::NORMAL, {c.clip_left, 0, c.clip_right, 0});
    EXPECT_EQ(grid.Line(0), c.after);
    EXPECT_TRUE(whole_characters(grid));
  }
}

TEST(KitScreen, FillAndDamageFollowTheChangedCells) {
  UI_CELL_GRID grid(10, 3);
  grid.Text(0, 1, cp936("电台"), ATTR::NORMAL, grid.Bounds());
  grid.ClearDamage();
  grid.Fill({1, 1, 1, 1}, ATTR::NORMAL);  // the right half of 电
  EXPECT_EQ(grid.Line(1), "  台");
  EXPECT_TRUE(whole_characters(grid));
  EXPECT_FALSE(grid.Damaged(0));
  EXPECT_EQ(grid.DamageLeft(1), 0);
  EXPECT_EQ(grid.DamageRight(1), 1);
  grid.ClearDamage();
  grid.Text(2, 1, cp936("台"), ATTR::NORMAL, grid.Bounds());  // the same again changes nothing
  EXPECT_FALSE(grid.Damaged(1));
}

TEST(KitScreen, OnlyChangedCellsAreSentToTheTerminal) {
  struct CASE {
    const char* name;
    const char* before;  // UTF-8 at column 0, already on the terminal
    int column;
    const char* text;    // UTF-8 written at the column
    const char* sent;    // what is sent, "column:character" each
  } cases[] = {
      {"a new text", "", 3, "ab", "3:a 4:b"},
      {"the same text again", "abc", 0, "abc", ""},
      {"one letter of a word", "radio", 2, "D", "2:D"},
      {"a wide character after a change", "ab", 0, "x电", "0:x 1:电"},
      {"the right half of a wide character", "电台", 1, "x", "0:  1:x"},
      {"a narrow one over a wide one's left half", "电台", 2, "y", "2:y 3: "},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    UI_CELL_GRID grid(10, 1), shown(10, 1);
    grid.Text(0, 0, cp936(c.before), ATTR::NORMAL, grid.Bounds());
    grid.SendChanges(shown, [](int, int, const UI_CELL&) {});
    grid.Text(c.column, 0, cp936(c.text), ATTR::NORMAL, grid.Bounds());
    std::string sent;
    grid.SendChanges(shown, [&](int column, int, const UI_CELL& cell) {
      sent += (sent.empty() ? "" : " ") + std::to_string(column) + ":";
      ui_append_utf8(sent, ui_code_to_char(cell.code));
    });
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(shown.Line(0), grid.Line(0));
    EXPECT_FALSE(grid.Damaged(0));
  }
}

// The marks and letters of the symbol rows that a UTF-8 terminal draws one cell wide take one cell
// in the kit too: the text after them follows at once, with no blank beside them, and the terminal
// gets each character at the column where it draws it. The full-width stops and brackets keep
// their two cells; without a locale that knows the characters every double-byte one takes two.
TEST(KitScreen, MarksTheTerminalDrawsNarrowTakeOneCell) {
  const struct {
    const char* mark;  // UTF-8
    int cells;         // under a UTF-8 locale
  } cases[] = {
      {"“", 1}, {"”", 1}, {"‘", 1}, {"’", 1}, {"·", 1}, {"—", 1}, {"…", 1}, {"§", 1}, {"°", 1},
      {"×", 1}, {"α", 1}, {"Я", 1}, {"─", 1}, {"。", 2}, {"、", 2}, {"，", 2}, {"《", 2}, {"电", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mark);
    const std::string text = cp936(std::string("电") + c.mark + "b");
    const std::string expected_sent = std::string("0:电 2:") + c.mark + " " + std::to_string(2 + c.cells) + ":b";
    {
      C_UTF8_LOCALE locale;
      ASSERT_TRUE(locale.Ok());
      EXPECT_EQ(ui_text_width(text), 3 + c.cells);
      UI_CELL_GRID grid(10, 1), shown(10, 1);
      EXPECT_EQ(grid.Text(0, 0, text, ATTR::NORMAL, grid.Bounds()), 3 + c.cells);
      EXPECT_EQ(grid.Line(0), std::string("电") + c.mark + "b");
      EXPECT_EQ(grid.At(2, 0).code, ui_char_at(text, 2).code);
      EXPECT_EQ(grid.At(3, 0).continuation, c.cells == 2);
      EXPECT_EQ(grid.At(2 + c.cells, 0).code, 'b');
      EXPECT_TRUE(whole_characters(grid));
      std::string sent;
      grid.SendChanges(shown, [&](int column, int, const UI_CELL& cell) {
        sent += (sent.empty() ? "" : " ") + std::to_string(column) + ":";
        ui_append_utf8(sent, ui_code_to_char(cell.code));
      });
      EXPECT_EQ(sent, expected_sent);
      // A narrow mark written over the wide character turns its other half into a blank.
      grid.Text(0, 0, cp936(c.mark), ATTR::NORMAL, grid.Bounds());
      EXPECT_TRUE(whole_characters(grid));
      EXPECT_EQ(grid.Line(0), std::string(c.mark) + (c.cells == 1 ? " " : "") + c.mark + "b");
    }
    EXPECT_EQ(ui_text_width(text), 5);
  }
}

// A double-byte character that the window file's encoding does not map (a radio's text may hold
// any byte pair) keeps the two cells it takes and shows there as the full-width '？', on the
// screen, at the terminal, which draws that in two cells as well, and in a printed text; the text
// after it stays in its column.
TEST(KitScreen, AnUnknownDoubleByteCharacterShowsAsAFullWidthQuestionMark) {
  C_UTF8_LOCALE locale;
  ASSERT_TRUE(locale.Ok());
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a gap among the Chinese characters", "\xD7\xFA"},
      {"the user-defined area", "\xAA\xA1"},
      {"the last lead byte", "\xFE\x50"},
      {"a gap in the symbol rows", "\xA2\xA0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = "a" + c.bytes + "b";
    const UI_CHAR unknown = ui_char_at(text, 1);
    ASSERT_EQ(unknown.bytes, 2);
    EXPECT_EQ(unknown.width, 2);
    EXPECT_EQ(ui_code_to_char(unknown.code), U'\uFF1F');
    EXPECT_EQ(::wcwidth(static_cast<wchar_t>(ui_code_to_char(unknown.code))), unknown.width);
    UI_CELL_GRID grid(10, 1), shown(10, 1);
    EXPECT_EQ(grid.Text(0, 0, text, ATTR::NORMAL, grid.Bounds()), 4);
    EXPECT_EQ(grid.Line(0), "a？b");
    EXPECT_TRUE(grid.At(2, 0).continuation);
    EXPECT_EQ(grid.At(3, 0).code, 'b');
    std::string sent;
    grid.SendChanges(shown, [&](int column, int, const UI_CELL& cell) {
      sent += (sent.empty() ? "" : " ") + std::to_string(column) + ":";
      ui_append_utf8(sent, ui_code_to_char(cell.code));
    });
    EXPECT_EQ(sent, "0:a 1:？ 3:b");
    EXPECT_EQ(ui_to_utf8(text), "a？b");
  }
}

TEST(KitScreen, ViewsDrawOnlyInsideTheirParents) {
  HEADLESS_KIT kit(40, 12);
  auto* window = new UIW_WINDOW(2, 1, 20, 6);
  auto* title = new UIW_TITLE();
  title->text = "W";
  window->Add(title);
  auto* long_prompt = new UIW_PROMPT();  // wider than the window
  long_prompt->text = "a long text that runs past the frame";
  long_prompt->relative = {1, 0, 60, 0};
  window->Add(long_prompt);
  auto* below = new UIW_PROMPT();  // placed below its window
  below->text = "below";
  below->relative = {0, 8, 10, 8};
  window->Add(below);
  auto* group = new UIW_GROUP();
  group->text = "G";
  group->relative = {0, 1, 9, 3};
  auto* inner = new UIW_PROMPT();  // wider than its group
  inner->text = cp936("中文中文中文中文");
  inner->relative = {0, 0, 20, 0};
  group->Add(inner);
  window->Add(group);
  kit.wm().Add(window);
  EXPECT_EQ(kit.Line(2), "  | a long text that |");
  EXPECT_EQ(kit.Line(3), "  |+- G ----+        |");
  EXPECT_EQ(kit.Line(4), "  ||中文中文|        |");
  EXPECT_EQ(kit.Line(6), "  +------------------+");
  for (int line = 7; line < 12; ++line) EXPECT_EQ(kit.Line(line), "");
  EXPECT_TRUE(whole_characters(kit.display->grid));
}

TEST(KitScreen, AResizeDrawsEverythingAtTheNewSize) {
  HEADLESS_KIT kit(40, 12);
  auto* window = new UIW_WINDOW(0, 0, 10, 5);
  window->woStatus |= WOS_MAXIMIZED;
  kit.wm().Add(window);
  EXPECT_EQ(kit.Line(11), "+--------------------------------------+");
  auto* dialog = new UIW_WINDOW(25, 5, 10, 4);  // a dialog near the bottom right corner
  kit.wm().Add(dialog);
  kit.display->Resize(20, 6);
  kit.Run();
  EXPECT_EQ(kit.display->grid.Columns(), 20);
  EXPECT_EQ(kit.Line(0), "+------------------+");
  // The dialog moved back onto the smaller screen, whole, over the window.
  EXPECT_EQ(kit.Line(2), "|         +--------+");
  EXPECT_EQ(kit.Line(5), "+---------+--------+");
  // Smaller than the dialog: it loses its bottom frame line, then its top, before its last line.
  for (const int lines : {3, 2}) {
    kit.display->Resize(8, lines);
    kit.Run();
    EXPECT_EQ(dialog->relative.top, lines - 3) << lines;
    EXPECT_EQ(dialog->relative.left, 0) << lines;
  }
  // Grown again, it stands where it stood.
  kit.display->Resize(40, 12);
  kit.Run();
  EXPECT_EQ(dialog->relative, (UI_REGION{25, 5, 34, 8}));
  EXPECT_EQ(kit.Line(5), "|                        +--------+    |");
}

// A centred dialog stays centred as the screen shrinks and grows; one moved since is fitted from
// its own place.
TEST(KitScreen, ACentredDialogIsCentredAgainAtEveryNewSize) {
  HEADLESS_KIT kit(40, 12);
  auto* dialog = new UIW_WINDOW(0, 0, 10, 4);
  kit.wm().Add(dialog);
  kit.wm().Center(dialog);
  ASSERT_EQ(dialog->relative, (UI_REGION{15, 4, 24, 7}));
  for (const auto& [columns, lines, expected] :
       {std::tuple{20, 6, UI_REGION{5, 1, 14, 4}}, std::tuple{9, 3, UI_REGION{0, 0, 9, 3}},
        std::tuple{60, 20, UI_REGION{25, 8, 34, 11}}, std::tuple{40, 12, UI_REGION{15, 4, 24, 7}}}) {
    kit.display->Resize(columns, lines);
    kit.Run();
    EXPECT_EQ(dialog->relative, expected) << columns << " x " << lines;
  }
  dialog->relative = {28, 6, 37, 9};
  kit.display->Resize(20, 6);
  kit.Run();
  EXPECT_EQ(dialog->relative, (UI_REGION{10, 2, 19, 5}));
}

namespace {

// A window that lays itself out for the screen's size: its hints stand on its last line, as the
// program's main window keeps its key hints.
class C_HINTED_WINDOW : public UIW_WINDOW {
 public:
  C_HINTED_WINDOW() : UIW_WINDOW(0, 0, 10, 5) {
    woStatus |= WOS_MAXIMIZED;
    hints_ = new UIW_PROMPT();
    hints_->text = "hints";
    Add(hints_);
    PlaceHints();
  }
  int Event(const UI_EVENT& event) override {
    if (event.type == S_CHANGED) PlaceHints();
    return UIW_WINDOW::Event(event);
  }

 private:
  void PlaceHints() {
    const int last = ui_display->Lines() - 3;
    hints_->relative = {0, last, 5, last};
  }
  UIW_PROMPT* hints_;
};

// A dialog that, while it runs, resizes the screen (user event RESIZE, the new number of lines in
// its data) and notes the screen as it was last drawn (SEEN).
constexpr int RESIZE = 20000, SEEN = 20001;
class C_RESIZING_DIALOG : public UIW_WINDOW {
 public:
  C_RESIZING_DIALOG() : UIW_WINDOW(4, 2, 12, 4) {}
  int Event(const UI_EVENT& event) override {
    if (event.type == RESIZE) ui_display->Resize(24, static_cast<int>(event.data));
    if (event.type == SEEN) seen.push_back(ui_display->grid.Dump());
    if (event.type == RESIZE || event.type == SEEN) return 0;
    return UIW_WINDOW::Event(event);
  }
  std::vector<std::string> seen;
};

}  // namespace

// A resize while a dialog runs lays out and draws every window at once, the windows behind the
// dialog too, and the dialog over them.
TEST(KitScreen, AResizeWhileADialogRunsDrawsEveryWindowAtTheNewSize) {
  HEADLESS_KIT kit(24, 10);
  kit.wm().Add(new C_HINTED_WINDOW());
  C_RESIZING_DIALOG dialog;
  kit.display->input = {UI_EVENT(RESIZE, 14), UI_EVENT(SEEN), UI_EVENT(RESIZE, 8), UI_EVENT(SEEN), UI_EVENT(CMD_OK)};
  EXPECT_EQ(kit.wm().Execute(&dialog), CMD_OK);
  ASSERT_EQ(dialog.seen.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const int lines = i == 0 ? 14 : 8;
    std::vector<std::string> screen;
    for (std::size_t at = 0; at < dialog.seen[i].size();) {
      const std::size_t end = dialog.seen[i].find('\n', at);
      screen.push_back(dialog.seen[i].substr(at, end - at));
      at = end == std::string::npos ? dialog.seen[i].size() : end + 1;
    }
    ASSERT_EQ(screen.size(), static_cast<std::size_t>(lines)) << dialog.seen[i];
    EXPECT_EQ(screen[lines - 2], "|hints                 |") << dialog.seen[i];  // nowhere else
    EXPECT_EQ(std::count_if(screen.begin(), screen.end(), [](const std::string& line) {
                return line.find("hints") != std::string::npos;
              }),
              1)
        << dialog.seen[i];
    EXPECT_EQ(screen[2], "|   +----------+       |") << dialog.seen[i];  // the dialog, whole
    EXPECT_EQ(screen[lines - 1], "+----------------------+") << dialog.seen[i];
  }
}

TEST(KitDisplay, AProgressPromptShowsWhileTheProgramDrainsTheQueue) {
  HEADLESS_KIT kit;
  auto* window = new UIW_WINDOW(0, 0, 60, 4);
  auto* progress = new UIW_PROMPT();
  progress->stringID = "WFP_PERCENT_COMPLETE";
  progress->relative = {1, 0, 50, 0};
  window->Add(progress);
  kit.wm().Add(window);
  kit.Run();
  // A transfer sets the bars and lets the waiting events through without waiting for input.
  UI_EVENT event;
  for (const std::string& bars : {std::string(25, '|'), std::string(50, '|'), std::string(3, '|')}) {
    std::string text = bars;
    window->FindChild("WFP_PERCENT_COMPLETE")->Information(I_SET_TEXT, &text);
    while (kit.em().Get(event, false) == 0) kit.wm().Event(event);
    std::string shown = "| " + bars;  // and no bars left over from before
    shown.resize(53, ' ');
    EXPECT_EQ(kit.display->grid.Line(1).substr(0, 53), shown);
  }
}

namespace {

// A child window that counts the times it is told that its region changed.
class C_COUNTED_WINDOW : public UIW_WINDOW {
 public:
  using UIW_WINDOW::UIW_WINDOW;
  int Event(const UI_EVENT& event) override {
    if (event.type == S_CHANGED) ++changes;
    return UIW_WINDOW::Event(event);
  }
  int changes = 0;
};

}  // namespace

// A frame that shrinks keeps its child windows on it, moving only those that no longer fit and
// telling only them; a maximised child is the frame's own layout, not fitted. Grown again, a
// child stands where it stood.
TEST(KitScreen, AFrameKeepsItsChildWindowsOnItAsItChangesSize) {
  HEADLESS_KIT kit(40, 12);
  auto* frame = new UIW_WINDOW(0, 0, 40, 12);
  kit.wm().Add(frame);
  auto* near = new C_COUNTED_WINDOW(1, 1, 10, 4);
  auto* far = new C_COUNTED_WINDOW(24, 5, 10, 4);
  auto* maximised = new C_COUNTED_WINDOW(2, 2, 6, 3);
  for (UIW_WINDOW* child : {near, far, maximised}) frame->Add(child);
  maximised->woStatus |= WOS_MAXIMIZED;
  const struct {
    int width, height;
    UI_REGION near, far;
    int farChanges;
  } sizes[] = {
      {40, 12, {1, 1, 10, 4}, {24, 5, 33, 8}, 0},  // fits already: nothing moves
      {30, 10, {1, 1, 10, 4}, {18, 4, 27, 7}, 1},  // the far one moves left and up, whole
      {30, 10, {1, 1, 10, 4}, {18, 4, 27, 7}, 1},  // the same size again: nothing more
      {40, 12, {1, 1, 10, 4}, {24, 5, 33, 8}, 2},  // grown again: back where it stood
  };
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    frame->relative = {0, 0, size.width - 1, size.height - 1};
    frame->FitChildWindows();
    EXPECT_EQ(near->relative, size.near);
    EXPECT_EQ(far->relative, size.far);
    EXPECT_EQ(near->changes, 0);
    EXPECT_EQ(far->changes, size.farChanges);
    EXPECT_EQ(maximised->changes, 0);
  }
}
