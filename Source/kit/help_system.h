#pragma once
// The help-system base of the windows that show help topics: it holds the data file the topics
// come from and whether it owns it (an owned file is deleted with the help system or when another
// file replaces it). The showing itself is the deriving window's.

#include <memory>

class C_DATA_FILE;
class UI_WINDOW_MANAGER;

class UI_HELP_SYSTEM {
 public:
  UI_HELP_SYSTEM() = default;
  UI_HELP_SYSTEM(C_DATA_FILE* file, bool owned) { SetHelpFile(file, owned); }
  virtual ~UI_HELP_SYSTEM();
  UI_HELP_SYSTEM(const UI_HELP_SYSTEM&) = delete;
  UI_HELP_SYSTEM& operator=(const UI_HELP_SYSTEM&) = delete;

  // Shows the topic of a help context (0: the index).
  virtual void DisplayHelp(UI_WINDOW_MANAGER* manager, int context) = 0;
  // Replaces the data file, deleting the previous one when it was owned.
  virtual void SetHelpFile(C_DATA_FILE* file, bool owned);
  C_DATA_FILE* HelpFile() const { return file_; }

 private:
  C_DATA_FILE* file_ = nullptr;
  std::unique_ptr<C_DATA_FILE> owned_;
};
