// Printing over the main window with the program's forms: the print window's choices, what each
// section holds for the loaded data, the text file and the print job with their failures and
// Cancel, and golden texts of every section of complete images in both languages.

#include "app/print_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <climits>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/file_dialogs.h"
#include "app/print_rules.h"
#include "forms/field_editor.h"
#include "forms/field_prompts.h"
#include "kit/combo_box.h"
#include "kit/kit_fixture.h"
#include "main_window_fixture.h"
#include "params/conventional_personalities_table.h"
#include "platform/printer.h"
#include "platform/terminal_locale.h"
#include "radio_image_fixture.h"
#include "services/command_numbers.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"
#include "support/cups_server.h"
#include "support/failing_file_system.h"
#include "support/format_characters.h"
#include "support/test_locales.h"
#include "support/utf8_locale.h"

namespace {

using COLUMN = C_CONVENTIONAL_PERSONALITIES_TABLE;

// A printer of the test's own: it records each job and can refuse each step.
class TEST_PRINTER : public PRINTER {
 public:
  struct JOB_RECORD {
    std::string title;
    std::vector<std::string> writes;
    bool finished = false;
    bool cancelled = false;
  };

  // Stands in for the context's spooler while it lives.
  explicit TEST_PRINTER(C_APP_CONTEXT& context) : context_(context), previous_(context.printer) { context.printer = this; }
  ~TEST_PRINTER() override { context_.printer = previous_; }

  DESTINATION DefaultDestination() override { return destination; }
  std::unique_ptr<PRINT_JOB> StartJob(const DESTINATION&, const std::string& title, std::string& reason) override {
    if (!startRefusal.empty()) {
      reason = startRefusal;
      return nullptr;
    }
    jobs.push_back(std::make_shared<JOB_RECORD>());
    jobs.back()->title = title;
    return std::make_unique<JOB>(*this, jobs.back());
  }

  DESTINATION destination{"office", 0, {}};
  std::string startRefusal;
  std::string finishRefusal;
  bool cancelAfterFirstWrite = false;  // the user presses Cancel while the first form prints
  std::vector<std::shared_ptr<JOB_RECORD>> jobs;

 private:
  class JOB : public PRINT_JOB {
   public:
    JOB(TEST_PRINTER& printer, std::shared_ptr<JOB_RECORD> record) : printer_(printer), record_(std::move(record)) {}
    ~JOB() override {
      if (!record_->finished) record_->cancelled = true;
    }
    bool Write(std::string_view text) override {
      record_->writes.emplace_back(text);
      if (printer_.cancelAfterFirstWrite && record_->writes.size() == 1) ui_event_manager->Put(UI_EVENT(CMD_CANCEL));
      return true;
    }
    bool Finish() override {
      reason_ = printer_.finishRefusal;
      record_->finished = reason_.empty();
      return record_->finished;
    }
    void Cancel() override { record_->cancelled = true; }
    const std::string& Reason() const override { return reason_; }

   private:
    TEST_PRINTER& printer_;
    std::shared_ptr<JOB_RECORD> record_;
    std::string reason_;
  };

  C_APP_CONTEXT& context_;
  PRINTER* previous_;
};

int count_of(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A window's title as the printout heads its form.
std::string title_line(int number) {
  std::string label = ui_to_utf8(message_text(MSG_PRINT_WINDOW));
  label.resize(PRINT_VALUE_COLUMN, ' ');
  return label + ui_to_utf8(collected_window_title(number));
}

std::string section_text(int section, const std::string& header = {}) {
  std::string text;
  EXPECT_TRUE(print_section_text(section, header, text));
  return text;
}

// Hands a request to the progress window as the print window does and lets it print.
void print_through_window(MAIN_WINDOW_FIXTURE& f, const PRINT_REQUEST& request, std::initializer_list<UI_EVENT> more = {}) {
  auto progress = std::make_unique<C_PRINT_PROGRESS_WINDOW>(request, f.context);
  if (progress->failed) return;
  UI_EVENT add(EVENT_ADD_WINDOW);
  add.object = progress.release();
  ui_event_manager->Put(add);
  f.Run(more);
}

C_PRINT_START_WINDOW* open_print_window(MAIN_WINDOW_FIXTURE& f) {
  main_window->OpenWindow(W_PRINT_START);
  f.Run();
  return dynamic_cast<C_PRINT_START_WINDOW*>(ui_window_manager->First());
}

void choose_section(C_PRINT_START_WINDOW& window, int section) {
  auto* list = dynamic_cast<UIW_COMBO_BOX*>(window.sectionList);
  ASSERT_NE(list, nullptr);
  list->Choose(list->FindChild("WFB_" + std::to_string(section)));
}

struct PrintTest : ::testing::Test {
  void SetUp() override { data_directory = f.dir.path; }

  MAIN_WINDOW_FIXTURE f{"en", 100, 40, FORMS::PROGRAM};
};

}  // namespace

TEST_F(PrintTest, ThePrintWindowFollowsTheFamilyTheSectionAndTheFileBox) {
  load_rich_image(f, 15, 1);
  struct CASE {
    const char* what;
    int family;
    bool buttons;
  } const families[] = {{"family 4 has its button forms", 4, true}, {"family 64 has none", 64, false}};
  for (const CASE& c : families) {
    SCOPED_TRACE(c.what);
    radio_family = c.family;
    C_PRINT_START_WINDOW* window = open_print_window(f);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->sectionList->FindChild("WFB_4") != nullptr, c.buttons);
    EXPECT_NE(window->sectionList->FindChild("WFB_3"), nullptr);
    f.Run({UI_EVENT(CMD_CANCEL)});
    EXPECT_FALSE(ui_window_manager->Contains(window));
  }
  radio_family = 4;
  C_PRINT_START_WINDOW* window = open_print_window(f);
  ASSERT_NE(window, nullptr);
  window->header->SetText("Workshop 3");
  // The manual has no header: choosing it empties the field and disables it; another section
  // enables it again.
  struct STEP {
    int section;
    bool headerSelectable;
  } const steps[] = {{0, true}, {3, false}, {1, true}, {3, false}, {4, true}};
  for (const STEP& step : steps) {
    choose_section(*window, step.section);
    EXPECT_EQ(!window->header->IsNonSelectable(), step.headerSelectable) << "section " << step.section;
  }
  EXPECT_EQ(window->header->Text(), "");
  // The file name is there to be edited only while the output goes to a file.
  EXPECT_TRUE(window->fileName->IsNonSelectable());
  for (bool to_file : {true, false}) {
    window->toFileBox->Event(UI_EVENT(L_SELECT));
    EXPECT_EQ(!window->fileName->IsNonSelectable(), to_file);
  }
  // The print-only forms are printed only once the user agrees: Cancel keeps the window.
  choose_section(*window, PRINT_SECTION::PRINT_FORMS);
  f.display->answers = {false};
  f.Run({UI_EVENT(CMD_OK)});
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{message_text(MSG_ASK_PRINT_ONLY)});
  EXPECT_TRUE(ui_window_manager->Contains(window));
}

