// The conventional details window over the conventional personality form: it opens on the
// channel current in the form's list and shows that row's cells; its fields edit that row alone;
// Cancel puts back what it changed and nothing else; OK leaves the cells to the form; it closes
// with the form and before the form's rows move. Also the row print formatters, and the network
// form of the oldest codeplugs with its fixed signal levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/conv_details_window.h"
#include "forms/field_dictionary.h"
#include "forms/field_format.h"
#include "forms/form_fixture.h"
#include "forms/row_editors.h"
#include "forms/scalar_editors.h"
#include "kit/table.h"
#include "params/conventional_personalities_table.h"
#include "params/param.h"
#include "params/table_param.h"
#include "services/command_numbers.h"
#include "services/message_numbers.h"
#include "services/messages.h"

namespace {

using COLUMN = C_CONVENTIONAL_PERSONALITIES_TABLE;

// The numbers a screen line shows, in order.
std::vector<long> numbers_in(const std::string& line) {
  std::vector<long> numbers;
  for (std::size_t at = line.find_first_of("0123456789"); at != std::string::npos;
       at = line.find_first_of("0123456789", at)) {
    std::size_t end = 0;
    numbers.push_back(std::stol(line.substr(at), &end));
    at += end;
  }
  return numbers;
}

C_FIELD_INFO& field(int number) { return find_field_by_number(number); }
C_TABLE_PARAM& channels() { return *field(FIELD::CONVENTIONAL_PERSONALITIES).edit_item->AsTable(); }
C_TABLE_PARAM& reference_channels() { return *field(FIELD::CONVENTIONAL_PERSONALITIES).reference_item->AsTable(); }
UIW_TABLE* channel_table() { return dynamic_cast<UIW_TABLE*>(field(FIELD::CONVENTIONAL_PERSONALITIES).bound_object); }
int column(int number) { return static_cast<int>(field(number).flags & FIELD_FLAG::COLUMN_MASK); }

// Every cell of a row, "c0|c1|...|c15|alias".
std::string row_cells(const C_TABLE_PARAM& list, int row) {
  std::string cells;
  for (int c = 0; c <= COLUMN::LAST_STORED; ++c) cells += std::to_string(list.GetCellValue(row, c)) + "|";
  return cells + list.GetCellText(row, COLUMN::ALIAS);
}

std::vector<std::string> all_rows(const C_TABLE_PARAM& list) {
  std::vector<std::string> rows;
  for (int r = 0; r < list.GetRowCount(); ++r) rows.push_back(row_cells(list, r));
  return rows;
}

struct CHANNEL {
  int number, rx, tx, spacing, power, rx_pl, tx_pl, pl_enable, pl_lock, monitor, busy, data;
  const char* alias;
};

// Four channels that differ in every cell; the last alias is as long as an alias may be.
const CHANNEL CHANNELS[] = {
    {11, 410000000, 420000000, 0, 0, 1, 2, 1, 0, 0, 1, 0, "NORTH"},
    {12, 410012500, 420012500, 1, 1, 3, 4, 0, 1, 1, 0, 1, "EAST"},
    {13, 410025000, 420025000, 2, 0, 5, 6, 1, 0, 0, 1, 0, "SOUTH"},
    {14, 410037500, 420037500, 3, 1, 7, 8, 0, 1, 1, 0, 1, "ABCDEFGHIJKLMN"},
};

// What a field of the details window shows: a number's or a text's text, the string id of a
// list's item, "[x]" or "[ ]" for a check box.
std::string shown(int number) {
  const UI_WINDOW_OBJECT* widget = value_widget(field(number));
  if (!widget) return "(unbound)";
  if (widget->IsCheckBox()) return widget->woStatus & WOS_SELECTED ? "[x]" : "[ ]";
  if (widget->TypeID() == ID::COMBO_BOX) return widget->Current() ? widget->Current()->stringID : "(none)";
  return widget->Text();
}

// The conventional personality selected, its channel list holding the first `rows` of CHANNELS
// in both documents (403 MHz band base), on a codeplug of the version and model given.
struct DETAILS_KIT : FORM_KIT {
  explicit DETAILS_KIT(const std::string& language = "en", int version = 15, const std::string& model = {},
                       int rows = 4)
      : FORM_KIT(language, version) {
    for (int n = 1; n <= edit_codeplug.PersonalityCount(); ++n) {
      edit_codeplug.SelectPersonality(n);
      if (edit_codeplug.current_kind == C_PERSONALITY::KIND_CONVENTIONAL) break;
    }
    prepare_field_dictionary();
    edit_codeplug.header.band_base.SetValue(8060);  // 403 MHz, in 50 kHz units
    C_TABLE_PARAM& list = channels();
    for (const CHANNEL& c : CHANNELS) {
      if (list.GetRowCount() == rows) break;
      EXPECT_EQ(list.InsertRow(-1), 1);
      const int row = list.GetRowCount() - 1;
      const std::pair<int, int> cells[] = {
          {COLUMN::CHANNEL_NUMBER, c.number}, {COLUMN::RX_COUNT, c.rx},       {COLUMN::TX_COUNT, c.tx},
          {COLUMN::CHAN_SPACE, c.spacing},    {COLUMN::TX_POWER, c.power},    {COLUMN::RX_PL, c.rx_pl},
          {COLUMN::TX_PL, c.tx_pl},           {COLUMN::PL_ENABLE, c.pl_enable}, {COLUMN::PL_LOCK, c.pl_lock},
          {COLUMN::MONITOR, c.monitor},       {COLUMN::TX_BUSY_CHAN, c.busy}, {COLUMN::DATA_CHANNEL, c.data}};
      for (const auto& [col, value] : cells) {
        list.SetCellValue(value, row, col);
        EXPECT_EQ(list.GetCellValue(row, col), value) << "row " << row << " column " << col;
      }
      list.SetCellText(c.alias, row, COLUMN::ALIAS);
    }
    // The model comes after the channels: one of another band takes them as they are.
    if (!model.empty()) edit_codeplug.header.model_number.SetText(model);
    EXPECT_TRUE(list.Check(false));
    reference_codeplug = edit_codeplug;
    Messages();
  }

