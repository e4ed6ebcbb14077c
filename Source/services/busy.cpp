/*
 * Counts nested busy sections and calls the display only when the count leaves zero or returns to
 * it.
 */
#include "services/busy.h"

int busy_count = 0;

namespace {
BUSY_DISPLAY busy_display = nullptr;
}

void set_busy_display(BUSY_DISPLAY display) { busy_display = display; }

void busy_begin() {
  if (busy_count++ == 0 && busy_display) busy_display(true);
}

void busy_end() {
  // Ends that arrive after busy_reset must not drive the count negative.
  if (busy_count <= 0) return;
  if (--busy_count == 0 && busy_display) busy_display(false);
}

void busy_reset() {
  const bool was_busy = busy_count > 0;
  busy_count = 0;
  if (was_busy && busy_display) busy_display(false);
}

bool is_busy() { return busy_count > 0; }
