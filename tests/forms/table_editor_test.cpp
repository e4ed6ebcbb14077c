// The table field editor on its forms: the column kinds entered, refused and shown with their
// ranges, the row numbers, the five-digit lookup's fixed columns, the printed table; and the table
// layouts of the window files in both languages.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "forms/field_dictionary.h"
#include "forms/frequency_text.h"
#include "forms/scalar_editors.h"
#include "forms/form_fixture.h"
#include "forms/table_editor.h"
#include "forms/table_widget.h"
#include "kit/button.h"
#include "kit/international.h"
#include "kit/table.h"
#include "params/param.h"
#include "params/status.h"
#include "params/table_param.h"
#include "services/command_numbers.h"
#include "services/config.h"
#include "services/message_numbers.h"

namespace {

C_TABLE_PARAM& table_item(int field) { return *find_field_by_number(field).edit_item->AsTable(); }

UIW_TABLE* widget_of(int field) { return dynamic_cast<UIW_TABLE*>(find_field_by_number(field).bound_object); }

// Gives the table at least `rows` rows in both documents.
void give_rows(int field, int rows) {
  C_TABLE_PARAM& table = table_item(field);
  while (table.GetRowCount() < rows) ASSERT_EQ(table.InsertRow(-1), 1);
  reference_codeplug = edit_codeplug;
}

std::string prompt_text(const char* id, C_DATA_WINDOW* form) {
  const UI_WINDOW_OBJECT* prompt = form->FindChild(id);
  return prompt ? prompt->Text() : "(none)";
}

}  // namespace

