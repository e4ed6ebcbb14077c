// Decode, full validation and encode of a maximal image: a radio family that holds 60
// personalities, filled as far as a radio's 0x4000-byte image allows, and filled as far as the
// image's 16-bit offsets reach (an image larger than any radio holds). Beside them: a copy of a
// whole document (again, and after a load), the step to the next personality as the main window takes it, and the
// references the figures are read against (a table-driven CRC-32 over the same image bytes,
// measured in the same run; the heap allocations of each operation; the memory a document holds).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/loaded_data.h"
#include "params/error_list.h"
#include "params/field_info.h"
#include "params/record_items.h"
#include "params/status.h"
#include "params/table_param.h"
#include "personality/conv_personality.h"
#include "personality/mpt_personality.h"
#include "platform/file_system.h"
#include "radio/codeplug_file.h"
#include "records/codeplug.h"
#include "records/model_table.h"
#include "records/radio_family.h"
#include "services/messages.h"
#include "support/document_builder.h"

// Every heap allocation of the program counts, with the bytes it holds.
namespace {
struct HEAP_TALLY {
  std::size_t allocations = 0;
  std::size_t live_bytes = 0;
};
HEAP_TALLY heap;
}  // namespace

void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  ++heap.allocations;
  heap.live_bytes += malloc_usable_size(p);
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  heap.live_bytes -= malloc_usable_size(p);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
// The library's own buffers take the form that answers null: it is paired with the same free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  void* p = std::malloc(size ? size : 1);
  if (!p) return nullptr;
  ++heap.allocations;
  heap.live_bytes += malloc_usable_size(p);
  return p;
}
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }

