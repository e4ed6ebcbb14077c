// The help windows and the find-field window over the main window, beside the language files of a
// build (KPV_LANGUAGE_DIR), with a help file of 600 generated topics in place of the build's:
// opening the help index with every topic listed (read from the file, sorted, shown and drawn),
// one keystroke in its search field with the look-up at the next tick and the redraw, and opening
// the find-field window over a loaded image (its list filled, sorted and drawn). Targets: 10 ms,
// 1 ms and 10 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench_program.h"
#include "app/form_host.h"
#include "app/help_index_window.h"
#include "app/kit_messages.h"
#include "app/language.h"
#include "app/loaded_data.h"
#include "app/main_window.h"
#include "app/window_factory.h"
#include "app/window_table.h"
#include "forms/find_field_window.h"
#include "forms/help_window.h"
#include "kit/application.h"
#include "kit/data_file.h"
#include "kit/data_file_writer.h"
#include "kit/display.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/object_record.h"
#include "kit/window_object.h"
#include "kit/vt_list.h"
#include "kit/window_manager.h"
#include "params/param.h"
#include "records/codeplug.h"
#include "services/command_numbers.h"
#include "services/config.h"
#include "services/field_numbers.h"
#include "services/window_numbers.h"

namespace {

constexpr int TOPICS = 600;

// A help file of generated topics: titles of a few words in no particular order, bodies of a few
// hundred characters.
bool write_help_file(const std::string& path) {
  static const char* const words[] = {"Call", "timers", "Network", "personality", "status", "Dialling", "plan",
                                      "Control", "channel", "options", "Scan", "list", "Keys", "menu"};
  C_DATA_FILE_WRITER writer;
  // The version window that the program checks in each of its files.
  OBJECT_RECORD version;
  version.class_number = ID::WINDOW;
  version.string_id = "W_VERSION";
  version.right = 39;
  version.bottom = 4;
  OBJECT_RECORD prompt;
  prompt.class_number = ID::PROMPT;
  prompt.string_id = "WFP_VERSION";
  prompt.text = PROGRAM_LANGUAGE_VERSION;
  prompt.left = prompt.top = prompt.bottom = 1;
  prompt.right = 20;
  version.children.push_back(prompt);
  C_RECORD_WRITER window;
  write_window_record(window, {0, 0, 0, 0}, version);
  writer.AddObject("~UIW_WINDOW~W_VERSION", ID::WINDOW, window.bytes);
  writer.AddDirectory(HELP_DIRECTORY);
  for (int i = 0; i < TOPICS; ++i) {
    const int k = (i * 7919) % TOPICS;
    std::string title = std::string(words[k % 14]) + " " + words[(k / 14) % 14] + " " + std::to_string(k);
    std::string body;
    while (body.size() < 400) body += "This field sets how the radio behaves on the network. ";
    C_RECORD_WRITER out;
    out.Text(title);
    out.Text(body);
    writer.AddObject(std::string(HELP_DIRECTORY) + "~HLP_TOPIC_" + std::to_string(i), static_cast<std::int16_t>(1000 + i),
                     out.bytes);
  }
  return writer.WriteFile(path);
}

struct MAIN {
  MAIN() {
    helpFile = (program.Dir() / "kpvhlp_d.en").string();
    written = write_help_file(helpFile) && write_help_file((program.Dir() / "kpvhlp_d.ch").string());
    program.Start();
    display = program.Display();
  }
  // A complete image of one trunked personality.
  static void Load() {
    edit_codeplug.Reset();
    edit_codeplug.AddMptPersonality(0);
    edit_codeplug.SelectPersonality(1);
    if (C_PARAM* plan = edit_codeplug.mpt_working_copy.FindItem(FIELD::CHANNEL_FREQUENCY_PLAN)) {
      plan->SetCellValue(425000000, 0, 2);
    }
    main_window->DataLoaded(LOADED::COMPLETE, 2, "/data/radio.cpl", 13);
    drain();
  }

  BENCH_PROGRAM program{"kpv_help_bench", {"w_dealer", "kpvumd"}, {"en", "ch"}};
  std::string helpFile;
  bool written = false;
  UI_HEADLESS_DISPLAY* display = nullptr;
};

// The help index opened for the first time: its topics read, sorted and listed, the window shown
// and drawn. Between runs it is closed and given its file anew, which empties its list.
void BM_OpenHelpIndex(benchmark::State& state) {
  MAIN m;
  C_HELP_INDEX_WINDOW* index = main_window ? main_window->HelpIndex() : nullptr;
  if (!m.written || !index) {
    state.SkipWithError("no help file or no main window");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    index->SetHelpFile(new C_DATA_FILE(m.helpFile), true);
    state.ResumeTiming();
    main_window->Event(UI_EVENT(CMD_HELP_INDEX));
    drain();
    m.display->Refresh();
    state.PauseTiming();
    if (index->topicList->ItemCount() != TOPICS) {
      state.SkipWithError("not every topic listed");
      break;
    }
    index->Event(UI_EVENT(CMD_CANCEL));
    drain();
    state.ResumeTiming();
  }
  state.counters["topics"] = TOPICS;
}
BENCHMARK(BM_OpenHelpIndex)->Unit(benchmark::kMillisecond);

// One keystroke in the search field of the index of 600 topics, the look-up at the timer's tick
// and the redraw. A letter and a backspace take turns.
void BM_IndexSearchKeystroke(benchmark::State& state) {
  MAIN m;
  C_HELP_INDEX_WINDOW* index = main_window ? main_window->HelpIndex() : nullptr;
  if (!m.written || !index) {
    state.SkipWithError("no help file or no main window");
    return;
  }
  main_window->Event(UI_EVENT(CMD_HELP_INDEX));
  drain();
  UI_EVENT key(E_KEY);
  for (char c : std::string("Scan li")) {
    key.key = c;
    ui_window_manager->Event(key);
  }
  drain();
  index->Event(UI_EVENT(E_TIMER));
  m.display->Refresh();
  const UI_WINDOW_OBJECT* chosen = index->ChosenItem();
  if (!chosen || chosen->Text().rfind("Scan list", 0) != 0) {
    state.SkipWithError("the typed text chose no topic");
    return;
  }
  key.key = 's';
  const UI_EVENT backspace(L_BACKSPACE);
  bool letter = true;
  for (auto _ : state) {
    ui_window_manager->Event(letter ? key : backspace);
    drain();
    index->Event(UI_EVENT(E_TIMER));
    m.display->Refresh();
    letter = !letter;
  }
}
BENCHMARK(BM_IndexSearchKeystroke)->Unit(benchmark::kMicrosecond);

// The find-field window opened over a loaded image: loaded from the window file, its list of every
// prompt filled and sorted, and drawn.
void BM_OpenFindField(benchmark::State& state) {
  MAIN m;
  MAIN::Load();
  int items = 0;
  for (auto _ : state) {
    main_window->OpenWindow(W_FIND_FIELD);
    drain();
    m.display->Refresh();
    state.PauseTiming();
    auto* find = dynamic_cast<C_FIND_FIELD_WINDOW*>(ui_window_manager->First());
    if (!find || !find->list) {
      state.SkipWithError("the find-field window did not open");
      break;
    }
    items = find->list->ItemCount();
    find->Event(UI_EVENT(CMD_CANCEL));
    drain();
    state.ResumeTiming();
  }
  state.counters["prompts"] = items;
}
BENCHMARK(BM_OpenFindField)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
