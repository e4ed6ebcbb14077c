#include "app/window_table.h"

#include <cstdint>

namespace {

WINDOW_ENTRY rows[WINDOW_TABLE_ROWS + 1] = {
    {4, 20005, "W_PRINT_START", {}, nullptr},
    {4, 20204, "W_SDEF_CHAR", {}, nullptr},
    {4, 20034, "W_CONFIGURE", {}, nullptr},
    {4, 20051, "W_MODEL_NUMBERS", {}, nullptr},
    {4, 30030, "W_ERROR_LIST", {}, nullptr},
    {4, 20037, "W_FIND_FIELD", {}, nullptr},
    {4, 20041, "W_STARTUP", {}, nullptr},
    {4, 20000, "W_FILE_NEW", {}, nullptr},
    {4, 20001, "W_FILE_OPEN", {}, nullptr},
    {4, 20002, "W_FILE_SAVE", {}, nullptr},
    {4, 20042, "W_RADIO_DIALOG", {}, nullptr},
    {4, 20100, "W_RADIO_READ", {}, nullptr},
    {4, 20101, "W_RADIO_READ", {}, nullptr},
    {4, 20102, "W_RADIO_READ", {}, nullptr},
    {4, 20104, "W_RADIO_WRITE", {}, nullptr},
    {4, 20105, "W_RADIO_WRITE", {}, nullptr},
    {4, 20106, "W_RADIO_WRITE", {}, nullptr},
    {4, 20103, "W_RADIO_WRITE", {}, nullptr},
    {2, 20007, "W_MPT_PERSONALITY_DATA", {}, nullptr},
    {2, 20117, "W_ANN_PERSONALITY_DATA", {}, nullptr},
    {2, 20017, "W_MPT_PERSONALITY_DATA_MPT1327", {}, nullptr},
    {2, 20008, "W_CALL_TIMERS", {}, nullptr},
    {2, 20407, "W_MPT_MAP27", {}, nullptr},
    {2, 20009, "W_CALL_ENABLE", {}, nullptr},
    {2, 20010, "W_OWN_GROUP_NUMBERS", {}, nullptr},
    {2, 20118, "W_ANN_OWN_GROUP_NUMBERS", {}, nullptr},
    {2, 20024, "W_OWN_GROUP_NUMBERS_MPT1327", {}, nullptr},
    {2, 20030, "W_ANNOUNCE_GRP_NUMBER", {}, nullptr},
    {2, 20031, "W_ANNOUNCE_GRP_NUMBER_MPT1327", {}, nullptr},
    {2, 20032, "W_ANNOUNCE_GRP_NUMBER_PHASE2", {}, nullptr},
    {2, 20011, "W_SHORTFORM_DIALLING", {}, nullptr},
    {2, 20201, "W_ADDRESS_BOOK", {}, nullptr},
    {2, 20202, "W_MPTCONVENTIONAL_PERSONALITY", {}, nullptr},
    {2, 20012, "W_CONVENTIONAL_PERSONALITY", {}, nullptr},
    {2, 20301, "W_OPTIONS", {}, nullptr},
    {2, 20302, "W_DEDICATED_CALL_KEY", {}, nullptr},
    {2, 20303, "W_PROGRAMMABLE_BUTTON_POPULAR", {}, nullptr},
    {2, 20304, "W_PROGRAMMABLE_BUTTON_PREFERRED", {}, nullptr},
    {2, 20305, "W_PROGRAMMABLE_BUTTON_PRIME", {}, nullptr},
    {2, 20203, "W_CONV_MAP27", {}, nullptr},
    {3, 20107, "W_CONV_PERSONALITY_DETAILS", {}, nullptr},
    {2, 20013, "W_COMMON_RADIO_PARAMETERS", {}, nullptr},
    {2, 20108, "W_TEXT_RELATED_STATUS", {}, nullptr},
    {2, 20110, "W_INDEPENDENT_PERSONALITY", {}, nullptr},
    {2, 20114, "W_DEALER_PROGRAMMER_DATA", {}, nullptr},
    {2, 20402, "W_SELECTABLE_MENUS", {}, nullptr},
    {2, 20403, "W_ALERT_TONES_1", {}, nullptr},
    {2, 20405, "W_ALERT_TONES_2", {}, nullptr},
    {2, 20406, "W_FIVE_DIGIT_LOOKUP", {}, nullptr},
    {1, 20014, "W_MPT_NETWORK_SPECIFIC", {}, nullptr},
    {1, 20070, "W_MPT_NETWORK_SPECIFIC_4", {}, nullptr},
    {1, 20015, "W_HUNT_OPTIONS", {}, nullptr},
    {1, 20016, "W_RADIO_FLAGS", {}, nullptr},
    {1, 20115, "W_CONFIG_BYTES", {}, nullptr},
    {1, 20018, "W_ACCESS_AUTHORISATION", {}, nullptr},
    {1, 20408, "W_CONTROL_CHAN_GRP", {}, nullptr},
    {1, 20019, "W_CONTROL_CHANNEL_LIST", {}, nullptr},
    {1, 20409, "W_CONTROL_CHANNEL_LIST_QVS4", {}, nullptr},
    {1, 20020, "W_CHANNEL_FREQUENCY_PLAN", {}, nullptr},
    {1, 20021, "W_COUNTERS", {}, nullptr},
    {1, 20022, "W_TIMERS", {}, nullptr},
    {1, 20112, "W_PREFERENTIAL_NDD_DATA", {}, nullptr},
    {1, 20113, "W_NETWORK_PROGRAMMER_DATA", {}, nullptr},
    {4, 20023, "W_RADIO_INFO", {}, nullptr},
    {4, 20412, "W_DEFINE_GRPS", {}, nullptr},
    {4, 20033, "W_PROGRAM_DEFAULT", {}, nullptr},
    {4, 20401, "W_OPTION_BOARD_FILE_OPEN", {}, nullptr},
    {6, 0, "W_DATA_WINDOW", {}, nullptr},
    {7, 0, "W_PRINT_ALIGN", {}, nullptr},
    {7, 22000, "W_PRINT_SOFTPOT", {}, nullptr},
    {0, 0, nullptr, {}, nullptr},
};

WINDOW_REFRESH window_refresh = nullptr;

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
  for (WINDOW_ENTRY& row : rows) {
    if (!row.name) break;
    if (name == row.name) return row;
  }
  return terminating_row();
}

WINDOW_ENTRY& window_table_find_by_number(int number) {
  for (WINDOW_ENTRY& row : rows) {
    if (row.number == 0) break;
    if (static_cast<std::int16_t>(row.number) == static_cast<std::int16_t>(number)) return row;
  }
  return terminating_row();
}

WINDOW_ENTRY& window_table_find_by_window(const C_WINDOW* window) {
  for (WINDOW_ENTRY& row : rows) {
    if (row.number == 0) break;
    if (window && row.open == window) return row;
  }
  return terminating_row();
}

WINDOW_ENTRY& C_WINDOW_TABLE_WALK::First() {
  index_ = 1;
  return rows[0];
}

WINDOW_ENTRY& C_WINDOW_TABLE_WALK::Next() {
  if (index_ > WINDOW_TABLE_ROWS) return terminating_row();
  return rows[index_++];
}

void set_window_refresh(WINDOW_REFRESH refresh) { window_refresh = refresh; }

void refresh_open_window(int number) {
  WINDOW_ENTRY& entry = window_table_find_by_number(number);
  if (entry.open && window_refresh) window_refresh(entry.open);
}
