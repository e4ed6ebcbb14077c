// The lookups through which rule items reach the trunked working copy of their document.
#include "params/working_copy.h"

C_PARAM* trunked_item(const CODEPLUG_CONTEXT*, int) { return nullptr; }

void set_current_control_group(const CODEPLUG_CONTEXT*, int) {}