namespace {

class C_SILENT_PRESENTER : public MESSAGE_PRESENTER {
 public:
  bool Present(const std::string&, const std::string&, bool, bool) override { return true; }
};

// Gives every cell of a list a value the list takes: a cell that its list refuses (a value that
// must differ from the other rows', as the rows an append repeats do not) steps through its range
// from the value it holds to the first the list takes, as a user would enter one.
void make_rows_acceptable(C_TABLE_PARAM& table) {
  for (int row = 0; row < table.GetRowCount(); ++row) {
    for (int column = 0; column < table.Columns(); ++column) {
      const C_PARAM* cell = table.Cell(row, column);
      if (!cell || cell->IsText()) continue;
      int value = table.GetCellValue(row, column);
      if (table.TestCellValue(value, row, column, false) == STATUS_VALID) continue;
      int minimum = 0, maximum = 0, step = 1;
      table.GetCellRange(minimum, maximum, step, row, column, false);
      step = std::max(step, 1);
      for (long tried = 0; tried <= (static_cast<long>(maximum) - minimum) / step; ++tried) {
        value = value >= maximum - step + 1 ? minimum : value + step;
        if (table.TestCellValue(value, row, column, false) == STATUS_VALID) {
          table.SetCellValue(value, row, column);
          break;
        }
      }
    }
  }
}

struct MAXIMAL_IMAGE {
  std::vector<std::uint8_t> bytes;
  int target = 15;
  int rows_per_list = 0;
  int trunked = 0;
};

constexpr int FAMILY = 4;
constexpr int BAND_BASE_UNITS = 8060;  // 403 MHz, in 50 kHz units
constexpr int PERSONALITIES = 60;

// 60 personalities, the first `trunked` of them trunked, every list filled to `rows_per_list`
// rows or its capacity with values the list takes: a document that validates as a radio's does.
std::unique_ptr<C_CODEPLUG> maximal_document(int trunked, int rows_per_list) {
  radio_family = FAMILY;
  auto doc = std::make_unique<C_CODEPLUG>();
  doc->header.model_number.SetText(model_of_family(FAMILY));
  doc->header.SetVersion(15);
  doc->header.band_base.SetValue(BAND_BASE_UNITS);  // conventional channels count from it
  edit_codeplug.header.model_number.SetText(model_of_family(FAMILY));
  edit_codeplug.header.SetVersion(15);
  doc->directory.offsets.RefreshCapacity();
  doc->directory.count.SetMax(max_personalities(FAMILY));
  for (int i = 0; i < PERSONALITIES; ++i) {
    if (i < trunked) {
      doc->AddMptPersonality(0);
    } else {
      doc->AddConvPersonality(0);
    }
  }
  doc->directory.SetSelectedNumber(1);
  for (int i = 1; i <= PERSONALITIES; ++i) {
    doc->SelectPersonality(i);
    if (doc->current_kind == C_PERSONALITY::KIND_TRUNKED) {
      // The address book holds as many entries as it reserves.
      C_ADDRESS_BOOK& book = doc->mpt_working_copy.personality_data.address_book;
      book.table.SetReservedEntries(rows_per_list);
      book.max_number_of_entries.SetValue(rows_per_list);
      fill_lists(doc->mpt_working_copy, rows_per_list);
    } else {
      fill_lists(doc->conv_working_copy, rows_per_list);
    }
    C_PERSONALITY& personality = doc->current_kind == C_PERSONALITY::KIND_TRUNKED
                                     ? static_cast<C_PERSONALITY&>(doc->mpt_working_copy)
                                     : doc->conv_working_copy;
    for (int field = 0; field < NO_FIELD; ++field) {
      C_PARAM* item = find_field_by_number(field).kind == FIELD_KIND::TABLE ? personality.FindItem(field) : nullptr;
      if (C_TABLE_PARAM* table = item ? item->AsTable() : nullptr) make_rows_acceptable(*table);
    }
  }
  doc->SelectPersonality(1);
  doc->context.SetEncodeVersion(15);
  return doc;
}

MAXIMAL_IMAGE encode(C_CODEPLUG& doc, int trunked, int rows_per_list) {
  MAXIMAL_IMAGE m;
  m.rows_per_list = rows_per_list;
  m.trunked = trunked;
  const int size = C_RADIO_HEADER::LONG_SIZE + doc.PersonalityAreaSize(m.target, true);
  m.bytes.assign(static_cast<std::size_t>(size), 0);
  doc.EncodeImage(m.bytes.data(), m.bytes.size(), m.target);
  // The radio's own header says its version (and its check byte covers it).
  m.bytes[C_RADIO_HEADER::VERSION_OFFSET] = static_cast<std::uint8_t>(m.target - C_VERSION_PARAM::VERSION_BIAS);
  m.bytes[C_RADIO_HEADER::VERSION_OFFSET + 1] = 0;
  unsigned long sum = 0;
  for (int i = 0; i < C_RADIO_HEADER::LONG_SIZE - 1; ++i) sum += m.bytes[static_cast<std::size_t>(i)];
  m.bytes[C_RADIO_HEADER::LONG_SIZE - 1] = static_cast<std::uint8_t>(header_checksum_of(sum));
  return m;
}

// The largest number in [lo, hi] for which `fits` holds (fits(lo) is assumed).
template <class FITS>
int largest_fitting(int lo, int hi, FITS fits) {
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (fits(mid)) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

// The largest image within `limit` bytes behind the header: as many trunked personalities as fit
// (the others conventional), then every list filled to the same number of rows, as many as fit.
MAXIMAL_IMAGE largest_image(int limit) {
  auto fits = [limit](int trunked, int rows) {
    auto doc = maximal_document(trunked, rows);
    return doc->PersonalityAreaSize(15, true) <= limit;
  };
  const int trunked = largest_fitting(0, PERSONALITIES, [&](int t) { return fits(t, 0); });
  const int rows = largest_fitting(0, 1000, [&](int r) { return fits(trunked, r); });
  auto doc = maximal_document(trunked, rows);
  return encode(*doc, trunked, rows);
}

// The largest image a radio holds (0x4000 bytes behind the header).
const MAXIMAL_IMAGE& radio_sized_image() {
  static MAXIMAL_IMAGE image = largest_image(static_cast<int>(C_CODEPLUG::MAX_IMAGE));
  return image;
}

// The largest image the 16-bit sub-record offsets reach: more than a radio holds.
const MAXIMAL_IMAGE& full_lists_image() {
  static MAXIMAL_IMAGE image = largest_image(0xFFFF - C_RADIO_HEADER::LONG_SIZE);
  return image;
}

const MAXIMAL_IMAGE& maximal_image(const benchmark::State& state) {
  return state.range(0) == 0 ? radio_sized_image() : full_lists_image();
}

C_SILENT_PRESENTER silent;

// The reference: a table-driven CRC-32 (reflected, polynomial 0xEDB88320) over the image bytes.
std::uint32_t crc32(const std::vector<std::uint8_t>& bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

using CLOCK = std::chrono::steady_clock;

double microseconds_since(CLOCK::time_point start) {
  return std::chrono::duration<double, std::micro>(CLOCK::now() - start).count();
}

// The CRC-32 of the image in microseconds: the fastest of several runs of a batch, so that the
// reference is taken at the same load as the figure beside it.
double crc32_microseconds(const std::vector<std::uint8_t>& bytes) {
  constexpr int BATCH = 50;
  double best = 1e30;
  for (int run = 0; run < 20; ++run) {
    const auto start = CLOCK::now();
    for (int i = 0; i < BATCH; ++i) {
      std::uint32_t crc = crc32(bytes);
      benchmark::DoNotOptimize(crc);
    }
    best = std::min(best, microseconds_since(start) / BATCH);
  }
  return best;
}

void BM_Crc32Reference(benchmark::State& state) {
  const MAXIMAL_IMAGE& image = maximal_image(state);
  for (auto _ : state) {
    std::uint32_t crc = crc32(image.bytes);
    benchmark::DoNotOptimize(crc);
  }
  state.counters["image_bytes"] = static_cast<double>(image.bytes.size());
}

// The per-iteration figures that the library's own timing does not give: the wall time of the
// loop against the CRC-32 of the same bytes measured right after it, and the allocations.
class C_LOOP_TALLY {
 public:
  void Start() {
    allocations_ = heap.allocations;
    start_ = CLOCK::now();
  }
  void Report(benchmark::State& state, const MAXIMAL_IMAGE& image) {
    const double elapsed = microseconds_since(start_);
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["allocations"] = static_cast<double>(heap.allocations - allocations_) / iterations;
    const double crc = crc32_microseconds(image.bytes);
    state.counters["crc32_us"] = crc;
    state.counters["x_crc32"] = elapsed / iterations / crc;
  }

 private:
  std::size_t allocations_ = 0;
  CLOCK::time_point start_;
};

void BM_DecodeMaximalImage(benchmark::State& state) {
  set_message_presenter(&silent);
  const MAXIMAL_IMAGE& image = maximal_image(state);
  auto doc = std::make_unique<C_CODEPLUG>();
  C_LOOP_TALLY tally;
  tally.Start();
  for (auto _ : state) {
    clear_decode_abort();
    clear_personality_overflow();
    edit_codeplug.header.SetVersion(image.target);
    doc->DecodeImage(image.bytes.data(), image.bytes.size());
    if (decode_aborted()) state.SkipWithError(decode_abort_reason().c_str());
  }
  tally.Report(state, image);
  state.counters["image_bytes"] = static_cast<double>(image.bytes.size());
  state.counters["personalities"] = doc->PersonalityCount();
  state.counters["rows_per_list"] = image.rows_per_list;
  state.counters["trunked"] = image.trunked;
}

void BM_ValidateMaximalImage(benchmark::State& state) {
  set_message_presenter(&silent);
  const MAXIMAL_IMAGE& image = maximal_image(state);
  auto doc = std::make_unique<C_CODEPLUG>();
  clear_decode_abort();
  doc->DecodeImage(image.bytes.data(), image.bytes.size());
  C_ERROR_LIST list;
  C_LOOP_TALLY tally;
  tally.Start();
  for (auto _ : state) {
    list.Clear();
    benchmark::DoNotOptimize(doc->Validate(&list));
  }
  tally.Report(state, image);
  state.counters["invalid_fields"] = list.Count();
}

void BM_EncodeMaximalImage(benchmark::State& state) {
  set_message_presenter(&silent);
  const MAXIMAL_IMAGE& image = maximal_image(state);
  auto doc = std::make_unique<C_CODEPLUG>();
  clear_decode_abort();
  doc->DecodeImage(image.bytes.data(), image.bytes.size());
  doc->context.SetEncodeVersion(image.target);
  std::vector<std::uint8_t> out(image.bytes.size());
  C_LOOP_TALLY tally;
  tally.Start();
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0);
    if (!doc->EncodeImage(out.data(), out.size(), image.target)) state.SkipWithError("buffer too small");
  }
  tally.Report(state, image);
}

// A document holding the image, decoded into a new document.
std::unique_ptr<C_CODEPLUG> decoded_document(const MAXIMAL_IMAGE& image) {
  auto doc = std::make_unique<C_CODEPLUG>();
  clear_decode_abort();
  clear_personality_overflow();
  edit_codeplug.header.SetVersion(image.target);
  doc->DecodeImage(image.bytes.data(), image.bytes.size());
  return doc;
}

// The copy the program makes again and again (after an edit, before a save or a transfer): the
// target holds the last copy of the same document, whose personalities have not changed since.
void BM_CopyWholeDocument(benchmark::State& state) {
  set_message_presenter(&silent);
  const MAXIMAL_IMAGE& image = maximal_image(state);
  auto from = decoded_document(image);
  auto to = std::make_unique<C_CODEPLUG>();
  *to = *from;
  C_LOOP_TALLY tally;
  tally.Start();
  for (auto _ : state) *to = *from;
  tally.Report(state, image);
  state.counters["personalities"] = to->PersonalityCount();
}

// The copy after a load: every personality of the source is new to the target. The target takes
// two documents of the same image in turn.
void BM_CopyNewDocument(benchmark::State& state) {
  set_message_presenter(&silent);
  const MAXIMAL_IMAGE& image = maximal_image(state);
  std::array<std::unique_ptr<C_CODEPLUG>, 2> from = {decoded_document(image), decoded_document(image)};
  auto to = std::make_unique<C_CODEPLUG>();
  *to = *from[1];
  std::size_t turn = 0;
  C_LOOP_TALLY tally;
  tally.Start();
  for (auto _ : state) *to = *from[turn ^= 1];
  tally.Report(state, image);
  state.counters["personalities"] = to->PersonalityCount();
}

// The main window's step to the next personality: the edited document selects it, and the
// reference document takes a copy of the edited one. From the last personality the step goes
// back to the first.
void BM_StepPersonality(benchmark::State& state) {
  set_message_presenter(&silent);
  const MAXIMAL_IMAGE& image = maximal_image(state);
  clear_decode_abort();
  clear_personality_overflow();
  edit_codeplug.header.SetVersion(image.target);
  edit_codeplug.DecodeImage(image.bytes.data(), image.bytes.size());
  reference_codeplug = edit_codeplug;
  C_LOOP_TALLY tally;
  tally.Start();
  for (auto _ : state) {
    const int next = edit_codeplug.SelectedNumber() % edit_codeplug.PersonalityCount() + 1;
    edit_codeplug.SelectPersonality(next);
    reference_codeplug = edit_codeplug;
  }
  tally.Report(state, image);
  state.counters["personalities"] = edit_codeplug.PersonalityCount();
  edit_codeplug.Reset();
  reference_codeplug.Reset();
}

// The heap a document holds once it has decoded the image (the two documents of the program hold
// about twice that), and the resident memory of this process at that point.
long resident_kilobytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
  }
  std::fclose(status);
  return kb;
}

