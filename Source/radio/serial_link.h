#pragma once
// The byte links over which the radio protocol talks: put one byte on the line, take one
// received byte without waiting, report whether the port is open. C_SERIAL_LINK is the link over
// a COM port of the serial-port layer; radio_link is the one the program has open, or null.

#include "radio/serial_port.h"

class C_LINK {
 public:
  virtual ~C_LINK() = default;
  // 1 when the byte was handed to the line, else 0.
  virtual int PutByte(int byte) = 0;
  // The next received byte (0 to 255), or -1 when none is waiting; never waits.
  virtual int GetByte() = 0;
  // The status word; afterwards every bit but PORT_FAILED and LINE_GONE is cleared.
  virtual int TakeStatus() = 0;
  virtual int ClearDtr(int flag) = 0;
  // Blocks until a byte may be waiting or the milliseconds have passed; true when a byte is
  // waiting. A caller with a deadline waits here instead of asking GetByte again and again.
  // `expected` is how many bytes the caller still awaits: a link that knows its line rate may
  // let them gather before it returns. Links that cannot wait answer true at once.
  virtual bool WaitByte(int milliseconds, int expected = 1) {
    (void)milliseconds;
    (void)expected;
    return true;
  }
  // True once the line has hung up (the cable pulled, the radio or its port gone): nothing more
  // will arrive, and nobody should wait for it.
  virtual bool LineGone() const { return false; }
};

class C_PORT_LINK : public C_LINK {
 public:
  static constexpr int PORT_FAILED = 0x80;  // status bit: the port did not open
  static constexpr int LINE_GONE = 0x40;    // status bit: the line hung up; it stays set
  virtual SERIAL_PORT* GetPort() = 0;

 protected:
  int status_ = 0;
};

class C_SERIAL_LINK : public C_PORT_LINK {
 public:
  // Opens the port (index 0 is COM1) at the baud rate with 8 data bits, no parity and one stop
  // bit, switches every flow control off and drops DTR. Whether it is usable is read with
  // TakeStatus.
  C_SERIAL_LINK(int port_index, long baud);
  ~C_SERIAL_LINK() override;
  C_SERIAL_LINK(const C_SERIAL_LINK&) = delete;
  C_SERIAL_LINK& operator=(const C_SERIAL_LINK&) = delete;

  int PutByte(int byte) override;
  int GetByte() override;
  int TakeStatus() override;
  // A nonzero flag drops DTR; zero raises it.
  int ClearDtr(int flag) override;
  bool WaitByte(int milliseconds, int expected = 1) override;
  bool LineGone() const override { return (status_ & LINE_GONE) != 0; }
  SERIAL_PORT* GetPort() override { return port_; }
  // The system's error number (errno) of a port that did not open; 0 when it opened or the
  // system gave none.
  int OpenError() const { return open_error_; }

 private:
  SERIAL_PORT* port_ = nullptr;
  int open_error_ = 0;
  long baud_ = 9600;
  // Bytes taken from the port in one read and handed out one at a time.
  unsigned char received_[256] = {};
  unsigned received_count_ = 0;
  unsigned received_next_ = 0;
};

extern C_SERIAL_LINK* radio_link;