// A column entered as the user does: the cell focused, its text replaced, the focus moved on.
TEST(TableEditor, EachColumnKindIsConvertedTestedAndStoredOrRefused) {
  struct CASE {
    const char* what;
    int window, table, column;
    const char* typed;
    int stored;  // the cell afterwards
    std::vector<int> messages;
    const char* shown;  // the column widget afterwards
    std::vector<std::string> range;
    const char* report = "";  // the line a refusal adds
    bool group_row = false;   // the row is one of a group
  };
  const std::vector<CASE> cases = {
      {"a quarter second key delay", W_DEDICATED_CALL_KEY, FIELD::DEDICATED_CALL_NUMBER_TABLE,
       FIELD::DEDICATED_CALL_KEY_DELAY, "2.25", 9, {}, "2.25", {"0.00", "5.00", "0.25"}},
      {"a key delay between quarters", W_DEDICATED_CALL_KEY, FIELD::DEDICATED_CALL_NUMBER_TABLE,
       FIELD::DEDICATED_CALL_KEY_DELAY, "2.3", -1, {MSG_OUT_OF_RANGE}, nullptr, {"0.00", "5.00", "0.25"}, "M311 0.00..5.00/0.25"},
      {"a receive frequency in MHz", W_CHANNEL_FREQUENCY_PLAN, FIELD::CHANNEL_FREQUENCY_PLAN, FIELD::CHANNEL_FREQ_RX,
       "403.0125", 403012500, {}, "403.01250", {"0.00000 MHz", "1000.00000 MHz", "1.25 kHz"}},
      {"a frequency beyond the range", W_CHANNEL_FREQUENCY_PLAN, FIELD::CHANNEL_FREQUENCY_PLAN, FIELD::CHANNEL_FREQ_RX,
       "1500", -1, {MSG_OUT_OF_RANGE}, "403.00000", {"0.00000 MHz", "1000.00000 MHz", "1.25 kHz"},
       "M311 0.00000 MHz..1000.00000 MHz/1.25 kHz"},
      {"a channel number", W_CHANNEL_FREQUENCY_PLAN, FIELD::CHANNEL_FREQUENCY_PLAN, FIELD::CHANNEL_FREQ_CHANNEL,
       "77", 77, {}, "77", {"1", "1023", "1"}},
      {"a channel number out of range", W_CHANNEL_FREQUENCY_PLAN, FIELD::CHANNEL_FREQUENCY_PLAN,
       FIELD::CHANNEL_FREQ_CHANNEL, "2000", -1, {MSG_OUT_OF_RANGE}, nullptr, {"1", "1023", "1"}, "M310 1..1023"},
      {"an emptied channel number", W_CHANNEL_FREQUENCY_PLAN, FIELD::CHANNEL_FREQUENCY_PLAN,
       FIELD::CHANNEL_FREQ_CHANNEL, "", -1, {MSG_OUT_OF_RANGE}, "1", {"1", "1023", "1"}, "M310 1..1023"},
      // The item's range for the row is 200 to 299; the codes of the high block are accepted too,
      // with a warning, and the range shown takes them in.
      {"a routing code of the high block", W_FIVE_DIGIT_LOOKUP, FIELD::FIVE_DIGIT_LOOKUP, FIELD::ROUTING_CODE, "950",
       950, {MSG_ROUTING_CODE_HIGH}, "950", {"200", "998", "1"}},
      // A group row's range is 900 to 998; the codes of the low block are accepted, with a warning.
      {"a routing code of the low block", W_FIVE_DIGIT_LOOKUP, FIELD::FIVE_DIGIT_LOOKUP, FIELD::ROUTING_CODE, "250",
       250, {MSG_ROUTING_CODE_LOW}, "250", {"200", "998", "1"}, "", true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    FORM_KIT forms("en");
    give_rows(c.table, 1);
    if (HasFatalFailure()) return;
    if (c.group_row) {
      table_item(c.table).SetCellValue(1, 0, 0);
      reference_codeplug = edit_codeplug;
    }
    C_DATA_WINDOW* form = forms.Open(c.window);
    ASSERT_NE(form, nullptr);
    UIW_TABLE* widget = widget_of(c.table);
    ASSERT_NE(widget, nullptr);
    widget->SetCurrentRecord(0);
    C_FIELD_INFO& column = find_field_by_number(c.column);
    const int cell = static_cast<int>(column.flags & FIELD_FLAG::COLUMN_MASK);
    const int before = table_item(c.table).GetCellValue(0, cell);
    UI_WINDOW_OBJECT* widget_column = widget->RecordTemplate()->FindChild(std::string("WFI_") + column.name);
    ASSERT_NE(widget_column, nullptr);
    form->MakeCurrent(widget_column);
    forms.kit.Run();
    if (!c.range.empty()) {
      EXPECT_EQ(prompt_text("WFP_MIN", form), c.range[0]);
      EXPECT_EQ(prompt_text("WFP_MAX", form), c.range[1]);
      EXPECT_EQ(prompt_text("WFP_STEP", form), c.range[2]);
      // Each range text is shown whole.
      for (const char* id : {"WFP_MIN", "WFP_MAX", "WFP_STEP"}) {
        const UI_REGION region = form->FindChild(id)->ScreenRegion();
        EXPECT_LE(prompt_text(id, form).size(), static_cast<std::size_t>(region.right - region.left + 1)) << id;
      }
    }
    forms.kit.Run({key(L_END)});
    for (int i = 0; i < 16; ++i) forms.kit.Run({key(L_BACKSPACE)});
    forms.kit.Type(c.typed);
    forms.Messages();
    C_RANGE_AT_REPORT reports(form);
    forms.kit.Run({key(L_NEXT)});
    // A refusal names the column's range, and the range line shows it while the report is up.
    if (c.messages == std::vector<int>{MSG_OUT_OF_RANGE}) {
      ASSERT_EQ(reports.shown.size(), 1u);
      const std::string& text = reports.shown[0].text;
      EXPECT_EQ(text.substr(text.find('\n') + 1), c.report) << text;
      // The report names the refused column.
      const std::string& prompt = find_field_by_number(c.column).prompt;
      EXPECT_FALSE(prompt.empty());
      EXPECT_NE(text.substr(0, text.find('\n')).find(prompt), std::string::npos) << text;
      EXPECT_EQ(reports.ranges[0], c.range);
    }
    forms.boxes.shown = reports.shown;
    // A routing code warning states a fact, which no answer changes: it has OK alone.
    for (const SHOWN_BOX& box : reports.shown) {
      const int number = std::atoi(box.text.c_str() + 1);
      if (number == MSG_ROUTING_CODE_HIGH || number == MSG_ROUTING_CODE_LOW) {
        EXPECT_FALSE(box.ok_cancel) << number;
      }
    }
    EXPECT_EQ(table_item(c.table).GetCellValue(0, cell), c.stored < 0 ? before : c.stored);
    EXPECT_EQ(forms.Messages(), c.messages);
    EXPECT_EQ(form->modified, c.stored >= 0 && c.stored != before);
    if (c.shown) {
      EXPECT_EQ(widget_column->Text(), c.shown);
    }
  }
}

// However a cell is left after an entry, it shows the value kept as the column shows every value:
// an entry of the stored value in another form (403 over 403.00000, 007 over 7), one taken or
// moved onto the grid, and one refused alike, on the screen as in the widget, so that the column
// lines up with the rows above and below.
TEST(TableEditor, ACellLeftShowsTheValueKeptInTheColumnsForm) {
  struct ENTRY {
    const char* typed;
    int kept;
    std::vector<int> messages = {};
  };
  struct COLUMN {
    const char* what;
    int window, table, column;
    int other;      // another column of the row, which a click leaves for
    int stored;     // the cell entered, in row 1
    int neighbour;  // the cell in rows 0 and 2, which no entry repeats
    std::string (*shown)(long value);
    std::vector<ENTRY> entries;
    std::vector<std::pair<int, int>> also = {};  // other cells of every row (column field, value)
    void (*prepare)() = [] {};                   // the document, before the rows are given
  };
  const auto frequency = [](long value) { return frequency_text(value); };
  const auto decimal = [](long value) { return std::to_string(value); };
  const auto quarters = [](long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value) / 4);
    return std::string(text);
  };
  const auto binary = [](long value) { return digit_text(value, 2, 9); };
  const std::vector<int> refused = {MSG_OUT_OF_RANGE};
  const std::vector<COLUMN> columns = {
      {"a frequency of the channel frequency plan", W_CHANNEL_FREQUENCY_PLAN, FIELD::CHANNEL_FREQUENCY_PLAN,
       FIELD::CHANNEL_FREQ_RX, FIELD::CHANNEL_FREQ_TX, 403000000, 404000000, frequency,
       {{"403", 403000000}, {"403.0", 403000000}, {"403.0000004", 403000000}, {"403.0125", 403012500},
        {"403.0126", 403012500, {MSG_OFF_GRID}}, {"1500", 403000000, refused}},
       {{FIELD::CHANNEL_FREQ_TX, 410000000}}},  // no receive frequency may be a transmit one
      {"a frequency of the conventional channel list", W_CONVENTIONAL_PERSONALITY,
       FIELD::CONVENTIONAL_PERSONALITIES, FIELD::CONV_PERS_RX, FIELD::CONV_PERS_TX, 403000000, 404000000, frequency,
       {{"403", 403000000}, {"403.0", 403000000}, {"403.0000004", 403000000}, {"403.0125", 403012500},
        {"1500", 403000000, refused}},
       {},
       [] {
         for (int n = 1; n <= edit_codeplug.PersonalityCount(); ++n) {
           edit_codeplug.SelectPersonality(n);
           if (edit_codeplug.current_kind == C_PERSONALITY::KIND_CONVENTIONAL) break;
         }
         prepare_field_dictionary();
         edit_codeplug.header.band_base.SetValue(8060);  // 403 MHz, in 50 kHz units
       }},
      {"an integer column", W_CHANNEL_FREQUENCY_PLAN, FIELD::CHANNEL_FREQUENCY_PLAN, FIELD::CHANNEL_FREQ_CHANNEL,
       FIELD::CHANNEL_FREQ_RX, 7, 100, decimal,
       {{"007", 7}, {"7", 7}, {"012", 12}, {"2000", 7, refused}, {"", 7, refused}}},
      {"a fixed-point column", W_DEDICATED_CALL_KEY, FIELD::DEDICATED_CALL_NUMBER_TABLE,
       FIELD::DEDICATED_CALL_KEY_DELAY, FIELD::DEDICATED_CALL_NUMBER, 9, 4, quarters,
       {{"2.250", 9}, {"02.25", 9}, {"2.50", 10}, {"3.0", 12}, {"2.3", 9, refused}}},
      // Rows of class 1, whose identities are as wide as the network type allows.
      {"a binary column", W_ACCESS_AUTHORISATION, FIELD::ACCESS_AUTHORISATION, FIELD::ACCESS_AUTH_BIN,
       FIELD::ACCESS_AUTH_IDENT, 1, 0, binary, {{"1", 1}, {"0001", 1}, {"1100", 12}, {"0120", 1, refused}},
       {{FIELD::ACCESS_AUTH_CLASS, 1}}},
  };
  enum CLICKED { NOTHING, OTHER_COLUMN, BUTTON };
  struct LEAVE {
    const char* what;
    int key;           // 0: a click
    CLICKED clicked;   // on another column of the row or on a button outside the table
    int row;           // the row current once an entry is taken (the cell is in row 1 of 3)
    bool focus_stays;  // in the cell's column
  } leaves[] = {
      {"Tab", L_NEXT, NOTHING, 1, false},
      {"Shift-Tab", L_PREVIOUS, NOTHING, 1, false},
      {"Enter", L_SELECT, NOTHING, 1, true},
      {"a click on another column of the row", 0, OTHER_COLUMN, 1, false},
      {"a click on a button outside the table", 0, BUTTON, 1, false},
      {"the up arrow", L_UP, NOTHING, 0, true},
      {"the down arrow", L_DOWN, NOTHING, 2, true},
      {"page up", L_PGUP, NOTHING, 0, true},
      {"page down", L_PGDN, NOTHING, 2, true},
  };
  for (const COLUMN& c : columns)
  for (const ENTRY& e : c.entries)
  for (const LEAVE& l : leaves) {
    SCOPED_TRACE(std::string(c.what) + ", typed \"" + e.typed + "\", left by " + l.what);
    FORM_KIT forms("en");
    c.prepare();
    give_rows(c.table, 3);
    if (HasFatalFailure()) return;
    C_TABLE_PARAM& rows = table_item(c.table);
    const auto cell_of = [](int field) {
      return static_cast<int>(find_field_by_number(field).flags & FIELD_FLAG::COLUMN_MASK);
    };
    const int cell = cell_of(c.column);
    for (int r = 0; r < 3; ++r) {
      for (const auto& [field, value] : c.also) rows.SetCellValue(value, r, cell_of(field));
      rows.SetCellValue(r == 1 ? c.stored : c.neighbour, r, cell);
    }
    ASSERT_EQ(rows.GetCellValue(1, cell), c.stored);
    reference_codeplug = edit_codeplug;
    C_DATA_WINDOW* form = forms.Open(c.window);
    ASSERT_NE(form, nullptr);
    UIW_TABLE* table = widget_of(c.table);
    ASSERT_NE(table, nullptr);
    table->SetCurrentRecord(1);
    const auto column_widget = [&](int field) {
      return table->RecordTemplate()->FindChild(std::string("WFI_") + find_field_by_number(field).name);
    };
    UI_WINDOW_OBJECT* widget = column_widget(c.column);
    UI_WINDOW_OBJECT* other = column_widget(c.other);
    UI_WINDOW_OBJECT* button = form->FindChild("BTN_HELP");
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(button, nullptr);
    form->MakeCurrent(widget);
    forms.kit.Run();
    widget->SetText("");
    forms.kit.Type(e.typed);
    ASSERT_EQ(widget->Text(), e.typed);
    const UI_REGION region = widget->ScreenRegion();
    const UI_REGION clicked = (l.clicked == BUTTON ? button : other)->ScreenRegion();
    forms.kit.Run({l.key ? key(l.key) : click(clicked.left, clicked.top)});
    const bool taken = e.messages != refused;
    EXPECT_EQ(rows.GetCellValue(1, cell), e.kept);
    EXPECT_EQ(forms.Messages(), e.messages);
    EXPECT_EQ(form->modified, e.kept != c.stored);
    EXPECT_EQ(table->CurrentRecord(), taken ? l.row : 1);
    EXPECT_EQ(form->FocusObject() == widget, !taken || l.focus_stays);
    // The widget shows the current row's cell; the screen shows the row left as the column does,
    // from its first character, with nothing of the entry after it.
    EXPECT_EQ(widget->Text(), c.shown(rows.GetCellValue(table->CurrentRecord(), cell)));
    const std::string line = forms.kit.Line(region.top);
    const std::size_t width = static_cast<std::size_t>(region.right - region.left + 1);
    std::string expected = c.shown(e.kept);
    expected.resize(width, ' ');
    EXPECT_EQ(line.substr(region.left, width), expected) << line;
  }
}

