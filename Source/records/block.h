#pragma once
// C_BLOCK: the base of every codeplug record. A record is a typed, self-delimiting byte structure
// of the image: a length (one byte, or two in the long form), a type byte, its items in image
// order, and a checksum; its sub-records follow it, each at the image offset that one of the
// record's offset items holds. The helpers below carry the parts that every record shares.

#include <cstddef>
#include <initializer_list>

#include "params/error_list.h"
#include "params/record_items.h"
#include "params/table_param.h"
#include "services/cursor.h"

class CODEPLUG_CONTEXT;

class C_BLOCK {
 public:
  explicit C_BLOCK(CODEPLUG_CONTEXT* owner) : owner_(owner) {}
  C_BLOCK(const C_BLOCK&) = default;
  C_BLOCK& operator=(const C_BLOCK&) = default;
  virtual ~C_BLOCK() = default;

  virtual void BeforeWrite() {}
  virtual void Decode(C_CURSOR& cursor) = 0;
  virtual void Encode(C_CURSOR& cursor) = 0;
  // Answers 1 when the record and its present sub-records are valid; failing fields go to the list.
  virtual int Validate(bool flag, C_ERROR_LIST* list) = 0;
  // Tests every item with reporting; answers 0 (failed), 4 (a dependent-rule hit) or 1.
  virtual int Check(bool flag) = 0;
  virtual int Size(bool with_headers) = 0;
  virtual void RemoveOptional() = 0;
  virtual void AddOptional() {}

  CODEPLUG_CONTEXT* Owner() const { return owner_; }

  // The result of a record check, gathered item by item and sub-record by sub-record.
  class CHECK_TALLY {
   public:
    void Item(int status);     // 1 passes, 4 is a dependent-rule hit, every other status fails
    void Record(int answer);   // a sub-record's Check answer
    int Answer() const { return failed_ ? 0 : dependent_ ? 4 : 1; }

   private:
    bool failed_ = false;
    bool dependent_ = false;
  };

 protected:
  // Tests each item quietly, listing each one that fails; answers 1 when all passed.
  static int ValidateItems(std::initializer_list<C_PARAM*> items, C_ERROR_LIST* list);
  // Tests each item with reporting.
  static void CheckItems(std::initializer_list<C_PARAM*> items, CHECK_TALLY& tally);
  // The sum of the items' image sizes (items sharing a byte count once).
  static int SizeItems(std::initializer_list<const C_PARAM*> items);
  // Validates a list record's table: the answer is its quiet Check, and when that fails every cell of
  // the first `columns` columns of a used row whose cell check fails is listed with the table's field,
  // its row and its column.
  static int ValidateList(C_TABLE_PARAM& table, int columns, C_ERROR_LIST* list);
  // The item of a dictionary field among the given ones; null when none carries it (NO_FIELD never
  // matches).
  static C_PARAM* FindAmong(std::initializer_list<C_PARAM*> items, int field);

  // Decodes the length and the type byte and tests the type quietly. Answers false when the
  // decode must stop (the decode was abandoned, or the type is not this record's).
  static bool DecodeFrame(C_CURSOR& cursor, C_PARAM& length, C_CONSTANT_BYTE_PARAM& type);

  // A list record: its length, type byte, row count, the rows and its checksum. The decode
  // empties the table first, so that a refused record leaves no rows of an earlier one; the
  // encode writes the length the record's Size answers.
  template <class CHECKSUM>
  static void DecodeList(C_CURSOR& cursor, C_PARAM& length, C_CONSTANT_BYTE_PARAM& type, C_PARAM& row_count,
                         C_TABLE_PARAM& table, CHECKSUM& checksum) {
    if (decode_aborted()) return;
    table.DeleteAllRows();
    const std::size_t start = cursor.Position();
    if (!DecodeFrame(cursor, length, type)) return;
    row_count.Decode(cursor);
    table.Decode(cursor);
    checksum.DecodeChecksum(start, cursor);
  }
  template <class CHECKSUM>
  void EncodeList(C_CURSOR& cursor, C_PARAM& length, C_PARAM& type, C_PARAM& row_count, C_TABLE_PARAM& table,
                  CHECKSUM& checksum) {
    length.SetValue(Size(false));
    const std::size_t start = cursor.Position();
    length.Encode(cursor);
    type.Encode(cursor);
    row_count.Encode(cursor);
    table.Encode(cursor);
    checksum.EncodeChecksum(start, cursor);
  }

  // A cursor at a present sub-record's image offset. Answers false, abandoning the decode, when
  // the offset leads outside the image.
  static bool SubRecordCursor(const C_CURSOR& cursor, const C_IMAGE_OFFSET_PARAM& offset, C_CURSOR& sub);
  // Decodes a sub-record at its offset when the offset marks it present.
  static void DecodeSubRecord(const C_CURSOR& cursor, const C_IMAGE_OFFSET_PARAM& offset, C_BLOCK& sub);

  // While encoding: records that the sub-record written next stands at the cursor, and writes
  // the offset word again at its noted place.
  static void PlaceSubRecord(C_CURSOR& cursor, std::size_t offset_place, C_IMAGE_OFFSET_PARAM& offset);

  // Copies items from another record of the same class, item by item (values, texts and
  // checksums with CopyFrom). `items` answers the items of a record, the same list for both.
  template <class RECORD, class ITEMS>
  static void CopyItems(RECORD& to, const RECORD& from, ITEMS items) {
    auto mine = items(to);
    auto theirs = items(const_cast<RECORD&>(from));  // only read
    for (std::size_t i = 0; i < mine.size(); ++i) mine[i]->CopyFrom(*theirs[i]);
  }

  CODEPLUG_CONTEXT* owner_;
};
