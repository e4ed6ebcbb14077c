// The file dialogs on the headless main window over a temporary tree: moving up and down, the
// places, the filters and typed names and paths; opening each kind of file, with the documents
// restored when a decode is abandoned; saving with its questions, the existing file untouched
// whenever the save does not happen.

#include "app/file_dialogs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/loaded_data.h"
#include "kit/combo_box.h"
#include "kit/kit_fixture.h"
#include "kit/terminal_display.h"
#include "kit/vt_list.h"
#include "main_window_fixture.h"
#include "radio_image_fixture.h"
#include "radio/codeplug_file.h"
#include "radio/codeplug_file_header.h"
#include "radio/stream.h"
#include "records/radio_family.h"
#include "records/version_gates.h"
#include "services/error_status.h"
#include "services/field_numbers.h"
#include "services/message_numbers.h"
#include "support/document_builder.h"
#include "support/failing_file_system.h"
#include "support/format_characters.h"
#include "support/image_builder.h"
#include "support/scripted_presenter.h"
#include "support/test_locales.h"
#include "support/utf8_locale.h"

namespace {

namespace fs = std::filesystem;

void write_bytes(const std::string& path, const BYTES& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}


using radio_data::encoded;
using radio_data::load_document;

class FileDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* d : {"home", "radios/sub/deeper", "other"}) fs::create_directories(File(d));
    // The files a workshop keeps: each kind saved by the program, a name with a space and one in
    // Chinese, and an option-board file.
    load_document(5);
    ASSERT_EQ(save_codeplug_file(posix_file_system(), File("radios/RADIO.RAD"), FILE_TYPE::COMPLETE, &edit_codeplug, "complete one"), 0);
    ASSERT_EQ(save_codeplug_file(posix_file_system(), File("radios/my radio.per"), FILE_TYPE::PERSONALITY, &edit_codeplug, "a personality"), 0);
    edit_codeplug.mpt_working_copy.network_params.nw.SetValue(11);
    ASSERT_EQ(save_codeplug_file(posix_file_system(), File("radios/network.net"), FILE_TYPE::NETWORK, &edit_codeplug, "a network"), 0);
    fs::copy_file(File("radios/RADIO.RAD"), File("radios/收音机.rad"));
    BYTES board(800, 0);
    for (std::uint8_t b : {2, 3, 1, 2, 3, 4, 5, 6}) board.push_back(b);
    write_bytes(File("radios/board.obd"), board);
    // Names that start with a dot are hidden, as a shell's listing hides them.
    fs::copy_file(File("radios/RADIO.RAD"), File("radios/.hidden.rad"));
    fs::create_directories(File("radios/sub/.hidden"));
    edit_codeplug.Reset();
    reference_codeplug = edit_codeplug;

    Places(File("home"));
    data_directory = File("radios");
    last_file_name.clear();
    boxes.table.texts[MSG_NO_SUCH_DIRECTORY] = "M330 %s";
  }

  std::string File(const std::string& name) const { return tree.String() + "/" + name; }
  // The places of the temporary tree, with the home directory given.
  void Places(const std::string& home) {
    FILE_PLACE_SOURCES sources;
    sources.root = tree.String();
    sources.home = home;
    sources.mounted = [](const std::string&) { return false; };
    f.context.place_sources = sources;
  }
  C_FILE_DIALOG* Dialog() const { return dynamic_cast<C_FILE_DIALOG*>(ui_window_manager->First()); }
  UIW_VT_LIST* List(const char* name) const { return dynamic_cast<UIW_VT_LIST*>(Dialog()->FindChild(name)); }
  // The texts of a list's items: the names as the file system has them.
  std::vector<std::string> Items(const char* name) const {
    std::vector<std::string> texts;
    UIW_VT_LIST* list = List(name);
    for (int i = 0; list && i < list->ItemCount(); ++i) texts.push_back(list->Item(i)->Text());
    return texts;
  }
  // The item of that text; the blanks that indent a directory are passed over, a file's name is
  // taken as it is.
  UI_WINDOW_OBJECT* ItemOf(const char* name, const std::string& utf8) const {
    UIW_VT_LIST* list = List(name);
    for (int i = 0; list && i < list->ItemCount(); ++i) {
      std::string text = list->Item(i)->Text();
      if (std::string(name) != "WFI_FILE_LIST") text.erase(0, text.find_first_not_of(' '));
      if (text == utf8) return list->Item(i);
    }
    ADD_FAILURE() << "no item " << utf8 << " in " << name;
    return nullptr;
  }
  // Puts a name into the name field and presses Enter.
  void Type(const std::string& name) {
    UI_WINDOW_OBJECT* field = Dialog()->FindChild("WFI_FILENAME");
    field->SetText(name);
    Dialog()->MakeCurrent(field);
    f.Run({UI_EVENT(L_SELECT)});
  }
  // Types a name into the name field key by key, as the terminal sends its characters, and
  // presses Enter.
  void TypeKeys(const std::string& utf8) {
    Dialog()->MakeCurrent(Dialog()->FindChild("WFI_FILENAME"));
    for (const UI_EVENT& event : typed_utf8(utf8)) ui_event_manager->Put(event);
    f.Run({UI_EVENT(L_SELECT)});
  }
  void Choose(const char* choice) {
    auto* box = dynamic_cast<UIW_COMBO_BOX*>(Dialog()->FindChild(choice)->Parent());
    box->Choose(Dialog()->FindChild(choice));
    f.Run();
  }
  // An item of a list: clicked once, or activated (Enter or a double click).
  void Click(const char* list, const std::string& item) {
    if (UI_WINDOW_OBJECT* object = ItemOf(list, item)) object->Event(UI_EVENT(L_END_SELECT));
    f.Run();
  }
  void Activate(const char* list, const std::string& item) {
    if (UI_WINDOW_OBJECT* object = ItemOf(list, item)) object->Event(UI_EVENT(L_DOUBLE_CLICK));
    f.Run();
  }
  std::vector<int> Messages() {
    std::vector<int> numbers;
    for (const SHOWN_BOX& box : boxes.shown) numbers.push_back(std::atoi(box.text.c_str() + 1));
    boxes.shown.clear();
    return numbers;
  }
  bool Shown(std::vector<int> numbers, int number) { return std::find(numbers.begin(), numbers.end(), number) != numbers.end(); }
  // Loads a complete image as a file open does.
  void LoadComplete() {
    load_document(5);
    main_window->DataLoaded(LOADED::COMPLETE, SOURCE_KIND::FILE, "RADIO.RAD", 13);
    ASSERT_TRUE(edit_codeplug.context.CompleteLoaded());
    Messages();
  }

  MAIN_WINDOW_FIXTURE f;
  C_SCRIPTED_PRESENTER boxes;
  C_TEMP_DIRECTORY tree;
};

