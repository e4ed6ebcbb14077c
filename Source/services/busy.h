#pragma once
// Busy sections: while busy_count is above zero the mouse shows the busy image and the event
// loop swallows mouse moves.

extern int busy_count;

void busy_begin();
void busy_end();
void busy_reset();  // ends every open busy section
bool is_busy();

// Called with true when the first busy section begins and with false when the last one ends;
// the kit installs one that sets the mouse image.
using BUSY_DISPLAY = void (*)(bool busy);
void set_busy_display(BUSY_DISPLAY display);
