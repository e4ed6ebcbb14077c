// The self-defined character editor: browsing the characters, saving, changing and deleting them
// in the document's character table with the reports each gives; the dot grid drawn by keys and
// by the mouse on the screen, and its bitmaps; which characters count as Chinese.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/form_fixture.h"
#include "forms/sdef_char_window.h"
#include "kit/international.h"
#include "kit/screen.h"
#include "params/sdef_char_table.h"
#include "records/codeplug.h"
#include "services/command_numbers.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"

namespace {

C_SDEF_CHAR_TABLE& characters() { return edit_codeplug.directory.radio_wide.sdef_chars.table; }

// The editor's reports.
const std::string SAVED = "Save the Self-Defined Character Successfully!";
const std::string NOTHING_TO_SAVE = "The char or the font shall not be empty";
const std::string NOT_CHINESE = "The character in input box must be Chinese";
const std::string ALREADY_THERE = "Same fonts found in the library,Insert fail!";
const std::string MODIFIED = "Modify the font data successfully";
const std::string NOT_FOUND = "Can't find the font in the library";
const std::string NO_DOTS = "The font data can't be empty";
const std::string DELETED = "Deleted the current Self-Defined Character Successfully!";
const std::string NOT_DELETED = "Delete current Self-Defined Character Fail!";
// A numbered message as the test's message table shows it.
std::string message(int number) { return "M" + std::to_string(number); }

// Dots as a picture: eight rows of eight, '#' a set dot.
using PICTURE = std::vector<std::string>;
const PICTURE NO_DOTS_DRAWN(8, "........");
const PICTURE CORNERS = {"#.......", "........", "........", "........",
                         "........", "........", "........", ".......#"};
const PICTURE DIAGONAL = {"#.......", ".#......", "..#.....", "...#....",
                          "....#...", ".....#..", "......#.", ".......#"};
const PICTURE BAR = {"........", "........", "........", "########",
                     "........", "........", "........", "........"};

C_CHAR_GRID::BITMAP bitmap_of(const PICTURE& picture) {
  C_CHAR_GRID::BITMAP bitmap{};
  for (std::size_t r = 0; r < 8; ++r) {
    for (std::size_t c = 0; c < 8; ++c) {
      if (picture[r][c] == '#') bitmap[r] = static_cast<std::uint8_t>(bitmap[r] | (0x80 >> c));
    }
  }
  return bitmap;
}

struct CHARACTER {
  PICTURE dots;
  std::string text;  // of the window file's encoding
};

// The n-th of a run of GB2312 characters, from U+554A at B0A1.
std::string nth_character(int n) { return {static_cast<char>(0xB0), static_cast<char>(0xA1 + n)}; }

// A table row: the eight bitmap bytes, then the two code bytes.
std::vector<int> row_cells(int row) {
  std::vector<int> cells;
  for (int c = 0; c < 10; ++c) cells.push_back(characters().GetCellValue(row, c));
  return cells;
}
std::vector<int> cells_of(const CHARACTER& c) {
  const C_CHAR_GRID::BITMAP bitmap = bitmap_of(c.dots);
  std::vector<int> cells(bitmap.begin(), bitmap.end());
  cells.push_back(static_cast<unsigned char>(c.text[0]) - 128);
  cells.push_back(static_cast<unsigned char>(c.text[1]) - 128);
  return cells;
}

// The editor over a character table of row 0 and the characters given.
struct CHARS_KIT : FORM_KIT {
  explicit CHARS_KIT(const std::vector<CHARACTER>& stored = {}, const std::string& language = "en")
      : FORM_KIT(language, 15) {
    EXPECT_EQ(characters().GetRowCount(), 0);
    EXPECT_EQ(characters().AppendRow(), 1);  // row 0 stands for no character
    for (const CHARACTER& c : stored) Store(c);
    characters().SetCurrent(0);
  }
  static void Store(const CHARACTER& c) {
    ASSERT_EQ(characters().AppendRow(), 1);
    const std::vector<int> cells = cells_of(c);
    C_SDEF_CHAR_TABLE::PATTERN pattern{};
    std::copy(cells.begin(), cells.begin() + 8, pattern.begin());
    characters().SetCurrentRow(pattern, {cells[8], cells[9]});
  }

