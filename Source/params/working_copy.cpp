/*
 * Looks up trunked working-copy items through one shared, replaceable function, falling back to
 * the owner's document.
 */
#include "params/working_copy.h"

#include "services/field_numbers.h"

namespace {
TRUNKED_ITEM_LOOKUP replacement;
}  // namespace

C_PARAM* trunked_item(const CODEPLUG_CONTEXT* owner, int key) {
  if (replacement) return replacement(owner, key);
  return document_trunked_item(owner, key);
}

// Passing an empty lookup restores the document's own.
TRUNKED_ITEM_LOOKUP set_trunked_item_lookup(TRUNKED_ITEM_LOOKUP lookup) {
  TRUNKED_ITEM_LOOKUP previous = std::move(replacement);
  replacement = std::move(lookup);
  return previous;
}
