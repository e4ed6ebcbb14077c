/*
 * Keeps the records in a vector that never drops index 0, so an empty snapshot can only mean that
 * none was taken.
 */
#include "app/data_sources.h"

namespace {

const SOURCE_RECORD empty_record;

}  // namespace

// The caller's count sets the bound, not the vector's size: with one record and count 3, number 2
// grows the vector to three records, the new ones empty.
void C_DATA_SOURCES::SetNetwork(int number, int count, const DATA_SOURCE& source) {
  if (number < 0 || number > count) return;
  if (Size() < number + 1) records_.resize(number + 1);
  records_[number].network = source;
}

void C_DATA_SOURCES::SetPersonality(int number, int count, const DATA_SOURCE& source) {
  if (number < 0 || number > count) return;
  if (Size() < number + 1) records_.resize(number + 1);
  records_[number].personality = source;
}

void C_DATA_SOURCES::SetAll(int count, bool personality_loaded, const DATA_SOURCE& source) {
  Resize(count);
  for (int i = 1; i < Size(); ++i) records_[i] = SOURCE_RECORD{};
  if (!personality_loaded) return;
  for (int i = 1; i <= count; ++i) records_[i] = SOURCE_RECORD{source, source};
}

void C_DATA_SOURCES::ClearAll(int count) {
  for (int i = 0; i <= count && i < Size(); ++i) records_[i] = SOURCE_RECORD{};
}

// Record 0 is refused, since it stands for no personality.
void C_DATA_SOURCES::Remove(int number, int count) {
  if (number < 1 || number > count || number >= Size()) return;
  records_.erase(records_.begin() + number);
}

void C_DATA_SOURCES::Resize(int count) { records_.resize(count < 0 ? 1 : count + 1); }

const SOURCE_RECORD& C_DATA_SOURCES::Record(int number) const {
  return number >= 0 && number < Size() ? records_[number] : empty_record;
}

void C_DATA_SOURCES::Restore() {
  if (snapshot_.empty()) return;
  records_ = std::move(snapshot_);
  // A moved-from vector has no promised content; this clear makes HasSnapshot answer false.
  snapshot_.clear();
}
