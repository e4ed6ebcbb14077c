#pragma once
// The invalid-field list: entries {field number, row, column} (row and column -1 for the whole
// field) that rule tests and validations add when a field fails, kept in the order added. The
// switch is read by the uniqueness tests of table columns, which pass at once while it is off.
// Beside the fields it names the records whose checksum does not match their data: a checksum is
// no field, and without them a list of a record that failed only its checksum would name nothing.

#include <string>
#include <vector>

#include "services/field_numbers.h"

class C_ERROR_ENTRY {
 public:
  C_ERROR_ENTRY(int field, int row, int column) : field_(field), row_(row), column_(column) {}
  int Field() const { return field_; }
  int Row() const { return row_; }
  int Column() const { return column_; }

 private:
  int field_;
  int row_;
  int column_;
};

// The record type a record without a type byte answers: the radio header, the one such record.
constexpr int NO_RECORD_TYPE = -1;

class C_ERROR_LIST {
 public:
  // Appends an entry, unless failed is 0 or the field is NO_FIELD.
  void Add(int field, int failed, int row, int column);
  // Notes a record, by its type byte, whose checksum does not match its data; a record noted
  // already is not noted again (a record shared by every personality fails once for each).
  void AddDamagedRecord(int type);
  // The records noted, in the order noted.
  const std::vector<int>& DamagedRecords() const { return damaged_records_; }
  // Empties the entries and the records.
  void Clear();
  const C_ERROR_ENTRY* First();
  const C_ERROR_ENTRY* Next();
  int Count() const { return static_cast<int>(entries_.size()); }
  const std::vector<C_ERROR_ENTRY>& Entries() const { return entries_; }
  // The invalid-field lines of all entries.
  std::string Describe() const;
  // The invalid-field line of one field.
  static std::string DescribeEntry(int field);
  void SetEnabled(int enabled) { enabled_ = enabled; }
  int IsEnabled() const { return enabled_; }

 private:
  std::vector<C_ERROR_ENTRY> entries_;
  std::vector<int> damaged_records_;
  std::size_t current_ = 0;
  int enabled_ = 1;
};

// The program-wide invalid-field list.
extern C_ERROR_LIST* error_list;

// Turns error_list's switch off for the life of the guard and back to what it was afterwards, so
// that every quiet trial check leaves it on whichever way it returns, and a quiet check run inside
// another one keeps the outer one quiet.
class C_ERROR_LIST_QUIET {
 public:
  C_ERROR_LIST_QUIET();
  ~C_ERROR_LIST_QUIET();
  C_ERROR_LIST_QUIET(const C_ERROR_LIST_QUIET&) = delete;
  C_ERROR_LIST_QUIET& operator=(const C_ERROR_LIST_QUIET&) = delete;

 private:
  int was_enabled_ = 1;
};
