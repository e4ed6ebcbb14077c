/*
 * Resets the shared flags, and touches the invalid-field list only when one exists.
 */
#include "support/codeplug_flags.h"

#include "services/cursor.h"
#include "params/error_list.h"

void clear_codeplug_flags() {
  clear_decode_abort();
  clear_personality_overflow();
  clear_encode_overflow();
  if (error_list) {
    error_list->Clear();
    error_list->SetEnabled(1);
  }
}