TEST_F(PrintTest, ThePersonalitySectionPrintsTheFormsOfThePlanAndEachChannelsDetails) {
  load_rich_image(f, 15, 3);
  // Dialling plan 6 prints the MPT 1327 variants of the personality data.
  edit_codeplug.mpt_working_copy.FindItem(FIELD::NETWORK_DIALLING_PLAN)->SetValue(6);
  std::string trunked = section_text(PRINT_SECTION::PERSONALITY);
  EXPECT_EQ(count_of(trunked, title_line(W_MPT_PERSONALITY_DATA_MPT1327) + "\n"), 1);
  EXPECT_EQ(count_of(trunked, title_line(W_MPT_PERSONALITY_DATA) + "\n"), 0);
  EXPECT_EQ(count_of(trunked, title_line(W_CONV_PERSONALITY_DETAILS)), 0);  // not the other kind's forms
  // The conventional personality's three channels print three details blocks.
  f.Command(CMD_NEXT_PERSONALITY);
  ASSERT_EQ(edit_codeplug.current_kind, C_PERSONALITY::KIND_CONVENTIONAL);
  const std::string conventional = section_text(PRINT_SECTION::PERSONALITY);
  EXPECT_EQ(count_of(conventional, title_line(W_CONV_PERSONALITY_DETAILS)), 3);
  for (const char* row : {"\nRow 0\n", "\nRow 1\n", "\nRow 2\n"}) EXPECT_EQ(count_of(conventional, row), 1) << row;
  EXPECT_EQ(count_of(conventional, "\nRow 3\n"), 0);
  EXPECT_EQ(count_of(conventional, title_line(W_MPT_PERSONALITY_DATA_MPT1327)), 0);
}

// A codeplug of version 6 offers the conventional personality's idle text, prompt language and
// MAP27 interface as every version does: its images do not lead to their record, but every save
// and write carries it. The idle text typed on the form is printed with them, saved in either file
// format and read back, and written into the images of versions 13 and 15.
TEST_F(PrintTest, AVersion6CodeplugOffersPrintsAndKeepsTheConventionalSettings) {
  // A valid complete image: two trunked personalities, then the conventional one.
  radio_data::load_document(5);
  edit_codeplug.header.SetVersion(6);
  reference_codeplug = edit_codeplug;
  main_window->DataLoaded(LOADED::COMPLETE, SOURCE_KIND::FILE, "radio.rad", 6);
  f.Run();
  ASSERT_TRUE(f.Boxes().empty());
  f.Command(CMD_NEXT_PERSONALITY);
  f.Command(CMD_NEXT_PERSONALITY);
  ASSERT_EQ(edit_codeplug.current_kind, C_PERSONALITY::KIND_CONVENTIONAL);
  f.Command(W_CONVENTIONAL_PERSONALITY);
  auto* form = dynamic_cast<UIW_WINDOW*>(f.Child(W_CONVENTIONAL_PERSONALITY));
  ASSERT_NE(form, nullptr);
  const auto field = [&](const char* name) {
    UI_WINDOW_OBJECT* object = form->FindChild(name);
    EXPECT_NE(object, nullptr) << name;
    return object;
  };
  for (const char* name : {"WFI_INITIAL_CONV_TEXT_STRING", "WFI_CONV_R_PROMPT_LANG", "WFI_CONV_INTERFACE_ENABLED"}) {
    ASSERT_FALSE(field(name)->IsNonSelectable()) << name;
  }
  EXPECT_TRUE(field("WFI_CONV_DISPLAY_BACKLIGHT_MODE")->IsNonSelectable());  // from version 7
  // The interface switched on offers its settings; the routing comes at version 8.
  form->MakeCurrent(field("WFI_CONV_INTERFACE_ENABLED"));
  f.display->input.push_back(key(L_SELECT));
  f.Run();
  for (const char* name : {"WFI_CONV_MAP27_BAUD_RATE", "WFI_CONV_LINK_ESTABLISH_TIMER", "WFI_CONV_MAP27_LINK_ACTIVITY",
                           "WFI_CONV_MAP27_MAX_RETRIES", "WFI_CONV_MAP27_LINK_COUNT"}) {
    EXPECT_FALSE(field(name)->IsNonSelectable()) << name;
  }
  EXPECT_TRUE(field("WFI_CONV_MAP27_ROUTING")->IsNonSelectable());
  form->MakeCurrent(field("WFI_INITIAL_CONV_TEXT_STRING"));
  field("WFI_INITIAL_CONV_TEXT_STRING")->SetText("IDLE6");
  f.display->input.push_back(key(L_NEXT));
  f.Run({UI_EVENT(CMD_OK)});
  EXPECT_EQ(f.Child(W_CONVENTIONAL_PERSONALITY), nullptr);
  EXPECT_TRUE(f.Boxes().empty());
  const auto idle_text = [](C_CODEPLUG& doc) {
    doc.SelectPersonality(3);
    return doc.conv_working_copy.settings.initial_conv_text_string.GetText();
  };
  ASSERT_EQ(idle_text(edit_codeplug), "IDLE6");

  const std::string printed = section_text(PRINT_SECTION::PERSONALITY);
  for (const char* line : {"\nIdle text  ", "\nLanguage  ", "\nInterface enabled  ", "\nBaud rate  ", "\nSet-up T0  ",
                           "\nActivity T3  ", "\nMax retries  ", "\nLink count  "}) {
    EXPECT_EQ(count_of(printed, line), 1) << line << "\n" << printed;
  }
  EXPECT_EQ(count_of(printed, "IDLE6\n"), 1);
  EXPECT_EQ(count_of(printed, "\nBacklight  "), 0);

  // The images a radio write makes hold the settings record (its length, its type) with the text.
  const std::string record = std::string("\x12\x9C") + "IDLE6" + std::string(5, '\0');
  for (int target : {13, 15}) {
    const BYTES image = encode_as_radio_holds(edit_codeplug, target, target);
    EXPECT_NE(std::string(image.begin(), image.end()).find(record), std::string::npos) << target;
  }
  // Saved in either format and opened again.
  save_and_open_again(
      f,
      [] {
        edit_codeplug.SelectPersonality(3);
        edit_codeplug.conv_working_copy.settings.initial_conv_text_string.SetText("OTHER");
      },
      [&] { EXPECT_EQ(idle_text(edit_codeplug), "IDLE6"); });
}

