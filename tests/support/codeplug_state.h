#pragma once
// Test helpers for the process-wide codeplug state. The documents, the decode flags, the radio
// family, the self-defined-characters switch, error_list and the report state are shared by the
// whole program; a test that changes any of them puts them back through these guards, so that
// the tests of one program may run in any order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/error_list.h"
#include "records/codeplug.h"
#include "params/field_info.h"
#include "records/codeplug_context.h"
#include "records/radio_header.h"
#include "support/temp_directory.h"

// Saves the process-wide state on construction and restores it on destruction; clears the
// decode and encode flags and error_list on both.
class C_CODEPLUG_STATE_GUARD {
 public:
  C_CODEPLUG_STATE_GUARD();
  ~C_CODEPLUG_STATE_GUARD();
  C_CODEPLUG_STATE_GUARD(const C_CODEPLUG_STATE_GUARD&) = delete;
  C_CODEPLUG_STATE_GUARD& operator=(const C_CODEPLUG_STATE_GUARD&) = delete;

 private:
  C_RADIO_HEADER edit_header_;
  C_RADIO_HEADER reference_header_;
  int radio_family_;
  int write_sdef_chars_;
  int image_radio_base_;
  int more_entries_follow_;
  short last_report_answer_;
  int alias_skips_[2][2];  // own group and announcement group flags of both documents
  int encode_versions_[2];  // the version both documents are encoded at (a save sets it)
  std::string program_directory_;
  std::vector<C_ERROR_ENTRY> error_entries_;
};

// Keeps both documents whole (edit_codeplug and reference_codeplug) and puts them back.
class C_DOCUMENTS_GUARD {
 public:
  C_DOCUMENTS_GUARD();
  ~C_DOCUMENTS_GUARD();
  C_DOCUMENTS_GUARD(const C_DOCUMENTS_GUARD&) = delete;
  C_DOCUMENTS_GUARD& operator=(const C_DOCUMENTS_GUARD&) = delete;

 private:
  C_CODEPLUG edit_;
  C_CODEPLUG reference_;
};

// A fixture for tests that touch the process-wide state.
class CodeplugStateTest : public ::testing::Test {
 protected:
  C_CODEPLUG_STATE_GUARD state_;
};

// Restores a field dictionary entry that a test fills in (prompt, window, items).
class C_FIELD_INFO_GUARD {
 public:
  explicit C_FIELD_INFO_GUARD(int field);
  ~C_FIELD_INFO_GUARD();
  C_FIELD_INFO_GUARD(const C_FIELD_INFO_GUARD&) = delete;
  C_FIELD_INFO_GUARD& operator=(const C_FIELD_INFO_GUARD&) = delete;
  C_FIELD_INFO& operator*() const { return entry_; }
  C_FIELD_INFO* operator->() const { return &entry_; }

 private:
  C_FIELD_INFO& entry_;
  C_FIELD_INFO saved_;
};

// A document context of the test's own whose header holds a codeplug version, with a target
// version for encoding: what the items and records that read their document need.
struct C_TEST_DOCUMENT {
  explicit C_TEST_DOCUMENT(int version, int target = 13);
  C_TEST_DOCUMENT(const C_TEST_DOCUMENT&) = delete;
  C_TEST_DOCUMENT& operator=(const C_TEST_DOCUMENT&) = delete;
  CODEPLUG_CONTEXT context;
  C_RADIO_HEADER header;
};

// Sets edit_codeplug's header to a version, minor version and text capability (the inputs of the
// version gates and of the double-byte rule).
void set_edit_version(int version, int minor, int text_capability = 0);
