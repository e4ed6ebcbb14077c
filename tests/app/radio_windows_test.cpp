// The radio dialog, the transfer window and the radio information window on the headless main
// window, against the simulated radio on a pseudo-terminal: a read and a write from the menus with
// the progress bar drawn as the blocks arrive, each class of link fault ending in its message with
// the documents as they were, and the identification of the loaded radio.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "services/error_status.h"
#include "app/file_dialogs.h"
#include "app/loaded_data.h"
#include "app/radio_info_window.h"
#include "app/radio_transfer_window.h"
#include "app/window_factory.h"
#include "family4_radio.h"
#include "kit/combo_box.h"
#include "kit/data_file.h"
#include "kit/international.h"
#include "kit/prompt.h"
#include "main_window_fixture.h"
#include "radio_image_fixture.h"
#include "services/cursor.h"
#include "services/field_numbers.h"
#include "records/model_table.h"
#include "records/version_gates.h"
#include "radio/codeplug_file.h"
#include "radio/radio_image.h"
#include "radio/radio_protocol.h"
#include "records/radio_family.h"
#include "services/command_numbers.h"
#include "services/event_numbers.h"
#include "radio/serial_link.h"
#include "services/message_numbers.h"
#include "sim/radio_simulator.h"
#include "support/image_builder.h"
#include "support/codeplug_state.h"
#include "support/document_builder.h"
#include "support/scripted_presenter.h"

namespace {

using namespace radio_data;

// A protocol that notes every progress report and what the screen showed right after it.
class C_WATCHED_PROTOCOL : public C_RADIO_PROTOCOL {
 public:
  void SetProgress(RADIO_PROGRESS progress) override {
    real = progress;
    C_RADIO_PROTOCOL::SetProgress(progress ? Report : nullptr);
  }
  static void Report(int percent) {
    percents.push_back(percent);
    if (real) real(percent);
    if (during) during(percent);
  }
  static inline RADIO_PROGRESS real = nullptr;
  static inline std::vector<int> percents;
  static inline void (*during)(int percent) = nullptr;
};


class RadioWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.Ok());
    ::setenv("KPV_COM1", sim.DevicePath().c_str(), 1);
    load_radio(sim, 5);
    sim.Start();
    saved_protocol = radio_protocol;
    radio_protocol = &protocol;
    C_WATCHED_PROTOCOL::percents.clear();
    C_WATCHED_PROTOCOL::during = nullptr;
    complete_read_from_radio = 0;
    radio_software_version[0] = radio_codeplug_version[0] = '\0';
  }
  void TearDown() override {
    sim.Stop();
    radio_protocol = saved_protocol;
    ::unsetenv("KPV_COM1");
  }

  // The numbers of the message boxes shown since the last call, in order.
  std::vector<int> Messages() {
    std::vector<int> numbers;
    for (const SHOWN_BOX& box : boxes.shown) numbers.push_back(std::atoi(box.text.c_str() + 1));
    boxes.shown.clear();
    return numbers;
  }
  // Reads the whole radio through the radio dialog, as the menu does.
  void ReadAll() {
    f.Command(W_RADIO_DIALOG);
    ASSERT_NE(dynamic_cast<C_RADIO_DIALOG*>(ui_window_manager->First()), nullptr);
    f.Run({UI_EVENT(CMD_RADIO_DIALOG_OK)});
  }
  int NetworkValue() { return edit_codeplug.mpt_working_copy.network_params.nw.GetValue(); }
  // The network value of the first personality in the radio's memory.
  int RadioNetworkValue() {
    auto doc = radio_document(sim);
    EXPECT_FALSE(decode_aborted());
    return doc->mpt_working_copy.network_params.nw.GetValue();
  }
  bool Open(const std::string& name) {
    for (UI_WINDOW_OBJECT* window : ui_window_manager->Windows()) {
      if (window->stringID == name) return true;
    }
    return false;
  }

  MAIN_WINDOW_FIXTURE f;
  C_SCRIPTED_PRESENTER boxes;
  C_RADIO_SIMULATOR sim;
  C_WATCHED_PROTOCOL protocol;
  C_RADIO_PROTOCOL* saved_protocol = nullptr;
};

// The bars of the progress prompt on the screen.
int bars_on_screen(MAIN_WINDOW_FIXTURE& f) {
  const std::string screen = f.Screen();
  const std::size_t at = screen.find("[|");
  if (at == std::string::npos) return 0;
  return static_cast<int>(screen.find_first_not_of('|', at + 1) - at - 1);
}

// A presenter that does something while the question of a write stopped part way is up (another
// radio put on the cable, the radio falling silent), and tells the numbers of the boxes shown.
class C_STOPPED_WRITE_PRESENTER : public C_SCRIPTED_PRESENTER {
 public:
  explicit C_STOPPED_WRITE_PRESENTER(std::function<void()> meanwhile) : meanwhile_(std::move(meanwhile)) {}
  bool Present(const std::string& caption, const std::string& text, bool ok_cancel, bool system_text) override {
    if (text.rfind("M" + std::to_string(MSG_WRITE_INCOMPLETE) + " ", 0) == 0 && meanwhile_) meanwhile_();
    return C_SCRIPTED_PRESENTER::Present(caption, text, ok_cancel, system_text);
  }
  std::vector<int> Numbers() const {
    std::vector<int> numbers;
    for (const SHOWN_BOX& box : shown) numbers.push_back(std::atoi(box.text.c_str() + 1));
    return numbers;
  }

 private:
  std::function<void()> meanwhile_;
};

MAIN_WINDOW_FIXTURE* watched = nullptr;
std::vector<int> bars_seen;

TEST_F(RadioWindows, AWholeReadShowsItsProgressLoadsTheRadioAndAWriteTakesTheChangeBack) {
  watched = &f;
  bars_seen.clear();
  C_WATCHED_PROTOCOL::during = [](int percent) {
    bars_seen.push_back(bars_on_screen(*watched));
    if (percent >= 50 && watched->display->Columns() == 100) {
      // The terminal is resized and the user types while the radio is read: the screen follows,
      // the keys go nowhere.
      watched->display->Resize(90, 36);
      watched->display->input.push_back(UI_EVENT(L_MENU));
      watched->display->input.push_back(UI_EVENT(L_SELECT));
    }
  };
  main_window->modified = 1;
  ReadAll();
  EXPECT_EQ(Messages(), (std::vector<int>{MSG_ASK_MODIFIED, MSG_TRANSFER_DONE}));
  // One bar over the whole read, full at its end and never going back; it shows what each block
  // reported, drawn before the next block is asked for.
  ASSERT_GE(C_WATCHED_PROTOCOL::percents.size(), 3u);
  EXPECT_EQ(C_WATCHED_PROTOCOL::percents.back(), 100);
  EXPECT_TRUE(std::is_sorted(C_WATCHED_PROTOCOL::percents.begin(), C_WATCHED_PROTOCOL::percents.end()));
  for (std::size_t i = 0; i < bars_seen.size(); ++i) {
    EXPECT_EQ(bars_seen[i], std::min(C_WATCHED_PROTOCOL::percents[i] / 2, 50)) << i;
  }
  EXPECT_EQ(f.display->Columns(), 90);
  EXPECT_EQ(NetworkValue(), 5);
  EXPECT_EQ(edit_codeplug.PersonalityCount(), 3);
  EXPECT_EQ(main_window->modified, 0);
  EXPECT_EQ(complete_read_from_radio, 1);
  EXPECT_EQ(radio_link, nullptr);  // the port is closed again
  EXPECT_FALSE(Open("W_RADIO_READ"));
  EXPECT_FALSE(Open("W_RADIO_DIALOG"));
  EXPECT_EQ(ui_window_manager->First(), main_window);  // the keys typed meanwhile opened no menu

  // A change written back reaches the radio's memory.
  edit_codeplug.mpt_working_copy.network_params.nw.SetValue(9);
  main_window->modified = 1;
  C_WATCHED_PROTOCOL::during = nullptr;
  C_WATCHED_PROTOCOL::percents.clear();
  f.Command(W_RADIO_WRITE_ALL);
  const std::vector<int> shown = Messages();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), MSG_TRANSFER_DONE);
  EXPECT_EQ(C_WATCHED_PROTOCOL::percents.back(), 100);
  EXPECT_TRUE(std::is_sorted(C_WATCHED_PROTOCOL::percents.begin(), C_WATCHED_PROTOCOL::percents.end()));
  EXPECT_EQ(RadioNetworkValue(), 9);
  EXPECT_EQ(main_window->modified, 0);
  EXPECT_EQ(radio_link, nullptr);
}

