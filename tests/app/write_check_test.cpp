// The checks before a radio write, against the simulated radio on a pseudo-terminal: the version
// question, the parts that must be loaded, the confirmation, and a radio or port that does not
// answer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "app/loaded_data.h"
#include "services/config.h"
#include "app/window_factory.h"
#include "radio/radio_protocol.h"
#include "radio/serial_link.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "records/version_gates.h"
#include "services/message_numbers.h"
#include "sim/radio_simulator.h"
#include "support/codeplug_state.h"
#include "support/document_builder.h"
#include "support/document_setup.h"
#include "support/language_files.h"
#include "support/scripted_presenter.h"

namespace {

// Each test gets a simulated radio behind COM1, the global protocol pointer turned to the
// fixture's own protocol, and a codeplug holding one selected personality with both parts marked
// loaded. A test queues answers in boxes, runs a check and compares its result and the message
// numbers shown. SetUp does not start the simulator, so a test that needs replies calls
// sim.Start() itself.
class WriteCheck : public CodeplugStateTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.Ok());
    ::setenv("KPV_COM1", sim.DevicePath().c_str(), 1);
    program_directory = dir.path;  // a configuration with port COM1
    saved_protocol = radio_protocol;
    radio_protocol = &protocol;
    edit_codeplug.Reset();
    edit_codeplug.AddMptPersonality(0);
    edit_codeplug.SelectPersonality(1);
    edit_codeplug.context.SetNetworkLoaded(1);
    edit_codeplug.context.SetPersonalityLoaded(1);
  }
  // The ports test ends with its link still open, so the link is closed here before the simulator
  // behind it stops.
  void TearDown() override {
    close_radio_link();
    radio_protocol = saved_protocol;
    sim.Stop();
    ::unsetenv("KPV_COM1");
    edit_codeplug.Reset();
  }
  // The message numbers shown, in order.
  std::vector<int> Messages() {
    std::vector<int> numbers;
    // The number follows one leading letter and atoi stops at the first non-digit, so a text
    // starting "M310 " gives 310.
    for (const SHOWN_BOX& box : boxes.shown) numbers.push_back(std::atoi(box.text.c_str() + 1));
    return numbers;
  }

  C_TEST_DIRECTORY dir;
  C_RADIO_SIMULATOR sim;
  C_RADIO_PROTOCOL protocol{nullptr, nullptr};
  C_RADIO_PROTOCOL* saved_protocol = nullptr;
  C_SCRIPTED_PRESENTER boxes;
};

// Only 04.01 raises the format question. Cancel there does not stop the write: it goes on with
// target 13 instead of 15. Cancel at MSG_ASK_WRITE is what returns 0.
TEST_F(WriteCheck, TheRadiosVersionDecidesTheQuestionAndTheTarget) {
  const struct {
    const char* version;
    // Given in the order the boxes come up, one for each expected message.
    std::vector<bool> answers;
    int result;
    std::vector<int> messages;
    // -1 here and in target means that a refused write left the format as it was passed in.
    int sdef;
    int target;
  } cases[] = {
      {"04.01", {true, true}, 1, {MSG_ASK_NEWER_FORMAT, MSG_ASK_WRITE}, 1, 15},
      {"04.01", {false, true}, 1, {MSG_ASK_NEWER_FORMAT, MSG_ASK_WRITE}, 0, 13},
      {"04.02", {true}, 1, {MSG_ASK_WRITE}, 0, 13},
      {"05.00", {true}, 1, {MSG_ASK_WRITE}, 0, 13},
      {"04.02", {false}, 0, {MSG_ASK_WRITE}, -1, -1},
      {"04.01", {true, false}, 0, {MSG_ASK_NEWER_FORMAT, MSG_ASK_WRITE}, -1, -1},
  };
  sim.Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.version) + (c.answers.front() ? " OK" : " Cancel"));
    sim.codeplug_version = c.version;
    // Boxes pile up in shown, so without this Messages() would also return those of earlier cases.
    boxes.shown.clear();
    for (bool answer : c.answers) boxes.Answer(answer);
    WRITE_FORMAT format{-1, -1};
    EXPECT_EQ(write_pre_check(format), c.result);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(format.sdef_chars, c.sdef);
    EXPECT_EQ(format.level, c.target);
    EXPECT_EQ(write_sdef_chars, 0);  // the answer is the write's, not the program's
    EXPECT_EQ(radio_link, nullptr);  // the link is closed again at once
  }
}

