// The control group dialog and the character editor in a real terminal: the program under tmux
// reads the simulated radio, assigns a control channel's groups or draws one of the radio's own
// Chinese characters with the keyboard and the mouse, writes the radio, and the radio holds
// exactly the data read with that change.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "params/control_chan_grp_table.h"
#include "params/control_channel_list_table.h"
#include "params/sdef_char_table.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "services/field_numbers.h"
#include "sim/radio_simulator.h"
#include "support/codeplug_state.h"
#include "support/document_builder.h"
#include "support/image_builder.h"
#include "support/language_files.h"
#include "family4_radio.h"
#include "installed_program.h"
#include "support/tmux.h"

namespace {

using namespace family4;

namespace fs = std::filesystem;


// The texts a user goes by, in each language.
struct LANGUAGE {
  const char* code;
  const char* complete_image;   // the first choice of the read dialog
  const char* transfer_done;
  const char* channel_list;     // the Network menu's item
  const char* shared_heading;   // a column heading of the control channel list
  const char* groups_button;
  const char* groups_title;
  const char* group_3;          // the prompt of the dialog's third list, up to its list
  const char* ok;               // the OK button of the dialog and of the form alike
  const char* newer_format;     // the question of the format written
  const char* ask_write;
  const char* clear_item;       // the File menu's item
  const char* ask_clear;
  const char* characters_item;  // the Options menu's item
  const char* dots;             // the prompt above the grid
  const char* character;        // the prompt of the character field
  const char* count;            // the prompt of the number of characters
  const char* save_new;
  const char* saved;            // the report of a character saved
  const char* next;
  const char* close;
  const char* leave;            // the question before the program ends
};

const LANGUAGE ENGLISH{"en",
                       "Complete image",
                       "The transfer is complete.",
                       "Control channel list",
                       "Time-shared",
                       "Groups...",
                       "Control channel groups",
                       "Group 3   ",
                       "[  OK  ]",
                       "Write the data in the newer format",
                       "Write the data into the radio?",
                       "Clear",
                       "Clear all loaded data?",
                       "Self-defined characters...",
                       "Dots:",
                       "Character:",
                       "Characters:",
                       "Save new",
                       "Save the Self-Defined Character Successfully!",
                       "Next >",
                       "Close",
                       "Leave the program?"};
const LANGUAGE CHINESE{"ch",
                       "全部数据",
                       "传输完成",
                       "控制信道列表",
                       "分时共用",
                       "控制组...",
                       "控制信道组",
                       "控制组 3  ",
                       "[ 确定 ]",
                       "是否以新格式写入数据",
                       "是否将数据写入电台",
                       "清除",
                       "清除所有已载入的数据吗",
                       "自定义汉字...",
                       "点阵：",
                       "汉字：",
                       "汉字总数：",
                       "保存新字",
                       "自定义汉字已保存",
                       "下一个 >",
                       "关闭",
                       "退出程序吗"};

void PrintTo(const LANGUAGE& language, std::ostream* out) { *out << language.code; }

// --- the data ----------------------------------------------------------------------------------

C_CONTROL_CHAN_GRP_TABLE& groups_of(C_CODEPLUG& doc) {
  return doc.mpt_working_copy.hunt_options.control_channel_data.groups.table;
}
C_CONTROL_CHANNEL_LIST_TABLE& channels_of(C_CODEPLUG& doc) {
  return doc.mpt_working_copy.hunt_options.control_channel_data.channel_list.table;
}
C_SDEF_CHAR_TABLE& characters_of(C_CODEPLUG& doc) { return doc.directory.radio_wide.sdef_chars.table; }

// The groups of the control channel group list after ALL: one without a name among named ones.
constexpr int NORTH = 1, UNNAMED = 2, HARBOUR = 3, QUAY = 4;

// A document of version 15 with a minor version and a text capability (the radio shows Chinese
// text when it is not 0) of a family-4 radio, with one trunked personality whose plan checks;
// edit_codeplug's header says the same, as after a load.
std::unique_ptr<C_CODEPLUG> trunked_data(int minor, int text_capability) {
  radio_family = FAMILY;
  edit_codeplug.header.model_number.SetText(model_of_family(FAMILY));
  set_edit_version(VERSION, minor, text_capability);
  auto doc = mixed_document(1, 0, VERSION);
  doc->header.minor_version.SetValue(minor);
  doc->header.text_capability.SetValue(text_capability);
  doc->mpt_working_copy.FindItem(FIELD::CHANNEL_FREQUENCY_PLAN)->SetCellValue(425000000, 0, 2);
  return doc;
}

// The image a radio holds of a document, its header saying the version and text capability of
// the data under its own checksum.
BYTES radio_image(C_CODEPLUG& doc) {
  BYTES image = encode_as_radio_holds(doc, VERSION, VERSION);
  image[31] = static_cast<std::uint8_t>(doc.header.minor_version.GetValue());
  image[32] = static_cast<std::uint8_t>(doc.header.text_capability.GetValue());
  image[HEADER - 1] = ckh(BYTES(image.begin(), image.begin() + HEADER - 1));
  return image;
}

// Data with the control channel groups and two control channels (101 and 202), both in group ALL.
BYTES groups_image() {
  auto doc = trunked_data(0, 0);
  C_CONTROL_CHAN_GRP_TABLE& groups = groups_of(*doc);
  while (groups.GetRowCount() <= QUAY) EXPECT_EQ(groups.AppendRow(), 1);
  groups.SetCellText("NORTH", NORTH, 1);
  groups.SetCellText("HARBOUR", HARBOUR, 1);
  groups.SetCellText("QUAY", QUAY, 1);
  C_CONTROL_CHANNEL_LIST_TABLE& channels = channels_of(*doc);
  while (channels.GetRowCount() < 2) EXPECT_EQ(channels.InsertRow(-1), 1);
  channels.SetCellValue(101, 0, 2);
  channels.SetCellValue(202, 1, 2);
  return radio_image(*doc);
}

// Data of version 15.2 for a radio that shows Chinese text: the self-defined character list holds
// its row 0 and no character.
BYTES characters_image() { return family4_radio_image(1, 0, true); }

// What the radio should hold after a write of the data read with a change: its own header, then
// the body of the data changed.
template <class CHANGE>
BYTES expected_after_write(const BYTES& image, CHANGE change) {
  auto read = decode_document(image);
  EXPECT_FALSE(decode_aborted()) << decode_abort_reason();
  read->SelectPersonality(1);
  change(*read);
  BYTES expected(image.begin(), image.begin() + HEADER);
  const BYTES body = written_body(*read);
  expected.insert(expected.end(), body.begin(), body.end());
  return expected;
}

// --- the screen --------------------------------------------------------------------------------

// The text a screen shows on a line from a column over a number of columns (a Chinese character
// takes two).
std::string screen_text(const std::string& screen, int line, int column, int width) {
  std::size_t start = 0;
  for (int l = 0; l < line && start != std::string::npos; ++l) {
    start = screen.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return "";
  std::string out;
  int at = 0;
  for (std::size_t i = start; i < screen.size() && screen[i] != '\n' && at < column + width;) {
    const auto byte = static_cast<unsigned char>(screen[i]);
    const std::size_t bytes = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    if (at >= column) out += screen.substr(i, bytes);
    at += screen_columns(screen, i);
    i += bytes;
  }
  return out;
}

// Where a text first stands on the lines below another (the title of a dialog standing over a
// form that shows the same text).
SCREEN_PLACE find_below(const std::string& screen, const std::string& above, const std::string& text) {
  const SCREEN_PLACE top = find_on_screen(screen, above);
  if (top.line < 0) return {};
  std::size_t start = 0;
  for (int l = 0; l <= top.line && start != std::string::npos; ++l) {
    start = screen.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return {};
  SCREEN_PLACE place = find_on_screen(screen.substr(start), text);
  if (place.line >= 0) place.line += top.line + 1;
  return place;
}

using BITMAP = std::array<std::uint8_t, 8>;

// The frame of the character editor's dot grid: 8 x 8 cells of two columns inside it.
constexpr const char* GRID_FRAME = "┌────────────────┐";

SCREEN_PLACE cell_place(SCREEN_PLACE frame, int row, int column) {
  return {frame.column + 1 + 2 * column, frame.line + 1 + row};
}

// Whether the grid shows the dots: a set dot is drawn blank (in reverse), an unset one as " .".
// While the grid has the focus, the cell under its cursor shows "[]" either way.
bool grid_shows(const std::string& screen, const BITMAP& dots, bool focused) {
  const SCREEN_PLACE frame = find_on_screen(screen, GRID_FRAME);
  if (frame.line < 0) return false;
  for (int r = 0; r < 8; ++r) {
    const std::string row = screen_text(screen, frame.line + 1 + r, frame.column + 1, 16);
    for (int c = 0; c < 8; ++c) {
      const std::string cell = row.substr(static_cast<std::size_t>(2 * c), 2);
      if (focused && cell == "[]") continue;
      if (cell != ((dots[static_cast<std::size_t>(r)] & (0x80 >> c)) ? "  " : " .")) return false;
    }
  }
  return true;
}

// A mouse report in the terminal's X10 form at a place, sent as bytes: the button byte says a
// press (0), a move with the button held (32) or a release (3).
void mouse_report(const C_TMUX& tmux, int button, SCREEN_PLACE at) {
  char keys[64];
  std::snprintf(keys, sizeof keys, "-H 1b 5b 4d %02x %02x %02x", 32 + button, 33 + at.column, 33 + at.line);
  tmux.Keys(keys);
}

// Presses the left button at the first place, moves it held over the others and lets it go at
// the last.
void drag(const C_TMUX& tmux, const std::vector<SCREEN_PLACE>& path) {
  mouse_report(tmux, 0, path.front());
  for (std::size_t i = 1; i < path.size(); ++i) mouse_report(tmux, 32, path[i]);
  mouse_report(tmux, 3, path.back());
}

// The text of the character field (two columns, beside its prompt).
std::string shown_character(const std::string& screen, const LANGUAGE& text) {
  const SCREEN_PLACE prompt = find_on_screen(screen, text.character);
  return prompt.line < 0 ? "" : screen_text(screen, prompt.line, prompt.column + 17, 2);
}

bool wait_for_dots(const C_TMUX& tmux, const BITMAP& dots, bool focused = true) {
  return tmux.WaitUntil([&](const std::string& screen) { return grid_shows(screen, dots, focused); });
}

// Waits until the editor shows the number of characters.
bool wait_for_count(const C_TMUX& tmux, const LANGUAGE& text, int count) {
  const std::string shown = " " + std::to_string(count) + " ";
  return tmux.WaitUntil([&](const std::string& screen) { return line_with(screen, text.count).find(shown) != std::string::npos; });
}

// --- the steps ---------------------------------------------------------------------------------

void read_radio(const C_TMUX& tmux, const LANGUAGE& text) {
  tmux.Keys("F10 Right Enter");
  ASSERT_TRUE(tmux.WaitFor(text.complete_image)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(text.transfer_done)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(text.transfer_done, false)) << tmux.Screen();
}

// Radio, Write, Complete image, confirmed (a radio of version 15.0 asks first for the format: the
// data keep theirs).
void write_radio(const C_TMUX& tmux, const LANGUAGE& text, bool asks_format) {
  tmux.Keys("F10 Right Down Right Down Down Enter");
  if (asks_format) {
    ASSERT_TRUE(tmux.WaitFor(text.newer_format)) << tmux.Screen();
    tmux.Keys("Tab Enter");  // Cancel
  }
  ASSERT_TRUE(tmux.WaitFor(text.ask_write)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(text.transfer_done)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(text.transfer_done, false)) << tmux.Screen();
}

// Options (left of the Window and Help menus), Self-defined characters: the editor opens.
void open_character_editor(const C_TMUX& tmux, const LANGUAGE& text) {
  tmux.Keys("F10 Left Left Left");
  ASSERT_TRUE(tmux.WaitFor(text.characters_item)) << tmux.Screen();
  ASSERT_TRUE(tmux.Click(text.characters_item)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor(text.dots)) << tmux.Screen();
}

void close_character_editor(const C_TMUX& tmux, const LANGUAGE& text) {
  ASSERT_TRUE(tmux.Click(text.close)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor(text.dots, false)) << tmux.Screen();
  // Its lowest button gone too: none of its buttons (its Clear among them) stands to be taken for
  // a menu's item.
  ASSERT_TRUE(tmux.WaitFor(text.close, false)) << tmux.Screen();
}

// The character 汉 typed into its field (the next stop after the grid, which has the focus) and
// saved as a new character; OK on the report.
void save_new_character(const C_TMUX& tmux, const LANGUAGE& text) {
  tmux.Keys("Tab");
  tmux.Keys("-l 汉");
  ASSERT_TRUE(tmux.WaitUntil([&text](const std::string& screen) { return shown_character(screen, text) == "汉"; }))
      << tmux.Screen();
  ASSERT_TRUE(tmux.Click(text.save_new)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor(text.saved)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(text.saved, false)) << tmux.Screen();
}

// File, Clear (the model shown goes with the data), then the radio read again.
void clear_and_read_again(const C_TMUX& tmux, const LANGUAGE& text) {
  tmux.Keys("F10");
  ASSERT_TRUE(tmux.WaitFor(text.clear_item)) << tmux.Screen();
  ASSERT_TRUE(tmux.Click(text.clear_item)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor(text.ask_clear)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(text.ask_clear, false)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor(model_of_family(FAMILY), false)) << tmux.Screen();
  read_radio(tmux, text);
}

// The editor steps to its first character: 汉 with the dots drawn.
void shows_first_character(const C_TMUX& tmux, const LANGUAGE& text, const BITMAP& dots) {
  ASSERT_TRUE(tmux.Click(text.next)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitUntil([&text](const std::string& screen) { return shown_character(screen, text) == "汉"; }))
      << tmux.Screen();
  EXPECT_TRUE(wait_for_dots(tmux, dots, false)) << hex(BYTES(dots.begin(), dots.end())) << "\n" << tmux.Screen();
}

// The character list as a radio image holds it after 汉 was saved with the dots: its length word
// and type, two rows, row 0 empty, then the dots and the GB2312 code of 汉 (BA BA), each byte less
// 128.
BYTES character_list(const BITMAP& dots) {
  BYTES record{0x00, 0x16, 0xA9, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  record.insert(record.end(), dots.begin(), dots.end());
  record.insert(record.end(), {0x3A, 0x3A});
  return record;
}

void leave(const C_TMUX& tmux, const C_TEST_DIRECTORY& dir, const LANGUAGE& text) {
  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor(text.leave)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForEnd()) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("status")), "EXIT=0\n");
}

class GroupsCharsTerminal : public ::testing::TestWithParam<LANGUAGE> {
 protected:
  void SetUp() override {
    if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(sim.Ok());
  }
  // The radio holding an image, the program installed in the language and started on it.
  void Start(const BYTES& image, const char* version_code) {
    load_radio(sim, image, version_code);
    sim.Start();
    install_program(dir, GetParam().code);
    start_on_radio(tmux, dir, sim.DevicePath(), 32);
  }
  C_CODEPLUG_STATE_GUARD state;
  C_DOCUMENTS_GUARD documents;
  C_RADIO_SIMULATOR sim;
  C_TEST_DIRECTORY dir;
  C_TMUX tmux;
};

// A workshop puts a control channel into groups: it reads the radio, opens the control channel
// list from the Network menu, and on the second channel chooses its three groups in the group
// dialog, the first from the keyboard, the second with the mouse, the third both ways; the list
// shows their names in that row, the dialog opened again shows them chosen, and the radio written
// holds the data read with exactly those three cells changed.
TEST_P(GroupsCharsTerminal, AControlChannelsGroupsChosenInTheDialogReachTheRadio) {
  const LANGUAGE& text = GetParam();
  const BYTES image = groups_image();
  Start(image, "04.00");  // the version code of data of version 15
  if (HasFatalFailure()) return;
  read_radio(tmux, text);
  if (HasFatalFailure()) return;

  // Network, Control channel list: both channels in group ALL.
  tmux.Keys("F10 Right Right");
  ASSERT_TRUE(tmux.WaitFor(text.channel_list)) << tmux.Screen();
  ASSERT_TRUE(tmux.Click(text.channel_list)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor(text.shared_heading)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("202    ")) << tmux.Screen();
  // The list's OK, clicked where it stands once the dialog has closed: the terminal may then still
  // show the dialog's own OK above it, not yet drawn over.
  ASSERT_TRUE(tmux.WaitFor(text.ok)) << tmux.Screen();
  const SCREEN_PLACE list_ok = find_on_screen(tmux.Screen(), text.ok);
  EXPECT_TRUE(tmux.WaitUntil([](const std::string& screen) {
    return line_with(screen, "202    ").find("ALL      ALL      ALL") != std::string::npos;
  })) << tmux.Screen();

  // The second channel, its groups.
  tmux.Keys("Down");
  ASSERT_TRUE(tmux.Click(text.groups_button)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor(text.groups_title)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitUntil([&text](const std::string& screen) {
    return find_below(screen, text.groups_title, text.group_3).line >= 0;
  })) << tmux.Screen();

  // The first list from the keyboard: it names every group, the one without a name after its
  // number; the fourth entry is taken. (While a list is open, its unnamed group shows.)
  const std::string unnamed = "CTRL GROUP " + std::to_string(UNNAMED);
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(unnamed)) << tmux.Screen();
  for (const char* name : {"NORTH", "HARBOUR", "QUAY"}) EXPECT_TRUE(tmux.WaitFor(name)) << name << "\n" << tmux.Screen();
  tmux.Keys("Down Down Down Enter");
  ASSERT_TRUE(tmux.WaitFor(unnamed, false)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("HARBOUR")) << tmux.Screen();