  C_SDEF_CHAR_WINDOW* OpenEditor() {
    editor = new C_SDEF_CHAR_WINDOW(W_SDEF_CHAR, host);
    if (editor->failed) return nullptr;
    kit.Run();
    boxes.shown.clear();
    return editor;
  }
  C_CHAR_GRID& Grid() const { return *editor->Grid(); }
  // A button's command reaching the window; answers the events the window posted meanwhile.
  std::vector<int> Press(int command) {
    kit.wm().Event(UI_EVENT(command));
    std::vector<int> posted = kit.Commands();
    kit.Run();
    return posted;
  }
  bool PressModifies(int command) {
    const std::vector<int> posted = Press(command);
    return std::count(posted.begin(), posted.end(), EVENT_DATA_MODIFIED) > 0;
  }
  // The texts of the boxes shown since the last call.
  std::vector<std::string> Reports() {
    std::vector<std::string> texts;
    for (const SHOWN_BOX& box : boxes.shown) texts.push_back(box.text);
    boxes.shown.clear();
    return texts;
  }
  std::string Shown(const char* id) const { return editor->FindChild(id)->Text(); }
  // The character field, the number of characters and the number of the one shown.
  std::vector<std::string> Fields() const { return {Shown("WFB_CHAR"), Shown("WFP_DATAALL"), Shown("WFP_CURRENT_DATA")}; }
  // Types a character (of the window file's encoding) over the character field.
  void EnterCharacter(const std::string& text) {
    editor->MakeCurrent(editor->FindChild("WFB_CHAR"));
    kit.Run({key(L_END), key(L_BACKSPACE), key(L_BACKSPACE), key(L_BACKSPACE)});
    kit.Type(text);
    ASSERT_EQ(Shown("WFB_CHAR"), text);
  }
  void Draw(const PICTURE& dots) {
    Grid().Unpack(bitmap_of(dots));
    kit.Run();
  }

  // The screen cell of the grid's frame corner: the grid stands under its "Dots:" prompt.
  UI_POSITION Corner() {
    for (int line = 0; line < 40; ++line) {
      const std::size_t at = kit.Line(line).find("Dots:");
      if (at != std::string::npos) return {static_cast<int>(at), line + 1};
    }
    ADD_FAILURE() << "no grid on the screen";
    return {0, 0};
  }
  // The screen cell of a dot (each dot is two cells wide: `half` 0 or 1).
  UI_POSITION DotCell(int row, int column, int half = 0) {
    const UI_POSITION corner = Corner();
    return {corner.column + 1 + 2 * column + half, corner.line + 1 + row};
  }
  // The dots the screen shows ('#' both cells of a dot in reverse video, '?' one of them).
  PICTURE ScreenDots() {
    kit.display->Refresh();
    const UI_CELL_GRID& screen = kit.display->grid;
    PICTURE picture(8, std::string(8, '.'));
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 8; ++c) {
        const UI_POSITION left = DotCell(r, c);
        const bool a = screen.At(left.column, left.line).attr & ATTR::REVERSE;
        const bool b = screen.At(left.column + 1, left.line).attr & ATTR::REVERSE;
        picture[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = a && b ? '#' : a || b ? '?' : '.';
      }
    }
    return picture;
  }
  // Whether the screen shows the key cursor ("[]") on a dot.
  bool CursorShownAt(int row, int column) {
    kit.display->Refresh();
    const UI_POSITION at = DotCell(row, column);
    return kit.display->grid.At(at.column, at.line).code == '[' && kit.display->grid.At(at.column + 1, at.line).code == ']';
  }

  C_SDEF_CHAR_WINDOW* editor = nullptr;
};

const CHARACTER HAN{CORNERS, cp936("汉")};
const CHARACTER ZI{DIAGONAL, cp936("字")};
const CHARACTER YU{BAR, cp936("语")};

}  // namespace

// --- browsing ----------------------------------------------------------------------------------

