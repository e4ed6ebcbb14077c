#pragma once
// A dialog of the main window listed in the window table: it is built from the table's object of
// its number, keeps the main window it reports to, and leaves the table when it goes.

#include "forms/window.h"

class C_MAIN_WINDOW;

class C_MAIN_CHILD_WINDOW : public C_WINDOW {
 public:

 protected:
  C_MAIN_CHILD_WINDOW(C_MAIN_WINDOW* main, int number);

  C_MAIN_WINDOW* main_;
};
