#pragma once
// The application on a headless display, with its program directory in a temporary directory
// that holds the language files of the test.

#include <filesystem>
#include <memory>

#include "app/app_context.h"
#include "app/language.h"
#include "app/main_window.h"
#include "app_state_guard.h"
#include "kit/application.h"
#include "kit/data_file.h"
#include "kit/display.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "services/config.h"
#include "support/language_files.h"

struct APP_FIXTURE {
  APP_FIXTURE() {
    auto screen = std::make_unique<UI_HEADLESS_DISPLAY>(80, 25);
    display = screen.get();
    application = std::make_unique<UI_APPLICATION>(std::move(screen), dir.File("kpv"));
    program_directory = dir.path;
    set_data_search_path({dir.path});
  }
  ~APP_FIXTURE() {
    application.reset();  // the windows, the main window among them, go with it
  }
  void Remove(const std::string& name) { std::filesystem::remove(dir.File(name)); }

  C_APP_STATE_GUARD state;  // made first and put back last, once the windows are gone
  C_APP_CONTEXT context;  // made before the application, whose windows it outlives
  C_TEST_DIRECTORY dir;
  UI_HEADLESS_DISPLAY* display = nullptr;
  std::unique_ptr<UI_APPLICATION> application;
};
