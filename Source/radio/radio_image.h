#pragma once
// Where the codeplug image lies in the radio's memory, and its transfer over the radio stream.
//
// Two memory layouts: base 512 with a 70-byte radio header, base 640 with a 72-byte header.
// At base + 5 lies the body length (16 bits, big-endian; on reading 0 means 0x4000), at base + 11
// the radio header (image byte 0; its bytes 14 to 29 hold the model number text, byte 32 the
// double-byte text capability), right behind it the body. Reading finds the layout by the model
// number (512 first, then 640); writing writes the length word and the body, never the header.

#include <cstddef>
#include <cstdint>

#include "radio/radio_protocol.h"
#include "radio/stream.h"

struct RADIO_LAYOUT {
  long base;
  int header_length;
};

constexpr RADIO_LAYOUT RADIO_LAYOUTS[2] = {{512, 70}, {640, 72}};
constexpr long RADIO_LENGTH_WORD_OFFSET = 5;
constexpr long RADIO_HEADER_OFFSET = 11;
constexpr long RADIO_IMAGE_MAX_BODY = 0x4000;
constexpr int RADIO_HEADER_MODEL_OFFSET = 14;
constexpr int RADIO_HEADER_MODEL_LENGTH = 16;
constexpr int RADIO_HEADER_TEXT_CAPABILITY_OFFSET = 32;

// Error code (category 9, radio data) of an image whose length word is more than it can hold.
constexpr int RADIO_DATA_TOO_LONG = 20;

// The radio's software and codeplug version texts as read at the start of the last radio read;
// empty until then.
extern char radio_software_version[10];
extern char radio_codeplug_version[10];

class C_RADIO_IMAGE : public C_CODEPLUG_IO {
 public:
  static constexpr std::size_t BUFFER_SIZE = 72 + RADIO_IMAGE_MAX_BODY;

  // On the radio stream (radio_protocol), whose Read and Write answer byte counts and whose
  // Seek answers the address reached.
  explicit C_RADIO_IMAGE(C_RADIO_PROTOCOL_BASE* radio) : C_CODEPLUG_IO(radio), radio_(radio) {}

  // Reads the two version texts (a failure is shown at once), finds the layout, reads the
  // length word and then header and body into the buffer. 0 success, 1 failure (the reason is
  // in the error status, except for a radio whose header holds no known model number).
  int ReadImage();
  // After a successful ReadImage: the layout, the body length, and the buffer holding the
  // header (header length bytes) followed by the body; the rest of the buffer is 0xFF.
  int Layout() const { return layout_; }
  long BodyLength() const { return body_length_; }
  int HeaderLength() const { return layout_ < 0 ? 0 : RADIO_LAYOUTS[layout_].header_length; }
  const std::uint8_t* Buffer() const { return buffer_; }

  // Reads the radio header of a layout (its header length in bytes). 0 success, 1 failure.
  int ReadHeader(int layout, std::uint8_t* header);
  // Writes the body length word and the body behind the header of the layout; the header
  // itself is never written. 0 when every byte went out, 1 at the first shortfall. A body
  // longer than the image holds is refused before anything is written.
  int WriteImage(int layout, const std::uint8_t* body, long size);

 private:
  // Seek and read exactly n bytes: true when both did.
  bool ReadAt(long address, std::uint8_t* into, long n);
  bool WriteAt(long address, const std::uint8_t* from, long n);

  C_RADIO_PROTOCOL_BASE* radio_;
  int layout_ = -1;
  long body_length_ = 0;
  std::uint8_t buffer_[BUFFER_SIZE] = {};
};
