#include "support/cups_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "support/tmux.h"
#include "support/wait.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const kScheduler = "/usr/sbin/cupsd";
const char* const kPdfDriver = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
// cups-pdf reads the settings of the printer whose address is cups-pdf:/<name> from this directory
// only.
const char* const kPdfConfigDirectory = "/etc/cups";

int next_server = 0;

bool write_file(const fs::path& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  return static_cast<bool>(out.flush());
}

bool accepts_connections(const std::string& socket_path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  socket_path.copy(address.sun_path, sizeof address.sun_path - 1);
  const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

C_CUPS_SERVER::C_CUPS_SERVER()
    : queue_("kpv_pdf_" + std::to_string(getpid()) + "_" + std::to_string(next_server++)),
      socket_((directory_.Path() / "cups.sock").string()),
      pdf_config_(fs::path(kPdfConfigDirectory) / ("cups-pdf-" + queue_ + ".conf")) {
  if (Start()) {
    Command("lpadmin -p " + queue_ + " -E -v cups-pdf:/" + queue_ + " -P " + kPdfDriver +
            // The text filter's PDF does not say which character each glyph stands for; of the
            // renderers that turn it into PostScript for cups-pdf, this one finds that out again, so
            // that the printed text can be read back from the PDF. A4 paper, whatever the
            // machine's paper size, so that a page holds a known number of lines.
            " -o pdftops-renderer-default=pdftocairo -o PageSize=A4") &&
        Command("lpadmin -d " + queue_);
  }
}

C_CUPS_SERVER::~C_CUPS_SERVER() {
  if (scheduler_ > 0) {
    kill(scheduler_, SIGTERM);
    waitpid(scheduler_, nullptr, 0);
  }
  std::error_code ignored;
  fs::remove(pdf_config_, ignored);
}

bool C_CUPS_SERVER::Start() {
  const fs::path& root = directory_.Path();
  // The filters run as the spooler's own user, which must reach the spool inside.
  fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  for (const char* sub : {"spool", "cache", "state", "log", "pdf"}) fs::create_directory(root / sub);
  const std::string r = root.string();
  const bool written =
      write_file(root / "cupsd.conf",
                 "LogLevel debug\n"
                 "Listen " + socket_ + "\n"
                 "Browsing No\n"
                 "WebInterface No\n"
                 "DefaultAuthType None\n"
                 // A job whose filter fails ends, rather than stopping the printer with the job on it.
                 "ErrorPolicy abort-job\n"
                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                 "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n</Policy>\n") &&
      write_file(root / "cups-files.conf",
                 "ServerRoot " + r + "\n"
                 "RequestRoot " + r + "/spool\n"
                 "CacheDir " + r + "/cache\n"
                 "StateDir " + r + "/state\n"
                 "Printcap " + r + "/printcap\n"
                 "ErrorLog " + r + "/log/error_log\n"
                 "AccessLog " + r + "/log/access_log\n"
                 "PageLog " + r + "/log/page_log\n"
                 "Sandboxing Relaxed\n") &&
      write_file(pdf_config_, "Out " + r + "/pdf\nLog " + r + "/log\n");
  if (!written) {
    failure_ = "cannot write the spooler's configuration (" + pdf_config_.string() + " needs root)";
    return false;
  }
  if (access(kScheduler, X_OK) != 0) {
    failure_ = std::string("the print scheduler ") + kScheduler + " is not installed";
    return false;
  }
  const std::string conf = r + "/cupsd.conf";
  const std::string files = r + "/cups-files.conf";
  const std::string output = r + "/log/scheduler_output";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<std::string> args = {kScheduler, "-f", "-c", conf, "-s", files};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&scheduler_, kScheduler, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    scheduler_ = -1;
    failure_ = std::string("cannot start the print scheduler ") + kScheduler;
    return false;
  }
  int status = 0;
  bool stopped = false;
  const bool listening = wait_until([&] {
    stopped = waitpid(scheduler_, &status, WNOHANG) == scheduler_;
    return stopped || accepts_connections(socket_);
  });
  if (stopped) {
    scheduler_ = -1;
    failure_ = "the print scheduler stopped at start (status " + std::to_string(status) + "): " +
               read_whole_file(output) + LogTail();
    return false;
  }
  if (listening) return true;
  failure_ = "the print scheduler does not listen on " + socket_ + LogTail();
  return false;
}

std::string C_CUPS_SERVER::Environment() const { return "CUPS_SERVER=" + socket_; }

bool C_CUPS_SERVER::Command(const std::string& command) {
  const std::string output = (directory_.Path() / "log" / "command_output").string();
  if (std::system((command + " >" + quoted(output) + " 2>&1").c_str()) == 0) return true;
  failure_ = command + " failed: " + read_whole_file(output);
  return false;
}

bool C_CUPS_SERVER::WaitForIdle() {
  if (wait_until([&] { return run_command("lpstat -o " + queue_ + " 2>&1").empty(); })) return true;
  failure_ = "the printer's jobs do not end: " + run_command("lpstat -l -o " + queue_ + " 2>&1") + LogTail();
  return false;
}

std::vector<fs::path> C_CUPS_SERVER::Pdfs() const {
  std::vector<fs::path> pdfs;
  for (const auto& entry : fs::directory_iterator(directory_.Path() / "pdf")) pdfs.push_back(entry.path());
  return pdfs;
}

std::string C_CUPS_SERVER::PdfText(const fs::path& pdf) {
  return run_command("pdftotext -layout " + quoted(pdf.string()) + " - 2>&1");
}

int C_CUPS_SERVER::PdfPages(const fs::path& pdf) {
  const std::string info = run_command("pdfinfo " + quoted(pdf.string()) + " 2>/dev/null");
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

std::string C_CUPS_SERVER::LogTail() const {
  std::ifstream log(directory_.Path() / "log" / "error_log");
  std::string errors;
  for (std::string line; std::getline(log, line);) {
    if (line.rfind("E [", 0) == 0 || line.rfind("W [", 0) == 0) errors += line + "\n";
  }
  return "\n--- the scheduler's errors and warnings ---\n" + errors;
}

C_SILENT_SPOOLER::C_SILENT_SPOOLER() : socket_((directory_.Path() / "silent.sock").string()) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  socket_.copy(address.sun_path, sizeof address.sun_path - 1);
  if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 64) != 0 ||
      pipe2(stop_, O_CLOEXEC) != 0) {
    if (fd >= 0) close(fd);
    return;
  }
  listening_ = fd;
  acceptor_ = std::thread([this] { Accept(); });
}

C_SILENT_SPOOLER::~C_SILENT_SPOOLER() {
  if (acceptor_.joinable()) {
    const char stop = 1;
    [[maybe_unused]] const ssize_t written = write(stop_[1], &stop, 1);
    acceptor_.join();
  }
  for (const int fd : taken_) close(fd);
  for (const int fd : {listening_, stop_[0], stop_[1]}) {
    if (fd >= 0) close(fd);
  }
}

void C_SILENT_SPOOLER::Accept() {
  for (;;) {
    pollfd fds[2] = {{listening_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents) return;
    const int fd = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) taken_.push_back(fd);
  }
}
