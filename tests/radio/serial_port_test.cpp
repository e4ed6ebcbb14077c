// The serial-port layer and the serial link on a pseudo-terminal: the test holds the master
// side, the layer opens the slave as COM1.
#include "radio/serial_port.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "radio/serial_link.h"

namespace {

// Checks the serial-port layer and the link built on it against a real terminal device rather than
// a fake. The fixture opens a pseudo-terminal pair and names the slave in KPV_COM1, so port index
// 0 leads to it, while KPV_COM2 names a missing device for the failure cases. What the layer
// writes is read back from the master, and what a test writes to the master arrives as line input.
// The environment must be set before a port is opened, and a test that closes the master itself
// must set it to -1.
class PseudoTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[128] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    path = name;
    ::setenv("KPV_COM1", path.c_str(), 1);
    ::setenv("KPV_COM2", "/nonexistent/ttyKPV", 1);
  }
  void TearDown() override {
    if (master >= 0) ::close(master);
    ::close(slave);
  }
  std::vector<unsigned char> ReadMaster() {
    // A single read on a blocking descriptor: call this only after the port has written, or it
    // waits for data. At most 64 bytes come back, and a failed read gives an empty vector.
    std::vector<unsigned char> got(64);
    const ssize_t n = ::read(master, got.data(), got.size());
    got.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return got;
  }
  int master = -1;
  int slave = -1;
  std::string path;
};

TEST_F(PseudoTerminal, OpensRaw9600EightNoneOneWithoutFlowControl) {
  SERIAL_PORT* port = serial_port_open(0, 9600, 'N', 8, 1);
  ASSERT_EQ(port->last_error, 0);
  EXPECT_EQ(port->driver_kind, SERIAL_DRIVER_COMM);
  EXPECT_TRUE(serial_port_is_listed(port));
  termios settings{};
  ASSERT_EQ(::tcgetattr(master, &settings), 0);  // the master shows the slave's settings
  EXPECT_EQ(::cfgetospeed(&settings), static_cast<speed_t>(B9600));
  EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(settings.c_iflag & (IXON | IXOFF), 0u);
  EXPECT_EQ(settings.c_lflag & (ICANON | ECHO), 0u);
  // Integer division, so the expected limit is 262.
  EXPECT_EQ(port->driver->control.xon_limit, 1050 / 4);
  EXPECT_EQ(port->driver->timeouts.read_interval, 0u);  // kept as found
  EXPECT_EQ(serial_port_close(port), 0);
}

TEST_F(PseudoTerminal, MovesBytesWithoutWaiting) {
  SERIAL_PORT* port = serial_port_open(0, 9600, 'N', 8, 1);
  ASSERT_EQ(port->last_error, 0);
  EXPECT_EQ(serial_port_read_char(port), SERIAL_NOTHING_TO_READ);
  EXPECT_EQ(port->bytes_moved, 0u);
  EXPECT_EQ(serial_port_wait_input(port, 20), 0);

  // 0x0A is the telling byte: a terminal that still processed output could turn it into 0x0D 0x0A.
  const unsigned char out[3] = {0x00, 0xFF, 0x0A};
  EXPECT_EQ(serial_port_write_buffer(port, out, 3), 0);
  EXPECT_EQ(ReadMaster(), (std::vector<unsigned char>{0x00, 0xFF, 0x0A}));  // no translation

  // Bytes a terminal not in raw mode could act on: 0x11 and 0x13 are XON and XOFF, 0x0D may become
  // a newline, and 0x7F is the usual erase character.
  const unsigned char in[4] = {0x11, 0x13, 0x0D, 0x7F};
  ASSERT_EQ(::write(master, in, 4), 4);
  EXPECT_EQ(serial_port_wait_input(port, 1000), 1);
  EXPECT_EQ(serial_port_rx_queued(port), 4);
  // Peeking must not consume: the read that follows gets the same 0x11, which leaves three of the
  // four bytes.
  EXPECT_EQ(serial_port_peek_char(port), 0x11);
  EXPECT_EQ(serial_port_read_char(port), 0x11);
  unsigned char rest[8] = {};
  // Asking for more than is queued is no error. The answer is 0 and bytes_moved holds the real
  // count, here 3 of 8.
  EXPECT_EQ(serial_port_read_buffer(port, rest, 8), 0);
  EXPECT_EQ(port->bytes_moved, 3u);
  EXPECT_EQ(rest[0], 0x13);
  EXPECT_EQ(rest[2], 0x7F);
  serial_port_close(port);
}

