#pragma once
// The program as the window benchmarks run it: a directory of its own holding its language files,
// a headless display of 100 x 30 cells, the forms installed and the English start done. The state
// it sets for the process is undone when it ends. Files the program should find beside it are
// written into Dir() before Start().

#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "app/form_host.h"
#include "app/kit_messages.h"
#include "app/language.h"
#include "kit/application.h"
#include "kit/data_file.h"
#include "kit/display.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/window_manager.h"
#include "records/codeplug.h"
#include "services/config.h"
#include "services/messages.h"

// Dispatches every event waiting, without waiting for more.
inline void drain() {
  UI_EVENT event;
  while (ui_event_manager->Get(event, false) == 0) ui_window_manager->Event(event);
}

// Message boxes answer at once: a benchmark has nobody to close them. The text of the last is kept.
class C_SILENT_PRESENTER : public MESSAGE_PRESENTER {
 public:
  bool Present(const std::string&, const std::string& text, bool, bool) override {
    ++shown;
    last = text;
    return true;
  }
  int shown = 0;
  std::string last;
};

class BENCH_PROGRAM {
 public:
  // Copies the language files `stem`.`code` of every stem and language into a new directory named
  // after the benchmark and the process.
  BENCH_PROGRAM(const std::string& name, std::initializer_list<const char*> stems,
                std::initializer_list<const char*> codes)
      : dir_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    namespace fs = std::filesystem;
    fs::create_directories(dir_);
    for (const char* stem : stems) {
      for (const char* code : codes) {
        const std::string file = std::string(stem) + "." + code;
        fs::copy_file(fs::path(KPV_LANGUAGE_DIR) / file, dir_ / file, fs::copy_options::overwrite_existing);
      }
    }
  }
  ~BENCH_PROGRAM() {
    if (application_) {
      application_.reset();
      set_message_presenter(previous_);
    }
    ui_set_default_storage(nullptr);
    set_data_search_path({});
    edit_codeplug.Reset();
    reference_codeplug = edit_codeplug;
    std::filesystem::remove_all(dir_);
  }
  BENCH_PROGRAM(const BENCH_PROGRAM&) = delete;
  BENCH_PROGRAM& operator=(const BENCH_PROGRAM&) = delete;

  // Starts the program in English, its messages going to `presenter` (the kit's boxes when none).
  void Start(MESSAGE_PRESENTER* presenter = nullptr) {
    auto screen = std::make_unique<UI_HEADLESS_DISPLAY>(100, 30);
    display_ = screen.get();
    application_ = std::make_unique<UI_APPLICATION>(std::move(screen), (dir_ / "kpv").string());
    program_directory = dir_.string();
    set_data_search_path({dir_.string()});
    previous_ = set_message_presenter(presenter ? presenter : &boxes_);
    install_forms();
    language_start(context_, "en");
    drain();
  }

  C_APP_CONTEXT& Context() { return context_; }
  const std::filesystem::path& Dir() const { return dir_; }
  UI_HEADLESS_DISPLAY* Display() const { return display_; }

 private:
  std::filesystem::path dir_;
  C_APP_CONTEXT context_;  // made before the application, whose windows it outlives
  UI_HEADLESS_DISPLAY* display_ = nullptr;
  std::unique_ptr<UI_APPLICATION> application_;
  KIT_MESSAGE_PRESENTER boxes_;
  MESSAGE_PRESENTER* previous_ = nullptr;
};