// A table of row 0 alone has no character to go to, to change or to delete.
TEST(SdefChar, ATableWithoutCharactersHasNothingToBrowseChangeOrDelete) {
  struct CASE {
    int command;
    std::string report;
  } cases[] = {
      {CMD_NEXT_PERSONALITY, message(MSG_TABLE_FULL)},
      {CMD_PREVIOUS_PERSONALITY, message(MSG_CANNOT_DELETE)},
      {CMD_DELETE_ROW, NOT_DELETED},
      {CMD_MODIFY_CHARACTER, NOT_FOUND},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.command);
    CHARS_KIT forms;
    ASSERT_NE(forms.OpenEditor(), nullptr);
    EXPECT_EQ(forms.Fields(), (std::vector<std::string>{"", "0", ""}));
    EXPECT_FALSE(forms.PressModifies(c.command));
    EXPECT_EQ(forms.Reports(), std::vector<std::string>{c.report});
    EXPECT_EQ(characters().GetRowCount(), 1);
    EXPECT_EQ(characters().GetCurrent(), 0);
    EXPECT_EQ(forms.Fields(), (std::vector<std::string>{"", "0", ""}));
  }
}

// Next and previous walk the characters, showing each one's dots and itself, and stop at either
// end with a message.
TEST(SdefChar, NextAndPreviousShowTheCharacters) {
  CHARS_KIT forms({HAN, ZI});
  ASSERT_NE(forms.OpenEditor(), nullptr);
  EXPECT_EQ(forms.Fields(), (std::vector<std::string>{"", "2", ""}));
  EXPECT_EQ(forms.ScreenDots(), NO_DOTS_DRAWN);
  struct STEP {
    int command;
    std::vector<std::string> reports;
    const CHARACTER& shown;
    const char* number;
  } steps[] = {
      {CMD_NEXT_PERSONALITY, {}, HAN, "1"},
      {CMD_NEXT_PERSONALITY, {}, ZI, "2"},
      {CMD_NEXT_PERSONALITY, {message(MSG_TABLE_FULL)}, ZI, "2"},
      {CMD_PREVIOUS_PERSONALITY, {}, HAN, "1"},
      {CMD_PREVIOUS_PERSONALITY, {message(MSG_CANNOT_DELETE)}, HAN, "1"},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const STEP& s = steps[i];
    SCOPED_TRACE(i);
    EXPECT_FALSE(forms.PressModifies(s.command));
    EXPECT_EQ(forms.Reports(), s.reports);
    EXPECT_EQ(forms.Fields(), (std::vector<std::string>{s.shown.text, "2", s.number}));
    EXPECT_EQ(forms.ScreenDots(), s.shown.dots);
    EXPECT_EQ(characters().GetCurrent(), std::stoi(s.number));
  }
}

// Clear empties the grid and the character and shows none; the table keeps its rows, and next
// starts again from the first character.
TEST(SdefChar, ClearShowsNoCharacter) {
  CHARS_KIT forms({HAN, ZI});
  ASSERT_NE(forms.OpenEditor(), nullptr);
  forms.Press(CMD_NEXT_PERSONALITY);
  forms.Press(CMD_NEXT_PERSONALITY);
  ASSERT_EQ(forms.ScreenDots(), ZI.dots);
  EXPECT_FALSE(forms.PressModifies(CMD_CLEAR_CHARACTER));
  EXPECT_EQ(forms.Fields(), (std::vector<std::string>{"", "2", ""}));
  EXPECT_EQ(forms.ScreenDots(), NO_DOTS_DRAWN);
  EXPECT_EQ(characters().GetCurrent(), 0);
  EXPECT_EQ(row_cells(2), cells_of(ZI));
  forms.Press(CMD_NEXT_PERSONALITY);
  EXPECT_EQ(forms.Fields(), (std::vector<std::string>{HAN.text, "2", "1"}));
  EXPECT_EQ(forms.Reports(), std::vector<std::string>{});
}

// --- saving ------------------------------------------------------------------------------------

