#pragma once
// The radio data of the application's tests: a valid complete image of a family-4 radio (two
// trunked personalities and a conventional one) as a document and as the simulated radio holds
// it, with its header saying the version it holds under its own checksum.

#include <memory>
#include <string>

#include "params/conventional_personalities_table.h"
#include "records/codeplug.h"
#include "records/model_table.h"
#include "records/radio_family.h"
#include "services/field_numbers.h"
#include "sim/radio_simulator.h"
#include "support/document_builder.h"
#include "support/image_builder.h"

namespace radio_data {

constexpr int FAMILY = 4;
constexpr int VERSION = 13;
constexpr int LAYOUT = 1;  // the models of family 4 lie at base 640 with a 72-byte header
constexpr std::size_t HEADER = 72;
constexpr std::size_t BASE = 640;

inline std::string model() { return model_of_family(FAMILY); }

// Makes edit_codeplug (and reference_codeplug) the valid document, the first trunked personality
// with network value `nw`.
inline void load_document(int nw) {
  radio_family = FAMILY;
  // The encoder lays images out for the model of edit_codeplug.
  edit_codeplug.header.model_number.SetText(model());
  auto doc = mixed_document(2, 1, VERSION);
  for (int n = 1; n <= 2; ++n) {
    doc->SelectPersonality(n);
    doc->mpt_working_copy.FindItem(FIELD::CHANNEL_FREQUENCY_PLAN)->SetCellValue(425000000, 0, 2);
  }
  doc->SelectPersonality(1);
  doc->mpt_working_copy.network_params.nw.SetValue(nw);
  edit_codeplug = *doc;
  reference_codeplug = edit_codeplug;
}

// The same, with two channels in the conventional personality (the third) counted from a band base
// of 403 MHz: channel 7 receives on 403.0125 and transmits on 403.025 MHz, channel 8 12.5 kHz above.
inline void load_document_with_channels(int nw) {
  using CHANNELS = C_CONVENTIONAL_PERSONALITIES_TABLE;
  load_document(nw);
  edit_codeplug.header.band_base.SetValue(8060);  // in 50 kHz units
  edit_codeplug.SelectPersonality(3);
  CHANNELS& channels = edit_codeplug.conv_working_copy.conventional_personalities;
  for (int row = 0; row < 2; ++row) {
    channels.InsertRow(-1);
    channels.SetCellValue(row + 7, row, CHANNELS::CHANNEL_NUMBER);
    channels.SetCellValue(403012500 + row * 12500, row, CHANNELS::RX_COUNT);
    channels.SetCellValue(403025000 + row * 12500, row, CHANNELS::TX_COUNT);
  }
  edit_codeplug.SelectPersonality(1);
  reference_codeplug = edit_codeplug;
}

// The image of that document as a radio holds it; edit_codeplug is left empty.
inline BYTES radio_image(int nw) {
  load_document(nw);
  BYTES image = encode_as_radio_holds(edit_codeplug, VERSION, VERSION);
  image[HEADER - 1] = ckh(BYTES(image.begin(), image.begin() + HEADER - 1));
  edit_codeplug.Reset();
  reference_codeplug = edit_codeplug;
  return image;
}

// The simulated radio holding that image, answering as a radio of its model and version.
inline void load_radio(C_RADIO_SIMULATOR& sim, int nw) {
  sim.model = model();
  sim.codeplug_version = "02.00";  // the version code of data of version 13
  sim.FillMemory(0xFF);
  const BYTES image = radio_image(nw);
  sim.LoadImage(LAYOUT, BYTES(image.begin(), image.begin() + HEADER), BYTES(image.begin() + HEADER, image.end()),
                static_cast<std::uint16_t>(image.size() - HEADER));
}

// The document the radio's memory holds now (decode_abort tells whether it decoded).
inline std::unique_ptr<C_CODEPLUG> radio_document(C_RADIO_SIMULATOR& sim) {
  const BYTES memory = sim.Memory();
  const std::size_t length = static_cast<std::size_t>(memory[BASE + 5] << 8 | memory[BASE + 6]);
  auto doc = decode_document(BYTES(memory.begin() + BASE + 11, memory.begin() + BASE + 11 + HEADER + length));
  doc->SelectPersonality(1);
  return doc;
}

// A document as it encodes, to see that a failure left it as it was.
inline BYTES encoded(C_CODEPLUG& doc) {
  BYTES image(HEADER + C_CODEPLUG::MAX_IMAGE, 0);
  doc.EncodeImage(image.data(), image.size(), 15);
  return image;
}

}  // namespace radio_data
