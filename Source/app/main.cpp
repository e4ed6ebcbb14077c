// The program's entry point: builds the kit's application object on the terminal, runs the
// main routine and ends with its result.

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "app/application.h"
#include "kit/application.h"
#include "kit/terminal_display.h"
#include "platform/program_path.h"
#include "platform/terminal_locale.h"

int main(int, char** argv) {
  use_environment_locale();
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
    // The program's directory is that of its executable, not one derived from the name it was
    // started by: started through PATH, that name holds no directory at all.
    std::string program = running_program_path(argv[0]);
    if (program.empty()) program = argv[0] ? argv[0] : "kpv";
    // What the program holds for its run; made first, so that it outlives every window given it.
    C_APP_CONTEXT context;
    UI_APPLICATION application(std::move(display), program);
    result = application_main(application, context);
  }
  return result;
}
