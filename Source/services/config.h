#pragma once
// The configuration record "kpv.cfg" in the program's directory: 300 bytes, little-endian:
// title text at 0 (32 bytes), COM port index at 32 (signed 32-bit), two-letter language code at
// 36 (3 bytes), data path at 39 (261 bytes). Each user builds a C_CONFIG on the stack; building
// it reads the record (creating the file with its defaults when it is missing), and destroying it
// writes the record back when it was changed or repaired and the file is writable.
//
// A record that had to be repaired, and a setting that could not be stored, are noted in the
// CONFIG_NOTICES its builder hands in: one for the whole run, shared by every record built in it.
//
// The data path is the directory the file dialogs offer first: the one last used in a file
// dialog, or set in the configuration window. A data path that no longer names a directory the
// user can read is replaced by the home directory ($HOME; the program's directory without one,
// else the root), and the notices name the directory that was lost and the one in its place. A
// path is held whole or not at all: one longer than the field is never cut, since the cut path
// would name another directory.
//
// The file is never rewritten in place: it is created and written back as every save is, through
// a temporary file that replaces it once complete (platform/file_system.h, over the system's file
// system or the one the builder hands in), so that an interrupted write leaves the old record.
// It counts as writable when the file may be read and written and its directory may take the
// temporary file. A setting that cannot be stored is kept for this run where it can be, and the
// notices report it once.

#include <array>
#include <cstdint>
#include <string>

class FILE_SYSTEM;

// The program's directory, where "kpv.cfg" and "lvc.net" lie.
extern std::string program_directory;

// What the configuration records made in a run tell the user once. The program holds one for its
// run (the application context) and hands it to every record it makes; tests make a fresh one.
struct CONFIG_NOTICES {
  // True the first time a setting the user changed could not be stored (the file cannot be
  // written: a read-only directory, a full disk), so that the program tells the user once; false
  // before that and ever after.
  bool TakeNotStored();
  // A setting the user changed could not be stored (told once, at the next TakeNotStored).
  void NoteNotStored();

  // Set when a record had to be repaired; the program tells the user once its messages can be
  // shown, and clears it.
  bool repaired = false;
  // The data directory a record named that was gone or could not be read, when another took its
  // place, and that other directory; the program tells the user once its messages can be shown,
  // and clears it.
  std::string gone_data_path;
  std::string data_path_instead;

 private:
  // Whether a setting could not be stored: not yet, waiting to be told, or told.
  enum class NOT_STORED { NO, PENDING, TOLD };
  NOT_STORED not_stored_ = NOT_STORED::NO;
};

class C_CONFIG {
 public:
  static constexpr std::size_t RECORD_SIZE = 300;
  static constexpr std::size_t TITLE_OFFSET = 0, TITLE_SIZE = 32;
  static constexpr std::size_t PORT_OFFSET = 32;
  static constexpr std::size_t LANGUAGE_OFFSET = 36, LANGUAGE_SIZE = 3;
  static constexpr std::size_t PATH_OFFSET = 39, PATH_SIZE = 261;
  static constexpr const char* FILE_NAME = "kpv.cfg";
  static constexpr const char* DEFAULT_TITLE = "KPV CONFIG FILE - KPV.CFG";
  static constexpr const char* DEFAULT_LANGUAGE = "ch";
  // True when the record holds the data path whole, with its terminator.
  static bool HoldsPath(const std::string& path) { return path.size() < PATH_SIZE; }

  C_CONFIG(const std::string& directory, CONFIG_NOTICES& notices);
  C_CONFIG(const std::string& directory, FILE_SYSTEM& files, CONFIG_NOTICES& notices);
  ~C_CONFIG();
  C_CONFIG(const C_CONFIG&) = delete;
  C_CONFIG& operator=(const C_CONFIG&) = delete;

  int GetComPort(int& index) const;
  int SetComPort(int index);
  int GetLanguage(std::string& code) const;
  int SetLanguage(const std::string& code);
  int GetDataPath(std::string& path) const;
  // 0, and nothing changed, for a path longer than the field holds.
  int SetDataPath(const std::string& path);

  bool Writable() const { return writable_; }
  const std::array<std::uint8_t, RECORD_SIZE>& Record() const { return record_; }

 private:
  bool Read(const std::string& directory);
  void Repair(const std::string& directory, std::size_t length);
  void SetPortBytes(int index);
  std::string Text(std::size_t offset, std::size_t size) const;
  void PutText(std::size_t offset, std::size_t size, const std::string& text);
  // The data path, when the field holds it whole; else none (a cut path names another directory).
  void PutPath(const std::string& path);

  FILE_SYSTEM& files_;
  CONFIG_NOTICES& notices_;
  std::array<std::uint8_t, RECORD_SIZE> record_{};
  std::string path_;
  std::array<std::uint8_t, RECORD_SIZE> stored_{};  // the record as the file holds it
  bool have_file_ = false;
  bool writable_ = true;
  bool rewrite_ = false;  // a repaired record is written back as a whole
  bool user_changed_ = false;  // a setter was asked to change a setting
};

// The language code of the configuration record in the program's directory. It only reads: a
// record it repairs is written back, and the repair is told by the program's start alone.
std::string configured_language();