// The port chosen in the configuration: the port in use with its link open keeps the link; with
// no link open, the same port opens one.
TEST_F(RadioWindows, APortChosenAgainKeepsItsOpenLinkAndOpensOneWhereThereIsNone) {
  close_radio_link();
  const auto choose_port = [&](int index) {
    UI_EVENT changed(EVENT_PORT_CHANGED, index);
    main_window->Event(changed);
  };
  choose_port(0);  // COM1, the port stored
  ASSERT_NE(radio_link, nullptr);
  const C_SERIAL_LINK* link = radio_link;
  choose_port(0);
  EXPECT_EQ(radio_link, link);
  EXPECT_EQ(Messages(), std::vector<int>{});
  close_radio_link();
}

TEST_F(RadioWindows, EveryLinkFaultEndsInItsMessageWithTheDocumentsAsTheyWere) {
  ReadAll();
  Messages();
  ASSERT_EQ(NetworkValue(), 5);
  edit_codeplug.mpt_working_copy.network_params.nw.SetValue(7);
  reference_codeplug = edit_codeplug;
  const struct {
    const char* what;
    int command;
    SIM_FAULT fault;
    int status;
    std::vector<int> messages;  // the messages shown after the questions
    std::size_t spoilt = 0;     // a byte of the radio's memory spoilt for the case, 0 none
  } cases[] = {
      {"a silent radio, read", W_RADIO_READ_ALL, {SIM_FAULT_KIND::SILENT}, 4, {MSG_NO_REPLY}},
      {"a radio that is not ready", W_RADIO_READ_ALL, {SIM_FAULT_KIND::SILENT, 99}, 3, {MSG_DATA_NOT_VALID}},
      {"refused memory reads", W_RADIO_READ_ALL, {SIM_FAULT_KIND::REFUSED, RADIO_COMMAND::READ_MEMORY, -1, 2}, 4,
       {C_ERROR_STATUS::TextMessage(RADIO_ERROR::REFUSED)}},
      {"a bad reply in the middle", W_RADIO_READ_ALL, {SIM_FAULT_KIND::BAD_CHECKSUM, RADIO_COMMAND::READ_MEMORY, -1, 3}, 4,
       {C_ERROR_STATUS::TextMessage(RADIO_ERROR::BAD_CHECKSUM)}},
      {"a radio gone quiet in the middle of a read", W_RADIO_READ_ALL, {SIM_FAULT_KIND::SILENT, RADIO_COMMAND::READ_MEMORY, -1, 9},
       4, {MSG_RADIO_NOT_READ}},
      {"a write refused at its first block", W_RADIO_WRITE_UNCHECKED, {SIM_FAULT_KIND::WRITE_REFUSED, RADIO_COMMAND::WRITE_MEMORY},
       4, {C_ERROR_STATUS::TextMessage(RADIO_ERROR::WRITE_REFUSED)}},
      // The radio header's checksum spoilt: the read ends in its refusal alone.
      {"a radio header that fails its check", W_RADIO_READ_ALL, {SIM_FAULT_KIND::NO_ECHO, -1, 0}, 4,
       {MSG_RADIO_HEADER_INVALID}, radio_data::BASE + 11 + radio_data::HEADER - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    main_window->modified = 0;
    sim.ClearFaults();
    sim.AddFault(c.fault);
    sim.status = c.status;
    const BYTES kept_memory = sim.Memory();
    if (c.spoilt != 0) sim.SetMemory(c.spoilt, {static_cast<std::uint8_t>(kept_memory.at(c.spoilt) ^ 0x5A)});
    const BYTES edit = encoded(edit_codeplug), reference = encoded(reference_codeplug);
    const std::string screen = f.Screen();
    f.Command(c.command);
    std::vector<int> shown = Messages();
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(f.Screen(), screen) << "the main window changed";
    if (c.spoilt != 0) sim.SetMemory(c.spoilt, {kept_memory.at(c.spoilt)});
    EXPECT_EQ(first_difference(encoded(edit_codeplug), edit), -1);
    EXPECT_EQ(first_difference(encoded(reference_codeplug), reference), -1);
    EXPECT_EQ(NetworkValue(), 7);
    EXPECT_EQ(radio_link, nullptr);
    EXPECT_FALSE(Open("W_RADIO_READ"));
    EXPECT_FALSE(Open("W_RADIO_WRITE"));
  }
  sim.ClearFaults();
  sim.status = 4;

  // A port that does not open: one message naming the port, its device and the system's reason;
  // nothing is pinged.
  const std::string missing = f.dir.path + "/no-such-port";
  ::setenv("KPV_COM1", missing.c_str(), 1);
  sim.ClearFrames();
  f.Command(W_RADIO_READ_ALL);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "M302 COM1 (" + missing + ") " + std::strerror(ENOENT));
  EXPECT_EQ(Messages(), std::vector<int>{MSG_PORT_FAILED});
  EXPECT_TRUE(sim.Frames().empty());
  EXPECT_EQ(radio_link, nullptr);
}

TEST_F(RadioWindows, APortThatDoesNotOpenSaysWhyAndARefusedPermissionNamesTheDialoutGroup) {
  ::setenv("KPV_COM2", "/dev/ttyKPV1", 1);
  const struct {
    int error;
    int message;
  } cases[] = {{EACCES, MSG_PORT_DENIED}, {EPERM, MSG_PORT_DENIED}, {EBUSY, MSG_PORT_FAILED}, {ENODEV, MSG_PORT_FAILED}};
  for (const auto& c : cases) {
    show_port_failure(1, c.error);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "M" + std::to_string(c.message) + " COM2 (/dev/ttyKPV1) " + std::strerror(c.error));
    boxes.shown.clear();
  }
  show_port_failure(1, 0);  // no reason known: the port alone
  EXPECT_EQ(Messages(), std::vector<int>{MSG_PORT_NOT_OPENED});
  ::unsetenv("KPV_COM2");
  // The dialout group and how to join it, in both languages.
  for (const char* language : {"en", "ch"}) {
    C_DATA_FILE file(std::string(KPV_LANGUAGE_DIR) + "/w_dealer." + language);
    UI_MESSAGE_TABLE table(&file, "KPV_MSG_TABLE");
    const std::string* text = table.Find(MSG_PORT_DENIED);
    ASSERT_NE(text, nullptr) << language;
    EXPECT_NE(text->find("sudo adduser $USER dialout"), std::string::npos) << language;
  }
}

