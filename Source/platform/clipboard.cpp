#include "platform/clipboard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace {

// The directories a helper may come from: the system's own, so that a changed PATH cannot put
// another program in its place.
constexpr const char* PROGRAM_DIRECTORIES[] = {"/usr/bin", "/bin", "/usr/local/bin"};

bool is_executable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

bool environment_set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// The first of the programs found in the program directories, with its fixed arguments.
std::optional<HELPER_COMMAND> first_present(const std::vector<HELPER_COMMAND>& candidates,
                                            const std::function<bool(const std::string&)>& exists) {
  for (const HELPER_COMMAND& candidate : candidates) {
    for (const char* directory : PROGRAM_DIRECTORIES) {
      const std::string path = std::string(directory) + "/" + candidate.path;
      if (exists(path)) return HELPER_COMMAND{path, candidate.arguments};
    }
  }
  return std::nullopt;
}

// The child's side of run_helper: only async-signal-safe calls between fork and exec.
[[noreturn]] void exec_helper(const HELPER_COMMAND& command, char* const* argv, int output) {
  const int null_device = open("/dev/null", O_RDWR);
  if (null_device < 0 || dup2(null_device, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
      dup2(null_device, STDERR_FILENO) < 0) {
    _exit(127);
  }
  execv(command.path.c_str(), argv);
  _exit(127);
}

}  // namespace

std::optional<std::string> clipboard_text() {
  const std::optional<HELPER_COMMAND> helper = clipboard_helper();
  if (!helper) return std::nullopt;
  HELPER_OUTPUT output = run_helper(*helper, CLIPBOARD_TEXT_LIMIT, CLIPBOARD_TIME_LIMIT_MS);
  if (!output.completed) return std::nullopt;
  return std::move(output.text);
}

std::optional<HELPER_COMMAND> clipboard_helper(const std::function<bool(const std::string&)>& exists) {
  const std::function<bool(const std::string&)> present = exists ? exists : is_executable;
  if (environment_set("WAYLAND_DISPLAY")) {
    if (auto helper = first_present({{"wl-paste", {"wl-paste", "--no-newline", "--type", "text"}}}, present)) {
      return helper;
    }
  }
  if (environment_set("DISPLAY")) {
    return first_present({{"xclip", {"xclip", "-selection", "clipboard", "-out"}},
                          {"xsel", {"xsel", "--clipboard", "--output"}}},
                         present);
  }
  return std::nullopt;
}

HELPER_OUTPUT run_helper(const HELPER_COMMAND& command, std::size_t limit, int time_limit_ms) {
  HELPER_OUTPUT result;
  std::vector<char*> argv;
  for (const std::string& argument : command.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) return result;
  const pid_t child = fork();
  if (child < 0) {
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    return result;
  }
  if (child == 0) exec_helper(command, argv.data(), pipe_ends[1]);
  close(pipe_ends[1]);

  // Read until the program closes its output, the limit is reached or the time is up.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(time_limit_ms);
  bool ended = false;  // the output was closed by the program
  bool cut = false;    // the output or the time ran over
  char buffer[4096];
  while (!ended && !cut) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      cut = true;
      break;
    }
    pollfd wait{pipe_ends[0], POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;  // the deadline is checked above
    const ssize_t got = read(pipe_ends[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ended = true;
      break;
    }
    const std::size_t room = limit - result.text.size();
    result.text.append(buffer, std::min(room, static_cast<std::size_t>(got)));
    if (static_cast<std::size_t>(got) > room) cut = true;
  }
  close(pipe_ends[0]);

  int status = 0;
  if (cut) {
    kill(child, SIGKILL);
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return result;
  }
  // The output is closed; give the program the rest of the time to end, then kill it.
  for (;;) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (done < 0 && errno != EINTR) return result;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child, SIGKILL);
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      return result;
    }
    usleep(1000);
  }
  result.completed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}
