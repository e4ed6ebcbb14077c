// The forms: opening the largest form (loading it from the window file, binding its fields to
// their editors and showing the values) and the prompt collection that runs at start.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "forms/data_window.h"
#include "forms/field_editor.h"
#include "forms/field_prompts.h"
#include "kit/application.h"
#include "kit/data_file.h"
#include "kit/display.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/window_manager.h"
#include "services/window_numbers.h"

namespace {

struct FORMS {
  FORMS() {
    auto screen = std::make_unique<UI_HEADLESS_DISPLAY>(100, 40);
    display = screen.get();
    application = std::make_unique<UI_APPLICATION>(std::move(screen), "/usr/bin/kpv");
    ui_set_default_storage(std::make_unique<C_DATA_FILE>(std::string(KPV_LANGUAGE_DIR) + "/w_dealer.en"));
    register_form_functions();
    load_field_prompts();
  }
  ~FORMS() {
    application.reset();
    ui_set_default_storage(nullptr);
  }
  UI_HEADLESS_DISPLAY* display;
  std::unique_ptr<UI_APPLICATION> application;
};

// The form with the most fields.
void BM_OpenLargestForm(benchmark::State& state) {
  FORMS forms;
  for (auto _ : state) {
    auto* form = new C_DATA_WINDOW(W_CALL_ENABLE);
    if (form->failed) {
      state.SkipWithError("the form did not load");
      delete form;
      break;
    }
    forms.application->windowManager->Add(form);
    forms.display->Refresh();
    state.PauseTiming();
    UI_EVENT close(S_CLOSE);
    close.target = form;
    forms.application->windowManager->Event(close);
    UI_EVENT event;
    while (forms.application->eventManager->Get(event, false) == 0) {
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenLargestForm)->Unit(benchmark::kMicrosecond);

void BM_PromptCollection(benchmark::State& state) {
  FORMS forms;
  for (auto _ : state) load_field_prompts();
}
BENCHMARK(BM_PromptCollection)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
