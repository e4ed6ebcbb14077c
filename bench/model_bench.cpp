// A model number typed into the independent parameters form over the main window, beside the
// language files of a build (KPV_LANGUAGE_DIR): the model tested against the data's own, stored,
// and, for a model of another band, the notice of the conventional channels that now lie outside
// it made and shown. The data: a family-4 radio (403 to 470 MHz) at codeplug version 15 with a
// trunked personality and 59 conventional ones, each with its 16 channels, all in that band. Each
// iteration types a model and then the data's own back: of the same band (argument 0), or of
// 136 to 174 MHz (argument 1), where all 944 channels lie outside the new band and the notice
// names 12 of them and counts the rest. The boxes answer at once, undrawn, so that the figure is
// the field's own work.

#include <benchmark/benchmark.h>

#include <string>

#include "bench_program.h"
#include "app/loaded_data.h"
#include "app/main_window.h"
#include "forms/band_notice.h"
#include "forms/field_editor.h"
#include "kit/window.h"
#include "params/field_info.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "services/event_numbers.h"
#include "services/field_numbers.h"
#include "services/message_numbers.h"
#include "services/messages.h"
#include "services/window_numbers.h"
#include "support/document_builder.h"

namespace {

constexpr int FAMILY = 4;
constexpr int VERSION = 15;
constexpr int CONVENTIONAL = 59;

struct MAIN {
  MAIN() {
    program.Start(&presenter);
    radio_family = FAMILY;
    set_up_document(edit_codeplug, FAMILY, VERSION, "T" + std::string(CONVENTIONAL, 'C'));
    edit_codeplug.header.band_base.SetValue(8060);  // 403 MHz, in 50 kHz units
    for (int personality = 2; personality <= CONVENTIONAL + 1; ++personality) {
      edit_codeplug.SelectPersonality(personality);
      fill_lists(edit_codeplug.conv_working_copy, 1000);  // every list full
      channels += edit_codeplug.conv_working_copy.conventional_personalities.GetRowCount();
    }
    edit_codeplug.SelectPersonality(1);
    reference_codeplug = edit_codeplug;
    main_window->DataLoaded(LOADED::COMPLETE, 2, "/data/radio.cpl", VERSION);
    drain();
    main_window->OpenWindow(W_INDEPENDENT_PERSONALITY);
    drain();
    presenter.shown = 0;
  }

  // Types a model into the model field and leaves it, as Tab does.
  void Type(const std::string& typed) {
    model.bound_object->SetText(typed);
    model.editor->Event(model.bound_object, UI_EVENT(EVENT_VALIDATE_FIELD), EVENT_VALIDATE_FIELD, model);
  }

  int channels = 0;
  C_SILENT_PRESENTER presenter;  // before the program, which ends by giving the messages back
  BENCH_PROGRAM program{"kpv_model_bench", {"w_dealer", "kpvhlp_d", "kpvumd"}, {"en"}};
  C_FIELD_INFO& model = find_field_by_number(FIELD::MODEL_NUMBER_IDENTIFIER);
};

void BM_ModelTyped(benchmark::State& state) {
  MAIN m;
  if (!m.model.bound_object || !m.model.editor) {
    state.SkipWithError("the model field is not open");
    return;
  }
  const std::string own = edit_codeplug.header.ModelNumber();
  const std::string other = state.range(0) == 0 ? "QRUC069N37" : "QRVC067N91";
  // The model must be taken, and the notice come for the other band alone.
  m.Type(other);
  const bool taken = edit_codeplug.header.ModelNumber() == other;
  m.Type(own);
  if (!taken || edit_codeplug.header.ModelNumber() != own || m.presenter.shown != static_cast<int>(state.range(0))) {
    state.SkipWithError("the model was not taken, or the notice not shown as it should be");
    return;
  }
  const std::string count = format_message(message_text(MSG_MORE_CHANNELS_OUTSIDE_BAND), {m.channels - CHANNELS_NAMED});
  if (state.range(0) == 1 && !m.presenter.last.ends_with(count)) {
    state.SkipWithError("the notice does not count the channels outside the band");
    return;
  }
  m.presenter.shown = 0;
  for (auto _ : state) {
    m.Type(other);
    m.Type(own);
  }
  state.counters["channels"] = m.channels;
  state.counters["notices"] = benchmark::Counter(m.presenter.shown, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ModelTyped)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
