#pragma once
// The program's main routine: sets up the global services in order, runs the event loop until
// the user leaves the program, and tears the services down in order.

#include <string>

class C_APP_CONTEXT;
class UI_APPLICATION;
struct CONFIG_NOTICES;

// The directory the file dialogs offer first: the configured data path at start, later the
// directory last used in a file dialog or set in the configuration window (both stored as the
// data path for the next start).
extern std::string data_directory;

// The data directory `gone` is no longer there, or the user may not read it: the file dialogs start
// in `instead` from now on, and the user is told which directories these are and which befell the
// first (message 376, or 387 for a directory still there).
void data_directory_gone(const std::string& gone, const std::string& instead);

// Tells the user once what the configuration records made in the run have noted since: a setting
// that could not be stored, and the run's data directory found gone or unreadable. A directory so
// found that the run has left already (it was told, or another was chosen) is not told again.
void tell_config_notices(CONFIG_NOTICES& notices);

// 0 after a normal end, -1 when the start failed. The context is handed to the main window and
// through it to every window; it must outlive the application object, which deletes the windows
// still attached at its end.
int application_main(UI_APPLICATION& application, C_APP_CONTEXT& context);

// Runs events until the window manager answers L_EXIT or S_NO_OBJECT, or the input ends.
// Answers the window manager's last answer (0 when the input ended).
int run_event_loop();

// Shows the busy image on the mouse (true) or the normal pointer; the busy sections' display.
void show_busy_image(bool busy);

// The window manager's exit function: asks message 9, or, when the data have been changed and
// neither saved nor written, whether to leave and lose the changes; L_EXIT on OK, S_CONTINUE on
// Cancel.
int confirm_exit();
