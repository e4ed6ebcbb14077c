#pragma once
// The configuration window "W_CONFIGURE": the port of the radio (each shown with the device it
// stands for), the language of the program (only the languages whose three files are present)
// and the data directory. OK stores them in the configuration record, and refuses a data directory
// whose path the record cannot hold whole (the field takes a longer one, never cutting what is
// typed), that does not exist or that the user may not read (list and enter); a new language is
// handed to the main window, which switches the whole program to it.

#include <string>
#include <utility>

#include "forms/window.h"

class C_APP_CONTEXT;
struct CONFIG_NOTICES;

class C_CONFIG_WINDOW : public C_WINDOW {
 public:
  // The context's notices are told what could not be stored.
  C_CONFIG_WINDOW(int number, C_APP_CONTEXT& app);
  int Event(const UI_EVENT& event) override;

  UI_WINDOW_OBJECT* comPort = nullptr;   // WFI_COMPORT, items WFB_COM1 .. WFB_COM4
  UI_WINDOW_OBJECT* language = nullptr;  // WFI_LANGUAGE, items WFB_ + the code in capitals
  UI_WINDOW_OBJECT* dataPath = nullptr;  // WFI_DATA_FILE_PATH

 private:
  void Fill() override;
  void Accept();

  CONFIG_NOTICES& notices_;
};

// True when the three files of a language are found where the language files are looked for.
bool language_files_present(const std::string& code);
