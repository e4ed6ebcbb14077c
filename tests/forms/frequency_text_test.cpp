// A frequency in one form wherever a form shows it: the texts of the rule, and a field, a cell of
// either list and the conventional details window showing a frequency, an entry and the range
// line by it, in both languages.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "forms/conv_details_window.h"
#include "forms/field_dictionary.h"
#include "forms/form_fixture.h"
#include "forms/frequency_text.h"
#include "forms/scalar_editors.h"
#include "kit/table.h"
#include "params/conventional_personalities_table.h"
#include "params/param.h"
#include "params/table_param.h"
#include "services/message_numbers.h"

namespace {

C_FIELD_INFO& field(int number) { return find_field_by_number(number); }
C_TABLE_PARAM& list(int number) { return *field(number).edit_item->AsTable(); }
int column(int number) { return static_cast<int>(field(number).flags & FIELD_FLAG::COLUMN_MASK); }
UIW_TABLE* table_widget(int number) { return dynamic_cast<UIW_TABLE*>(field(number).bound_object); }

// The places a frequency is edited: a field of a form (on the network form of codeplug versions
// from 5, or of those before), a cell of either list, and a field of the conventional details
// window, which edits a cell of the conventional channel list.
enum PLACE { FIELD_ON_FORM, FIELD_ON_OLD_FORM, PLAN_CELL, CHANNEL_CELL, DETAILS_FIELD };

// A place opened on a frequency stored there (on row 0 of a list): its form, the widget that shows
// the frequency, and what is stored there now.
struct FREQUENCY_PLACE {
  FREQUENCY_PLACE(FORM_KIT& forms, PLACE place, int hertz) {
    const bool conventional = place == CHANNEL_CELL || place == DETAILS_FIELD;
    if (conventional) {
      for (int n = 1; n <= edit_codeplug.PersonalityCount(); ++n) {
        edit_codeplug.SelectPersonality(n);
        if (edit_codeplug.current_kind == C_PERSONALITY::KIND_CONVENTIONAL) break;
      }
      prepare_field_dictionary();
      edit_codeplug.header.band_base.SetValue(8060);  // 403 MHz, in 50 kHz units
    }
    const auto cell_widget = [&](int table, int column_field, int window) {
      C_TABLE_PARAM& rows = list(table);
      if (rows.GetRowCount() == 0) {
        EXPECT_EQ(rows.InsertRow(-1), 1);
      }
      rows.SetCellValue(hertz, 0, column(column_field));
      reference_codeplug = edit_codeplug;
      form = forms.Open(window);
      if (!form) return static_cast<UI_WINDOW_OBJECT*>(nullptr);
      table_widget(table)->SetCurrentRecord(0);
      forms.kit.Run();
      return table_widget(table)->RecordTemplate()->FindChild(std::string("WFI_") + field(column_field).name);
    };
    switch (place) {
      case FIELD_ON_FORM:
      case FIELD_ON_OLD_FORM:
        field(FIELD::RX_BASE_FREQ).edit_item->SetValue(hertz);
        reference_codeplug = edit_codeplug;
        form = forms.Open(place == FIELD_ON_FORM ? W_MPT_NETWORK_SPECIFIC_4 : W_MPT_NETWORK_SPECIFIC);
        widget = value_widget(field(FIELD::RX_BASE_FREQ));
        break;
      case PLAN_CELL:
        widget = cell_widget(FIELD::CHANNEL_FREQUENCY_PLAN, FIELD::CHANNEL_FREQ_RX, W_CHANNEL_FREQUENCY_PLAN);
        table_ = FIELD::CHANNEL_FREQUENCY_PLAN;
        field_ = FIELD::CHANNEL_FREQ_RX;
        break;
      case CHANNEL_CELL:
      case DETAILS_FIELD:
        widget = cell_widget(FIELD::CONVENTIONAL_PERSONALITIES, FIELD::CONV_PERS_RX, W_CONVENTIONAL_PERSONALITY);
        table_ = FIELD::CONVENTIONAL_PERSONALITIES;
        field_ = FIELD::CONV_PERS_RX;
        if (place == DETAILS_FIELD && form) {
          new C_CONV_DETAILS_WINDOW(W_CONV_PERSONALITY_DETAILS, forms.host, conv_details_row());
          forms.kit.Run();
          form = forms.host.OpenForm(W_CONV_PERSONALITY_DETAILS);
          widget = value_widget(field(FIELD::DCONV_PERS_RX));
        }
        break;
    }
  }
  int Stored() const {
    return table_ < 0 ? field(field_).edit_item->GetValue() : list(table_).GetCellValue(0, column(field_));
  }

  C_DATA_WINDOW* form = nullptr;
  UI_WINDOW_OBJECT* widget = nullptr;

 private:
  int field_ = FIELD::RX_BASE_FREQ;
  int table_ = -1;
};

}  // namespace

