#pragma once
// The serial-port layer: a plain record per opened COM port with the port's state and a table of
// operations. Opening fills the table with the operations of the communications driver; a record
// whose port failed to open keeps operations that only answer "not supported". Every operation
// answers 0 or a positive value for success and a small negative code for failure, which is also
// kept as the record's last error. Reads and writes never wait: a read answers at once with what
// has arrived, a write hands the bytes to the driver. Every opened record is on a list of open
// ports, all of which are closed when the process ends.

#include <cstdint>

#include "platform/comm.h"

// Error codes of the layer.
constexpr int SERIAL_OK = 0;
constexpr int SERIAL_FAILED = -1;            // any other failure of the operating system
constexpr int SERIAL_IN_USE = -3;            // port in use (access denied)
constexpr int SERIAL_NO_MEMORY = -5;         // the fallback record
constexpr int SERIAL_NOTHING_TO_READ = -8;
constexpr int SERIAL_NOT_ALL_WRITTEN = -9;   // not all bytes could be handed to the driver
constexpr int SERIAL_NO_SUCH_PORT = -14;     // file or path not found
constexpr int SERIAL_NOT_SUPPORTED = -24;
constexpr int SERIAL_BAD_BAUD = -25;
constexpr int SERIAL_BAD_PARITY = -26;
constexpr int SERIAL_BAD_STOP_BITS = -28;
constexpr int SERIAL_LINE_GONE = -30;        // the line hung up: the device or the other end gone

constexpr int SERIAL_DRIVER_COMM = 15;  // driver kind of the communications driver
constexpr std::uint32_t SERIAL_DEFAULT_QUEUE_SIZE = 1050;

// Accumulated line-error flags answered by the line status.
constexpr int SERIAL_LINE_BREAK = 0x10, SERIAL_LINE_FRAMING = 0x08, SERIAL_LINE_OVERRUN = 0x02,
              SERIAL_LINE_PARITY = 0x04;

struct SERIAL_PORT;
using SERIAL_PORT_LINE_CALLBACK = void (*)(void* context, const char* line);
using SERIAL_PORT_YIELD = int (*)(SERIAL_PORT* port);

// Driver data of the communications driver.
struct SERIAL_PORT_DRIVER {
  std::uint32_t rx_size;
  std::uint32_t tx_size;
  COMM_STATE control;          // the device control block, applied by every settings change
  std::uint32_t line_errors;   // accumulated line-error flags
  std::uint32_t event_mask;    // found at opening
  std::uint32_t spare;         // shown by the dump; nothing sets it
  COMM_DEVICE* device;
  COMM_TIMEOUTS timeouts;      // found at opening
  bool has_held_byte;          // a byte taken by a peek, handed out by the next read
  std::uint8_t held_byte;
};

struct SERIAL_PORT {
  SERIAL_PORT_DRIVER* driver;  // owned; null in the fallback record
  SERIAL_PORT* next;           // list of open ports
  std::int32_t port_index;     // 0 is COM1; -1 in the fallback record
  std::int32_t last_error;
  std::int32_t driver_kind;    // SERIAL_DRIVER_COMM; -1 in the fallback record
  std::uint32_t bytes_moved;   // bytes moved by the last buffer read or write

  // The operation table, in slot order.
  int (*read_char)(SERIAL_PORT*);                                       // 1
  int (*peek_char)(SERIAL_PORT*);                                       // 2
  int (*write_char)(SERIAL_PORT*, int byte);                            // 3
  int (*close)(SERIAL_PORT*);                                           // 4
  int (*set_parameters)(SERIAL_PORT*, long baud, char parity, int data_bits, int stop_bits);  // 5
  int (*use_xon_xoff)(SERIAL_PORT*, int on);                            // 6
  int (*use_rts_cts)(SERIAL_PORT*, int on);                             // 7
  int (*use_dtr_dsr)(SERIAL_PORT*, int on);                             // 8
  int (*set_dtr)(SERIAL_PORT*, int on);                                 // 9
  int (*set_rts)(SERIAL_PORT*, int on);                                 // 10
  int (*tx_free)(SERIAL_PORT*);                                         // 11
  int (*tx_queued)(SERIAL_PORT*);                                       // 12
  int (*rx_free)(SERIAL_PORT*);                                         // 13
  int (*rx_queued)(SERIAL_PORT*);                                       // 14
  int (*clear_tx)(SERIAL_PORT*);                                        // 15
  int (*write_buffer)(SERIAL_PORT*, const void* buffer, unsigned n);   // 16
  int (*read_buffer)(SERIAL_PORT*, void* buffer, unsigned n);          // 17
  int (*dump)(SERIAL_PORT*, SERIAL_PORT_LINE_CALLBACK line, void* context);  // 18
  int (*send_break)(SERIAL_PORT*, int milliseconds);                    // 19
  int (*modem_status)(SERIAL_PORT*);                                    // 20
  int (*line_status)(SERIAL_PORT*);                                     // 21
  int (*clear_line_errors)(SERIAL_PORT*);                               // 22
  int (*reserved)(SERIAL_PORT*);                                        // 23: not supported
  void (*clear_error)(SERIAL_PORT*);                                    // 24
  // Blocks until a byte has arrived or the milliseconds have passed: 1 when a byte is waiting,
  // 0 when the time ran out, SERIAL_LINE_GONE at once when the line has hung up and nothing is
  // left to read. Lets a caller with a deadline wait without spinning.
  int (*wait_input)(SERIAL_PORT*, int milliseconds);                    // 25
};

