// The program's entry point: builds the kit's application object on the terminal, runs the
// main routine and ends with its result.

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <memory>

#include "app/application.h"
#include "kit/application.h"
#include "kit/terminal_display.h"

int main(int, char** argv) {
  std::setlocale(LC_ALL, "");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "kpv: this program runs in a terminal\n");
    return 1;
  }
  auto display = std::make_unique<UI_TERMINAL_DISPLAY>();
  if (!display->Ok()) {
    std::fprintf(stderr, "kpv: the terminal could not be set up\n");
    return 1;
  }
  int result = 0;
  {
    UI_APPLICATION application(std::move(display), argv[0] ? argv[0] : "kpv");
    result = application_main(application);
  }
  return result;
}
