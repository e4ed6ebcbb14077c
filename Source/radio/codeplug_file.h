#pragma once
// Codeplug files on disk: reading a file of this program's format into its header and body,
// option-board files, the recognition of a file's kind through a file stream, and writing a file
// safely (into a temporary file that replaces the target only when it is complete).
//
// Bodies: a network or personality file holds the part encoded at the start of a zero-filled
// body of the document's image size; a complete file the whole image (radio header first),
// zero-filled to at least 4000 bytes. Readers take the file length less the header as the body.
// An option-board file holds 800 bytes that are not interpreted, a row count R, a column count C
// and R x C table bytes, exactly that long.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "radio/codeplug_file_header.h"
#include "radio/stream.h"

namespace CODEPLUG_FILE {
// No body is larger than the largest image with the longest radio header.
constexpr long MAX_BODY_SIZE = 72 + 0x4000;
constexpr long OPTION_BOARD_SKIP = 800;
// The option-board record holds at most this many table bytes.
constexpr long OPTION_BOARD_MAX_TABLE = 251;
// The newest codeplug version this program writes into a file header.
constexpr int NEWEST_VERSION = 15;
}  // namespace CODEPLUG_FILE

// A file of this program's format as read.
struct CODEPLUG_FILE_CONTENTS {
  CODEPLUG_HEADER_BYTES header{};
  std::vector<std::uint8_t> body;
  char version_text[7] = {};  // header bytes 219 to 224 and a zero
  int version = 0;            // the codeplug version the header states
  int kind = 0;               // header byte 219: 1 for a conventional personality file
};

// Reads a whole file of this program's format that must be of the given type (0 network,
// 1 personality, 2 complete) and of a codeplug version up to `newest_version`. 0 success; else 1
// with the error status set: the stream's read or seek error, (1, 3) for a file too short to hold
// a header and a body, (1, 6) for a file that is not of that type, states no codeplug version, or
// is longer than any codeplug file, (1, 39) for a file of a newer codeplug version.
int read_codeplug_file_contents(C_FILE_STREAM& stream, int type, int newest_version, CODEPLUG_FILE_CONTENTS& contents);

// The codeplug version a file header states: the target version when it is 15 or more, else the
// document's own version.
int file_header_version(int target_version, int document_version);

// Fills a zero-filled body; false when the part did not fit.
using BODY_ENCODER = std::function<bool(std::span<std::uint8_t> body)>;

// Writes a file of this format: the body of `body_size` zero bytes is encoded first, the header
// is stamped with the save time, and then header and body are written at the start of the stream.
// 0 success; the stream's failure code, or 1 with (1, 4) when the part did not fit its body
// (nothing is written then).
int write_codeplug_file(C_STREAM& stream, CODEPLUG_FILE_HEADER header, std::size_t body_size,
                        const BODY_ENCODER& encode);

// Reads an option-board file: the bytes from offset 800 on (the row count, the column count and
// the table). 0 success; 1 when the file's length is not 802 + rows x columns or the table is
// larger than the record holds (both (1, 6)), or a read fails.
int read_option_board_contents(C_FILE_STREAM& stream, std::vector<std::uint8_t>& bytes);

// The kind and format of an open file (FILE_TYPE); 5 with its error recorded when it is not
// recognised or cannot be read.
int codeplug_file_type(C_FILE_STREAM& stream);
// The description of an open file for the open dialog: 0, or the stream's failure code with the
// text empty.
int codeplug_file_description(C_FILE_STREAM& stream, std::string& text);
// Fills the text with header bytes 219 to 224 and a zero: 1 when the file carries the signature,
// else 0 (text empty).
int codeplug_file_version_text(C_FILE_STREAM& stream, char text[7]);

// Writes a header and a body at the start of a stream: 0, or the stream's failure code.
int write_codeplug_file_contents(C_STREAM& stream, std::span<const std::uint8_t> header,
                                 std::span<const std::uint8_t> body);

// Writes a file safely: `write` fills a temporary file in the target's directory, which then
// replaces the target in one step. When `write` fails, the temporary file cannot be made or
// completed, or the replacement fails, the temporary file is removed and an existing target is
// left as it was. 0 success; else the failure code with the error status set.
int replace_file(const std::string& path, const std::function<int(C_FILE_STREAM&)>& write);
