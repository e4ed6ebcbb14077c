// Forms in a real terminal under tmux: a value typed over the keyboard and confirmed with OK, a
// table's row added and typed, and the fields that follow other fields: a shown dialling plan that
// is not taken, dependent fields greyed and skipped, and a derived identity of the current row.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "services/window_numbers.h"
#include "support/language_files.h"
#include "support/tmux.h"
#include "support/wait.h"

namespace {

// Starts the form program on a form of the English window file, its result written to "result"
// in the directory, and waits until the form shows its title and its range prompts. A document
// ("trunked" or "conventional", then settings NAME=value) is set up first when given.
void start_form(const C_TMUX& tmux, const C_TEST_DIRECTORY& dir, int window, const std::string& field,
                const std::string& title, const std::string& document = "") {
  tmux.Start("cd " + dir.path + " && TERM=tmux-256color LANG=C.UTF-8 NO_COLOR=1 " + KPV_TEST_FORM + " " + KPV_LANGUAGE_DIR +
             "/w_dealer.en " + std::to_string(window) + " " + field + " result " + document +
             "; echo DONE");
  ASSERT_TRUE(tmux.WaitFor(title)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("Min:")) << tmux.Screen();
}

// Where a text stands on a screen: its line and column (-1 when it is not shown).
struct PLACE {
  int line = -1, column = -1;
  bool operator==(const PLACE&) const = default;
};

// The screen with its drawing attributes: each line's characters (the screens are ASCII but for the
// frames' line-drawing characters, read as '+', '-' and '|'), and
// which of them are dim and which are in reverse video (the focused field).
class STYLED_SCREEN {
 public:
  explicit STYLED_SCREEN(const C_TMUX& tmux) {
    const std::string styled = run_command(tmux.Tmux("capture-pane -t S -p -e"));
    bool dim_on = false, reverse_on = false;
    NewLine();
    for (std::size_t i = 0; i < styled.size(); ++i) {
      if (styled[i] == '\033' && i + 1 < styled.size() && styled[i + 1] == '[') {
        std::size_t end = i + 2;
        while (end < styled.size() && !(styled[end] >= '@' && styled[end] <= '~')) ++end;
        if (end < styled.size() && styled[end] == 'm') {
          const std::string parameters = styled.substr(i + 2, end - i - 2) + ";";
          for (std::size_t at = 0, next; (next = parameters.find(';', at)) != std::string::npos; at = next + 1) {
            const std::string p = parameters.substr(at, next - at);
            if (p.empty() || p == "0") dim_on = reverse_on = false;
            if (p == "2" || p == "22") dim_on = p == "2";
            if (p == "7" || p == "27") reverse_on = p == "7";
          }
        }
        i = end;
      } else if (styled[i] == '\n') {
        NewLine();
      } else if (styled.compare(i, 2, "\xE2\x94") == 0 || styled.compare(i, 2, "\xE2\x95") == 0) {
        // A frame's line-drawing character, read as the ASCII frame it stands for.
        const std::string c = styled.substr(i, 3);
        lines_.back().push_back({c == "\u2502" ? '|' : c == "\u2500" ? '-' : '+', dim_on, reverse_on});
        i += 2;
      } else {
        lines_.back().push_back({styled[i], dim_on, reverse_on});
      }
    }
  }
  std::string Text() const {
    std::string text;
    for (std::size_t l = 0; l < lines_.size(); ++l) text += Line(l) + "\n";
    return text;
  }
  PLACE Find(const std::string& text) const {
    for (std::size_t l = 0; l < lines_.size(); ++l) {
      const std::size_t at = Line(l).find(text);
      if (at != std::string::npos) return {static_cast<int>(l), static_cast<int>(at)};
    }
    return {};
  }
  // The text of the field after a prompt on the prompt's line, up to the next frame bar, without
  // the blanks around it; and whether it is drawn dim, all of it (value, arrows, list button), or
  // not at all.
  std::string FieldAfter(const std::string& prompt) const {
    std::string field;
    for (const CELL& cell : After(prompt)) field += cell.c;
    const std::size_t first = field.find_first_not_of(' ');
    return first == std::string::npos ? "" : field.substr(first, field.find_last_not_of(' ') - first + 1);
  }
  bool DrawnDim(const std::string& prompt, bool dim) const {
    int shown = 0, dimmed = 0;
    for (const CELL& cell : After(prompt)) {
      shown += cell.c != ' ';
      dimmed += cell.c != ' ' && cell.dim;
    }
    return shown > 0 && dimmed == (dim ? shown : 0);
  }
  // The focused field: where its reverse-video run starts, the run, and the line from there to
  // the next frame bar.
  PLACE FocusAt() const {
    for (std::size_t l = 0; l < lines_.size(); ++l) {
      for (std::size_t c = 0; c < lines_[l].size(); ++c) {
        if (lines_[l][c].reverse) return {static_cast<int>(l), static_cast<int>(c)};
      }
    }
    return {};
  }
  std::string Focused() const {
    std::string run;
    for (const CELL& cell : FromFocus()) {
      if (!cell.reverse) break;
      run += cell.c;
    }
    return run;
  }
  std::string FocusedToBar() const {
    std::string text;
    for (const CELL& cell : FromFocus()) {
      if (cell.c == '|') break;
      text += cell.c;
    }
    return text;
  }