TEST_F(FileDialogs, TheOpenDialogMovesThroughTheTreeByItsListsPlacesFiltersAndTypedPaths) {
  f.Command(W_FILE_OPEN);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->Directory(), File("radios"));
  EXPECT_EQ(Items("WFI_DRIVE_LIST"), (std::vector<std::string>{tree.String(), File("home"), File("radios")}));
  EXPECT_EQ(Items("WFI_FILE_LIST"), std::vector<std::string>{"my radio.per"});
  // The filters match without regard to case; the names keep theirs.
  Choose("WFB_FILTER_R");
  EXPECT_EQ(Items("WFI_FILE_LIST"), (std::vector<std::string>{"RADIO.RAD", "收音机.rad"}));
  Type("*.NET");
  EXPECT_EQ(Dialog()->Filter(), "*.NET");
  EXPECT_EQ(Items("WFI_FILE_LIST"), std::vector<std::string>{"network.net"});
  Choose("WFB_FILTER_A");
  EXPECT_EQ(Items("WFI_FILE_LIST").size(), 5u);
  // Down into a directory typed, up by "..", across by an absolute path, up by the directory list
  // and back by the places.
  Type("sub");
  EXPECT_EQ(Dialog()->Directory(), File("radios/sub"));
  const std::vector<std::string> levels = Items("WFI_DIR_LIST");
  ASSERT_GE(levels.size(), 2u);
  EXPECT_EQ(levels.front(), "/");
  EXPECT_EQ(levels.back(), std::string(levels.size() - 1, ' ') + "deeper");
  EXPECT_EQ(levels[levels.size() - 2], std::string(levels.size() - 2, ' ') + "sub");
  Activate("WFI_DIR_LIST", "deeper");
  EXPECT_EQ(Dialog()->Directory(), File("radios/sub/deeper"));
  Type("../..");
  EXPECT_EQ(Dialog()->Directory(), File("radios"));
  Type(File("other"));
  EXPECT_EQ(Dialog()->Directory(), File("other"));
  Activate("WFI_DIR_LIST", fs::path(tree.String()).filename().string());
  EXPECT_EQ(Dialog()->Directory(), tree.String());
  Activate("WFI_DRIVE_LIST", File("radios"));
  EXPECT_EQ(Dialog()->Directory(), File("radios"));
  Activate("WFI_DRIVE_LIST", File("home"));
  EXPECT_EQ(Dialog()->Directory(), File("home"));
  // A path into a directory that is not there is refused where the dialog stands, naming it.
  Type(File("missing/x.rad"));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "M330 " + File("missing"));
  EXPECT_EQ(Messages(), std::vector<int>{MSG_NO_SUCH_DIRECTORY});
  EXPECT_EQ(Dialog()->Directory(), File("home"));
  EXPECT_NE(ItemOf("WFI_DIR_LIST", "home"), nullptr);  // its lists show where it stands
  // The directory and name chosen last are offered by the next dialog.
  Type(File("radios"));
  Choose("WFB_FILTER_R");
  Click("WFI_FILE_LIST", "RADIO.RAD");
  EXPECT_EQ(ui_to_utf8(Dialog()->FindChild("WFI_DESCRIPTION")->Text()), "complete one");
  f.Run({UI_EVENT(CMD_CANCEL)});
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(data_directory, File("radios"));
  EXPECT_EQ(last_file_name, "RADIO.RAD");
  f.Command(W_FILE_OPEN);
  EXPECT_EQ(Dialog()->Directory(), File("radios"));
  f.Run({UI_EVENT(CMD_CANCEL)});
}

// The name wanted stands out in the file list (the name in the field, or with a pattern there the
// name last used): the file of that very name, else, of the files that differ from it in case
// alone, the first listed. The same in every locale, the Turkish one too, whose C library folds
// 'I' to no 'i'.
TEST_F(FileDialogs, TheFileOfTheNameWantedOrTheFirstThatDiffersInCaseAloneIsHighlighted) {
  // A file listed before them, so that the first alike is not the list's first item.
  for (const char* name : {"Alpha.rad", "Radio.rad", "radio.RAD"}) fs::copy_file(File("radios/RADIO.RAD"), File("radios/") + name);
  f.Command(W_FILE_OPEN);
  ASSERT_NE(Dialog(), nullptr);
  const struct {
    const char* wanted;
    const char* highlighted;
    bool turkish = false;
  } cases[] = {
      {"radio.rad", "RADIO.RAD"},  // none of that name: the first of the three
      {"RADIO.rad", "RADIO.RAD"},
      {"radio.RAD", "radio.RAD"},  // its own, though two alike come before it
      {"Radio.rad", "Radio.rad"},
      {"radio.rad", "RADIO.RAD", true},
      {"radio.RAD", "radio.RAD", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.wanted) + (c.turkish ? " in the Turkish locale" : ""));
    std::optional<C_TURKISH_LOCALE> turkish;
    if (c.turkish) {
      ASSERT_TRUE(turkish.emplace().Use()) << turkish->Why();
    }
    last_file_name = c.wanted;
    Type("*.rad");
    ASSERT_EQ(Items("WFI_FILE_LIST"), (std::vector<std::string>{"Alpha.rad", "RADIO.RAD", "Radio.rad", "radio.RAD", "收音机.rad"}));
    const UI_WINDOW_OBJECT* current = List("WFI_FILE_LIST")->Current();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->Text(), c.highlighted);
  }
  // Typed, a name that is not there is refused by OK, on the first alike.
  Type("radio.rad");
  EXPECT_EQ(Messages(), std::vector<int>{MSG_FILE_NOT_FOUND});
  EXPECT_EQ(List("WFI_FILE_LIST")->Current()->Text(), "RADIO.RAD");
  f.Run({UI_EVENT(CMD_CANCEL)});
}

