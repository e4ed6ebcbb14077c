// Numbers typed key by key as a dealer types them, in every kind of number editor: a decimal
// comma is the decimal point wherever a decimal number is taken, and makes no other number of an
// entry anywhere: a field or cell of whole numbers refuses it with its range line. The same in the
// C locale and in a locale whose decimal sign is a comma.
#include <gtest/gtest.h>

#include <clocale>
#include <span>
#include <string>
#include <vector>

#include "forms/field_dictionary.h"
#include "forms/form_fixture.h"
#include "forms/scalar_editors.h"
#include "kit/table.h"
#include "params/param.h"
#include "params/table_param.h"
#include "platform/terminal_locale.h"
#include "services/message_numbers.h"
#include "support/test_locales.h"

namespace {

C_FIELD_INFO& field(int number) { return find_field_by_number(number); }

// A number editor of a form: a field, or a column of a list edited in the list's current row.
struct EDITOR {
  const char* what;
  int field;
  int list = -1;  // the list of a column
  bool conventional = false;
};

const EDITOR CALL_DELAY = {"a spin field of seconds in quarters", FIELD::CALL_BUTTON_DELAY};
const EDITOR LINK_TIMER = {"a spin field of seconds in tenths", FIELD::LINK_ESTABLISH_TIMER};
const EDITOR KEY_DELAY = {"a cell of seconds in quarters", FIELD::DEDICATED_CALL_KEY_DELAY,
                          FIELD::DEDICATED_CALL_NUMBER_TABLE};
const EDITOR BASE_FREQUENCY = {"a frequency field", FIELD::RX_BASE_FREQ};
const EDITOR CHANNEL = {"a channel's frequency cell", FIELD::CONV_PERS_RX, FIELD::CONVENTIONAL_PERSONALITIES, true};
const EDITOR WHOLE = {"a field of whole numbers", FIELD::HELP_CALL_AUTO_TX_DUR};
const EDITOR ENTRIES = {"a spin field of whole numbers", FIELD::MAX_NUMBER_OF_ENTRIES};
const EDITOR CHANNEL_NUMBER = {"a cell of whole numbers", FIELD::CONV_PERS_CHANNEL_NUMBER,
                               FIELD::CONVENTIONAL_PERSONALITIES, true};

// The editor of a form opened on the test data: the widget the dealer types into and the value its
// item holds.
struct OPEN_EDITOR {
  OPEN_EDITOR(FORM_KIT& forms, const EDITOR& editor) : editor_(editor) {
    if (editor.conventional) {
      for (int n = 1; n <= edit_codeplug.PersonalityCount(); ++n) {
        edit_codeplug.SelectPersonality(n);
        if (edit_codeplug.current_kind == C_PERSONALITY::KIND_CONVENTIONAL) break;
      }
      prepare_field_dictionary();
      edit_codeplug.header.band_base.SetValue(8060);  // 403 MHz, in 50 kHz units
    }
    if (editor.list >= 0 && List().GetRowCount() == 0) {
      EXPECT_EQ(List().InsertRow(-1), 1);
    }
    reference_codeplug = edit_codeplug;
    form = forms.Open(field(editor.field).window_number);
    if (!form) return;
    if (editor.list < 0) {
      widget = value_widget(field(editor.field));
    } else if (auto* table = dynamic_cast<UIW_TABLE*>(field(editor.list).bound_object)) {
      table->SetCurrentRecord(0);
      forms.kit.Run();
      widget = table->RecordTemplate()->FindChild(std::string("WFI_") + field(editor.field).name);
    }
  }
  C_TABLE_PARAM& List() const { return *field(editor_.list).edit_item->AsTable(); }
  int Stored() const {
    if (editor_.list < 0) return field(editor_.field).edit_item->GetValue();
    return List().GetCellValue(0, static_cast<int>(field(editor_.field).flags & FIELD_FLAG::COLUMN_MASK));
  }

  C_DATA_WINDOW* form = nullptr;
  UI_WINDOW_OBJECT* widget = nullptr;