 private:
  struct CELL {
    char c;
    bool dim, reverse;
  };
  void NewLine() { lines_.emplace_back(); }
  std::string Line(std::size_t l) const {
    std::string text;
    for (const CELL& cell : lines_[l]) text += cell.c;
    return text;
  }
  // The cells of a line from a place to its end.
  std::vector<CELL> From(PLACE place) const {
    if (place.line < 0) return {};
    const std::vector<CELL>& line = lines_[static_cast<std::size_t>(place.line)];
    return std::vector<CELL>(line.begin() + place.column, line.end());
  }
  std::vector<CELL> FromFocus() const { return From(FocusAt()); }
  // The cells after a prompt on its line, up to the next frame bar.
  std::vector<CELL> After(const std::string& prompt) const {
    PLACE place = Find(prompt);
    if (place.line < 0) return {};
    place.column += static_cast<int>(prompt.size());
    std::vector<CELL> cells = From(place);
    const auto bar = std::find_if(cells.begin(), cells.end(), [](const CELL& cell) { return cell.c == '|'; });
    cells.erase(bar, cells.end());
    return cells;
  }

  std::vector<std::vector<CELL>> lines_;
};

// Waits until the screen satisfies a condition; answers the last screen seen.
STYLED_SCREEN wait_until(const C_TMUX& tmux, const std::function<bool(const STYLED_SCREEN&)>& condition,
                         bool* met = nullptr) {
  STYLED_SCREEN screen(tmux);
  const bool ok = ::wait_until([&] {
    screen = STYLED_SCREEN(tmux);
    return condition(screen);
  });
  if (met) *met = ok;
  return screen;
}

// The condition that the focused field's reverse-video run is a text, standing where a longer
// text starts (the run itself by default).
std::function<bool(const STYLED_SCREEN&)> focus_on(const std::string& run, const std::string& where = "") {
  return [=](const STYLED_SCREEN& s) {
    return s.Focused() == run && s.FocusAt() == s.Find(where.empty() ? run : where);
  };
}


}  // namespace

TEST(FormTerminal, AValueTypedAndConfirmedReachesTheReferenceDocument) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  C_TMUX tmux;
  start_form(tmux, dir, W_TIMERS, "TA", "Timers");
  if (HasFatalFailure()) return;
  // The focus starts on the first timer: replace its value, then back over Help and Cancel to OK.
  tmux.Keys("End BSpace BSpace BSpace BSpace");
  tmux.Keys("-l 50");
  ASSERT_TRUE(tmux.WaitFor("50")) << tmux.Screen();
  tmux.Keys("BTab BTab BTab Enter");
  ASSERT_TRUE(tmux.WaitFor("DONE")) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("result")), "value=50\n");
}