// Each name the dialog lists is one item made once: opening it, choosing a filter or moving
// into a directory lists each name once, with nothing made and thrown away on the way (the
// filter the dialog opens with is listed by the refresh that follows it).
TEST_F(FileDialogs, EachNameListedIsOneItemMadeOnce) {
  const auto listed = [&] {
    return Items("WFI_DRIVE_LIST").size() + Items("WFI_DIR_LIST").size() + Items("WFI_FILE_LIST").size();
  };
  int made = f.context.file_item_counter;
  const auto made_since = [&] {
    const int before = made;
    made = f.context.file_item_counter;
    return static_cast<std::size_t>(made - before);
  };
  f.Command(W_FILE_OPEN);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(made_since(), listed());
  Choose("WFB_FILTER_A");
  EXPECT_EQ(Items("WFI_FILE_LIST").size(), 5u);
  EXPECT_EQ(made_since(), 5u);
  Type("sub");
  EXPECT_EQ(made_since(), Items("WFI_DIR_LIST").size() + Items("WFI_FILE_LIST").size());
  f.Run({UI_EVENT(CMD_CANCEL)});
}

// A list longer than its place shows a scroll bar at its right edge, and the bar reaches the
// names below the last line.
TEST_F(FileDialogs, AListLongerThanItsPlaceScrollsByItsBar) {
  for (int n = 10; n < 22; ++n) write_bytes(File("radios/p" + std::to_string(n) + ".per"), BYTES(4, 0));
  f.Command(W_FILE_OPEN);
  ASSERT_NE(Dialog(), nullptr);
  ASSERT_EQ(Items("WFI_FILE_LIST").size(), 13u);
  const UI_REGION list = List("WFI_FILE_LIST")->ScreenRegion();
  const auto at = [&](int column, int line) { f.Screen(); return f.display->grid.At(column, line).code; };
  EXPECT_EQ(at(list.right, list.top), '^');
  EXPECT_EQ(at(list.right, list.bottom), 'v');
  const auto shown_last = [&] {
    std::string line;
    for (int column = list.left; column < list.right; ++column) line += static_cast<char>(at(column, list.bottom));
    return line.substr(0, line.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(shown_last(), " p15.per");
  f.Run({click(list.right, list.bottom), click(list.right, list.bottom, L_END_SELECT)});
  EXPECT_EQ(shown_last(), " p16.per");
  // The thumb dragged to the end of the track shows the last name.
  f.Run({click(list.right, list.top + 1), click(list.right, list.bottom - 1, L_CONTINUE_SELECT),
         click(list.right, list.bottom - 1, L_END_SELECT)});
  EXPECT_EQ(shown_last(), " p21.per");
  f.Run({UI_EVENT(CMD_CANCEL)});
}

TEST_F(FileDialogs, TheDirectoryListShowsNineteenLevelsBelowTheRootAndNoDeeper) {
  // A chain of directories from the tree down to twenty levels below the root.
  std::vector<std::string> chain{File("deep")};
  auto depth = [](const std::string& path) { return static_cast<int>(std::count(path.begin(), path.end(), '/')); };
  ASSERT_LE(depth(chain.back()), 18);
  while (depth(chain.back()) < 20) chain.push_back(chain.back() + "/d" + std::to_string(depth(chain.back()) + 1));
  fs::create_directories(chain.back());
  auto at_depth = [&](int d) { return *std::find_if(chain.begin(), chain.end(), [&](const std::string& p) { return depth(p) == d; }); };
  const struct {
    int depth;
    std::size_t items;
    std::string last;  // the deepest item listed
  } cases[] = {
      {18, 20, fs::path(at_depth(19)).filename().string()},  // its subdirectory on the nineteenth level
      {19, 20, fs::path(at_depth(19)).filename().string()},  // its subdirectory would be the twentieth
      {20, 20, fs::path(at_depth(19)).filename().string()},
  };
  f.Command(W_FILE_OPEN);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    Type(at_depth(c.depth));
    ASSERT_EQ(Dialog()->Directory(), at_depth(c.depth));
    const std::vector<std::string> levels = Items("WFI_DIR_LIST");
    EXPECT_EQ(levels.size(), c.items);
    EXPECT_EQ(levels.back(), std::string(19, ' ') + c.last);
  }
  f.Run({UI_EVENT(CMD_CANCEL)});
}

TEST_F(FileDialogs, EachKindOfFileOpensIntoTheDocumentWithItsChecks) {
  // A network file needs a complete image first.
  f.Command(W_FILE_OPEN);
  Choose("WFB_FILTER_N");
  Activate("WFI_FILE_LIST", "network.net");
  EXPECT_EQ(Messages(), std::vector<int>{MSG_LOAD_COMPLETE_FIRST});
  EXPECT_EQ(edit_codeplug.PersonalityCount(), 0);
  // A complete file, by its Chinese name.
  Choose("WFB_FILTER_R");
  Activate("WFI_FILE_LIST", "收音机.rad");
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(edit_codeplug.PersonalityCount(), 3);
  EXPECT_EQ(edit_codeplug.mpt_working_copy.network_params.nw.GetValue(), 5);
  EXPECT_TRUE(edit_codeplug.context.CompleteLoaded());
  EXPECT_EQ(last_file_name, "收音机.rad");
  EXPECT_FALSE(Shown(Messages(), MSG_ASK_OLDER_VERSION));  // a file of version 13 is no older file
  // Then the network part of another file, which always ends with message 184.
  main_window->modified = 1;
  f.Command(W_FILE_OPEN);
  Type("network.net");
  const std::vector<int> network = Messages();
  EXPECT_TRUE(Shown(network, MSG_ASK_MODIFIED));
  EXPECT_TRUE(Shown(network, MSG_NETWORK_FILE_READ));
  EXPECT_EQ(edit_codeplug.mpt_working_copy.network_params.nw.GetValue(), 11);
  EXPECT_EQ(main_window->modified, 0);
  // A personality file is asked about first; Cancel loads nothing.
  f.Command(W_FILE_OPEN);
  boxes.Answer(false);
  Type("my radio.per");
  EXPECT_EQ(Messages(), std::vector<int>{MSG_ASK_LOAD_PERSONALITY});
  ASSERT_NE(Dialog(), nullptr);
  Type("my radio.per");
  EXPECT_TRUE(Shown(Messages(), MSG_ASK_LOAD_PERSONALITY));
  EXPECT_EQ(Dialog(), nullptr);
  // An option-board file.
  f.Command(W_OPTION_BOARD_FILE_OPEN);
  EXPECT_EQ(Items("WFI_FILE_LIST"), std::vector<std::string>{"board.obd"});
  Activate("WFI_FILE_LIST", "board.obd");
  EXPECT_EQ(Messages(), std::vector<int>{MSG_OPTION_BOARD});
  EXPECT_EQ(edit_codeplug.context.OptionBoardLoaded(), 1);
  EXPECT_EQ(Dialog(), nullptr);
}

// A complete file whose radio-wide record 0x8D fails its checksum opens as an image that is not
// valid; shown why, the user reads which record failed its check.
TEST_F(FileDialogs, AFileWhoseRecordFailsItsChecksumNamesThatRecord) {
  boxes.table.texts[MSG_RECORD_DAMAGED] = "M383 %02X";
  BYTES bytes = file_bytes(File("radios/RADIO.RAD"));
  const std::size_t at = short_record_at(bytes, 0x8D, 13);
  ASSERT_NE(at, std::string::npos);
  bytes[at + 14] ^= 0x5A;
  write_bytes(File("radios/damaged.rad"), bytes);
  f.Command(W_FILE_OPEN);
  Type("damaged.rad");
  std::vector<std::string> texts;
  for (const SHOWN_BOX& box : boxes.shown) texts.push_back(box.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"M22", "M383 8D"}));
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(edit_codeplug.context.CompleteLoaded(), 0);
  EXPECT_EQ(last_file_name, "damaged.rad");
}