// A codeplug of version 5 offers the voting record's flags and configuration bytes, which the
// record holds from that version in the layout every save and write gives it (its images read the
// flags from version 7 and the bytes from 10); version 4, whose network part has no voting record,
// does not. Values typed on the forms of version 5 are saved in either file format and read back.
TEST_F(PrintTest, AVersion5CodeplugOffersAndKeepsTheVotingFlagsAndConfigurationBytes) {
  const int fields[] = {FIELD::CONTROL_CHAN_RELINQ_DELAY, FIELD::CONTROL_CHAN_RELINQ_DELAY_4,
                        FIELD::CONTROL_CHAN_SIGNAL_LEVEL, FIELD::CONTROL_CHAN_SIGNAL_LEVEL_4,
                        FIELD::L2_PARAMETER, FIELD::LONG_SHORT_LOOP, FIELD::PRESERVE_VOTE_LIST,
                        FIELD::RSSI_THRESHOLD_L0_MODE, FIELD::SUPPRESS_PABX_LEAD_DIGIT,
                        FIELD::USER_ABSENT_MODE_ENABLE, FIELD::RADIO_CONFIG_BYTE1_4A, FIELD::RADIO_CONFIG_BYTE1_B_4A,
                        FIELD::RADIO_CONFIG_BYTE2_4A, FIELD::RADIO_CONFIG_BYTE2_B_4A, FIELD::RADIO_CONFIG_BYTE3_4A,
                        FIELD::RADIO_CONFIG_BYTE3_B_4A, FIELD::RADIO_CONFIG_BYTE4_4A, FIELD::RADIO_CONFIG_BYTE4_B_4A,
                        FIELD::RADIO_CONFIG_BYTE5_4A, FIELD::RADIO_CONFIG_BYTE5_B_4A};
  // The forms that hold them at the version (the network specific form of version 4 is the older
  // one, which shows the control channel settings without their _4 names).
  const struct {
    int form;
    std::vector<const char*> children;
  } forms[] = {
      {W_CONFIG_BYTES, {"WFI_RADIO_CONFIG_BYTE1_4A", "WFI_RADIO_CONFIG_BYTE5_B_4A"}},
      {W_RADIO_FLAGS, {"WFI_USER_ABSENT_MODE_ENABLE", "WFI_SUPPRESS_PABX_LEAD_DIGIT"}},
      {W_HUNT_OPTIONS, {"WFI_PRESERVE_VOTE_LIST"}},
  };
  for (const int version : {4, 5}) {
    SCOPED_TRACE(testing::Message() << "version " << version);
    const bool offered = version >= 5;
    radio_data::load_document(5);
    edit_codeplug.header.SetVersion(version);
    reference_codeplug = edit_codeplug;
    main_window->DataLoaded(LOADED::COMPLETE, SOURCE_KIND::FILE, "radio.rad", version);
    f.Run();
    ASSERT_TRUE(f.Boxes().empty());
    EXPECT_EQ(f.Selectable("WFM_CONFIG_BYTES"), offered);
    for (int field : fields) {
      EXPECT_EQ(field_is_available(find_field_by_number(field)), offered) << find_field_by_number(field).name;
    }
    for (const auto& form : forms) {
      f.Command(form.form);
      auto* window = dynamic_cast<UIW_WINDOW*>(f.Child(form.form));
      ASSERT_NE(window, nullptr) << form.form;
      for (const char* name : form.children) {
        const UI_WINDOW_OBJECT* child = window->FindChild(name);
        ASSERT_NE(child, nullptr) << name;
        EXPECT_EQ(!child->IsNonSelectable(), offered) << name;
      }
      f.Run({UI_EVENT(CMD_CANCEL)});
    }
    f.Command(W_MPT_NETWORK_SPECIFIC);
    const int specific = offered ? W_MPT_NETWORK_SPECIFIC_4 : W_MPT_NETWORK_SPECIFIC;
    auto* window = dynamic_cast<UIW_WINDOW*>(f.Child(specific));
    ASSERT_NE(window, nullptr);
    for (const char* name : offered ? std::vector<const char*>{"WFI_CONTROL_CHAN_SIGNAL_LEVEL_4",
                                                               "WFI_CONTROL_CHAN_RELINQ_DELAY_4",
                                                               "WFI_RSSI_THRESHOLD_L0_MODE"}
                                    : std::vector<const char*>{"WFI_CONTROL_CHAN_SIGNAL_LEVEL",
                                                               "WFI_CONTROL_CHAN_RELINQ_DELAY"}) {
      const UI_WINDOW_OBJECT* child = window->FindChild(name);
      ASSERT_NE(child, nullptr) << name;
      EXPECT_EQ(!child->IsNonSelectable(), offered) << name;
    }
    f.Run({UI_EVENT(CMD_CANCEL)});
  }

  // At version 5: a byte typed in hexadecimal, and user absent mode switched on.
  C_VOTING_PARAMS& voting = edit_codeplug.mpt_working_copy.network_params.voting;
  ASSERT_EQ(voting.user_absent_mode_enable.GetValue(), 0);
  f.Command(W_CONFIG_BYTES);
  auto* bytes = dynamic_cast<UIW_WINDOW*>(f.Child(W_CONFIG_BYTES));
  ASSERT_NE(bytes, nullptr);
  UI_WINDOW_OBJECT* byte3 = bytes->FindChild("WFI_RADIO_CONFIG_BYTE3_4A");
  bytes->MakeCurrent(byte3);
  byte3->SetText("A5");
  f.display->input.push_back(key(L_NEXT));
  f.Run({UI_EVENT(CMD_OK)});
  f.Command(W_RADIO_FLAGS);
  auto* flags = dynamic_cast<UIW_WINDOW*>(f.Child(W_RADIO_FLAGS));
  ASSERT_NE(flags, nullptr);
  flags->MakeCurrent(flags->FindChild("WFI_USER_ABSENT_MODE_ENABLE"));
  f.display->input.push_back(key(L_SELECT));
  f.Run();
  f.Run({UI_EVENT(CMD_OK)});
  EXPECT_EQ(f.Child(W_CONFIG_BYTES), nullptr);
  EXPECT_EQ(f.Child(W_RADIO_FLAGS), nullptr);
  EXPECT_TRUE(f.Boxes().empty());
  ASSERT_EQ(voting.radio_config_byte3_4a.GetValue(), 0xA5);
  ASSERT_EQ(voting.user_absent_mode_enable.GetValue(), 1);

  save_and_open_again(
      f,
      [&] {
        edit_codeplug.SelectPersonality(1);
        voting.radio_config_byte3_4a.SetValue(0);
        voting.user_absent_mode_enable.SetValue(0);
      },
      [&] {
        edit_codeplug.SelectPersonality(1);
        EXPECT_EQ(voting.radio_config_byte3_4a.GetValue(), 0xA5);
        EXPECT_EQ(voting.user_absent_mode_enable.GetValue(), 1);
      });
}

