// The Open dialog over a directory of 1,000, 10,000, 20,000 and 100,000 codeplug files, beside the
// language files of a build (KPV_LANGUAGE_DIR): opening the dialog with the directory listed into
// its lists and the dialog drawn, and one step of the cursor in its file list (the name field and
// the description of the file reached, and the redraw). Targets: 200 ms to open 20,000 files, and
// 10 ms a step whatever the number of files (a step should cost the same at every size).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_program.h"
#include "app/application.h"
#include "app/file_dialogs.h"
#include "app/form_host.h"
#include "app/kit_messages.h"
#include "app/language.h"
#include "app/main_window.h"
#include "app/window_factory.h"
#include "kit/application.h"
#include "kit/data_file.h"
#include "kit/display.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/vt_list.h"
#include "kit/window.h"
#include "kit/window_manager.h"
#include "platform/file_system.h"
#include "radio/codeplug_file.h"
#include "records/codeplug.h"
#include "services/config.h"
#include "services/messages.h"
#include "services/window_numbers.h"

namespace {

// The directory sizes measured.
void file_counts(benchmark::internal::Benchmark* benchmark) {
  for (const int files : {1000, 10000, 20000, 100000}) benchmark->Arg(files);
}

std::string file_name(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "radio_%06d.per", n);
  return name;
}

struct MAIN {
  explicit MAIN(int count) : files(count) {
    namespace fs = std::filesystem;
    const fs::path directory = program.Dir() / "radios";
    fs::create_directories(directory);
    // One personality file, under all the names (links to it: the directory is what is measured),
    // copied afresh for every ten thousand names, as a file system takes only so many links.
    edit_codeplug.Reset();
    edit_codeplug.AddMptPersonality(0);
    edit_codeplug.SelectPersonality(1);
    const fs::path first = directory / file_name(0);
    written = save_codeplug_file(posix_file_system(), first.string(), FILE_TYPE::PERSONALITY, &edit_codeplug, "bench personality") == 0;
    fs::path linked = first;
    for (int i = 1; written && i < files; ++i) {
      std::error_code ec;
      if (i % 10000 == 0) {
        linked = directory / file_name(i);
        fs::copy_file(first, linked, ec);
      } else {
        fs::create_hard_link(linked, directory / file_name(i), ec);
      }
      written = !ec;
    }
    edit_codeplug.Reset();
    program.Start(&presenter);
    display = program.Display();
    FILE_PLACE_SOURCES sources;
    sources.root = program.Dir().string();
    sources.home = program.Dir().string();
    sources.mounted = [](const std::string&) { return false; };
    program.Context().place_sources = sources;
    data_directory = directory.string();
    last_file_name = file_name(0);
  }
  static C_FILE_DIALOG* Dialog() { return dynamic_cast<C_FILE_DIALOG*>(ui_window_manager->First()); }
  static UIW_VT_LIST* FileList() {
    C_FILE_DIALOG* dialog = Dialog();
    return dialog ? dynamic_cast<UIW_VT_LIST*>(dialog->FindChild("WFI_FILE_LIST")) : nullptr;
  }
  void Open() {
    ui_event_manager->Put(UI_EVENT(W_FILE_OPEN));
    drain();
    display->Refresh();
  }

  int files;
  C_SILENT_PRESENTER presenter;  // before the program, which ends by giving the messages back
  BENCH_PROGRAM program{"kpv_file_dialog_bench", {"w_dealer", "kpvumd", "kpvhlp_d"}, {"en", "ch"}};
  bool written = false;
  UI_HEADLESS_DISPLAY* display = nullptr;
};

// False, with the benchmark skipped, unless the open dialog lists every file.
bool all_listed(benchmark::State& state, int files) {
  UIW_VT_LIST* list = MAIN::FileList();
  if (list && list->ItemCount() == files) return true;
  state.SkipWithError("not every file listed");
  return false;
}

// The Open dialog opened on the directory: both lists filled, the file named last made current
// with its description read, and the dialog drawn. Closed between runs.
void BM_OpenDialog(benchmark::State& state) {
  MAIN m(static_cast<int>(state.range(0)));
  if (!m.written) state.SkipWithError("the files could not be made");
  for (auto _ : state) {
    m.Open();
    state.PauseTiming();
    if (!all_listed(state, m.files)) break;
    MAIN::Dialog()->Event(UI_EVENT(CMD_CANCEL));
    drain();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenDialog)->Apply(file_counts)->ArgName("files")->Unit(benchmark::kMillisecond);

// One arrow key in the file list: the item reached becomes current, its name goes into the name
// field and its description is read, and the dialog is drawn again. Down and up take turns in the
// middle of the list.
void BM_CursorStep(benchmark::State& state) {
  MAIN m(static_cast<int>(state.range(0)));
  if (!m.written) {
    state.SkipWithError("the files could not be made");
    return;
  }
  m.Open();
  if (!all_listed(state, m.files)) return;
  // The focus in the file list, as a Tab or a click puts it there.
  UIW_VT_LIST* list = MAIN::FileList();
  const int middle = m.files / 2;
  MAIN::Dialog()->MakeCurrent(list->Item(middle));
  list->MakeItemCurrent(list->Item(middle));
  drain();
  m.display->Refresh();
  const UI_EVENT down(L_DOWN), up(L_UP);
  bool forward = true;
  for (auto _ : state) {
    ui_window_manager->Event(forward ? down : up);
    drain();
    m.display->Refresh();
    forward = !forward;
  }
  const std::string description = MAIN::Dialog()->FindChild("WFI_DESCRIPTION")->Text();
  const std::string name = MAIN::Dialog()->FindChild("WFI_FILENAME")->Text();
  if (description != "bench personality") state.SkipWithError("the description of the file reached was not read");
  if (name != file_name(middle) && name != file_name(middle + 1)) state.SkipWithError("the cursor did not step in the list");
}
BENCHMARK(BM_CursorStep)->Apply(file_counts)->ArgName("files")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
