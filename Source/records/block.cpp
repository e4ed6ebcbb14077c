#include "records/block.h"

#include "params/status.h"

// Every status but valid and a dependent-rule hit fails the record: besides 0, 2, 3, 5 and 6
// that is a text refused for its language or for too many Chinese characters (10, 11).
void C_BLOCK::CHECK_TALLY::Item(int status) {
  if (status == STATUS_DEPENDENT) {
    dependent_ = true;
  } else if (status != STATUS_VALID) {
    failed_ = true;
  }
}

void C_BLOCK::CHECK_TALLY::Record(int answer) {
  if (answer == 0) failed_ = true;
  if (answer == 4) dependent_ = true;
}

int C_BLOCK::ValidateItems(std::initializer_list<C_PARAM*> items, C_ERROR_LIST* list) {
  int valid = 1;
  for (C_PARAM* item : items) {
    if (!item->ValidateItem(list)) valid = 0;
  }
  return valid;
}

void C_BLOCK::CheckItems(std::initializer_list<C_PARAM*> items, CHECK_TALLY& tally) {
  for (C_PARAM* item : items) tally.Item(item->CheckItem());
}

int C_BLOCK::SizeItems(std::initializer_list<const C_PARAM*> items) {
  int size = 0;
  for (const C_PARAM* item : items) size += item->GetImageSize(false);
  return size;
}

int C_BLOCK::ValidateList(C_TABLE_PARAM& table, int columns, C_ERROR_LIST* list) {
  if (table.Check(false)) return 1;
  if (list) {
    const int rows = table.GetRowCount();
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        if (table.CheckCell(r, c, false) != 1) list->Add(table.GetField(), 1, r, c);
      }
    }
  }
  return 0;
}

C_PARAM* C_BLOCK::FindAmong(std::initializer_list<C_PARAM*> items, int field) {
  if (field == NO_FIELD) return nullptr;
  for (C_PARAM* item : items) {
    if (item->GetField() == field) return item;
  }
  return nullptr;
}

bool C_BLOCK::DecodeFrame(C_CURSOR& cursor, C_PARAM& length, C_CONSTANT_BYTE_PARAM& type) {
  if (decode_aborted()) return false;
  length.Decode(cursor);
  type.Decode(cursor);
  if (decode_aborted()) return false;
  type.TestValue(type.GetValue(), false);  // a wrong type abandons the decode
  return !decode_aborted();
}

bool C_BLOCK::SubRecordCursor(const C_CURSOR& cursor, const C_IMAGE_OFFSET_PARAM& offset, C_CURSOR& sub) {
  const int at = offset.GetValue();
  if (at < 0 || static_cast<std::size_t>(at) >= cursor.Length()) {
    set_decode_abort("sub-record offset outside the image");
    return false;
  }
  sub = cursor.At(static_cast<std::size_t>(at));
  return true;
}

void C_BLOCK::DecodeSubRecord(const C_CURSOR& cursor, const C_IMAGE_OFFSET_PARAM& offset, C_BLOCK& sub) {
  if (decode_aborted() || !offset.IsPresent()) return;
  C_CURSOR at;
  if (SubRecordCursor(cursor, offset, at)) sub.Decode(at);
}

void C_BLOCK::PlaceSubRecord(C_CURSOR& cursor, std::size_t offset_place, C_IMAGE_OFFSET_PARAM& offset) {
  offset.SetValue(static_cast<int>(cursor.Position()));
  C_CURSOR at = cursor.At(offset_place);
  offset.Encode(at);
}
