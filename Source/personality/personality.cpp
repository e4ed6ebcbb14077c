#include "personality/personality.h"

#include "params/consistency.h"

void C_PERSONALITY::Encode(C_CURSOR&) { KPV_UNREACHABLE("personality encoded without a target version"); }