TEST_F(PrintTest, TheManualPrintsTheBodyOfEveryTopicWrappedWithoutHeading) {
  load_rich_image(f, 15, 1);
  const std::string text = section_text(PRINT_SECTION::MANUAL, "Workshop 3");
  EXPECT_EQ(text.rfind("\nThis program programs two-way radios", 0), 0u);  // the first topic's body, no title
  EXPECT_EQ(text.find("Radio programming data"), std::string::npos);
  EXPECT_EQ(text.find("Workshop 3"), std::string::npos);
  std::istringstream lines(text);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    std::string cp936;
    ui_utf8_to_cp936(line, cp936);
    EXPECT_LE(ui_text_width(cp936), PRINT_WRAP_WIDTH) << line;
  }
  EXPECT_GT(count, 100);
}

TEST_F(PrintTest, ASectionGoesIntoTheFileWholeOrNotAtAll) {
  load_rich_image(f, 15, 1);
  const std::string expected = section_text(PRINT_SECTION::NETWORK, "Workshop 3");
  // Through the print window: a relative name lies in the data directory.
  C_PRINT_START_WINDOW* window = open_print_window(f);
  ASSERT_NE(window, nullptr);
  choose_section(*window, PRINT_SECTION::NETWORK);
  window->toFileBox->Event(UI_EVENT(L_SELECT));
  window->fileName->SetText("network.txt");
  window->header->SetText("Workshop 3");
  f.Run({UI_EVENT(CMD_OK)});
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{format_message(message_text(MSG_PRINT_WRITTEN),
                                                               {f.dir.File("network.txt")})});
  EXPECT_EQ(read_file(f.dir.File("network.txt")), expected);
  EXPECT_EQ(ui_window_manager->First(), main_window);  // both windows closed

  const std::string old_text = "the file as it was\n";
  std::ofstream(f.dir.File("old.txt")) << old_text;
  ASSERT_EQ(::mkdir(f.dir.File("a-directory").c_str(), 0755), 0);
  struct CASE {
    const char* what;
    std::string file;
    FS_OPERATION failing;
    int error;
  } const cases[] = {
      {"a directory that does not exist", f.dir.File("none/out.txt"), FS_OPERATION::NONE, ENOENT},
      {"a directory in the file's place", f.dir.File("a-directory"), FS_OPERATION::NONE, EISDIR},
      {"the save fails at the end", f.dir.File("old.txt"), FS_OPERATION::WRITE, ENOSPC},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    C_FAILING_FILE_SYSTEM fs(c.failing, c.error);
    f.context.files = &fs;
    print_through_window(f, {PRINT_SECTION::NETWORK, true, c.file, {}});
    f.context.files = &posix_file_system();
    EXPECT_EQ(f.Boxes(), std::vector<std::string>{format_message(message_text(MSG_PRINT_FILE_NOT_OPENED),
                                                                 {c.file, std::strerror(c.error)})});
  }
  EXPECT_EQ(read_file(f.dir.File("old.txt")), old_text);
  // Cancel pressed before the printing is through: the old file stays.
  print_through_window(f, {PRINT_SECTION::NETWORK, true, f.dir.File("old.txt"), {}}, {UI_EVENT(CMD_CANCEL)});
  EXPECT_TRUE(f.Boxes().empty());
  EXPECT_EQ(read_file(f.dir.File("old.txt")), old_text);
}

// A print into a file whose path of 1,100 bytes makes its message longer than a box holds: the
// message shortens the path in its middle and keeps its own words before and after it, in either
// language.
TEST(PrintIntoALongPath, TheMessageKeepsItsWordsAroundThePath) {
  C_UTF8_LOCALE locale;
  ASSERT_TRUE(locale.Ok());
  for (const char* language : {"en", "ch"}) {
    SCOPED_TRACE(language);
    MAIN_WINDOW_FIXTURE f(language, 100, 40, FORMS::PROGRAM);
    load_rich_image(f, 15, 1);
    // Folders of 200 letters, then a file's name of at most 255 bytes that makes up the rest.
    const auto long_path = [&f](char letter) {
      std::string path = f.dir.path;
      while (path.size() + 201 + 60 <= 1100) path += "/" + std::string(200, letter);
      return path + "/" + std::string(1100 - path.size() - 5, letter) + ".txt";
    };
    const std::string written = long_path('w'), missing = long_path('m');
    ASSERT_EQ(written.size(), 1100u);
    std::filesystem::create_directories(std::filesystem::path(written).parent_path());
    const struct {
      int message;
      std::string path;
      std::vector<MSG_ARG> after;  // the values after the path
    } cases[] = {
        {MSG_PRINT_WRITTEN, written, {}},
        {MSG_PRINT_FILE_NOT_OPENED, missing, {MSG_ARG::SystemText(std::strerror(ENOENT))}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.message);
      print_through_window(f, {PRINT_SECTION::NETWORK, true, c.path, {}});
      ASSERT_EQ(f.display->boxes.size(), 1u);
      const std::string shown = f.display->boxes[0].text;
      f.display->boxes.clear();
      const std::string format = ui_to_utf8(message_text(c.message));
      const std::size_t value = format.find("%s");
      ASSERT_NE(value, std::string::npos);
      const std::string before = format.substr(0, value) + c.path.substr(0, 300);
      const std::string after = c.path.substr(c.path.size() - 300) + format_message(format.substr(value + 2), c.after);
      EXPECT_LE(shown.size(), MESSAGE_TEXT_LIMIT);
      EXPECT_EQ(shown.substr(0, before.size()), before);
      EXPECT_TRUE(shown.ends_with(after)) << shown.substr(shown.size() - std::min(shown.size(), after.size()));
    }
    EXPECT_TRUE(std::filesystem::exists(written));
  }
}