TEST_F(FileDialogs, AnOlderCompleteFileIsAskedAboutExceptAtVersionsEightAndNine) {
  const BYTES saved = file_bytes(File("radios/RADIO.RAD"));
  for (const auto& [version, asks] : std::vector<std::pair<int, bool>>{{7, true}, {8, false}, {9, false}, {10, true}, {12, true}, {13, false}}) {
    SCOPED_TRACE(version);
    // The same file, its header naming another codeplug version.
    BYTES bytes = saved;
    const auto text = codeplug_version_text(version);
    std::copy(text.begin(), text.end(), bytes.begin() + CODEPLUG_FILE::VERSION_AT);
    bytes[CODEPLUG_FILE::CHECKSUM_AT] = codeplug_header_checksum(bytes.data());
    const std::string name = "version" + std::to_string(version) + ".rad";
    write_bytes(File("radios/" + name), bytes);
    main_window->modified = 0;
    f.Command(W_FILE_OPEN);
    if (asks) boxes.Answer(false);
    Type(name);
    EXPECT_EQ(Shown(Messages(), MSG_ASK_OLDER_VERSION), asks);
    if (Dialog()) f.Run({UI_EVENT(CMD_CANCEL)});
  }
}

TEST_F(FileDialogs, ANetworkFileIsReadOnlyIntoAValidCompleteImageWithATrunkedPersonality) {
  LoadComplete();
  const struct {
    const char* what;
    int personality;
    int valid;
    std::vector<int> messages;
    int nw;
  } cases[] = {
      {"an image that is not valid", 1, 0, {MSG_LOAD_COMPLETE_FIRST}, 5},
      {"a conventional personality", 3, 1, {MSG_CONVENTIONAL_NO_NETWORK}, 5},
      {"a trunked personality", 1, 1, {MSG_NETWORK_FILE_READ}, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    edit_codeplug.SelectPersonality(c.personality);
    edit_codeplug.context.SetCompleteValid(c.valid);
    main_window->modified = 0;
    f.Command(W_FILE_OPEN);
    Type("network.net");
    for (const SHOWN_BOX& box : boxes.shown) EXPECT_FALSE(box.ok_cancel) << box.text;  // facts: OK alone
    EXPECT_EQ(Messages(), c.messages);
    if (Dialog()) f.Run({UI_EVENT(CMD_CANCEL)});
    edit_codeplug.SelectPersonality(1);
    EXPECT_EQ(edit_codeplug.mpt_working_copy.network_params.nw.GetValue(), c.nw);
  }
}

// A name that starts with a blank is another file than the one without it: chosen from the list
// it is opened, described and saved over as listed.
TEST_F(FileDialogs, ANameThatStartsWithABlankIsUsedAsListed) {
  fs::copy_file(File("radios/RADIO.RAD"), File("radios/ lead.rad"));
  load_document(5);
  ASSERT_EQ(save_codeplug_file(posix_file_system(), File("radios/lead.rad"), FILE_TYPE::COMPLETE, &edit_codeplug, "without the blank"), 0);
  edit_codeplug.Reset();
  reference_codeplug = edit_codeplug;
  const BYTES unblanked = file_bytes(File("radios/lead.rad"));

  f.Command(W_FILE_OPEN);
  Choose("WFB_FILTER_R");
  EXPECT_EQ(Items("WFI_FILE_LIST"), (std::vector<std::string>{" lead.rad", "RADIO.RAD", "lead.rad", "收音机.rad"}));
  Click("WFI_FILE_LIST", " lead.rad");
  EXPECT_EQ(ui_to_utf8(Dialog()->FindChild("WFI_DESCRIPTION")->Text()), "complete one");
  Activate("WFI_FILE_LIST", " lead.rad");
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(last_file_name, " lead.rad");
  EXPECT_TRUE(edit_codeplug.context.CompleteLoaded());
  Messages();

  f.Command(W_FILE_SAVE);
  ASSERT_NE(Dialog(), nullptr);
  Choose("WFI_FILE_FORMAT_R");
  boxes.Answer(true);
  Activate("WFI_FILE_LIST", " lead.rad");
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(Shown(Messages(), MSG_ASK_OVERWRITE));
  EXPECT_EQ(file_bytes(File("radios/lead.rad")), unblanked);
  EXPECT_EQ(last_file_name, " lead.rad");
}

// Names in any script, typed as the terminal sends them: saved under that name, listed and shown
// with it, and opened from the list; a name that is no UTF-8 is listed and opened as it is.
TEST_F(FileDialogs, ANameInAnyScriptIsSavedListedAndOpenedAsTyped) {
  C_UTF8_LOCALE locale;
  ASSERT_TRUE(locale.Ok());
  const std::string names[] = {"Ελλάδα.rad", "Łódź.rad", "กรุงเทพฯ.rad"};
  LoadComplete();
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    f.Command(W_FILE_SAVE);
    ASSERT_NE(Dialog(), nullptr);
    Choose("WFI_FILE_FORMAT_R");
    TypeKeys(name);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(fs::is_regular_file(File("radios/" + name)));
    Messages();
  }
  const std::string strange = "bad\xFF\xFE.rad";
  fs::copy_file(File("radios/RADIO.RAD"), File("radios/" + strange));

  f.Command(W_FILE_OPEN);
  Choose("WFB_FILTER_R");
  const std::vector<std::string> listed = Items("WFI_FILE_LIST");
  for (const std::string& name : {names[0], names[1], names[2], strange}) {
    EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
  }
  const std::string screen = f.display->grid.Dump();
  for (const std::string& shown : {names[0], names[1], names[2], std::string("bad??.rad")}) {
    EXPECT_NE(screen.find(shown), std::string::npos) << shown;
  }
  for (const std::string& name : {names[2], strange}) {
    SCOPED_TRACE(name);
    edit_codeplug.Reset();
    f.Command(W_FILE_OPEN);
    Choose("WFB_FILTER_R");
    Activate("WFI_FILE_LIST", name);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(last_file_name, name);
    EXPECT_TRUE(edit_codeplug.context.CompleteLoaded());
    Messages();
  }
}