  // The second list with the mouse: its button, the first of the two lists still on ALL once the
  // lines the open list covered are drawn again; then NORTH.
  {
    const std::string all = "ALL            [v]";
    SCREEN_PLACE second;
    ASSERT_TRUE(tmux.WaitUntil([&](const std::string& screen) {
      second = find_below(screen, text.groups_title, all);
      const std::size_t first = screen.find(all);
      return second.line >= 0 && screen.find(all, first + 1) != std::string::npos;
    })) << tmux.Screen();
    tmux.Click(SCREEN_PLACE{second.column + 15, second.line});
  }
  ASSERT_TRUE(tmux.WaitFor(unnamed)) << tmux.Screen();
  ASSERT_TRUE(tmux.Click("NORTH")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor(unnamed, false)) << tmux.Screen();

  // The third list opened with a click on its text, QUAY taken with the keyboard.
  {
    const SCREEN_PLACE third = find_below(tmux.Screen(), text.groups_title, text.group_3);
    ASSERT_GE(third.line, 0) << tmux.Screen();
    tmux.Click(SCREEN_PLACE{third.column + 11, third.line});
  }
  ASSERT_TRUE(tmux.WaitFor(unnamed)) << tmux.Screen();
  tmux.Keys("Down Down Down Down Enter");
  ASSERT_TRUE(tmux.WaitFor(unnamed, false)) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitUntil([&](const std::string& screen) {
    const SCREEN_PLACE third = find_below(screen, text.groups_title, text.group_3);
    return screen_text(screen, third.line, third.column + 10, 4) == "QUAY";
  })) << tmux.Screen();

  // OK (the dialog's, above the list's, once the open list no longer covers it): the list shows the
  // three names in the second row; the first keeps ALL.
  {
    SCREEN_PLACE ok;
    ASSERT_TRUE(tmux.WaitUntil([&](const std::string& screen) {
      ok = find_below(screen, text.groups_title, text.ok);
      return ok.line >= 0 && ok.line < list_ok.line;
    })) << tmux.Screen();
    tmux.Click(ok);
  }
  ASSERT_TRUE(tmux.WaitFor(text.groups_title, false)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("HARBOUR  NORTH    QUAY")) << tmux.Screen();
  {
    const std::string screen = tmux.Screen();
    EXPECT_NE(line_with(screen, "202    ").find("HARBOUR  NORTH    QUAY"), std::string::npos) << screen;
    EXPECT_NE(line_with(screen, "101    ").find("ALL      ALL      ALL"), std::string::npos) << screen;
  }

  // The dialog opened again on the same channel shows the groups chosen; Cancel keeps them.
  ASSERT_TRUE(tmux.Click(text.groups_button)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor(text.groups_title)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("QUAY           [v]")) << tmux.Screen();
  {
    const std::string screen = tmux.Screen();
    EXPECT_NE(screen.find("HARBOUR        [v]"), std::string::npos) << screen;
    EXPECT_NE(screen.find("NORTH          [v]"), std::string::npos) << screen;
    EXPECT_NE(screen.find("QUAY           [v]"), std::string::npos) << screen;
  }
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor(text.groups_title, false)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("HARBOUR  NORTH    QUAY")) << tmux.Screen();

  // OK on the control channel list form; the radio written.
  tmux.Click(list_ok);
  ASSERT_TRUE(tmux.WaitFor(text.shared_heading, false)) << tmux.Screen();
  write_radio(tmux, text, true);
  if (HasFatalFailure()) return;

  // The radio holds its own header and the body of the data read with the second channel's
  // groups changed.
  const BYTES expected = expected_after_write(image, [](C_CODEPLUG& doc) {
    C_CONTROL_CHANNEL_LIST_TABLE& channels = channels_of(doc);
    channels.SetCellValue(HARBOUR, 1, 3);
    channels.SetCellValue(NORTH, 1, 4);
    channels.SetCellValue(QUAY, 1, 5);
  });
  const BYTES held = held_image(sim);
  EXPECT_EQ(first_difference(held, expected), -1) << hex(held) << "\n" << hex(expected);
  // The control channel list's rows as the radio reads them, three bytes each: time-shared, home,
  // the first group in bits 2 to 5 and the upper bits of the control channel; its lower byte; the
  // third group in the upper and the second in the lower nibble.
  const BYTES rows{0x00, 0x65, 0x00, HARBOUR << 2, 0xCA, QUAY << 4 | NORTH};
  EXPECT_TRUE(holds(held, rows)) << hex(held);

  leave(tmux, dir, text);
}

