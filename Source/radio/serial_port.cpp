// The serial-port layer over the communications driver of platform/comm.h.
#include "radio/serial_port.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/ascii.h"

namespace {

// Keeps a plain record per COM port and drives the port through the function pointers in it.
// serial_port_open builds a record, links it into open_ports and gives it a table of "not
// supported" operations; the driver's operations replace that table only after the device has
// opened. Those operations reach the device through the record's driver data, and settings changes
// go through one control block that is written out whole. Failures come back as negative codes,
// most of them also stored in last_error. The list, the yield function and the fallback record are
// shared by the whole process, and nothing here locks them.
SERIAL_PORT* open_ports = nullptr;  // newest first
bool exit_handler_registered = false;
SERIAL_PORT_YIELD yield_function = serial_port_yield;
SERIAL_PORT fallback_record{};
// The fallback's table is filled on first use, so running out of memory needs no further
// allocation.
bool fallback_ready = false;

// ---- list of open ports ----

void link_port(SERIAL_PORT* port) {
  // There is no check for a record that is already listed: linking the head again would make its
  // next point to itself, and walks of the list would not end.
  port->next = open_ports;
  open_ports = port;
}

void unlink_port(SERIAL_PORT* port) {
  // Walks the links instead of the records, so removing the head needs no special case: with A, B,
  // C and port B, `at` ends on A's next, which is set to C. A record that is not on the list is
  // left alone, which lets the fallback record be closed too.
  for (SERIAL_PORT** at = &open_ports; *at; at = &(*at)->next) {
    if (*at == port) {
      *at = port->next;
      port->next = nullptr;
      return;
    }
  }
}

void free_port(SERIAL_PORT* port) {
  // The fallback is static storage, not from new, and may be in the hands of several callers, so
  // closing it must not delete it.
  if (port == &fallback_record) return;
  delete port->driver;
  delete port;
}

// ---- operations of a fresh record ----

int not_supported(SERIAL_PORT* p) {
  // This replaces the reason a port failed to open, so read last_error right after
  // serial_port_open, before calling any operation.
  p->last_error = SERIAL_NOT_SUPPORTED;
  return SERIAL_NOT_SUPPORTED;
}
int not_supported_int(SERIAL_PORT* p, int) { return not_supported(p); }
int not_supported_parameters(SERIAL_PORT* p, long, char, int, int) { return not_supported(p); }
int not_supported_write(SERIAL_PORT* p, const void*, unsigned) { return not_supported(p); }
int not_supported_read(SERIAL_PORT* p, void*, unsigned) { return not_supported(p); }

// Also closes a record whose device did not open: there is no device to shut, but its driver data
// exists and is deleted with the record. The pointer is dead afterwards.
int fresh_close(SERIAL_PORT* p) {
  unlink_port(p);
  free_port(p);
  return 0;
}

int fresh_dump(SERIAL_PORT* p, SERIAL_PORT_LINE_CALLBACK line, void* context) {
  if (line) {
    line(context, "Port dump not supported for this driver");
    line(context, "");
  }
  return not_supported(p);
}

void clear_error(SERIAL_PORT* p) { p->last_error = 0; }

// Fills every slot, so that no operation pointer is null whatever happens later during opening.
void fill_fresh_table(SERIAL_PORT* p) {
  p->read_char = not_supported;
  p->peek_char = not_supported;
  p->write_char = not_supported_int;
  p->close = fresh_close;
  p->set_parameters = not_supported_parameters;
  p->use_xon_xoff = not_supported_int;
  p->use_rts_cts = not_supported_int;
  p->use_dtr_dsr = not_supported_int;
  p->set_dtr = not_supported_int;
  p->set_rts = not_supported_int;
  p->tx_free = not_supported;
  p->tx_queued = not_supported;
  p->rx_free = not_supported;
  p->rx_queued = not_supported;
  p->clear_tx = not_supported;
  p->write_buffer = not_supported_write;
  p->read_buffer = not_supported_read;
  p->dump = fresh_dump;
  p->send_break = not_supported_int;
  p->modem_status = not_supported;
  p->line_status = not_supported;
  p->clear_line_errors = not_supported;
  p->reserved = not_supported;
  p->clear_error = clear_error;
  p->wait_input = not_supported_int;
}

SERIAL_PORT* fallback() {
  if (!fallback_ready) {
    fill_fresh_table(&fallback_record);
    fallback_ready = true;
  }
  // Set again on each request, because not_supported and clear_error overwrite last_error in this
  // shared record.
  fallback_record.last_error = SERIAL_NO_MEMORY;
  fallback_record.port_index = -1;
  fallback_record.driver_kind = -1;
  return &fallback_record;
}

// ---- the communications driver ----

int fail(SERIAL_PORT* p, int code) {
  // Handing the code back lets a caller store and return it in one statement.
  p->last_error = code;
  return code;
}

// Asks the device for its errors and queue counts and adds the errors to the accumulated ones.
bool query_device(SERIAL_PORT* p, std::uint32_t* rx_queued, std::uint32_t* tx_queued) {
  std::uint32_t errors = 0;
  if (!comm_clear_error(p->driver->device, &errors, rx_queued, tx_queued)) return false;
  // Errors are or-ed in, so one seen during a read or a queue count is still there when
  // comm_line_status is asked later. Only comm_clear_line_errors resets them.
  p->driver->line_errors |= errors;
  return true;
}

// Writes the whole control block, so each setter changes its own fields and leaves the other
// settings as they were.
int apply_control(SERIAL_PORT* p) {
  if (!comm_set_state(p->driver->device, p->driver->control)) return fail(p, serial_port_map_error());
  return 0;
}

// Hands out the held byte first, then at most what the device reports as queued. With a held byte,
// n = 10 and 4 bytes queued, moved becomes 1, want is min(9, 4) = 4, and a full read leaves
// bytes_moved at 5. Fewer bytes than asked for still count as success, so callers must look at
// bytes_moved. SERIAL_NOTHING_TO_READ is returned without touching last_error.
int comm_read_buffer(SERIAL_PORT* p, void* buffer, unsigned n) {
  SERIAL_PORT_DRIVER* d = p->driver;
  std::uint32_t queued = 0;
  query_device(p, &queued, nullptr);
  unsigned char* out = static_cast<unsigned char*>(buffer);
  std::uint32_t moved = 0;
  if (d->has_held_byte && n > 0) {  // the byte a peek looked at comes first
    out[moved++] = d->held_byte;
    d->has_held_byte = false;
  }
  if (queued == 0 && moved == 0) {
    p->bytes_moved = 0;
    return SERIAL_NOTHING_TO_READ;
  }
  // n - moved cannot wrap, since moved is 1 only when n is above 0. With n = 1 and a held byte,
  // want is 0 and the device is not read.
  const std::uint32_t want = n - moved < queued ? n - moved : queued;
  std::uint32_t got = 0;
  if (want > 0 && !comm_read(d->device, out + moved, want, &got)) query_device(p, nullptr, nullptr);
  moved += got;
  p->bytes_moved = moved;
  // The device only reads bytes that have already arrived, so a read never has to be waited
  // for: whatever came is the answer.
  return moved > 0 ? 0 : SERIAL_NOTHING_TO_READ;
}

int comm_read_char(SERIAL_PORT* p) {
  unsigned char byte = 0;
  const int result = comm_read_buffer(p, &byte, 1);
  // The byte is unsigned, so 0xFF comes back as 255 and cannot be confused with a negative code.
  return result == 0 ? byte : result;
}

// The next byte without taking it: it is read from the device and held for the next read.
int comm_peek_char(SERIAL_PORT* p) {
  SERIAL_PORT_DRIVER* d = p->driver;
  // Repeated peeks return the same byte. The device is read only when nothing is held, so a held
  // byte is never overwritten before a read has taken it.
  if (!d->has_held_byte) {
    const int byte = comm_read_char(p);
    if (byte < 0) return byte;
    d->held_byte = static_cast<std::uint8_t>(byte);
    d->has_held_byte = true;
  }
  return d->held_byte;
}

// Offers the device no more than the free part of the transmit queue. With tx_size 1050, 1000
// bytes queued and n = 100, only 50 are offered and the answer is SERIAL_NOT_ALL_WRITTEN;
// bytes_moved then tells the caller where to resume.
int comm_write_buffer(SERIAL_PORT* p, const void* buffer, unsigned n) {
  std::uint32_t tx_queued = 0;
  query_device(p, nullptr, &tx_queued);
  // The comparison comes first because the values are unsigned: a queue count above tx_size would
  // otherwise wrap to a huge room.
  const std::uint32_t room = p->driver->tx_size > tx_queued ? p->driver->tx_size - tx_queued : 0;
  const std::uint32_t k = n < room ? n : room;
  std::uint32_t moved = 0;
  if (!comm_write(p->driver->device, buffer, k, &moved)) query_device(p, nullptr, nullptr);
  p->bytes_moved = moved;
  if (moved < n) return fail(p, SERIAL_NOT_ALL_WRITTEN);
  return 0;
}

int comm_write_char(SERIAL_PORT* p, int byte) {
  const unsigned char b = static_cast<unsigned char>(byte);
  return comm_write_buffer(p, &b, 1);
}

// Drops DTR and RTS while the device is still open, then closes it and frees the record. The
// outcome is kept in a local variable because last_error disappears with the record; callers must
// not touch the pointer after this, whatever the result.
int comm_close_port(SERIAL_PORT* p) {
  int result = 0;
  if (p->driver && p->driver->device) {
    comm_set_dtr(p->driver->device, false);
    comm_set_rts(p->driver->device, false);
    if (!comm_close(p->driver->device)) result = serial_port_map_error();
    p->driver->device = nullptr;
  }
  unlink_port(p);
  free_port(p);
  return result;
}

int comm_set_parameters(SERIAL_PORT* p, long baud, char parity, int data_bits, int stop_bits) {
  COMM_STATE& control = p->driver->control;
  // Rates from 1 to 57600 pass without being compared to a list of standard ones; above that only
  // 128000 and 256000 do, so 115200 is answered with SERIAL_BAD_BAUD.
  if (baud > 57600 && baud != 128000 && baud != 256000) return fail(p, SERIAL_BAD_BAUD);
  if (baud <= 0) return fail(p, SERIAL_BAD_BAUD);
  control.baud_rate = static_cast<std::uint32_t>(baud);
  control.byte_size = static_cast<std::uint8_t>(data_bits);
  // The parity letter is accepted in either case.
  switch (ascii_upper(parity)) {
    case 'E': control.parity = COMM_PARITY_EVEN; break;
    case 'M': control.parity = COMM_PARITY_MARK; break;
    case 'N': control.parity = COMM_PARITY_NONE; break;
    case 'O': control.parity = COMM_PARITY_ODD; break;
    case 'S': control.parity = COMM_PARITY_SPACE; break;
    default: return fail(p, SERIAL_BAD_PARITY);
  }
  if (stop_bits == 1) {
    control.stop_bits = COMM_STOP_ONE;
  } else if (stop_bits == 2) {
    control.stop_bits = COMM_STOP_TWO;
  } else {
    return fail(p, SERIAL_BAD_STOP_BITS);
  }
  apply_control(p);
  return p->last_error;
}

int comm_use_xon_xoff(SERIAL_PORT* p, int on) {
  // Software flow control is switched for both directions together.
  p->driver->control.out_x = on != 0;
  p->driver->control.in_x = on != 0;
  return apply_control(p);
}

// Switching the handshake off leaves RTS in the same state as comm_set_rts_line with 0; a caller
// that wants the line raised must call that afterwards.
int comm_use_rts_cts(SERIAL_PORT* p, int on) {
  p->driver->control.out_cts_flow = on != 0;
  p->driver->control.rts_control = on ? COMM_LINE_HANDSHAKE : COMM_LINE_DISABLE;
  return apply_control(p);
}

// As with RTS, switching this off also disables DTR, until comm_set_dtr_line enables it.
int comm_use_dtr_dsr(SERIAL_PORT* p, int on) {
  p->driver->control.out_dsr_flow = on != 0;
  p->driver->control.dtr_control = on ? COMM_LINE_HANDSHAKE : COMM_LINE_DISABLE;
  return apply_control(p);
}

int comm_set_dtr_line(SERIAL_PORT* p, int on) {
  // DTR has a single mode, so setting it by hand ends a handshake chosen by comm_use_dtr_dsr. The
  // answer is 0 even if the device refuses; that failure shows only in last_error.
  p->driver->control.dtr_control = on ? COMM_LINE_ENABLE : COMM_LINE_DISABLE;
  apply_control(p);
  return 0;
}

int comm_set_rts_line(SERIAL_PORT* p, int on) {
  // Replaces a handshake mode on RTS in the same way, and also reports a refusal only through
  // last_error.
  p->driver->control.rts_control = on ? COMM_LINE_ENABLE : COMM_LINE_DISABLE;
  apply_control(p);
  return 0;
}

int comm_tx_queued(SERIAL_PORT* p) {
  std::uint32_t queued = 0;
  query_device(p, nullptr, &queued);
  return static_cast<int>(queued);
}

// Subtracts as signed numbers from the size asked for at opening, so 1050 less 50 queued gives
// 1000.
int comm_tx_free(SERIAL_PORT* p) { return static_cast<int>(p->driver->tx_size) - comm_tx_queued(p); }

int comm_rx_queued(SERIAL_PORT* p) {
  std::uint32_t queued = 0;
  query_device(p, &queued, nullptr);
  // A peeked byte has already left the device's queue but is still unread for the caller, so it is
  // counted here.
  return static_cast<int>(queued) + (p->driver->has_held_byte ? 1 : 0);
}

int comm_rx_free(SERIAL_PORT* p) { return static_cast<int>(p->driver->rx_size) - comm_rx_queued(p); }

int comm_clear_tx(SERIAL_PORT* p) {
  if (!comm_purge_tx(p->driver->device)) return fail(p, serial_port_map_error());
  return 0;
}

int comm_modem(SERIAL_PORT* p) {
  std::uint32_t status = 0;
  comm_modem_status(p->driver->device, &status);
  // The mask keeps the answer between 0 and 255, so it never looks like an error code.
  return static_cast<int>(status & 0xFF);
}

int comm_line_status(SERIAL_PORT* p) {
  query_device(p, nullptr, nullptr);
  // The mask is laid directly over the bits the device reported, so the SERIAL_LINE_ constants
  // must keep the same values as the matching device bits. Reading the status does not clear it.
  return static_cast<int>(p->driver->line_errors & (SERIAL_LINE_BREAK | SERIAL_LINE_FRAMING |
                                                    SERIAL_LINE_OVERRUN | SERIAL_LINE_PARITY));
}

int comm_clear_line_errors(SERIAL_PORT* p) {
  p->driver->line_errors = 0;
  return 0;
}

int comm_send_break(SERIAL_PORT* p, int milliseconds) {
  comm_set_break(p->driver->device);
  // The yield function runs while the break is on, and must not close this port, because the
  // record is used again right after the wait. If it ends the wait early, the break is shortened
  // but still cleared.
  serial_port_wait(p, milliseconds);
  comm_clear_break(p->driver->device);
  return 0;
}

int comm_wait(SERIAL_PORT* p, int milliseconds) {
  // The device no longer knows about a peeked byte, so without this test the wait could run its
  // full time with a byte ready.
  if (p->driver->has_held_byte) return 1;
  if (comm_wait_input(p->driver->device, milliseconds)) return 1;
  // Asked only after the wait found no input, so bytes that arrived before a hang-up are reported
  // first.
  return comm_line_gone(p->driver->device) ? fail(p, SERIAL_LINE_GONE) : 0;
}

// Reduces a masked flag to one digit: a bit such as 0x10 prints as 1, not 16.
int bit(bool b) { return b ? 1 : 0; }

int comm_dump(SERIAL_PORT* p, SERIAL_PORT_LINE_CALLBACK line, void* context) {
  if (!line) return 0;
  const COMM_STATE& c = p->driver->control;
  const std::uint32_t e = p->driver->line_errors;
  std::uint32_t rx = 0;
  std::uint32_t tx = 0;
  query_device(p, &rx, &tx);
  const int modem = comm_modem(p);
  const int rx_count = static_cast<int>(rx);
  const int tx_count = static_cast<int>(tx);
  const int rx_free = static_cast<int>(p->driver->rx_size) - rx_count;
  const int tx_free = static_cast<int>(p->driver->tx_size) - tx_count;
  // One buffer serves every line, so a callback that wants to keep the text must copy it.
  char text[160];
  line(context, "");
  std::snprintf(text, sizeof text, "Port type:  POSIX termios  DCB BaudRate: %-6u  ByteSize: %1d  Parity: %1d",
                static_cast<unsigned>(c.baud_rate), c.byte_size, c.parity);
  line(context, text);
  std::snprintf(text, sizeof text, "StopBits: %1d fBinary: %1d  fRtsControl: %1d", c.stop_bits, bit(c.binary),
                c.rts_control);
  line(context, text);
  std::snprintf(text, sizeof text,
                "Parity: %1d  OutCtsFlow: %1d  OutDsrFlow: %1d  DtrControl: %1d  OutX: %1d  InX: %1d",
                bit(c.parity_check), bit(c.out_cts_flow), bit(c.out_dsr_flow), c.dtr_control, bit(c.out_x),
                bit(c.in_x));
  line(context, text);
  std::snprintf(text, sizeof text, "Null: %1d  DtrControl: %1d  RtsControl: %1d  XonChar: %02x  XoffChar: %02x",
                bit(c.null_strip), c.dtr_control, c.rts_control, static_cast<unsigned char>(c.xon_char),
                static_cast<unsigned char>(c.xoff_char));
  line(context, text);
  std::snprintf(text, sizeof text, "XonLim: %-5u XoffLim: %-5u EofChr: %02x  EvtChr: %02x", c.xon_limit, c.xoff_limit,
                static_cast<unsigned char>(c.eof_char), static_cast<unsigned char>(c.event_char));
  line(context, text);
  std::snprintf(text, sizeof text, "RX count/free: %5d/%-5d  TX count/free: %5d/%-5d  BREAK/FE/OE/PE: %d%d%d%d",
                rx_count, rx_free, tx_count, tx_free, bit(e & COMM_ERROR_BREAK), bit(e & COMM_ERROR_FRAME),
                bit(e & COMM_ERROR_OVERRUN), bit(e & COMM_ERROR_PARITY));
  line(context, text);
  std::snprintf(text, sizeof text, "CE_BREAK:%d  CE_FRAME:%d  CE_MODE:%d CE_OVERRUN:%d", bit(e & COMM_ERROR_BREAK),
                bit(e & COMM_ERROR_FRAME), bit(e & COMM_ERROR_MODE), bit(e & COMM_ERROR_OVERRUN));
  line(context, text);
  std::snprintf(text, sizeof text, "CE_RXOVER:%d CE_RXPARITY:%d CE_TXFULL:%d  CTS/DSR/RI/CD: %d%d%d%d",
                bit(e & COMM_ERROR_RX_OVER), bit(e & COMM_ERROR_PARITY), bit(e & COMM_ERROR_TX_FULL),
                bit(modem & COMM_MODEM_CTS), bit(modem & COMM_MODEM_DSR), bit(modem & COMM_MODEM_RING),
                bit(modem & COMM_MODEM_CD));
  line(context, text);
  std::snprintf(text, sizeof text, "8250:%.4x", static_cast<unsigned>(p->driver->spare));
  line(context, text);
  return 0;
}

// Leaves two slots as fill_fresh_table set them: reserved, which stays unsupported, and
// clear_error, which works without a device. A new operation needs an entry in both tables.
void fill_driver_table(SERIAL_PORT* p) {
  p->read_char = comm_read_char;
  p->peek_char = comm_peek_char;
  p->write_char = comm_write_char;
  p->close = comm_close_port;
  p->set_parameters = comm_set_parameters;
  p->use_xon_xoff = comm_use_xon_xoff;
  p->use_rts_cts = comm_use_rts_cts;
  p->use_dtr_dsr = comm_use_dtr_dsr;
  p->set_dtr = comm_set_dtr_line;
  p->set_rts = comm_set_rts_line;
  p->tx_free = comm_tx_free;
  p->tx_queued = comm_tx_queued;
  p->rx_free = comm_rx_free;
  p->rx_queued = comm_rx_queued;
  p->clear_tx = comm_clear_tx;
  p->write_buffer = comm_write_buffer;
  p->read_buffer = comm_read_buffer;
  p->dump = comm_dump;
  p->send_break = comm_send_break;
  p->modem_status = comm_modem;
  p->line_status = comm_line_status;
  p->clear_line_errors = comm_clear_line_errors;
  p->wait_input = comm_wait;
}

int open_device(SERIAL_PORT* p, int index) {
  SERIAL_PORT_DRIVER* d = p->driver;
  d->rx_size = SERIAL_DEFAULT_QUEUE_SIZE;
  d->tx_size = SERIAL_DEFAULT_QUEUE_SIZE;
  d->line_errors = 0;
  p->last_error = 0;
  // Port indexes start at 0 while the device number starts at 1, so index 0 opens device 1.
  d->device = comm_open(index + 1);
  if (!d->device) return fail(p, serial_port_map_error());
  // The sizes stored in the driver data are the ones requested here; the free-space calculations
  // rely on both staying equal.
  comm_setup(d->device, d->rx_size, d->tx_size);
  comm_get_mask(d->device, &d->event_mask);
  comm_set_mask(d->device, 0);
  // Starts from the device's own state, so fields not assigned below keep the values found. The
  // changes reach the device only when comm_set_parameters applies the block.
  comm_get_state(d->device, &d->control);
  COMM_STATE& c = d->control;
  c.binary = true;
  c.parity_check = false;
  c.null_strip = false;
  c.xon_char = 0x11;
  c.xoff_char = 0x13;
  // A quarter of the queue in whole numbers: 1050 / 4 = 262.
  c.xon_limit = static_cast<std::uint16_t>(d->rx_size / 4);
  c.xoff_limit = static_cast<std::uint16_t>(d->rx_size / 4);
  c.eof_char = 0;
  c.event_char = 0;
  c.out_cts_flow = false;
  c.out_dsr_flow = false;
  c.dtr_control = COMM_LINE_ENABLE;
  c.rts_control = COMM_LINE_ENABLE;
  comm_get_timeouts(d->device, &d->timeouts);
  COMM_TIMEOUTS immediate;
  immediate.read_interval = 0xFFFFFFFFu;  // a read answers at once with what has arrived
  comm_set_timeouts(d->device, immediate);
  return p->last_error;
}

}  // namespace