// A name holding a format character (a right-to-left override, say, on which a terminal would
// show the rest of the name backwards) is listed, chosen and shown with '?' in its place and no
// such character on the screen; its bytes are kept, so it opens from the list, and a name typed
// with one is saved as typed.
TEST_F(FileDialogs, FormatCharactersInNamesShowAsQuestionMarks) {
  C_UTF8_LOCALE locale;
  ASSERT_TRUE(locale.Ok());
  const std::vector<FORMAT_CHARACTER>& characters = format_characters();
  auto tag = [](std::size_t i) {
    char text[8];
    std::snprintf(text, sizeof text, "f%02zu", i);
    return std::string(text);
  };
  auto name_of = [&](std::size_t i) { return tag(i) + characters[i].Utf8() + ".rad"; };
  for (std::size_t i = 0; i < characters.size(); ++i) fs::copy_file(File("radios/RADIO.RAD"), File("radios/" + name_of(i)));

  f.Command(W_FILE_OPEN);
  Choose("WFB_FILTER_R");
  for (std::size_t i = 0; i < characters.size(); ++i) {
    SCOPED_TRACE(characters[i].name);
    UI_WINDOW_OBJECT* item = ItemOf("WFI_FILE_LIST", name_of(i));
    ASSERT_NE(item, nullptr);
    List("WFI_FILE_LIST")->MakeItemCurrent(item);
    Click("WFI_FILE_LIST", name_of(i));
    EXPECT_EQ(Dialog()->FindChild("WFI_FILENAME")->Text(), name_of(i));
    const std::string screen = f.display->grid.Dump();
    const std::string shown = tag(i) + "?.rad";
    // In the list and in the name field.
    const std::size_t first = screen.find(shown);
    EXPECT_NE(first, std::string::npos) << screen;
    EXPECT_NE(screen.find(shown, first + 1), std::string::npos) << screen;
    EXPECT_EQ(format_character_in(screen), nullptr) << screen;
  }
  const auto override = std::find_if(characters.begin(), characters.end(), [](const FORMAT_CHARACTER& c) { return c.code == 0x202E; });
  ASSERT_NE(override, characters.end());
  const std::string reversed = name_of(static_cast<std::size_t>(override - characters.begin()));
  Activate("WFI_FILE_LIST", reversed);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(last_file_name, reversed);
  EXPECT_TRUE(edit_codeplug.context.CompleteLoaded());
  Messages();

  LoadComplete();
  f.Command(W_FILE_SAVE);
  ASSERT_NE(Dialog(), nullptr);
  Choose("WFI_FILE_FORMAT_R");
  const std::string typed = "fleet" + override->Utf8() + "dat.rad";
  TypeKeys(typed);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(fs::is_regular_file(File("radios/" + typed)));
  EXPECT_EQ(last_file_name, typed);
}

// A name is saved and opened as typed, however long, while the file system takes it; a longer
// one is refused with the file system's limit, never cut to fit, and nothing is written.
TEST_F(FileDialogs, ANameLongerThanTheFileSystemTakesIsRefusedNotCut) {
  boxes.table.texts[MSG_NAME_TOO_LONG] = "M375 %ld %ld";
  LoadComplete();
  const long limit = ::pathconf(File("radios").c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 4);
  const std::string longest = std::string(static_cast<std::size_t>(limit) - 4, 'r') + ".rad";
  const auto names = [&] {
    std::vector<std::string> all;
    for (const auto& entry : fs::directory_iterator(File("radios"))) all.push_back(entry.path().filename());
    std::sort(all.begin(), all.end());
    return all;
  };
  const std::vector<std::string> before = names();
  f.Command(W_FILE_SAVE);
  Choose("WFI_FILE_FORMAT_R");
  TypeKeys("r" + longest);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "M375 " + std::to_string(limit + 1) + " " + std::to_string(limit));
  EXPECT_EQ(Messages(), std::vector<int>{MSG_NAME_TOO_LONG});
  EXPECT_NE(Dialog(), nullptr);
  EXPECT_EQ(names(), before);
  Dialog()->FindChild("WFI_FILENAME")->SetText({});
  TypeKeys(longest);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(fs::is_regular_file(File("radios/" + longest)));
  EXPECT_EQ(names().size(), before.size() + 1);
  Messages();

  f.Command(W_FILE_OPEN);
  Choose("WFB_FILTER_R");
  TypeKeys("r" + longest);
  EXPECT_EQ(Messages(), std::vector<int>{MSG_NAME_TOO_LONG});
  Dialog()->FindChild("WFI_FILENAME")->SetText({});
  TypeKeys(longest);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(last_file_name, longest);
}