// A write that stops part way leaves the radio's memory part new, part old: the user is told that
// the radio must be written again and offered the write; it goes on until a write gets through or
// the user declines, the port opened afresh for each.
TEST_F(RadioWindows, AWriteStoppedPartWayTellsThatTheRadioMustBeWrittenAgainAndWritesAgain) {
  sim.block_size = 32;  // small blocks: a silent block fails quickly
  const SIM_FAULT fourth_block_silent{SIM_FAULT_KIND::SILENT, RADIO_COMMAND::WRITE_MEMORY, C_RADIO_PROTOCOL_BASE::ATTEMPTS, 3};
  const SIM_FAULT silent_from_fourth{SIM_FAULT_KIND::SILENT, RADIO_COMMAND::WRITE_MEMORY, -1, 3};
  // The block size asked at the retry goes unanswered: nothing of it is written.
  const SIM_FAULT retry_unanswered{SIM_FAULT_KIND::SILENT, RADIO_COMMAND::READ_BLOCK_SIZE, -1, 2};
  const struct {
    const char* what;
    std::vector<SIM_FAULT> faults;
    std::vector<bool> answers;  // to the question
    std::vector<int> messages;
    bool written;
  } cases[] = {
      {"written again", {fourth_block_silent}, {true}, {MSG_WRITE_INCOMPLETE, MSG_TRANSFER_DONE}, true},
      {"left incomplete", {silent_from_fourth}, {false}, {MSG_WRITE_INCOMPLETE}, false},
      {"asked again after a retry that wrote nothing", {fourth_block_silent, retry_unanswered}, {true, false},
       {MSG_WRITE_INCOMPLETE, MSG_WRITE_INCOMPLETE}, false},
  };
  ReadAll();
  Messages();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sim.ClearFaults();
    for (const SIM_FAULT& fault : c.faults) sim.AddFault(fault);
    for (bool answer : c.answers) boxes.Answer(answer);
    edit_codeplug.mpt_working_copy.network_params.nw.SetValue(9);
    main_window->modified = 1;
    f.Command(W_RADIO_WRITE_UNCHECKED);
    const std::vector<SHOWN_BOX> shown = boxes.shown;
    EXPECT_EQ(Messages(), c.messages);
    // The question names what stopped the write, under the caption of the write.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].caption, message_text(MSG_CAPTION_WRITE));
    EXPECT_TRUE(shown[0].ok_cancel);
    EXPECT_EQ(shown[0].text, "M300 M" + std::to_string(C_ERROR_STATUS::TextMessage(RADIO_ERROR::NOTHING_BACK)) + " %s");
    EXPECT_EQ(main_window->modified, c.written ? 0 : 1);
    EXPECT_EQ(radio_link, nullptr);
    EXPECT_FALSE(Open("W_RADIO_WRITE"));
    if (c.written) {
      EXPECT_EQ(RadioNetworkValue(), 9);
    }
    // The radio and the data as they were, for the next case.
    sim.ClearFaults();
    load_radio(sim, 5);
    ReadAll();
    Messages();
  }
}

TEST_F(RadioWindows, TheRadioDialogAsksForTheReadOfTheChoiceAndClosesItself) {
  for (const auto& [choice, command] : std::vector<std::pair<const char*, int>>{
           {"WFP_ALL", W_RADIO_READ_ALL}, {"WFP_NETWORK", W_RADIO_READ_NETWORK}, {"WFP_PERSONALITY", W_RADIO_READ_PERSONALITY}}) {
    SCOPED_TRACE(choice);
    f.Command(W_RADIO_DIALOG);
    auto* dialog = dynamic_cast<C_RADIO_DIALOG*>(ui_window_manager->First());
    ASSERT_NE(dialog, nullptr);
    UI_WINDOW_OBJECT* list = dialog->FindChild("WFI_DATA_TYPE");
    list->Add(list->FindChild(choice));
    dialog->Event(UI_EVENT(CMD_RADIO_DIALOG_OK));
    std::deque<UI_EVENT> asked = ui_event_manager->TakeAll();
    std::vector<int> reads;
    for (auto at = asked.begin(); at != asked.end();) {
      if (at->type >= W_RADIO_READ_ALL && at->type <= W_RADIO_READ_PERSONALITY) {
        reads.push_back(at->type);
        at = asked.erase(at);
      } else {
        ++at;
      }
    }
    EXPECT_EQ(reads, std::vector<int>{command});
    ui_event_manager->PutFront(std::move(asked));
    f.Run();
    EXPECT_FALSE(Open("W_RADIO_DIALOG"));
  }
}

TEST_F(RadioWindows, PartReadsAreRefusedBeforeTheyStartWhenTheDataCannotTakeThem) {
  // Without a complete image nothing but a whole read may start.
  f.Command(W_RADIO_READ_PERSONALITY);
  EXPECT_EQ(Messages(), std::vector<int>{MSG_LOAD_COMPLETE_FIRST});
  ReadAll();
  Messages();
  // A network read while a conventional personality is current is refused, the radio pinged,
  // and the modified flag stays.
  edit_codeplug.SelectPersonality(3);
  ASSERT_EQ(edit_codeplug.current_kind, C_PERSONALITY::KIND_CONVENTIONAL);
  main_window->modified = 1;
  sim.ClearFrames();
  f.Command(W_RADIO_READ_NETWORK);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_FALSE(boxes.shown[0].ok_cancel);  // a fact: OK alone
  EXPECT_EQ(Messages(), std::vector<int>{MSG_CONVENTIONAL_NO_NETWORK});
  ASSERT_FALSE(sim.Frames().empty());
  EXPECT_EQ(sim.Frames().back().opcode, RADIO_COMMAND::PING);
  EXPECT_EQ(main_window->modified, 1);
  // A personality read answered Cancel to the question about modified data reads nothing.
  boxes.Answer(false);
  sim.ClearFrames();
  f.Command(W_RADIO_READ_PERSONALITY);
  EXPECT_EQ(Messages(), std::vector<int>{MSG_ASK_MODIFIED});
  for (const SIM_FRAME& frame : sim.Frames()) EXPECT_NE(frame.opcode, RADIO_COMMAND::READ_MEMORY);
  // A network read of a trunked personality keeps the modified flag as it was; no part read
  // counts as a whole image read from the radio.
  complete_read_from_radio = 0;
  edit_codeplug.SelectPersonality(1);
  f.Command(W_RADIO_READ_NETWORK);
  EXPECT_EQ(Messages(), std::vector<int>{MSG_TRANSFER_DONE});
  EXPECT_EQ(main_window->modified, 1);
  // A personality read answered OK replaces the changed data: nothing is left changed.
  boxes.Answer(true);
  f.Command(W_RADIO_READ_PERSONALITY);
  EXPECT_EQ(Messages(), (std::vector<int>{MSG_ASK_MODIFIED, MSG_TRANSFER_DONE}));
  EXPECT_EQ(main_window->modified, 0);
  EXPECT_EQ(complete_read_from_radio, 0);
}

