#pragma once
// Record 0x8B, the personality directory: it follows the radio header and locates the radio-wide
// data (record 0x8D) and every personality; it holds the personality count and a flag byte, and
// owns the list of personalities (trunked and conventional, heap objects).
//
// Image (short form, the same at every version):
//   +0 length 5 + 2n  +1 type 0x8B  +2 offset of the radio-wide record
//   +4 flags: bits 7-5 and 4-2 two values carried unchanged, bit 1 a flag, bit 0 personalities present
//   +5 count n  +6 n personality offsets  then the 8-bit checksum.
// The radio-wide record and its sub-records follow, then every personality in list order.
// Below version 2 the radio-wide offset points at record 0x81 (read and written there alone); from
// version 2 at record 0x8D, which for versions 2 to 6 also locates one more (conventional)
// personality. From version 7 a personality's kind is its root's type byte; below 7 every listed
// personality is trunked.
//
// The layout states the items and the radio-wide record; the record adds what it cannot state:
// the personalities behind the radio-wide tree, whose offsets the encode fills in afterwards.

#include <memory>
#include <vector>

#include "params/numeric_param.h"
#include "params/personality_offset_table.h"
#include "params/record_items.h"
#include "personality/personality.h"
#include "records/block.h"
#include "records/radio_wide_data.h"

class C_PERSONALITY_DIRECTORY : public C_FRAMED_BLOCK<0x8B> {
 public:
  // Where the offset table starts; the checksum follows its rows.
  static constexpr int TABLE_AT = 6;

  // The personality count: read, it is tested at once against the limit of the radio family, so
  // that a directory listing more personalities than the radio holds (or any, for a model of no
  // family) is refused before its offset table is read.
  class COUNT : public C_BYTE_PARAM {
   public:
    using C_BYTE_PARAM::C_BYTE_PARAM;
    void Decode(C_CURSOR& cursor) override;
  };

  explicit C_PERSONALITY_DIRECTORY(CODEPLUG_CONTEXT* owner);
  C_PERSONALITY_DIRECTORY(CODEPLUG_CONTEXT* owner, C_CURSOR& cursor);  // decodes at once
  ~C_PERSONALITY_DIRECTORY() override;
  // Copies the items, the radio-wide tree and every personality (new entries of the same kinds).
  // An entry that a copy from the same, unchanged source entry made under the same conditions,
  // and that has not changed since, already holds what a new copy would hold: it is kept as it
  // stands. Every other entry is built anew and copied.
  void CopyRecord(const C_BLOCK& other) override;

  // The layout reads the items and the radio-wide record; the personalities follow.
  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;  // writes nothing: the directory is written for a version
  // The items and the radio-wide tree as the layout writes them, then every personality, with the
  // offset table and the checksum written again.
  void EncodeForVersion(C_CURSOR& cursor, int version) override;
  int SizeForVersion(int version, bool with_headers) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  int Size(bool with_headers) override;
  void RemoveOptional() override;
  void AddOptional() override;

  // The personality list.
  int Count() const { return static_cast<int>(list_.size()); }
  const C_PERSONALITY* Entry(int index) const;  // 0-based; null outside the list
  // The same entry, to be changed: it is marked as changed first (see CopyRecord), so whatever a
  // caller does with it, no copy takes it for what it held before.
  C_PERSONALITY* EntryToChange(int index);
  // Appends a personality (the caller appends the offset row, or asks for it).
  void Append(std::unique_ptr<C_PERSONALITY> personality, bool with_offset_row);
  // Replaces the entry at an index (a personality of the other kind in its place).
  void Replace(int index, std::unique_ptr<C_PERSONALITY> personality);
  // Deletes the entry at an index and its offset row.
  void Remove(int index);
  // Deletes every personality and offset row.
  void Clear();

  // The selected-personality number held by record 0x81.
  int SelectedNumber() const;
  void SetSelectedNumber(int number);

  // Versions 2 to 6: the radio-wide record's decode appends the conventional personality it
  // locates; the directory keeps it for the end of its list. (A test's directory notes it instead.)
  virtual C_PERSONALITY* AppendDecodedConventional();

  C_RADIO_WIDE_DATA radio_wide;
  C_IMAGE_OFFSET_PARAM offset_radio_wide;
  C_BYTE_PARAM personalities_present;  // bit 0
  C_BYTE_PARAM flag_bit1;              // bit 1
  C_BYTE_PARAM flag_value_low;         // bits 4-2
  C_BYTE_PARAM flag_value_high;        // bits 7-5
  COUNT count;
  C_PERSONALITY_OFFSET_TABLE offsets;
  C_BYTE_PARAM probe_length;
  C_CONSTANT_BYTE_PARAM probe_type;

 private:
  void DeleteList();
  // What a copy into an entry, or an AddOptional on it, depends on besides the source entry.
  C_PERSONALITY::CONDITIONS Conditions() const;
  // Decodes the personalities the directory lists at their offsets, and keeps the appended one
  // behind them.
  void DecodePersonalities(const C_CURSOR& cursor, int version, int listed);
  // Runs an operation on each listed personality (but those skip answers true for) with the
  // owner's working-copy pointer of its kind pointing at it, and puts the pointers back
  // afterwards. The entries it runs on are marked as changed.
  template <class OP, class SKIP = bool (*)(const C_PERSONALITY&)>
  void ForEachAsWorkingCopy(OP op, SKIP skip = [](const C_PERSONALITY&) { return false; });

  std::vector<std::unique_ptr<C_PERSONALITY>> list_;
  // The entries RemoveOptional took off the list, which the copy that follows it may keep.
  std::vector<std::unique_ptr<C_PERSONALITY>> retired_;
  std::unique_ptr<C_PERSONALITY> appended_;  // the conventional personality of versions 2 to 6
};
