// The language switch as the configuration window asks for it: a new main window over the other
// language's window file, the prompts and window titles collected from it, its menus recomputed
// for the loaded data, the open form opened again and bound, and the old main window deleted. Run
// beside the language files of a build (KPV_LANGUAGE_DIR). Target: under 30 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench_program.h"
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

void BM_LanguageSwitch(benchmark::State& state) {
  BENCH_PROGRAM program("kpv_bench", {"w_dealer", "kpvhlp_d", "kpvumd"}, {"en", "ch"});
  program.Start();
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
  if (!program.Context().forms.OpenForm(W_CALL_TIMERS)) state.SkipWithError("the form did not open");
  bool chinese = true;
  for (auto _ : state) {
    language_start(program.Context(), chinese ? "ch" : "en");
    drain();
    chinese = !chinese;
  }
  if (!program.Context().forms.OpenForm(W_CALL_TIMERS)) state.SkipWithError("the form was not opened again");
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
