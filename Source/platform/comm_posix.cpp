// Serial communications devices over POSIX termios: the device is opened without blocking,
// configured raw, and read and written without ever waiting; comm_wait_input is the one call
// that blocks, in poll, until a byte arrives or the time is up.
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <new>

#include "platform/comm.h"
#include "platform/comm_baud.h"

struct COMM_DEVICE {
  int fd = -1;
  COMM_STATE state;
  COMM_TIMEOUTS timeouts;
  std::uint32_t mask = 0;
  std::uint32_t rx_size = 4096;
  std::uint32_t tx_size = 4096;
  bool counters_known = true;  // false once the device showed that it keeps no error counters
  bool gone = false;           // a wait found the line hung up
  serial_icounter_struct counters{};
};

namespace {

thread_local COMM_FAILURE last_failure = COMM_FAILURE::NONE;
thread_local int last_system_error = 0;

bool fail(COMM_FAILURE why, int system_error = 0) {
  last_failure = why;
  last_system_error = system_error;
  return false;
}

COMM_FAILURE failure_of(int error) {
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return COMM_FAILURE::FILE_NOT_FOUND;
    case ENOTDIR:
      return COMM_FAILURE::PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EBUSY:
    case EWOULDBLOCK:
      return COMM_FAILURE::ACCESS_DENIED;
    case EINVAL:
      return COMM_FAILURE::INVALID_PARAMETER;
    default:
      return COMM_FAILURE::OTHER;
  }
}

bool fail_errno(int error = errno) { return fail(failure_of(error), error); }

bool valid(const COMM_DEVICE* device) {
  if (device && device->fd >= 0) return true;
  return fail(COMM_FAILURE::INVALID_PARAMETER);
}

bool device_exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// The settings a device only holds for its caller: read and written after the device's check.
template <class T>
bool get_setting(COMM_DEVICE* device, T COMM_DEVICE::*setting, T* value) {
  if (!valid(device)) return false;
  *value = device->*setting;
  return true;
}

template <class T>
bool set_setting(COMM_DEVICE* device, T COMM_DEVICE::*setting, const T& value) {
  if (!valid(device)) return false;
  device->*setting = value;
  return true;
}

// Modem lines: a pseudo-terminal has none and refuses these requests; that is not a failure.
bool set_modem_line(int fd, int line, bool on) {
  int bits = line;
  if (::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits) == 0) return true;
  return errno == ENOTTY || errno == EINVAL;
}

// Reads the error counters of the device into `now`; false when it keeps none.
bool read_counters(COMM_DEVICE* device, serial_icounter_struct* now) {
  if (!device->counters_known) return false;
  if (::ioctl(device->fd, TIOCGICOUNT, now) == 0) return true;
  device->counters_known = false;
  return false;
}

// A control call on an open device (`call` answers whether it worked); a failed call is recorded.
template <class CALL>
bool control(COMM_DEVICE* device, CALL call) {
  if (!valid(device)) return false;
  if (!call(device->fd)) return fail_errno();
  return true;
}

// One read or write of up to n bytes (`transfer` makes the call): a call a signal interrupted is
// made again, and a port with nothing to move moves 0 bytes and succeeds.
template <class TRANSFER>
bool move_bytes(COMM_DEVICE* device, std::uint32_t n, std::uint32_t* moved, TRANSFER transfer) {
  *moved = 0;
  if (!valid(device)) return false;
  if (n == 0) return true;
  for (;;) {
    const ssize_t done = transfer();
    if (done >= 0) {
      *moved = static_cast<std::uint32_t>(done);
      return true;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
    return fail_errno();
  }
}

}  // namespace

std::string comm_device_path(int port_number) {
  const std::string n = std::to_string(port_number);
  const char* set = std::getenv(("KPV_COM" + n).c_str());
  if (set && *set) return set;
  const std::string usb = "/dev/ttyUSB" + std::to_string(port_number - 1);
  if (device_exists(usb)) return usb;
  return "/dev/ttyS" + std::to_string(port_number - 1);
}

COMM_DEVICE* comm_open(int port_number) {
  if (port_number < 1) {
    fail(COMM_FAILURE::FILE_NOT_FOUND);
    return nullptr;
  }
  return comm_open_path(comm_device_path(port_number));
}