// An arrow held down in the file list reads no file it passes over, whether its keys wait in the
// queue or still at the terminal: the description read is that of the file the list rests on.
TEST_F(FileDialogs, KeysWaitingInTheFileListReadOnlyTheFileTheListRestsOn) {
  f.Command(W_FILE_OPEN);
  Choose("WFB_FILTER_A");
  ASSERT_EQ(Items("WFI_FILE_LIST").at(3), "network.net");
  UIW_VT_LIST* list = List("WFI_FILE_LIST");
  UI_WINDOW_OBJECT* description = Dialog()->FindChild("WFI_DESCRIPTION");
  for (const bool queued : {true, false}) {
    SCOPED_TRACE(queued ? "in the queue" : "at the terminal");
    Dialog()->MakeCurrent(list);
    list->MakeItemCurrent(list->Item(0));
    f.Run();
    const int reads = Dialog()->DescriptionReads();
    for (int i = 0; i < 3; ++i) {
      if (queued) {
        ui_event_manager->Put(UI_EVENT(L_DOWN));
      } else {
        f.display->input.push_back(UI_EVENT(L_DOWN));
      }
    }
    f.Run();
    EXPECT_EQ(Dialog()->DescriptionReads(), reads + 1);
    EXPECT_EQ(Dialog()->FindChild("WFI_FILENAME")->Text(), "network.net");
    EXPECT_EQ(ui_to_utf8(description->Text()), "a network");
    // One key alone reads the file it reaches.
    f.Run({UI_EVENT(L_UP)});
    EXPECT_EQ(Dialog()->DescriptionReads(), reads + 2);
    EXPECT_EQ(ui_to_utf8(description->Text()), "a personality");
  }
}

TEST_F(FileDialogs, AnAbandonedDecodeOrAVanishedFileLeavesTheDocumentsAsTheyWere) {
  LoadComplete();
  BYTES damaged = file_bytes(File("radios/RADIO.RAD"));
  for (std::size_t i = 227 + 72; i < damaged.size(); ++i) damaged[i] = 0xFF;
  write_bytes(File("radios/damaged.rad"), damaged);
  const BYTES edit = encoded(edit_codeplug), reference = encoded(reference_codeplug);
  f.Command(W_FILE_OPEN);
  Type("damaged.rad");
  const std::vector<int> shown = Messages();
  EXPECT_TRUE(Shown(shown, MSG_DECODE_ABANDONED) || Shown(shown, MSG_TOO_MANY_PERSONALITIES)) << shown.size();
  EXPECT_EQ(first_difference(encoded(edit_codeplug), edit), -1);
  EXPECT_EQ(first_difference(encoded(reference_codeplug), reference), -1);
  EXPECT_EQ(Dialog(), nullptr);

  // A file that goes between the listing and the open: message 16, the dialog stays.
  f.Command(W_FILE_OPEN);
  Choose("WFB_FILTER_R");
  fs::remove(File("radios/RADIO.RAD"));
  Activate("WFI_FILE_LIST", "RADIO.RAD");
  EXPECT_EQ(Messages(), std::vector<int>{MSG_FILE_NOT_FOUND});
  EXPECT_NE(Dialog(), nullptr);
  EXPECT_EQ(first_difference(encoded(edit_codeplug), edit), -1);
}

// An option-board file is decoded with flags of its own: whether it opens or is refused (cut short,
// longer than its grid, a grid of no entries), the abort with its reason and the personality
// overflow stand after it as they stood before, set or clear, and it tells what it always told.
TEST_F(FileDialogs, AnOptionBoardOpenPutsTheDecodeFlagsBack) {
  const struct {
    const char* name;
    BYTES grid;  // the bytes behind those the reader passes over: rows, columns, entries
    int message;
  } cases[] = {
      {"whole.obd", {2, 2, 1, 2, 3, 4}, MSG_OPTION_BOARD},
      {"cut.obd", {2, 2, 1, 2, 3}, MSG_OPTION_BOARD_READ_FAILED},
      {"long.obd", {1, 2, 1, 2, 3}, MSG_OPTION_BOARD_READ_FAILED},
      {"empty.obd", {0, 3}, MSG_OPTION_BOARD_READ_FAILED},
  };
  for (const auto& c : cases) {
    BYTES board(CODEPLUG_FILE::OPTION_BOARD_SKIP, 0);
    board.insert(board.end(), c.grid.begin(), c.grid.end());
    write_bytes(File(std::string("radios/") + c.name), board);
    for (const bool flags_set : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (flags_set ? ", flags set" : ""));
      start_decode();
      if (flags_set) {
        set_decode_abort("an earlier decode");
        set_personality_overflow();
      }
      f.Command(W_OPTION_BOARD_FILE_OPEN);
      ASSERT_NE(Dialog(), nullptr);
      Type(c.name);
      EXPECT_EQ(Messages(), std::vector<int>{c.message});
      EXPECT_EQ(edit_codeplug.context.OptionBoardLoaded(), c.message == MSG_OPTION_BOARD ? 1 : 0);
      EXPECT_EQ(Dialog(), nullptr);
      EXPECT_EQ(decode_aborted(), flags_set);
      EXPECT_EQ(decode_abort_reason(), flags_set ? "an earlier decode" : "");
      EXPECT_EQ(personality_overflow_set(), flags_set);
    }
  }
  start_decode();
}