// A refused cell keeps the focus whichever way the user left it: the next keys go into it, in its
// own row. Integer and binary columns each record their refusal.
TEST(TableEditor, ARefusedCellTakesTheFocusBackInItsOwnRow) {
  struct COLUMN {
    const char* what;
    int window, table, column;
    int clicked;          // the column of the row below that a click leaves for
    const char* refused;  // an entry the cell refuses
    const char* taken;    // and one it takes
    int stored;           // the cell's value once it is taken
    std::string (*shown)(long value);
    void (*prepare)() = [] {};  // gives the rows what the entries need
  } columns[] = {
      {"an integer column", W_CHANNEL_FREQUENCY_PLAN, FIELD::CHANNEL_FREQUENCY_PLAN, FIELD::CHANNEL_FREQ_CHANNEL,
       FIELD::CHANNEL_FREQ_RX, "2000", "12", 12, [](long value) { return std::to_string(value); }},
      // Rows of class 1 (identities as wide as the network type allows) with identities 0, 1, 2.
      {"a binary column", W_ACCESS_AUTHORISATION, FIELD::ACCESS_AUTHORISATION, FIELD::ACCESS_AUTH_BIN,
       FIELD::ACCESS_AUTH_CLASS, "0120", "000001100", 12, [](long value) { return digit_text(value, 2, 9); },
       [] {
         C_TABLE_PARAM& rows = table_item(FIELD::ACCESS_AUTHORISATION);
         for (int r = 0; r < rows.GetRowCount(); ++r) {
           rows.SetCellValue(1, r, 0);
           rows.SetCellValue(r, r, 2);
         }
         reference_codeplug = edit_codeplug;
       }},
  };
  struct LEAVE {
    const char* what;
    std::vector<UI_EVENT> (*keys)(const UI_WINDOW_OBJECT& below);
  } leaves[] = {
      {"Tab", [](const UI_WINDOW_OBJECT&) { return std::vector<UI_EVENT>{key(L_NEXT)}; }},
      {"the down arrow", [](const UI_WINDOW_OBJECT&) { return std::vector<UI_EVENT>{key(L_DOWN)}; }},
      {"a click on another column of the row below",
       [](const UI_WINDOW_OBJECT& column) {
         const UI_REGION region = column.ScreenRegion();
         return std::vector<UI_EVENT>{click(region.left, region.top + 1)};
       }},
  };
  for (const COLUMN& c : columns)
  for (const LEAVE& l : leaves) {
    SCOPED_TRACE(std::string(c.what) + ", left by " + l.what);
    FORM_KIT forms("en");
    give_rows(c.table, 3);
    if (HasFatalFailure()) return;
    c.prepare();
    C_DATA_WINDOW* form = forms.Open(c.window);
    ASSERT_NE(form, nullptr);
    UIW_TABLE* table = widget_of(c.table);
    ASSERT_NE(table, nullptr);
    const int cell = static_cast<int>(find_field_by_number(c.column).flags & FIELD_FLAG::COLUMN_MASK);
    const int before = table_item(c.table).GetCellValue(0, cell);
    UI_WINDOW_OBJECT* entered = table->RecordTemplate()->FindChild(std::string("WFI_") + find_field_by_number(c.column).name);
    UI_WINDOW_OBJECT* clicked = table->RecordTemplate()->FindChild(std::string("WFI_") + find_field_by_number(c.clicked).name);
    ASSERT_NE(entered, nullptr);
    ASSERT_NE(clicked, nullptr);
    form->MakeCurrent(entered);
    forms.kit.Run();
    entered->SetText("");
    forms.kit.Type(c.refused);
    const std::vector<UI_EVENT> leave = l.keys(*clicked);
    forms.kit.display->input.assign(leave.begin(), leave.end());
    forms.kit.Run();
    EXPECT_EQ(forms.Messages(), std::vector<int>{MSG_OUT_OF_RANGE});
    EXPECT_EQ(form->FocusObject(), entered);
    EXPECT_EQ(table->CurrentRecord(), 0);
    EXPECT_EQ(entered->Text(), c.shown(before));
    // The next entry is the refused cell's.
    entered->SetText("");
    forms.kit.Type(c.taken);
    forms.kit.Run({key(L_NEXT)});
    EXPECT_EQ(table_item(c.table).GetCellValue(0, cell), c.stored);
    EXPECT_EQ(forms.Messages(), std::vector<int>{});
  }
}

