// The serial link over a port of the serial-port layer.
#include "radio/serial_link.h"

C_SERIAL_LINK* radio_link = nullptr;

C_SERIAL_LINK::C_SERIAL_LINK(int port_index, long baud) {
  status_ = 0;
  port_ = serial_port_open(port_index, baud, 'N', 8, 1);
  if (!port_ || port_->last_error != 0) {
    status_ |= PORT_FAILED;
    // A port that did not open is given back at once instead of staying on the layer's list
    // until the process ends, so that repeated attempts do not pile up records.
    if (port_) serial_port_close(port_);
    port_ = nullptr;
    return;
  }
  serial_port_use_dtr_dsr(port_, 0);
  serial_port_use_rts_cts(port_, 0);
  serial_port_set_dtr(port_, 0);
  serial_port_use_xon_xoff(port_, 0);
}

C_SERIAL_LINK::~C_SERIAL_LINK() {
  if (!(status_ & PORT_FAILED) && port_) serial_port_close(port_);
}

int C_SERIAL_LINK::PutByte(int byte) {
  if (status_ & PORT_FAILED) return 0;
  return serial_port_write_char(port_, byte) == 0 ? 1 : 0;
}

int C_SERIAL_LINK::GetByte() {
  if (status_ & PORT_FAILED) return -1;
  const int byte = serial_port_read_char(port_);
  return byte < 0 ? -1 : byte;
}

int C_SERIAL_LINK::TakeStatus() {
  const int status = status_;
  status_ &= PORT_FAILED;
  return status;
}

int C_SERIAL_LINK::ClearDtr(int flag) {
  if (status_ & PORT_FAILED) return SERIAL_NOT_SUPPORTED;
  return serial_port_set_dtr(port_, flag == 0 ? 1 : 0);
}

bool C_SERIAL_LINK::WaitByte(int milliseconds) {
  if (status_ & PORT_FAILED) return false;
  return serial_port_wait_input(port_, milliseconds) > 0;
}
