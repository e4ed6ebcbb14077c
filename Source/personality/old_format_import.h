#pragma once
// Importers from the records of the older packed file formats 512 and 768. An older record is a
// sequence of 32-bit little-endian signed values (and, in the personality record, texts) at fixed
// byte positions; the importers store them unchecked into the items of the working copy that
// have the same meaning today, and the document validates afterwards. Every position read lies
// inside the record given (params/old_record.h); lists take their older-format rows through their
// own import operations, which never create more rows than the record holds.
//
// The conventional personality imports through its members (C_CONV_PERSONALITY::
// ImportOldPersonality512 / 768, defined here). The trunked importers reach their targets through
// the trunked working copy's item lookup (the item or table of a dictionary field, null when the
// personality holds none), so that they fill whichever records carry those fields.

#include <functional>

#include "params/old_record.h"

class C_PARAM;

// The item or table of a dictionary field in the trunked working copy; null when there is none.
using OLD_IMPORT_LOOKUP = std::function<C_PARAM*(int field)>;

namespace OLD_FORMAT {
constexpr int FORMAT_512 = 512;
constexpr int FORMAT_768 = 768;
}  // namespace OLD_FORMAT

// The network record of an older network or complete file, format 512 or 768: the home network's
// programmer row, the MPT 1327 counters, parameters and timers, the dialling plan, channel
// numbers, the hunt options, the preferential, control-channel and access lists and the channel
// plan; format 768 adds the system channel range, the voting values, the flags word and the
// relinquish delay.
void import_old_network(OLD_RECORD record, int format, const OLD_IMPORT_LOOKUP& item);

// The personality record of an older personality or complete file into a trunked working copy.
void import_old_mpt_personality(OLD_RECORD record, int format, const OLD_IMPORT_LOOKUP& item);
