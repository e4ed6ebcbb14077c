#pragma once

#include <filesystem>
#include <string>

// A fresh directory under the system's temporary directory, removed with everything in it.
class C_TEMP_DIRECTORY {
 public:
  C_TEMP_DIRECTORY();
  ~C_TEMP_DIRECTORY();
  C_TEMP_DIRECTORY(const C_TEMP_DIRECTORY&) = delete;
  C_TEMP_DIRECTORY& operator=(const C_TEMP_DIRECTORY&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::string String() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};