TEST_F(PseudoTerminal, WriteOfMoreThanTheFreeSpaceHandsOverWhatFits) {
  SERIAL_PORT* port = serial_port_open(0, 9600, 'N', 8, 1);
  ASSERT_EQ(port->last_error, 0);
  std::vector<unsigned char> big(1500, 0x55);
  // Nothing drains the master here, and 1500 bytes exceed the 1050 the port may take at once. The
  // partial write is an error code, so a caller learns from bytes_moved how much was handed over.
  EXPECT_EQ(serial_port_write_buffer(port, big.data(), 1500), SERIAL_NOT_ALL_WRITTEN);
  EXPECT_EQ(port->last_error, SERIAL_NOT_ALL_WRITTEN);
  EXPECT_LE(port->bytes_moved, 1050u);
  EXPECT_GT(port->bytes_moved, 0u);
  serial_port_close(port);
}

struct PARAMETER_CASE {
  long baud;
  char parity;
  int data_bits;
  int stop_bits;
  int answer;
};

// Rates are matched exactly and not by range: 57600 is accepted and 57601 refused, and 115200 is
// refused though the higher 128000 and 256000 pass. Parity letters work in lower case too. Every
// case gets a newly opened port, so no setting carries over from the one before.
TEST_F(PseudoTerminal, LineSettingsRefuseWhatTheyCannotSet) {
  const PARAMETER_CASE cases[] = {
      {9600, 'N', 8, 1, 0},          {9600, 'n', 8, 1, 0},         {19200, 'E', 7, 2, 0},
      {128000, 'N', 8, 1, 0},        {115200, 'N', 8, 1, SERIAL_BAD_BAUD}, {9600, 'X', 8, 1, SERIAL_BAD_PARITY},
      {9600, 'N', 8, 3, SERIAL_BAD_STOP_BITS}, {57600, 'N', 8, 1, 0},      {57601, 'N', 8, 1, SERIAL_BAD_BAUD},
      {256000, 'N', 8, 1, 0},
  };
  for (const PARAMETER_CASE& c : cases) {
    SERIAL_PORT* port = serial_port_open(0, 9600, 'N', 8, 1);
    ASSERT_EQ(port->last_error, 0);
    EXPECT_EQ(serial_port_set_parameters(port, c.baud, c.parity, c.data_bits, c.stop_bits), c.answer)
        << c.baud << " " << c.parity << " " << c.stop_bits;
    serial_port_close(port);
  }
}

TEST_F(PseudoTerminal, PortThatIsHeldIsInUse) {
  SERIAL_PORT* first = serial_port_open(0, 9600, 'N', 8, 1);
  ASSERT_EQ(first->last_error, 0);
  // A failed open still returns a record, which carries the reason in last_error and has to be
  // closed like a working one.
  SERIAL_PORT* second = serial_port_open(0, 9600, 'N', 8, 1);
  EXPECT_EQ(second->last_error, SERIAL_IN_USE);
  EXPECT_EQ(serial_port_read_char(second), SERIAL_NOT_SUPPORTED);
  serial_port_close(second);
  serial_port_close(first);
  SERIAL_PORT* again = serial_port_open(0, 9600, 'N', 8, 1);
  EXPECT_EQ(again->last_error, 0);
  serial_port_close(again);
}

TEST(SerialPort, MissingPortLeavesNoSuchPortAndOperationsNotSupported) {
  ::setenv("KPV_COM2", "/nonexistent/ttyKPV", 1);
  SERIAL_PORT* port = serial_port_open(1, 9600, 'N', 8, 1);
  EXPECT_EQ(port->last_error, SERIAL_NO_SUCH_PORT);
  EXPECT_EQ(serial_port_write_char(port, 0x41), SERIAL_NOT_SUPPORTED);
  EXPECT_EQ(serial_port_read_buffer(port, nullptr, 0), SERIAL_NOT_SUPPORTED);
  std::vector<std::string> lines;
  // Captures nothing, so it can convert to a plain function pointer; the vector travels through
  // the context argument instead.
  auto collect = [](void* context, const char* line) { static_cast<std::vector<std::string>*>(context)->push_back(line); };
  EXPECT_EQ(serial_port_dump(port, collect, &lines), SERIAL_NOT_SUPPORTED);
  EXPECT_EQ(lines, (std::vector<std::string>{"Port dump not supported for this driver", ""}));
  serial_port_clear_error(port);
  EXPECT_EQ(port->last_error, 0);
  // Clearing the error does not take the failed port off the list; closing it does.
  EXPECT_TRUE(serial_port_is_listed(port));
  EXPECT_EQ(serial_port_close(port), 0);
  EXPECT_FALSE(serial_port_is_listed(port));
}

TEST(CommDevicePath, FollowsTheEnvironmentThenTheDevicesThatExist) {
  ::setenv("KPV_COM3", "/tmp/radio-port", 1);
  // Numbers count from one here, whereas serial_port_open takes an index from zero.
  EXPECT_EQ(comm_device_path(3), "/tmp/radio-port");
  ::setenv("KPV_COM4", "", 1);
  // An empty variable counts as unset, so the same path must come back after unsetenv. The
  // fallback name is one lower than the port number: COM4 gives ttyUSB3 or ttyS3, depending on the
  // machine.
  const std::string fourth = comm_device_path(4);
  EXPECT_TRUE(fourth == "/dev/ttyUSB3" || fourth == "/dev/ttyS3") << fourth;
  ::unsetenv("KPV_COM4");
  EXPECT_EQ(comm_device_path(4), fourth);
}

