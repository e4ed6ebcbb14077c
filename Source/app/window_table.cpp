/*
 * Holds the table that ties window numbers and names to the code that builds each window. Every
 * row gets its constructor from its kind and, for dialogs, from a second list searched by number.
 * The rows are shared and writable: lookups hand out references, and through these the rest of the
 * program records which window is open. A lookup that finds nothing yields the terminating row
 * instead of null, so callers test its fields.
 */
#include "app/window_table.h"

#include <cstdint>
#include <type_traits>

#include "app/app_context.h"
#include "app/config_window.h"
#include "app/error_list_window.h"
#include "app/file_dialogs.h"
#include "app/main_window.h"
#include "app/model_numbers_window.h"
#include "app/print_window.h"
#include "app/radio_info_window.h"
#include "app/radio_transfer_window.h"
#include "app/startup_window.h"
#include "app/window_factory.h"
#include "forms/conv_details_window.h"
#include "forms/define_grps_window.h"
#include "forms/find_field_window.h"
#include "forms/sdef_char_window.h"
#include "services/event_numbers.h"

namespace {

// A window built from its number, from its number and the forms' host or the context, or from the
// main window and its number.
template <class WINDOW>
std::unique_ptr<C_WINDOW> construct(const WINDOW_REQUEST& request) {
  // The first constructor that fits wins, so a class offering several gets the earliest in this
  // order. C_RADIO_DIALOG takes a number alone and falls through to the last branch.
  if constexpr (std::is_constructible_v<WINDOW, C_MAIN_WINDOW*, int>) {
    return std::make_unique<WINDOW>(request.main, request.number);
  } else if constexpr (std::is_constructible_v<WINDOW, int, C_FORM_HOST&>) {
    return std::make_unique<WINDOW>(request.number, request.context.forms);
  } else if constexpr (std::is_constructible_v<WINDOW, int, C_APP_CONTEXT&>) {
    return std::make_unique<WINDOW>(request.number, request.context);
  } else {
    return std::make_unique<WINDOW>(request.number);
  }
}

// The network and personality forms are the forms layer's, made by the context's form maker.
std::unique_ptr<C_WINDOW> construct_form(const WINDOW_REQUEST& request) {
  const FORM_WINDOW_MAKER maker = request.context.form_maker;
  return std::unique_ptr<C_WINDOW>(maker ? maker(request.context.forms, request.number) : nullptr);
}

std::unique_ptr<C_WINDOW> construct_row_details(const WINDOW_REQUEST& request) {
  return C_CONV_DETAILS_WINDOW::Open(request.number, request.context.forms);
}

std::unique_ptr<C_WINDOW> construct_define_groups(const WINDOW_REQUEST& request) {
  return C_DEFINE_GRPS_WINDOW::Open(request.number, request.context.forms);
}

std::unique_ptr<C_WINDOW> construct_startup(const WINDOW_REQUEST&) {
  // The window has already been handed to the window manager or deleted here, so null tells the
  // factory that nothing is left to attach.
  C_STARTUP_WINDOW::Open();
  return nullptr;
}

// The constructor of each dialog; the numbers missing here (W_FILE_NEW, W_PROGRAM_DEFAULT) open
// none.
constexpr struct {
  int number;
  WINDOW_CONSTRUCTOR construct;
} dialogs[] = {
    {W_PRINT_START, construct<C_PRINT_START_WINDOW>},
    {W_SDEF_CHAR, construct<C_SDEF_CHAR_WINDOW>},
    {W_CONFIGURE, construct<C_CONFIG_WINDOW>},
    {W_MODEL_NUMBERS, construct<C_MODEL_NUMBERS_WINDOW>},
    {W_ERROR_LIST, construct<C_ERROR_LIST_WINDOW>},
    {W_FIND_FIELD, construct<C_FIND_FIELD_WINDOW>},
    {W_STARTUP, construct_startup},
    {W_FILE_OPEN, C_FILE_OPEN_WINDOW::Open},
    {W_FILE_SAVE, C_FILE_SAVE_WINDOW::Open},
    {W_RADIO_DIALOG, construct<C_RADIO_DIALOG>},
    {W_RADIO_READ_ALL, C_RADIO_TRANSFER_WINDOW::Open},
    {W_RADIO_READ_NETWORK, C_RADIO_TRANSFER_WINDOW::Open},
    {W_RADIO_READ_PERSONALITY, C_RADIO_TRANSFER_WINDOW::Open},
    {W_RADIO_WRITE_NETWORK, C_RADIO_TRANSFER_WINDOW::Open},
    {W_RADIO_WRITE_PERSONALITY, C_RADIO_TRANSFER_WINDOW::Open},
    {W_RADIO_WRITE_ALL, C_RADIO_TRANSFER_WINDOW::Open},
    {W_RADIO_WRITE_UNCHECKED, C_RADIO_TRANSFER_WINDOW::Open},
    {W_RADIO_INFO, construct<C_RADIO_INFO_WINDOW>},
    {W_DEFINE_GRPS, construct_define_groups},
    {W_OPTION_BOARD_FILE_OPEN, construct<C_OPTION_BOARD_OPEN_WINDOW>},
};

// Kind decides first, so a form or row details window needs no entry in the dialog list; a dialog
// missing from that list gets null, and the factory then opens nothing.
constexpr WINDOW_CONSTRUCTOR constructor_of(int kind, int number) {
  if (kind == WINDOW_KIND::NETWORK_FORM || kind == WINDOW_KIND::PERSONALITY_FORM) return construct_form;
  if (kind == WINDOW_KIND::ROW_DETAILS) return construct_row_details;
  if (kind != WINDOW_KIND::DIALOG) return nullptr;
  for (const auto& dialog : dialogs) {
    if (dialog.number == number) return dialog.construct;
  }
  return nullptr;
}

WINDOW_ENTRY rows[WINDOW_TABLE_ROWS + 1] = {
#define KPV_WINDOW_ROW(constant, number, kind, name) \
  {WINDOW_KIND::kind, number, #name, {}, nullptr, constructor_of(WINDOW_KIND::kind, number)},
    KPV_WINDOWS(KPV_WINDOW_ROW)
#undef KPV_WINDOW_ROW
    {0, 0, nullptr, {}, nullptr},
};

// The terminating row, handed out clean every time so that no caller sees what another wrote.
WINDOW_ENTRY& terminating_row() {
  rows[WINDOW_TABLE_ROWS] = WINDOW_ENTRY{};
  return rows[WINDOW_TABLE_ROWS];
}

}  // namespace

WINDOW_ENTRY& window_table_row(int index) {
  if (index < 0 || index > WINDOW_TABLE_ROWS) return terminating_row();
  return rows[index];
}

WINDOW_ENTRY& window_table_find_by_name(const std::string& name) {
  // Rows numbered 0 are searched too, since only a missing name ends this walk.
  for (WINDOW_ENTRY& row : rows) {
    if (!row.name) break;
    if (name == row.name) return row;
  }
  return terminating_row();
}

WINDOW_ENTRY& window_table_find_by_number(int number) {
  for (WINDOW_ENTRY& row : rows) {
    if (row.number == 0) break;
    // Only the low 16 bits count: 85636 (20100 + 65536) finds the row of 20100.
    if (static_cast<std::int16_t>(row.number) == static_cast<std::int16_t>(number)) return row;
  }
  return terminating_row();
}

WINDOW_ENTRY& window_table_find_by_window(const C_WINDOW* window) {
  for (WINDOW_ENTRY& row : rows) {
    if (row.number == 0) break;
    // Without the null test, a null window would match the first row that has nothing open.
    if (window && row.open == window) return row;
  }
  return terminating_row();
}

const char* window_table_name(int number) {
  const char* name = window_table_find_by_number(number).name;
  // Callers can pass the result on as a string without checking for null.
  return name ? name : "";
}

WINDOW_ENTRY& C_WINDOW_TABLE_WALK::First() {
  index_ = 1;
  return rows[0];
}

WINDOW_ENTRY& C_WINDOW_TABLE_WALK::Next() {
  // With three rows, First gives row 0 and Next gives rows 1, 2 and then 3, the terminating one;
  // the index is then 4, and further calls stay on the terminating row without moving it. A walker
  // that skips First starts at row 0 with Next.
  if (index_ > WINDOW_TABLE_ROWS) return terminating_row();
  return rows[index_++];
}

void refresh_open_window(int number) {
  WINDOW_ENTRY& entry = window_table_find_by_number(number);
  // An unknown number needs no separate test, because the terminating row comes back with no open
  // window.
  if (entry.open) entry.open->Event(UI_EVENT(EVENT_REFRESH));
}
