#include "support/tmux.h"

#include <locale.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/wait.h"

std::string run_command(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

std::string read_whole_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

namespace {
// Each server gets a socket of its own: a test that starts a second terminal after closing the first
// must not reach the first server while it is still shutting down.
int next_server = 0;
}  // namespace

C_TMUX::C_TMUX() : socket_("kpvtest" + std::to_string(getpid()) + "-" + std::to_string(next_server++)) {}

C_TMUX::~C_TMUX() { run_command(Tmux("kill-server") + " 2>/dev/null"); }

bool C_TMUX::Available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

std::string C_TMUX::Tmux(const std::string& arguments) const { return "tmux -f /dev/null -L " + socket_ + " " + arguments; }

void C_TMUX::Start(const std::string& command, int columns, int lines) const {
  // The pane stays when the command ends, showing what it showed last, without a line of its own
  // (set in the same call as the session starts, before the server sees the command end).
  run_command(Tmux("new-session -d -s S -x " + std::to_string(columns) + " -y " + std::to_string(lines) + " \"" + command +
                   "\" \\; set-option -t S remain-on-exit on \\; set-option -t S remain-on-exit-format ''"));
}

void C_TMUX::Keys(const std::string& keys) const { run_command(Tmux("send-keys -t S " + keys)); }

namespace {

// A press (or a release) of the left button at a place as the terminal reports it, quoted for the
// shell: line 6 is a quotation mark.
std::string mouse_report(SCREEN_PLACE at, bool press) {
  std::string report = press ? "'\033[M '" : "'\033[M#'";
  for (const int value : {33 + at.column, 33 + at.line}) {
    report += value == '\'' ? "\\'" : "'" + std::string(1, static_cast<char>(value)) + "'";
  }
  return report;
}

}  // namespace

void C_TMUX::Click(SCREEN_PLACE at) const {
  Keys("-l " + mouse_report(at, true));
  Keys("-l " + mouse_report(at, false));
}

void C_TMUX::Clicks(const std::vector<SCREEN_PLACE>& places) const {
  std::string reports;
  for (const SCREEN_PLACE at : places) reports += mouse_report(at, true) + mouse_report(at, false);
  Keys("-l " + reports);
}

bool C_TMUX::Click(const std::string& text) const {
  SCREEN_PLACE at;
  if (!WaitUntil([&](const std::string& screen) { return (at = find_on_screen(screen, text)).line >= 0; })) return false;
  Click(at);
  return true;
}

int screen_columns(const std::string& screen, std::size_t at) {
  const auto byte = static_cast<unsigned char>(screen[at]);
  if (byte < 0x80) return 1;
  if (byte < 0xC0) return 0;
  // The character's width as the terminal draws it, under the UTF-8 locale the programs run in.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (utf8 == static_cast<locale_t>(0)) return byte < 0xE0 ? 1 : 2;
  const locale_t previous = uselocale(utf8);
  std::mbstate_t state{};
  wchar_t c = 0;
  const std::size_t bytes = std::mbrtowc(&c, screen.data() + at, screen.size() - at, &state);
  const int width = bytes == 0 || bytes > 4 ? 1 : ::wcwidth(c);
  uselocale(previous);
  return width < 1 ? 1 : width;
}

SCREEN_PLACE find_on_screen(const std::string& screen, const std::string& text) {
  int line = 0;
  for (std::size_t start = 0; start < screen.size(); ++line) {
    std::size_t end = screen.find('\n', start);
    if (end == std::string::npos) end = screen.size();
    const std::size_t at = screen.find(text, start);
    if (at != std::string::npos && at < end) {
      int column = 0;
      for (std::size_t i = start; i < at; ++i) column += screen_columns(screen, i);
      return {column, line};
    }
    start = end + 1;
  }
  return {};
}

int screen_background(const std::string& coloured_screen, SCREEN_PLACE at) {
  std::istringstream lines(coloured_screen);
  std::string line;
  int background = 49;
  // The colours carry over from line to line: tmux sets them again only where they change.
  for (int l = 0; std::getline(lines, line); ++l) {
    int column = 0;
    for (std::size_t i = 0; i < line.size();) {
      if (line.compare(i, 2, "\x1b[") == 0) {
        const std::size_t end = line.find_first_of("ABCDEFGHJKSTfmsu", i + 2);
        if (end == std::string::npos) break;
        if (line[end] == 'm') {
          std::istringstream parameters(line.substr(i + 2, end - i - 2));
          std::vector<int> numbers;
          for (std::string n; std::getline(parameters, n, ';');) numbers.push_back(n.empty() ? 0 : std::atoi(n.c_str()));
          if (numbers.empty()) numbers.push_back(0);
          for (std::size_t k = 0; k < numbers.size(); ++k) {
            const int n = numbers[k];
            if (n == 38 || n == 48) {
              if (n == 48) background = -2;  // an extended colour: none of the eight
              k += k + 1 < numbers.size() && numbers[k + 1] == 5 ? 2 : 4;
            } else if (n == 0 || n == 49) {
              background = 49;
            } else if (n >= 40 && n <= 47) {
              background = n;
            }
          }
        }
        i = end + 1;
        continue;
      }
      const int columns = screen_columns(line, i);
      if (l == at.line && columns > 0 && column == at.column) return background;
      column += columns;
      ++i;
    }
    if (l == at.line) return -1;
  }
  return -1;
}

std::string C_TMUX::Screen() const { return run_command(Tmux("capture-pane -t S -p")); }

std::string C_TMUX::ColouredScreen() const { return run_command(Tmux("capture-pane -t S -e -p")); }

bool C_TMUX::WaitFor(const std::string& text, bool present) const {
  return WaitUntil([&](const std::string& screen) { return (screen.find(text) != std::string::npos) == present; });
}

bool C_TMUX::WaitUntil(const std::function<bool(const std::string& screen)>& shown) const {
  return wait_until([&] { return shown(Screen()); });
}

bool C_TMUX::Ended() const { return run_command(Tmux("list-panes -t S -F '#{pane_dead}'")) == "1\n"; }

bool C_TMUX::WaitForEnd() const {
  return wait_until([&] { return Ended(); });
}
