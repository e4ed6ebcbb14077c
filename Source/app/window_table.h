#pragma once
// The window table: every window of the program by number and name, with the constructor that
// opens it, its run-time title and open instance. The window numbers double as menu commands.

#include <memory>
#include <string>

#include "kit/object_handle.h"
#include "services/window_numbers.h"

class C_APP_CONTEXT;
class C_MAIN_WINDOW;
class C_WINDOW;

// What a window's constructor is given when the main window opens a number.
struct WINDOW_REQUEST {
  C_APP_CONTEXT& context;
  C_MAIN_WINDOW* main = nullptr;
  int number = 0;            // the window's number: the variant that fits the loaded data
  bool newerFormat = false;  // "Save in new format...": the save dialog opens with it ticked
};

// Builds the window of a request. Answers null when no window opens: the checks before it refused
// (after their message), or the window opened on its own (the start-up window).
using WINDOW_CONSTRUCTOR = std::unique_ptr<C_WINDOW> (*)(const WINDOW_REQUEST& request);

struct WINDOW_ENTRY {
  int kind = 0;             // WINDOW_KIND
  int number = 0;           // 20000 to 30030; 0 for windows found by name only
  const char* name = nullptr;
  std::string title;        // run time: the window's title from the window file
  UI_HANDLE<C_WINDOW> open;  // run time: the open instance, not owned (null once it has gone)
  WINDOW_CONSTRUCTOR construct = nullptr;  // null for the numbers that open no window
};

// The network and personality forms: the windows that are the main window's children, listed in
// its Window menu.
constexpr bool is_form_kind(int kind) { return kind == WINDOW_KIND::NETWORK_FORM || kind == WINDOW_KIND::PERSONALITY_FORM; }

// Rows in table order, then the terminating row (kind 0, number 0, no name).
#define KPV_WINDOW_COUNT(constant, number, kind, name) +1
constexpr int WINDOW_TABLE_ROWS = 0 KPV_WINDOWS(KPV_WINDOW_COUNT);
#undef KPV_WINDOW_COUNT
WINDOW_ENTRY& window_table_row(int index);  // 0 .. WINDOW_TABLE_ROWS (the terminating row)

// The first row of that name (case matters); the terminating row when none matches.
WINDOW_ENTRY& window_table_find_by_name(const std::string& name);
// The first row of a window number; the walk stops at the first row of number 0, so windows
// found by name only are never found. The terminating row when none matches.
WINDOW_ENTRY& window_table_find_by_number(int number);
// The first row whose open window is the given one (same walk limit as by number).
WINDOW_ENTRY& window_table_find_by_window(const C_WINDOW* window);

// The name of a window number's row; empty when the number has no row.
const char* window_table_name(int number);

// A walk over the rows that each walker owns, so that walks never disturb each other.
class C_WINDOW_TABLE_WALK {
 public:
  WINDOW_ENTRY& First();
  // The next row; after the last row, the terminating row again and again.
  WINDOW_ENTRY& Next();

 private:
  int index_ = 0;
};

// Asks the open window of that number, if any, to show its data again (event 30008; the forms
// take it, other windows pass it by).
void refresh_open_window(int number);