// A box that only states a fact has OK alone wherever it is shown, since whatever the answer the
// same follows: data that are not valid are neither written to the radio nor saved, and a decode
// abandoned (the personality directory of a radio image or a file lists none, or more than the
// model takes) leaves the documents as they were.
TEST_F(RadioWindows, ABoxThatOnlyStatesAFactHasOKAlone) {
  // The files lie in the data directory; their personality count is the byte at +5 of the
  // directory, which follows the file's header and the radio header.
  constexpr std::size_t FILE_COUNT_AT = 227 + HEADER + 5, RADIO_COUNT_AT = BASE + 11 + HEADER + 5;
  FILE_PLACE_SOURCES places;
  places.root = places.home = f.dir.path;
  places.mounted = [](const std::string&) { return false; };
  f.context.place_sources = places;
  data_directory = f.dir.path;
  load_document(5);
  ASSERT_EQ(save_codeplug_file(posix_file_system(), f.dir.File("valid.rad"), FILE_TYPE::COMPLETE, &edit_codeplug, ""), 0);
  const auto file_counting = [&](const char* name, std::uint8_t count) {
    std::fstream file(f.dir.File(name), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(FILE_COUNT_AT);
    file.put(static_cast<char>(count));
  };
  std::filesystem::copy_file(f.dir.File("valid.rad"), f.dir.File("none.rad"));
  std::filesystem::copy_file(f.dir.File("valid.rad"), f.dir.File("many.rad"));
  file_counting("none.rad", 0);
  file_counting("many.rad", 61);
  const auto invalid = [] { edit_codeplug.mpt_working_copy.FindItem(FIELD::CLIM)->SetValue(60000); };
  const auto dialog = [] { return dynamic_cast<C_FILE_DIALOG*>(ui_window_manager->First()); };
  const auto type_name = [&](const char* name) {
    ASSERT_NE(dialog(), nullptr);
    UI_WINDOW_OBJECT* field = dialog()->FindChild("WFI_FILENAME");
    field->SetText(name);
    dialog()->MakeCurrent(field);
    f.Run({UI_EVENT(L_SELECT)});
  };
  const struct {
    const char* what;
    std::function<void()> shown_by;
    int message;
  } cases[] = {
      {"a write of data that are not valid", [&] {
         ReadAll();
         Messages();
         invalid();
         f.Command(W_RADIO_WRITE_UNCHECKED);
       }, MSG_DATA_NOT_VALID},
      {"a save of a part that is not valid", [&] {
         ReadAll();
         Messages();
         invalid();
         f.Command(W_FILE_SAVE);
         ASSERT_NE(dialog(), nullptr);
         UI_WINDOW_OBJECT* part = dialog()->FindChild("WFI_FILE_FORMAT_P");
         dynamic_cast<UIW_COMBO_BOX*>(part->Parent())->Choose(part);
         type_name("invalid.per");
       }, MSG_DATA_NOT_VALID},
      {"a radio that lists no personality", [&] {
         sim.SetMemory(RADIO_COUNT_AT, {0});
         ReadAll();
       }, MSG_DECODE_ABANDONED},
      {"a radio that lists more personalities than it takes", [&] {
         sim.SetMemory(RADIO_COUNT_AT, {61});
         ReadAll();
       }, MSG_TOO_MANY_PERSONALITIES},
      {"a file that lists no personality", [&] {
         f.Command(W_FILE_OPEN);
         type_name("none.rad");
       }, MSG_DECODE_ABANDONED},
      {"a file that lists more personalities than its radio takes", [&] {
         f.Command(W_FILE_OPEN);
         type_name("many.rad");
       }, MSG_TOO_MANY_PERSONALITIES},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    load_radio(sim, 5);
    main_window->modified = 0;
    boxes.shown.clear();
    c.shown_by();
    const auto box = std::find_if(boxes.shown.begin(), boxes.shown.end(), [&](const SHOWN_BOX& shown) {
      return std::atoi(shown.text.c_str() + 1) == c.message;
    });
    ASSERT_NE(box, boxes.shown.end()) << Messages().size() << " other boxes";
    EXPECT_FALSE(box->ok_cancel);
    EXPECT_FALSE(std::filesystem::exists(f.dir.File("invalid.per")));
    if (dialog()) f.Run({UI_EVENT(CMD_CANCEL)});
  }
}

// Whether a transfer window for the number opens (every check before the transfer passed).
bool transfer_opens(int number, int level) {
  auto* window = new C_RADIO_TRANSFER_WINDOW(number, WRITE_FORMAT{level, 0});
  const bool opened = !window->failed;
  std::unique_ptr<UI_WINDOW_OBJECT> owned = ui_window_manager->Subtract(window);
  if (!owned) owned.reset(window);  // never attached
  return opened;
}

TEST_F(RadioWindows, AWriteIsRefusedForARadioOfAnotherModelOrAnUnfitVersion) {
  ReadAll();
  Messages();
  // Another model: question 146 with both model numbers; Cancel writes nothing.
  sim.model = model_of_family(2);
  boxes.Answer(false);
  sim.ClearFrames();
  f.Command(W_RADIO_WRITE_UNCHECKED);
  EXPECT_EQ(Messages(), std::vector<int>{MSG_ASK_MODEL_MISMATCH});
  for (const SIM_FRAME& frame : sim.Frames()) EXPECT_NE(frame.opcode, RADIO_COMMAND::WRITE_MEMORY);
  // Only the first ten characters of the model numbers are compared.
  std::string other_tenth = model_of_family(FAMILY);
  other_tenth[9] = other_tenth[9] == '9' ? '8' : '9';
  for (const auto& [radio_model, asks] : std::vector<std::pair<std::string, bool>>{{model_of_family(FAMILY) + "X", false},
                                                                                   {other_tenth, true}}) {
    SCOPED_TRACE(radio_model);
    sim.model = radio_model;
    if (asks) boxes.Answer(false);
    EXPECT_EQ(transfer_opens(W_RADIO_WRITE_UNCHECKED, 13), !asks);
    EXPECT_EQ(Messages(), asks ? std::vector<int>{MSG_ASK_MODEL_MISMATCH} : std::vector<int>{});
  }
  sim.model = model_of_family(FAMILY);
  // A radio whose codeplug version code differs from the data's takes them only at level 15.
  sim.codeplug_version = "04.02";
  f.Command(W_RADIO_WRITE_UNCHECKED);
  EXPECT_EQ(Messages(), std::vector<int>{C_ERROR_STATUS::TextMessage(RADIO_DATA_VERSION_MISMATCH)});
  for (const SIM_FRAME& frame : sim.Frames()) EXPECT_NE(frame.opcode, RADIO_COMMAND::WRITE_MEMORY);
}

// Radios are swapped on one cable: a write offered again after it stopped part way asks the radio
// on the cable everything a first attempt asks before it writes anything: a radio of the other
// memory layout is refused, one of another family asks the model question, and only the same radio
// is written. A checked write asks the new radio its codeplug version too, with the question of the
// newer format where it applies, and takes the level that gives: a radio whose version a first
// write would refuse is refused the same, whatever level the first radio's answer gave.
TEST_F(RadioWindows, AWriteOfferedAgainAsksTheRadioOnTheCableAsTheFirstAttemptDid) {
  sim.block_size = 32;
  const SIM_FAULT fourth_block_silent{SIM_FAULT_KIND::SILENT, RADIO_COMMAND::WRITE_MEMORY, C_RADIO_PROTOCOL_BASE::ATTEMPTS, 3};
  // A radio: its model, its codeplug version code and the status it answers.
  struct RADIO {
    std::string model, code;
    int status = RADIO_STATUS_READY;
  };
  const std::string own = "02.00";  // the code of the radio's own version, that of the data
  const std::string newer = "04.01";  // a radio that takes the newer format when asked
  const int version_refused = C_ERROR_STATUS::TextMessage(RADIO_DATA_VERSION_MISMATCH);
  const struct {
    const char* what;
    int number;
    std::string first;          // the codeplug version code of the radio written first
    RADIO next;                 // the radio put on the cable
    std::vector<bool> answers;  // to the questions
    std::vector<int> messages;
    bool written;
  } cases[] = {
      {"a radio of the other memory layout", W_RADIO_WRITE_UNCHECKED, own, {"QRU0003N19", own}, {true},
       {MSG_WRITE_INCOMPLETE, C_ERROR_STATUS::TextMessage(RADIO_DATA_OTHER_LAYOUT)}, false},
      {"a radio of another family, not to be written", W_RADIO_WRITE_UNCHECKED, own, {"QRUB051N73", own}, {true, false},
       {MSG_WRITE_INCOMPLETE, MSG_ASK_MODEL_MISMATCH}, false},
      {"the same radio", W_RADIO_WRITE_UNCHECKED, own, {model(), own}, {true}, {MSG_WRITE_INCOMPLETE, MSG_TRANSFER_DONE},
       true},
      {"the same radio, not ready", W_RADIO_WRITE_UNCHECKED, own, {model(), own, RADIO_STATUS_READY + 1}, {true},
       {MSG_WRITE_INCOMPLETE, MSG_DATA_NOT_VALID}, false},
      {"a radio of a version only the first radio's level took", W_RADIO_WRITE_ALL, newer, {model(), "0003"},
       {true, true, true}, {MSG_ASK_NEWER_FORMAT, MSG_ASK_WRITE, MSG_WRITE_INCOMPLETE, version_refused}, false},
      {"a radio asked about the newer format again, OK", W_RADIO_WRITE_ALL, newer, {model(), "04.00"},
       {true, true, true, true},
       {MSG_ASK_NEWER_FORMAT, MSG_ASK_WRITE, MSG_WRITE_INCOMPLETE, MSG_ASK_NEWER_FORMAT, MSG_TRANSFER_DONE}, true},
      {"a radio asked about the newer format again, Cancel", W_RADIO_WRITE_ALL, newer, {model(), "04.00"},
       {true, true, true, false},
       {MSG_ASK_NEWER_FORMAT, MSG_ASK_WRITE, MSG_WRITE_INCOMPLETE, MSG_ASK_NEWER_FORMAT, version_refused}, false},
  };
  ReadAll();
  Messages();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sim.ClearFaults();
    sim.AddFault(fourth_block_silent);
    sim.codeplug_version = c.first;
    edit_codeplug.mpt_working_copy.network_params.nw.SetValue(9);
    main_window->modified = 1;
    {
      // Another radio is put on the cable while the question is up.
      C_STOPPED_WRITE_PRESENTER swapping([&] {
        sim.model = c.next.model;
        sim.codeplug_version = c.next.code;
        sim.status = c.next.status;
        sim.ClearFrames();
      });
      for (bool answer : c.answers) swapping.Answer(answer);
      f.Command(c.number);
      EXPECT_EQ(swapping.Numbers(), c.messages);
    }
    // Since the question, a ready radio was asked its model, and written only when it was the same.
    const std::vector<SIM_FRAME> frames = sim.Frames();
    EXPECT_EQ(std::any_of(frames.begin(), frames.end(), [](const SIM_FRAME& frame) {
      return frame.opcode == RADIO_COMMAND::QUERY && !frame.payload.empty() &&
             frame.payload[0] == RADIO_COMMAND::QUERY_MODEL;
    }), c.next.status == RADIO_STATUS_READY);
    EXPECT_EQ(std::any_of(frames.begin(), frames.end(),
                          [](const SIM_FRAME& frame) { return frame.opcode == RADIO_COMMAND::WRITE_MEMORY; }),
              c.written);
    EXPECT_EQ(main_window->modified, c.written ? 0 : 1);
    EXPECT_FALSE(Open("W_RADIO_WRITE"));
    EXPECT_EQ(write_sdef_chars, 0);  // the answer held for that write alone
    sim.ClearFaults();
    sim.status = RADIO_STATUS_READY;
    load_radio(sim, 5);
    ReadAll();
    Messages();
  }
}

