// The messages that name a file, a folder or a device: each shows the name as the system has it,
// in any script and in either language, the message's own words in the system's characters too.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/print_rules.h"
#include "app/print_window.h"
#include "main_window_fixture.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"
#include "support/utf8_locale.h"

namespace {

namespace fs = std::filesystem;

// Greek with a letter the window file's encoding lacks, Thai with its marks, Chinese, and a
// right-to-left override, which the screen shows as '?'.
const std::string NAME = "Ελλάδα กรุงเทพฯ 数据\u202Etxt";

struct NAMED_MESSAGE {
  const char* what;
  int message;
  // Makes the program show the message in the fixture's directory; answers the values the
  // message is to name.
  std::function<std::vector<MSG_ARG>(MAIN_WINDOW_FIXTURE&)> cause;
};

void print_manual_to(MAIN_WINDOW_FIXTURE& f, const std::string& file) {
  auto progress = std::make_unique<C_PRINT_PROGRESS_WINDOW>(PRINT_REQUEST{PRINT_SECTION::MANUAL, true, file, {}},
                                                            f.context);
  if (progress->failed) return;
  UI_EVENT add(EVENT_ADD_WINDOW);
  add.object = progress.release();
  f.Run({add});
}

std::vector<MSG_ARG> port_failure(MAIN_WINDOW_FIXTURE& f, int error) {
  const std::string device = f.dir.File(NAME);
  ::setenv("KPV_COM1", device.c_str(), 1);
  show_port_failure(0, error);
  ::unsetenv("KPV_COM1");
  std::vector<MSG_ARG> values{"COM1 (" + device + ")"};
  if (error != 0) values.emplace_back(std::strerror(error));
  return values;
}

const NAMED_MESSAGE NAMED_MESSAGES[] = {
    {"a folder the file dialog cannot find", MSG_NO_SUCH_DIRECTORY,
     [](MAIN_WINDOW_FIXTURE& f) {
       f.Command(W_FILE_OPEN);
       auto* dialog = dynamic_cast<UIW_WINDOW*>(ui_window_manager->First());
       UI_WINDOW_OBJECT* field = dialog ? dialog->FindChild("WFI_FILENAME") : nullptr;
       EXPECT_NE(field, nullptr);
       if (!field) return std::vector<MSG_ARG>{};
       field->SetText(f.dir.File(NAME) + "/fleet.rad");
       dialog->MakeCurrent(field);
       f.Run({UI_EVENT(L_SELECT), UI_EVENT(CMD_CANCEL)});
       return std::vector<MSG_ARG>{f.dir.File(NAME)};
     }},
    {"a file printed to", MSG_PRINT_WRITTEN,
     [](MAIN_WINDOW_FIXTURE& f) {
       print_manual_to(f, f.dir.File(NAME + ".txt"));
       EXPECT_TRUE(fs::is_regular_file(f.dir.File(NAME + ".txt")));
       return std::vector<MSG_ARG>{f.dir.File(NAME + ".txt")};
     }},
    {"a file that cannot be printed to", MSG_PRINT_FILE_NOT_OPENED,
     [](MAIN_WINDOW_FIXTURE& f) {
       print_manual_to(f, f.dir.File(NAME + "/out.txt"));
       return std::vector<MSG_ARG>{f.dir.File(NAME + "/out.txt"), std::strerror(ENOENT)};
     }},
    {"a port's device that does not open", MSG_PORT_FAILED,
     [](MAIN_WINDOW_FIXTURE& f) { return port_failure(f, ENOENT); }},
    {"a port's device the user may not open", MSG_PORT_DENIED,
     [](MAIN_WINDOW_FIXTURE& f) { return port_failure(f, EACCES); }},
    {"a port's device, no reason known", MSG_PORT_NOT_OPENED,
     [](MAIN_WINDOW_FIXTURE& f) { return port_failure(f, 0); }},
};

TEST(NamedMessages, AMessageNamesAFileAsTypedInEitherLanguage) {
  C_UTF8_LOCALE locale;
  ASSERT_TRUE(locale.Ok());
  for (const char* language : {"en", "ch"}) {
    for (const NAMED_MESSAGE& c : NAMED_MESSAGES) {
      SCOPED_TRACE(std::string(language) + ": " + c.what);
      MAIN_WINDOW_FIXTURE f(language);
      ASSERT_TRUE(f.started);
      f.display->boxes.clear();
      const std::vector<MSG_ARG> values = c.cause(f);
      ASSERT_EQ(f.display->boxes.size(), 1u);
      const UI_HEADLESS_DISPLAY::BOX& box = f.display->boxes[0];
      EXPECT_TRUE(box.system_text);
      EXPECT_EQ(box.text, format_message(ui_to_utf8(message_text(c.message)), values));
      EXPECT_NE(box.text.find(NAME), std::string::npos);
    }
  }
}

}  // namespace
