#pragma once
// Serial communications devices: the operating-system side of the serial-port layer. A small
// interface in the shape the layer needs (open a numbered port, queue sizes, event mask, device
// control block, time-outs, error and queue query, non-blocking reads and writes, purge, break,
// modem status, DTR and RTS, close, last error, tick count), here over POSIX termios.
//
// Ports are numbered from 1 (COM1). Port n is the device named by the environment variable
// KPV_COMn when it is set and not empty, otherwise /dev/ttyUSB(n-1) when that device exists,
// otherwise /dev/ttyS(n-1).

#include <cstdint>
#include <string>

struct COMM_DEVICE;  // one open device; owned by whoever opened it until comm_close

// The device control block: line settings, flow control and special characters.
struct COMM_STATE {
  std::uint32_t baud_rate = 9600;
  bool binary = true;
  bool parity_check = false;
  bool out_cts_flow = false;  // output waits for CTS
  bool out_dsr_flow = false;  // output waits for DSR
  int dtr_control = 1;        // COMM_LINE_DISABLE, COMM_LINE_ENABLE or COMM_LINE_HANDSHAKE
  int rts_control = 1;
  bool out_x = false;  // XON/XOFF for output
  bool in_x = false;   // XON/XOFF for input
  bool null_strip = false;
  std::uint16_t xon_limit = 0;
  std::uint16_t xoff_limit = 0;
  std::uint8_t byte_size = 8;
  std::uint8_t parity = 0;     // COMM_PARITY_*
  std::uint8_t stop_bits = 0;  // COMM_STOP_ONE or COMM_STOP_TWO
  char xon_char = 0x11;
  char xoff_char = 0x13;
  char error_char = 0;
  char eof_char = 0;
  char event_char = 0;
};

constexpr int COMM_LINE_DISABLE = 0, COMM_LINE_ENABLE = 1, COMM_LINE_HANDSHAKE = 2;
constexpr std::uint8_t COMM_PARITY_NONE = 0, COMM_PARITY_ODD = 1, COMM_PARITY_EVEN = 2, COMM_PARITY_MARK = 3,
                       COMM_PARITY_SPACE = 4;
constexpr std::uint8_t COMM_STOP_ONE = 0, COMM_STOP_TWO = 2;

// Read and write time-outs. Reads answer at once with what has arrived when the read interval
// is all ones and the other read values are 0; that is the only mode the device offers (reads
// never wait), the values are kept for the caller to read back.
struct COMM_TIMEOUTS {
  std::uint32_t read_interval = 0;
  std::uint32_t read_total_multiplier = 0;
  std::uint32_t read_total_constant = 0;
  std::uint32_t write_total_multiplier = 0;
  std::uint32_t write_total_constant = 0;
};

// Line-error flags answered by comm_clear_error.
constexpr std::uint32_t COMM_ERROR_RX_OVER = 0x0001, COMM_ERROR_OVERRUN = 0x0002, COMM_ERROR_PARITY = 0x0004,
                        COMM_ERROR_FRAME = 0x0008, COMM_ERROR_BREAK = 0x0010, COMM_ERROR_TX_FULL = 0x0100,
                        COMM_ERROR_MODE = 0x8000;

// Modem-status bits answered by comm_modem_status.
constexpr std::uint32_t COMM_MODEM_CTS = 0x10, COMM_MODEM_DSR = 0x20, COMM_MODEM_RING = 0x40,
                        COMM_MODEM_CD = 0x80;

// The reasons a call failed, read with comm_last_error.
enum class COMM_FAILURE { NONE, FILE_NOT_FOUND, PATH_NOT_FOUND, ACCESS_DENIED, INVALID_PARAMETER, OTHER };

// The device path of port n (1-based) by the rule above.
std::string comm_device_path(int port_number);

// Opens port n for reading and writing, exclusively (a port that another program holds is
// refused with ACCESS_DENIED). Null on failure.
COMM_DEVICE* comm_open(int port_number);
// Opens a device by its path; the same rules.
COMM_DEVICE* comm_open_path(const std::string& path);

// Every call below answers true on success; on failure comm_last_error says why.
bool comm_setup(COMM_DEVICE* device, std::uint32_t rx_size, std::uint32_t tx_size);
bool comm_get_mask(COMM_DEVICE* device, std::uint32_t* mask);
bool comm_set_mask(COMM_DEVICE* device, std::uint32_t mask);
bool comm_get_state(COMM_DEVICE* device, COMM_STATE* state);
bool comm_set_state(COMM_DEVICE* device, const COMM_STATE& state);
bool comm_get_timeouts(COMM_DEVICE* device, COMM_TIMEOUTS* timeouts);
bool comm_set_timeouts(COMM_DEVICE* device, const COMM_TIMEOUTS& timeouts);
// The line errors that occurred since the last call (COMM_ERROR_*), the bytes received and not
// yet read, and the bytes waiting to be sent.
bool comm_clear_error(COMM_DEVICE* device, std::uint32_t* errors, std::uint32_t* rx_queued,
                      std::uint32_t* tx_queued);
// Reads at most n bytes that have already arrived; never waits. *moved is the count read.
bool comm_read(COMM_DEVICE* device, void* buffer, std::uint32_t n, std::uint32_t* moved);
// Hands at most n bytes to the driver; never waits. *moved is the count taken.
bool comm_write(COMM_DEVICE* device, const void* buffer, std::uint32_t n, std::uint32_t* moved);
// Blocks until a byte has arrived or the time has passed; true when a byte is waiting. A line
// hung up (the device gone, or the other end of a pseudo-terminal closed) with nothing left to
// read answers false at once and is noted: comm_line_gone answers true from then on.
bool comm_wait_input(COMM_DEVICE* device, int milliseconds);
// True once a wait found the line hung up; it stays gone until the device is closed.
bool comm_line_gone(const COMM_DEVICE* device);
bool comm_purge_tx(COMM_DEVICE* device);
bool comm_set_break(COMM_DEVICE* device);
bool comm_clear_break(COMM_DEVICE* device);
bool comm_modem_status(COMM_DEVICE* device, std::uint32_t* status);
// Raise or drop DTR and RTS. Devices without modem lines (pseudo-terminals) accept these.
bool comm_set_dtr(COMM_DEVICE* device, bool on);
bool comm_set_rts(COMM_DEVICE* device, bool on);
// Closes the device and frees it, also when closing fails.
bool comm_close(COMM_DEVICE* device);

COMM_FAILURE comm_last_error();
// The system's error number (errno) behind the last failure, for its text; 0 when the failure
// had none. A port that another program has locked answers EBUSY.
int comm_last_system_error();

// Milliseconds of a monotonic clock.
std::uint32_t comm_tick_count();
// Sleeps for the given milliseconds.
void comm_sleep(int milliseconds);
