#pragma once
// The window table: every window of the program by number and name, with its run-time title
// and open instance. Rows are filled by the application shell; the codeplug layers only look
// windows up by number and ask open forms to show their data again.

#include <string>

class C_WINDOW;

struct WINDOW_ENTRY {
  int kind = 0;             // 1 network form, 2 personality form, 3 row details, 4 dialog, 6 data window, 7 print form
  int number = 0;           // 20000 to 30030; 0 for windows found by name only
  const char* name = nullptr;
  std::string title;        // run time: the window's title from the window file
  C_WINDOW* open = nullptr;  // run time: the open instance, not owned
};

// The row of a window number; the terminating row (empty texts, no window) when none matches.
WINDOW_ENTRY& window_table_find_by_number(int number);

// Asks the open window of that number, if any, to show its data again (event 30008).
void refresh_open_window(int number);

// Installed by the forms: hands a window the refresh event.
using WINDOW_REFRESH = void (*)(C_WINDOW* window);
void set_window_refresh(WINDOW_REFRESH refresh);
