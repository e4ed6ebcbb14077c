#pragma once
// Printing: the print window "W_PRINT_START" (20005) chooses a section, the printer or a text file
// and a header; the progress window "W_PRINT_PROGRESS" then prints the section form by form while
// the user can still cancel it. The print window offers where the last print of the run went: the
// printer, or the text file by its name.
//
// Every form is printed from a copy of its window loaded from the window file and never shown:
// its title, then a line for each field a dealer sees on it, the field's prompt with its value.
// A text file is written whole at the end through the program's safe save, so that a cancelled or
// failed print leaves the file as it was. A print job gets the text of each form as soon as it is
// made, so that Cancel takes the job back and nothing is printed. A form or a topic of the manual
// that cannot be read stops the print the same way: a print holds all the section or nothing. The
// end of a print says where it went: the file written, or the pages sent to the printer.
//
// While a section prints the program stays in it, as a job of the progress window: what only
// redraws the screen runs, the keys and clicks reach the progress window alone (its Cancel), and
// everything else waits until the printing has ended, so that nothing changes the data in the
// middle of it. The print spooler is waited for in the same way, from the look-up of its default
// printer to the end of the job: the window stays drawn and takes Cancel, and a spooler that does
// not answer in its time is given up with a message that says so.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/print_output.h"
#include "forms/window.h"
#include "kit/data_file.h"

class C_APP_CONTEXT;
class PRINT_JOB;
class UI_JOB;
struct WINDOW_ENTRY;

// What the print window hands to the progress window.
struct PRINT_REQUEST {
  int section = 0;       // PRINT_SECTION
  bool toFile = false;
  std::string fileName;  // the file as the file system names it (toFile only)
  std::string header;    // in the window file's encoding
};

// The file a name of the print window stands for: a relative name lies in the data directory.
std::string print_file_path(const std::string& name);
// Why the file cannot be written, in the system's words; empty when it can: its directory exists
// and may be written into, and an existing file is a regular file that may be written.
std::string print_file_problem(const std::string& path);

class C_PRINT_START_WINDOW : public C_WINDOW {
 public:
  // The print runs over the context's file system or spooler.
  C_PRINT_START_WINDOW(int number, C_APP_CONTEXT& app);
  int Event(const UI_EVENT& event) override;

  // The state of the window's objects: the file name follows the to-file box, the header the
  // section (the manual has none).
  void Follow();
  // The section of the list's current item ("WFB_n"), -1 when none.
  int Section() const;

  UI_WINDOW_OBJECT* sectionList = nullptr;  // WFI_SECTION_PRN
  UI_WINDOW_OBJECT* toFileBox = nullptr;    // WFI_PRN_TO_FILE_ENABLE
  UI_WINDOW_OBJECT* fileName = nullptr;     // WFI_PRN_FILENAME
  UI_WINDOW_OBJECT* header = nullptr;       // WFI_HEADER

 private:
  void Fill() override;
  void Accept();

  C_APP_CONTEXT& app_;
  int followedSection_ = -2;
};

// The copy of a form that printing loads by its window's name: its fields are read, and it is
// never shown.
class C_PRINT_FORM_WINDOW : public C_WINDOW {
 public:
  using C_WINDOW::C_WINDOW;
};

// The pieces of one section, printed one at a time: a form, a conventional channel's details or
// a topic of the manual. The section's window rows are walked with an index of its own, so that
// what runs between two pieces cannot move it.
class C_SECTION_PRINT {
 public:
  C_SECTION_PRINT(int section, C_PRINT_OUTPUT& output);
  ~C_SECTION_PRINT();
  // The manual section opens the manual file of the running language: false when it does not
  // open (the file's name in `missing`).
  bool Open(std::string& missing);
  // The heading of the data sections: the report's name and the header's lines.
  void PrintHeading(const std::string& header);
  // Prints the next piece; false when the section is over, or when a piece could not be read.
  bool Next();
  // The file a piece could not be read from (the window file or the manual, damaged), by its name;
  // empty while everything was read.
  const std::string& Unreadable() const { return unreadable_; }
  // The title of the piece printed last.
  const std::string& PieceTitle() const { return pieceTitle_; }

  // A form of the window table, from a fresh copy of its window.
  void PrintWindow(const WINDOW_ENTRY& row);
  // The details of row r of the conventional channel list.
  void PrintDetailsRow(const WINDOW_ENTRY& row, int r);
  // The programmable-button forms of the families share their fields: the prompts of the
  // family's form become the fields' prompts before it is printed.
  static void RefreshButtonPrompts(const WINDOW_ENTRY& row);

 private:
  bool NextForm();
  bool NextTopic();
  void PrintTitle(const std::string& title);
  // True when the copy of a form loaded; else the window file is unreadable.
  bool Loaded(const C_PRINT_FORM_WINDOW& copy);

  int section_;
  C_PRINT_OUTPUT& output_;
  int row_ = 0;
  int detailsRow_ = -1;  // the channel list's row whose details come next, -1 when none
  std::unique_ptr<C_DATA_FILE> manual_;
  std::string manualName_;
  std::vector<DATA_DIRECTORY_ENTRY> topics_;
  std::size_t topic_ = 0;
  std::string pieceTitle_;
  std::string unreadable_;
};

class C_PRINT_PROGRESS_WINDOW : public C_WINDOW {
 public:
  // Checks that the output can be made (the file can be written, the manual opens) and says why
  // not; the window is then marked failed. The printer is looked for once the window is shown.
  C_PRINT_PROGRESS_WINDOW(const PRINT_REQUEST& request, C_APP_CONTEXT& app);
  ~C_PRINT_PROGRESS_WINDOW() override;
  int Event(const UI_EVENT& event) override;

  // Prints the whole section, taking the waiting events between its pieces; the window closes
  // afterwards.
  void Print();
  bool Cancelled() const { return cancelled_; }

 private:
  // Finds the default printer and starts the print job on it; false when none was started.
  bool StartJob(UI_JOB& job);
  // Runs an exchange with the spooler on the job's worker; false when it failed or did not answer
  // in its time (refusal_ then says why) or the user cancelled.
  bool Exchange(UI_JOB& job, int seconds, std::function<bool(std::string& reason)> exchange);
  // Sends what was printed since the last call to the print job; false when it was refused.
  bool SendToJob(UI_JOB& job);
  void Finish(UI_JOB& job);
  // Lets the print job go, taken back first when asked.
  void Release(UI_JOB& job, bool cancel);

  PRINT_REQUEST request_;
  C_APP_CONTEXT& app_;
  std::string destination_;  // the printer's name, as the spooler gives it
  C_PRINT_OUTPUT output_;
  C_SECTION_PRINT pieces_;
  std::shared_ptr<PRINT_JOB> job_;  // shared with the exchanges running on the job's worker
  std::size_t sent_ = 0;
  bool started_ = false;
  bool cancelled_ = false;
  UI_JOB* running_ = nullptr;  // the job of the print, while it runs
  std::string refusal_;        // why the printer refused or gave up, in the spooler's words
  UI_WINDOW_OBJECT* piecePrompt_ = nullptr;
};

// The text of a section printed to a text file as the progress window writes it (without the
// window, for the tests and the benchmark): false when the manual does not open, or a piece of the
// section cannot be read.
bool print_section_text(int section, const std::string& header, std::string& text);