// A save's bytes without the moment it was made: the save time and the header's check byte.
BYTES without_save_time(BYTES file) {
  for (std::size_t at : {215u, 216u, 217u, 218u, 226u}) {
    if (at < file.size()) file[at] = 0;
  }
  return file;
}

// What the data hold: the values of every personality and of the radio-wide data, and the
// codeplug version of their header.
std::vector<std::string> data_values(C_CODEPLUG& doc) {
  std::vector<std::string> values = document_contents(doc);
  values.push_back("version " + std::to_string(doc.header.Version()) + "." + std::to_string(doc.header.MinorVersion()));
  return values;
}

// The first value two lists of data_values hold differently ("part 4, 390:-80 / 390:-5"), or "".
std::string first_values_differing(const std::vector<std::string>& held, const std::vector<std::string>& opened) {
  const auto lines = [](const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
  };
  for (std::size_t part = 0; part < std::max(held.size(), opened.size()); ++part) {
    const std::vector<std::string> a = part < held.size() ? lines(held[part]) : std::vector<std::string>{};
    const std::vector<std::string> b = part < opened.size() ? lines(opened[part]) : std::vector<std::string>{};
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
      const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
      if (x != y) return "part " + std::to_string(part + 1) + ", " + x + " / " + y;
    }
  }
  return "";
}

// What a program started afresh holds once it has opened a complete file and, over it, a part
// file of the same data (none for FILE_TYPE::COMPLETE): nothing loaded before, and no write asked
// about. The program's own data are left as they were.
std::vector<std::string> opened_afresh(const std::string& complete, int type, const std::string& part) {
  const C_DOCUMENTS_GUARD documents;
  const C_CODEPLUG_STATE_GUARD state;
  edit_codeplug.Reset();
  reference_codeplug.Reset();
  radio_family = 0;
  const auto read = [](const std::string& path, auto&& reader) {
    C_FILE_STREAM stream(path, false);
    start_decode();
    EXPECT_EQ(reader(stream), 0) << path << ": " << error_status.category << "/" << error_status.code;
    EXPECT_FALSE(decode_aborted()) << path << ": " << decode_abort_reason();
  };
  read(complete, [](C_FILE_STREAM& stream) { return C_COMPLETE_FILE(&stream).Read(&edit_codeplug); });
  if (type == FILE_TYPE::NETWORK) {
    read(part, [](C_FILE_STREAM& stream) { return C_NETWORK_FILE(&stream).Read(&edit_codeplug); });
  }
  if (type == FILE_TYPE::PERSONALITY) {
    read(part, [](C_FILE_STREAM& stream) { return C_PERSONALITY_FILE(&stream).Read(&edit_codeplug); });
  }
  return data_values(edit_codeplug);
}