// The print window offers where the last print of the run went: after a print into a file the
// next opens with the file chosen and its name, so that OK prints into it again and not on the
// printer; after a print on the printer, the printer, with the name last typed kept for the file.
TEST_F(PrintTest, ThePrintWindowOffersWhereTheLastPrintWent) {
  load_rich_image(f, 15, 1);
  TEST_PRINTER printer(f.context);
  const std::string written = format_message(message_text(MSG_PRINT_WRITTEN), {f.dir.File("forms.txt")});
  struct STEP {
    const char* what;
    bool toFile;          // offered as the window opens
    const char* name;     // offered as the window opens
    bool switchDestination;
    const char* typed;    // typed into the name field, when not null
    std::size_t jobs;     // printer jobs after OK
  } const steps[] = {
      {"the first print of the run", false, "kpvprint.txt", true, "forms.txt", 0},
      {"after a print into a file", true, "forms.txt", false, nullptr, 0},
      {"again", true, "forms.txt", true, nullptr, 1},
      {"after a print on the printer", false, "forms.txt", false, nullptr, 2},
  };
  for (const STEP& step : steps) {
    SCOPED_TRACE(step.what);
    C_PRINT_START_WINDOW* window = open_print_window(f);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ((window->toFileBox->woStatus & WOS_SELECTED) != 0, step.toFile);
    EXPECT_EQ(!window->fileName->IsNonSelectable(), step.toFile);
    EXPECT_EQ(window->fileName->Text(), step.name);
    if (step.switchDestination) window->toFileBox->Event(UI_EVENT(L_SELECT));
    if (step.typed) window->fileName->SetText(step.typed);
    std::filesystem::remove(f.dir.File("forms.txt"));
    f.Run({UI_EVENT(CMD_OK)});
    const bool to_file = step.toFile != step.switchDestination;
    EXPECT_EQ(std::filesystem::exists(f.dir.File("forms.txt")), to_file);
    EXPECT_EQ(printer.jobs.size(), step.jobs);
    EXPECT_EQ(f.Boxes() == std::vector<std::string>{written}, to_file);
  }
  // Cancel changes nothing.
  C_PRINT_START_WINDOW* window = open_print_window(f);
  ASSERT_NE(window, nullptr);
  window->toFileBox->Event(UI_EVENT(L_SELECT));
  window->fileName->SetText("other.txt");
  f.Run({UI_EVENT(CMD_CANCEL)});
  window = open_print_window(f);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->toFileBox->woStatus & WOS_SELECTED, 0);
  EXPECT_EQ(window->fileName->Text(), "forms.txt");
}

// A print into a file whose name stands for a file already there (the codeplug file the data came
// from, another file, a link to one) asks first, as Save does: Cancel keeps the file and the window
// open for another name; OK replaces the file with the print. A new name asks nothing.
TEST_F(PrintTest, APrintIntoAFileThereAsksBeforeReplacingIt) {
  load_rich_image(f, 15, 1);
  const std::string codeplug = "radio.rad";  // where the loaded data came from
  const std::string kept = "codeplug bytes";
  std::ofstream(f.dir.File(codeplug), std::ios::binary) << kept;
  std::filesystem::create_symlink(f.dir.File(codeplug), f.dir.File("link.txt"));
  const std::string ask = message_text(MSG_ASK_OVERWRITE);
  const auto written = [&](const std::string& name) {
    return format_message(message_text(MSG_PRINT_WRITTEN), {f.dir.File(name)});
  };
  const struct {
    const char* typed;
    bool answer;                     // to the question, when it is asked
    std::vector<std::string> boxes;  // shown, in order
    bool printed;                    // the file the name stands for holds the print afterwards
  } cases[] = {
      {"radio.rad", false, {ask}, false},
      {"link.txt", false, {ask}, false},
      {"radio.rad", true, {ask, written("radio.rad")}, true},
      {"new.txt", false, {written("new.txt")}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.answer ? ", OK" : ", Cancel"));
    C_PRINT_START_WINDOW* window = open_print_window(f);
    ASSERT_NE(window, nullptr);
    if (!(window->toFileBox->woStatus & WOS_SELECTED)) window->toFileBox->Event(UI_EVENT(L_SELECT));
    window->fileName->SetText(c.typed);
    f.display->answers = {c.answer};
    f.Run({UI_EVENT(CMD_OK)});
    EXPECT_EQ(f.Boxes(), c.boxes);
    EXPECT_EQ(read_file(f.dir.File(c.typed)).rfind("Radio programming data\n", 0) == 0, c.printed);
    if (!c.printed) {
      EXPECT_EQ(read_file(f.dir.File(codeplug)), kept);
      EXPECT_TRUE(ui_window_manager->Contains(window));
      f.Run({UI_EVENT(CMD_CANCEL)});
    }
    EXPECT_EQ(ui_window_manager->First(), main_window);
  }
}

TEST_F(PrintTest, APrintJobGetsEachFormAsItIsMadeAndIsTakenBackOnCancel) {
  load_rich_image(f, 15, 1);
  TEST_PRINTER printer(f.context);
  // The end of the job says how many pages went to which printer.
  struct CASE {
    int pageLines;
    int pages;  // 0: as many as the text fills
    std::string message;
  } const cases[] = {
      {50, 0, message_text(MSG_PRINT_SENT_PAGES)},
      {5000, 1, message_text(MSG_PRINT_SENT_PAGE)},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.pageLines);
    printer.jobs.clear();
    printer.destination.page_lines = c.pageLines;
    print_through_window(f, {PRINT_SECTION::NETWORK, false, {}, "Workshop 3"});
    ASSERT_EQ(printer.jobs.size(), 1u);
    const TEST_PRINTER::JOB_RECORD& job = *printer.jobs[0];
    EXPECT_EQ(job.title, "KPV - Network forms");
    EXPECT_TRUE(job.finished);
    EXPECT_FALSE(job.cancelled);
    std::string all;
    for (const std::string& piece : job.writes) all += piece;
    EXPECT_GT(job.writes.size(), 5u);  // a write for each form
    const int lines = count_of(all, "\n");
    EXPECT_EQ(count_of(all, "\f"), lines / c.pageLines - (lines % c.pageLines == 0 ? 1 : 0));
    const int pages = count_of(all, "\f") + 1;
    if (c.pages != 0) {
      EXPECT_EQ(pages, c.pages);
    }
    EXPECT_EQ(f.Boxes(), std::vector<std::string>{c.pages == 1 ? format_message(c.message, {MSG_ARG("office")})
                                                                : format_message(c.message, {MSG_ARG(pages), MSG_ARG("office")})});
  }
  // Cancel while the first form prints: the second is never made and the job is taken back.
  printer.jobs.clear();
  printer.cancelAfterFirstWrite = true;
  print_through_window(f, {PRINT_SECTION::NETWORK, false, {}, {}});
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0]->writes.size(), 1u);
  EXPECT_TRUE(printer.jobs[0]->cancelled);
  EXPECT_FALSE(printer.jobs[0]->finished);
  EXPECT_TRUE(f.Boxes().empty());
}