// Sets no field besides next and the table, so the caller must pass a zeroed record. It should
// come from new, since its close deletes it.
void serial_port_init(SERIAL_PORT* port) {
  if (!exit_handler_registered) {
    std::atexit(serial_port_close_all);
    exit_handler_registered = true;
  }
  link_port(port);
  fill_fresh_table(port);
}

SERIAL_PORT* serial_port_open(int port_index, long baud, char parity, int data_bits, int stop_bits) {
  SERIAL_PORT* p = new (std::nothrow) SERIAL_PORT{};
  if (!p) return fallback();
  serial_port_init(p);
  p->driver = new (std::nothrow) SERIAL_PORT_DRIVER{};
  if (!p->driver) {
    // The record is already listed, so it must be taken off before it is deleted, or
    // serial_port_close_all would later follow a dead pointer.
    unlink_port(p);
    delete p;
    return fallback();
  }
  p->port_index = port_index;
  p->driver_kind = SERIAL_DRIVER_COMM;
  // The record keeps its fresh table here, so no driver operation can run on a null device. The
  // caller still has to close it.
  if (open_device(p, port_index) != 0) return p;
  // Called directly, because the table still holds the unsupported version at this point.
  comm_set_parameters(p, baud, parity, data_bits, stop_bits);
  fill_driver_table(p);
  return p;
}

