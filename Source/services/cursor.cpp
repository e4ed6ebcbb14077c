/*
 * Keeps the process-wide decode state and the cursor's out-of-line parts. A read that does not fit
 * ends in Missing, which records a reason and sets the abort flag; start_decode clears that flag
 * and the personality overflow. The encode overflow is separate, and start_decode leaves it as it
 * is.
 */
#include "services/cursor.h"

namespace {
bool personality_overflow = false;
int image_radio_base = 651;
std::string abort_reason;
}  // namespace

void set_decode_abort() { set_decode_abort("record type or structure not recognised"); }
void set_decode_abort(const std::string& reason) {
  if (!decode_state::decode_abort) abort_reason = reason;  // keep the first reason: it is the cause
  decode_state::decode_abort = true;
}
void clear_decode_abort() {
  decode_state::decode_abort = false;
  abort_reason.clear();
}
const std::string& decode_abort_reason() { return abort_reason; }

void set_personality_overflow() { personality_overflow = true; }
void clear_personality_overflow() { personality_overflow = false; }
bool personality_overflow_set() { return personality_overflow; }
void start_decode() {
  clear_decode_abort();
  clear_personality_overflow();
}


void set_image_radio_base(int base) { image_radio_base = base; }
int get_image_radio_base() { return image_radio_base; }

bool C_CURSOR::Missing() {
  set_decode_abort("data runs past the end of the image");
  return false;
}

void C_CURSOR::PokeAt(std::size_t offset, std::uint8_t value) {
  if (writable_ && image_ != nullptr && offset < length_) {
    image_[offset] = value;
  } else {
    set_encode_overflow();
  }
}

unsigned long C_CURSOR::Sum(std::size_t from, std::size_t to) const {
  // Only the end is clipped: with a length of 10, Sum(8, 20) adds bytes 8 and 9, and a start at or
  // past the end gives 0.
  if (to > length_) to = length_;
  unsigned long sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += image_[i];
  return sum;
}