  C_DATA_WINDOW* Form() { return host.OpenForm(W_CONVENTIONAL_PERSONALITY); }

  // Opens the conventional personality form on its first channel; answers the cell of the form's
  // list that shows a column (null when the form or the cell is not there).
  UI_WINDOW_OBJECT* FirstListCell(int column_field) {
    if (!Open(W_CONVENTIONAL_PERSONALITY)) return nullptr;
    channel_table()->SetCurrentRecord(0);
    kit.Run();
    return channel_table()->RecordTemplate()->FindChild(std::string("WFI_") + field(column_field).name);
  }
  C_DATA_WINDOW* Details() { return host.OpenForm(W_CONV_PERSONALITY_DETAILS); }

  // Opens the conventional personality form (when it is not open) and the details window on the
  // form's channel `row`, as the window factory does.
  C_DATA_WINDOW* OpenDetails(int row) {
    if (!Form() && !Open(W_CONVENTIONAL_PERSONALITY)) return nullptr;
    channel_table()->SetCurrentRecord(row);
    kit.Run();
    new C_CONV_DETAILS_WINDOW(W_CONV_PERSONALITY_DETAILS, host, conv_details_row());
    kit.Run();
    return Details();
  }

  // Replaces what a field shows, as the user types it, and ends with the key given (none: the
  // entry is left unfinished).
  void Enter(UI_WINDOW_OBJECT* widget, const std::string& text, int end = L_NEXT) {
    ASSERT_NE(widget, nullptr);
    if (auto* window = dynamic_cast<UIW_WINDOW*>(widget->Window())) window->MakeCurrent(widget);
    kit.Run({key(L_END)});
    for (int i = 0; i < 24; ++i) kit.Run({key(L_BACKSPACE)});
    kit.Type(text);
    if (end) kit.Run({key(end)});
  }
  void Enter(int number, const std::string& text, int end = L_NEXT) { Enter(value_widget(field(number)), text, end); }

  // Brings the form to the front, as a click on it does.
  void FrontForm() {
    kit.wm().Add(Form());
    kit.Run();
  }
  void FrontDetails() {
    kit.wm().Add(Details());
    kit.Run();
  }

  // The screen line of a record of the form's channel list.
  std::string ListLine(int row) {
    const std::string start = "| " + std::to_string(row + 1) + " ";
    for (int line = 0; line < 10; ++line) {
      if (kit.Line(line).rfind(start, 0) == 0) return kit.Line(line);
    }
    return "(not on the screen)";
  }
};

}  // namespace

