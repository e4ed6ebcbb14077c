// The reference for the start-up benchmark: a bare wide-character curses program that sets the
// terminal up as the program does (locale, raw keys, keypad, colours, mouse), draws one screen
// holding the version text the probe waits for, asks on Ctrl-Q whether to leave and leaves on
// Enter. The probe runs it beside the program in the same pseudo-terminal and compares their CPU.
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (!screen) return 1;
  set_term(screen);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  curs_set(0);
  if (has_colors() && start_color() == OK) init_pair(1, COLOR_WHITE, COLOR_BLUE);
  mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | REPORT_MOUSE_POSITION, nullptr);
  box(stdscr, 0, 0);
  mvaddstr(1, 2, "D04.01.00");
  refresh();
  while (getch() != 0x11) {
  }
  mvaddstr(3, 2, "Leave? Enter: yes");
  refresh();
  while (getch() != '\r') {
  }
  endwin();
  delscreen(screen);
  return 0;
}