 private:
  const EDITOR& editor_;
};

constexpr int REFUSED = -1;  // the entry is refused with the range line, the value kept

// What a dealer types into a number editor (as the terminal sends it) and what its item holds
// then, in its own units.
struct ENTRY {
  const EDITOR& editor;
  const char* typed;
  int stored;
};

// Types each entry into its editor and leaves it with Tab, in the C locale and in the locale of the
// decimal comma.
void check_entries(std::span<const ENTRY> cases) {
  for (const bool comma : {false, true}) {
    SCOPED_TRACE(comma ? "in the locale of the decimal comma" : "in the C locale");
    C_COMMA_LOCALE locale;
    ASSERT_TRUE(locale.Ok()) << locale.Why();
    std::setlocale(LC_ALL, "C");
    if (comma) use_environment_locale();
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.editor.what) + ", typed \"" + c.typed + "\"");
      FORM_KIT forms("en");
      const OPEN_EDITOR at(forms, c.editor);
      ASSERT_NE(at.form, nullptr);
      ASSERT_NE(at.widget, nullptr);
      const int before = at.Stored();
      dynamic_cast<UIW_WINDOW*>(at.widget->Window())->MakeCurrent(at.widget);
      forms.kit.Run();
      at.widget->SetText("");
      forms.kit.Terminal(c.typed);
      C_RANGE_AT_REPORT reports(at.form);
      forms.kit.Run({key(L_NEXT)});
      forms.boxes.shown = reports.shown;
      if (c.stored == REFUSED) {
        EXPECT_EQ(forms.Messages(), std::vector<int>{MSG_OUT_OF_RANGE});
        ASSERT_EQ(reports.ranges.size(), 1u);
        EXPECT_NE(reports.ranges[0][0], "") << "the range line";
        EXPECT_EQ(at.Stored(), before);
      } else {
        EXPECT_EQ(forms.Messages(), std::vector<int>{});
        EXPECT_EQ(at.Stored(), c.stored);
        EXPECT_EQ(at.widget->Text().find(','), std::string::npos) << at.widget->Text();
      }
    }
    std::setlocale(LC_ALL, "C");
  }
}

}  // namespace

TEST(NumberEntry, ADecimalCommaIsThePointAndNeverJoinsTheDigitsOfAWholeNumber) {
  const ENTRY cases[] = {
      {CALL_DELAY, "0,5", 2},
      {CALL_DELAY, "1,25", 5},
      {CALL_DELAY, "1.5", 6},
      {CALL_DELAY, "1,2.5", REFUSED},  // one decimal sign to a number
      {LINK_TIMER, "1,5", 15},
      {KEY_DELAY, "0,5", 2},
      {KEY_DELAY, "1,25", 5},
      {BASE_FREQUENCY, "403,0125", 403012500},
      {BASE_FREQUENCY, "403,01.25", REFUSED},
      {CHANNEL, "403,0125", 403012500},
      {CHANNEL, "403,0375", 403037500},
      {WHOLE, "30", 30},
      {WHOLE, "1,5", REFUSED},
      {WHOLE, "1.5", REFUSED},
      {WHOLE, "1,25", REFUSED},
      {ENTRIES, "0,5", REFUSED},
      {ENTRIES, "1.5", REFUSED},
      {CHANNEL_NUMBER, "1,5", REFUSED},
      {CHANNEL_NUMBER, "1.5", REFUSED},
  };
  check_entries(cases);
}

// The numeric keypad in application mode sends "\033Op" to "\033Oy" for its digits, "\033On" for
// its decimal key and "\033Ol" for its comma: each types what it bears, in every number editor.
TEST(NumberEntry, TheKeypadTypesItsDigitsAndItsPoint) {
  const ENTRY cases[] = {
      {CALL_DELAY, "0\033On5", 2},
      {CALL_DELAY, "\033Oq\033On\033Ou", 6},
      {LINK_TIMER, "\033Oq\033On\033Ou", 15},
      {KEY_DELAY, "0\033On5", 2},
      {BASE_FREQUENCY, "\033Ot\033Op\033Os\033On\033Op\033Oq\033Or\033Ou", 403012500},
      {CHANNEL, "\033Ot\033Op\033Os\033On\033Op\033Os\033Ow\033Ou", 403037500},
      {CHANNEL, "403\033Ol0125", 403012500},
      {WHOLE, "\033Os\033Op", 30},
      {WHOLE, "\033Oq\033On\033Ou", REFUSED},
      {ENTRIES, "\033Ov", 6},
      {CHANNEL_NUMBER, "\033Oq\033On\033Ou", REFUSED},
  };
  check_entries(cases);
}
