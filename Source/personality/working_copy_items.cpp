// How rule items reach the trunked working copy of their document: the working copy answers the
// item of a field from its records.
#include "params/working_copy.h"
#include "personality/mpt_personality.h"
#include "records/codeplug_context.h"

C_PARAM* trunked_item(const CODEPLUG_CONTEXT* owner, int key) {
  if (!owner || !owner->mpt_working_copy) return nullptr;
  return owner->mpt_working_copy->FindItem(key);
}