// The question whether to write in the newer format, with the self-defined characters, is answered
// for one write alone. A write that does not get through (declined, stopped and not offered again,
// offered again to a radio refused for its version or silent about it) leaves the data as they
// were: a save after it writes the bytes a save before it wrote. One that gets through marks the
// data as of the newer format, and a save after it writes a header and a body that agree. Every
// file saved opens, in a program started afresh, with the values the data hold.
TEST_F(RadioWindows, ASaveAfterAWriteHoldsTheDataWhateverFormatTheWriteWasOffered) {
  sim.block_size = 32;
  const SIM_FAULT fourth_block_silent{SIM_FAULT_KIND::SILENT, RADIO_COMMAND::WRITE_MEMORY, C_RADIO_PROTOCOL_BASE::ATTEMPTS, 3};
  const int version_refused = C_ERROR_STATUS::TextMessage(RADIO_DATA_VERSION_MISMATCH);
  enum class MEANWHILE { NOTHING, OLDER_RADIO, SILENT_RADIO };  // while the write's question is up
  const struct {
    const char* what;
    int version;  // of the data
    std::vector<bool> answers;
    bool stops;  // the write stops part way
    MEANWHILE meanwhile;
    std::vector<int> messages;
    bool written;
  } cases[] = {
      {"declined", 13, {true, false}, false, MEANWHILE::NOTHING, {MSG_ASK_NEWER_FORMAT, MSG_ASK_WRITE}, false},
      {"stopped, not offered again", 13, {true, true, false}, true, MEANWHILE::NOTHING,
       {MSG_ASK_NEWER_FORMAT, MSG_ASK_WRITE, MSG_WRITE_INCOMPLETE}, false},
      {"offered again to a radio refused for its version", 13, {true, true, true}, true, MEANWHILE::OLDER_RADIO,
       {MSG_ASK_NEWER_FORMAT, MSG_ASK_WRITE, MSG_WRITE_INCOMPLETE, version_refused}, false},
      {"offered again to a radio silent about its version", 13, {true, true, true}, true, MEANWHILE::SILENT_RADIO,
       {MSG_ASK_NEWER_FORMAT, MSG_ASK_WRITE, MSG_WRITE_INCOMPLETE, MSG_NO_REPLY}, false},
      {"written", 13, {true, true}, false, MEANWHILE::NOTHING, {MSG_ASK_NEWER_FORMAT, MSG_ASK_WRITE, MSG_TRANSFER_DONE},
       true},
      {"declined", 15, {true, false}, false, MEANWHILE::NOTHING, {MSG_ASK_NEWER_FORMAT, MSG_ASK_WRITE}, false},
      {"stopped, not offered again", 15, {true, true, false}, true, MEANWHILE::NOTHING,
       {MSG_ASK_NEWER_FORMAT, MSG_ASK_WRITE, MSG_WRITE_INCOMPLETE}, false},
      {"offered again to a radio silent about its version", 15, {true, true, true}, true, MEANWHILE::SILENT_RADIO,
       {MSG_ASK_NEWER_FORMAT, MSG_ASK_WRITE, MSG_WRITE_INCOMPLETE, MSG_NO_REPLY}, false},
      {"written", 15, {true, true}, false, MEANWHILE::NOTHING, {MSG_ASK_NEWER_FORMAT, MSG_ASK_WRITE, MSG_TRANSFER_DONE},
       true},
  };
  const struct {
    int type;
    const char* format;
    const char* ending;
  } parts[] = {{FILE_TYPE::COMPLETE, "WFI_FILE_FORMAT_R", "rad"},
               {FILE_TYPE::NETWORK, "WFI_FILE_FORMAT_N", "net"},
               {FILE_TYPE::PERSONALITY, "WFI_FILE_FORMAT_P", "per"}};
  // Saves every part as the save dialog does, into files named after the moment.
  const auto save_all = [&](const std::string& when) {
    for (const auto& part : parts) {
      f.Command(W_FILE_SAVE);
      auto* dialog = dynamic_cast<C_FILE_DIALOG*>(ui_window_manager->First());
      ASSERT_NE(dialog, nullptr);
      UI_WINDOW_OBJECT* format = dialog->FindChild(part.format);
      dynamic_cast<UIW_COMBO_BOX*>(format->Parent())->Choose(format);
      UI_WINDOW_OBJECT* name = dialog->FindChild("WFI_FILENAME");
      name->SetText(f.dir.File(when + "." + part.ending));
      dialog->MakeCurrent(name);
      f.Run({UI_EVENT(L_SELECT)});
      ASSERT_TRUE(std::filesystem::exists(f.dir.File(when + "." + part.ending))) << Messages().size() << " boxes";
    }
  };
  const auto saved = [&](const std::string& when, const char* ending) { return file_bytes(f.dir.File(when + "." + ending)); };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", data of version " + std::to_string(c.version));
    sim.ClearFaults();
    load_radio(sim, 5);
    ReadAll();
    edit_codeplug.header.SetVersion(c.version);
    main_window->modified = 0;
    save_all("before");
    Messages();
    sim.codeplug_version = "04.01";  // a radio that takes the newer format when asked
    if (c.stops) sim.AddFault(fourth_block_silent);
    {
      C_STOPPED_WRITE_PRESENTER presenter([&] {
        if (c.meanwhile == MEANWHILE::OLDER_RADIO) sim.codeplug_version = "0003";
        if (c.meanwhile == MEANWHILE::SILENT_RADIO) {
          sim.AddFault(SIM_FAULT{SIM_FAULT_KIND::SILENT, RADIO_COMMAND::QUERY, -1, 0});
        }
      });
      for (bool answer : c.answers) presenter.Answer(answer);
      f.Command(W_RADIO_WRITE_ALL);
      EXPECT_EQ(presenter.Numbers(), c.messages);
    }
    sim.ClearFaults();
    EXPECT_EQ(write_sdef_chars, 0);
    // Only a write that got through leaves the data marked as of the newer format.
    EXPECT_EQ(edit_codeplug.header.Version(), c.written ? 15 : c.version);
    EXPECT_EQ(edit_codeplug.header.MinorVersion(), c.written ? 16 : 0);
    save_all("after");
    Messages();
    const std::vector<std::string> values = data_values(edit_codeplug);
    for (const auto& part : parts) {
      SCOPED_TRACE(part.ending);
      if (!c.written) {
        EXPECT_EQ(first_difference(without_save_time(saved("after", part.ending)), without_save_time(saved("before", part.ending))),
                  -1);
      }
      EXPECT_EQ(first_values_differing(values, opened_afresh(f.dir.File("after.rad"), part.type,
                                                             f.dir.File(std::string("after.") + part.ending))),
                "");
    }
  }
}