// A user draws one of the radio's own Chinese characters: it reads a radio whose data keep them,
// opens the character editor from the Options menu, draws the dots with the arrows and Space and
// with two mouse drags, types the character and saves it. The radio written holds it as its
// first character; read back after the data were cleared, the editor shows it again.
TEST_P(GroupsCharsTerminal, ACharacterDrawnWithKeysAndMouseReachesTheRadioAndComesBack) {
  const LANGUAGE& text = GetParam();
  const BYTES image = characters_image();
  Start(image, "04.02");  // the version code of data of version 15.2
  if (HasFatalFailure()) return;
  read_radio(tmux, text);
  if (HasFatalFailure()) return;

  // Options, Self-defined characters: no character yet.
  open_character_editor(tmux, text);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(wait_for_dots(tmux, BITMAP{})) << tmux.Screen();
  EXPECT_TRUE(wait_for_count(tmux, text, 0)) << tmux.Screen();

  // The keyboard: the top row, then down the right edge (the grid has the focus, its cursor at
  // the top left).
  tmux.Keys("Space Right Space Right Space Right Space Right Space Right Space Right Space Right Space");
  tmux.Keys("Down Space Down Space Down Space");
  BITMAP dots{0xFF, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00};
  ASSERT_TRUE(wait_for_dots(tmux, dots)) << tmux.Screen();

  // The mouse: a drag along the fifth row over four dots, a second one down a diagonal.
  const SCREEN_PLACE frame = find_on_screen(tmux.Screen(), GRID_FRAME);
  ASSERT_GE(frame.line, 0) << tmux.Screen();
  drag(tmux, {cell_place(frame, 4, 0), cell_place(frame, 4, 1), cell_place(frame, 4, 2), cell_place(frame, 4, 3)});
  dots[4] = 0xF0;
  ASSERT_TRUE(wait_for_dots(tmux, dots)) << tmux.Screen();
  drag(tmux, {cell_place(frame, 5, 0), cell_place(frame, 6, 1), cell_place(frame, 7, 2)});
  dots[5] = 0x80;
  dots[6] = 0x40;
  dots[7] = 0x20;
  ASSERT_TRUE(wait_for_dots(tmux, dots)) << tmux.Screen();

  // The character typed into its field (next after the grid), saved.
  EXPECT_EQ(shown_character(tmux.Screen(), text), "  ") << tmux.Screen();
  save_new_character(tmux, text);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(wait_for_count(tmux, text, 1)) << tmux.Screen();
  close_character_editor(tmux, text);
  if (HasFatalFailure()) return;

  // Written (the radio's data keep the characters: no question of the format).
  write_radio(tmux, text, false);
  if (HasFatalFailure()) return;

  const BYTES held = held_image(sim);
  EXPECT_TRUE(holds(held, character_list(dots))) << hex(held);
  const BYTES expected = expected_after_write(image, [&dots](C_CODEPLUG& doc) {
    C_SDEF_CHAR_TABLE& characters = characters_of(doc);
    ASSERT_EQ(characters.AppendRow(), 1);
    C_SDEF_CHAR_TABLE::PATTERN pattern{};
    std::copy(dots.begin(), dots.end(), pattern.begin());
    characters.SetCurrentRow(pattern, {0x3A, 0x3A});
  });
  EXPECT_EQ(first_difference(held, expected), -1) << hex(held) << "\n" << hex(expected);

  // The data cleared, the radio read again: the editor's first character is the one drawn.
  clear_and_read_again(tmux, text);
  if (HasFatalFailure()) return;
  open_character_editor(tmux, text);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(wait_for_count(tmux, text, 1)) << tmux.Screen();
  EXPECT_EQ(shown_character(tmux.Screen(), text), "  ") << tmux.Screen();
  shows_first_character(tmux, text, dots);
  if (HasFatalFailure()) return;
  close_character_editor(tmux, text);
  if (HasFatalFailure()) return;

  leave(tmux, dir, text);
}