// ---- serial link ----

TEST_F(PseudoTerminal, LinkPutsAndGetsBytes) {
  C_SERIAL_LINK link(0, 9600);
  EXPECT_EQ(link.TakeStatus(), 0);
  EXPECT_EQ(link.GetByte(), -1);
  EXPECT_EQ(link.PutByte(0xA5), 1);
  EXPECT_EQ(ReadMaster(), (std::vector<unsigned char>{0xA5}));
  const unsigned char b = 0x5A;
  ASSERT_EQ(::write(master, &b, 1), 1);
  EXPECT_TRUE(link.WaitByte(1000));
  EXPECT_EQ(link.GetByte(), 0x5A);
  EXPECT_EQ(link.GetPort()->driver->control.dtr_control, COMM_LINE_DISABLE);
  EXPECT_EQ(link.GetPort()->driver->control.rts_control, COMM_LINE_DISABLE);
  EXPECT_FALSE(link.GetPort()->driver->control.out_x);
}

// The other end of the line gone (the master side closed, as a cable pulled or a USB adapter
// removed hangs the device up): a wait answers that at once instead of "nothing yet", and keeps
// answering it, so that nobody waits out a time-out on a dead line.
TEST_F(PseudoTerminal, AHungUpLineIsReportedGoneByTheWaitAndStaysGone) {
  C_SERIAL_LINK link(0, 9600);
  ASSERT_EQ(link.TakeStatus(), 0);
  EXPECT_FALSE(link.WaitByte(20));
  EXPECT_FALSE(link.LineGone());  // a quiet line is not a gone one
  ::close(master);
  // Keeps TearDown from closing the descriptor number a second time.
  master = -1;
  for (int wait = 0; wait < 3; ++wait) {
    SCOPED_TRACE(wait);
    // A wait that merely timed out would also return false, so LineGone is what separates a
    // hang-up from silence.
    EXPECT_FALSE(link.WaitByte(60000));
    EXPECT_TRUE(link.LineGone());
    EXPECT_EQ(link.GetByte(), -1);
  }
  EXPECT_EQ(link.TakeStatus(), C_PORT_LINK::LINE_GONE);
  EXPECT_EQ(link.TakeStatus(), C_PORT_LINK::LINE_GONE);  // the bit stays
  EXPECT_EQ(serial_port_wait_input(link.GetPort(), 60000), SERIAL_LINE_GONE);
}

TEST(SerialLink, PortThatDoesNotOpenGivesAFailedLinkAndNoLeftoverRecord) {
  ::setenv("KPV_COM2", "/nonexistent/ttyKPV", 1);
  C_SERIAL_LINK link(1, 9600);
  // Masked because the first take may carry other bits; the second must show the failure bit
  // alone.
  EXPECT_EQ(link.TakeStatus() & C_PORT_LINK::PORT_FAILED, C_PORT_LINK::PORT_FAILED);
  EXPECT_EQ(link.TakeStatus(), C_PORT_LINK::PORT_FAILED);  // the failure bit stays
  EXPECT_EQ(link.PutByte(0x41), 0);
  EXPECT_EQ(link.GetByte(), -1);
  // A failed link has no port record, so GetPort must be checked before use.
  EXPECT_EQ(link.GetPort(), nullptr);
}

// A link that does not open keeps the system's reason, for the message that names it.
TEST_F(PseudoTerminal, LinkThatDoesNotOpenKeepsTheSystemsReason) {
  // An ordinary file can be opened but is not a terminal, which yields ENOTTY.
  const std::string file = ::testing::TempDir() + "kpv-not-a-port";
  {
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  // Has to outlive the loop, since the null case expects EBUSY from a device still held.
  C_SERIAL_LINK holder(0, 9600);  // COM1 held by another link
  ASSERT_EQ(holder.TakeStatus(), 0);
  EXPECT_EQ(holder.OpenError(), 0);
  const struct {
    const char* device;  // COM1's device; null keeps the pseudo-terminal
    int error;
  } cases[] = {
      {"/nonexistent/ttyKPV", ENOENT},
      {nullptr, EBUSY},
      {file.c_str(), ENOTTY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device ? c.device : path.c_str());
    ::setenv("KPV_COM1", c.device ? c.device : path.c_str(), 1);
    C_SERIAL_LINK link(0, 9600);
    EXPECT_EQ(link.TakeStatus(), C_PORT_LINK::PORT_FAILED);
    EXPECT_EQ(link.OpenError(), c.error);
  }
  std::remove(file.c_str());
}

}  // namespace