TEST_F(PrintTest, APrinterThatIsNotReadyOrAMissingManualPrintsNothingAndSaysWhy) {
  load_rich_image(f, 15, 1);
  TEST_PRINTER printer(f.context);
  const std::string not_ready = message_text(MSG_PRINTER_NOT_READY);
  struct CASE {
    const char* what;
    PRINTER::DESTINATION destination;
    std::string startRefusal, finishRefusal;
    std::string reason;
  } const cases[] = {
      // The message ends the reason's sentence itself.
      {"no default destination", {"", 0, "No default destination."}, "", "", "No default destination"},
      {"the job refused", {"office", 0, ""}, "the destination is stopped", "", "the destination is stopped"},
      {"the end of the job refused", {"office", 0, ""}, "", "out of paper", "out of paper"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    printer.destination = c.destination;
    printer.startRefusal = c.startRefusal;
    printer.finishRefusal = c.finishRefusal;
    printer.jobs.clear();
    print_through_window(f, {PRINT_SECTION::NETWORK, false, {}, {}});
    EXPECT_EQ(f.Boxes(), std::vector<std::string>{format_message(not_ready, {MSG_ARG(c.reason)})});
    for (const auto& job : printer.jobs) EXPECT_FALSE(job->finished);
  }
  // The manual file gone: nothing is printed.
  printer.destination = {"office", 0, ""};
  printer.finishRefusal.clear();
  printer.jobs.clear();
  ASSERT_EQ(std::remove(f.dir.File("kpvumd.en").c_str()), 0);
  print_through_window(f, {PRINT_SECTION::MANUAL, false, {}, {}});
  EXPECT_EQ(f.Boxes(),
            std::vector<std::string>{format_message(message_text(MSG_MANUAL_NOT_OPENED), {std::string("kpvumd.en")})});
  EXPECT_TRUE(printer.jobs.empty());
}

// The heading of a data section is the report's name, then the header's lines; an empty header is
// a line of its own, so that the first form always starts on the fourth line.
TEST_F(PrintTest, TheHeadingHoldsTheHeaderLinesEvenAnEmptyOne) {
  load_rich_image(f, 15, 1);
  const std::string word = "abcdefghi ";  // ten columns
  std::string long_header;
  for (int i = 0; i < 15; ++i) long_header += word;
  long_header.pop_back();
  struct CASE {
    std::string header;
    std::string heading;
  } const cases[] = {
      {"", "Radio programming data\n\n"},
      {"Workshop 3", "Radio programming data\nWorkshop 3\n"},
      {long_header, "Radio programming data\n" + long_header.substr(0, 69) + "\n" + long_header.substr(70, 69) + "\n" +
                        long_header.substr(140) + "\n"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.header);
    for (int section : {PRINT_SECTION::NETWORK, PRINT_SECTION::BUTTONS}) {
      const std::string text = section_text(section, c.header);
      EXPECT_EQ(text.substr(0, c.heading.size() + 1), c.heading + "\n") << "section " << section;
      EXPECT_EQ(text.find(title_line(section == PRINT_SECTION::NETWORK ? W_MPT_NETWORK_SPECIFIC_4
                                                                          : W_PROGRAMMABLE_BUTTON_PRIME)),
                c.heading.size() + 1);
    }
  }
}

// The network forms show the network part of the current personality, which a conventional one
// does not have: the print window opens on the personality forms then, and when the network forms
// are chosen it says so, with OK alone, and stays open for another section. The print-only
// sheets print what the conventional personality has: the radio's identity and power, without
// the band of a trunked network.
TEST_F(PrintTest, AConventionalPersonalityHasNoNetworkFormsToPrint) {
  load_rich_image(f, 15, 1);
  const std::string trunked_sheets = section_text(PRINT_SECTION::PRINT_FORMS);
  C_PRINT_START_WINDOW* window = open_print_window(f);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Section(), PRINT_SECTION::NETWORK);
  f.Run({UI_EVENT(CMD_CANCEL)});
  f.Command(CMD_NEXT_PERSONALITY);
  ASSERT_EQ(edit_codeplug.current_kind, C_PERSONALITY::KIND_CONVENTIONAL);
  window = open_print_window(f);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Section(), PRINT_SECTION::PERSONALITY);
  choose_section(*window, PRINT_SECTION::NETWORK);
  window->toFileBox->Event(UI_EVENT(L_SELECT));
  window->fileName->SetText("forms.txt");
  f.Run({UI_EVENT(CMD_OK)});
  ASSERT_EQ(f.display->boxes.size(), 1u);
  EXPECT_FALSE(f.display->boxes[0].ok_cancel);
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{message_text(MSG_CONVENTIONAL_NO_NETWORK)});
  EXPECT_TRUE(ui_window_manager->Contains(window));
  EXPECT_FALSE(std::filesystem::exists(f.dir.File("forms.txt")));
  // Another section, from the same window.
  choose_section(*window, PRINT_SECTION::PERSONALITY);
  f.Run({UI_EVENT(CMD_OK)});
  EXPECT_EQ(f.Boxes().size(), 1u);  // written
  EXPECT_EQ(count_of(read_file(f.dir.File("forms.txt")), title_line(W_CONVENTIONAL_PERSONALITY) + "\n"), 1);
  EXPECT_EQ(ui_window_manager->First(), main_window);

  const std::string sheets = section_text(PRINT_SECTION::PRINT_FORMS);
  for (const char* line : {"Radio identity and band\n", "Transmitter power\n", "\nModel number ", "\nLow power level ",
                           "\nHigh power level "}) {
    EXPECT_EQ(count_of(sheets, line), 1) << line << "\n" << sheets;
    EXPECT_EQ(count_of(trunked_sheets, line), 1) << line;
  }
  for (const char* trunked_only : {"\nRx base frequency ", "\nTx base frequency ", "\nChannel number offset ", "\nPower level "}) {
    EXPECT_EQ(count_of(sheets, trunked_only), 0) << trunked_only;
    EXPECT_EQ(count_of(trunked_sheets, trunked_only), 1) << trunked_only;
  }
}