// Each case opens on a channel and closes again by OK or Cancel, without an edit.
TEST(ConvDetails, OpensOnTheFormsCurrentChannelAndShowsItsCells) {
  struct CASE {
    const char* language;
    int row;
    int close;
    const char* title;
    const char* power_prompt;
    const char* power_text;  // the transmit power's item as the screen shows it
  };
  const CASE cases[] = {
      {"en", 0, CMD_OK, "Conventional channel", "Transmit power", "High"},
      {"en", 3, CMD_CANCEL, "Conventional channel", "Transmit power", "Low"},
      {"ch", 3, CMD_OK, "常规信道", "发射功率", "低功率"},
  };
  // The window's fields, each with its row editor and what it shows on rows 0 and 3.
  struct SHOWN {
    int field;
    bool (*row_editor)(const C_FIELD_EDITOR*);
    const char* row0;
    const char* row3;
  };
  const auto integer = [](const C_FIELD_EDITOR* e) { return dynamic_cast<const C_ROW_INT_EDITOR*>(e) != nullptr; };
  const auto text = [](const C_FIELD_EDITOR* e) { return dynamic_cast<const C_ROW_STRING_EDITOR*>(e) != nullptr; };
  const auto frequency = [](const C_FIELD_EDITOR* e) { return dynamic_cast<const C_ROW_FREQUENCY_EDITOR*>(e) != nullptr; };
  const auto check_box = [](const C_FIELD_EDITOR* e) { return dynamic_cast<const C_ROW_CHECK_BOX_EDITOR*>(e) != nullptr; };
  const auto choice = [](const C_FIELD_EDITOR* e) { return dynamic_cast<const C_ROW_CHOICE_EDITOR*>(e) != nullptr; };
  const SHOWN fields[] = {
      {FIELD::DCONV_PERS_CHANNEL_NUMBER, integer, "11", "14"},
      {FIELD::DCONV_CHAN_ALIAS, text, "NORTH", "ABCDEFGHIJKLMN"},
      {FIELD::DCONV_PERS_RX, frequency, "410.00000", "410.03750"},
      {FIELD::DCONV_PERS_TX, frequency, "420.00000", "420.03750"},
      {FIELD::DCONV_PERS_CHAN_SPACE, choice, "WFB_0", "WFB_3"},
      {FIELD::DCONV_PERS_TX_POWER, choice, "WFB_0", "WFB_1"},
      {FIELD::DCONV_PERS_RX_PL, choice, "WFB_1", "WFB_7"},
      {FIELD::DCONV_PERS_TX_PL, choice, "WFB_2", "WFB_8"},
      {FIELD::DCONV_PERS_PL_ENABLE, check_box, "[x]", "[ ]"},
      {FIELD::DCONV_PERS_PL_LOCK, check_box, "[ ]", "[x]"},
      {FIELD::DCONV_PERS_MONITOR, check_box, "[ ]", "[x]"},
      {FIELD::DCONV_PERS_TX_BUSY_CHAN, check_box, "[x]", "[ ]"},
      {FIELD::DCONV_PERS_DATA_CHANNEL, check_box, "[ ]", "[x]"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " row " + std::to_string(c.row));
    DETAILS_KIT forms(c.language);
    C_DATA_WINDOW* details = forms.OpenDetails(c.row);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(forms.kit.wm().First(), details);
    EXPECT_EQ(details->FindChild("WFI_ENTRY_NO")->Text(), std::to_string(c.row + 1));
    EXPECT_EQ(details->FindChild("WFI_NO_OF_ENTRIES")->Text(), "4");
    // The channel's place is told by one numbering, the list's: every number on that line is
    // its entry number (the one the list shows beside the row) or the number of entries.
    const std::string place = forms.kit.Line(details->ScreenRegion().top + 1);
    EXPECT_EQ(numbers_in(place), (std::vector<long>{c.row + 1, 4})) << place;
    for (const SHOWN& f : fields) {
      SCOPED_TRACE(field(f.field).name);
      ASSERT_TRUE(field(f.field).bound_object && field(f.field).bound_object->Inside(details));
      EXPECT_TRUE(f.row_editor(field(f.field).editor));
      EXPECT_EQ(shown(f.field), c.row == 0 ? f.row0 : f.row3);
    }
    bool title = false, power = false;
    for (int line = 0; line < 40; ++line) {
      const std::string text = forms.kit.Line(line);
      title = title || text.find(c.title) != std::string::npos;
      const std::size_t prompt = text.find(c.power_prompt);
      power = power || (prompt != std::string::npos && text.find(c.power_text, prompt) != std::string::npos);
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(power);
    EXPECT_EQ(forms.Messages(), std::vector<int>{});
    forms.kit.Run({UI_EVENT(c.close)});
    EXPECT_EQ(forms.Details(), nullptr);
    ASSERT_NE(forms.Form(), nullptr);
    EXPECT_EQ(channel_table()->CurrentRecord(), c.row);
    EXPECT_EQ(all_rows(channels()), all_rows(reference_channels()));
  }
}

// The window opens on the row current in the form's list, and on none when the form is closed
// or the list holds no such row.
TEST(ConvDetails, TheRowToOpenOnIsTheFormsCurrentChannel) {
  struct CASE {
    const char* what;
    int rows;
    bool form_open;
    int current;
    int details_row;
    bool last_row_deleted = false;  // from the list alone, the widget still showing it
  };
  const CASE cases[] = {
      {"form closed", 4, false, 0, -1},
      {"first channel", 4, true, 0, 0},
      {"third channel", 4, true, 2, 2},
      {"empty list", 0, true, 0, -1},
      {"a current row the list no longer holds", 4, true, 3, -1, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    DETAILS_KIT forms("en", 15, {}, c.rows);
    ASSERT_EQ(channels().GetRowCount(), c.rows);
    if (c.form_open) {
      ASSERT_NE(forms.Open(W_CONVENTIONAL_PERSONALITY), nullptr);
      channel_table()->SetCurrentRecord(c.current);
      forms.kit.Run();
    }
    if (c.last_row_deleted) {
      ASSERT_TRUE(channels().DeleteRow(3));
      ASSERT_EQ(channel_table()->CurrentRecord(), 3);
    }
    const TABLE_ROW channel = conv_details_row();
    EXPECT_EQ(channel.row, c.details_row);
    EXPECT_EQ(channel.table, c.details_row < 0 ? nullptr : &channels());
  }
}

// Row 2 is edited by the keyboard: the cell of that row takes an accepted entry, every other row
// stays as it was; a refused entry raises the item's message, keeps the focus and leaves the cell.
TEST(ConvDetails, EachFieldEditsTheCellOfItsRowAlone) {
  enum ACTION { TYPE, TOGGLE, NEXT_ITEM, TYPE_LETTER };
  struct CASE {
    const char* what;
    int field;
    ACTION action;
    std::string typed;
    int stored;                 // the cell afterwards (text fields: unused)
    const char* stored_text;    // the alias afterwards
    std::vector<int> messages;
  };
  const std::vector<CASE> cases = {
      {"channel number", FIELD::DCONV_PERS_CHANNEL_NUMBER, TYPE, "42", 42, nullptr, {}},
      {"channel number above its range", FIELD::DCONV_PERS_CHANNEL_NUMBER, TYPE, "100", 13, nullptr, {MSG_OUT_OF_RANGE}},
      {"channel number that is no number", FIELD::DCONV_PERS_CHANNEL_NUMBER, TYPE, "", 13, nullptr, {MSG_OUT_OF_RANGE}},
      {"receive frequency", FIELD::DCONV_PERS_RX, TYPE, "403.0125", 403012500, nullptr, {}},
      {"receive frequency above the model's band", FIELD::DCONV_PERS_RX, TYPE, "500", 410025000, nullptr, {MSG_RULE_BROKEN}},
      {"transmit frequency", FIELD::DCONV_PERS_TX, TYPE, "469.99375", 469993750, nullptr, {}},
      {"transmit frequency below the model's band", FIELD::DCONV_PERS_TX, TYPE, "402.5", 420025000, nullptr, {MSG_RULE_BROKEN}},
      {"alias", FIELD::DCONV_CHAN_ALIAS, TYPE, "WEST", 0, "WEST", {}},
      {"channel spacing", FIELD::DCONV_PERS_CHAN_SPACE, NEXT_ITEM, "", 3, nullptr, {}},
      {"transmit power by its letter", FIELD::DCONV_PERS_TX_POWER, TYPE_LETTER, "l", 1, nullptr, {}},
      {"receive PL", FIELD::DCONV_PERS_RX_PL, NEXT_ITEM, "", 6, nullptr, {}},
      {"transmit PL", FIELD::DCONV_PERS_TX_PL, NEXT_ITEM, "", 7, nullptr, {}},
      {"PL enabled", FIELD::DCONV_PERS_PL_ENABLE, TOGGLE, "", 0, nullptr, {}},
      {"PL lock", FIELD::DCONV_PERS_PL_LOCK, TOGGLE, "", 1, nullptr, {}},
      {"monitor", FIELD::DCONV_PERS_MONITOR, TOGGLE, "", 1, nullptr, {}},
      {"busy channel lockout", FIELD::DCONV_PERS_TX_BUSY_CHAN, TOGGLE, "", 0, nullptr, {}},
      {"data channel", FIELD::DCONV_PERS_DATA_CHANNEL, TOGGLE, "", 1, nullptr, {}},
  };
  constexpr int ROW = 2;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    DETAILS_KIT forms;
    C_DATA_WINDOW* details = forms.OpenDetails(ROW);
    ASSERT_NE(details, nullptr);
    forms.Messages();
    const std::vector<std::string> before = all_rows(channels());
    UI_WINDOW_OBJECT* widget = value_widget(field(c.field));
    switch (c.action) {
      case TYPE: forms.Enter(widget, c.typed); break;
      case TOGGLE:
        details->MakeCurrent(widget);
        forms.kit.Run({key(L_SELECT)});
        break;
      case NEXT_ITEM:
        details->MakeCurrent(widget);
        forms.kit.Run({key(L_SELECT), key(L_DOWN), key(L_SELECT)});
        break;
      case TYPE_LETTER:
        details->MakeCurrent(widget);
        forms.kit.Type(c.typed);
        break;
    }
    const bool refused = !c.messages.empty();
    if (c.stored_text) {
      EXPECT_EQ(channels().GetCellText(ROW, COLUMN::ALIAS), c.stored_text);
    } else {
      EXPECT_EQ(channels().GetCellValue(ROW, column(c.field)), c.stored);
    }
    EXPECT_EQ(forms.Messages(), c.messages);
    if (refused) {
      EXPECT_EQ(details->Current(), field(c.field).bound_object);
    }
    const std::vector<std::string> after = all_rows(channels());
    for (int r = 0; r < static_cast<int>(before.size()); ++r) {
      if (r != ROW || refused) {
        EXPECT_EQ(after[r], before[r]) << "row " << r;
      }
    }
    EXPECT_EQ(all_rows(reference_channels()), before);
  }
}

// Entering a field shows the range of its cell; a choice shows none. A range names its step (a
// channel's frequency the spacings it may lie on); the line without a range keeps its labels, and a
// range without a step shows no "Step:".
TEST(ConvDetails, EnteringAFieldShowsItsCellsRange) {
  struct CASE {
    int field;
    const char* minimum;
    const char* maximum;
    const char* step;
    bool step_label;
  };
  const CASE cases[] = {
      {FIELD::DCONV_PERS_CHANNEL_NUMBER, "1", "99", "1", true},
      {FIELD::DCONV_PERS_RX, "403.00000 MHz", "470.00000 MHz", "5/6.25/7.5 kHz", true},
      {FIELD::DCONV_PERS_CHAN_SPACE, "", "", "", true},
      {FIELD::DCONV_PERS_TX, "403.00000 MHz", "470.00000 MHz", "5/6.25/7.5 kHz", true},
      {FIELD::DCONV_PERS_CHANNEL_NUMBER, "1", "99", "1", true},
  };
  DETAILS_KIT forms;
  C_DATA_WINDOW* details = forms.OpenDetails(1);
  ASSERT_NE(details, nullptr);
  for (const CASE& c : cases) {
    SCOPED_TRACE(field(c.field).name);
    details->MakeCurrent(field(c.field).bound_object);
    forms.kit.Run();
    EXPECT_EQ(details->FindChild("WFP_MIN")->Text(), c.minimum);
    EXPECT_EQ(details->FindChild("WFP_MAX")->Text(), c.maximum);
    EXPECT_EQ(details->FindChild("WFP_STEP")->Text(), c.step);
    const std::string line = forms.kit.Line(details->FindChild("WFP_STEP")->ScreenRegion().top);
    EXPECT_NE(line.find("Min:"), std::string::npos) << line;
    EXPECT_EQ(line.find("Step:") != std::string::npos, c.step_label) << line;
  }
  // None of the window's fields has a range without a step; one that had would show no label.
  show_range_prompts(field(FIELD::DCONV_PERS_CHANNEL_NUMBER).bound_object, "1", "99", "");
  forms.kit.Run();
  const std::string line = forms.kit.Line(details->FindChild("WFP_STEP")->ScreenRegion().top);
  EXPECT_NE(line.find("Max:"), std::string::npos) << line;
  EXPECT_EQ(line.find("Step:"), std::string::npos) << line;
}

// An entry the form's list refuses is reported as the column it was typed in, with the column's
// range: a frequency (whose item reports it) as a channel number; the cell keeps its value.
TEST(ConvDetails, AnEntryTheFormsListRefusesNamesItsColumnAndRange) {
  struct CASE {
    int column;
    const char* typed;
    const char* range;  // the line the report adds
  };
  const CASE cases[] = {
      {FIELD::CONV_PERS_RX, "999", "M311 403.00000 MHz..470.00000 MHz/5/6.25/7.5 kHz"},
      {FIELD::CONV_PERS_TX, "870.5", "M311 403.00000 MHz..470.00000 MHz/5/6.25/7.5 kHz"},
      {FIELD::CONV_PERS_CHANNEL_NUMBER, "100", "M310 1..99"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(field(c.column).name);
    DETAILS_KIT forms;
    UI_WINDOW_OBJECT* cell = forms.FirstListCell(c.column);
    ASSERT_NE(cell, nullptr);
    const int before = channels().GetCellValue(0, column(c.column));
    C_RANGE_AT_REPORT reports(forms.Form());
    forms.Enter(cell, c.typed);
    ASSERT_EQ(reports.shown.size(), 1u);
    const std::string& text = reports.shown[0].text;
    EXPECT_EQ(text.substr(0, text.find('\n')), format_message(message_text(MSG_OUT_OF_RANGE), {field(c.column).prompt}));
    EXPECT_EQ(text.substr(text.find('\n') + 1), c.range) << text;
    EXPECT_EQ(channels().GetCellValue(0, column(c.column)), before);
  }
}

// A model of another band leaves the data's band base at 403 MHz, and a channel counts up from it
// in a 16-bit count: a frequency of the new band that lies below the base, or further above it
// than a count reaches, is refused at once by the form's list, in either language, naming the
// column and the base; the cell keeps its value and the form's OK still closes the form.
TEST(ConvDetails, AFrequencyNoChannelCountReachesIsRefusedAtOnce) {
  const struct {
    const char* model;
    int column;
    const char* typed;
    int taken;  // 0: refused
  } cases[] = {
      {"QRVC067N91", FIELD::CONV_PERS_RX, "150", 0},          // 136 to 174 MHz: below the base
      {"QRVC067N91", FIELD::CONV_PERS_TX, "170.0125", 0},
      {"QRTC065N55", FIELD::CONV_PERS_RX, "860", 0},          // 851 to 870 MHz: beyond 65535 steps
      {"QRTC065N55", FIELD::CONV_PERS_TX, "815", 0},          // transmits from 806 to 825 MHz
      {"QRHC064N82", FIELD::CONV_PERS_RX, "450", 450000000},  // 450 to 520 MHz
      {"QRHC064N82", FIELD::CONV_PERS_TX, "519.9875", 519987500},
  };
  for (const char* language : {"en", "ch"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(language) + " " + c.model + " " + field(c.column).name + " " + c.typed);
      DETAILS_KIT forms(language, 15, c.model);
      UI_WINDOW_OBJECT* cell = forms.FirstListCell(c.column);
      ASSERT_NE(cell, nullptr);
      const int before = channels().GetCellValue(0, column(c.column));
      C_RANGE_AT_REPORT reports(forms.Form());
      forms.Enter(cell, c.typed);
      if (c.taken) {
        EXPECT_EQ(reports.shown.size(), 0u);
        EXPECT_EQ(channels().GetCellValue(0, column(c.column)), c.taken);
      } else {
        ASSERT_EQ(reports.shown.size(), 1u);
        EXPECT_FALSE(field(c.column).prompt.empty());
        EXPECT_EQ(reports.shown[0].text, format_message(message_text(MSG_CHANNEL_BEYOND_BAND_BASE),
                                                        {field(c.column).prompt, "403.00000", HIGHEST_CHANNEL_COUNT}));
        EXPECT_EQ(channels().GetCellValue(0, column(c.column)), before);
      }
      forms.kit.Run({UI_EVENT(CMD_OK)});
      EXPECT_EQ(forms.Form(), nullptr);
      EXPECT_EQ(forms.Messages(), std::vector<int>{});
      EXPECT_EQ(reference_channels().GetCellValue(0, column(c.column)), c.taken ? c.taken : before);
    }
  }
}

// Both channels deleted under a model of another band than the data's (band base 403 MHz), Add
// on the form starts a channel at the lowest channel of each of the model's ranges that the
// data's channels reach, and the form's OK takes it; where they reach no channel of a range, Add
// says so, naming the range, and the list stays empty.
TEST(ConvDetails, AddOnAnEmptyListStartsAtTheLowestChannelOfTheModelsRanges) {
  const struct {
    const char* model;
    int rx, tx;  // 0: refused
    const char* rx_text;  // refused: the ends of the receive range
    const char* tx_text;
  } cases[] = {
      {"QRTC065N55", 851005000, 806000000, "851.00500", "806.00000"},  // 851 to 870, 806 to 825 MHz
      {"QRVC067N91", 0, 0, "136.00000", "174.00000"},                  // 136 to 174 MHz: below the base
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    DETAILS_KIT forms("en", 15, c.model, 2);
    ASSERT_NE(forms.Open(W_CONVENTIONAL_PERSONALITY), nullptr);
    for (int n = 0; n < 2; ++n) forms.kit.Run({UI_EVENT(CMD_DELETE_ROW)});
    ASSERT_EQ(channels().GetRowCount(), 0);
    forms.Messages();
    forms.kit.Run({UI_EVENT(CMD_INSERT_ROW)});
    if (!c.rx) {
      EXPECT_EQ(channels().GetRowCount(), 0);
      ASSERT_EQ(forms.boxes.shown.size(), 1u);
      EXPECT_EQ(forms.boxes.shown[0].text,
                format_message(message_text(MSG_NO_CHANNEL_IN_RANGE), {field(FIELD::DCONV_PERS_RX).prompt, c.rx_text,
                                                                       c.tx_text, "403.00000", HIGHEST_CHANNEL_COUNT}));
      continue;
    }
    ASSERT_EQ(channels().GetRowCount(), 1);
    EXPECT_EQ(channels().GetCellValue(0, COLUMN::RX_COUNT), c.rx);
    EXPECT_EQ(channels().GetCellValue(0, COLUMN::TX_COUNT), c.tx);
    EXPECT_NE(forms.ListLine(0).find(c.rx_text), std::string::npos) << forms.ListLine(0);
    EXPECT_NE(forms.ListLine(0).find(c.tx_text), std::string::npos) << forms.ListLine(0);
    forms.kit.Run({UI_EVENT(CMD_OK)});
    EXPECT_EQ(forms.Messages(), std::vector<int>{});
    EXPECT_EQ(forms.Form(), nullptr);
    EXPECT_EQ(reference_channels().GetCellValue(0, COLUMN::RX_COUNT), c.rx);
  }
}

// Row 3 carries an alias of 14 characters; another of 14 replaces it, and the receive frequency
// changes. Cancel puts both back whole, the form's list shows the row as it was, and the form's
// OK that follows stores the channel unchanged.
TEST(ConvDetails, CancelPutsBackTheCellsTheWindowChanged) {
  DETAILS_KIT forms;
  ASSERT_NE(forms.OpenDetails(3), nullptr);
  const std::vector<std::string> before = all_rows(channels());
  forms.Enter(FIELD::DCONV_PERS_RX, "403.0125");
  forms.Enter(FIELD::DCONV_CHAN_ALIAS, "ZYXWVUTSRQPONM");
  EXPECT_EQ(channels().GetCellValue(3, COLUMN::RX_COUNT), 403012500);
  EXPECT_EQ(channels().GetCellText(3, COLUMN::ALIAS), "ZYXWVUTSRQPONM");
  EXPECT_NE(forms.ListLine(3).find("403.0125"), std::string::npos) << forms.ListLine(3);
  forms.kit.Run({UI_EVENT(CMD_CANCEL)});
  EXPECT_EQ(forms.Details(), nullptr);
  EXPECT_EQ(all_rows(channels()), before);
  EXPECT_EQ(channels().GetCellText(3, COLUMN::ALIAS), "ABCDEFGHIJKLMN");
  EXPECT_NE(forms.ListLine(3).find("410.0375"), std::string::npos) << forms.ListLine(3);
  EXPECT_EQ(channel_table()->CurrentRecord(), 3);
  EXPECT_EQ(forms.Messages(), std::vector<int>{});
  forms.kit.Run({UI_EVENT(CMD_OK)});
  EXPECT_EQ(forms.Form(), nullptr);
  EXPECT_EQ(all_rows(reference_channels()), before);
}

// While the window edits row 3's receive frequency, the form's list changes another cell of the
// row; the window's Cancel takes back its own change and leaves the list's.
TEST(ConvDetails, CancelKeepsWhatTheFormsListChangedMeanwhile) {
  struct CASE {
    int list_column_field;  // the form's column
    const char* typed;
    int column;
    int value;
  };
  const CASE cases[] = {
      {FIELD::CONV_PERS_TX, "420.5", COLUMN::TX_COUNT, 420500000},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(field(c.list_column_field).name);
    DETAILS_KIT forms;
    ASSERT_NE(forms.OpenDetails(3), nullptr);
    forms.Enter(FIELD::DCONV_PERS_RX, "403.0125");
    forms.FrontForm();
    forms.Enter(channel_table()->RecordTemplate()->FindChild(std::string("WFI_") + field(c.list_column_field).name), c.typed);
    ASSERT_EQ(channels().GetCellValue(3, c.column), c.value);
    forms.FrontDetails();
    forms.kit.Run({UI_EVENT(CMD_CANCEL)});
    EXPECT_EQ(forms.Details(), nullptr);
    EXPECT_EQ(channels().GetCellValue(3, COLUMN::RX_COUNT), CHANNELS[3].rx);
    EXPECT_EQ(channels().GetCellValue(3, c.column), c.value);
  }
}

// The channel number takes the focus when the window opens: moving on to another field passes
// over it without changing it. A channel number the form's list changes afterwards is no change
// of the window's, and its Cancel keeps it. Off while a field left unchanged counts as changed by
// its row editor.
TEST(ConvDetails, CancelKeepsAChannelNumberTheFormsListChangedAfterTheWindowPassedOverIt) {
  DETAILS_KIT forms;
  C_DATA_WINDOW* details = forms.OpenDetails(3);
  ASSERT_NE(details, nullptr);
  ASSERT_EQ(details->Current(), field(FIELD::DCONV_PERS_CHANNEL_NUMBER).bound_object);
  forms.Enter(FIELD::DCONV_PERS_RX, "403.0125");
  forms.FrontForm();
  forms.Enter(channel_table()->RecordTemplate()->FindChild("WFI_CONV_PERS_CHANNEL_NUMBER"), "7");
  ASSERT_EQ(channels().GetCellValue(3, COLUMN::CHANNEL_NUMBER), 7);
  forms.FrontDetails();
  forms.kit.Run({UI_EVENT(CMD_CANCEL)});
  EXPECT_EQ(forms.Details(), nullptr);
  EXPECT_EQ(channels().GetCellValue(3, COLUMN::RX_COUNT), CHANNELS[3].rx);
  EXPECT_EQ(channels().GetCellValue(3, COLUMN::CHANNEL_NUMBER), 7);
}

// OK takes the entry still being made, closes the window and leaves the value in the edited
// document; the form's list shows it, and the form's OK stores it.
TEST(ConvDetails, OkLeavesTheValuesToTheFormsOk) {
  DETAILS_KIT forms;
  ASSERT_NE(forms.OpenDetails(1), nullptr);
  forms.Enter(FIELD::DCONV_PERS_RX, "403.0125", 0);
  forms.kit.Run({UI_EVENT(CMD_OK)});
  EXPECT_EQ(forms.Messages(), std::vector<int>{});
  EXPECT_EQ(forms.Details(), nullptr);
  EXPECT_EQ(channels().GetCellValue(1, COLUMN::RX_COUNT), 403012500);
  EXPECT_EQ(reference_channels().GetCellValue(1, COLUMN::RX_COUNT), CHANNELS[1].rx);
  EXPECT_NE(forms.ListLine(1).find("403.0125"), std::string::npos) << forms.ListLine(1);
  EXPECT_EQ(channel_table()->CurrentRecord(), 1);
  forms.kit.Run({UI_EVENT(CMD_OK)});
  EXPECT_EQ(forms.Form(), nullptr);
  EXPECT_EQ(reference_channels().GetCellValue(1, COLUMN::RX_COUNT), 403012500);
}

// Row 1's receive spacing code names no spacing (the edited list only): OK reports the list and
// keeps the window open; once a frequency is entered, OK closes it.
TEST(ConvDetails, OkWithAnInvalidListKeepsTheWindowOpen) {
  DETAILS_KIT forms;
  channels().SetCellValue(3, 1, COLUMN::RX_SPACING);
  ASSERT_FALSE(channels().Check(false));
  ASSERT_NE(forms.OpenDetails(1), nullptr);
  forms.Messages();
  const std::vector<std::string> before = all_rows(channels());
  forms.kit.Run({UI_EVENT(CMD_OK)});
  EXPECT_EQ(forms.Messages(), std::vector<int>{MSG_OUT_OF_RANGE});
  ASSERT_NE(forms.Details(), nullptr);
  EXPECT_EQ(all_rows(channels()), before);
  forms.Enter(FIELD::DCONV_PERS_RX, "410.0125");
  forms.kit.Run({UI_EVENT(CMD_OK)});
  EXPECT_EQ(forms.Messages(), std::vector<int>{});
  EXPECT_EQ(forms.Details(), nullptr);
  EXPECT_EQ(channels().GetCellValue(1, COLUMN::RX_COUNT), 410012500);
}

TEST(ConvDetails, AliasIsOfferedFromVersion15OnUnrestrictedModels) {
  struct CASE {
    int version;
    const char* model;  // empty: the document's own
    bool selectable;
  };
  const CASE cases[] = {
      {15, "", true},
      {13, "", false},
      {15, restricted_model_number, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + " " + c.model);
    DETAILS_KIT forms("en", c.version, c.model);
    ASSERT_EQ(edit_codeplug.header.Version(), c.version);
    if (*c.model) {
      ASSERT_EQ(edit_codeplug.header.model_number.GetText().substr(0, 10), c.model);
    }
    ASSERT_NE(forms.OpenDetails(0), nullptr);
    EXPECT_EQ(field(FIELD::DCONV_CHAN_ALIAS).bound_object->IsNonSelectable(), !c.selectable);
    EXPECT_FALSE(field(FIELD::DCONV_PERS_RX).bound_object->IsNonSelectable());
    EXPECT_FALSE(field(FIELD::DCONV_PERS_CHANNEL_NUMBER).bound_object->IsNonSelectable());
  }
}

// The window has changed row 1's receive frequency; the user brings the form to the front and
// closes it or gives a row command. The window closes first, taking nothing back: the form's
// OK or Cancel settles its change, and a row that moves into row 1 keeps its cells.
TEST(ConvDetails, TheWindowClosesWithTheFormAndBeforeTheFormsRowsMove) {
  struct CASE {
    const char* what;
    int command;
    bool form_open;
    std::vector<int> rx_after;            // the edited list's receive frequencies afterwards
    std::vector<int> reference_rx_after;  // the reference list's
  };
  const int NEW_RX = 403012500;
  const CHANNEL* ch = CHANNELS;
  const std::vector<CASE> cases = {
      {"form's Cancel", CMD_CANCEL, false, {ch[0].rx, ch[1].rx, ch[2].rx, ch[3].rx}, {ch[0].rx, ch[1].rx, ch[2].rx, ch[3].rx}},
      {"form's OK", CMD_OK, false, {ch[0].rx, NEW_RX, ch[2].rx, ch[3].rx}, {ch[0].rx, NEW_RX, ch[2].rx, ch[3].rx}},
      {"add", CMD_INSERT_ROW, true, {ch[0].rx, NEW_RX, ch[2].rx, ch[3].rx, ch[3].rx}, {ch[0].rx, ch[1].rx, ch[2].rx, ch[3].rx}},
      {"delete", CMD_DELETE_ROW, true, {ch[0].rx, ch[2].rx, ch[3].rx}, {ch[0].rx, ch[1].rx, ch[2].rx, ch[3].rx}},
  };
  const auto rx_of = [](const C_TABLE_PARAM& list) {
    std::vector<int> rx;
    for (int r = 0; r < list.GetRowCount(); ++r) rx.push_back(list.GetCellValue(r, COLUMN::RX_COUNT));
    return rx;
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    DETAILS_KIT forms;
    ASSERT_NE(forms.OpenDetails(1), nullptr);
    forms.Enter(FIELD::DCONV_PERS_RX, "403.0125");
    ASSERT_EQ(channels().GetCellValue(1, COLUMN::RX_COUNT), NEW_RX);
    const std::string row_2 = row_cells(channels(), 2);
    forms.FrontForm();
    forms.kit.Run({UI_EVENT(c.command)});
    EXPECT_EQ(forms.Details(), nullptr);
    EXPECT_EQ(forms.Form() != nullptr, c.form_open);
    EXPECT_EQ(rx_of(channels()), c.rx_after);
    EXPECT_EQ(rx_of(reference_channels()), c.reference_rx_after);
    if (c.command == CMD_DELETE_ROW) {
      EXPECT_EQ(row_cells(channels(), 1), row_2);
    }
    EXPECT_EQ(forms.Messages(), std::vector<int>{});
  }
}

// The print formatters of a row's cells, on a band base of 145 MHz; the choices take the texts
// of the details window loaded as the print window, in its language.
TEST(ConvDetails, RowFormattersPrintTheCellsOfTheRowGiven) {
  for (const char* language : {"en", "ch"}) {
    SCOPED_TRACE(language);
    DETAILS_KIT forms(language);
    edit_codeplug.header.band_base.SetValue(2900);  // 145 MHz
    channels().SetCellValue(145012500, 0, COLUMN::RX_COUNT);
    ASSERT_EQ(channels().GetCellValue(0, COLUMN::RX_COUNT), 145012500);
    const std::string yes = message_text(MSG_YES), no = message_text(MSG_NO);
    ASSERT_NE(yes, no);
    C_WINDOW print(form_window_name(W_CONV_PERSONALITY_DETAILS));
    ASSERT_EQ(print.failed, 0);
    const bool english = std::string(language) == "en";
    struct CASE {
      int field;
      int row;
      std::string text;
    };
    const std::vector<CASE> cases = {
        {FIELD::DCONV_PERS_RX, 0, "145.012500 MHz"},
        {FIELD::DCONV_PERS_CHANNEL_NUMBER, 0, "11"},
        {FIELD::DCONV_PERS_CHANNEL_NUMBER, 3, "14"},
        {FIELD::DCONV_PERS_PL_ENABLE, 0, yes},
        {FIELD::DCONV_PERS_PL_ENABLE, 1, no},
        {FIELD::DCONV_PERS_MONITOR, 1, yes},
        {FIELD::DCONV_PERS_RX_PL, 3, english ? "PL 7" : "亚音 7"},
        {FIELD::DCONV_PERS_TX_POWER, 1, english ? "Low" : "低功率"},
        {FIELD::DCONV_PERS_CHAN_SPACE, 2, english ? "Spacing 2" : "间隔 2"},
    };
    for (const CASE& c : cases) {
      SCOPED_TRACE(std::string(field(c.field).name) + " row " + std::to_string(c.row));
      const C_FIELD_INFO& entry = field(c.field);
      std::string text;
      bool printed = false;
      switch (entry.kind) {
        case FIELD_KIND::INTEGER: printed = format_row_int_field(entry, c.row, text); break;
        case FIELD_KIND::FREQUENCY: printed = format_row_frequency_field(entry, c.row, text); break;
        case FIELD_KIND::CHECK_BOX: printed = format_row_check_box_field(entry, c.row, text); break;
        case FIELD_KIND::CHOICE: printed = format_row_choice_field(entry, &print, c.row, text); break;
        default: break;
      }
      EXPECT_TRUE(printed);
      EXPECT_EQ(text, english ? c.text : cp936(c.text));
    }
    // A row the list does not hold prints nothing.
    for (int row : {-1, 4}) {
      std::string text = "kept";
      EXPECT_FALSE(format_row_int_field(field(FIELD::DCONV_PERS_CHANNEL_NUMBER), row, text));
      EXPECT_FALSE(format_row_frequency_field(field(FIELD::DCONV_PERS_RX), row, text));
      EXPECT_FALSE(format_row_check_box_field(field(FIELD::DCONV_PERS_MONITOR), row, text));
      EXPECT_FALSE(format_row_choice_field(field(FIELD::DCONV_PERS_RX_PL), &print, row, text));
      EXPECT_EQ(text, "kept");
    }
  }
}

// Codeplugs up to version 5 show the radio's fixed signal levels on the network form; later
// versions store them elsewhere.
TEST(NetworkSpecific, FixedSignalLevelsAreShownUpToVersion5) {
  const char* const levels[] = {"WFI_RSSI_L0_LEVEL", "WFI_RSSI_L1_LEVEL", "WFI_RSSI_L2_LEVEL"};
  const char* const prompts[] = {"WFP_RSSI_L0_LEVEL", "WFP_RSSI_L1_LEVEL", "WFP_RSSI_L2_LEVEL"};
  const char* const values[] = {"-110", "-80", "-94"};
  for (int version : {5, 6, 15}) {
    SCOPED_TRACE(version);
    FORM_KIT forms("en", version);
    ASSERT_EQ(edit_codeplug.header.Version(), version);
    auto* form = new C_NETWORK_SPECIFIC_WINDOW(W_MPT_NETWORK_SPECIFIC, forms.host);
    ASSERT_EQ(form->failed, 0);
    window_opening = true;
    forms.kit.wm().Add(form);
    window_opening = false;
    forms.kit.Run();
    EXPECT_EQ(forms.host.OpenForm(W_MPT_NETWORK_SPECIFIC), form);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(levels[i]);
      UI_WINDOW_OBJECT* level = form->FindChild(levels[i]);
      UI_WINDOW_OBJECT* prompt = form->FindChild(prompts[i]);
      if (version > 5) {
        EXPECT_EQ(level, nullptr);
        EXPECT_EQ(prompt, nullptr);
        continue;
      }
      ASSERT_NE(level, nullptr);
      ASSERT_NE(prompt, nullptr);
      EXPECT_EQ(level->Text(), values[i]);
      EXPECT_TRUE(level->IsViewOnly());
      EXPECT_TRUE(level->IsNonSelectable());
    }
    // The network's own fields are there either way.
    EXPECT_NE(field(FIELD::RX_BASE_FREQ).bound_object, nullptr);
    EXPECT_EQ(forms.Messages(), std::vector<int>{});
  }
}