// Data laid out for another memory layout than the radio model's would land beside the radio's
// header, over it: every write refuses them once it has read the radio's model (after the question
// whether to write, for a checked write), before the model question, and the radio's memory stays
// as it was. The data of a model of no family (layout 0) are laid out so at every level; below
// level 13 every image takes layout 0, the data of the radio's own model too, and the radio of
// family 4 keeps its header in layout 1 whatever level it is written at.
TEST_F(RadioWindows, AWriteOfDataLaidOutForAnotherMemoryLayoutChangesNothingInTheRadio) {
  ReadAll();
  Messages();
  const BYTES memory = sim.Memory();
  const int other_layout = C_ERROR_STATUS::TextMessage(RADIO_DATA_OTHER_LAYOUT);
  constexpr int FROM_THE_MENU = 0;  // the write started as the menu starts it, at its own level
  const std::string no_family = "QRU0003N19";
  const struct {
    std::string data_model;
    int number;
    int level;
    std::vector<bool> answers;  // to the questions asked
    std::vector<int> messages;
  } cases[] = {
      {no_family, W_RADIO_WRITE_UNCHECKED, FROM_THE_MENU, {}, {other_layout}},
      {no_family, W_RADIO_WRITE_ALL, FROM_THE_MENU, {true}, {MSG_ASK_WRITE, other_layout}},
      {no_family, W_RADIO_WRITE_UNCHECKED, 15, {}, {other_layout}},
      {no_family, W_RADIO_WRITE_UNCHECKED, 13, {}, {other_layout}},
      {no_family, W_RADIO_WRITE_UNCHECKED, 12, {}, {other_layout}},
      {no_family, W_RADIO_WRITE_UNCHECKED, 11, {}, {other_layout}},
      {model(), W_RADIO_WRITE_UNCHECKED, 12, {}, {other_layout}},
      {model(), W_RADIO_WRITE_UNCHECKED, 11, {}, {other_layout}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data_model + " " + std::to_string(c.number) + " level " + std::to_string(c.level));
    edit_codeplug.header.model_number.SetText(c.data_model);
    sim.ClearFrames();
    for (bool answer : c.answers) boxes.Answer(answer);
    if (c.level == FROM_THE_MENU) {
      f.Command(c.number);
    } else {
      EXPECT_FALSE(transfer_opens(c.number, c.level));
    }
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_FALSE(Open("W_RADIO_WRITE"));
    for (const SIM_FRAME& frame : sim.Frames()) EXPECT_NE(frame.opcode, RADIO_COMMAND::WRITE_MEMORY);
    EXPECT_EQ(first_difference(sim.Memory(), memory), -1);
  }
}

TEST_F(RadioWindows, AWriteTakesTheRadiosOwnVersionCodeOrAnotherOnlyAtLevelFifteen) {
  ReadAll();
  Messages();
  const struct {
    int version;       // of the data
    const char* code;  // the radio's codeplug version
    int level;
    bool opens;
  } cases[] = {
      {13, "02.00", 13, true},  {15, "04.00", 13, true},  {16, "05.00", 15, false}, {12, "01.00", 15, false},
      {15, "03.00", 15, true},  {15, "03.00", 13, false}, {13, "04.02", 15, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + " " + c.code + " level " + std::to_string(c.level));
    edit_codeplug.header.SetVersion(c.version);
    sim.codeplug_version = c.code;
    EXPECT_EQ(transfer_opens(W_RADIO_WRITE_UNCHECKED, c.level), c.opens);
    EXPECT_EQ(Messages(), c.opens ? std::vector<int>{} : std::vector<int>{C_ERROR_STATUS::TextMessage(RADIO_DATA_VERSION_MISMATCH)});
  }
}

TEST_F(RadioWindows, AWriteWhileAPersonalityFormIsOpenOnChangedDataAsksFirst) {
  ReadAll();
  Messages();
  f.Command(W_CALL_TIMERS);  // a personality form stands open
  ASSERT_NE(f.Child(W_CALL_TIMERS), nullptr);
  const struct {
    const char* what;
    int number;
    int modified;
    std::vector<bool> answers;
    bool opens;
    std::vector<int> messages;
  } cases[] = {
      {"changed data, Cancel", W_RADIO_WRITE_UNCHECKED, 1, {false}, false, {MSG_ASK_FORM_MODIFIED}},
      {"changed data, OK", W_RADIO_WRITE_UNCHECKED, 1, {true}, true, {MSG_ASK_FORM_MODIFIED}},
      {"changed data, personality write", W_RADIO_WRITE_PERSONALITY, 1, {false}, false, {MSG_ASK_FORM_MODIFIED}},
      {"unchanged data", W_RADIO_WRITE_UNCHECKED, 0, {}, true, {}},
      {"changed data, network write", W_RADIO_WRITE_NETWORK, 1, {}, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    main_window->modified = c.modified;
    for (bool answer : c.answers) boxes.Answer(answer);
    EXPECT_EQ(transfer_opens(c.number, 13), c.opens);
    EXPECT_EQ(Messages(), c.messages);
  }
  main_window->CloseChildWindows();
  f.Run();
}

TEST_F(RadioWindows, ARadioThatCarriesAReadNoticeAsksWhetherToClearIt) {
  ReadAll();
  EXPECT_EQ(Messages(), std::vector<int>{MSG_TRANSFER_DONE});  // a radio without the notice asks nothing
  edit_codeplug.directory.radio_wide.read_notice.SetValue(1);
  f.Command(W_RADIO_WRITE_UNCHECKED);
  Messages();
  for (const auto& [answer, notice] : std::vector<std::pair<bool, int>>{{false, 1}, {true, 0}}) {
    SCOPED_TRACE(answer ? "OK" : "Cancel");
    boxes.Answer(true);  // the box that reports the read
    boxes.Answer(answer);
    ReadAll();
    EXPECT_EQ(Messages(), (std::vector<int>{MSG_TRANSFER_DONE, MSG_ASK_CLEAR_READ_NOTICE}));
    EXPECT_EQ(edit_codeplug.directory.radio_wide.read_notice.GetValue(), notice);
  }
}

// A radio whose radio-wide record 0x8D fails its checksum: the data are not valid and nothing is
// loaded, as for any invalid image; asked to see why, the user is told which record failed its
// check (a checksum is no field to list) before the read ends as every read does.
TEST_F(RadioWindows, ARecordThatFailsItsChecksumIsNamedWhenTheInvalidFieldsAreShown) {
  boxes.table.texts[MSG_RECORD_DAMAGED] = "M383 %02X";
  const BYTES memory = sim.Memory();
  const std::size_t at = short_record_at(memory, 0x8D, 13);
  ASSERT_NE(at, std::string::npos);
  sim.SetMemory(at + 14, {static_cast<std::uint8_t>(memory[at + 14] ^ 0x5A)});
  for (const bool show : {true, false}) {
    SCOPED_TRACE(show ? "shown" : "not shown");
    boxes.Answer(show);
    ReadAll();
    std::vector<std::string> texts;
    for (const SHOWN_BOX& box : boxes.shown) texts.push_back(box.text);
    boxes.shown.clear();
    EXPECT_EQ(texts, show ? (std::vector<std::string>{"M22", "M383 8D", "M25"}) : (std::vector<std::string>{"M22", "M25"}));
    EXPECT_EQ(edit_codeplug.PersonalityCount(), 3);  // the data stay, loaded as nothing
    EXPECT_EQ(edit_codeplug.context.CompleteLoaded(), 0);
    EXPECT_FALSE(f.Selectable("WFM_WRITE_RADIO"));
  }
}

TEST_F(RadioWindows, ATransferWindowThatBecomesCurrentAgainStartsNoSecondTransfer) {
  f.Run();
  auto* window = new C_RADIO_TRANSFER_WINDOW(W_RADIO_READ_ALL);
  ASSERT_EQ(window->failed, 0);
  window->Event(UI_EVENT(S_CURRENT));
  window->Event(UI_EVENT(S_CURRENT));
  int starts = 0;
  for (const UI_EVENT& event : ui_event_manager->TakeAll()) starts += event.type == CMD_OK && event.target == window ? 1 : 0;
  EXPECT_EQ(starts, 1);
  ui_window_manager->Subtract(window).reset();
}

TEST(TransferProgress, DrawsOneBarForEveryTwoPercentAndNoMoreThanFifty) {
  UIW_PROMPT bar;
  transfer_progress_prompt = &bar;
  for (const auto& [percent, bars] : std::vector<std::pair<int, std::size_t>>{{0, 0}, {1, 0}, {3, 1}, {50, 25}, {100, 50}, {180, 50}, {-4, 0}}) {
    transfer_progress(percent);
    EXPECT_EQ(bar.Text(), std::string(bars, '|')) << percent;
  }
  transfer_progress_prompt = nullptr;
}

TEST_F(RadioWindows, TheInformationWindowShowsTheLoadedRadiosIdentification) {
  f.Command(W_RADIO_INFO);
  UI_WINDOW_OBJECT* info = f.Child(W_RADIO_INFO);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->FindChild("WFD_SW_VER")->Text(), "");  // nothing read in this run yet
  main_window->CloseChildWindows();
  f.Run();
  EXPECT_EQ(radio_link, nullptr);

  ReadAll();
  Messages();
  edit_codeplug.header.ident1.SetValue(8);
  edit_codeplug.header.ident2.SetValue(3);
  edit_codeplug.header.ident3_high.SetValue(1);
  edit_codeplug.header.ident3_low.SetValue(2);
  f.Command(W_RADIO_INFO);
  info = f.Child(W_RADIO_INFO);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->FindChild("WFD_MODEL_NUMBER")->Text(), model_of_family(FAMILY));
  EXPECT_EQ(info->FindChild("WFD_SW_VER")->Text(), sim.software_version);
  EXPECT_EQ(info->FindChild("WFD_CP_VER")->Text(), sim.codeplug_version);
  EXPECT_EQ(info->FindChild("WFD_ESN")->Text(), "008/03/065538");
  EXPECT_EQ(info->FindChild("WFD_OPTION_BOARD")->Text(), "M174");
  const MODEL_INFO& model = model_info_find(model_of_family(FAMILY));
  EXPECT_EQ(info->FindChild("WFD_TX_FREQ")->Text(),
            std::to_string(model.tx_low / 1000000) + "-" + std::to_string(model.tx_high / 1000000));
  EXPECT_EQ(info->FindChild("WFD_RAD_POWER")->Text(),
            std::to_string(model.power_low) + " - " + std::to_string(model.power_high));
  main_window->CloseChildWindows();
  f.Run();

  // A model the table does not hold: no description of its own, power and ranges of 0.
  edit_codeplug.header.model_number.SetText("XXXXXXXXXX");
  EXPECT_EQ(radio_power_text("XXXXXXXXXX"), "0 - 0");
  EXPECT_EQ(radio_frequency_text("XXXXXXXXXX", false), "0-0");
  EXPECT_EQ(radio_model_description("XXXXXXXXXX"), "M170M171.");

  // No radio answers: the error status is shown and nothing opens.
  sim.AddFault({SIM_FAULT_KIND::SILENT});
  f.Command(W_RADIO_INFO);
  EXPECT_EQ(f.Child(W_RADIO_INFO), nullptr);
  EXPECT_EQ(Messages(), std::vector<int>{C_ERROR_STATUS::TextMessage(RADIO_ERROR::NOTHING_BACK)});
  EXPECT_EQ(radio_link, nullptr);
}