void BM_DocumentMemory(benchmark::State& state) {
  set_message_presenter(&silent);
  const MAXIMAL_IMAGE& image = maximal_image(state);
  std::size_t held = 0;
  for (auto _ : state) {
    // The personalities' storage kept from earlier documents goes back to the heap first, so
    // that the document's own is counted.
    C_RECYCLED_STORAGE<C_MPT_PERSONALITY>::Release();
    C_RECYCLED_STORAGE<C_CONV_PERSONALITY>::Release();
    const std::size_t before = heap.live_bytes;
    auto doc = decoded_document(image);
    held = heap.live_bytes - before + sizeof(C_CODEPLUG);
    benchmark::DoNotOptimize(doc.get());
  }
  state.counters["document_kb"] = static_cast<double>(held) / 1024.0;
  state.counters["personality_kb"] = static_cast<double>(held) / 1024.0 / PERSONALITIES;
  clear_decode_abort();
  clear_personality_overflow();
  edit_codeplug.header.SetVersion(image.target);
  edit_codeplug.DecodeImage(image.bytes.data(), image.bytes.size());
  reference_codeplug = edit_codeplug;
  state.counters["process_rss_kb"] = static_cast<double>(resident_kilobytes());
  edit_codeplug.Reset();
  reference_codeplug.Reset();
}