// Opens the port (index 0 is COM1) with the line settings; never null. Last error 0 means the
// port is open and the operations are real; any other value means it is not usable (its
// operations answer not supported) and the record stays on the list until it is closed.
SERIAL_PORT* serial_port_open(int port_index, long baud, char parity, int data_bits, int stop_bits);

// The operations, called through the record's table.
inline int serial_port_read_char(SERIAL_PORT* p) { return p->read_char(p); }
inline int serial_port_peek_char(SERIAL_PORT* p) { return p->peek_char(p); }
inline int serial_port_write_char(SERIAL_PORT* p, int byte) { return p->write_char(p, byte); }
inline int serial_port_close(SERIAL_PORT* p) { return p->close(p); }
inline int serial_port_set_parameters(SERIAL_PORT* p, long baud, char parity, int data_bits, int stop_bits) {
  return p->set_parameters(p, baud, parity, data_bits, stop_bits);
}
inline int serial_port_use_xon_xoff(SERIAL_PORT* p, int on) { return p->use_xon_xoff(p, on); }
inline int serial_port_use_rts_cts(SERIAL_PORT* p, int on) { return p->use_rts_cts(p, on); }
inline int serial_port_use_dtr_dsr(SERIAL_PORT* p, int on) { return p->use_dtr_dsr(p, on); }
inline int serial_port_set_dtr(SERIAL_PORT* p, int on) { return p->set_dtr(p, on); }
inline int serial_port_set_rts(SERIAL_PORT* p, int on) { return p->set_rts(p, on); }
inline int serial_port_tx_free(SERIAL_PORT* p) { return p->tx_free(p); }
inline int serial_port_tx_queued(SERIAL_PORT* p) { return p->tx_queued(p); }
inline int serial_port_rx_free(SERIAL_PORT* p) { return p->rx_free(p); }
inline int serial_port_rx_queued(SERIAL_PORT* p) { return p->rx_queued(p); }
inline int serial_port_clear_tx(SERIAL_PORT* p) { return p->clear_tx(p); }
inline int serial_port_write_buffer(SERIAL_PORT* p, const void* buffer, unsigned n) {
  return p->write_buffer(p, buffer, n);
}
inline int serial_port_read_buffer(SERIAL_PORT* p, void* buffer, unsigned n) { return p->read_buffer(p, buffer, n); }
inline int serial_port_dump(SERIAL_PORT* p, SERIAL_PORT_LINE_CALLBACK line, void* context) {
  return p->dump(p, line, context);
}
inline int serial_port_send_break(SERIAL_PORT* p, int milliseconds) { return p->send_break(p, milliseconds); }
inline int serial_port_modem_status(SERIAL_PORT* p) { return p->modem_status(p); }
inline int serial_port_line_status(SERIAL_PORT* p) { return p->line_status(p); }
inline int serial_port_clear_line_errors(SERIAL_PORT* p) { return p->clear_line_errors(p); }
inline void serial_port_clear_error(SERIAL_PORT* p) { p->clear_error(p); }
inline int serial_port_wait_input(SERIAL_PORT* p, int milliseconds) { return p->wait_input(p, milliseconds); }

// Fills a record as a fresh one: every operation not supported, close only unlinks and frees the
// record, dump writes its "not supported" line. Registers the exit handler on the first call
// and puts the record at the head of the list of open ports.
void serial_port_init(SERIAL_PORT* port);

// Waits the milliseconds, calling the yield function meanwhile (and sleeping between calls);
// a negative answer of the yield function ends the wait early with that answer.
int serial_port_wait(SERIAL_PORT* port, int milliseconds);
// The default yield function: there is no window system of the layer's own to serve; answers 0.
int serial_port_yield(SERIAL_PORT* port);
// Installs the yield function (null restores the default); answers the previous one.
SERIAL_PORT_YIELD serial_port_set_yield(SERIAL_PORT_YIELD yield);

// The layer's code for the operating system's last failure: not found -14, access denied -3,
// anything else -1.
int serial_port_map_error();

// Closes every port on the list; runs at process exit.
void serial_port_close_all();

// True when the record is on the list of open ports (for tests and diagnostics).
bool serial_port_is_listed(const SERIAL_PORT* port);