// A drawn and typed character goes into a new row, as its bitmap and its code bytes less 128;
// it becomes the current one and the data counts as modified.
TEST(SdefChar, SaveStoresTheDrawnCharacterInANewRow) {
  struct CASE {
    const char* language;
    const char* report;  // UTF-8
  } cases[] = {
      {"en", "Save the Self-Defined Character Successfully!"},
      {"ch", "自定义汉字已保存！"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.language);
    CHARS_KIT forms({HAN}, c.language);
    ASSERT_NE(forms.OpenEditor(), nullptr);
    forms.Draw(ZI.dots);
    forms.EnterCharacter(ZI.text);
    EXPECT_TRUE(forms.PressModifies(CMD_INSERT_ROW_AT));
    EXPECT_EQ(forms.Reports(), std::vector<std::string>{cp936(c.report)});
    ASSERT_EQ(characters().GetRowCount(), 3);
    EXPECT_EQ(row_cells(2), cells_of(ZI));
    EXPECT_EQ(row_cells(2), (std::vector<int>{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01, 0xD7 - 128, 0xD6 - 128}));
    EXPECT_EQ(row_cells(1), cells_of(HAN));
    EXPECT_EQ(characters().GetCurrent(), 2);
    EXPECT_EQ(forms.Fields(), (std::vector<std::string>{ZI.text, "2", "2"}));
  }
}

// The table holds row 0 and at most 50 characters: the fiftieth saves, the next gives message
// 114.
TEST(SdefChar, TheFiftiethCharacterIsTheLastThatSaves) {
  std::vector<CHARACTER> stored;
  for (int n = 0; n < 49; ++n) stored.push_back({CORNERS, nth_character(n)});
  CHARS_KIT forms(stored);
  ASSERT_NE(forms.OpenEditor(), nullptr);
  EXPECT_EQ(forms.Shown("WFP_DATAALL"), "49");
  forms.Draw(BAR);
  forms.EnterCharacter(nth_character(49));
  EXPECT_TRUE(forms.PressModifies(CMD_INSERT_ROW_AT));
  EXPECT_EQ(forms.Reports(), std::vector<std::string>{SAVED});
  EXPECT_EQ(characters().GetRowCount(), 51);
  EXPECT_EQ(row_cells(50), cells_of({BAR, nth_character(49)}));
  EXPECT_EQ(forms.Fields(), (std::vector<std::string>{nth_character(49), "50", "50"}));
  forms.EnterCharacter(nth_character(50));
  EXPECT_FALSE(forms.PressModifies(CMD_INSERT_ROW_AT));
  EXPECT_EQ(forms.Reports(), std::vector<std::string>{message(MSG_TABLE_FULL)});
  EXPECT_EQ(characters().GetRowCount(), 51);
}

// What save refuses: nothing changes in the table and the data stays unmodified.
TEST(SdefChar, SaveRefusesAnEmptyGridAForeignCharacterAndADuplicate) {
  struct CASE {
    const char* what;
    PICTURE dots;
    std::string character;
    std::string report;
  } cases[] = {
      {"no dots", NO_DOTS_DRAWN, ZI.text, NOTHING_TO_SAVE},
      {"a character outside GB2312", BAR, cp936("丂"), NOT_CHINESE},
      {"a letter", BAR, "A", NOT_CHINESE},
      {"two letters", BAR, "AB", NOT_CHINESE},
      {"a character already stored", BAR, HAN.text, ALREADY_THERE},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    CHARS_KIT forms({HAN});
    ASSERT_NE(forms.OpenEditor(), nullptr);
    forms.Draw(c.dots);
    forms.EnterCharacter(c.character);
    EXPECT_FALSE(forms.PressModifies(CMD_INSERT_ROW_AT));
    EXPECT_EQ(forms.Reports(), std::vector<std::string>{c.report});
    EXPECT_EQ(characters().GetRowCount(), 2);
    EXPECT_EQ(row_cells(1), cells_of(HAN));
    EXPECT_EQ(forms.Shown("WFP_DATAALL"), "1");
  }
}

// --- changing ----------------------------------------------------------------------------------