// An entry left unfinished is stored when a click on a check box takes the focus: the box stores
// its own cell at once, and the field left must not be shown afresh from its cell before its
// entry is taken.
TEST(ConvDetails, AnEntryIsKeptWhenACheckBoxIsClickedBeforeItIsFinished) {
  struct CASE {
    int field;
    const char* typed;
    int box;
    const char* shown;  // the entry as the field shows it once taken
  };
  const CASE cases[] = {
      {FIELD::DCONV_CHAN_ALIAS, "DEPOT", FIELD::DCONV_PERS_MONITOR, "DEPOT"},
      {FIELD::DCONV_PERS_RX, "411", FIELD::DCONV_PERS_DATA_CHANNEL, "411.00000"},
  };
  constexpr int ROW = 1;
  for (const CASE& c : cases) {
    SCOPED_TRACE(field(c.field).name);
    DETAILS_KIT forms;
    C_DATA_WINDOW* details = forms.OpenDetails(ROW);
    ASSERT_NE(details, nullptr);
    const int box_before = channels().GetCellValue(ROW, column(c.box));
    forms.Enter(c.field, c.typed, 0);
    const UI_REGION box = value_widget(field(c.box))->ScreenRegion();
    forms.kit.Run({click(box.left + 1, box.top), click(box.left + 1, box.top, L_END_SELECT)});
    EXPECT_EQ(forms.Messages(), std::vector<int>{});
    EXPECT_EQ(details->Current(), field(c.box).bound_object);
    EXPECT_EQ(channels().GetCellValue(ROW, column(c.box)), box_before ? 0 : 1);
    if (c.field == FIELD::DCONV_CHAN_ALIAS) {
      EXPECT_EQ(channels().GetCellText(ROW, COLUMN::ALIAS), c.typed);
    } else {
      EXPECT_EQ(channels().GetCellValue(ROW, column(c.field)), 411000000);
    }
    EXPECT_EQ(shown(c.field), c.shown);
  }
}
