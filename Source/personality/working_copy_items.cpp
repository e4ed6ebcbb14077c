// How rule items reach the trunked working copy of their document. Filled in as the trunked
// personality's records land; until then no member is found.
#include "params/working_copy.h"

C_PARAM* document_trunked_item(const CODEPLUG_CONTEXT*, int) { return nullptr; }

void document_set_current_control_group(const CODEPLUG_CONTEXT*, int) {}
