#pragma once
// Rule items read and set parameters of the trunked working copy of their own document (the
// selected trunked personality being edited): the one their owner context points to, which
// answers these lookups.

class C_PARAM;
class CODEPLUG_CONTEXT;

// Members of the working copy that have no dictionary field of their own.
namespace WORKING_COPY {
constexpr int CCG_COUNT = -1;  // the count item of the control-channel group record 0xC4
}

// The item of the trunked working copy of the owner's document for a field number (or one of the
// keys above); null when there is none (no owner, no working copy, or no such member).
C_PARAM* trunked_item(const CODEPLUG_CONTEXT* owner, int key);
