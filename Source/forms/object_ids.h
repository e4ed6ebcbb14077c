#pragma once
// The "WFI_" ids of window objects that the program finds by name but that hold no field of the
// dictionary: the entries of the dialogs, the row counters of the row-details window and the
// signal levels of the network form. With the dictionary's names they are every "WFI_" id a
// window may carry.

inline constexpr const char* NON_FIELD_OBJECT_IDS[] = {
    // Printing
    "WFI_SECTION_PRN", "WFI_PRINTER_PORT", "WFI_PRN_TO_FILE_ENABLE", "WFI_PRN_FILENAME", "WFI_HEADER",
    // Configuration and model numbers
    "WFI_COMPORT", "WFI_LANGUAGE", "WFI_DATA_FILE_PATH", "WFI_CURRENT_MODEL_NUMBER",
    // Error list and field search
    "WFI_ERROR_TEXT", "WFI_FIND_VT", "WFI_FIND",
    // Help index and manual
    "WFI_HELP_SEARCH", "WFI_HELP_TOPICS",
    // File dialogs
    "WFI_FILENAME", "WFI_DESCRIPTION", "WFI_FILE_LIST", "WFI_DIR_LIST", "WFI_FILE_FILTERS", "WFI_DRIVE_LIST",
    "WFI_FILE_FORMAT", "WFI_FILE_FORMAT_N", "WFI_FILE_FORMAT_P", "WFI_FILE_FORMAT_R", "WFI_FILE_FORMAT_O",
    "WFI_QVS4_FORMAT",
    // Radio transfer and control-channel groups
    "WFI_DATA_TYPE", "WFI_GRP_1", "WFI_GRP_2", "WFI_GRP_3",
    // Network form
    "WFI_RSSI_L0_LEVEL", "WFI_RSSI_L1_LEVEL", "WFI_RSSI_L2_LEVEL",
    // Conventional personality details
    "WFI_ENTRY_NO", "WFI_NO_OF_ENTRIES",
};
