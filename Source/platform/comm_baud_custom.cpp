// Arbitrary baud rates through the kernel's second terminal-settings request. Kept apart from
// the other terminal code: the kernel's settings header and the C library's cannot meet in one
// file.
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cstdint>

bool comm_baud_set_custom(int fd, std::uint32_t rate) {
  termios2 settings{};
  if (::ioctl(fd, TCGETS2, &settings) != 0) return false;
  settings.c_cflag &= ~static_cast<tcflag_t>(CBAUD);
  settings.c_cflag |= BOTHER;
  settings.c_cflag &= ~static_cast<tcflag_t>(CBAUD << IBSHIFT);
  settings.c_cflag |= BOTHER << IBSHIFT;
  settings.c_ispeed = rate;
  settings.c_ospeed = rate;
  return ::ioctl(fd, TCSETS2, &settings) == 0;
}
