// Printing over the main window, beside the language files of a build (KPV_LANGUAGE_DIR): every
// section of the largest image printed into a text file in a temporary directory through the
// progress window, as File > Print does (every form loaded from the window file, every field
// formatted, the file written through the safe save). The image: a family-4 radio at codeplug
// version 15 whose selected trunked personality holds every list full (the address book 100
// entries), and a conventional personality with its channel list full. Target: under 100 ms for the five
// sections of the trunked personality.
//
// And the print to a spooler that takes the connection and never answers: the time from the print
// window's OK to the message that gives the spooler up, bounded by the time the spooler is given
// to answer (SPOOLER_ANSWER_SECONDS).

#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench_program.h"
#include "app/form_host.h"
#include "app/kit_messages.h"
#include "app/language.h"
#include "app/loaded_data.h"
#include "app/main_window.h"
#include "app/print_rules.h"
#include "app/print_window.h"
#include "kit/application.h"
#include "kit/data_file.h"
#include "kit/display.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/window_manager.h"
#include "platform/printer.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "services/command_numbers.h"
#include "services/config.h"
#include "services/event_numbers.h"
#include "services/window_numbers.h"
#include "support/document_builder.h"

namespace {

constexpr int FAMILY = 4;
constexpr int VERSION = 15;
constexpr int FULL = 1000;  // more rows than any list holds
constexpr int ADDRESS_BOOK_ENTRIES = 100;

struct MAIN {
  MAIN() {
    program.Start();
    display = program.Display();
    // The largest image: every list full.
    radio_family = FAMILY;
    set_up_document(edit_codeplug, FAMILY, VERSION, "TC");
    edit_codeplug.header.band_base.SetValue(8060);  // 403 MHz, in 50 kHz units
    for (int personality : {2, 1}) {
      edit_codeplug.SelectPersonality(personality);
      if (edit_codeplug.current_kind == C_PERSONALITY::KIND_TRUNKED) {
        C_ADDRESS_BOOK& book = edit_codeplug.mpt_working_copy.personality_data.address_book;
        book.table.SetReservedEntries(ADDRESS_BOOK_ENTRIES);
        book.max_number_of_entries.SetValue(ADDRESS_BOOK_ENTRIES);
        fill_lists(edit_codeplug.mpt_working_copy, FULL);
      } else {
        fill_lists(edit_codeplug.conv_working_copy, FULL);
      }
    }
    reference_codeplug = edit_codeplug;
    main_window->DataLoaded(LOADED::COMPLETE, 2, "/data/radio.cpl", VERSION);
    drain();
    display->boxes.clear();
  }

  // Prints a section into the file through the progress window; the file's size, 0 when nothing
  // was written.
  std::uintmax_t Print(int section) {
    const std::string file = (program.Dir() / ("section" + std::to_string(section) + ".txt")).string();
    auto progress = std::make_unique<C_PRINT_PROGRESS_WINDOW>(PRINT_REQUEST{section, true, file, "Workshop 3"}, program.Context());
    if (progress->failed) return 0;
    UI_EVENT add(EVENT_ADD_WINDOW);
    add.object = progress.release();
    ui_event_manager->Put(add);
    drain();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
  }

  BENCH_PROGRAM program{"kpv_print_bench", {"w_dealer", "kpvhlp_d", "kpvumd"}, {"en"}};
  UI_HEADLESS_DISPLAY* display = nullptr;
};

// The five sections of the selected trunked personality, each into its file.
void BM_PrintEverySectionToFile(benchmark::State& state) {
  MAIN m;
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (int section : {PRINT_SECTION::NETWORK, PRINT_SECTION::PERSONALITY, PRINT_SECTION::PRINT_FORMS,
                        PRINT_SECTION::MANUAL, PRINT_SECTION::BUTTONS}) {
      const std::uintmax_t size = m.Print(section);
      if (size == 0) {
        state.SkipWithError("a section printed nothing");
        return;
      }
      bytes += size;
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PrintEverySectionToFile)->Unit(benchmark::kMillisecond);

// The conventional personality's section: its forms and a details block for every channel.
void BM_PrintConventionalChannels(benchmark::State& state) {
  MAIN m;
  main_window->Event(UI_EVENT(CMD_NEXT_PERSONALITY));
  drain();
  if (edit_codeplug.current_kind != C_PERSONALITY::KIND_CONVENTIONAL) {
    state.SkipWithError("no conventional personality selected");
    return;
  }
  std::uintmax_t bytes = 0;
  for (auto _ : state) bytes = m.Print(PRINT_SECTION::PERSONALITY);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["channels"] =
      static_cast<double>(edit_codeplug.conv_working_copy.conventional_personalities.GetRowCount());
}
BENCHMARK(BM_PrintConventionalChannels)->Unit(benchmark::kMillisecond);

// OK in the print window, the network forms to the printer, whose spooler is a socket that is
// listened on and never answers: until the message box stands.
void BM_PrintToASilentSpooler(benchmark::State& state) {
  MAIN m;
  const std::string socket_path = (m.program.Dir() / "silent.sock").string();
  const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  socket_path.copy(address.sun_path, sizeof address.sun_path - 1);
  if (bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(listening, 64) != 0) {
    state.SkipWithError("no socket to listen on");
    return;
  }
  setenv("CUPS_SERVER", socket_path.c_str(), 1);
  for (auto _ : state) {
    main_window->OpenWindow(W_PRINT_START);
    drain();
    auto* window = dynamic_cast<C_PRINT_START_WINDOW*>(ui_window_manager->First());
    if (!window) {
      state.SkipWithError("no print window");
      break;
    }
    window->Event(UI_EVENT(CMD_OK));
    drain();  // the print runs to its message inside
    if (m.display->boxes.empty()) {
      state.SkipWithError("no message");
      break;
    }
    m.display->boxes.clear();
  }
  unsetenv("CUPS_SERVER");
  close(listening);
}
BENCHMARK(BM_PrintToASilentSpooler)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
