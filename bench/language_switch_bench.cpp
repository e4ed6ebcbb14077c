// The language switch as the configuration window asks for it: a new main window over the other
// language's window file, the prompts and window titles collected from it, its menus recomputed
// for the loaded data, the open form opened again and bound, and the old main window deleted. Run
// beside the language files of a build (KPV_LANGUAGE_DIR). Target: under 30 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "services/config.h"
#include "app/form_host.h"
#include "app/kit_messages.h"
#include "app/language.h"
#include "app/loaded_data.h"
#include "app/main_window.h"
#include "app/window_factory.h"
#include "app/window_table.h"
#include "forms/data_window.h"
#include "kit/application.h"
#include "kit/data_file.h"
#include "kit/display.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/window_manager.h"
#include "params/param.h"
#include "records/codeplug.h"
#include "services/event_numbers.h"
#include "services/field_numbers.h"
#include "services/window_numbers.h"

namespace {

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
  install_forms();
  language_start("en");
  drain();
  // A complete image with a form open, as a user would have it.
  edit_codeplug.Reset();
  edit_codeplug.AddMptPersonality(0);
  edit_codeplug.SelectPersonality(1);
  if (C_PARAM* plan = edit_codeplug.mpt_working_copy.FindItem(FIELD::CHANNEL_FREQUENCY_PLAN)) {
    plan->SetCellValue(425000000, 0, 2);  // a channel plan that checks
  }
  main_window->DataLoaded(LOADED::COMPLETE, 2, "/data/radio.cpl", 13);
  main_window->OpenWindow(W_CALL_TIMERS);
  drain();
  if (!open_form(W_CALL_TIMERS)) state.SkipWithError("the form did not open");
  bool chinese = true;
  for (auto _ : state) {
    language_start(chinese ? "ch" : "en");
    drain();
    chinese = !chinese;
  }
  if (!open_form(W_CALL_TIMERS)) state.SkipWithError("the form was not opened again");
  application.reset();
  set_message_presenter(previous);
  remove_forms();
  ui_set_default_storage(nullptr);
  edit_codeplug.Reset();
  fs::remove_all(dir);
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
