// The forms' end-to-end test program: opens the form of a window number on the terminal, runs
// until it is closed, and writes the value the reference document then holds for one field (a
// table's rows, cell by cell) into a file.
//
//   kpv_test_form <window file> <window number> <field name> <result file> [<kind> [<setting>...]]
//
// Without a kind the form opens over the default documents. With "trunked" or "conventional" both
// documents hold one personality of that kind, of a family-4 radio at codeplug version 15, as a
// load leaves them; each setting NAME=value then sets a field of it first. A list's setting gives
// its rows, separated by '/', each of its cells (a text or a value) separated by ','.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "forms/data_window.h"
#include "forms/form_host.h"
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
#include "platform/terminal_locale.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "support/document_setup.h"

namespace {

constexpr int FAMILY = 4;

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

void set_cell(C_TABLE_PARAM& table, int row, int column, const std::string& text) {
  const C_PARAM* cell = table.Cell(row, column);
  if (cell && cell->IsText()) {
    table.SetCellText(text, row, column);
  } else {
    table.SetCellValue(std::atoi(text.c_str()), row, column);
  }
}

// Sets a field of the edit document from "NAME=value"; false when no item takes it.
bool apply_setting(const std::string& setting) {
  const std::size_t equals = setting.find('=');
  if (equals == std::string::npos) return false;
  C_PARAM* item = find_field_by_name("WFI_" + setting.substr(0, equals)).edit_item;
  if (!item) return false;
  const std::string value = setting.substr(equals + 1);
  if (C_TABLE_PARAM* table = item->AsTable()) {
    for (const std::string& row : split(value, '/')) {
      if (table->InsertRow(-1) == 0) return false;
      const int r = table->GetRowCount() - 1;
      const std::vector<std::string> cells = split(row, ',');
      for (std::size_t c = 0; c < cells.size() && static_cast<int>(c) < table->Columns(); ++c) {
        set_cell(*table, r, static_cast<int>(c), cells[c]);
      }
    }
  } else if (item->IsText()) {
    item->SetText(value);
  } else {
    item->SetValue(std::atoi(value.c_str()));
  }
  return true;
}

// Both documents hold one personality of a kind, selected, with the settings applied.
bool load_document(const std::string& kind, char** settings, int count) {
  if (kind != "trunked" && kind != "conventional") return false;
  radio_family = FAMILY;
  set_up_document(edit_codeplug, FAMILY, 15, kind == "trunked" ? "T" : "C");
  prepare_field_dictionary();
  for (int i = 0; i < count; ++i) {
    if (!apply_setting(settings[i])) return false;
  }
  reference_codeplug = edit_codeplug;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  use_environment_locale();
  if (argc < 5 || !isatty(STDIN_FILENO)) {
    std::fprintf(stderr,
                 "usage: kpv_test_form <window file> <window number> <field name> <result file> "
                 "[trunked|conventional [NAME=value...]], in a terminal\n");
    return 2;
  }
  if (argc > 5 && !load_document(argv[5], argv + 6, argc - 6)) {
    std::fprintf(stderr, "kpv_test_form: the document cannot be set up\n");
    return 2;
  }
  auto display = std::make_unique<UI_TERMINAL_DISPLAY>();
  if (!display->Ok()) return 1;
  std::ofstream result(argv[4]);
  {
    C_FORM_HOST host;  // the form stands alone; the host outlives it
    UI_APPLICATION application(std::move(display), argv[0]);
    UI_ERROR_SYSTEM reporter;
    ui_set_default_storage(std::make_unique<C_DATA_FILE>(argv[1]));
    register_form_functions();
    load_field_prompts();
    auto* form = new C_DATA_WINDOW(std::atoi(argv[2]), host);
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
