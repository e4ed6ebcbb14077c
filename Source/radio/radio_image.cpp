// The radio memory map and the raw image transfer.
#include "radio/radio_image.h"

#include <cstring>
#include <string>
#include <vector>

#include "records/codeplug.h"
#include "records/model_table.h"
#include "records/version_gates.h"
#include "services/cursor.h"
#include "services/error_status.h"
#include "services/message_numbers.h"
#include "services/messages.h"

char radio_software_version[10] = {};
char radio_codeplug_version[10] = {};

namespace {

// Messages of the transfer.

// An image is written in whole blocks of this many bytes.
constexpr long WRITE_BUFFER_GRANULE = 32;

// Sets the protocol's progress span for as long as it lives, and the default back afterwards. It
// starts quiet: the few bytes read before the transfer proper (the headers that find the layout,
// the length word) move no bar.
class C_PROGRESS_SPAN {
 public:
  explicit C_PROGRESS_SPAN(C_RADIO_PROTOCOL_BASE* radio) : radio_(radio) { Set(0, -1); }
  ~C_PROGRESS_SPAN() { Set(0, 0); }
  C_PROGRESS_SPAN(const C_PROGRESS_SPAN&) = delete;
  C_PROGRESS_SPAN& operator=(const C_PROGRESS_SPAN&) = delete;
  void Set(long done, long total) {
    if (radio_) radio_->SetProgressSpan(done, total);
  }

 private:
  C_RADIO_PROTOCOL_BASE* radio_;
};

// In a read, a request that did not come back from the line means that the data could not be
// read; the error status says so instead of naming the request.
void note_read_failure() {
  if (error_status.category == ERROR_CATEGORY::RADIO_LINK && error_status.code == RADIO_ERROR::NOTHING_BACK) {
    error_status.Set(ERROR_CATEGORY::RADIO_LINK, RADIO_ERROR::NOT_READ);
  }
}

// The model number text of a radio header: up to 16 characters, ending at the first zero.
std::string header_model_number(const std::uint8_t* header) {
  const char* text = reinterpret_cast<const char*>(header + RADIO_HEADER_MODEL_OFFSET);
  std::size_t n = 0;
  while (n < RADIO_HEADER_MODEL_LENGTH && text[n] != 0) ++n;
  return std::string(text, n);
}

}  // namespace

bool C_RADIO_IMAGE::ReadAt(long address, std::uint8_t* into, long n) {
  if (stream_->Seek(address) == address && stream_->Read(into, n) == n) return true;
  note_read_failure();
  return false;
}

bool C_RADIO_IMAGE::WriteAt(long address, const std::uint8_t* from, long n) {
  if (stream_->Seek(address) != address) return false;
  return stream_->Write(from, n) == n;
}

int C_RADIO_IMAGE::ReadImage() {
  layout_ = -1;
  body_length_ = 0;
  radio_software_version[0] = 0;
  radio_codeplug_version[0] = 0;
  if (!radio_ || !radio_->ReadSoftwareVersion(radio_software_version, sizeof radio_software_version) ||
      !radio_->ReadCodeplugVersion(radio_codeplug_version, sizeof radio_codeplug_version)) {
    note_read_failure();
    error_status.Show();
    return 1;
  }
  std::memset(buffer_, 0xFF, sizeof buffer_);
  C_PROGRESS_SPAN span(radio_);

  // The layout is the first whose header holds a model number of the model table.
  int found = -1;
  for (int layout = 0; layout < 2 && found < 0; ++layout) {
    const MEMORY_LAYOUT& l = MEMORY_LAYOUTS[layout];
    set_image_radio_base(static_cast<int>(l.base + RADIO_HEADER_OFFSET));
    if (!ReadAt(l.base + RADIO_HEADER_OFFSET, buffer_, l.header_length)) return 1;
    if (model_info_find(header_model_number(buffer_)).key != 0) found = layout;
  }
  if (found < 0) return 1;
  const MEMORY_LAYOUT& l = MEMORY_LAYOUTS[found];
  set_image_radio_base(static_cast<int>(l.base + RADIO_HEADER_OFFSET));

  std::uint8_t word[2];
  if (!ReadAt(l.base + RADIO_LENGTH_WORD_OFFSET, word, 2)) return 1;
  long length = (long{word[0]} << 8) | word[1];
  if (length == 0) length = RADIO_IMAGE_MAX_BODY;
  if (length > RADIO_IMAGE_MAX_BODY) {
    // More than the image can hold: nothing more is read, nothing decoded.
    error_status.Set(ERROR_CATEGORY::RADIO_DATA, RADIO_DATA_TOO_LONG);
    return 1;
  }
  // The bar runs once, over header and body.
  span.Set(0, l.header_length + length);
  if (!ReadAt(l.base + RADIO_HEADER_OFFSET, buffer_, l.header_length + length)) return 1;
  layout_ = found;
  body_length_ = length;
  return 0;
}

int C_RADIO_IMAGE::ReadHeader(int layout, std::uint8_t* header) {
  if (layout < 0 || layout > 1) return 1;
  const MEMORY_LAYOUT& l = MEMORY_LAYOUTS[layout];
  C_PROGRESS_SPAN quiet(radio_);
  return ReadAt(l.base + RADIO_HEADER_OFFSET, header, l.header_length) ? 0 : 1;
}

