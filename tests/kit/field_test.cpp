// String and number fields: keys in, the field's cells, its text, its caret and its value out.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kit/error_system.h"
#include "kit/number_field.h"
#include "kit/string_field.h"
#include "kit/terminal_display.h"
#include "kit_fixture.h"
#include "support/format_characters.h"
#include "support/utf8_locale.h"

namespace {

// The cells of a line from a column, as UTF-8 (a double-width character once), spaces kept.
std::string cells(const UI_CELL_GRID& grid, int line, int left, int width) {
  std::string out;
  for (int column = left; column < left + width; ++column) {
    const UI_CELL& cell = grid.At(column, line);
    if (cell.continuation) continue;
    const UI_GLYPH glyph = ui_glyph(cell.glyph);
    if (glyph[0] == 0) ui_append_utf8(out, ui_code_to_char(cell.code));
    for (char32_t c : glyph) {
      if (c != 0) ui_append_utf8(out, c);
    }
  }
  return out;
}

// Typed text, then keys, as input events.
std::vector<UI_EVENT> input(const std::string& typed, std::initializer_list<int> keys = {}) {
  std::vector<UI_EVENT> events;
  const std::string text = cp936(typed);
  for (std::size_t i = 0; i < text.size();) {
    const UI_CHAR c = ui_char_at(text, i);
    UI_EVENT event(E_KEY);
    event.key = c.code;
    events.push_back(event);
    i += static_cast<std::size_t>(c.bytes);
  }
  for (int type : keys) events.push_back(key(type));
  return events;
}

// A window holding one field of a class at column 1, line 1 of the screen.
struct FIELD_KIT : HEADLESS_KIT {
  FIELD_KIT(int class_number, int width, long value, const std::string& range = "") {
    OBJECT_RECORD w = test_object(ID::WINDOW, "W_FIELD", "", 0, 0, 39, 4);
    OBJECT_RECORD f = test_object(class_number, "WFI_FIELD", "", 0, 0, width - 1, 0);
    f.value = static_cast<std::int32_t>(value);
    f.extra = range;
    w.children.push_back(f);
    window = Open(w);
    field = window->FindChild("WFI_FIELD");
    this->width = width;
  }
  void Feed(const std::vector<UI_EVENT>& events) {
    display->input.insert(display->input.end(), events.begin(), events.end());
    Run();
  }
  std::string Shown() { return (Line(1), cells(display->grid, 1, 1, width)); }
  int CaretCell() const { return display->grid.CaretVisible() ? display->grid.Caret().column - 1 : -1; }
  UIW_WINDOW* window;
  UI_WINDOW_OBJECT* field;
  int width;
};

// An error reporter that keeps the texts it is given.
class C_KEPT_ERRORS : public UI_ERROR_SYSTEM {
 public:
  bool Present(const std::string&, const std::string& text, bool, bool) override {
    texts.push_back(ui_to_utf8(text));
    return true;
  }
  std::vector<std::string> texts;
};

}  // namespace

