// The forms over a loaded document: opening the largest form and the forms whose fields carry the
// most rules (loading the form from the window file, binding its fields, each rule run as its field
// is bound, and showing the values), one check-box event with the rule that enables or disables
// its dependent fields and the redraw of what changed, and the prompt collection that runs at start.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "forms/data_window.h"
#include "forms/form_host.h"
#include "forms/field_editor.h"
#include "forms/field_prompts.h"
#include "forms/window.h"
#include "kit/application.h"
#include "kit/data_file.h"
#include "kit/display.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/window_manager.h"
#include "params/field_info.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "services/window_numbers.h"
#include "support/document_setup.h"

namespace {

constexpr int FAMILY = 4;

struct FORMS {
  FORMS() {
    auto screen = std::make_unique<UI_HEADLESS_DISPLAY>(100, 40);
    display = screen.get();
    application = std::make_unique<UI_APPLICATION>(std::move(screen), "/usr/bin/kpv");
    ui_set_default_storage(std::make_unique<C_DATA_FILE>(std::string(KPV_LANGUAGE_DIR) + "/w_dealer.en"));
    register_form_functions();
    Load();
    load_field_prompts();
  }
  ~FORMS() {
    application.reset();
    ui_set_default_storage(nullptr);
    edit_codeplug.Reset();
    reference_codeplug.Reset();
  }
  // Both documents as a load of a family-4 radio at codeplug version 15 leaves them: a trunked and
  // a conventional personality, the trunked one selected.
  static void Load() {
    radio_family = FAMILY;
    set_up_document(edit_codeplug, FAMILY, 15, "TC");
    reference_codeplug = edit_codeplug;
  }
  // The personality whose forms open next (1 trunked, 2 conventional).
  static void Select(int personality) {
    edit_codeplug.SelectPersonality(personality);
    reference_codeplug = edit_codeplug;
  }
  // Creates and attaches a form as the main window does (bound, its rules run, on attaching).
  C_DATA_WINDOW* Open(int window) {
    auto* form = new C_DATA_WINDOW(window, host);
    if (form->failed) {
      delete form;
      return nullptr;
    }
    window_opening = true;
    application->windowManager->Add(form);
    window_opening = false;
    return form;
  }
  // Closes a form, what it queued dropped.
  void Close(C_DATA_WINDOW* form) {
    UI_EVENT close(S_CLOSE);
    close.target = form;
    application->windowManager->Event(close);
    UI_EVENT event;
    while (application->eventManager->Get(event, false) == 0) {
    }
  }
  // Handles what is queued, as the event loop does.
  void Drain() {
    UI_EVENT event;
    while (application->eventManager->Get(event, false) == 0) application->windowManager->Event(event);
  }
  C_FORM_HOST host;  // the forms stand alone; the host outlives them
  UI_HEADLESS_DISPLAY* display;
  std::unique_ptr<UI_APPLICATION> application;
};

// The fields a form binds, and how many of them carry a rule.
void count_fields(benchmark::State& state, C_DATA_WINDOW* form) {
  int fields = 0, rules = 0;
  C_CHILD_ITERATOR children(form);
  for (UI_WINDOW_OBJECT* child = children.First(); child; child = children.Next()) {
    const C_FIELD_INFO& entry = find_field_by_name(child->stringID);
    if (entry.kind == FIELD_KIND::NONE || entry.bound_object != child) continue;
    ++fields;
    if (entry.rule) ++rules;
  }
  state.counters["fields"] = fields;
  state.counters["with_rules"] = rules;
}

// Opening a form: read, bound with every rule run, drawn.
void open_form_measured(benchmark::State& state, int window, int personality) {
  FORMS forms;
  FORMS::Select(personality);
  for (auto _ : state) {
    C_DATA_WINDOW* form = forms.Open(window);
    if (!form) {
      state.SkipWithError("the form did not load");
      break;
    }
    forms.display->Refresh();
    state.PauseTiming();
    if (state.iterations() == 0) count_fields(state, form);
    forms.Close(form);
    state.ResumeTiming();
  }
}

// The form with the most fields.
void BM_OpenLargestForm(benchmark::State& state) { open_form_measured(state, W_CALL_ENABLE, 1); }
BENCHMARK(BM_OpenLargestForm)->Unit(benchmark::kMicrosecond);

// The large forms whose fields carry the most rules: the common radio parameters (seven rules over
// radio-wide fields) and the conventional personality (the MAP27, DTMF and option-board rules).
void BM_OpenFormWithRules(benchmark::State& state) {
  const int window = static_cast<int>(state.range(0));
  state.SetLabel(form_window_name(window));
  open_form_measured(state, window, window == W_CONVENTIONAL_PERSONALITY ? 2 : 1);
}
BENCHMARK(BM_OpenFormWithRules)
    ->Arg(W_COMMON_RADIO_PARAMETERS)
    ->Arg(W_CONVENTIONAL_PERSONALITY)
    ->Unit(benchmark::kMicrosecond);

// Space on the conventional personality's MAP27 interface box: the box toggles, its editor tests
// and stores the value, its rule enables or disables the six link fields, the queued events are
// handled, and the screen is refreshed. Each event toggles the box back.
void BM_CheckBoxWithRule(benchmark::State& state) {
  FORMS forms;
  FORMS::Select(2);
  C_DATA_WINDOW* form = forms.Open(W_CONVENTIONAL_PERSONALITY);
  C_FIELD_INFO& box = find_field_by_name("WFI_CONV_INTERFACE_ENABLED");
  const C_FIELD_INFO& baud_rate = find_field_by_name("WFI_CONV_MAP27_BAUD_RATE");
  if (!form || !box.bound_object || !baud_rate.bound_object) {
    state.SkipWithError("the form did not open");
    return;
  }
  form->MakeCurrent(box.bound_object);
  forms.Drain();
  forms.display->Refresh();
  UI_EVENT space(E_KEY);
  space.key = ' ';
  // The rule must be seen to work: one event changes the box and the link fields together.
  const int before = box.edit_item->GetValue();
  const bool disabled_before = baud_rate.bound_object->IsNonSelectable();
  forms.application->windowManager->Event(space);
  forms.Drain();
  if (box.edit_item->GetValue() == before || baud_rate.bound_object->IsNonSelectable() == disabled_before) {
    state.SkipWithError("the box or its rule did not change anything");
    return;
  }
  for (auto _ : state) {
    forms.application->windowManager->Event(space);
    forms.Drain();
    forms.display->Refresh();
  }
  benchmark::DoNotOptimize(forms.display->grid.At(60, 20));
}
BENCHMARK(BM_CheckBoxWithRule)->Unit(benchmark::kMicrosecond);

void BM_PromptCollection(benchmark::State& state) {
  FORMS forms;
  for (auto _ : state) load_field_prompts();
}
BENCHMARK(BM_PromptCollection)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
