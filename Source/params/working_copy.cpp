#include "params/working_copy.h"

#include "params/control_chan_grp_table.h"
#include "params/field_numbers.h"

namespace {
TRUNKED_ITEM_LOOKUP replacement;
}  // namespace

C_PARAM* trunked_item(const CODEPLUG_CONTEXT* owner, int key) {
  if (replacement) return replacement(owner, key);
  return document_trunked_item(owner, key);
}

void set_current_control_group(const CODEPLUG_CONTEXT* owner, int row) {
  // The group table of the working copy, when the lookup answers it; else the document's own way.
  if (auto* groups = dynamic_cast<C_CONTROL_CHAN_GRP_TABLE*>(trunked_item(owner, FIELD::CONTROL_CHAN_GRP_TBL))) {
    groups->SetCurrent(row);
    return;
  }
  document_set_current_control_group(owner, row);
}

TRUNKED_ITEM_LOOKUP set_trunked_item_lookup(TRUNKED_ITEM_LOOKUP lookup) {
  TRUNKED_ITEM_LOOKUP previous = std::move(replacement);
  replacement = std::move(lookup);
  return previous;
}
