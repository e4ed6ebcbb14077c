// The kit's drawing on the headless display: a full redraw of a 100 x 30 screen holding a form of
// 60 fields and a table of 20 visible records, and one keystroke in a field with its redraw.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "kit/application.h"
#include "kit/combo_box.h"
#include "kit/display.h"
#include "kit/menu.h"
#include "kit/number_field.h"
#include "kit/prompt.h"
#include "kit/string_field.h"
#include "kit/table.h"
#include "kit/window.h"
#include "kit/window_manager.h"

namespace {

// Builds one fixed screen and times two ways of drawing it on a headless display. Each benchmark
// constructs its own FORM_SCREEN before its loop, so building the form and the table stays out of
// the timing. The loops then go through the display or the window manager that the screen's
// application owns. Table contents come from fill_record, which computes them from the record
// number instead of reading stored data.
constexpr int RECORDS = 200;

// Fills the table's template from the record drawn, as the program's table editor does.
int fill_record(UI_WINDOW_OBJECT* record, UI_EVENT& event, int ccode) {
  // Other codes pass through unchanged. The columns are reached by position, so they must stay in
  // the order in which the constructor adds them to the record: integer, string, integer. Record 9
  // gives 1009, "Record 9" and 2.
  if (ccode != S_TABLE_RECORD_DRAWN) return ccode;
  UI_WINDOW_OBJECT* column = record->First();
  column->SetValue(1000 + event.data);
  column->Next()->SetText("Record " + std::to_string(event.data));
  column->Next()->Next()->SetValue(event.data % 7);
  return ccode;
}

template <typename T>
T* place(UI_WINDOW_OBJECT* parent, int left, int top, int width, T* object) {
  // Edges are inclusive, hence the - 1: left 8 and width 11 give a right edge of 18.
  object->relative = {left, top, left + width - 1, top};
  parent->Add(object);
  return object;
}

// The screen: a maximised form with 60 fields in three columns beside a table of 20 records.
struct FORM_SCREEN {
  FORM_SCREEN() {
    auto screen = std::make_unique<UI_HEADLESS_DISPLAY>(100, 30);
    // Taken before the move, which leaves the unique_ptr empty; the pointer is valid only as long
    // as the application that receives the display.
    display = screen.get();
    application = std::make_unique<UI_APPLICATION>(std::move(screen), "/usr/bin/kpv");
    auto* window = new UIW_WINDOW(0, 0, 100, 30);
    window->woStatus |= WOS_MAXIMIZED;
    auto* title = new UIW_TITLE();
    title->text = "Form of sixty fields";
    window->Add(title);
    for (int i = 0; i < 60; ++i) {
      // Field 45 lands at left 40, row 5. Its entry part spans columns 48 to 58, clear of the
      // table at 61.
      const int left = (i / 20) * 20, top = i % 20;
      auto* prompt = place(window, left, top, 7, new UIW_PROMPT());
      prompt->text = "Field" + std::to_string(i);
      UI_WINDOW_OBJECT* field = nullptr;
      // Twenty fields of each kind; as 20 is not a multiple of 3, the kinds also differ across a
      // row.
      switch (i % 3) {
        case 0: {
          auto* string_field = new UIW_STRING(left + 8, top, 11, "text " + std::to_string(i), 20);
          window->Add(string_field);
          field = string_field;
          break;
        }
        case 1: {
          auto* integer = place(window, left + 8, top, 11, new UIW_INTEGER(0, 0, 11, "0..9999"));
          integer->SetValue(i * 11);
          field = integer;
          break;
        }
        default: {
          auto* combo = place(window, left + 8, top, 11, new UIW_COMBO_BOX());
          for (int k = 0; k < 4; ++k) combo->Add(new UIW_POP_UP_ITEM("Item " + std::to_string(k), k, 0));
          combo->SetCurrentChild(combo->First());
          field = combo;
          break;
        }
      }
      if (i == 0) first_field = field;
    }
    auto* table = new UIW_TABLE();
    // Rows 0 to 20 make 21: one for the header and 20 for records, out of the 200 set below.
    table->relative = {61, 0, 96, 20};
    table->userFunction = fill_record;
    auto* header = new UIW_TABLE_HEADER();
    header->relative = {0, 0, 34, 0};
    for (const auto& [left, text] : {std::pair{0, "Number"}, std::pair{8, "Name"}, std::pair{24, "Kind"}}) {
      place(header, left, 0, 7, new UIW_PROMPT())->text = text;
    }
    table->Add(header);
    auto* record = new UIW_TABLE_RECORD();
    record->relative = {0, 0, 34, 0};
    place(record, 0, 0, 7, new UIW_INTEGER(0, 0, 7, "0..99999"));
    record->Add(new UIW_STRING(8, 0, 15, "", 20));
    place(record, 24, 0, 8, new UIW_INTEGER(0, 0, 8, "0..9"));
    table->Add(record);
    window->Add(table);
    table->SetRecordCount(RECORDS);
    application->windowManager->Add(window);
    // Field 0 is a string field, so the keys sent to the window manager edit text.
    window->MakeCurrent(first_field);
    display->Refresh();
  }
  ~FORM_SCREEN() { application.reset(); }
  UI_HEADLESS_DISPLAY* display;
  std::unique_ptr<UI_APPLICATION> application;
  UI_WINDOW_OBJECT* first_field = nullptr;
};

void FullRedraw(benchmark::State& state) {
  FORM_SCREEN screen;
  for (auto _ : state) {
    // Nothing on the screen changes between runs, so the whole of it is asked for again before
    // each refresh.
    screen.display->RedrawAll();
    screen.display->Refresh();
    benchmark::DoNotOptimize(screen.display->grid.At(50, 15));
  }
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMicrosecond);

void KeystrokeInAField(benchmark::State& state) {
  FORM_SCREEN screen;
  UI_EVENT letter(E_KEY);
  letter.key = 'a';
  const UI_EVENT backspace(L_BACKSPACE);
  bool typed = false;
  for (auto _ : state) {
    // Letter and backspace alternate, so the text goes between two lengths instead of growing with
    // the iterations; the reported time averages both keys.
    screen.application->windowManager->Event(typed ? backspace : letter);
    screen.display->Refresh();
    typed = !typed;
    benchmark::DoNotOptimize(screen.display->grid.At(10, 1));
  }
}
BENCHMARK(KeystrokeInAField)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