// A text cell that refuses its entry shows the text kept once it is left, as a refused number does,
// whatever the refusal: Chinese for a radio that shows none, or more Chinese than the radio's text
// takes; the entry the radio takes is stored and shown.
TEST(TableEditor, ARefusedTextShowsTheTextKept) {
  const std::string kept = "Busy";
  const struct {
    const char* what;
    int minor, capability;  // the codeplug version 15.minor, and whether the radio shows Chinese
    const char* typed;      // UTF-8
    bool taken;
    const char* (*report)(const std::string& language);
  } cases[] = {
      {"five Chinese characters", 2, 1, "忙请稍后拨", true, nullptr},
      {"six Chinese characters, one too many", 2, 1, "忙请稍后再拨", false, too_many_chinese_text},
      {"Chinese for a radio that shows none", 0, 0, "忙", false, bad_language_text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FORM_KIT forms("en");
    edit_codeplug.header.minor_version.SetValue(c.minor);
    edit_codeplug.header.text_capability.SetValue(c.capability);
    give_rows(FIELD::TEXT_RELATED_STATUS, 1);
    if (HasFatalFailure()) return;
    const int cell = static_cast<int>(find_field_by_number(FIELD::TEXT_INCOMMING).flags & FIELD_FLAG::COLUMN_MASK);
    C_TABLE_PARAM& rows = table_item(FIELD::TEXT_RELATED_STATUS);
    rows.SetCellText(kept, 0, cell);
    reference_codeplug = edit_codeplug;
    C_DATA_WINDOW* form = forms.Open(W_TEXT_RELATED_STATUS);
    ASSERT_NE(form, nullptr);
    UIW_TABLE* table = widget_of(FIELD::TEXT_RELATED_STATUS);
    ASSERT_NE(table, nullptr);
    UI_WINDOW_OBJECT* widget = table->RecordTemplate()->FindChild("WFI_TEXT_INCOMMING");
    ASSERT_NE(widget, nullptr);
    form->MakeCurrent(widget);
    forms.kit.Run();
    widget->SetText("");
    forms.kit.Type(cp936(c.typed));
    ASSERT_EQ(widget->Text(), cp936(c.typed));
    forms.kit.Run({key(L_NEXT)});
    const std::string shown = c.taken ? cp936(c.typed) : kept;
    EXPECT_EQ(rows.GetCellText(0, cell), shown);
    EXPECT_EQ(widget->Text(), shown);
    const UI_REGION region = widget->ScreenRegion();
    const std::string line = forms.kit.Line(region.top);
    const std::string on_screen = ui_to_utf8(shown) + " ";
    EXPECT_EQ(line.substr(region.left, on_screen.size()), on_screen) << line;
    ASSERT_EQ(forms.boxes.shown.size(), c.report ? 1u : 0u);
    if (c.report) {
      EXPECT_EQ(forms.boxes.shown[0].text, c.report(configured_language()));
    }
    EXPECT_EQ(form->FocusObject() == widget, !c.taken);
    EXPECT_EQ(form->modified, c.taken);
  }
}

// The range shown is the focused cell's: a button taking the focus from a cell shows none.
TEST(TableEditor, TheRangeOfACellGoesWhenTheFocusLeavesIt) {
  FORM_KIT forms("en");
  give_rows(FIELD::CHANNEL_FREQUENCY_PLAN, 1);
  if (HasFatalFailure()) return;
  C_DATA_WINDOW* form = forms.Open(W_CHANNEL_FREQUENCY_PLAN);
  ASSERT_NE(form, nullptr);
  UIW_TABLE* table = widget_of(FIELD::CHANNEL_FREQUENCY_PLAN);
  ASSERT_NE(table, nullptr);
  form->MakeCurrent(table->RecordTemplate()->FindChild("WFI_CHANNEL_FREQ_CHANNEL"));
  forms.kit.Run();
  ASSERT_EQ(prompt_text("WFP_MAX", form), "1023");
  form->MakeCurrent(form->FindChild("BTN_ADD"));
  forms.kit.Run();
  for (const char* id : {"WFP_MIN", "WFP_MAX", "WFP_STEP"}) EXPECT_EQ(prompt_text(id, form), "") << id;
}

TEST(TableEditor, RowNumbersCountFromOneButTheStatusTextsFromZero) {
  struct CASE {
    int window, table;
    const char* first;
  } cases[] = {{W_TEXT_RELATED_STATUS, FIELD::TEXT_RELATED_STATUS, "0"},
               {W_CHANNEL_FREQUENCY_PLAN, FIELD::CHANNEL_FREQUENCY_PLAN, "1"}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.first);
    FORM_KIT forms("en");
    give_rows(c.table, 3);
    if (HasFatalFailure()) return;
    ASSERT_NE(forms.Open(c.window), nullptr);
    UIW_TABLE* widget = widget_of(c.table);
    auto* header = dynamic_cast<UIW_TABLE_HEADER*>(widget->RowHeader());
    ASSERT_NE(header, nullptr);
    UI_WINDOW_OBJECT* record = header->RowRecord();
    UI_EVENT drawn(S_TABLE_RECORD_DRAWN, 2);
    drawn.object = record;
    callback(record, drawn, S_TABLE_RECORD_DRAWN);
    EXPECT_EQ(record->First()->Text(), std::to_string(std::stoi(c.first) + 2));
    drawn.data = 0;
    callback(record, drawn, S_TABLE_RECORD_DRAWN);
    EXPECT_EQ(record->First()->Text(), c.first);
  }
}

