// The kit's end-to-end test program: shows the window W_TEST_DIALOG of a window file on the
// terminal, runs it modally, and writes how it ended and what its fields hold into a file.
//
//   kit_test_dialog <window file> <result file> [language]

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "kit/application.h"
#include "kit/data_file.h"
#include "kit/error_system.h"
#include "kit/international.h"
#include "kit/kit.h"
#include "kit/terminal_display.h"
#include "kit/window.h"
#include "kit/window_manager.h"
#include "platform/terminal_locale.h"

int main(int argc, char** argv) {
  use_environment_locale();
  if (argc < 3 || !isatty(STDIN_FILENO)) {
    std::fprintf(stderr, "usage: kit_test_dialog <window file> <result file> [language], in a terminal\n");
    return 2;
  }
  auto display = std::make_unique<UI_TERMINAL_DISPLAY>();
  if (!display->Ok()) return 1;
  std::ofstream result(argv[2]);
  {
    UI_APPLICATION application(std::move(display), argv[0]);
    UI_ERROR_SYSTEM reporter;
    ui_set_language(argc > 3 ? argv[3] : "en");
    ui_set_default_storage(std::make_unique<C_DATA_FILE>(argv[1]));
    UIW_WINDOW dialog("W_TEST_DIALOG");
    if (dialog.woStatus & WOS_READ_ERROR) {
      result << "read error\n";
      return 1;
    }
    application.windowManager->Center(&dialog);
    const int answer = application.windowManager->Execute(&dialog);
    const UI_WINDOW_OBJECT* choice = dialog.FindChild("DLG_CHOICE")->Current();
    result << "answer=" << answer << "\n"
           << "name=" << ui_to_utf8(dialog.FindChild("DLG_NAME")->Text()) << "\n"
           << "count=" << dialog.FindChild("DLG_COUNT")->Value() << "\n"
           << "count valid=" << (dialog.FindChild("DLG_COUNT")->Validate(false) == 0) << "\n"
           << "flag=" << ((dialog.FindChild("DLG_FLAG")->woStatus & WOS_SELECTED) != 0) << "\n"
           << "choice=" << (choice ? choice->stringID : "") << "\n";
    ui_set_default_storage(nullptr);
  }
  return 0;
}