TEST(KitStringField, KeysEditTheBufferAndTheFieldScrolls) {
  struct CASE {
    const char* name;
    int width, max_length;
    std::vector<UI_EVENT> keys;
    const char* shown;  // the field's cells
    const char* text;
    int caret;          // cell of the caret in the field
  } cases[] = {
      {"typed", 6, 10, input("abc"), "abc   ", "abc", 3},
      {"scrolled past its width", 6, 10, input("abcdefgh"), "defgh ", "abcdefgh", 5},
      {"scrolled back by Home", 6, 10, input("abcdefgh", {L_HOME}), "abcdef", "abcdefgh", 0},
      {"End", 6, 10, input("abcdefgh", {L_HOME, L_END}), "defgh ", "abcdefgh", 5},
      {"maximum length", 6, 4, input("abcdef"), "abcd  ", "abcd", 4},
      {"overwrite after Insert", 6, 10, input("abc", {L_HOME, L_INSERT}), "abc   ", "abc", 0},
      {"backspace", 6, 10, input("abc", {L_LEFT, L_BACKSPACE}), "ac    ", "ac", 1},
      {"delete", 6, 10, input("abc", {L_HOME, L_DELETE}), "bc    ", "bc", 0},
      {"double-byte characters", 6, 10, input("电台"), "电台  ", "电台", 4},
      {"a double-byte character over the maximum", 6, 3, input("电台"), "电    ", "电", 2},
      {"caret steps over a whole character", 6, 10, input("电台", {L_LEFT}), "电台  ", "电台", 2},
      {"backspace takes a whole character", 6, 10, input("a电", {L_BACKSPACE}), "a     ", "a", 1},
      {"scrolled past a double-byte character", 4, 10, input("a电台"), "台  ", "a电台", 2},
      {"cut at the edge shows a space", 4, 10, input("a电台", {L_HOME}), "a电 ", "a电台", 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    FIELD_KIT kit(ID::STRING, c.width, c.max_length);
    kit.Feed(c.keys);
    EXPECT_EQ(kit.Shown(), c.shown);
    EXPECT_EQ(ui_to_utf8(kit.field->Text()), c.text);
    EXPECT_EQ(kit.CaretCell(), c.caret);
  }
  // Overwriting a double-byte character with a letter replaces the whole character.
  FIELD_KIT kit(ID::STRING, 6, 10);
  kit.Feed(input("电台", {L_HOME, L_INSERT}));
  kit.Feed(input("x"));
  EXPECT_EQ(ui_to_utf8(kit.field->Text()), "x台");
}

// Quotation marks and the like that the terminal draws one cell wide take one cell in a field: the
// caret, the scrolling, the cut at the field's edge and a click all count them so.
TEST(KitStringField, MarksTheTerminalDrawsNarrowTakeOneCell) {
  C_UTF8_LOCALE locale;
  ASSERT_TRUE(locale.Ok());
  struct CASE {
    const char* name;
    int width;
    std::vector<UI_EVENT> keys;
    const char* shown;  // the field's cells
    const char* text;
    int caret;          // cell of the caret in the field
  } cases[] = {
      {"typed", 8, input("“电台”"), "“电台”  ", "“电台”", 6},
      {"caret back over the closing mark", 8, input("“电台”", {L_LEFT}), "“电台”  ", "“电台”", 5},
      {"caret back over a Chinese character", 8, input("“电台”", {L_LEFT, L_LEFT}), "“电台”  ", "“电台”", 3},
      {"Delete takes the mark alone", 8, input("“电台”", {L_HOME, L_DELETE}), "电台”   ", "电台”", 0},
      {"scrolled past its width", 6, input("“电台”ab"), "台”ab ", "“电台”ab", 5},
      {"scrolled back by Home", 6, input("“电台”ab", {L_HOME}), "“电台”", "“电台”ab", 0},
      {"cut at the edge shows a space", 5, input("a“电台", {L_HOME}), "a“电 ", "a“电台", 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    FIELD_KIT kit(ID::STRING, c.width, 20);
    kit.Feed(c.keys);
    EXPECT_EQ(kit.Shown(), c.shown);
    EXPECT_EQ(ui_to_utf8(kit.field->Text()), c.text);
    EXPECT_EQ(kit.CaretCell(), c.caret);
  }
  // A click puts the caret before the character under the pointer: either half of a Chinese
  // character, or the one cell of a mark.
  const struct {
    int cell, caret;
  } clicks[] = {{0, 0}, {1, 1}, {2, 1}, {4, 3}, {5, 5}, {6, 6}, {7, 7}, {9, 8}};
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.cell);
    FIELD_KIT kit(ID::STRING, 10, 20);
    kit.Feed(input("“电台”ab"));
    kit.Feed({click(1 + c.cell, 1)});
    EXPECT_EQ(kit.CaretCell(), c.caret);
  }
}

TEST(KitStringField, AFieldOfSystemTextTakesAnyCharacterAndEditsByShownCharacters) {
  C_UTF8_LOCALE locale;
  ASSERT_TRUE(locale.Ok());
  struct CASE {
    const char* name;
    bool system;
    std::vector<UI_EVENT> keys;
    const char* shown;  // the field's cells
    const char* text;   // its bytes, as they are
    int caret;
  } cases[] = {
      {"Greek", true, typed_utf8("Ελλάδα.net"), "Ελλάδα.net  ", "Ελλάδα.net", 10},
      {"Polish", true, typed_utf8("Łódź.net"), "Łódź.net    ", "Łódź.net", 8},
      {"Thai, a mark on its character", true, typed_utf8("น้ำ.net"), "น้ำ.net      ", "น้ำ.net", 6},
      {"caret over a character with its mark", true, typed_utf8("น้ำ", {L_LEFT, L_LEFT}), "น้ำ          ", "น้ำ", 0},
      {"backspace takes the mark with it", true, typed_utf8("aน้", {L_BACKSPACE}), "a           ", "a", 1},
      {"delete over a double-width character", true, typed_utf8("中文", {L_HOME, L_DELETE}), "文          ", "文", 0},
      {"scrolled by cells", true, typed_utf8("Łódź中文αβγδ"), "ódź中文αβγδ ", "Łódź中文αβγδ", 11},
      {"window file's encoding refuses what it lacks", false, typed_utf8("aŁ中"), "a中         ", "a中", 3},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    FIELD_KIT kit(ID::STRING, 12, 40);
    kit.field->systemText = c.system;
    kit.Feed(c.keys);
    EXPECT_EQ(kit.Shown(), c.shown);
    EXPECT_EQ(c.system ? kit.field->Text() : ui_to_utf8(kit.field->Text()), c.text);
    EXPECT_EQ(kit.CaretCell(), c.caret);
  }
  // Bytes that are no UTF-8 show as '?' and stay as they are; the caret steps over each.
  FIELD_KIT kit(ID::STRING, 12, 40);
  kit.field->systemText = true;
  kit.field->SetText("a\xFF\xC3z");
  kit.Feed({key(L_HOME), key(L_RIGHT), key(L_DELETE)});
  EXPECT_EQ(kit.Shown(), "a?z         ");
  EXPECT_EQ(kit.field->Text(), "a\xC3z");
  EXPECT_EQ(kit.CaretCell(), 1);
}

