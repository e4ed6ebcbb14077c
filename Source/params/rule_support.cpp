/*
 * Gives the rule items shortcuts into the working copy, where a missing item ends in a fallback
 * value, null or zero, plus a guard that lends an item a trial value.
 */
#include "params/rule_support.h"

#include "params/error_list.h"
#include "records/codeplug_context.h"

void queue_field(int field, bool report) {
  if (error_list) error_list->Add(field, report ? 1 : 0, -1, -1);
}

int document_version(const CODEPLUG_CONTEXT* owner) { return owner ? owner->Version() : 13; }

int trunked_value(const CODEPLUG_CONTEXT* owner, int key, int fallback) {
  const C_PARAM* item = trunked_item(owner, key);
  return item ? item->GetValue() : fallback;
}

C_TABLE_PARAM* trunked_table(const CODEPLUG_CONTEXT* owner, int key) {
  C_PARAM* item = trunked_item(owner, key);
  return item ? item->AsTable() : nullptr;
}

int trunked_rows(const CODEPLUG_CONTEXT* owner, int key) {
  const C_TABLE_PARAM* table = trunked_table(owner, key);
  return table ? table->GetRowCount() : 0;
}

void create_counted_rows(C_TABLE_PARAM& table) {
  const int count = table.GetRowCount();
  for (int r = 0; r < count; ++r) table.CreateRow(r);
}

C_TRIAL_VALUE::C_TRIAL_VALUE(C_PARAM& item, int value)
    : item_(item), numeric_(item.AsNumeric()), saved_(0) {
  // A numeric item is saved in its held form and restored with SetHeld, so its way back skips
  // SetValue; other items make the round trip through GetValue and SetValue.
  saved_ = numeric_ ? numeric_->Held() : item.GetValue();
  item.SetValue(value);
}

C_TRIAL_VALUE::~C_TRIAL_VALUE() {
  if (numeric_) {
    numeric_->SetHeld(saved_);
  } else {
    item_.SetValue(saved_);
  }
}
