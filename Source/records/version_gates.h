#pragma once
// The codeplug version gates that are read everywhere, on the program-wide current version (that
// of edit_codeplug's header).

// Version at least 15.
bool codeplug_version_ge_15();
// Version above 15, or 15 with minor version 2 or more.
bool codeplug_version_ge_15_2();
// The same gates for a given version and minor version.
bool version_ge_15_2(int version, int minor);

// Set while a radio write that the user chose to give the self-defined characters to a radio below
// version 15.2 is sized and encoded (C_SDEF_CHARS_WRITE), and at no other time: a save, an encode
// for a file and a decode never take the format of a write.
extern int write_sdef_chars;

// Sets write_sdef_chars for the sizing and encoding of one radio write, and puts back what it held
// when it goes.
class C_SDEF_CHARS_WRITE {
 public:
  explicit C_SDEF_CHARS_WRITE(int sdef_chars) : held_(write_sdef_chars) { write_sdef_chars = sdef_chars; }
  ~C_SDEF_CHARS_WRITE() { write_sdef_chars = held_; }
  C_SDEF_CHARS_WRITE(const C_SDEF_CHARS_WRITE&) = delete;
  C_SDEF_CHARS_WRITE& operator=(const C_SDEF_CHARS_WRITE&) = delete;

 private:
  int held_;
};