COMM_DEVICE* comm_open_path(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    fail_errno();
    return nullptr;
  }
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) {  // not a terminal device
    fail(COMM_FAILURE::FILE_NOT_FOUND, errno);
    ::close(fd);
    return nullptr;
  }
  // The port is ours alone: a lock that other programs of ours respect, and the terminal's
  // exclusive mode for everyone else. A lock held elsewhere means the port is busy.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    fail_errno(errno == EWOULDBLOCK ? EBUSY : errno);
    ::close(fd);
    return nullptr;
  }
  ::ioctl(fd, TIOCEXCL);
  COMM_DEVICE* device = new (std::nothrow) COMM_DEVICE;
  if (!device) {
    fail(COMM_FAILURE::OTHER);
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
    return nullptr;
  }
  device->fd = fd;
  comm_baud_read(fd, &device->state.baud_rate);
  read_counters(device, &device->counters);
  last_failure = COMM_FAILURE::NONE;
  last_system_error = 0;
  return device;
}

bool comm_setup(COMM_DEVICE* device, std::uint32_t rx_size, std::uint32_t tx_size) {
  if (!valid(device)) return false;
  device->rx_size = rx_size;
  device->tx_size = tx_size;
  return true;
}

bool comm_get_mask(COMM_DEVICE* device, std::uint32_t* mask) { return get_setting(device, &COMM_DEVICE::mask, mask); }

bool comm_set_mask(COMM_DEVICE* device, std::uint32_t mask) { return set_setting(device, &COMM_DEVICE::mask, mask); }

bool comm_get_state(COMM_DEVICE* device, COMM_STATE* state) { return get_setting(device, &COMM_DEVICE::state, state); }

bool comm_set_state(COMM_DEVICE* device, const COMM_STATE& state) {
  if (!valid(device)) return false;
  termios settings{};
  if (::tcgetattr(device->fd, &settings) != 0) return fail_errno();
  ::cfmakeraw(&settings);
  settings.c_cflag |= CLOCAL | CREAD;
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  switch (state.byte_size) {
    case 5: settings.c_cflag |= CS5; break;
    case 6: settings.c_cflag |= CS6; break;
    case 7: settings.c_cflag |= CS7; break;
    case 8: settings.c_cflag |= CS8; break;
    default: return fail(COMM_FAILURE::INVALID_PARAMETER);
  }
  switch (state.parity) {
    case COMM_PARITY_NONE: break;
    case COMM_PARITY_ODD: settings.c_cflag |= PARENB | PARODD; break;
    case COMM_PARITY_EVEN: settings.c_cflag |= PARENB; break;
    case COMM_PARITY_MARK: settings.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case COMM_PARITY_SPACE: settings.c_cflag |= PARENB | CMSPAR; break;
    default: return fail(COMM_FAILURE::INVALID_PARAMETER);
  }
  if (state.stop_bits == COMM_STOP_TWO) {
    settings.c_cflag |= CSTOPB;
  } else if (state.stop_bits != COMM_STOP_ONE) {
    return fail(COMM_FAILURE::INVALID_PARAMETER);
  }
  if (state.parity_check) settings.c_iflag |= INPCK;
  if (state.out_cts_flow || state.rts_control == COMM_LINE_HANDSHAKE) settings.c_cflag |= CRTSCTS;
  if (state.out_x) settings.c_iflag |= IXON;
  if (state.in_x) settings.c_iflag |= IXOFF;
  settings.c_cc[VSTART] = static_cast<cc_t>(state.xon_char);
  settings.c_cc[VSTOP] = static_cast<cc_t>(state.xoff_char);
  // Reads answer at once through the non-blocking open. A minimum of one byte makes poll wait
  // for a byte: with a minimum of 0 a terminal counts as readable even when it holds nothing.
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  if (!comm_baud_set(&settings, state.baud_rate)) {
    // A rate without a standard code is set on its own after the other settings.
    if (::tcsetattr(device->fd, TCSANOW, &settings) != 0) return fail_errno();
    if (!comm_baud_set_custom(device->fd, state.baud_rate)) return fail(COMM_FAILURE::INVALID_PARAMETER);
  } else if (::tcsetattr(device->fd, TCSANOW, &settings) != 0) {
    return fail_errno();
  }
  // DTR and RTS follow their control modes; a handshake mode leaves the line raised.
  set_modem_line(device->fd, TIOCM_DTR, state.dtr_control != COMM_LINE_DISABLE);
  if (state.rts_control != COMM_LINE_HANDSHAKE) {
    set_modem_line(device->fd, TIOCM_RTS, state.rts_control != COMM_LINE_DISABLE);
  }
  device->state = state;
  return true;
}

bool comm_get_timeouts(COMM_DEVICE* device, COMM_TIMEOUTS* timeouts) {
  return get_setting(device, &COMM_DEVICE::timeouts, timeouts);
}

bool comm_set_timeouts(COMM_DEVICE* device, const COMM_TIMEOUTS& timeouts) {
  return set_setting(device, &COMM_DEVICE::timeouts, timeouts);
}