int serial_port_wait(SERIAL_PORT* port, int milliseconds) {
  // A negative time counts as 0, which returns at once without calling the yield function.
  const std::uint32_t end = comm_tick_count() + static_cast<std::uint32_t>(milliseconds < 0 ? 0 : milliseconds);
  for (;;) {
    // The signed difference survives the tick counter wrapping: at 0xFFFFFFF0 with 32 ms to wait,
    // end is 0x10 and the difference is still 32.
    const std::int32_t left = static_cast<std::int32_t>(end - comm_tick_count());
    if (left <= 0) return 0;
    const int answer = yield_function(port);
    if (answer < 0) return answer;
    // Sleeps in slices of at most 10 ms so that the yield function runs regularly; a 25 ms wait
    // sleeps about 10, 10 and 5.
    comm_sleep(left < 10 ? left : 10);
  }
}

int serial_port_yield(SERIAL_PORT*) { return 0; }

SERIAL_PORT_YIELD serial_port_set_yield(SERIAL_PORT_YIELD yield) {
  const SERIAL_PORT_YIELD previous = yield_function;
  // Null is replaced by the default, so serial_port_wait can call the pointer without testing it.
  yield_function = yield ? yield : serial_port_yield;
  return previous;
}

// Looks at the most recent failure, so call it straight after the call that failed, before another
// one can replace the reason.
int serial_port_map_error() {
  switch (comm_last_error()) {
    case COMM_FAILURE::FILE_NOT_FOUND:
    case COMM_FAILURE::PATH_NOT_FOUND:
      return SERIAL_NO_SUCH_PORT;
    case COMM_FAILURE::ACCESS_DENIED:
      return SERIAL_IN_USE;
    default:
      return SERIAL_FAILED;
  }
}

void serial_port_close_all() {
  // Takes the head each time instead of stepping through next, because close frees the record that
  // holds the link.
  while (open_ports) {
    SERIAL_PORT* head = open_ports;
    head->close(head);
    if (open_ports == head) unlink_port(head);  // a close that failed to unlink must not loop
  }
}

// Compares addresses without reading through the given pointer. A new record placed at the address
// of a closed one would also match.
bool serial_port_is_listed(const SERIAL_PORT* port) {
  for (const SERIAL_PORT* p = open_ports; p; p = p->next) {
    if (p == port) return true;
  }
  return false;
}
