/*
 * Builds the radio information window from the loaded codeplug, the model table and two version
 * strings kept globally. The constructor opens the radio link, finds the eleven display fields,
 * pings the radio and only then attaches the window to the main window. Fill then writes one text
 * into each field, most of them made by the free functions here, which need no window. The link
 * stays open for the window's lifetime and the destructor closes it.
 */
#include "app/radio_info_window.h"

#include <algorithm>
#include <cstdio>

#include "services/error_status.h"
#include "app/main_window.h"
#include "services/messages.h"
#include "app/window_factory.h"
#include "kit/commands.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "records/model_table.h"
#include "radio/radio_image.h"
#include "radio/radio_protocol.h"
#include "radio/serial_link.h"
#include "records/codeplug.h"
#include "services/message_numbers.h"

namespace {

// The display fields in the order of fields_.
constexpr const char* FIELD_NAMES[11] = {
    "WFD_MODEL_NUMBER", "WFD_CP_VER",      "WFD_SERIAL_NUMBER", "WFD_SW_VER",    "WFD_ESN",         "WFD_CODEPLUG_PART_NO",
    "WFD_DESCRIPTION",  "WFD_RAD_POWER",   "WFD_TX_FREQ",       "WFD_RX_FREQ",   "WFD_OPTION_BOARD"};
// These values index fields_, so they must keep the order of FIELD_NAMES; a mismatch would put a
// text in the wrong field without any error.
enum { MODEL, CP_VER, SERIAL, SW_VER, ESN, PART_NO, DESCRIPTION, POWER, TX, RX, OPTION_BOARD };

constexpr int HZ_PER_MHZ = 1000000;

}  // namespace

std::string radio_esn_text(const C_CODEPLUG& document) {
  const C_RADIO_HEADER& header = document.header;
  // Joins two 16-bit halves into one number: high 1 and low 2 give 65538. The high half is widened
  // before it is multiplied, since from 32768 up the product exceeds a 32-bit int.
  const long low = static_cast<long>(header.ident3_high.GetValue()) * 65536 + header.ident3_low.GetValue();
  char text[64];
  // The precisions pad with zeros but do not cut longer numbers: 8, 3 and 65538 give
  // "008/03/065538".
  std::snprintf(text, sizeof text, "%.3ld/%.2ld/%.6ld", static_cast<long>(header.ident1.GetValue()),
                static_cast<long>(header.ident2.GetValue()), low);
  return text;
}

std::string radio_model_description(const std::string& model_number) {
  const MODEL_INFO& model = model_info_find(model_number);
  // The models share one description, which the window shows in its own language.
  std::string text = *model.description ? message_text(MSG_MODEL_DESCRIPTION) : std::string();
  text += message_text(model.option_class == 1 ? MSG_OPTION_TEXT : MSG_NO_OPTION_TEXT);
  if (model.description_class != 0) {
    // The option class chooses the wording here a second time, but only for a model with a nonzero
    // description class.
    text += message_text(model.option_class == 1 ? MSG_DESCRIPTION_TEXT : MSG_DESCRIPTION_OTHER);
  } else {
    text += message_text(MSG_NO_DESCRIPTION_TEXT);
  }
  return text + ".";
}

std::string radio_power_text(const std::string& model_number) {
  const MODEL_INFO& model = model_info_find(model_number);
  return std::to_string(model.power_low) + " - " + std::to_string(model.power_high);
}

std::string radio_frequency_text(const std::string& model_number, bool transmit) {
  const MODEL_INFO& model = model_info_find(model_number);
  const int low = transmit ? model.tx_low : model.rx_low;
  const int high = transmit ? model.tx_high : model.rx_high;
  // Whole megahertz only: the division drops the rest, so 469995000 shows as 469.
  return std::to_string(low / HZ_PER_MHZ) + "-" + std::to_string(high / HZ_PER_MHZ);
}

std::string radio_option_board_text(C_CODEPLUG& document) {
  C_MENU_OPTIONS& menu = document.directory.radio_wide.mobile_parameters.menu_options;
  if (!menu.offset_a1.IsPresent()) return format_message(message_text(MSG_NO_OPTION_BOARD), {});
  const C_OPTION_BOARD_DATA& board = menu.option_board_data;
  // The field stands behind its prompt: the size alone.
  return format_message(message_text(MSG_OPTION_BOARD_SIZE),
                        {static_cast<long>(board.columns.GetValue()), static_cast<long>(board.rows.GetValue())});
}

C_RADIO_INFO_WINDOW::C_RADIO_INFO_WINDOW(C_MAIN_WINDOW* main, int number) : C_MAIN_CHILD_WINDOW(main, number) {
  if (!open_configured_radio_link()) {
    failed = 1;
    return;
  }
  if (!CheckLoaded()) return;
  for (int i = 0; i < 11; ++i) {
    fields_[i] = FindChild(FIELD_NAMES[i]);
    if (!PartsFound(fields_[i])) return;
  }
  // Cleared first so that an error left by earlier work is not shown as the reason for a failed
  // ping.
  error_status.Clear();
  if (!radio_protocol || radio_protocol->Ping() != 1) {
    error_status.Show();
    failed = 1;
    return;
  }
  main_->AttachOpenChild(this, number, true);
}

C_RADIO_INFO_WINDOW::~C_RADIO_INFO_WINDOW() {
  // Runs also after the constructor gave up early, because it marks the window failed and returns
  // instead of throwing.
  close_radio_link();
}

// Uses the fields without a null test, so it relies on the constructor having found all of them.
void C_RADIO_INFO_WINDOW::Fill() {
  const C_RADIO_HEADER& header = edit_codeplug.header;
  const std::string model = header.ModelNumber();
  fields_[MODEL]->SetText(model);
  fields_[SERIAL]->SetText(header.serial_number.GetText());
  fields_[SW_VER]->SetText(radio_software_version);
  fields_[CP_VER]->SetText(radio_codeplug_version);
  fields_[ESN]->SetText(radio_esn_text(edit_codeplug));
  fields_[PART_NO]->SetText(header.info_text.GetText());
  fields_[DESCRIPTION]->SetText(radio_model_description(model));
  fields_[POWER]->SetText(radio_power_text(model));
  fields_[TX]->SetText(radio_frequency_text(model, true));
  fields_[RX]->SetText(radio_frequency_text(model, false));
  fields_[OPTION_BOARD]->SetText(radio_option_board_text(edit_codeplug));
}

int C_RADIO_INFO_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case CMD_OK:
    case CMD_CANCEL:
      main_->PostCloseCurrentChild();
      return 0;
    default:
      return C_WINDOW::Event(event);
  }
}
