#pragma once
// The simulated radio of the end-to-end tests: a family-4 model, whose image lies at base 640
// behind a header of 72 bytes, holding data of codeplug version 15; what the program should write
// into it, and what its memory holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "params/conventional_personalities_table.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "services/field_numbers.h"
#include "sim/radio_simulator.h"
#include "support/codeplug_flags.h"
#include "support/document_builder.h"
#include "support/image_builder.h"

namespace family4 {

constexpr int FAMILY = 4;
constexpr int VERSION = 15;
constexpr int LAYOUT = 1;           // the models of family 4 keep their image at base 640
constexpr std::size_t BASE = 640;
constexpr std::size_t HEADER = 72;  // behind a header of 72 bytes
constexpr long WRITE_GRANULE = 32;  // a write is encoded into whole blocks of this many bytes

// The body the program writes of data of version 15: the personality area with its reserve,
// encoded for the radio's layout.
inline BYTES written_body(C_CODEPLUG& doc) {
  set_image_radio_base(static_cast<int>(BASE + 11));
  doc.context.SetEncodeVersion(VERSION);
  const long size = doc.PersonalityAreaSize(VERSION, true);
  const long length = (static_cast<long>(HEADER) + size + WRITE_GRANULE - 1) / WRITE_GRANULE * WRITE_GRANULE;
  BYTES image(static_cast<std::size_t>(length), 0);
  EXPECT_TRUE(doc.EncodeImage(image.data(), image.size(), VERSION));
  return BYTES(image.begin() + HEADER, image.begin() + static_cast<long>(HEADER) + size);
}

// Gives the radio an image: its header and the body behind it.
inline void load_radio(C_RADIO_SIMULATOR& sim, const BYTES& image, const char* version_code) {
  sim.model = model_of_family(FAMILY);
  sim.codeplug_version = version_code;
  sim.FillMemory(0xFF);
  sim.LoadImage(LAYOUT, BYTES(image.begin(), image.begin() + HEADER), BYTES(image.begin() + HEADER, image.end()),
                static_cast<std::uint16_t>(image.size() - HEADER));
}

// The image in a radio's memory: the header it keeps, then the body its length word covers
// (nothing when the memory is too short to hold it).
inline BYTES held_image(const BYTES& memory) {
  if (memory.size() < BASE + 11) return {};
  const std::size_t length = static_cast<std::size_t>(memory[BASE + 5] << 8 | memory[BASE + 6]);
  if (memory.size() < BASE + 11 + HEADER + length) return {};
  return BYTES(memory.begin() + BASE + 11, memory.begin() + static_cast<long>(BASE + 11 + HEADER + length));
}
inline BYTES held_image(C_RADIO_SIMULATOR& sim) { return held_image(sim.Memory()); }

inline bool holds(const BYTES& image, const BYTES& part) {
  return std::search(image.begin(), image.end(), part.begin(), part.end()) != image.end();
}

// Data of version 15 of a family-4 radio, edit_codeplug's header taking its model and version (the
// encoder lays images out for them): a trunked personality whose plan checks, then a conventional
// one, its working copy selected, with `channels` channels numbered from 1 and counted from a band
// base of 403 MHz, for the caller to fill in.
inline std::unique_ptr<C_CODEPLUG> conventional_document(int channels) {
  radio_family = FAMILY;
  edit_codeplug.header.model_number.SetText(model_of_family(FAMILY));
  edit_codeplug.header.SetVersion(VERSION);
  auto doc = mixed_document(1, 1, VERSION);
  doc->header.band_base.SetValue(8060);  // in 50 kHz units
  doc->mpt_working_copy.FindItem(FIELD::CHANNEL_FREQUENCY_PLAN)->SetCellValue(425000000, 0, 2);
  doc->SelectPersonality(2);
  auto& list = doc->conv_working_copy.conventional_personalities;
  for (int row = 0; row < channels; ++row) {
    EXPECT_EQ(list.InsertRow(-1), 1);
    list.SetCellValue(row + 1, row, C_CONVENTIONAL_PERSONALITIES_TABLE::CHANNEL_NUMBER);
  }
  return doc;
}

// The screen line that holds a text ("" when none does).
inline std::string line_with(const std::string& screen, const std::string& text) {
  const std::size_t at = screen.find(text);
  if (at == std::string::npos) return "";
  const std::size_t start = screen.rfind('\n', at);
  const std::size_t begin = start == std::string::npos ? 0 : start + 1;
  return screen.substr(begin, screen.find('\n', at) - begin);
}

}  // namespace family4