bool comm_clear_error(COMM_DEVICE* device, std::uint32_t* errors, std::uint32_t* rx_queued,
                      std::uint32_t* tx_queued) {
  if (!valid(device)) return false;
  std::uint32_t flags = 0;
  serial_icounter_struct now{};
  if (read_counters(device, &now)) {
    const serial_icounter_struct& was = device->counters;
    if (now.brk != was.brk) flags |= COMM_ERROR_BREAK;
    if (now.frame != was.frame) flags |= COMM_ERROR_FRAME;
    if (now.overrun != was.overrun) flags |= COMM_ERROR_OVERRUN;
    if (now.parity != was.parity) flags |= COMM_ERROR_PARITY;
    if (now.buf_overrun != was.buf_overrun) flags |= COMM_ERROR_RX_OVER;
    device->counters = now;
  }
  int in = 0;
  int out = 0;
  if (::ioctl(device->fd, FIONREAD, &in) != 0) return fail_errno();
  if (tx_queued && ::ioctl(device->fd, TIOCOUTQ, &out) != 0) out = 0;
  if (errors) *errors = flags;
  if (rx_queued) *rx_queued = in < 0 ? 0 : static_cast<std::uint32_t>(in);
  if (tx_queued) *tx_queued = out < 0 ? 0 : static_cast<std::uint32_t>(out);
  return true;
}

bool comm_read(COMM_DEVICE* device, void* buffer, std::uint32_t n, std::uint32_t* moved) {
  return move_bytes(device, n, moved, [&] { return ::read(device->fd, buffer, n); });
}

bool comm_write(COMM_DEVICE* device, const void* buffer, std::uint32_t n, std::uint32_t* moved) {
  return move_bytes(device, n, moved, [&] { return ::write(device->fd, buffer, n); });
}

bool comm_wait_input(COMM_DEVICE* device, int milliseconds) {
  if (!valid(device)) return false;
  if (device->gone) return false;
  pollfd watch{device->fd, POLLIN, 0};
  const int result = ::poll(&watch, 1, milliseconds < 0 ? 0 : milliseconds);
  if (result <= 0) return false;
  if (watch.revents & (POLLHUP | POLLERR | POLLNVAL)) {
    // A hung-up line wakes every wait at once, with or without POLLIN: the bytes that arrived
    // before it are still read, and once there are none the line is gone for good.
    int queued = 0;
    if ((watch.revents & POLLNVAL) == 0 && ::ioctl(device->fd, FIONREAD, &queued) == 0 && queued > 0) return true;
    device->gone = true;
    return false;
  }
  return (watch.revents & POLLIN) != 0;
}

bool comm_line_gone(const COMM_DEVICE* device) { return device && device->gone; }

bool comm_purge_tx(COMM_DEVICE* device) {
  return control(device, [](int fd) { return ::tcflush(fd, TCOFLUSH) == 0; });
}

bool comm_set_break(COMM_DEVICE* device) {
  return control(device, [](int fd) { return ::ioctl(fd, TIOCSBRK) == 0; });
}

bool comm_clear_break(COMM_DEVICE* device) {
  return control(device, [](int fd) { return ::ioctl(fd, TIOCCBRK) == 0; });
}

bool comm_modem_status(COMM_DEVICE* device, std::uint32_t* status) {
  if (!valid(device)) return false;
  int lines = 0;
  *status = 0;
  if (::ioctl(device->fd, TIOCMGET, &lines) != 0) return true;  // no modem lines: all low
  if (lines & TIOCM_CTS) *status |= COMM_MODEM_CTS;
  if (lines & TIOCM_DSR) *status |= COMM_MODEM_DSR;
  if (lines & TIOCM_RNG) *status |= COMM_MODEM_RING;
  if (lines & TIOCM_CAR) *status |= COMM_MODEM_CD;
  return true;
}

bool comm_set_dtr(COMM_DEVICE* device, bool on) {
  return control(device, [on](int fd) { return set_modem_line(fd, TIOCM_DTR, on); });
}

bool comm_set_rts(COMM_DEVICE* device, bool on) {
  return control(device, [on](int fd) { return set_modem_line(fd, TIOCM_RTS, on); });
}

bool comm_close(COMM_DEVICE* device) {
  if (!device) return fail(COMM_FAILURE::INVALID_PARAMETER);
  bool ok = true;
  if (device->fd >= 0) {
    ::ioctl(device->fd, TIOCNXCL);
    if (::close(device->fd) != 0) ok = fail_errno();
  }
  delete device;
  return ok;
}

COMM_FAILURE comm_last_error() { return last_failure; }
int comm_last_system_error() { return last_system_error; }

std::uint32_t comm_tick_count() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                    static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
}

void comm_sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  timespec wait{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}
