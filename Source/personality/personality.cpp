/*
 * Copies the two loaded words along with the records, and halts when asked to encode or size
 * without a version.
 */
#include "personality/personality.h"

#include "params/consistency.h"

void C_PERSONALITY::Encode(C_CURSOR&) { KPV_UNREACHABLE("personality encoded without a target version"); }

int C_PERSONALITY::Size(bool) { KPV_UNREACHABLE("personality sized without a target version"); }

void C_PERSONALITY::CopyRecord(const C_BLOCK& other) {
  C_BLOCK::CopyRecord(other);
  // The cast is unchecked, so other must be a personality.
  const auto& o = static_cast<const C_PERSONALITY&>(other);
  network_loaded = o.network_loaded;
  personality_loaded = o.personality_loaded;
}
