#pragma once
// Rule items read and set parameters of the trunked working copy of their own document (the
// selected trunked personality being edited). The personality records answer these lookups.

#include <functional>

class C_PARAM;
class CODEPLUG_CONTEXT;

// Members of the working copy that have no dictionary field of their own.
namespace WORKING_COPY {
constexpr int CCG_COUNT = -1;  // the count item of the control-channel group record 0xC4
}

// The item of the trunked working copy of the owner's document for a field number (or one of the
// keys above); null when there is none (no owner, or no such member).
C_PARAM* trunked_item(const CODEPLUG_CONTEXT* owner, int key);

// The lookups of the document itself, answered by the trunked personality.
C_PARAM* document_trunked_item(const CODEPLUG_CONTEXT* owner, int key);

// Replaces the lookup of trunked_item (tests that exercise rule items on records of their own);
// an empty function restores the document's lookup. Answers the previous replacement.
using TRUNKED_ITEM_LOOKUP = std::function<C_PARAM*(const CODEPLUG_CONTEXT*, int)>;
TRUNKED_ITEM_LOOKUP set_trunked_item_lookup(TRUNKED_ITEM_LOOKUP lookup);