// Modify finds the typed character in the table and gives it the grid's dots.
TEST(SdefChar, ModifyGivesAStoredCharacterTheDrawnDots) {
  struct CASE {
    const char* what;
    PICTURE dots;
    std::string character;
    std::string report;
    bool changed;
  } cases[] = {
      {"the second character", BAR, ZI.text, MODIFIED, true},
      {"a character not stored", BAR, cp936("电"), NOT_FOUND, false},
      {"a character outside GB2312", BAR, cp936("丂"), NOT_FOUND, false},
      {"no dots", NO_DOTS_DRAWN, ZI.text, NO_DOTS, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    CHARS_KIT forms({HAN, ZI, YU});
    ASSERT_NE(forms.OpenEditor(), nullptr);
    forms.Draw(c.dots);
    forms.EnterCharacter(c.character);
    EXPECT_EQ(forms.PressModifies(CMD_MODIFY_CHARACTER), c.changed);
    EXPECT_EQ(forms.Reports(), std::vector<std::string>{c.report});
    EXPECT_EQ(characters().GetRowCount(), 4);
    EXPECT_EQ(row_cells(1), cells_of(HAN));
    EXPECT_EQ(row_cells(2), cells_of(c.changed ? CHARACTER{BAR, ZI.text} : ZI));
    EXPECT_EQ(row_cells(3), cells_of(YU));
    EXPECT_EQ(characters().GetCurrent(), c.changed ? 2 : 0);
    EXPECT_EQ(forms.Shown("WFP_CURRENT_DATA"), c.changed ? "2" : "");
  }
}

// --- deleting ----------------------------------------------------------------------------------

// Delete takes the current character away and shows a neighbour: the next one when the first
// went, else the one before; none when the last character went.
TEST(SdefChar, DeleteShowsANeighbourOfTheDeletedCharacter) {
  const CHARACTER none{NO_DOTS_DRAWN, ""};
  struct CASE {
    const char* what;
    std::vector<CHARACTER> stored;
    int current;  // reached by next
    std::vector<CHARACTER> left;
    int shown;  // 0: none
  } cases[] = {
      {"the first of three", {HAN, ZI, YU}, 1, {ZI, YU}, 1},
      {"the second of three", {HAN, ZI, YU}, 2, {HAN, YU}, 1},
      {"the last of three", {HAN, ZI, YU}, 3, {HAN, ZI}, 2},
      {"the only one", {HAN}, 1, {}, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    CHARS_KIT forms(c.stored);
    ASSERT_NE(forms.OpenEditor(), nullptr);
    for (int i = 0; i < c.current; ++i) forms.Press(CMD_NEXT_PERSONALITY);
    EXPECT_TRUE(forms.PressModifies(CMD_DELETE_ROW));
    EXPECT_EQ(forms.Reports(), std::vector<std::string>{DELETED});
    ASSERT_EQ(characters().GetRowCount(), static_cast<int>(c.left.size()) + 1);
    for (std::size_t r = 0; r < c.left.size(); ++r) EXPECT_EQ(row_cells(static_cast<int>(r) + 1), cells_of(c.left[r]));
    EXPECT_EQ(characters().GetCurrent(), c.shown);
    const CHARACTER& shown = c.shown ? c.left[static_cast<std::size_t>(c.shown - 1)] : none;
    EXPECT_EQ(forms.Fields(), (std::vector<std::string>{shown.text, std::to_string(c.left.size()),
                                                        c.shown ? std::to_string(c.shown) : ""}));
    EXPECT_EQ(forms.ScreenDots(), shown.dots);
  }
}

// Without a current character (none shown yet, or after clear) nothing is deleted.
TEST(SdefChar, DeleteWithoutACurrentCharacterFails) {
  CHARS_KIT forms({HAN, ZI});
  ASSERT_NE(forms.OpenEditor(), nullptr);
  forms.Press(CMD_NEXT_PERSONALITY);
  forms.Press(CMD_CLEAR_CHARACTER);
  EXPECT_FALSE(forms.PressModifies(CMD_DELETE_ROW));
  EXPECT_EQ(forms.Reports(), std::vector<std::string>{NOT_DELETED});
  EXPECT_EQ(characters().GetRowCount(), 3);
}

// --- the grid ----------------------------------------------------------------------------------

TEST(CharGrid, PackAndUnpackKeepByteRAsDotRowRWithBit7Leftmost) {
  const C_CHAR_GRID::BITMAP bitmaps[] = {
      {0, 0, 0, 0, 0, 0, 0, 0},
      {0x80, 0, 0, 0, 0, 0, 0, 0x01},
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
      {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
      {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
      {0x3C, 0x42, 0x81, 0x00, 0x18, 0xE7, 0x7E, 0x0F},
  };
  C_CHAR_GRID grid(0, 0);
  for (const C_CHAR_GRID::BITMAP& bitmap : bitmaps) {
    SCOPED_TRACE(testing::Message() << std::hex << int(bitmap[0]) << "," << int(bitmap[1]));
    grid.Unpack(bitmap);
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 8; ++c) EXPECT_EQ(grid.Cell(r, c), ((bitmap[static_cast<std::size_t>(r)] >> (7 - c)) & 1) != 0) << r << "," << c;
    }
    C_CHAR_GRID::BITMAP packed{};
    packed.fill(0x5A);
    grid.Pack(packed);
    EXPECT_EQ(packed, bitmap);
  }
  grid.Clear();
  C_CHAR_GRID::BITMAP packed{};
  packed.fill(0x5A);
  grid.Pack(packed);
  EXPECT_EQ(packed, C_CHAR_GRID::BITMAP{});
}

TEST(CharGrid, IntPower) {
  struct CASE {
    long base;
    int exponent;
    long power;
  } cases[] = {{2, 0, 1}, {2, 1, 2}, {2, 7, 128}, {10, 3, 1000}, {-2, 3, -8}, {5, -1, 1}};
  for (const CASE& c : cases) EXPECT_EQ(int_power(c.base, c.exponent), c.power) << c.base << "^" << c.exponent;
}

// The grid is the first stop of the window: the arrows move its cursor, which stops at the
// edges, Space sets the dot under it (a set dot stays set) and shows it at once, Tab leaves the
// grid.
TEST(CharGrid, KeysMoveTheCursorAndSpaceSetsDots) {
  CHARS_KIT forms;
  ASSERT_NE(forms.OpenEditor(), nullptr);
  C_CHAR_GRID& grid = forms.Grid();
  ASSERT_EQ(forms.editor->FocusObject(), &grid);
  EXPECT_TRUE(forms.CursorShownAt(0, 0));
  const UI_EVENT space = letter(' ');
  struct STEP {
    std::vector<UI_EVENT> keys;
    int row, column;  // of the cursor after them
  } steps[] = {
      {{space}, 0, 0},
      {{key(L_RIGHT), key(L_RIGHT), key(L_RIGHT), key(L_DOWN), key(L_DOWN), space}, 2, 3},
      {{space}, 2, 3},  // a set dot stays set
      {std::vector<UI_EVENT>(5, key(L_UP)), 0, 3},
      {std::vector<UI_EVENT>(9, key(L_LEFT)), 0, 0},
      {std::vector<UI_EVENT>(10, key(L_RIGHT)), 0, 7},
      {std::vector<UI_EVENT>(10, key(L_DOWN)), 7, 7},
      {{space, key(L_LEFT), key(L_UP)}, 6, 6},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    forms.kit.display->input.insert(forms.kit.display->input.end(), steps[i].keys.begin(), steps[i].keys.end());
    forms.kit.Run();
    EXPECT_EQ(grid.CursorRow(), steps[i].row);
    EXPECT_EQ(grid.CursorColumn(), steps[i].column);
    EXPECT_TRUE(forms.CursorShownAt(steps[i].row, steps[i].column));
    EXPECT_EQ(forms.editor->FocusObject(), &grid);
    // The screen shows every dot the grid holds, the one just set under the cursor included.
    PICTURE held(8, std::string(8, '.'));
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 8; ++c) {
        if (grid.Cell(r, c)) held[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '#';
      }
    }
    EXPECT_EQ(forms.ScreenDots(), held);
  }
  // Leaving the grid hides the cursor and shows the dots under it.
  forms.kit.Run({key(L_NEXT)});
  EXPECT_NE(forms.editor->FocusObject(), &grid);
  EXPECT_EQ(forms.ScreenDots(), (PICTURE{"#.......", "........", "...#....", "........",
                                          "........", "........", "........", ".......#"}));
  C_CHAR_GRID::BITMAP bitmap{};
  grid.Pack(bitmap);
  EXPECT_EQ(bitmap, (C_CHAR_GRID::BITMAP{0x80, 0, 0x10, 0, 0, 0, 0, 0x01}));
  // Space outside the grid sets nothing.
  forms.kit.Run({space});
  grid.Pack(bitmap);
  EXPECT_EQ(bitmap, (C_CHAR_GRID::BITMAP{0x80, 0, 0x10, 0, 0, 0, 0, 0x01}));
}

// A press sets the dot under the pointer, a drag every dot it passes over (either cell of a dot);
// the frame and a press on a set dot change nothing: the mouse never clears.
TEST(CharGrid, TheMouseSetsTheDotsItPassesOver) {
  CHARS_KIT forms;
  ASSERT_NE(forms.OpenEditor(), nullptr);
  const auto at = [&](int row, int column, int half, int type) {
    const UI_POSITION cell = forms.DotCell(row, column, half);
    return click(cell.column, cell.line, type);
  };
  const UI_POSITION corner = forms.Corner();
  forms.kit.Run({at(1, 1, 0, L_BEGIN_SELECT), at(1, 2, 1, L_CONTINUE_SELECT), at(1, 3, 0, L_CONTINUE_SELECT),
                 at(2, 3, 1, L_CONTINUE_SELECT), at(3, 3, 0, L_CONTINUE_SELECT), at(3, 3, 0, L_END_SELECT)});
  const PICTURE drawn = {"........", ".###....", "...#....", "...#....",
                         "........", "........", "........", "........"};
  EXPECT_EQ(forms.ScreenDots(), drawn);
  // A second stroke over set dots, and presses on the frame and beside the grid.
  forms.kit.Run({at(1, 1, 1, L_BEGIN_SELECT), at(1, 2, 0, L_CONTINUE_SELECT), at(1, 2, 0, L_END_SELECT),
                 click(corner.column, corner.line + 3), click(corner.column + 17, corner.line + 3, L_CONTINUE_SELECT),
                 click(corner.column + 4, corner.line + 9, L_CONTINUE_SELECT)});
  EXPECT_EQ(forms.ScreenDots(), drawn);
  forms.kit.Run({at(7, 0, 1, L_BEGIN_SELECT), at(7, 7, 1, L_CONTINUE_SELECT)});
  C_CHAR_GRID::BITMAP bitmap{};
  forms.Grid().Pack(bitmap);
  EXPECT_EQ(bitmap, (C_CHAR_GRID::BITMAP{0, 0x70, 0x10, 0x10, 0, 0, 0, 0x81}));
  EXPECT_EQ(forms.Grid().CursorRow(), 7);
  EXPECT_EQ(forms.Grid().CursorColumn(), 7);
}

// --- Chinese characters ------------------------------------------------------------------------

TEST(Gb2312Character, OneCharacterOfGb2312IsChinese) {
  struct CASE {
    const char* what;
    std::string text;
    bool chinese;
  } cases[] = {
      {"汉", cp936("汉"), true},
      {"字", cp936("字"), true},
      {"啊, the first of level 1", cp936("啊"), true},
      {"丂, of GBK alone", cp936("丂"), false},
      {"a letter", "A", false},
      {"two letters", "AB", false},
      {"two characters", cp936("汉字"), false},
      {"nothing", "", false},
      {"a lead byte alone", cp936("汉").substr(0, 1), false},
  };
  for (const CASE& c : cases) EXPECT_EQ(ui_gb2312_character(c.text), c.chinese) << c.what;
}