TEST(TableEditor, FiveDigitLookupShowsTheRadiosOwnValuesWhileInterFleetCallsAreOff) {
  FORM_KIT forms("en");
  give_rows(FIELD::FIVE_DIGIT_LOOKUP, 2);
  if (HasFatalFailure()) return;
  find_field_by_number(FIELD::INTER_FLEET_CALLS_ENABLED).edit_item->SetValue(0);
  find_field_by_number(FIELD::INTER_PREFIX_CALLS_ENABLED).edit_item->SetValue(1);
  const int own_fleet = find_field_by_number(FIELD::OWN_FLEET_INDIVIDUAL_NUMBER).edit_item->GetValue();
  ASSERT_NE(forms.Open(W_FIVE_DIGIT_LOOKUP), nullptr);
  auto* editor = dynamic_cast<C_TABLE_EDITOR*>(find_field_by_number(FIELD::FIVE_DIGIT_LOOKUP).editor);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->base_ident_preset, own_fleet);
  EXPECT_EQ(editor->routing_address_preset, 1);
  EXPECT_EQ(editor->prefix_preset, -1);
  UIW_TABLE* widget = widget_of(FIELD::FIVE_DIGIT_LOOKUP);
  for (int row : {1, 0}) {
    widget->SetCurrentRecord(row);
    UI_WINDOW_OBJECT* base = widget->RecordTemplate()->FindChild("WFI_BASE_IDENT");
    UI_WINDOW_OBJECT* address = widget->RecordTemplate()->FindChild("WFI_ROUTING_ADDRESS");
    EXPECT_EQ(base->Value(), own_fleet);
    EXPECT_TRUE(base->IsNonSelectable());
    EXPECT_EQ(address->Current()->stringID, "WFB_1");
    EXPECT_TRUE(address->IsNonSelectable());
    EXPECT_FALSE(widget->RecordTemplate()->FindChild("WFI_CALLED_UNITS_PREFIX")->IsNonSelectable());
  }
  // Inter-fleet calls on: the columns are the rows' own again.
  find_field_by_number(FIELD::INTER_FLEET_CALLS_ENABLED).edit_item->SetValue(1);
  find_field_by_number(FIELD::INTER_FLEET_GRP_CALL_ENABLE).edit_item->SetValue(1);
  editor->ComputePresets(find_field_by_number(FIELD::FIVE_DIGIT_LOOKUP));
  widget->SetCurrentRecord(1);
  EXPECT_FALSE(widget->RecordTemplate()->FindChild("WFI_BASE_IDENT")->IsNonSelectable());
}

