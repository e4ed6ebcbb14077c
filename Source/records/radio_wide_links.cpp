/*
 * Answers two lookups through a replaceable set of functions; each one falls back to the
 * document's own function when its replacement is unset.
 */
#include "records/radio_wide_links.h"

#include <utility>

namespace {
RADIO_WIDE_LINKS replacement;
}  // namespace

C_RADIO_WIDE_DATA* radio_wide_data_of(const CODEPLUG_CONTEXT* owner) {
  if (replacement.radio_wide_data) return replacement.radio_wide_data(owner);
  return document_radio_wide_data(owner);
}

C_PERSONALITY* append_conv_personality(CODEPLUG_CONTEXT* owner) {
  if (replacement.append_conv_personality) return replacement.append_conv_personality(owner);
  return document_append_conv_personality(owner);
}

RADIO_WIDE_LINKS set_radio_wide_links(RADIO_WIDE_LINKS links) {
  // The old set is handed back so that the caller can restore it with a second call.
  RADIO_WIDE_LINKS previous = std::move(replacement);
  replacement = std::move(links);
  return previous;
}