INSTANTIATE_TEST_SUITE_P(Languages, GroupsCharsTerminal, ::testing::Values(ENGLISH, CHINESE),
                         [](const auto& info) { return std::string(info.param.code); });

// A new user tries the character editor on the simulated radio as the README starts it: the
// simulator program in one terminal with the option of a radio that keeps its own Chinese
// characters, the program on it in another. It reads the radio, draws a character with the keys,
// saves it (OK on the report), writes the radio and reads it back; the radio's memory, written out
// when the simulator ends, holds the character.
TEST(SimulatedRadioTerminal, TheCharacterEditorReachesTheSimulatorsRadioOfOwnCharacters) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  const LANGUAGE& text = ENGLISH;
  C_TEST_DIRECTORY dir;
  C_TMUX radio;
  radio.Start(std::string(KPV_RADIO_SIM) + " --chinese-characters --link " + dir.File("radio") + " --dump " +
                  dir.File("memory") + "; echo SIM=$? > " + dir.File("sim_status"),
              100, 10);
  ASSERT_TRUE(radio.WaitFor("/dev/pts/")) << radio.Screen();
  install_program(dir, text.code);
  C_TMUX tmux;
  start_on_radio(tmux, dir, dir.File("radio"), 32);
  if (HasFatalFailure()) return;
  read_radio(tmux, text);
  if (HasFatalFailure()) return;

  // Options, Self-defined characters: the item is on; the editor holds no character yet.
  open_character_editor(tmux, text);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(wait_for_count(tmux, text, 0)) << tmux.Screen();

  // A diagonal from the top left drawn with the keys, the character typed and saved.
  for (int i = 0; i < 8; ++i) tmux.Keys(i < 7 ? "Space Down Right" : "Space");
  const BITMAP dots{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
  ASSERT_TRUE(wait_for_dots(tmux, dots)) << tmux.Screen();
  save_new_character(tmux, text);
  if (HasFatalFailure()) return;
  close_character_editor(tmux, text);
  if (HasFatalFailure()) return;

  // Written (the radio keeps its characters: no question of the format); the data cleared and the
  // radio read back: the editor's first character is the one drawn.
  write_radio(tmux, text, false);
  if (HasFatalFailure()) return;
  clear_and_read_again(tmux, text);
  if (HasFatalFailure()) return;
  open_character_editor(tmux, text);
  if (HasFatalFailure()) return;
  shows_first_character(tmux, text, dots);
  if (HasFatalFailure()) return;
  close_character_editor(tmux, text);
  if (HasFatalFailure()) return;
  leave(tmux, dir, text);

  // The simulator, ended, writes its memory out: it holds the character list with the character.
  radio.Keys("C-c");
  ASSERT_TRUE(radio.WaitForEnd()) << radio.Screen();
  EXPECT_EQ(read_whole_file(dir.File("sim_status")), "SIM=0\n");
  const std::string memory = read_whole_file(dir.File("memory"));
  const BYTES held = held_image(BYTES(memory.begin(), memory.end()));
  EXPECT_TRUE(holds(held, character_list(dots))) << hex(held);
}

}  // namespace