TEST(FrequencyText, EveryFrequencyShowsInMegahertzWithFiveDecimals) {
  const struct {
    long long hertz;
    const char* shown;
  } cases[] = {
      {403000000, "403.00000"},
      {403001250, "403.00125"},  // the grid of the frequency items
      {403006250, "403.00625"},  // the narrowest channel spacing
      {403012500, "403.01250"},
      {403022500, "403.02250"},
      {403025000, "403.02500"},
      {403030000, "403.03000"},
      {66000000, "66.00000"},
      {1000000000, "1000.00000"},
      {0, "0.00000"},
      {403000010, "403.00001"},
      // Off every grid (only a damaged image holds one): the hertz are shown, not rounded away.
      {403000001, "403.000001"},
      {-1250, "-0.00125"},
      {INT_MIN, "-2147.483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(frequency_text(c.hertz), c.shown) << c.hertz;
}

// The range line: both ends in MHz with the unit, and the step: the item's own in kHz, or for a
// channel's frequency (no step of its own) the spacings it may lie on.
TEST(FrequencyText, TheRangeLineNamesTheStep) {
  const struct {
    long long minimum, maximum;
    int step;
    std::vector<std::string> texts;
  } cases[] = {
      {0, 1000000000, 1250, {"0.00000 MHz", "1000.00000 MHz", "1.25 kHz"}},
      {403000000, 470000000, -1, {"403.00000 MHz", "470.00000 MHz", "5/6.25/7.5 kHz"}},
      {136000000, 174000000, 12500, {"136.00000 MHz", "174.00000 MHz", "12.5 kHz"}},
      {136000000, 174000000, 5000, {"136.00000 MHz", "174.00000 MHz", "5 kHz"}},
  };
  for (const auto& c : cases) {
    const FIELD_RANGE_TEXTS texts = frequency_range_texts(c.minimum, c.maximum, c.step);
    EXPECT_EQ((std::vector<std::string>{texts.minimum, texts.maximum, texts.step}), c.texts);
    EXPECT_TRUE(texts.step_named);
  }
}

// Each place a frequency is edited shows the stored frequency, an entry once it is made, and the
// range line by the one rule; the range texts and the step's label are shown whole.
TEST(FrequencyText, FieldsCellsAndTheDetailsWindowShowAFrequencyAlike) {
  const struct {
    const char* what;
    PLACE place;
    std::vector<std::string> range;
  } places[] = {
      {"a field: the receive base frequency", FIELD_ON_FORM, {"0.00000 MHz", "1000.00000 MHz", "1.25 kHz"}},
      {"the same field on the network form of codeplugs before version 5", FIELD_ON_OLD_FORM,
       {"0.00000 MHz", "1000.00000 MHz", "1.25 kHz"}},
      {"a cell of the channel frequency plan", PLAN_CELL, {"0.00000 MHz", "1000.00000 MHz", "1.25 kHz"}},
      // The default model receives from 403 to 470 MHz.
      {"a cell of the conventional channel list", CHANNEL_CELL, {"403.00000 MHz", "470.00000 MHz", "5/6.25/7.5 kHz"}},
      {"a field of the conventional details window", DETAILS_FIELD,
       {"403.00000 MHz", "470.00000 MHz", "5/6.25/7.5 kHz"}},
  };
  constexpr int STORED = 403012500;  // 403.0125 MHz: on the grid and two channels of 6.25 kHz up
  for (const char* language : {"en", "ch"}) {
    for (const auto& p : places) {
      SCOPED_TRACE(std::string(language) + ": " + p.what);
      FORM_KIT forms(language, p.place == FIELD_ON_OLD_FORM ? 4 : 15);
      // The frequency stored, the form opened and the widget that shows it.
      const FREQUENCY_PLACE at(forms, p.place, STORED);
      C_DATA_WINDOW* form = at.form;
      UI_WINDOW_OBJECT* widget = at.widget;
      ASSERT_NE(form, nullptr);
      ASSERT_NE(widget, nullptr);
      const auto stored = [&] { return at.Stored(); };
      EXPECT_EQ(widget->Text(), "403.01250");

      // The range line while the frequency has the focus.
      dynamic_cast<UIW_WINDOW*>(widget->Window())->MakeCurrent(widget);
      forms.kit.Run();
      std::vector<std::string> range;
      for (const char* id : {"WFP_MIN", "WFP_MAX", "WFP_STEP"}) {
        const UI_WINDOW_OBJECT* prompt = form->FindChild(id);
        ASSERT_NE(prompt, nullptr) << id;
        range.push_back(prompt->Text());
        const UI_REGION region = prompt->ScreenRegion();
        EXPECT_LE(prompt->Text().size(), static_cast<std::size_t>(region.right - region.left + 1)) << id;
      }
      EXPECT_EQ(range, p.range);
      EXPECT_FALSE(form->FindChild("WFP_STEP_P")->Text().empty());
      const std::string line = forms.kit.Line(form->FindChild("WFP_STEP")->ScreenRegion().top);
      EXPECT_NE(line.find(p.range[2]), std::string::npos) << line;

      // An entry, once made, shows as every stored frequency does.
      forms.kit.Run({key(L_END)});
      for (int i = 0; i < 16; ++i) forms.kit.Run({key(L_BACKSPACE)});
      forms.kit.Type("403.025");
      forms.kit.Run({key(L_NEXT)});
      EXPECT_EQ(stored(), 403025000);
      EXPECT_EQ(widget->Text(), "403.02500");
      EXPECT_EQ(forms.Messages(), std::vector<int>{});
    }
  }
}

// A frequency is typed into a field and into a list's cell alike: each place takes the same entries
// to the same hertz and refuses the rest with the same report naming its item's range, also the
// entries beyond what 32 bits hold, which must not come round into the range. Each pair of places
// edits items of one range: the receive base frequency and the channel frequency plan 0 to 1000 MHz,
// the details window and the conventional channel list the model's 403 to 470 MHz.
TEST(FrequencyText, FieldsAndCellsReadATypedFrequencyAlike) {
  constexpr int BEFORE = 403025000;
  struct TAKEN {
    int stored;   // the hertz stored
    int message;  // and the message shown, 0 for none
  };
  constexpr TAKEN REFUSED = {BEFORE, MSG_OUT_OF_RANGE};
  struct ENTRY {
    const char* typed;
    TAKEN plan, channel;  // in the places of either range
  };
  const ENTRY entries[] = {
      {"403.0125", {403012500, 0}, {403012500, 0}},
      {"403.01250049", {403012500, 0}, {403012500, 0}},  // decimals beyond the hertz
      // Off the grid: onto the nearest frequency of the plan's 1.25 kHz, or the nearest channel of
      // any spacing, which may be the frequency held (the data are then as they were).
      {"403.0126", {403012500, MSG_OFF_GRID}, {403012500, MSG_OFF_GRID}},
      {"403.0074", {403007500, MSG_OFF_GRID}, {403007500, MSG_OFF_GRID}},
      {"403.02499", {BEFORE, MSG_OFF_GRID}, {BEFORE, MSG_OFF_GRID}},
      {"403.0276", {403027500, MSG_OFF_GRID}, {403030000, MSG_OFF_GRID}},
      {"1500", REFUSED, REFUSED},
      // 2^32 Hz above and below 403.0125 MHz.
      {"4697.979796", REFUSED, REFUSED},
      {"-3891.954796", REFUSED, REFUSED},
      {"999999999999999", REFUSED, REFUSED},
      {"-5", REFUSED, REFUSED},
      {"-", REFUSED, REFUSED},
      {"", REFUSED, REFUSED},
  };
  const struct {
    PLACE field, cell;
    TAKEN ENTRY::*taken;
  } pairs[] = {{FIELD_ON_FORM, PLAN_CELL, &ENTRY::plan}, {DETAILS_FIELD, CHANNEL_CELL, &ENTRY::channel}};
  // An entry typed over the frequency and the place left with Tab.
  struct OUTCOME {
    int stored;
    std::vector<int> messages;
    std::vector<std::string> ranges;  // the range each report names
    std::string shown;
    bool modified;  // the place's window holds modified data
  };
  const auto enter = [](PLACE place, const char* typed) {
    FORM_KIT forms("en");
    const FREQUENCY_PLACE at(forms, place, BEFORE);
    OUTCOME outcome{};
    EXPECT_NE(at.form, nullptr);
    EXPECT_NE(at.widget, nullptr);
    if (!at.form || !at.widget) return outcome;
    dynamic_cast<UIW_WINDOW*>(at.widget->Window())->MakeCurrent(at.widget);
    forms.kit.Run();
    at.widget->SetText("");
    forms.kit.Type(typed);
    C_RANGE_AT_REPORT reports(at.form);
    forms.kit.Run({key(L_NEXT)});
    forms.boxes.shown = reports.shown;
    for (const SHOWN_BOX& box : reports.shown) outcome.ranges.push_back(box.text.substr(box.text.find('\n') + 1));
    outcome.messages = forms.Messages();
    outcome.stored = at.Stored();
    outcome.shown = at.widget->Text();
    outcome.modified = at.form->modified != 0;
    return outcome;
  };
  for (const auto& pair : pairs) {
    for (const ENTRY& e : entries) {
      SCOPED_TRACE(std::string("typed \"") + e.typed + "\" in the " + (pair.cell == PLAN_CELL ? "plan" : "channel list"));
      const OUTCOME field_outcome = enter(pair.field, e.typed);
      const OUTCOME cell_outcome = enter(pair.cell, e.typed);
      const TAKEN& taken = e.*pair.taken;
      EXPECT_EQ(field_outcome.stored, taken.stored);
      EXPECT_EQ(cell_outcome.stored, taken.stored);
      EXPECT_EQ(field_outcome.messages, taken.message ? std::vector<int>{taken.message} : std::vector<int>{});
      EXPECT_EQ(cell_outcome.messages, field_outcome.messages);
      EXPECT_EQ(cell_outcome.ranges, field_outcome.ranges);
      EXPECT_EQ(field_outcome.shown, frequency_text(taken.stored));
      EXPECT_EQ(cell_outcome.shown, field_outcome.shown);
      EXPECT_EQ(field_outcome.modified, taken.stored != BEFORE);
      EXPECT_EQ(cell_outcome.modified, taken.stored != BEFORE);
    }
  }
}