// A field entered from elsewhere has its value selected, and shows it on a terminal without
// colours: the value alone in reverse video, the rest of the field not, the cursor after the value.
// What is typed replaces it (the whole field then shows the focus), and Enter confirms the field
// and presses OK.
TEST(FormTerminal, TypingReplacesTheEnteredValueAndEnterPressesOk) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  const struct {
    const char* what;
    const char* keys;  // before the typing
  } cases[] = {
      {"the first field, focused as the form opens", ""},
      {"a field entered again by Shift-Tab", "Tab BTab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    C_TEST_DIRECTORY dir;
    C_TMUX tmux;
    start_form(tmux, dir, W_TIMERS, "TA", "Timers");
    if (HasFatalFailure()) return;
    if (*c.keys) tmux.Keys(c.keys);
    bool met = false;
    STYLED_SCREEN screen = wait_until(tmux, focus_on("20", "20   "), &met);  // the timer's value
    ASSERT_TRUE(met) << screen.Text();
    const PLACE value = screen.FocusAt();
    // The cursor is placed once the whole screen is drawn.
    const std::string after_value =
        std::to_string(value.column + static_cast<int>(screen.Focused().size())) + "," + std::to_string(value.line) + "\n";
    const auto cursor = [&] { return run_command(tmux.Tmux("display -p -t S '#{cursor_x},#{cursor_y}'")); };
    EXPECT_TRUE(::wait_until([&] { return cursor() == after_value; })) << cursor() << " against " << after_value;
    tmux.Keys("-l 50");
    screen = wait_until(tmux, [](const STYLED_SCREEN& s) { return s.Focused() == "50    "; }, &met);
    EXPECT_TRUE(met) << screen.Text();
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitFor("DONE")) << tmux.Screen();
    EXPECT_EQ(read_whole_file(dir.File("result")), "value=50\n");
  }
}

// A table form: a row added with the form's button, its cells typed over the keyboard, and the list
// confirmed with OK.
TEST(TableTerminal, ARowAddedAndTypedReachesTheReferenceDocument) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  C_TMUX tmux;
  start_form(tmux, dir, W_CHANNEL_FREQUENCY_PLAN, "CHANNEL_FREQUENCY_PLAN", "Channel frequency plan");
  if (HasFatalFailure()) return;
  // The focus starts in the first row's channel: on to its transmit frequency, typed over.
  tmux.Keys("Tab Tab End BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace");
  tmux.Keys("-l 413");
  // On to Add: the new row is current and shows the first one's values.
  tmux.Keys("Tab Enter");
  ASSERT_TRUE(tmux.WaitFor(" 2 ")) << tmux.Screen();
  // Back into the new row's cells: each typed over.
  for (const char* cell : {"413.025", "403.025", "2"}) {
    tmux.Keys("BTab End BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace");
    tmux.Keys(std::string("-l ") + cell);
  }
  // On over the row's frequencies and the row buttons to OK.
  tmux.Keys("Tab Tab Tab Tab Tab Tab Enter");
  ASSERT_TRUE(tmux.WaitFor("DONE")) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("result")), "rows=2\n1|403000000|413000000\n2|403025000|413025000\n");
}

// The network's dialling plan is shown on the network form but comes with the network: the focus
// starts on OK, Tab goes once round the form without stopping in the plan, a click on another plan
// changes nothing (the focus stays on OK, no plan is drawn focused), and OK keeps the plan.
TEST(RuleTerminal, TheDiallingPlanIsShownButNotTaken) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  C_TMUX tmux;
  start_form(tmux, dir, W_MPT_NETWORK_SPECIFIC_4, "NETWORK_DIALLING_PLAN", "Network specific",
             "trunked NETWORK_DIALLING_PLAN=2");
  if (HasFatalFailure()) return;
  bool met = false;
  STYLED_SCREEN screen = wait_until(tmux, focus_on("[  OK  ]"), &met);
  EXPECT_TRUE(met) << screen.Text();
  EXPECT_NE(screen.Text().find("(*) Plan 2"), std::string::npos) << screen.Text();
  const PLACE start = screen.FocusAt();
  int stops = 0;
  for (PLACE at = start;;) {
    EXPECT_EQ(screen.FocusedToBar().find("Plan "), std::string::npos) << screen.Text();
    ASSERT_LT(++stops, 60) << screen.Text();
    tmux.Keys("Tab");
    screen = wait_until(tmux, [&](const STYLED_SCREEN& s) { return s.FocusAt() != at && s.FocusAt().line >= 0; }, &met);
    ASSERT_TRUE(met) << "the focus stays after " << stops << " stops\n" << screen.Text();
    at = screen.FocusAt();
    if (at == start) break;
  }
  EXPECT_GT(stops, 10);  // the channel and control channel fields, OK, Cancel and Help
  const PLACE plan_4 = screen.Find("Plan 4 (fleets)");
  tmux.Click(SCREEN_PLACE{plan_4.column, plan_4.line});
  // Tab then goes on from OK to Cancel, and nothing else is drawn focused.
  tmux.Keys("Tab");
  screen = wait_until(tmux, focus_on("[ Cancel ]"), &met);
  EXPECT_TRUE(met) << screen.Text();
  tmux.Keys("BTab Enter");
  ASSERT_TRUE(tmux.WaitFor("DONE")) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("result")), "value=2\n");
}

