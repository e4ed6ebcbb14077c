#include "services/config.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/ascii.h"
#include "platform/directory.h"
#include "platform/file_system.h"
#include "services/error_status.h"

std::string program_directory;

namespace {

std::string config_path(const std::string& directory) {
  return (std::filesystem::path(directory.empty() ? "." : directory) / C_CONFIG::FILE_NAME).string();
}

// The directory that takes the place of a data directory that is gone or cannot be read: $HOME
// while it names a directory the user can read, else the program's directory, else the root; each
// only when the record holds it whole, since a path cut short names another directory (an
// ancestor, or another user's).
std::string data_path_fallback(const std::string& program) {
  const char* home = std::getenv("HOME");
  for (const std::string& path : {std::string(home ? home : ""), program}) {
    if (!path.empty() && C_CONFIG::HoldsPath(path) && directory_readable(path)) return path;
  }
  return "/";
}

}  // namespace

void CONFIG_NOTICES::NoteNotStored() {
  if (not_stored_ == NOT_STORED::NO) not_stored_ = NOT_STORED::PENDING;
}

bool CONFIG_NOTICES::TakeNotStored() {
  if (not_stored_ != NOT_STORED::PENDING) return false;
  not_stored_ = NOT_STORED::TOLD;
  return true;
}

C_CONFIG::C_CONFIG(const std::string& directory, CONFIG_NOTICES& notices)
    : C_CONFIG(directory, posix_file_system(), notices) {}

C_CONFIG::C_CONFIG(const std::string& directory, FILE_SYSTEM& files, CONFIG_NOTICES& notices)
    : files_(files), notices_(notices) {
  PutText(TITLE_OFFSET, TITLE_SIZE, DEFAULT_TITLE);
  PutText(LANGUAGE_OFFSET, LANGUAGE_SIZE, DEFAULT_LANGUAGE);
  PutPath(directory);
  path_ = config_path(directory);
  // The record is written back through a temporary file beside it, so the directory must take one.
  const bool folder_writable = access((directory.empty() ? "." : directory).c_str(), W_OK | X_OK) == 0;
  const int access_rc = access(path_.c_str(), R_OK | W_OK);
  const int access_error = errno;
  if (access_rc == 0) {
    have_file_ = Read(directory);
    writable_ = have_file_ && folder_writable;
  } else if (access_error == ENOENT) {
    have_file_ = replace_file_contents(files_, path_, std::vector<std::uint8_t>(record_.begin(), record_.end())).Ok();
    stored_ = record_;
    writable_ = have_file_;
  } else {
    writable_ = false;
    Read(directory);
  }
}

