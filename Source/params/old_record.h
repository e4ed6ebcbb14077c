#pragma once
// Reading values out of a record of the older packed file formats: 32-bit little-endian signed
// values at fixed byte positions. The record comes from a file, so every read is bounded by the
// bytes actually held.

#include <cstddef>
#include <cstdint>
#include <span>

using OLD_RECORD = std::span<const std::uint8_t>;

// Whether `bytes` bytes at `offset` lie inside the record.
bool old_record_holds(OLD_RECORD record, std::size_t offset, std::size_t bytes);

// The value at `offset`; 0 when it lies outside the record. Values are limited to +-2^30, so that
// no item's conversion of an imported value can overflow (no item holds a value that large).
int old_record_value(OLD_RECORD record, std::size_t offset);

// How many entries of `entry_size` bytes, starting at `offset`, the record holds in full.
std::size_t old_record_entries(OLD_RECORD record, std::size_t offset, std::size_t entry_size);
