#pragma once
// Text items: names, aliases, dial strings and model numbers of fixed width in the image. A text
// is stored in exactly its maximum length of bytes, without a terminator; what a decoded image
// held behind the text's end is kept and written back unchanged. The character class says which
// bytes may appear; on codeplugs that can show Chinese, double-byte characters (both bytes with
// the high bit set) are counted against the display's limit.

#include <string>

#include "params/param.h"

struct MODEL_INFO;

// Character classes.
namespace CHAR_CLASS {
constexpr int ANY = 0, DIGITS = 1, DIAL = 2, ALPHANUMERIC = 3, UPPER_DIAL = 4, DOUBLE_BYTE = 5, CONTROL = 6;
}

// Counters of the double-byte rule, reset at the start of every text test.
extern int double_byte_count;
extern int single_byte_count;

class C_STRING_PARAM : public C_PARAM {
 public:
  C_STRING_PARAM(CODEPLUG_CONTEXT* owner, int field, int max_length, int char_class);

  std::string GetText() const override;
  bool Check(bool report) override;
  int TestText(const std::string& text, bool report) override;
  void SetDefault() override { SetText(std::string()); }
  void Clear() override { SetText(std::string()); }
  void CopyFrom(const C_PARAM& other) override;
  int GetImageSize(bool) const override { return max_length_; }
  int CheckItem(bool report = true) override { return TestText(GetText(), report); }
  bool IsText() const override { return true; }

  int GetMaxLength() const { return max_length_; }
  // Keeps the first characters that still fit and makes the image width `length`.
  void SetMaxLength(int length);
  int CharClass() const { return char_class_; }
  // The bytes as held: max length bytes and the terminator.
  const std::string& Buffer() const { return buffer_; }

 protected:
  int max_length_;
  std::string buffer_;  // max length + 1 bytes (short texts stay inside the object)
  int char_class_;
};

class C_FIXED_STRING_PARAM : public C_STRING_PARAM {
 public:
  KPV_DESTROYED_AS_CELL(C_FIXED_STRING_PARAM)
  using C_STRING_PARAM::C_STRING_PARAM;
  // Copies at most max length characters; a shorter text is followed by zero bytes.
  void SetText(const std::string& text) override;
  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
};

// A model number: valid only when the model table knows it and, once the data hold a model, when
// the model takes the data laid out for that one (takes_data_of).
class C_MODEL_STRING_PARAM : public C_FIXED_STRING_PARAM {
 public:
  C_MODEL_STRING_PARAM(CODEPLUG_CONTEXT* owner, int field, int max_length);
  int TestText(const std::string& text, bool report) override;
  // The same test of a model looked up already, with the model the data hold (`held`).
  int TestModel(const MODEL_INFO& model, const MODEL_INFO& held, bool report);
};

// The character test of one byte for a class: 0 not allowed, 1 allowed, 2 double-byte character
// not allowed, 3 too many double-byte characters. Counts the byte for the double-byte rule.
int test_character(unsigned char c, int char_class, bool double_byte_rule);

// Whether texts may hold double-byte characters: from codeplug version 15.2 on, when the radio
// header of edit_codeplug allows them.
bool double_byte_rule_on();