// The file's name is the system's: typed in any script as the terminal sends it, and written under
// exactly that name, however long, while the file system takes it; a name or a path longer than
// that is refused with its limit, the window stays open and nothing is written.
TEST_F(PrintTest, TheFileIsWrittenUnderTheNameTypedOrNotAtAll) {
  C_UTF8_LOCALE locale;
  ASSERT_TRUE(locale.Ok());
  load_rich_image(f, 15, 1);
  const long name_limit = ::pathconf(f.dir.path.c_str(), _PC_NAME_MAX);
  ASSERT_GT(name_limit, 0);
  const std::string longest_name = std::string(static_cast<std::size_t>(name_limit) - 4, 'n') + ".txt";
  std::string deep_path = f.dir.path;
  while (deep_path.size() < PATH_MAX) deep_path += "/" + std::string(200, 'd');
  deep_path += "/out.txt";
  struct CASE {
    const char* what;
    std::string typed;
    std::string message;  // empty: written
    std::string shown;    // the name in the field, when it fits
  } const cases[] = {
      {"any script", "Ελλάδα ไทย.txt", "", "Ελλάδα ไทย.txt"},
      {"a right-to-left override", "fleet\u202Etxt.dat", "", "fleet?txt.dat"},
      {"the longest name, in a path longer than a line", longest_name, "", ""},
      {"a name a byte longer", "n" + longest_name,
       format_message(message_text(MSG_NAME_TOO_LONG), {MSG_ARG(name_limit + 1), MSG_ARG(name_limit)}), ""},
      {"a path longer than the system takes", deep_path,
       format_message(message_text(MSG_PATH_TOO_LONG),
                      {MSG_ARG(static_cast<long>(deep_path.size())), MSG_ARG(static_cast<long>(PATH_MAX - 1))}),
       ""},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    std::set<std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(f.dir.path)) before.insert(entry.path().filename());
    C_PRINT_START_WINDOW* window = open_print_window(f);
    ASSERT_NE(window, nullptr);
    // Into a file: ticked already when the print before went into one.
    if (!(window->toFileBox->woStatus & WOS_SELECTED)) window->toFileBox->Event(UI_EVENT(L_SELECT));
    window->MakeCurrent(window->fileName);
    f.Run();
    for (const UI_EVENT& key : typed_utf8(c.typed)) ui_event_manager->Put(key);
    f.Run();
    // Nothing typed reaches the terminal as it is: a format character shows as '?'.
    const std::string screen = f.Screen();
    EXPECT_EQ(format_character_in(screen), nullptr) << screen;
    if (!c.shown.empty()) {
      EXPECT_NE(screen.find(c.shown), std::string::npos) << screen;
    }
    f.Run({UI_EVENT(CMD_OK)});
    std::set<std::string> added;
    for (const auto& entry : std::filesystem::directory_iterator(f.dir.path)) {
      if (!before.count(entry.path().filename())) added.insert(entry.path().filename());
    }
    if (c.message.empty()) {
      const std::string path = f.dir.File(c.typed);
      EXPECT_EQ(f.Boxes(), std::vector<std::string>{format_message(message_text(MSG_PRINT_WRITTEN), {path})});
      EXPECT_EQ(added, std::set<std::string>{c.typed});
      EXPECT_EQ(read_file(path).rfind("Radio programming data\n", 0), 0u);
      EXPECT_EQ(ui_window_manager->First(), main_window);
    } else {
      EXPECT_EQ(f.Boxes(), std::vector<std::string>{c.message});
      EXPECT_TRUE(added.empty());
      EXPECT_TRUE(ui_window_manager->Contains(window));
      f.Run({UI_EVENT(CMD_CANCEL)});
    }
  }
}

// A section that cannot be read whole (the manual cut short, a form the window file does not
// hold) prints nothing and says which file is damaged: a file printed to keeps what it held, and a
// print job is taken back.
TEST_F(PrintTest, APrintThatCannotReadAllItShouldPrintsNothingAndSaysSo) {
  load_rich_image(f, 15, 1);
  const std::string manual = read_file(f.dir.File("kpvumd.en"));
  std::string whole;
  ASSERT_TRUE(print_section_text(PRINT_SECTION::MANUAL, {}, whole));
  std::filesystem::resize_file(f.dir.File("kpvumd.en"), manual.size() / 2);
  std::string text;
  EXPECT_FALSE(print_section_text(PRINT_SECTION::MANUAL, {}, text));
  EXPECT_LT(text.size(), whole.size());
  const std::vector<std::string> damaged{
      format_message(message_text(MSG_PRINT_NOT_READ), {MSG_ARG(std::string("kpvumd.en"))})};

  const std::string old_text = "the file as it was\n";
  std::ofstream(f.dir.File("old.txt")) << old_text;
  print_through_window(f, {PRINT_SECTION::MANUAL, true, f.dir.File("old.txt"), {}});
  EXPECT_EQ(f.Boxes(), damaged);
  EXPECT_EQ(read_file(f.dir.File("old.txt")), old_text);
  print_through_window(f, {PRINT_SECTION::MANUAL, true, f.dir.File("new.txt"), {}});
  EXPECT_EQ(f.Boxes(), damaged);
  EXPECT_FALSE(std::filesystem::exists(f.dir.File("new.txt")));
  TEST_PRINTER printer(f.context);
  print_through_window(f, {PRINT_SECTION::MANUAL, false, {}, {}});
  EXPECT_EQ(f.Boxes(), damaged);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_TRUE(printer.jobs[0]->cancelled);
  EXPECT_FALSE(printer.jobs[0]->finished);

  // A form whose window the window file does not hold.
  C_PRINT_OUTPUT output;
  C_SECTION_PRINT pieces(PRINT_SECTION::NETWORK, output);
  WINDOW_ENTRY missing = window_table_find_by_number(W_TIMERS);
  missing.name = "W_NOT_IN_THE_FILE";
  pieces.PrintWindow(missing);
  EXPECT_EQ(pieces.Unreadable(), "w_dealer.en");
  EXPECT_EQ(output.Text(), "");
}

// Every section of complete images of version 15 and 13, in both languages, against the texts
// kept in tests/app/golden (read through against the forms), the same under a locale of the
// decimal comma. KPV_UPDATE_GOLDEN=1 writes them anew.
class PrintGolden : public ::testing::TestWithParam<std::tuple<int, const char*, bool>> {};