// Reads the file over the record (a short file fills only its start) and repairs what the
// program cannot use; false when the file cannot be read.
bool C_CONFIG::Read(const std::string& directory) {
  std::FILE* file = nullptr;
  if (open_regular_file(path_, file) != 0) return false;
  std::array<std::uint8_t, RECORD_SIZE + 1> bytes{};
  const std::size_t length = std::fread(bytes.data(), 1, bytes.size(), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return false;
  std::copy_n(bytes.begin(), std::min(length, RECORD_SIZE), record_.begin());
  stored_ = record_;
  Repair(directory, length);
  return true;
}

// A record of another length, or with a value the program cannot use, is not trusted: what is
// wrong is set to its default, and the user is told once.
void C_CONFIG::Repair(const std::string& directory, std::size_t length) {
  bool repaired = false;
  if (length != RECORD_SIZE) {
    record_.fill(0);
    PutText(TITLE_OFFSET, TITLE_SIZE, DEFAULT_TITLE);
    PutText(LANGUAGE_OFFSET, LANGUAGE_SIZE, DEFAULT_LANGUAGE);
    PutPath(directory);
    repaired = true;
  }
  int port = 0;
  GetComPort(port);
  if (port < 0 || port > 3) {
    SetPortBytes(0);
    repaired = true;
  }
  std::string code;
  GetLanguage(code);
  const bool letters = !code.empty() && std::all_of(code.begin(), code.end(), [](char c) { return ascii_letter(c); });
  if (!letters || record_[LANGUAGE_OFFSET + LANGUAGE_SIZE - 1] != 0) {
    PutText(LANGUAGE_OFFSET, LANGUAGE_SIZE, DEFAULT_LANGUAGE);
    repaired = true;
  }
  if (record_[PATH_OFFSET + PATH_SIZE - 1] != 0) {
    PutPath(directory);
    repaired = true;
  }
  // A data directory that has gone since (removed, or on a medium taken out), or that the user may
  // no longer read, is no damage: another takes its place, the file dialogs start there, and the
  // user is told which.
  std::string data_path;
  GetDataPath(data_path);
  if (!directory_readable(data_path)) {
    const std::string instead = data_path_fallback(directory);
    PutPath(instead);
    if (!data_path.empty()) {
      notices_.gone_data_path = data_path;
      notices_.data_path_instead = instead;
    }
  }
  if (repaired) {
    notices_.repaired = true;
    rewrite_ = true;
  }
}

C_CONFIG::~C_CONFIG() {
  const bool changed = record_ != stored_;
  if (!writable_ || !have_file_) {
    if (changed && user_changed_) notices_.NoteNotStored();
    return;
  }
  if (!rewrite_ && !changed) return;  // unchanged: the file stays as it is
  if (!replace_file_contents(files_, path_, std::vector<std::uint8_t>(record_.begin(), record_.end())).Ok()) {
    error_status.Set(ERROR_CATEGORY::FILE, FILE_ERROR_WRITE);
    if (user_changed_) notices_.NoteNotStored();
  }
}

std::string C_CONFIG::Text(std::size_t offset, std::size_t size) const {
  std::string text;
  for (std::size_t i = 0; i < size && record_[offset + i] != 0; ++i) text.push_back(static_cast<char>(record_[offset + i]));
  return text;
}

void C_CONFIG::PutText(std::size_t offset, std::size_t size, const std::string& text) {
  const std::size_t n = text.size() < size ? text.size() : size - 1;  // keep a terminator
  for (std::size_t i = 0; i < size; ++i) record_[offset + i] = i < n ? static_cast<std::uint8_t>(text[i]) : 0;
}

int C_CONFIG::GetComPort(int& index) const {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | record_[PORT_OFFSET + i];
  index = static_cast<int>(v);
  return 1;
}

int C_CONFIG::SetComPort(int index) {
  int stored = 0;
  GetComPort(stored);
  if (stored == index) return 1;
  user_changed_ = true;
  if (!writable_) {
    notices_.NoteNotStored();
    return 0;
  }
  SetPortBytes(index);
  return 1;
}

void C_CONFIG::SetPortBytes(int index) {
  const auto v = static_cast<std::uint32_t>(index);
  for (int i = 0; i < 4; ++i) record_[PORT_OFFSET + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

int C_CONFIG::GetLanguage(std::string& code) const {
  code = Text(LANGUAGE_OFFSET, LANGUAGE_SIZE);
  return 1;
}

int C_CONFIG::SetLanguage(const std::string& code) {
  std::string stored;
  GetLanguage(stored);
  if (stored == code.substr(0, 2)) return 1;
  user_changed_ = true;
  if (!writable_) {
    notices_.NoteNotStored();
    return 0;
  }
  PutText(LANGUAGE_OFFSET, LANGUAGE_SIZE, code.substr(0, 2));
  return 1;
}

int C_CONFIG::GetDataPath(std::string& path) const {
  path = Text(PATH_OFFSET, PATH_SIZE);
  return 1;
}

// Paths on this system are case-sensitive, so the data path is kept as given (a lower-cased
// path would name another directory). A path longer than the field is never cut, since the cut
// path would name another directory: it is not stored, and the record keeps the one it had.
int C_CONFIG::SetDataPath(const std::string& path) {
  if (!HoldsPath(path)) return 0;
  user_changed_ = true;
  PutPath(path);
  return 1;
}

void C_CONFIG::PutPath(const std::string& path) {
  PutText(PATH_OFFSET, PATH_SIZE, HoldsPath(path) ? path : std::string());
}

std::string configured_language() {
  CONFIG_NOTICES notices;
  C_CONFIG config(program_directory, notices);
  std::string code;
  config.GetLanguage(code);
  return code;
}