// Format characters (the bidirectional controls and the like) typed into a field of system text
// are kept as they are, each one cell shown as '?' that the caret steps over and Backspace takes
// alone, never a mark on the character before it; a field of the window file's encoding refuses
// them. Neither lets one reach the screen.
TEST(KitStringField, FormatCharactersShowAsQuestionMarksAndNeverReachTheScreen) {
  C_UTF8_LOCALE locale;
  ASSERT_TRUE(locale.Ok());
  for (const FORMAT_CHARACTER& c : format_characters()) {
    SCOPED_TRACE(c.name);
    const std::string typed = "a" + c.Utf8() + "b";
    for (const bool system : {true, false}) {
      SCOPED_TRACE(system ? "system text" : "window file's encoding");
      FIELD_KIT kit(ID::STRING, 12, 40);
      kit.field->systemText = system;
      kit.Feed(typed_utf8(typed, {L_LEFT}));
      EXPECT_EQ(kit.Shown(), system ? "a?b         " : "ab          ");
      EXPECT_EQ(kit.field->Text(), system ? typed : "ab");
      EXPECT_EQ(kit.CaretCell(), system ? 2 : 1);
      EXPECT_EQ(format_character_in(kit.display->grid.Dump()), nullptr);
      kit.Feed({key(L_BACKSPACE)});
      EXPECT_EQ(kit.field->Text(), system ? "ab" : "b");
    }
  }
}

TEST(KitStringField, AKeystrokeDamagesOnlyTheFieldsCells) {
  FIELD_KIT kit(ID::STRING, 6, 10);
  kit.Shown();
  kit.display->grid.ClearDamage();
  kit.Feed(input("x"));
  for (int line = 0; line < kit.display->Lines(); ++line) {
    if (line == 1) continue;
    EXPECT_FALSE(kit.display->grid.Damaged(line)) << line;
  }
  EXPECT_GE(kit.display->grid.DamageLeft(1), 1);
  EXPECT_LE(kit.display->grid.DamageRight(1), 6);
}