TEST_F(WriteCheck, MissingPartsARadioThatIsSilentAndAPortThatWillNotOpenStopTheWrite) {
  WRITE_FORMAT format{-1, -1};
  sim.Start();
  // The flag stays 0 for the rest of the test, yet the later steps report only the radio or the
  // port: both are tried before the loaded parts are judged.
  edit_codeplug.context.SetPersonalityLoaded(0);
  EXPECT_EQ(write_pre_check(format), 0);
  EXPECT_EQ(Messages(), std::vector<int>{MSG_NOTHING_LOADED});
  boxes.shown.clear();
  sim.Stop();
  EXPECT_EQ(write_pre_check(format), 0);
  EXPECT_EQ(Messages(), std::vector<int>{MSG_NO_REPLY});
  boxes.shown.clear();
  ::setenv("KPV_COM1", (dir.path + "/no-such-device").c_str(), 1);
  // The variable changed after two checks had used it, so this also shows that the path is looked
  // up at each opening.
  EXPECT_EQ(write_pre_check(format), 0);
  EXPECT_EQ(Messages(), std::vector<int>{MSG_PORT_FAILED});
  // All three refusals shared this format, and none of them filled in the level.
  EXPECT_EQ(format.level, -1);
}

TEST_F(WriteCheck, SeveralPersonalitiesWithoutAStepButtonAreWrittenOnlyAfterTheQuestion) {
  const struct {
    const char* what;
    int personalities;
    int stepButtonCode;
    std::vector<bool> answers;
    int result;
    std::vector<int> messages;
  } cases[] = {
      {"one personality, no step button", 1, 0, {}, 1, {}},
      {"two personalities, no step button, OK", 2, 0, {true}, 1, {MSG_ASK_NO_BUTTON}},
      {"two personalities, no step button, Cancel", 2, 0, {false}, 0, {MSG_ASK_NO_BUTTON}},
      {"two personalities, a step button", 2, 1, {}, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the personality SetUp added, so the count is exactly the case's.
    edit_codeplug.Reset();
    for (int i = 0; i < c.personalities; ++i) edit_codeplug.AddMptPersonality(0);
    C_PROGRAMMABLE_BUTTONS& buttons = edit_codeplug.directory.radio_wide.mobile_parameters.programmable_buttons;
    buttons.ClearMultiPersonalityButtons();
    buttons.sb1.SetRawCode(c.stepButtonCode);
    // With the other buttons cleared, sb1 alone decides the count: code 0 gives 0 and code 1 gives
    // 1.
    ASSERT_EQ(buttons.CountCode1(), c.stepButtonCode);
    boxes.shown.clear();
    for (bool answer : c.answers) boxes.Answer(answer);
    EXPECT_EQ(step_button_check(), c.result);
    EXPECT_EQ(Messages(), c.messages);
  }
}

TEST_F(WriteCheck, TheLinkOpensOnTheFourPortsAndAnyOtherIndexKeepsTheLinkThereIs) {
  ::setenv("KPV_COM4", sim.DevicePath().c_str(), 1);
  // Port indexes start at zero, so 3 opens COM4.
  EXPECT_EQ(open_radio_link(3), 1);
  const C_SERIAL_LINK* link = radio_link;
  EXPECT_NE(link, nullptr);
  // The values just outside 0 to 3 are refused without a message and without closing the open
  // link.
  for (int index : {4, -1}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(open_radio_link(index), 0);
    EXPECT_EQ(radio_link, link);
  }
  EXPECT_EQ(Messages(), std::vector<int>{});
  ::unsetenv("KPV_COM4");
}

// The image must be strictly smaller than the capacity. A full one is refused before the write
// question, so its only message is MSG_IMAGE_TOO_LARGE.
TEST_F(WriteCheck, AnImageThatFillsTheRadiosMemoryIsRefusedAndOneByteLessIsWritten) {
  sim.Start();
  // This version brings no format question, which leaves MSG_ASK_WRITE as the only box for an
  // image that fits.
  sim.codeplug_version = "05.00";
  for (const auto& [used, result, messages] : {std::tuple{RADIO_IMAGE_CAPACITY - 1, 1, std::vector<int>{MSG_ASK_WRITE}},
                                               std::tuple{RADIO_IMAGE_CAPACITY, 0, std::vector<int>{MSG_IMAGE_TOO_LARGE}}}) {
    SCOPED_TRACE(used);
    radio_family = 4;
    set_up_document(edit_codeplug, 4, 15, "TTTTTTTT");
    // The document has just been set up anew, so the loaded marks are set again before the check
    // needs them.
    edit_codeplug.context.SetNetworkLoaded(1);
    edit_codeplug.context.SetPersonalityLoaded(1);
    // A button steps through the personalities, so that the write asks nothing about it.
    edit_codeplug.directory.radio_wide.mobile_parameters.programmable_buttons.sb1.SetRawCode(1);
    // The size is measured in the format of the write, not in that of the document being edited.
    ASSERT_TRUE(fill_to_size(edit_codeplug, used, [] { return space_used(edit_codeplug, write_format(0)); }));
    boxes.shown.clear();
    boxes.Answer(true);
    WRITE_FORMAT format;
    EXPECT_EQ(write_pre_check(format), result);
    EXPECT_EQ(Messages(), messages);
  }
}

}  // namespace