TEST(TableEditor, APrintedTableWrapsItsLinesAfterSixtyCharacters) {
  FORM_KIT forms("en");
  give_rows(FIELD::ANN_OWN_GROUP_NUMBERS, 2);
  if (HasFatalFailure()) return;
  C_DATA_WINDOW* form = forms.Open(W_ANN_OWN_GROUP_NUMBERS);
  ASSERT_NE(form, nullptr);
  C_FIELD_INFO& entry = find_field_by_number(FIELD::ANN_OWN_GROUP_NUMBERS);
  const std::vector<TABLE_PRINT_LINE> lines = format_table_field(entry, form);
  std::vector<std::string> texts;
  for (const TABLE_PRINT_LINE& line : lines) {
    if (line.kind == TABLE_PRINT_LINE::TEXT) texts.push_back(line.text);
  }
  // Seven columns of 20, a line going out once it is longer than 60: a head in three lines, then
  // three lines for each of the two rows.
  ASSERT_EQ(texts.size(), 9u);
  EXPECT_EQ(texts[0].size(), 3u + 3 * 20);
  EXPECT_EQ(texts[1].substr(0, 3), "   ");
  EXPECT_EQ(texts[3].substr(0, 3), "1  ");
  EXPECT_EQ(texts[4].substr(0, 3), "   ");
  EXPECT_EQ(texts[6].substr(0, 3), "2  ");
  EXPECT_EQ(lines.front().label, "M102");
  // A table without rows prints its message instead.
  table_item(FIELD::ANN_OWN_GROUP_NUMBERS).DeleteAllRows();
  const std::vector<TABLE_PRINT_LINE> empty = format_table_field(entry, form);
  ASSERT_EQ(empty.size(), 3u);
  EXPECT_EQ(empty[1].text, "M95");
}

