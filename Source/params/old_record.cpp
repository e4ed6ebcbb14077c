/*
 * Reads bounded 32-bit numbers from a byte record and counts its whole entries; positions outside
 * the record are answered with 0 or false.
 */
#include "params/old_record.h"

namespace {
constexpr long long VALUE_LIMIT = 1LL << 30;
}

bool old_record_holds(OLD_RECORD record, std::size_t offset, std::size_t bytes) {
  // Subtracting after the first test avoids the sum offset + bytes, which could wrap round.
  return offset <= record.size() && bytes <= record.size() - offset;
}

int old_record_value(OLD_RECORD record, std::size_t offset) {
  if (!old_record_holds(record, offset, 4)) return 0;
  const std::uint32_t u = static_cast<std::uint32_t>(record[offset]) |
                          (static_cast<std::uint32_t>(record[offset + 1]) << 8) |
                          (static_cast<std::uint32_t>(record[offset + 2]) << 16) |
                          (static_cast<std::uint32_t>(record[offset + 3]) << 24);
  // The cast through int32_t restores the sign: four 0xFF bytes give -1.
  long long v = static_cast<std::int32_t>(u);
  if (v > VALUE_LIMIT) v = VALUE_LIMIT;
  if (v < -VALUE_LIMIT) v = -VALUE_LIMIT;
  return static_cast<int>(v);
}

std::size_t old_record_entries(OLD_RECORD record, std::size_t offset, std::size_t entry_size) {
  if (entry_size == 0 || offset > record.size()) return 0;
  return (record.size() - offset) / entry_size;
}