// A number field keeps every key as it was typed, but for the decimal comma of a decimal field,
// which it shows as the point: an entry that is no number of its kind is refused when it is
// taken, never read as the number its digits alone would make.
TEST(KitNumberField, EntryIsKeptAsTypedAndCheckedAgainstItsRange) {
  struct CASE {
    const char* name;
    int class_number;
    const char* range;
    const char* typed;
    const char* text;  // what the field took
    int validate;
  } cases[] = {
      {"integer", ID::INTEGER, "0..255", "12", "12", NMI_OK},
      {"a letter in an integer", ID::INTEGER, "0..255", "12a", "12a", NMI_INVALID},
      {"integer above the range", ID::INTEGER, "0..255", "256", "256", NMI_OUT_OF_RANGE},
      {"a minus sign only in front", ID::INTEGER, "-10..10,20..30", "-5-", "-5-", NMI_INVALID},
      {"between two intervals", ID::INTEGER, "-10..10,20..30", "15", "15", NMI_OUT_OF_RANGE},
      {"open interval", ID::INTEGER, "100..", "99999", "99999", NMI_OK},
      {"nothing entered", ID::INTEGER, "", "", "", NMI_INVALID},
      {"a decimal comma in an integer", ID::INTEGER, "0..255", "1,5", "1,5", NMI_INVALID},
      {"a decimal point in an integer", ID::INTEGER, "0..255", "1.5", "1.5", NMI_INVALID},
      {"more digits than a number holds", ID::INTEGER, "", "1234567890123456789012", "1234567890123456789012",
       NMI_INVALID},
      {"real", ID::REAL, "0..10", "1.5", "1.5", NMI_OK},
      {"real with a decimal comma", ID::REAL, "0..10", "0,5", "0.5", NMI_OK},
      {"real with two decimal signs", ID::REAL, "0..10", "1,2.5", "1.2.5", NMI_INVALID},
      {"real with two points", ID::REAL, "0..10", "1.5.2", "1.5.2", NMI_INVALID},
      {"real above the range", ID::REAL, "0..10", "10.01", "10.01", NMI_OUT_OF_RANGE},
      {"big number", ID::BIGNUM, "136..174", "146.0125", "146.0125", NMI_OK},
      {"big number with a decimal comma", ID::BIGNUM, "136..174", "146,0125", "146.0125", NMI_OK},
      {"time as minutes and seconds", ID::TIME, "0:00..10:00", "5:30", "5:30", NMI_OK},
      {"time above the range", ID::TIME, "0:00..10:00", "10:01", "10:01", NMI_OUT_OF_RANGE},
      {"seconds past 59", ID::TIME, "", "5:75", "5:75", NMI_INVALID},
      {"a letter in a time", ID::TIME, "", "1x:2", "1x:2", NMI_INVALID},
      {"a decimal comma in a time", ID::TIME, "", "1,5", "1,5", NMI_INVALID},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    FIELD_KIT kit(c.class_number, 12, 0, c.range);
    kit.Feed({key(L_HOME), key(L_END)});
    for (int i = 0; i < 24; ++i) kit.Feed({key(L_BACKSPACE)});
    kit.Feed(input(c.typed));
    EXPECT_EQ(kit.field->Text(), c.text);
    EXPECT_EQ(kit.field->Validate(false), c.validate);
  }
  // A character the window file's encoding has no form of ('\u00BD') is no number either.
  FIELD_KIT kit(ID::INTEGER, 12, 1, "0..255");
  kit.Feed({key(L_END)});
  UI_EVENT half(E_KEY);
  half.character = 0xBD;
  kit.Feed({half});
  EXPECT_EQ(kit.field->Text(), "1?");
  EXPECT_EQ(kit.field->Validate(false), NMI_INVALID);
}

TEST(KitNumberField, ValuesAndStepsByKind) {
  FIELD_KIT integer(ID::INTEGER, 8, 254, "0..255");
  EXPECT_EQ(integer.field->Text(), "254");
  long value = 0;
  integer.field->Information(I_GET_VALUE, &value);
  EXPECT_EQ(value, 254);
  integer.field->Information(I_INCREMENT, nullptr);
  integer.field->Information(I_INCREMENT, nullptr);  // kept inside the range
  EXPECT_EQ(integer.field->Value(), 255);
  value = 7;
  integer.field->Information(I_SET_VALUE, &value);
  EXPECT_EQ(integer.Shown(), "7       ");

  FIELD_KIT real(ID::REAL, 12, 0);
  double number = 0.125;
  real.field->Information(I_SET_VALUE, &number);
  EXPECT_EQ(real.field->Text(), "0.125");
  number = 0;
  real.field->Information(I_GET_VALUE, &number);
  EXPECT_DOUBLE_EQ(number, 0.125);

  FIELD_KIT time(ID::TIME, 9, 0);
  value = 330;
  time.field->Information(I_SET_VALUE, &value);
  EXPECT_EQ(time.field->Text(), "05:30");
  time.field->SetValue(3 * 3600 + 4);  // hours show from one hour on
  EXPECT_EQ(time.field->Text(), "3:00:04");
  const UI_TIME t = static_cast<UIW_TIME*>(time.field)->Time();
  EXPECT_EQ(t.hour * 10000 + t.minute * 100 + t.second, 30004);
  time.field->Information(I_DECREMENT, nullptr);
  EXPECT_EQ(time.field->Value(), 3 * 3600 + 3);
}

TEST(KitNumberField, ARefusedEntryIsReportedThroughTheErrorReporter) {
  C_KEPT_ERRORS reporter;
  FIELD_KIT kit(ID::INTEGER, 8, 300, "0..255");
  EXPECT_EQ(kit.field->Validate(false), NMI_OUT_OF_RANGE);
  EXPECT_TRUE(reporter.texts.empty());
  EXPECT_EQ(kit.field->Validate(true), NMI_OUT_OF_RANGE);
  ASSERT_EQ(reporter.texts.size(), 1u);
  EXPECT_NE(reporter.texts[0].find("0..255"), std::string::npos);
  ui_set_language("ch");  // the kit's own texts follow the kit's language
  kit.field->Validate(true);
  ASSERT_EQ(reporter.texts.size(), 2u);
  EXPECT_NE(reporter.texts[1].find("\xE8\x8C\x83\xE5\x9B\xB4"), std::string::npos);  // 范围
}
