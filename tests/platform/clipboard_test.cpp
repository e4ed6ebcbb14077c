/*
 * Checks how clipboard text is fetched through an outside program. The choice of helper depends on
 * the session's environment variables and on a caller's test for which paths exist, so its cases
 * need no helper installed. Running a helper is tested with ordinary system programs under a limit
 * on output and on time. The environment belongs to the whole process, so tests change it through
 * a guard that restores it.
 */
#include "platform/clipboard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace {

// Sets or clears environment variables for a test and puts them back afterwards.
class SCOPED_ENVIRONMENT {
 public:
  void Set(const char* name, const char* value) {
    // Only the first change of a name is recorded, so setting it twice still brings back the value
    // from before the test. The old value is copied because a later setenv may invalidate the
    // pointer from getenv.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    // Null removes the variable, while an empty string leaves it set but empty; the cases below
    // need both.
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~SCOPED_ENVIRONMENT() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(ClipboardHelper, ChosenByTheSessionsDisplayFromTheSystemsProgramsOnly) {
  struct CASE {
    const char* wayland;
    const char* display;
    std::set<std::string> present;
    std::vector<std::string> expected;  // path, then the arguments; empty: no helper
  };
  const std::vector<CASE> cases = {
      {"wayland-0", nullptr, {"/usr/bin/wl-paste", "/usr/bin/xclip"},
       {"/usr/bin/wl-paste", "wl-paste", "--no-newline", "--type", "text"}},
      {"wayland-0", ":0", {"/usr/bin/xclip"}, {"/usr/bin/xclip", "xclip", "-selection", "clipboard", "-out"}},
      {nullptr, ":0", {"/usr/bin/wl-paste", "/bin/xsel"}, {"/bin/xsel", "xsel", "--clipboard", "--output"}},
      {nullptr, ":0", {"/usr/bin/xsel", "/usr/local/bin/xclip"},
       {"/usr/local/bin/xclip", "xclip", "-selection", "clipboard", "-out"}},
      {"", "", {"/usr/bin/wl-paste", "/usr/bin/xclip"}, {}},  // set but empty: no display
      {nullptr, ":0", {"/home/user/bin/xclip", "/tmp/xsel"}, {}},
      {"wayland-0", nullptr, {"/usr/bin/xclip"}, {}},
  };
  for (const CASE& c : cases) {
    SCOPED_ENVIRONMENT environment;
    environment.Set("WAYLAND_DISPLAY", c.wayland);
    environment.Set("DISPLAY", c.display);
    // Both directories hold a helper in one of the cases, yet none is chosen there: PATH has no
    // say.
    environment.Set("PATH", "/tmp:/home/user/bin");
    const auto helper = clipboard_helper([&](const std::string& path) { return c.present.count(path) > 0; });
    SCOPED_TRACE(c.expected.empty() ? "no helper" : c.expected.front());
    if (c.expected.empty()) {
      EXPECT_FALSE(helper);
      continue;
    }
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->path, c.expected.front());
    // The arguments start with the program's own name, as argv[0].
    EXPECT_EQ(helper->arguments, std::vector<std::string>(c.expected.begin() + 1, c.expected.end()));
  }
}

TEST(RunHelper, PassesArgumentsUntouchedAndCollectsTheOutput) {
  const std::string marker = ::testing::TempDir() + "clipboard_marker";
  // A marker left by an earlier run would fail the last check.
  std::filesystem::remove(marker);
  // No shell sees the argument: its substitution and separator stay text.
  const HELPER_OUTPUT output =
      run_helper({"/bin/echo", {"echo", "$(touch " + marker + "); a|b"}}, 1024, 5000);
  EXPECT_TRUE(output.completed);
  EXPECT_EQ(output.text, "$(touch " + marker + "); a|b\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(RunHelper, FailingMissingEndlessAndFloodingProgramsGiveNoText) {
  EXPECT_FALSE(run_helper({"/bin/false", {"false"}}, 1024, 5000).completed);
  EXPECT_FALSE(run_helper({"/nonexistent/wl-paste", {"wl-paste"}}, 1024, 5000).completed);

  // A program that never ends is killed at the time limit.
  const HELPER_OUTPUT endless = run_helper({"/bin/sleep", {"sleep", "30"}}, 1024, 100);
  EXPECT_FALSE(endless.completed);
  EXPECT_TRUE(endless.text.empty());

  // A program that floods its output is cut at the limit and killed.
  const HELPER_OUTPUT flood = run_helper({"/usr/bin/yes", {"yes"}}, 1000, 5000);
  EXPECT_FALSE(flood.completed);
  // The text cut at the limit is still handed back, so a caller has to look at completed and not
  // at whether there is text.
  EXPECT_EQ(flood.text.size(), 1000u);
}

TEST(ClipboardText, NothingWithoutADisplay) {
  SCOPED_ENVIRONMENT environment;
  // Either variable alone can name a display, so both are cleared.
  environment.Set("WAYLAND_DISPLAY", nullptr);
  environment.Set("DISPLAY", nullptr);
  EXPECT_FALSE(clipboard_text());
}

}  // namespace