int C_RADIO_IMAGE::WriteImage(int layout, const std::uint8_t* body, long size) {
  if (layout < 0 || layout > 1) return 1;
  if (size < 0 || size > RADIO_IMAGE_MAX_BODY) {
    error_status.Set(ERROR_CATEGORY::RADIO_DATA, RADIO_DATA_TOO_LONG);
    return 1;
  }
  const MEMORY_LAYOUT& l = MEMORY_LAYOUTS[layout];
  set_image_radio_base(static_cast<int>(l.base + RADIO_HEADER_OFFSET));
  const std::uint8_t word[2] = {static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)};
  // The bar runs once, over the length word and the body.
  C_PROGRESS_SPAN span(radio_);
  span.Set(0, 2 + size);
  if (!WriteAt(l.base + RADIO_LENGTH_WORD_OFFSET, word, 2)) return 1;
  span.Set(2, 2 + size);
  if (!WriteAt(l.base + RADIO_HEADER_OFFSET + l.header_length, body, size)) return 1;
  return 0;
}

// --- the documents --------------------------------------------------------------------------------

int C_RADIO_IMAGE::ReadFromRadio(int mode) {
  if (mode < RADIO_READ_MODE::ALL || mode > RADIO_READ_MODE::NETWORK_AND_PERSONALITY) return RADIO_READ::FAILED;
  if (ReadImage() != 0) return RADIO_READ::FAILED;
  return LoadImage(buffer_, static_cast<std::size_t>(HeaderLength() + body_length_), layout_, mode);
}

int C_RADIO_IMAGE::LoadImage(const std::uint8_t* image, std::size_t length, int layout, int mode) {
  if (mode < RADIO_READ_MODE::ALL || mode > RADIO_READ_MODE::NETWORK_AND_PERSONALITY || layout < 0 || layout > 1) {
    return RADIO_READ::FAILED;
  }
  // What edit_codeplug's header, the family and the decode flags say now: every decode changes them.
  const C_LOAD_STATE before = C_LOAD_STATE::Save();
  start_decode();
  set_image_radio_base(static_cast<int>(MEMORY_LAYOUTS[layout].base + RADIO_HEADER_OFFSET));
  reference_codeplug.DecodeImage(image, length);
  if (reference_codeplug.header.Version() < 13) reference_codeplug.header.SetVersion(13);

  if (decode_aborted()) {
    // Back to the last accepted data, with the version and family that belong to them.
    const int message = personality_overflow_set() ? MSG_TOO_MANY_PERSONALITIES : MSG_DECODE_ABANDONED;
    reference_codeplug = edit_codeplug;
    before.Restore();
    message_box_format(message, 0);
    return RADIO_READ::REFUSED;
  }
  if (!reference_codeplug.HeaderValid(nullptr)) {
    // A radio header that fails its check vouches for nothing behind it: the read is refused,
    // and nothing of it reaches the documents.
    reference_codeplug = edit_codeplug;
    before.Restore();
    message_box_format(MSG_RADIO_HEADER_INVALID, 0);
    return RADIO_READ::REFUSED;
  }

  switch (mode) {
    case RADIO_READ_MODE::ALL:
      // The radio's header comes with it: the version is the image's, the family that of its model.
      edit_codeplug = reference_codeplug;
      return RADIO_READ::DONE;
    case RADIO_READ_MODE::NETWORK:
    case RADIO_READ_MODE::NETWORK_AND_PERSONALITY:
      // Only a trunked personality has a network part, in the radio and in the loaded data.
      if (reference_codeplug.current_kind == C_PERSONALITY::KIND_CONVENTIONAL ||
          edit_codeplug.current_kind == C_PERSONALITY::KIND_CONVENTIONAL) {
        before.Restore();
        message_box_format(MSG_CONVENTIONAL_NO_NETWORK, 0);
        return RADIO_READ::REFUSED;
      }
      // The personality first: a trunked one is copied without its network part, which then
      // follows into the working copy.
      if (mode == RADIO_READ_MODE::NETWORK_AND_PERSONALITY) edit_codeplug.CopyPersonality(reference_codeplug);
      edit_codeplug.CopyNetwork(reference_codeplug);
      break;
    default:  // the current personality
      edit_codeplug.CopyPersonality(reference_codeplug);
      break;
  }
  // edit_codeplug keeps its own header: its version and the family of its model stay, and the
  // decode flags are what they were before the read.
  before.Restore();
  return RADIO_READ::DONE;
}

