#pragma once
// Writes data-file containers (the format read by C_DATA_FILE): used by the language-file
// builder and by tests that need containers of a given shape.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Little-endian record bytes, as the objects of a container hold them.
class C_RECORD_WRITER {
 public:
  void U8(std::uint8_t v) { bytes.push_back(v); }
  void U16(std::uint16_t v);
  void S16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
  void U32(std::uint32_t v);
  void S32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  // A counted text: a length word, then one byte per character (two with `wide`, low byte first);
  // cut at the C_DATA_FILE::MAX_TEXT characters a counted text holds.
  void Text(const std::string& text, bool wide = false);
  void Raw(const std::vector<std::uint8_t>& raw) { bytes.insert(bytes.end(), raw.begin(), raw.end()); }

  std::vector<std::uint8_t> bytes;
};

class C_DATA_FILE_WRITER {
 public:
  struct OPTIONS {
    std::uint8_t major = 4;
    std::uint8_t minor = 0;
    std::uint16_t magic = 0x05AF;
    std::uint32_t time = 0;          // creation and change time of the file and its objects
    bool wide_names = false;         // names stored with 16-bit characters
    bool long_inode_numbers = false; // inode numbers stored behind the 0xFFFF escape
  };

  C_DATA_FILE_WRITER() = default;
  explicit C_DATA_FILE_WRITER(const OPTIONS& options) : options_(options) {}

  // Adds a directory (and its parents) by a "~"-separated path from the root, e.g. "~UI_HELP".
  void AddDirectory(const std::string& path);
  // Adds an object; its directory is created when missing. A second object of the same path
  // replaces the first.
  void AddObject(const std::string& path, std::int16_t object_id, const std::vector<std::uint8_t>& bytes);

  // Lays the container out. False when it does not fit the format (too many blocks or inodes).
  bool Build(std::vector<std::uint8_t>& out) const;
  bool WriteFile(const std::string& file_name) const;

 private:
  struct NODE {
    bool directory = false;
    std::int16_t object_id = 0;
    std::vector<std::uint8_t> bytes;
    std::vector<std::pair<std::string, std::unique_ptr<NODE>>> children;  // in insertion order
  };
  NODE* Directory(const std::string& path);

  OPTIONS options_;
  NODE root_{true, 0, {}, {}};
};
