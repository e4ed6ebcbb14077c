// The table widget on the address book at its capacity: drawing a full viewport (each record filled
// from its row by the table field editor) and sorting the book as its Sort button does, with the
// redraw that follows.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/data_window.h"
#include "forms/form_host.h"
#include "forms/field_editor.h"
#include "forms/field_prompts.h"
#include "kit/application.h"
#include "kit/data_file.h"
#include "kit/display.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/table.h"
#include "kit/window_manager.h"
#include "params/address_book_table.h"
#include "params/field_info.h"
#include "records/codeplug.h"
#include "records/model_table.h"
#include "records/radio_family.h"
#include "services/event_numbers.h"
#include "services/window_numbers.h"

namespace {

constexpr int FAMILY = 4;

// The first row of the model table with the family wins; a family with no row gives an empty
// string, which the caller stores as the model number unchecked.
std::string model_of_family(int family) {
  for (int i = 0; i < MODEL_TABLE_ROWS; ++i) {
    if (model_info_at(i).family == family) return model_info_at(i).model_number;
  }
  return "";
}

// The address book's form over a trunked personality whose book holds every entry it can, named
// in no order.
struct BOOK_FORM {
  BOOK_FORM() {
    auto screen = std::make_unique<UI_HEADLESS_DISPLAY>(100, 40);
    // The raw pointer is taken before the move, since the application owns the screen from then
    // on; it is valid only until application is reset.
    display = screen.get();
    application = std::make_unique<UI_APPLICATION>(std::move(screen), "/usr/bin/kpv");
    ui_set_default_storage(std::make_unique<C_DATA_FILE>(std::string(KPV_LANGUAGE_DIR) + "/w_dealer.en"));
    register_form_functions();
    radio_family = FAMILY;
    edit_codeplug.header.model_number.SetText(model_of_family(FAMILY));
    edit_codeplug.header.SetVersion(15);
    edit_codeplug.directory.offsets.RefreshCapacity();
    edit_codeplug.AddMptPersonality(0);
    edit_codeplug.directory.SetSelectedNumber(0);
    edit_codeplug.SelectPersonality(1);
    load_field_prompts();
    book = static_cast<C_ADDRESS_BOOK_TABLE*>(find_field_by_number(FIELD::ADDRESS_BOOK).edit_item->AsTable());
    // The table's own row limit sets the size: the same figure goes into the entries field, the
    // reservation and the loop below, so the three agree.
    const int entries = book->RowLimit();
    find_field_by_number(FIELD::MAX_NUMBER_OF_ENTRIES).edit_item->SetValue(entries);
    book->SetReservedEntries(entries);
    for (int r = 0; r < entries; ++r) {
      // The cells are written at row r straight afterwards, so the loop counts on each new row
      // landing at the end.
      book->InsertRow(-1);
      book->SetCellText(std::to_string(1000 + r), r, 0);
      // 37 and 101 share no factor, so the first 101 rows get different numbers in a scattered
      // order: rows 0 to 3 are named 0, 37, 74 and 10. Row 101 would repeat 0.
      book->SetCellText("NAME " + std::to_string((r * 37) % 101), r, 1);
    }
    // Copied once the book is full, so both documents hold the same data when the form opens.
    reference_codeplug = edit_codeplug;
    form = new C_DATA_WINDOW(W_ADDRESS_BOOK, host);
    window_opening = true;
    application->windowManager->Add(form);
    window_opening = false;
    Drain();
    // Null when no table is bound to the field; both benchmarks test for it before they use the
    // table.
    table = dynamic_cast<UIW_TABLE*>(find_field_by_number(FIELD::ADDRESS_BOOK).bound_object);
    display->Refresh();
  }
  // The application goes first, while the host and the default storage still exist; display is
  // dangling after that.
  ~BOOK_FORM() {
    application.reset();
    ui_set_default_storage(nullptr);
  }
  void Drain() {
    UI_EVENT event;
    while (application->eventManager->Get(event, false) == 0) application->windowManager->Event(event);
  }
  C_FORM_HOST host;  // the form stands alone; the host outlives it
  UI_HEADLESS_DISPLAY* display;
  std::unique_ptr<UI_APPLICATION> application;
  C_ADDRESS_BOOK_TABLE* book = nullptr;
  C_DATA_WINDOW* form = nullptr;
  UIW_TABLE* table = nullptr;
};

void BM_DrawAddressBookViewport(benchmark::State& state) {
  BOOK_FORM forms;
  // With fewer rows than the viewport shows, the draw would cover less than a full screen of
  // records.
  if (!forms.table || forms.book->GetRowCount() < forms.table->VisibleRecords()) {
    state.SkipWithError("the address book did not fill its viewport");
    return;
  }
  forms.table->SetCurrentRecord(forms.book->GetRowCount() / 2);
  for (auto _ : state) {
    forms.table->Redisplay();
    forms.display->Refresh();
    benchmark::DoNotOptimize(forms.display->grid.At(10, 10));
  }
  state.counters["rows"] = forms.book->GetRowCount();
  state.counters["records_shown"] = forms.table->VisibleRecords();
}
BENCHMARK(BM_DrawAddressBookViewport)->Unit(benchmark::kMicrosecond);

void BM_SortAddressBook(benchmark::State& state) {
  BOOK_FORM forms;
  if (!forms.table) {
    state.SkipWithError("the address book did not open");
    return;
  }
  // Kept from before the first sort, so that every iteration can start from the same unsorted
  // names.
  std::vector<std::string> names;
  for (int r = 0; r < forms.book->GetRowCount(); ++r) names.push_back(forms.book->GetCellText(r, 1));
  for (auto _ : state) {
    // Putting the names back is left out of the measured time. Only column 1 is rewritten.
    state.PauseTiming();
    for (int r = 0; r < forms.book->GetRowCount(); ++r) forms.book->SetCellText(names[static_cast<std::size_t>(r)], r, 1);
    forms.table->SetCurrentRecord(0);
    state.ResumeTiming();
    // Sent straight to the table instead of through the queue, so the timed part is the handling
    // of this event and the refresh.
    forms.table->Event(UI_EVENT(EVENT_SORT_ROWS));
    forms.display->Refresh();
  }
  state.counters["rows"] = forms.book->GetRowCount();
}
BENCHMARK(BM_SortAddressBook)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