namespace {

// What a write changes in the document, kept so that it can be put back when the write does not
// get through: the items of records 0x93 and 0x99 that every write sets back to their defaults,
// and what the newer format marks (the header's version and minor version, and the row that an
// empty list of self-defined characters takes).
class C_KEPT_WRITE_ITEMS {
 public:
  explicit C_KEPT_WRITE_ITEMS(C_CODEPLUG& document)
      : document_(document),
        kept_93_(&document.context),
        kept_chars_(&document.context),
        version_(document.header.version.GetValue()),
        minor_(document.header.minor_version.GetValue()) {
    copy_record(kept_93_, Record93());
    copy_record(kept_chars_, document.directory.radio_wide.sdef_chars);
  }
  void PutBack() {
    copy_record(Record93(), kept_93_);
    copy_record(document_.directory.radio_wide.sdef_chars, kept_chars_);
    document_.header.version.SetValue(version_);
    document_.header.minor_version.SetValue(minor_);
  }

 private:
  C_BLOCK_93& Record93() { return document_.directory.radio_wide.block_92.block_93; }

  C_CODEPLUG& document_;
  C_BLOCK_93 kept_93_;  // 0x93 with 0x99 inside it
  C_SDEF_CHARS kept_chars_;
  int version_;
  int minor_;
};

// Sets back what the radio keeps for itself: in record 0x93 its two bytes behind the type and
// columns 1 to 5 of every row (column 0 stays); from level 12 in record 0x99 its two bytes and
// every text.
void reset_radio_items(C_CODEPLUG& document, int level) {
  C_BLOCK_92& block_92 = document.directory.radio_wide.block_92;
  if (!block_92.offset_93.IsPresent()) return;
  C_BLOCK_93& block_93 = block_92.block_93;
  block_93.byte1.SetDefault();
  block_93.byte2.SetDefault();
  for (int row = 0; row < block_93.table.GetRowCount(); ++row) {
    for (int column = 1; column <= 5; ++column) block_93.table.DefaultCell(row, column);
  }
  if (level < 12 || !block_93.offset_99.IsPresent()) return;
  C_BLOCK_99& block_99 = block_93.block_99;
  block_99.byte1.SetDefault();
  block_99.byte2.SetDefault();
  for (int row = 0; row < block_99.table.GetRowCount(); ++row) block_99.table.DefaultCell(row, 0);
}

}  // namespace

int C_RADIO_IMAGE::WriteToRadio(C_CODEPLUG& document, const WRITE_FORMAT& format) {
  const int level = format.level;
  // The format holds for this write alone: what the image is sized and encoded by.
  const C_SDEF_CHARS_WRITE sdef_chars(format.sdef_chars);
  // The body goes where the encoder lays it out, behind the header of the same layout.
  const MEMORY_LAYOUT& l = document.EncodeLayout(level);
  const int layout = l.index;
  set_image_radio_base(static_cast<int>(l.base + RADIO_HEADER_OFFSET));

  if (codeplug_version_ge_15_2()) {
    // Texts of two-byte characters are written only to a radio that shows them as the data say.
    std::uint8_t header[72];
    if (ReadHeader(layout, header) != 0) return RADIO_WRITE::FAILED;
    if (header[RADIO_HEADER_TEXT_CAPABILITY_OFFSET] != (document.header.text_capability.GetValue() & 0xFF)) {
      message_box_format(MSG_RADIO_MISMATCH, 0);
      return RADIO_WRITE::FAILED;
    }
  }

  const long size = document.PersonalityAreaSize(level, true);
  if (size < 0 || size > RADIO_IMAGE_MAX_BODY) {
    message_box_format(MSG_IMAGE_TOO_LARGE, 0);
    return RADIO_WRITE::FAILED;
  }
  long length = l.header_length + size;
  length = (length + WRITE_BUFFER_GRANULE - 1) / WRITE_BUFFER_GRANULE * WRITE_BUFFER_GRANULE;
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(length), 0);

  C_KEPT_WRITE_ITEMS kept(document);
  reset_radio_items(document, level);
  if (!document.EncodeImage(buffer.data(), buffer.size(), level)) {
    // The records took more room than they were sized for: nothing is written.
    kept.PutBack();
    message_box_format(MSG_IMAGE_TOO_LARGE, 0);
    return RADIO_WRITE::FAILED;
  }
  const unsigned long writes_before = radio_ ? radio_->MemoryWritesSent() : 0;
  if (WriteImage(layout, buffer.data() + l.header_length, size) != 0) {
    kept.PutBack();
    return radio_ && radio_->MemoryWritesSent() != writes_before ? RADIO_WRITE::INCOMPLETE : RADIO_WRITE::FAILED;
  }
  return RADIO_WRITE::DONE;
}

RADIO_VERSION_CODE radio_version_code(const char* text) {
  // The leading decimal number of a text (0 without one).
  const auto leading_number = [](const char* at) {
    int value = 0;
    for (; *at >= '0' && *at <= '9'; ++at) {
      if (value < 100000) value = value * 10 + (*at - '0');
    }
    return value;
  };
  RADIO_VERSION_CODE code;
  if (!text) return code;
  code.major = leading_number(text);
  code.minor = std::strlen(text) > 3 ? leading_number(text + 3) : 0;
  return code;
}

WRITE_FORMAT write_format(int sdef_chars) {
  WRITE_FORMAT format;
  format.sdef_chars = sdef_chars ? 1 : 0;
  format.level = codeplug_version_ge_15() || codeplug_version_ge_15_2() || format.sdef_chars ? 15 : 13;
  return format;
}
