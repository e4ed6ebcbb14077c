// Standard baud-rate codes of the terminal settings.
#include "platform/comm_baud.h"

namespace {

struct RATE_CODE {
  std::uint32_t rate;
  speed_t code;
};

// Searched by rate when setting and by code when reading, so one row serves both directions and
// their order does not matter.
constexpr RATE_CODE rate_codes[] = {
    {50, B50},       {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},     {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

}  // namespace

// Changes only the caller's copy of the settings; the device follows once they go through
// tcsetattr. On false the copy is untouched, and comm_set_state then turns to
// comm_baud_set_custom.
bool comm_baud_set(termios* settings, std::uint32_t rate) {
  for (const RATE_CODE& row : rate_codes) {
    if (row.rate == rate) {
      ::cfsetispeed(settings, row.code);
      ::cfsetospeed(settings, row.code);
      return true;
    }
  }
  return false;
}

void comm_baud_read(int fd, std::uint32_t* rate) {
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) return;
  const speed_t code = ::cfgetospeed(&settings);
  // A rate outside the table matches no row, so comm_open_path keeps the 9600 that COMM_STATE
  // starts with.
  for (const RATE_CODE& row : rate_codes) {
    if (row.code == code) {
      *rate = row.rate;
      return;
    }
  }
}