// The radio information window in each language and at the smallest screen and a larger one:
// centred in the main window, the model's longest description whole and in the window's language,
// the option board's size once behind its prompt.
struct INFO_CASE {
  const char* language;
  int columns, lines;
  const char* option_board;  // the prompt's words
  const char* model_words;   // the start of every model's description
};

void PrintTo(const INFO_CASE& c, std::ostream* out) { *out << c.language << " " << c.columns << "x" << c.lines; }

class RadioInformation : public ::testing::TestWithParam<INFO_CASE> {};

TEST_P(RadioInformation, StandsCentredWithTheWholeDescriptionAndTheOptionBoardOnce) {
  const INFO_CASE& c = GetParam();
  MAIN_WINDOW_FIXTURE f(c.language, c.columns, c.lines);
  ASSERT_TRUE(f.started);
  C_RADIO_SIMULATOR sim;
  ASSERT_TRUE(sim.Ok());
  ::setenv("KPV_COM1", sim.DevicePath().c_str(), 1);
  sim.Start();
  C_RADIO_PROTOCOL protocol;
  C_RADIO_PROTOCOL* const saved_protocol = radio_protocol;
  radio_protocol = &protocol;
  std::string model;  // of the longest description in this language
  for (int i = 0; i < MODEL_TABLE_ROWS; ++i) {
    const std::string number = model_info_at(i).model_number;
    if (radio_model_description(number).size() > radio_model_description(model).size()) model = number;
  }
  load_complete_image(1, model);
  C_MENU_OPTIONS& menu = edit_codeplug.directory.radio_wide.mobile_parameters.menu_options;
  menu.offset_a1.SetPresent(true);
  menu.option_board_data.columns.SetValue(4);
  menu.option_board_data.rows.SetValue(8);

  f.Command(W_RADIO_INFO);
  UI_WINDOW_OBJECT* info = f.Child(W_RADIO_INFO);
  radio_protocol = saved_protocol;
  ASSERT_NE(info, nullptr) << ::testing::PrintToString(f.Boxes());
  const std::string screen = f.Screen();
  EXPECT_NE(screen.find(ui_to_utf8(radio_model_description(model))), std::string::npos) << screen;
  EXPECT_NE(screen.find(c.model_words), std::string::npos) << screen;
  const std::string size = ui_to_utf8(format_message(message_text(MSG_OPTION_BOARD_SIZE), {4L, 8L}));
  const std::string line = family4::line_with(screen, size);
  ASSERT_FALSE(line.empty()) << screen;
  EXPECT_EQ(line.find(c.option_board), line.rfind(c.option_board)) << line;
  // Centred: as far from the main window's frame on the left as on the right, and from the menu
  // bar as from the three lines above the key hints at the foot.
  const UI_REGION at = info->relative;
  EXPECT_LE(std::abs((at.left - 1) - (c.columns - 2 - at.right)), 1) << screen;
  int keys = 0;
  while (keys < c.lines && f.display->grid.Line(keys).find("F10") == std::string::npos) ++keys;
  EXPECT_LE(std::abs((at.top - 2) - (keys - 3 - at.bottom)), 1) << screen;
  main_window->CloseChildWindows();
  f.Run();
  sim.Stop();
  ::unsetenv("KPV_COM1");
}

INSTANTIATE_TEST_SUITE_P(Screens, RadioInformation,
                         ::testing::Values(INFO_CASE{"en", 80, 24, "Option board", "Trunked mobile radio"},
                                           INFO_CASE{"ch", 80, 24, "选件板", "集群车载电台"},
                                           INFO_CASE{"en", 120, 40, "Option board", "Trunked mobile radio"}));

}  // namespace