// A named pipe and a device are no codeplug files: they are not listed, and named in the field
// they are refused with the file error, to open and to save, without holding the program.
TEST_F(FileDialogs, APipeOrADeviceIsNeitherListedNorOpenedNorSavedOver) {
  ASSERT_EQ(mkfifo(File("radios/pipe.rad").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", File("radios/device.rad"));
  f.Command(W_FILE_OPEN);
  Choose("WFB_FILTER_R");
  EXPECT_EQ(Items("WFI_FILE_LIST"), (std::vector<std::string>{"RADIO.RAD", "收音机.rad"}));
  for (const char* name : {"pipe.rad", "device.rad"}) {
    SCOPED_TRACE(name);
    Type(name);
    const std::vector<int> shown = Messages();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(Shown(shown, MSG_FILE_NOT_FOUND));
    EXPECT_NE(Dialog(), nullptr);
  }
  f.Run({UI_EVENT(CMD_CANCEL)});
  EXPECT_EQ(edit_codeplug.PersonalityCount(), 0);

  LoadComplete();
  for (const char* name : {"pipe.rad", "device.rad"}) {
    SCOPED_TRACE(name);
    f.Command(W_FILE_SAVE);
    ASSERT_NE(Dialog(), nullptr);
    Choose("WFI_FILE_FORMAT_R");
    Type(name);
    EXPECT_FALSE(Messages().empty());
    EXPECT_NE(Dialog(), nullptr);
    f.Run({UI_EVENT(CMD_CANCEL)});
  }
  EXPECT_TRUE(fs::is_fifo(File("radios/pipe.rad")));
  EXPECT_TRUE(fs::is_symlink(File("radios/device.rad")));
}

TEST_F(FileDialogs, SaveChecksTheNameAndTheDataAndNeverHarmsAFileItDoesNotWrite) {
  LoadComplete();
  const auto save_as = [&](const std::string& name) {
    f.Command(W_FILE_SAVE);
    if (!Dialog()) return;
    Choose("WFI_FILE_FORMAT_R");
    Type(name);
  };
  save_as("new.rad");
  EXPECT_EQ(Dialog(), nullptr);
  {
    C_FILE_STREAM written(File("radios/new.rad"), false);
    EXPECT_EQ(codeplug_file_type(written, OLD_FORMAT_KEYS{}), FILE_TYPE::COMPLETE);
  }
  EXPECT_EQ(main_window->modified, 0);
  EXPECT_EQ(last_file_name, "new.rad");
  Messages();
  const BYTES saved = file_bytes(File("radios/new.rad"));

  const struct {
    const char* name;
    std::vector<bool> answers;
    std::vector<int> messages;
  } refused[] = {
      {"new.rad", {false}, {MSG_ASK_OVERWRITE}},
      {"new.txt", {false}, {MSG_ASK_EXTENSION}},
      {"new", {false}, {MSG_ASK_EXTENSION}},
      {"new.rads", {}, {MSG_EXTENSION_TOO_LONG}},
      {"new.radio", {}, {MSG_EXTENSION_TOO_LONG}},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    for (bool answer : c.answers) boxes.Answer(answer);
    save_as(c.name);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_NE(Dialog(), nullptr);
    f.Run({UI_EVENT(CMD_CANCEL)});
  }
  // A full disk: its error is shown, the dialog stays open and the file keeps its bytes.
  {
    C_FAILING_FILE_SYSTEM full(FS_OPERATION::WRITE, ENOSPC);
    f.context.files = &full;
    save_as("new.rad");
    const std::vector<int> shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.front(), MSG_ASK_OVERWRITE);
    EXPECT_NE(Dialog(), nullptr);
    f.Run({UI_EVENT(CMD_CANCEL)});
    f.context.files = &posix_file_system();
  }
  EXPECT_EQ(file_bytes(File("radios/new.rad")), saved);
  EXPECT_FALSE(fs::exists(File("radios/new.txt")));
  EXPECT_FALSE(fs::exists(File("radios/new")));

  // An invalid part is written nowhere, over an existing file neither.
  const BYTES personality = file_bytes(File("radios/my radio.per"));
  edit_codeplug.SelectPersonality(1);
  edit_codeplug.mpt_working_copy.FindItem(FIELD::CLIM)->SetValue(60000);
  f.Command(W_FILE_SAVE);
  ASSERT_NE(Dialog(), nullptr);
  Choose("WFI_FILE_FORMAT_P");
  Type("my radio.per");
  EXPECT_EQ(Messages(), (std::vector<int>{MSG_ASK_OVERWRITE, MSG_DATA_NOT_VALID}));
  EXPECT_EQ(file_bytes(File("radios/my radio.per")), personality);
  f.Run({UI_EVENT(CMD_CANCEL)});
}

// The format's ending is taken in either case, as the file lists take it: a complete file named
// with ".rad" in capitals or not is written without the extension question; another ending asks
// it, and declined, nothing is written.
TEST_F(FileDialogs, SaveTakesTheFormatsEndingInEitherCase) {
  LoadComplete();
  Messages();
  const struct {
    const char* name;
    bool asks;
  } cases[] = {{"fleet.rad", false}, {"FLEET.RAD", false}, {"Fleet.Rad", false}, {"fleet.per", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.asks) boxes.Answer(false);
    f.Command(W_FILE_SAVE);
    ASSERT_NE(Dialog(), nullptr);
    Choose("WFI_FILE_FORMAT_R");
    Type(c.name);
    EXPECT_EQ(Messages(), c.asks ? std::vector<int>{MSG_ASK_EXTENSION} : std::vector<int>{});
    const std::string path = File(std::string("radios/") + c.name);
    if (c.asks) {
      EXPECT_FALSE(fs::exists(path));
      EXPECT_NE(Dialog(), nullptr);
      f.Run({UI_EVENT(CMD_CANCEL)});
    } else {
      EXPECT_EQ(Dialog(), nullptr);
      C_FILE_STREAM written(path, false);
      EXPECT_EQ(codeplug_file_type(written, OLD_FORMAT_KEYS{}), FILE_TYPE::COMPLETE);
    }
  }
}

// File > Save opens the save dialog with "Newer codeplug format" not ticked, and the file is
// written at version 13; "Save in new format..." opens it ticked, and the file is written at 15.
TEST_F(FileDialogs, SaveInNewFormatOpensTheSaveDialogWithTheNewerFormatTicked) {
  LoadComplete();
  ASSERT_FALSE(codeplug_version_ge_15());
  const struct {
    const char* item;
    bool ticked;
    int version;
  } items[] = {{"WFM_SAVE", false, 13}, {"WFM_SAVE_QVS4", true, 15}};
  for (const auto& c : items) {
    SCOPED_TRACE(c.item);
    ASSERT_TRUE(f.Selectable(c.item));
    f.Command(static_cast<int>(main_window->FindChild(c.item)->value));
    ASSERT_NE(Dialog(), nullptr);
    UI_WINDOW_OBJECT* newer = Dialog()->FindChild("WFI_QVS4_FORMAT");
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ((newer->woStatus & WOS_SELECTED) != 0, c.ticked);
    Choose("WFI_FILE_FORMAT_R");
    const std::string name = std::string(c.item) + ".rad";
    Type(name);
    ASSERT_EQ(Dialog(), nullptr) << ::testing::PrintToString(Messages());
    const BYTES written = file_bytes(File("radios/" + name));
    ASSERT_GT(written.size(), CODEPLUG_FILE::VERSION_AT + CODEPLUG_FILE::VERSION_SIZE);
    const auto text = codeplug_version_text(c.version);
    EXPECT_TRUE(std::equal(text.begin(), text.end(), written.begin() + CODEPLUG_FILE::VERSION_AT));
  }
}

// The save dialog lists the files of the part it is to save, from its opening on and as another
// part is chosen.
TEST_F(FileDialogs, TheSaveDialogListsTheFilesOfThePartChosen) {
  LoadComplete();
  f.Command(W_FILE_SAVE);
  ASSERT_NE(Dialog(), nullptr);
  const struct {
    const char* part;  // none: as the dialog opens
    const char* filter;
    const char* pattern;
    std::vector<std::string> files;
  } parts[] = {
      {nullptr, "WFB_FILTER_N", "*.net", {"network.net"}},
      {"WFI_FILE_FORMAT_R", "WFB_FILTER_R", "*.rad", {"RADIO.RAD", "收音机.rad"}},
      {"WFI_FILE_FORMAT_P", "WFB_FILTER_P", "*.per", {"my radio.per"}},
      {"WFI_FILE_FORMAT_N", "WFB_FILTER_N", "*.net", {"network.net"}},
  };
  for (const auto& c : parts) {
    SCOPED_TRACE(c.filter);
    if (c.part) Choose(c.part);
    const UI_WINDOW_OBJECT* part = Dialog()->FindChild("WFI_FILE_FORMAT")->Current();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->stringID, c.part ? c.part : "WFI_FILE_FORMAT_N");
    EXPECT_EQ(Dialog()->FindChild("WFI_FILE_FILTERS")->Current()->stringID, c.filter);
    EXPECT_EQ(Dialog()->Filter(), c.pattern);
    EXPECT_EQ(Items("WFI_FILE_LIST"), c.files);
  }
  EXPECT_TRUE(Messages().empty());
  f.Run({UI_EVENT(CMD_CANCEL)});
}

