#pragma once
// The radio information window "W_RADIO_INFO": the identification of the loaded radio image
// (model, serial and electronic serial numbers, codeplug part number), the software and codeplug
// versions read from the radio at the last radio read, what the model table says of the model,
// and the option board. It opens the configured port and checks that a radio answers while it is
// shown; everything else comes from the loaded data.

#include <string>

#include "app/main_child_window.h"

class C_CODEPLUG;

class C_RADIO_INFO_WINDOW : public C_MAIN_CHILD_WINDOW {
 public:
  C_RADIO_INFO_WINDOW(C_MAIN_WINDOW* main, int number);
  ~C_RADIO_INFO_WINDOW() override;
  int Event(const UI_EVENT& event) override;

 private:
  void Fill() override;

  UI_WINDOW_OBJECT* fields_[11] = {};
};

// The texts the window shows for a document: the electronic serial number ("008/03/065538"), the
// model's description, its power and its two frequency ranges, and the option board.
std::string radio_esn_text(const C_CODEPLUG& document);
std::string radio_model_description(const std::string& model_number);
std::string radio_power_text(const std::string& model_number);
std::string radio_frequency_text(const std::string& model_number, bool transmit);
std::string radio_option_board_text(C_CODEPLUG& document);
