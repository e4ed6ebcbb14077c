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

namespace {

C_FIELD_INFO& field(int number) { return find_field_by_number(number); }
C_TABLE_PARAM& list(int number) { return *field(number).edit_item->AsTable(); }
int column(int number) { return static_cast<int>(field(number).flags & FIELD_FLAG::COLUMN_MASK); }
UIW_TABLE* table_widget(int number) { return dynamic_cast<UIW_TABLE*>(field(number).bound_object); }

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
  enum PLACE { FIELD_ON_FORM, FIELD_ON_OLD_FORM, PLAN_CELL, CHANNEL_CELL, DETAILS_FIELD };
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
      const bool conventional = p.place == CHANNEL_CELL || p.place == DETAILS_FIELD;
      if (conventional) {
        for (int n = 1; n <= edit_codeplug.PersonalityCount(); ++n) {
          edit_codeplug.SelectPersonality(n);
          if (edit_codeplug.current_kind == C_PERSONALITY::KIND_CONVENTIONAL) break;
        }
        prepare_field_dictionary();
        edit_codeplug.header.band_base.SetValue(8060);  // 403 MHz, in 50 kHz units
      }
      // The frequency stored, the form opened and the widget that shows it.
      C_DATA_WINDOW* form = nullptr;
      UI_WINDOW_OBJECT* widget = nullptr;
      const auto cell_widget = [&](int table, int column_field, int window) {
        C_TABLE_PARAM& rows = list(table);
        if (rows.GetRowCount() == 0) {
          EXPECT_EQ(rows.InsertRow(-1), 1);
        }
        rows.SetCellValue(STORED, 0, column(column_field));
        reference_codeplug = edit_codeplug;
        form = forms.Open(window);
        if (!form) return static_cast<UI_WINDOW_OBJECT*>(nullptr);
        table_widget(table)->SetCurrentRecord(0);
        forms.kit.Run();
        return table_widget(table)->RecordTemplate()->FindChild(std::string("WFI_") + field(column_field).name);
      };
      int stored_field = FIELD::RX_BASE_FREQ;
      int stored_table = -1;
      switch (p.place) {
        case FIELD_ON_FORM:
        case FIELD_ON_OLD_FORM:
          field(FIELD::RX_BASE_FREQ).edit_item->SetValue(STORED);
          reference_codeplug = edit_codeplug;
          form = forms.Open(p.place == FIELD_ON_FORM ? W_MPT_NETWORK_SPECIFIC_4 : W_MPT_NETWORK_SPECIFIC);
          widget = value_widget(field(FIELD::RX_BASE_FREQ));
          break;
        case PLAN_CELL:
          widget = cell_widget(FIELD::CHANNEL_FREQUENCY_PLAN, FIELD::CHANNEL_FREQ_RX, W_CHANNEL_FREQUENCY_PLAN);
          stored_table = FIELD::CHANNEL_FREQUENCY_PLAN;
          stored_field = FIELD::CHANNEL_FREQ_RX;
          break;
        case CHANNEL_CELL:
        case DETAILS_FIELD:
          widget = cell_widget(FIELD::CONVENTIONAL_PERSONALITIES, FIELD::CONV_PERS_RX, W_CONVENTIONAL_PERSONALITY);
          stored_table = FIELD::CONVENTIONAL_PERSONALITIES;
          stored_field = FIELD::CONV_PERS_RX;
          if (p.place == DETAILS_FIELD && form) {
            new C_CONV_DETAILS_WINDOW(W_CONV_PERSONALITY_DETAILS, forms.host, conv_details_row());
            forms.kit.Run();
            form = forms.host.OpenForm(W_CONV_PERSONALITY_DETAILS);
            widget = value_widget(field(FIELD::DCONV_PERS_RX));
          }
          break;
      }
      ASSERT_NE(form, nullptr);
      ASSERT_NE(widget, nullptr);
      const auto stored = [&] {
        return stored_table < 0 ? field(stored_field).edit_item->GetValue()
                                : list(stored_table).GetCellValue(0, column(stored_field));
      };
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
