#pragma once
// The error status: file and radio-link operations record their last failure here as a
// (category, code) pair, which Show turns into a message box through two lookup tables.

#include <cstdint>

class C_ERROR_STATUS {
 public:
  std::int32_t code = 0;
  std::int32_t category = 0;

  void Set(int new_category, int new_code);
  void Clear();  // forgets the last failure, so that a later box never shows a stale one
  void Show() const;

  // The title message of a category and the text message of a code (50 when unknown).
  static int TitleMessage(int category);
  static int TextMessage(int code);

 private:
  bool pending_ = false;  // written by Set; nothing reads it
};

extern C_ERROR_STATUS error_status;

// Error categories and codes recorded by the program.
namespace ERROR_CATEGORY {
constexpr int FILE = 1, MEMORY = 2, RADIO_LINK = 5, FILE_HEADER = 6, RADIO_DATA = 9;
}

// Error codes of file operations (category FILE).
constexpr int FILE_ERROR_OPEN = 1, FILE_ERROR_READ = 3, FILE_ERROR_WRITE = 4, FILE_ERROR_SEEK = 7;
// A codeplug file made for a save that would not decode again: nothing is written.
constexpr int FILE_ERROR_NOT_READ_BACK = 43;