// The image decoded into edit_codeplug as a load decodes it.
const MAXIMAL_IMAGE& load_image(const MAXIMAL_IMAGE& image) {
  set_message_presenter(&silent);
  clear_decode_abort();
  clear_personality_overflow();
  edit_codeplug.header.SetVersion(image.target);
  edit_codeplug.DecodeImage(image.bytes.data(), image.bytes.size());
  return image;
}

// A save of the image as a complete codeplug file, as File Save makes it: encoded, read back as
// File Open reads it, then put in the file's place through a temporary file (written, synced,
// renamed).
void BM_SaveLargestImage(benchmark::State& state) {
  edit_codeplug.context.SetEncodeVersion(load_image(maximal_image(state)).target);
  char directory[] = "/tmp/kpv-save-bench-XXXXXX";
  if (!mkdtemp(directory)) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::string path = std::string(directory) + "/largest.rad";
  for (auto _ : state) {
    if (save_codeplug_file(posix_file_system(), path, FILE_TYPE::COMPLETE, &edit_codeplug, "largest image") != 0) {
      state.SkipWithError("the save failed");
    }
  }
  std::remove(path.c_str());
  rmdir(directory);
  state.counters["personalities"] = edit_codeplug.PersonalityCount();
}

// Argument 0: the largest image a radio holds; 1: the largest the offsets reach, which no radio
// holds and no save is measured with.
BENCHMARK(BM_Crc32Reference)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeMaximalImage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValidateMaximalImage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeMaximalImage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyWholeDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyNewDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepPersonality)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DocumentMemory)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(3);
BENCHMARK(BM_SaveLargestImage)->Arg(0)->Unit(benchmark::kMillisecond);

