#pragma once
// The application context: what the program holds for its whole run beside the documents and the
// windows. The program makes one before its application object, so that it outlives every window,
// and application_main hands it by reference to whatever needs it: the main window, the windows
// the window table builds, and the forms through their host. Tests make a fresh one.

#include <string>

#include "app/form_host.h"
#include "app/language.h"
#include "app/window_factory.h"
#include "platform/directory.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "services/config.h"

class C_APP_CONTEXT {
 public:
  C_APP_CONTEXT() = default;
  C_APP_CONTEXT(const C_APP_CONTEXT&) = delete;
  C_APP_CONTEXT& operator=(const C_APP_CONTEXT&) = delete;

  // The forms' host: the main window of the moment, with the rules' state.
  C_MAIN_FORM_HOST forms;
  // Builds the form of a window number: the program's forms, or a test's stand-in; null opens
  // no form (window_never_opens).
  FORM_WINDOW_MAKER form_maker = make_program_form;
  // Where the file dialogs find their places: the system's; tests put a temporary tree.
  FILE_PLACE_SOURCES place_sources = system_place_sources();
  // The file dialogs number the items of their lists with one counter for the run, never reset.
  int file_item_counter = 0;
  // Where the print window printed last in the run: into a text file, under the name as it was
  // typed (empty: none yet), or to the printer. The next print window offers it again, as the file
  // dialogs offer the name last used.
  bool print_to_file = false;
  std::string print_file_name;
  // The file system the save dialog and the print into a file write through, and the print
  // spooler the print window sends its jobs to: the system's; tests hand their own.
  FILE_SYSTEM* files = &posix_file_system();
  PRINTER* printer = &system_printer();
  // What the configuration records made in the run have to tell the user once: a repaired
  // record, a data directory that was gone, a setting that could not be stored.
  CONFIG_NOTICES config_notices;
  // The version text every language file must carry; empty: none is checked (tests).
  std::string expected_language_version = PROGRAM_LANGUAGE_VERSION;
};