// Every table of every form, in both languages: its column header names each column, its record
// template holds the table's columns in the order of their links, a row header numbers the rows,
// and the form has a button for each row command the table takes.
class TableLayouts : public ::testing::TestWithParam<const char*> {};

TEST_P(TableLayouts, HeaderTemplateAndCommandButtons) {
  FORM_KIT forms(GetParam());
  std::set<int> seen;
  for (int number : form_numbers()) {
    C_DATA_WINDOW* form = forms.Open(number);
    if (!form) continue;
    C_CHILD_ITERATOR walk(form);
    for (UI_WINDOW_OBJECT* child = walk.First(); child; child = walk.Next()) {
      auto* table = dynamic_cast<UIW_TABLE*>(child);
      if (!table) continue;
      const C_FIELD_INFO& entry = find_field_by_name(table->stringID);
      SCOPED_TRACE(table->stringID);
      ASSERT_EQ(entry.kind, FIELD_KIND::TABLE);
      EXPECT_NE(dynamic_cast<C_TABLE*>(table), nullptr);
      seen.insert(entry.field_number);
      std::vector<std::string> linked, shown, heads;
      for (const TABLE_COLUMN_LINK* link = table_column_links; link->table != 0; ++link) {
        if (link->table == entry.field_number) linked.push_back(std::string("WFI_") + find_field_by_number(link->column).name);
      }
      ASSERT_NE(table->RecordTemplate(), nullptr);
      for (UI_WINDOW_OBJECT* column = table->RecordTemplate()->First(); column; column = column->Next()) {
        if (find_field_by_name(column->stringID).kind != FIELD_KIND::NONE) shown.push_back(column->stringID);
      }
      EXPECT_EQ(shown, linked);
      ASSERT_NE(table->ColumnHeader(), nullptr);
      for (UI_WINDOW_OBJECT* head = table->ColumnHeader()->First(); head; head = head->Next()) {
        EXPECT_FALSE(head->Text().empty()) << head->stringID;
        heads.push_back("WFI_" + head->stringID.substr(4));
      }
      EXPECT_EQ(heads, linked);
      ASSERT_NE(table->RowHeader(), nullptr);
      const std::set<long> row_commands = {CMD_INSERT_ROW, CMD_INSERT_ROW_AT, CMD_DELETE_ROW,
                                           CMD_SORT_ROWS,  CMD_PASTE_ROWS,    CMD_REMOVE_EMPTY_ROWS};
      std::set<long> commands;
      C_CHILD_ITERATOR buttons(form);
      for (UI_WINDOW_OBJECT* button = buttons.First(); button; button = buttons.Next()) {
        if (button->TypeID() == ID::BUTTON && row_commands.count(button->value)) {
          EXPECT_FALSE(button->Text().empty()) << button->stringID;
          commands.insert(button->value);
        }
      }
      std::set<long> expected = {CMD_INSERT_ROW, CMD_INSERT_ROW_AT, CMD_DELETE_ROW};
      switch (entry.field_number) {
        case FIELD::ADDRESS_BOOK:
          expected.insert({CMD_SORT_ROWS, CMD_PASTE_ROWS, CMD_REMOVE_EMPTY_ROWS});
          break;
        case FIELD::CONTROL_CHAN_GRP_TBL:
        case FIELD::DEDICATED_CALL_NUMBER_TABLE:
        case FIELD::MPTCONVENTIONAL_PERSONALITY:
          expected.erase(CMD_INSERT_ROW_AT);  // rows are added at the end only
          break;
        case FIELD::DEALER_PROGRAMMER:
          expected.clear();  // its rows follow the network list
          break;
        default:
          break;
      }
      EXPECT_EQ(commands, expected);
    }
    UI_EVENT close(S_CLOSE);
    close.target = form;
    forms.kit.wm().Event(close);
  }
  // Every table field has its form.
  std::set<int> tables;
  for (int field = 0; field < NO_FIELD; ++field) {
    if (find_field_by_number(field).kind == FIELD_KIND::TABLE) tables.insert(field);
  }
  EXPECT_EQ(seen, tables);
}

INSTANTIATE_TEST_SUITE_P(Languages, TableLayouts, ::testing::Values("en", "ch"));