// With --write-largest FILE: writes the largest image a radio holds as a complete codeplug file
// (for measuring the program with it loaded) instead of running the benchmarks. The image is
// loaded and checked as the program loads a radio's, and saved as the program saves it: a file
// that opens as a complete image, valid and ready to edit, at the image's own version.
int write_largest(const char* path) {
  const MAXIMAL_IMAGE& image = load_image(radio_sized_image());
  if (decode_aborted()) {
    std::fprintf(stderr, "the largest image does not decode: %s\n", decode_abort_reason().c_str());
    return 1;
  }
  check_loaded_data(edit_codeplug, reference_codeplug, LOADED::COMPLETE, image.target);
  if (!edit_codeplug.context.CompleteLoaded() || !edit_codeplug.context.CompleteValid()) {
    C_ERROR_LIST invalid;
    edit_codeplug.HeaderValid(&invalid);
    for (int n = 1; n <= edit_codeplug.PersonalityCount(); ++n) {
      edit_codeplug.SelectPersonality(n);
      edit_codeplug.directory.Validate(false, &invalid);
    }
    std::fprintf(stderr, "the largest image is not valid:");
    for (const C_ERROR_ENTRY& entry : invalid.Entries()) std::fprintf(stderr, " %s", find_field_by_number(entry.Field()).name);
    std::fprintf(stderr, "\n");
    return 1;
  }
  edit_codeplug.context.SetEncodeVersion(image.target);
  return save_codeplug_file(posix_file_system(), path, FILE_TYPE::COMPLETE, &edit_codeplug, "largest image") == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-largest") == 0) return write_largest(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
