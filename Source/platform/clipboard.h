#pragma once
// The desktop's clipboard, read as text. On Linux the text comes from a helper program of the
// session's display: `wl-paste` under Wayland (WAYLAND_DISPLAY set), else `xclip` or `xsel` under
// X (DISPLAY set). The helper is found in the system's program directories (never through PATH),
// run without a shell with a fixed argument list, its input and errors tied to /dev/null, its
// output cut at CLIPBOARD_TEXT_LIMIT bytes and its run cut at CLIPBOARD_TIME_LIMIT_MS: a helper
// that runs longer is killed and the clipboard counts as holding no text. Without a display or a
// helper the clipboard holds no text.
//
// The text is whatever the helper printed: untrusted bytes, which the caller checks before use.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

constexpr std::size_t CLIPBOARD_TEXT_LIMIT = 64 * 1024;
constexpr int CLIPBOARD_TIME_LIMIT_MS = 2000;

// The desktop clipboard's text, or nothing when it holds no text or cannot be read.
std::optional<std::string> clipboard_text();

// Where a paste reads its text from: clipboard_text for the program, a test's own text in tests.
// Its user holds it (the forms' host for the tables).
using CLIPBOARD_SOURCE = std::function<std::optional<std::string>()>;

// One run of a helper program: its path and its arguments (argv[0] included), never a shell.
struct HELPER_COMMAND {
  std::string path;
  std::vector<std::string> arguments;
};

// The helper that reads the clipboard for the display named by the environment, or nothing.
// `exists` tells whether a program path is present and executable (the real test by default).
std::optional<HELPER_COMMAND> clipboard_helper(
    const std::function<bool(const std::string&)>& exists = {});

struct HELPER_OUTPUT {
  std::string text;        // at most `limit` bytes of the program's standard output
  bool completed = false;  // the program ended by itself within the time, with exit status 0
};

// Runs a program without a shell and collects its standard output, at most `limit` bytes and
// at most `time_limit_ms` milliseconds; a program still running then is killed and reaped.
HELPER_OUTPUT run_helper(const HELPER_COMMAND& command, std::size_t limit, int time_limit_ms);
