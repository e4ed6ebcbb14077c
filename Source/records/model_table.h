#pragma once
// The model table: one row per radio model that the program can program, with its frequency
// ranges, power range, family and memory layout. The radio header's model number is looked up
// here whenever a model property is needed.

#include <string>

struct MODEL_INFO {
  const char* model_number = "";  // 10 characters
  const char* description = "";   // first part of the model description
  int key = 0;                    // non-zero for every model of the table
  int model_flag = 0;
  int channel_base = 0;           // Hz: the frequency of channel 0 for channel-numbered items
  int tx_low = 0, tx_high = 0;    // first frequency range in Hz (shown as the transmit range)
  int rx_low = 0, rx_high = 0;    // second frequency range in Hz (shown as the receive range)
  int power_low = 0, power_high = 0;  // watts
  int option_class = 0;
  int description_class = 0;
  int family = 0;                 // 1, 2, 4, 8, 16, 32, 64, or 0 for the models of no family
  int layout = 0;                 // MEMORY_LAYOUTS index: 0 base 512, 1 base 640
};

constexpr int MODEL_TABLE_ROWS = 95;
constexpr int MODEL_NUMBER_COMPARE_LENGTH = 10;

// The two memory layouts of a radio: the image's byte 0 (the radio header) lies 11 bytes behind
// the base, and the image's personality directory right behind the header.
struct MEMORY_LAYOUT {
  int index;          // 0 or 1, as the model table's layout word
  int base;           // radio memory address
  int header_length;  // bytes of the radio header in front of the directory
};
constexpr MEMORY_LAYOUT MEMORY_LAYOUTS[2] = {{0, 512, 70}, {1, 640, 72}};
constexpr int RADIO_HEADER_GAP = 11;

extern const MODEL_INFO* const model_table;
extern const MODEL_INFO no_model_info;  // every word 0, both texts empty

// The first row whose model number equals the text in its first 10 characters (stopping at the
// end of the shorter text); no_model_info when none does.
const MODEL_INFO& model_info_find(const char* text);
const MODEL_INFO& model_info_find(const std::string& text);

// The row at index 0..94; no_model_info for any other index.
const MODEL_INFO& model_info_at(int index);

// The rules that tie loaded data to a model. Data are laid out for the radio family and the memory
// layout of the model they hold: a model of another family or layout cannot take them (a file
// saved for it would not open again; a radio of it would be written over its own header), while a
// model of another band takes them with their channels as they are. A model the table does not
// know (key 0) is held to none of these rules.

// Whether a model can take data laid out for another: the same family and memory layout.
bool takes_data_of(const MODEL_INFO& model, const MODEL_INFO& data);
// Whether two models cover the same receive and transmit ranges.
bool same_band(const MODEL_INFO& a, const MODEL_INFO& b);
// The memory layout a decode reads an image of a codeplug version in: layout 0 below version 13,
// layout 1 from 13.
const MEMORY_LAYOUT& version_layout(int version);
// The memory layout of the image of a model's data written at a target codeplug version: where the
// encoder puts the personality directory, and where a radio write puts the body. Below version 13,
// and for a model the table does not know, the layout a decode of that version reads (so that what
// is written reads back); else the model's own.
const MEMORY_LAYOUT& image_layout(const MODEL_INFO& model, int level);
// Whether a radio of one model keeps the image of data of another model where the data put it,
// written at a target codeplug version: the image takes the memory layout of the radio's own
// model, so that it lies behind the radio's header and never over it (an image below version 13
// takes layout 0, which a radio of layout 1 never keeps). A radio of a model the table does not
// know is not judged.
bool keeps_image_of(const MODEL_INFO& radio, const MODEL_INFO& data, int level);
