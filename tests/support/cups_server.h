#pragma once
// A print spooler of the test's own: the scheduler runs with its configuration, spool, cache and
// logs in a temporary directory and listens on a socket there; its default printer writes each job
// as a PDF file into a directory of the test's, on A4 paper without margins (70 lines to a page). For the server's lifetime the test process reaches
// it through CUPS_SERVER (PRINTER and LPDEST unset, so that nothing else is chosen as default);
// Environment() gives the same to a child.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/environment_guard.h"
#include "support/temp_directory.h"

class C_CUPS_SERVER {
 public:
  C_CUPS_SERVER();
  ~C_CUPS_SERVER();
  C_CUPS_SERVER(const C_CUPS_SERVER&) = delete;
  C_CUPS_SERVER& operator=(const C_CUPS_SERVER&) = delete;

  // True when the scheduler runs with its printer; else Failure() says what went wrong.
  bool Ready() const { return failure_.empty(); }
  const std::string& Failure() const { return failure_; }

  // The default printer's name.
  const std::string& Queue() const { return queue_; }
  // "CUPS_SERVER=<socket>", for a child's environment.
  std::string Environment() const;

  // Runs one of the spooler's commands (lpadmin, cupsdisable, lpstat ...) on this server; false,
  // with Failure() holding its output, when it fails.
  bool Command(const std::string& command);
  // Waits until no job is waiting or being printed; false, with Failure() saying why and the end of
  // the scheduler's log, if that does not come.
  bool WaitForIdle();
  // The PDF files the printer has written.
  std::vector<std::filesystem::path> Pdfs() const;
  // The text of a PDF file as laid out on its pages, a form feed after each page.
  static std::string PdfText(const std::filesystem::path& pdf);
  // The number of pages of a PDF file (0 when it cannot be read).
  static int PdfPages(const std::filesystem::path& pdf);

 private:
  bool Start();
  std::string LogTail() const;

  C_TEMP_DIRECTORY directory_;
  std::string queue_;
  std::string socket_;
  std::filesystem::path pdf_config_;
  C_ENVIRONMENT_GUARD server_{"CUPS_SERVER", socket_.c_str()};
  C_ENVIRONMENT_GUARD printer_{"PRINTER", nullptr};
  C_ENVIRONMENT_GUARD destination_{"LPDEST", nullptr};
  pid_t scheduler_ = -1;
  std::string failure_;
};

// A print spooler that takes every connection and never answers: a socket in a temporary
// directory, reached through CUPS_SERVER for the object's lifetime (PRINTER and LPDEST unset;
// Environment() gives the same to a child). The connections stay open until the object goes.
class C_SILENT_SPOOLER {
 public:
  C_SILENT_SPOOLER();
  ~C_SILENT_SPOOLER();
  C_SILENT_SPOOLER(const C_SILENT_SPOOLER&) = delete;
  C_SILENT_SPOOLER& operator=(const C_SILENT_SPOOLER&) = delete;

  bool Ready() const { return listening_ >= 0; }
  // The socket's path, as the spooler's address.
  const std::string& Address() const { return socket_; }
  std::string Environment() const { return "CUPS_SERVER=" + socket_; }

 private:
  void Accept();

  C_TEMP_DIRECTORY directory_;
  std::string socket_;
  C_ENVIRONMENT_GUARD server_{"CUPS_SERVER", socket_.c_str()};
  C_ENVIRONMENT_GUARD printer_{"PRINTER", nullptr};
  C_ENVIRONMENT_GUARD destination_{"LPDEST", nullptr};
  int listening_ = -1;
  int stop_[2] = {-1, -1};  // a pipe whose end written to stops the accepting thread
  std::vector<int> taken_;
  std::thread acceptor_;
};
