#include "platform/printer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/print_media.h"
#include "support/environment_guard.h"
#include "support/temp_directory.h"

namespace {

TEST(PrintMedia, LinesOfAPageAtSixToTheInchInsideTheMargins) {
  struct CASE {
    int length, top, bottom;  // hundredths of a millimetre
    int lines;
  };
  const CASE cases[] = {
      {29700, 0, 0, 70},      // A4 without margins
      {27940, 0, 0, 66},      // Letter
      {29700, 423, 423, 68},  // A4 with the usual margins of a laser printer
      {424, 0, 0, 1},         // just one line
      {423, 0, 0, 0},         // not quite one
      {29700, 15000, 14700, 0},
      {29700, 20000, 20000, 0},  // margins past the page
      {0, 0, 0, 0},              // the medium gives no length
      {29700, -100, 0, 0},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(lines_on_media(c.length, c.top, c.bottom), c.lines) << c.length << " " << c.top << " " << c.bottom;
  }
}

TEST(SystemPrinter, ASpoolerThatDoesNotRunGivesNoDestinationAndSaysWhere) {
  const C_TEMP_DIRECTORY directory;
  // A socket nobody listens on, and a path with no socket at all.
  const std::string bound = (directory.Path() / "bound.sock").string();
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  bound.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  for (const std::string& server : {bound, (directory.Path() / "none.sock").string()}) {
    const C_ENVIRONMENT_GUARD guard("CUPS_SERVER", server.c_str());
    const PRINTER::DESTINATION destination = system_printer().DefaultDestination();
    EXPECT_EQ(destination.name, "");
    EXPECT_NE(destination.reason.find(server), std::string::npos) << destination.reason;
    std::string reason;
    EXPECT_EQ(system_printer().StartJob(destination, "Channels", reason), nullptr);
    EXPECT_EQ(reason, destination.reason);
  }
  close(fd);
}

}  // namespace
