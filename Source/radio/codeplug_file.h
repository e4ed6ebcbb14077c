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
// No codeplug body comes near this size (an image holds at most 0x4000 bytes behind its header,
// with the reserve of the newest versions); a longer file is no codeplug file.
constexpr long MAX_BODY_SIZE = 2 * 0x4000;
constexpr long OPTION_BOARD_SKIP = 800;
// The newest codeplug version this program writes into a file header.
constexpr int NEWEST_VERSION = 15;
// The version stated for, and read back by, bodies written for a target below 15.
constexpr int OLDER_BODY_VERSION = 13;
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

// The codeplug version a file header states, by which its body is decoded again: the version
// whose layout the body was written in. That is the target version when it is 15 or more; for a
// target below 15 it is 13, whatever the data's own version: such bodies hold their sub-record
// offsets in the form of version 13 and records in a layout that version 13 reads, which an older
// version would misread and version 15 cannot read at all.
int file_header_version(int target_version);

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
// empty or larger than the option-board record holds (each (1, 6)), or a read fails.
int read_option_board_contents(C_FILE_STREAM& stream, std::vector<std::uint8_t>& bytes);

// The kind and format of an open file (FILE_TYPE), the header of an older file unscrambled by the
// keys; 5 with its error recorded when it is not recognised or cannot be read.
int codeplug_file_type(C_FILE_STREAM& stream, const OLD_FORMAT_KEYS& keys);
// The description of an open file for the open dialog: 0, or the stream's failure code with the
// text empty.
int codeplug_file_description(C_FILE_STREAM& stream, const OLD_FORMAT_KEYS& keys, std::string& text);
// Fills the text with header bytes 219 to 224 and a zero: 1 when the file carries the signature,
// else 0 (text empty).
int codeplug_file_version_text(C_FILE_STREAM& stream, char text[7]);

// Writes a header and a body at the start of a stream: 0, or the stream's failure code.
int write_codeplug_file_contents(C_STREAM& stream, std::span<const std::uint8_t> header,
                                 std::span<const std::uint8_t> body);

class C_CODEPLUG;
class FILE_SYSTEM;

// A codeplug file over an open file stream: the three writers of this format. The reader classes
// below replace Read with the reader of their kind. The documents passed are edit_codeplug in the
// program; the target version and the current version are always taken from edit_codeplug.
class C_CODEPLUG_FILE : public C_CODEPLUG_IO {
 public:
  explicit C_CODEPLUG_FILE(C_FILE_STREAM* stream) : C_CODEPLUG_IO(stream), file_(stream) {}

  // The network part of the current trunked personality, the current personality, or the whole
  // image, each encoded before anything is written. 0 success; else the failure code with the
  // error status set ((1, 4) when the part cannot be encoded: a network part while the current
  // personality is conventional, or a part that does not fit).
  int WriteNetwork(C_CODEPLUG* document, const std::string& description);
  int WritePersonality(C_CODEPLUG* document, const std::string& description);
  int WriteComplete(C_CODEPLUG* document, const std::string& description);

 protected:
  C_FILE_STREAM* file_;

 private:
  using PART_ENCODER = bool (C_CODEPLUG::*)(std::uint8_t* body, std::size_t length);
  // The network part or the personality, written at the version the file is written at: the
  // header of that file type and personality kind, then the body `encode` fills.
  int WritePart(C_CODEPLUG* document, int type, int kind, const std::string& description, PART_ENCODER encode);
  static void RestateImageVersion(C_CODEPLUG* document, std::span<std::uint8_t> image, int version);
};

// Reads a network file into the trunked working copy: 0 success (check decode_abort afterwards),
// 1 failure with the error status set; a file of a newer codeplug version than the loaded data is
// refused with (1, 39).
class C_NETWORK_FILE : public C_CODEPLUG_FILE {
 public:
  using C_CODEPLUG_FILE::C_CODEPLUG_FILE;
  int Read(C_CODEPLUG* document) override;
  // The same, refusing only files newer than `newest_version`.
  int ReadUpTo(C_CODEPLUG* document, int newest_version);
};

// Reads a personality file into the current personality: conventional when the file is of
// version 7 or later and marks a conventional personality, else trunked.
class C_PERSONALITY_FILE : public C_CODEPLUG_FILE {
 public:
  using C_CODEPLUG_FILE::C_CODEPLUG_FILE;
  int Read(C_CODEPLUG* document) override;
  // The same, refusing only files newer than `newest_version`.
  int ReadUpTo(C_CODEPLUG* document, int newest_version);
};

// Reads a complete file: 0 success (check decode_abort and personality_overflow afterwards);
// 2 for a file older than version 8 while no complete image is loaded and valid (nothing read);
// 1 failure. A file of a version newer than this program writes is refused with (1, 39).
class C_COMPLETE_FILE : public C_CODEPLUG_FILE {
 public:
  using C_CODEPLUG_FILE::C_CODEPLUG_FILE;
  int Read(C_CODEPLUG* document) override;
};

// Reads an option-board file into the option-board record.
class C_OPTION_BOARD_FILE : public C_CODEPLUG_FILE {
 public:
  using C_CODEPLUG_FILE::C_CODEPLUG_FILE;
  int Read(C_CODEPLUG* document) override;
};

// The network list "lvc.net" in the program's directory.
constexpr const char* NETWORK_LIST_FILE_NAME = "lvc.net";

// Reads the network list into the document: 1 when it was read. A missing file shows message 16;
// a file that is not a network file records (1, 6); a failed or abandoned read shows the error
// status and leaves the document (and the current version and radio family) as they were. The
// list is the program's own and may be loaded with no data loaded at all, so it is refused for
// its version only when it is newer than any version this program writes.
int load_network_list(C_CODEPLUG* document);

// Saves a part of the document (FILE_TYPE::NETWORK, PERSONALITY or COMPLETE) into a file of the
// file system through a temporary file (replace_file), so that a save that fails leaves an
// existing file unchanged. The file made is read back first, as File Open reads it; one that does
// not decode is never written ((1, 43): data whose model the file cannot hold). 0 success; else
// the failure code with the error status set.
int save_codeplug_file(FILE_SYSTEM& files, const std::string& path, int type, C_CODEPLUG* document,
                       const std::string& description);

// Writes a file safely: `write` fills a file in memory, which then replaces the target through a
// temporary file (replace_file_contents of platform/file_system.h, over the file system given).
// When `write` fails nothing is written; when the replacement fails an existing target is left
// as it was and no temporary file stays. 0 success; else the failure code with the error status
// set: `write`'s, (1, 1) when the target cannot be reached or the temporary file not created,
// (1, 4) when a later step fails.
int replace_file(FILE_SYSTEM& files, const std::string& path, const std::function<int(C_FILE_STREAM&)>& write);
