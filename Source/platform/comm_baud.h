#pragma once
// Baud rates of terminal devices: the standard rates have codes of their own in the terminal
// settings; any other rate is set through the kernel's arbitrary-rate request.

#include <termios.h>

#include <cstdint>

// Puts a standard rate into the settings; false when the rate has no standard code.
bool comm_baud_set(termios* settings, std::uint32_t rate);
// Sets any rate on an open device; false when the device refuses it.
bool comm_baud_set_custom(int fd, std::uint32_t rate);
// Reads the device's current output rate; leaves *rate alone when it cannot.
void comm_baud_read(int fd, std::uint32_t* rate);
