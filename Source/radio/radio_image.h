#pragma once
// Where the codeplug image lies in the radio's memory, and its transfer over the radio stream.
//
// Two memory layouts: base 512 with a 70-byte radio header, base 640 with a 72-byte header.
// At base + 5 lies the body length (16 bits, big-endian; on reading 0 means 0x4000), at base + 11
// the radio header (image byte 0; its bytes 14 to 29 hold the model number text, byte 32 the
// double-byte text capability), right behind it the body. Reading finds the layout by the model
// number (512 first, then 640); writing writes the length word and the body, never the header.
//
// ReadFromRadio decodes the image read into reference_codeplug and copies the part asked for
// into edit_codeplug; WriteToRadio encodes edit_codeplug and writes it.

#include <cstddef>
#include <cstdint>

#include "radio/radio_protocol.h"
#include "radio/stream.h"
#include "records/model_table.h"

// The layouts are the model table's MEMORY_LAYOUTS; image_layout says which an image takes.
constexpr long RADIO_LENGTH_WORD_OFFSET = 5;
constexpr long RADIO_HEADER_OFFSET = RADIO_HEADER_GAP;
constexpr long RADIO_IMAGE_MAX_BODY = 0x4000;
constexpr int RADIO_HEADER_MODEL_OFFSET = 14;
constexpr int RADIO_HEADER_MODEL_LENGTH = 16;
constexpr int RADIO_HEADER_TEXT_CAPABILITY_OFFSET = 32;

// Error codes (category 9, radio data): an image whose length word is more than it can hold; an
// image that cannot be laid out for the radio at the codeplug version asked for; data of a model of
// the other memory layout than the radio's.
constexpr int RADIO_DATA_TOO_LONG = 20;
constexpr int RADIO_DATA_VERSION_MISMATCH = 37;
// Data of a model whose memory layout is not the radio model's.
constexpr int RADIO_DATA_OTHER_LAYOUT = 44;

// What ReadFromRadio copies into edit_codeplug.
namespace RADIO_READ_MODE {
constexpr int ALL = 1;                      // the whole document
constexpr int NETWORK = 2;                  // the network part of the current trunked personality
constexpr int PERSONALITY = 3;              // the current personality
constexpr int NETWORK_AND_PERSONALITY = 4;  // both
}  // namespace RADIO_READ_MODE

// Answers of ReadFromRadio.
namespace RADIO_READ {
// edit_codeplug holds what was asked for.
constexpr int DONE = 0;
// Nothing was loaded. The reason is in the error status (a radio whose header holds no known model
// number records none); a version text that could not be read has been shown already.
constexpr int FAILED = 1;
// Nothing was loaded, and the user has been told why: the image could not be decoded (message
// 157, or 169 when it lists more personalities than the radio family allows), its radio header
// failed its check (message 356), or a network part was asked of a conventional personality
// (message 159). There is nothing more to show.
constexpr int REFUSED = 2;
}  // namespace RADIO_READ

// Answers of WriteToRadio.
namespace RADIO_WRITE {
// The radio holds the document.
constexpr int DONE = 0;
// Nothing was written: the radio's memory is as it was. The reason is in the error status, or
// the user has been told (an image the radio cannot take).
constexpr int FAILED = 1;
// The write stopped part way: the radio's memory holds part of the new image behind the old
// one, which the radio cannot use until it is written again. The reason is in the error status.
constexpr int INCOMPLETE = 2;
}  // namespace RADIO_WRITE

class C_CODEPLUG;

// The codeplug version code a radio answers ("04.01"): its format, the leading decimal number,
// and its minor version, the leading decimal number from its fourth character on (0 for either
// without one).
struct RADIO_VERSION_CODE {
  int major = 0;
  int minor = 0;
};
RADIO_VERSION_CODE radio_version_code(const char* text);

// How a write lays the data out for the radio: the target codeplug version (13 or 15), and whether
// the self-defined characters go with them in the newer format (for a radio of version 4 below
// minor 2 whose user chose them).
struct WRITE_FORMAT {
  int level = 13;
  int sdef_chars = 0;
};
// The format of a write with or without the self-defined characters: level 15 for data of version
// 15 or later and when the characters are written, else 13.
WRITE_FORMAT write_format(int sdef_chars);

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

  // Reads the radio's image and loads it: decoded into reference_codeplug, then the part that the
  // mode asks for copied into edit_codeplug (RADIO_READ_MODE). An image that cannot be decoded
  // leaves reference_codeplug a copy of edit_codeplug again; whenever nothing is loaded into
  // edit_codeplug, the current codeplug version and the radio family are what they were. A read
  // of a part keeps edit_codeplug's own header, and so its version and the family of its model.
  // Answers RADIO_READ.
  int ReadFromRadio(int mode);
  // The same for an image already read (the radio header at image byte 0, `length` bytes in all)
  // from a radio of the memory layout given (0 or 1).
  static int LoadImage(const std::uint8_t* image, std::size_t length, int layout, int mode);

  // Writes the document (edit_codeplug) encoded in a write's format: the body length and the body
  // behind the radio header of the memory layout the encoder lays the image out in
  // (C_CODEPLUG::EncodeLayout). Before encoding, the items of records 0x93 and 0x99 that the radio
  // keeps for itself are set back to their defaults in the document. Written with the self-defined
  // characters, the data take the newer format: their header says 15.16 and their list of
  // characters keeps a row when it had none. A write that does not get through puts all of that
  // back as it was, so that it changes nothing in the document; only one that gets through leaves
  // the data marked. Answers RADIO_WRITE: FAILED for a data version above 15.1 whose double-byte text
  // capability differs from the radio's (message 45), an image too large for the radio (message
  // 156), or a reason in the error status met before the radio's memory was touched; INCOMPLETE
  // when the memory writes had begun.
  int WriteToRadio(C_CODEPLUG& document, const WRITE_FORMAT& format);

  // Reads the two version texts (a failure is shown at once), finds the layout, reads the
  // length word and then header and body into the buffer. 0 success, 1 failure (the reason is
  // in the error status, except for a radio whose header holds no known model number).
  int ReadImage();
  // After a successful ReadImage: the layout, the body length, and the buffer holding the
  // header (header length bytes) followed by the body; the rest of the buffer is 0xFF.
  int Layout() const { return layout_; }
  long BodyLength() const { return body_length_; }
  int HeaderLength() const { return layout_ < 0 ? 0 : MEMORY_LAYOUTS[layout_].header_length; }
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
