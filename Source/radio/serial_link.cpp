// The serial link over a port of the serial-port layer.
#include "radio/serial_link.h"

#include <chrono>
#include <thread>

#include "platform/comm.h"

C_SERIAL_LINK* radio_link = nullptr;

C_SERIAL_LINK::C_SERIAL_LINK(int port_index, long baud) {
  status_ = 0;
  baud_ = baud > 0 ? baud : 9600;
  port_ = serial_port_open(port_index, baud, 'N', 8, 1);
  if (!port_ || port_->last_error != 0) {
    status_ |= PORT_FAILED;
    open_error_ = comm_last_system_error();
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
  if (received_next_ == received_count_) {
    // Everything that has arrived is taken in one read, so that a burst costs one call.
    received_next_ = received_count_ = 0;
    if (serial_port_read_buffer(port_, received_, sizeof received_) != 0) return -1;
    received_count_ = port_->bytes_moved > sizeof received_ ? sizeof received_ : port_->bytes_moved;
    if (received_count_ == 0) return -1;
  }
  return received_[received_next_++];
}

int C_SERIAL_LINK::TakeStatus() {
  const int status = status_;
  status_ &= PORT_FAILED | LINE_GONE;
  return status;
}

int C_SERIAL_LINK::ClearDtr(int flag) {
  if (status_ & PORT_FAILED) return SERIAL_NOT_SUPPORTED;
  return serial_port_set_dtr(port_, flag == 0 ? 1 : 0);
}

bool C_SERIAL_LINK::WaitByte(int milliseconds, int expected) {
  if (status_ & PORT_FAILED) return false;
  if (received_next_ < received_count_) return true;
  if (status_ & LINE_GONE) return false;
  const int waited = serial_port_wait_input(port_, milliseconds);
  if (waited == SERIAL_LINE_GONE) status_ |= LINE_GONE;
  if (waited <= 0) return false;
  if (expected > 1) {
    // A byte takes ten bit times on the line: waking once for the bytes still to come instead
    // of once for each of them keeps the process idle while they arrive.
    long long wait_us = static_cast<long long>(expected - 1) * 10 * 1000000 / baud_;
    const long long cap_us = static_cast<long long>(milliseconds) * 1000;
    if (wait_us > cap_us) wait_us = cap_us;
    std::this_thread::sleep_for(std::chrono::microseconds(wait_us));
  }
  return true;
}