// The conventional MAP27 interface: with it off its six link fields are drawn dim and Tab passes
// them by; ticked over the keyboard they are drawn as fields again and Tab goes into them; unticked
// again, Tab goes from the box straight to OK, and OK keeps it off.
TEST(RuleTerminal, TheMap27LinkFieldsFollowTheInterfaceBox) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  C_TMUX tmux;
  start_form(tmux, dir, W_CONVENTIONAL_PERSONALITY, "CONV_INTERFACE_ENABLED", "Conventional personality",
             "conventional CONV_INTERFACE_ENABLED=0");
  if (HasFatalFailure()) return;
  const char* const link_fields[] = {"Baud rate", "Routing", "Set-up T0", "Activity T3", "Max retries", "Link count"};
  auto link_fields_dim = [&](const STYLED_SCREEN& s, bool dim) {
    for (const char* prompt : link_fields) {
      if (!s.DrawnDim(prompt, dim)) return false;
    }
    return true;
  };
  bool met = false;
  STYLED_SCREEN screen = wait_until(tmux, [&](const STYLED_SCREEN& s) { return link_fields_dim(s, true); }, &met);
  EXPECT_TRUE(met) << screen.Text();
  // Back over Help, Cancel and OK: the next stop is the box.
  tmux.Keys("BTab BTab BTab BTab");
  screen = wait_until(tmux, focus_on("[ ]", "[ ] Interface enabled"), &met);
  ASSERT_TRUE(met) << screen.Text();
  tmux.Keys("Space");
  screen = wait_until(tmux, [&](const STYLED_SCREEN& s) { return link_fields_dim(s, false); }, &met);
  EXPECT_TRUE(met) << screen.Text();
  tmux.Keys("Tab");
  screen = wait_until(tmux, focus_on("Rate 1"), &met);
  EXPECT_TRUE(met) << screen.Text();
  tmux.Keys("BTab Space");
  screen = wait_until(tmux, [&](const STYLED_SCREEN& s) { return link_fields_dim(s, true); }, &met);
  EXPECT_TRUE(met) << screen.Text();
  tmux.Keys("Tab");
  screen = wait_until(tmux, focus_on("[  OK  ]"), &met);
  ASSERT_TRUE(met) << screen.Text();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("DONE")) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("result")), "value=0\n");
}

// The own group numbers form shows the current row in MPT 1327 terms (two-digit group dialling:
// prefix - 200, and 2 * fleet - 4000 + group + 810 - 900), following the row the user moves to.
TEST(RuleTerminal, TheCurrentOwnGroupShowsInMpt1327Terms) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  C_TEST_DIRECTORY dir;
  C_TMUX tmux;
  start_form(tmux, dir, W_OWN_GROUP_NUMBERS, "OWN_GROUP_NUMBERS", "Own group numbers",
             "trunked NETWORK_DIALLING_PLAN=2 TWO_THREE_DIGIT_GROUP_DIAL=0 "
             "OWN_GROUP_NUMBERS=ONE,1,205,0,0,2346,91/TWO,1,210,0,0,2001,900");
  if (HasFatalFailure()) return;
  auto shows = [](const std::string& prefix, const std::string& ident) {
    return [=](const STYLED_SCREEN& s) {
      return s.FieldAfter("Group prefix:") == prefix && s.FieldAfter("Group ident:") == ident;
    };
  };
  bool met = false;
  STYLED_SCREEN screen = wait_until(tmux, shows("5", "693"), &met);
  EXPECT_TRUE(met) << screen.Text();
  tmux.Keys("Down");
  screen = wait_until(tmux, shows("10", "812"), &met);
  EXPECT_TRUE(met) << screen.Text();
  tmux.Keys("Up");
  screen = wait_until(tmux, shows("5", "693"), &met);
  EXPECT_TRUE(met) << screen.Text();
}