TEST_P(PrintGolden, EverySectionPrintsAsKept) {
  const auto [version, language, decimal_comma] = GetParam();
  std::optional<C_COMMA_LOCALE> comma;
  if (decimal_comma) {
    comma.emplace();
    ASSERT_TRUE(comma->Ok()) << comma->Why();
    use_environment_locale();  // as the program takes the user's locale at its start
  }
  MAIN_WINDOW_FIXTURE f(language, 100, 40, FORMS::PROGRAM);
  ASSERT_EQ(current_language, language);
  load_rich_image(f, version, 2);
  std::string text;
  for (int section : {PRINT_SECTION::NETWORK, PRINT_SECTION::PERSONALITY, PRINT_SECTION::PRINT_FORMS,
                      PRINT_SECTION::BUTTONS}) {
    text += "==== section " + std::to_string(section) + "\n" + section_text(section, window_text("Workshop 3"));
  }
  f.Command(CMD_NEXT_PERSONALITY);
  text += "==== section 1, the conventional personality\n" + section_text(PRINT_SECTION::PERSONALITY);
  const std::string golden = std::string(KPV_SOURCE_DIR) + "/tests/app/golden/print_v" + std::to_string(version) +
                             "_" + language + ".txt";
  if (const char* update = std::getenv("KPV_UPDATE_GOLDEN"); !decimal_comma && update && std::string(update) == "1") {
    std::ofstream(golden, std::ios::binary) << text;
  }
  EXPECT_EQ(text, read_file(golden));
}

INSTANTIATE_TEST_SUITE_P(VersionsLanguagesAndLocales, PrintGolden,
                         ::testing::Combine(::testing::Values(15, 13), ::testing::Values("en", "ch"),
                                            ::testing::Bool()));

// The system's printer with what was sent to it kept: the text as the spooler got it.
class RECORDED_SYSTEM_PRINTER : public PRINTER {
 public:
  explicit RECORDED_SYSTEM_PRINTER(C_APP_CONTEXT& context) : context_(context), previous_(context.printer) {
    context.printer = this;
  }
  ~RECORDED_SYSTEM_PRINTER() override { context_.printer = previous_; }
  DESTINATION DefaultDestination() override { return system_printer().DefaultDestination(); }
  std::unique_ptr<PRINT_JOB> StartJob(const DESTINATION& destination, const std::string& title,
                                      std::string& reason) override {
    std::unique_ptr<PRINT_JOB> job = system_printer().StartJob(destination, title, reason);
    return job ? std::make_unique<JOB>(std::move(job), sent) : nullptr;
  }
  std::string sent;

 private:
  class JOB : public PRINT_JOB {
   public:
    JOB(std::unique_ptr<PRINT_JOB> job, std::string& sent) : job_(std::move(job)), sent_(sent) {}
    bool Write(std::string_view text) override {
      sent_ += text;
      return job_->Write(text);
    }
    bool Finish() override { return job_->Finish(); }
    void Cancel() override { job_->Cancel(); }
    const std::string& Reason() const override { return job_->Reason(); }

   private:
    std::unique_ptr<PRINT_JOB> job_;
    std::string& sent_;
  };
  C_APP_CONTEXT& context_;
  PRINTER* previous_;
};

// The characters of a text without its spaces, line feeds and form feeds: what a page shows,
// however its lines were laid out again.
std::string shown_characters(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    if (c != ' ' && c != '\n' && c != '\f') shown += c;
  }
  return shown;
}

// End to end through a print spooler of the test's own whose default printer writes PDF files: the
// Chinese network section printed from the progress window comes out whole, page by page.
TEST(PrintSpooler, AChineseSectionComesOutOfThePrinterWhole) {
  C_CUPS_SERVER server;
  ASSERT_TRUE(server.Ready()) << server.Failure();
  MAIN_WINDOW_FIXTURE f("ch", 100, 40, FORMS::PROGRAM);
  load_rich_image(f, 15, 2);
  RECORDED_SYSTEM_PRINTER printer(f.context);
  print_through_window(f, {PRINT_SECTION::NETWORK, false, {}, window_text("第三车间")});
  const int pages = count_of(printer.sent, "\f") + 1;
  // The message names the printer as the system does: its words in the system's characters.
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{format_message(ui_to_utf8(message_text(MSG_PRINT_SENT_PAGES)),
                                                               {MSG_ARG(pages), MSG_ARG(server.Queue())})});
  ASSERT_TRUE(server.WaitForIdle()) << server.Failure();
  const auto pdfs = server.Pdfs();
  ASSERT_EQ(pdfs.size(), 1u);
  const std::string pdf = C_CUPS_SERVER::PdfText(pdfs[0]);
  EXPECT_NE(printer.sent.find("第三车间"), std::string::npos);
  EXPECT_NE(printer.sent.find(ui_to_utf8(collected_window_title(W_CONFIG_BYTES))), std::string::npos);
  EXPECT_EQ(C_CUPS_SERVER::PdfPages(pdfs[0]), count_of(printer.sent, "\f") + 1);
  EXPECT_EQ(shown_characters(pdf), shown_characters(printer.sent));
}

// A spooler that takes the connection and never answers. Escape while it is waited for ends the
// print with nothing said; left to its time, the progress window stands until the message names
// the spooler and the time, and the keys typed meanwhile reach no other window, then or later.
TEST(PrintSpooler, ASilentSpoolerIsGivenUpInItsTimeAndEscapeEndsTheWait) {
  C_SILENT_SPOOLER spooler;
  ASSERT_TRUE(spooler.Ready());
  MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
  load_rich_image(f, 15, 1);
  const std::string silent = "The print spooler at " + spooler.Address() + " did not answer within " +
                             std::to_string(SPOOLER_ANSWER_SECONDS) + " s";

  UI_EVENT typed(E_KEY);
  typed.key = 'x';
  f.display->input = {typed, UI_EVENT(L_EXIT_FUNCTION), UI_EVENT(L_MENU)};
  print_through_window(f, {PRINT_SECTION::NETWORK, false, {}, {}});
  ASSERT_EQ(f.display->boxes.size(), 1u);
  EXPECT_NE(f.display->boxes[0].screen.find("Printing"), std::string::npos) << f.display->boxes[0].screen;
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{format_message(message_text(MSG_PRINTER_NOT_READY), {MSG_ARG(silent)})});
  EXPECT_EQ(ui_window_manager->First(), main_window);  // no menu opened, no question asked
  UI_EVENT left;
  EXPECT_NE(ui_event_manager->Get(left, false), 0);  // nothing typed waits to be replayed

  f.display->input = {UI_EVENT(L_CANCEL)};
  print_through_window(f, {PRINT_SECTION::NETWORK, false, {}, {}});
  EXPECT_TRUE(f.Boxes().empty());
  EXPECT_EQ(ui_window_manager->First(), main_window);
}
