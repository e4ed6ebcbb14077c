// The forms' end-to-end test program: opens the form of a window number on the terminal over the
// default documents, runs until it is closed, and writes the value the reference document then
// holds for one field (a table's rows, cell by cell) into a file.
//
//   kpv_test_form <window file> <window number> <field name> <result file>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "forms/data_window.h"
#include "forms/field_editor.h"
#include "forms/field_prompts.h"
#include "kit/application.h"
#include "kit/data_file.h"
#include "kit/error_system.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/terminal_display.h"
#include "kit/window_manager.h"
#include "params/param.h"
#include "params/table_param.h"
#include "records/codeplug.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  if (argc < 5 || !isatty(STDIN_FILENO)) {
    std::fprintf(stderr, "usage: kpv_test_form <window file> <window number> <field name> <result file>, in a terminal\n");
    return 2;
  }
  auto display = std::make_unique<UI_TERMINAL_DISPLAY>();
  if (!display->Ok()) return 1;
  std::ofstream result(argv[4]);
  {
    UI_APPLICATION application(std::move(display), argv[0]);
    UI_ERROR_SYSTEM reporter;
    ui_set_default_storage(std::make_unique<C_DATA_FILE>(argv[1]));
    register_form_functions();
    load_field_prompts();
    auto* form = new C_DATA_WINDOW(std::atoi(argv[2]));
    if (form->failed) {
      delete form;
      result << "not loaded\n";
      return 1;
    }
    application.windowManager->Center(form);
    application.windowManager->Add(form);
    UI_EVENT event;
    while (application.eventManager->Get(event, true) == 0) {
      if (application.windowManager->Event(event) == S_NO_OBJECT) break;
      if (!application.windowManager->First()) break;
    }
    const C_FIELD_INFO& entry = find_field_by_name(std::string("WFI_") + argv[3]);
    if (C_TABLE_PARAM* table = entry.reference_item ? entry.reference_item->AsTable() : nullptr) {
      // A table: its row count, then a line a row of its cells (texts or values) between bars.
      result << "rows=" << table->GetRowCount() << "\n";
      for (int r = 0; r < table->GetRowCount(); ++r) {
        for (int c = 0; c < table->Columns(); ++c) {
          const C_PARAM* cell = table->Cell(r, c);
          result << (c ? "|" : "") << (!cell ? std::string() : cell->IsText() ? cell->GetText() : std::to_string(cell->GetValue()));
        }
        result << "\n";
      }
    } else {
      result << "value=" << (entry.reference_item ? entry.reference_item->GetValue() : -1) << "\n";
    }
    ui_set_default_storage(nullptr);
  }
  return 0;
}
