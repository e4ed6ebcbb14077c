// The language switch as the configuration window asks for it: a new main window over the other
// language's window file, with its menus recomputed for the loaded data, the open form opened
// again, and the old main window deleted. Run beside the language files of a build
// (KPV_LANGUAGE_DIR). Target: under 30 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "services/config.h"
#include "app/kit_messages.h"
#include "app/language.h"
#include "app/loaded_data.h"
#include "app/main_window.h"
#include "app/window_factory.h"
#include "app/window_table.h"
#include "forms/window.h"
#include "kit/application.h"
#include "kit/data_file.h"
#include "kit/display.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/window_manager.h"
#include "records/codeplug.h"
#include "services/event_numbers.h"
#include "services/window_numbers.h"

namespace {

class C_BENCH_FORM : public C_WINDOW {
 public:
  explicit C_BENCH_FORM(int number) : C_WINDOW(window_table_name(number)) { CheckLoaded(); }
  ~C_BENCH_FORM() override { window_table_forget(this); }
  int Event(const UI_EVENT& event) override { return UIW_WINDOW::Event(event); }
  int ObjectHook(UI_WINDOW_OBJECT*, UI_EVENT&, int) override { return 0; }
};

void drain() {
  UI_EVENT event;
  while (ui_event_manager->Get(event, false) == 0) ui_window_manager->Event(event);
}

void BM_LanguageSwitch(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kpv_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const char* stem : {"w_dealer", "kpvhlp_d", "kpvumd"}) {
    for (const char* code : {"en", "ch"}) {
      const std::string name = std::string(stem) + "." + code;
      fs::copy_file(fs::path(KPV_LANGUAGE_DIR) / name, dir / name, fs::copy_options::overwrite_existing);
    }
  }
  auto application = std::make_unique<UI_APPLICATION>(std::make_unique<UI_HEADLESS_DISPLAY>(100, 30),
                                                      (dir / "kpv").string());
  program_directory = dir.string();
  set_data_search_path({dir.string()});
  KIT_MESSAGE_PRESENTER presenter;
  MESSAGE_PRESENTER* previous = set_message_presenter(&presenter);
  if (!ui_user_table().count("callback")) {
    ui_user_table()["callback"] = [](UI_WINDOW_OBJECT*, UI_EVENT&, int ccode) { return ccode; };
  }
  set_form_window_maker([](UIW_WINDOW*, int number) -> C_WINDOW* { return new C_BENCH_FORM(number); });
  language_start("en");
  drain();
  // A complete image with a form open, as a user would have it.
  edit_codeplug.Reset();
  edit_codeplug.AddMptPersonality(0);
  edit_codeplug.SelectPersonality(1);
  main_window->DataLoaded(LOADED::COMPLETE, 2, "/data/radio.cpl", 13);
  main_window->OpenWindow(W_CALL_TIMERS);
  drain();
  bool chinese = true;
  for (auto _ : state) {
    language_start(chinese ? "ch" : "en");
    drain();
    chinese = !chinese;
  }
  application.reset();
  set_message_presenter(previous);
  set_form_window_maker(nullptr);
  ui_set_default_storage(nullptr);
  edit_codeplug.Reset();
  fs::remove_all(dir);
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