// The save dialog starts on a part the current personality has: on the network part for a
// trunked one, on the personality part for a conventional one, which has no network part; chosen
// all the same, the network part is refused with a box that has OK alone, and nothing is written.
TEST_F(FileDialogs, TheSaveDialogStartsOnAPartTheCurrentPersonalityHas) {
  LoadComplete();
  const struct {
    const char* what;
    int personality;
    const char* part;
    const char* filter;
  } cases[] = {
      {"trunked", 1, "WFI_FILE_FORMAT_N", "WFB_FILTER_N"},
      {"conventional", 3, "WFI_FILE_FORMAT_P", "WFB_FILTER_P"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    edit_codeplug.SelectPersonality(c.personality);
    f.Command(W_FILE_SAVE);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->FindChild("WFI_FILE_FORMAT")->Current()->stringID, c.part);
    EXPECT_EQ(Dialog()->FindChild("WFI_FILE_FILTERS")->Current()->stringID, c.filter);
    EXPECT_TRUE(Messages().empty());
    f.Run({UI_EVENT(CMD_CANCEL)});
  }
  f.Command(W_FILE_SAVE);
  Choose("WFI_FILE_FORMAT_N");
  Type("new.net");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_FALSE(boxes.shown[0].ok_cancel);
  EXPECT_EQ(Messages(), std::vector<int>{MSG_CONVENTIONAL_NO_NETWORK});
  EXPECT_NE(Dialog(), nullptr);
  EXPECT_FALSE(fs::exists(File("radios/new.net")));
  f.Run({UI_EVENT(CMD_CANCEL)});
}

// A file named in a directory that is not there is refused by OK with the directory's name, and
// the dialog stays open.
TEST_F(FileDialogs, AFileInADirectoryThatIsNotThereIsRefusedNamingTheDirectory) {
  LoadComplete();
  for (int number : {W_FILE_SAVE, W_FILE_OPEN}) {
    SCOPED_TRACE(number);
    f.Command(number);
    ASSERT_NE(Dialog(), nullptr);
    if (number == W_FILE_SAVE) Choose("WFI_FILE_FORMAT_R");
    Dialog()->FindChild("WFI_FILENAME")->SetText(File("missing/x.rad"));
    f.Run({UI_EVENT(CMD_OK)});
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "M330 " + File("missing"));
    Messages();
    EXPECT_NE(Dialog(), nullptr);
    EXPECT_EQ(data_directory, File("radios"));
    f.Run({UI_EVENT(CMD_CANCEL)});
  }
  EXPECT_FALSE(fs::exists(File("missing")));
}

// The directory of the file last used is the data path the next start offers, and each dialog
// opens there.
TEST_F(FileDialogs, TheDirectoryLastUsedIsStoredForTheNextStart) {
  LoadComplete();
  f.Command(W_FILE_SAVE);
  Choose("WFI_FILE_FORMAT_R");
  Type(File("radios/sub/kept.rad"));
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(fs::exists(File("radios/sub/kept.rad")));
  EXPECT_EQ(configured_data_path(), File("radios/sub"));
  Messages();
  for (int number : {W_FILE_SAVE, W_FILE_OPEN}) {
    SCOPED_TRACE(number);
    f.Command(number);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->Directory(), File("radios/sub"));
    f.Run({UI_EVENT(CMD_CANCEL)});
  }
}

// A configuration that cannot be written keeps the directory for this run, and the user is told
// once that it could not be stored, not at every file chosen.
TEST_F(FileDialogs, ADirectoryThatCannotBeStoredIsToldOnce) {
  const std::string kept = program_directory;
  program_directory = File("nowhere");
  f.Command(W_FILE_OPEN);
  ASSERT_NE(Dialog(), nullptr);
  Choose("WFB_FILTER_R");
  Click("WFI_FILE_LIST", "RADIO.RAD");
  Type("sub");
  Type("..");
  Click("WFI_FILE_LIST", "收音机.rad");
  f.Run({UI_EVENT(CMD_CANCEL)});
  EXPECT_EQ(Messages(), std::vector<int>{MSG_CONFIG_NOT_STORED});
  EXPECT_EQ(data_directory, File("radios"));
  EXPECT_FALSE(fs::exists(File("nowhere")));
  program_directory = kept;
  error_status.Clear();
}

// A data directory that cannot be used (gone, a file, none at all) gives way to the home
// directory, or to the root without one, and the name last used goes with it; the directory the
// program was started from never takes its place.
TEST_F(FileDialogs, ADataDirectoryThatIsGoneGivesWayToTheHomeDirectory) {
  const struct {
    std::string data, home, expected;
  } cases[] = {
      {File("gone/away"), File("home"), File("home")},
      {File("radios/RADIO.RAD"), File("home"), File("home")},
      {"", File("home"), File("home")},
      {File("gone/away"), File("no home"), tree.String()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data + " " + c.home);
    Places(c.home);
    data_directory = c.data;
    last_file_name = "old.rad";
    f.Command(W_FILE_OPEN);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->Directory(), c.expected);
    EXPECT_EQ(data_directory, c.expected);
    EXPECT_NE(last_file_name, "old.rad");
    f.Run({UI_EVENT(CMD_CANCEL)});
  }
}

}  // namespace
