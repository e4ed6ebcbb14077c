/*
 * Gives the form base the table's object name for a number.
 */
#include "app/main_child_window.h"

#include "app/window_table.h"

C_MAIN_CHILD_WINDOW::C_MAIN_CHILD_WINDOW(C_MAIN_WINDOW* main, int number)
    : C_WINDOW(window_table_name(number)), main_(main) {}

