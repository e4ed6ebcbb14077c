// The conventional details window opened through the main window with the program's forms: it
// needs the conventional personality form open on a channel, and opens from the form's button on
// the channel current in the form's list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/conv_details_window.h"
#include "forms/data_window.h"
#include "forms/row_editors.h"
#include "kit/kit_fixture.h"
#include "kit/table.h"
#include "main_window_fixture.h"
#include "params/conventional_personalities_table.h"
#include "services/command_numbers.h"
#include "services/message_numbers.h"
#include "services/messages.h"

namespace {

using COLUMN = C_CONVENTIONAL_PERSONALITIES_TABLE;

// A complete image of version 15 of a family-4 radio loaded: a trunked personality whose plan
// checks and a conventional one with `channels` channels (aliases "CH0", "CH1"...), selected.
void load_conventional_image(MAIN_WINDOW_FIXTURE& f, int channels) {
  radio_family = 4;
  edit_codeplug.header.model_number.SetText(model_of_family(4));
  edit_codeplug.header.SetVersion(15);
  auto doc = mixed_document(1, 1, 15);
  doc->header.band_base.SetValue(8060);  // 403 MHz, in 50 kHz units
  doc->mpt_working_copy.FindItem(FIELD::CHANNEL_FREQUENCY_PLAN)->SetCellValue(425000000, 0, 2);
  doc->SelectPersonality(2);
  auto& list = doc->conv_working_copy.conventional_personalities;
  for (int row = 0; row < channels; ++row) {
    ASSERT_EQ(list.InsertRow(-1), 1);
    list.SetCellValue(row + 1, row, COLUMN::CHANNEL_NUMBER);
    list.SetCellText("CH" + std::to_string(row), row, COLUMN::ALIAS);
  }
  doc->SelectPersonality(1);
  edit_codeplug = *doc;
  reference_codeplug = edit_codeplug;
  ASSERT_NE(main_window, nullptr);
  main_window->DataLoaded(LOADED::COMPLETE, SOURCE_KIND::FILE, "/data/radio.cpl", 15);
  f.Command(CMD_NEXT_PERSONALITY);
  ASSERT_EQ(edit_codeplug.current_kind, C_PERSONALITY::KIND_CONVENTIONAL);
  f.Boxes();
}

}  // namespace

TEST(DetailsWindow, NeedsTheConventionalFormOpenOnAChannel) {
  struct CASE {
    const char* what;
    int channels;
    bool form_open;
  };
  const CASE cases[] = {
      {"no conventional personality form", 2, false},
      {"the form over an empty channel list", 0, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
    ASSERT_TRUE(f.started);
    load_conventional_image(f, c.channels);
    if (HasFatalFailure()) return;
    if (c.form_open) {
      f.Command(W_CONVENTIONAL_PERSONALITY);
      ASSERT_NE(f.Child(W_CONVENTIONAL_PERSONALITY), nullptr);
      f.Boxes();
    }
    f.Command(W_CONV_PERSONALITY_DETAILS);
    EXPECT_EQ(f.Boxes(), std::vector<std::string>{message_text(MSG_NO_ROW_SELECTED)});
    EXPECT_EQ(f.context.forms.OpenForm(W_CONV_PERSONALITY_DETAILS), nullptr);
  }
}

// The form stands on its second channel; its "Details..." button is pressed with the keyboard.
TEST(DetailsWindow, TheFormsButtonOpensItOnTheCurrentChannel) {
  MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
  ASSERT_TRUE(f.started);
  load_conventional_image(f, 3);
  if (HasFatalFailure()) return;
  f.Command(W_CONVENTIONAL_PERSONALITY);
  auto* form = dynamic_cast<C_DATA_WINDOW*>(f.Child(W_CONVENTIONAL_PERSONALITY));
  ASSERT_NE(form, nullptr);
  auto* table = dynamic_cast<UIW_TABLE*>(form->FindChild("WFI_CONVENTIONAL_PERSONALITIES"));
  ASSERT_NE(table, nullptr);
  table->SetCurrentRecord(1);
  UI_WINDOW_OBJECT* button = form->FindChild("BTN_DETAILS");
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->value, W_CONV_PERSONALITY_DETAILS);
  form->MakeCurrent(button);
  f.display->input.push_back(key(L_SELECT));
  f.Run();
  EXPECT_TRUE(f.Boxes().empty());
  C_DATA_WINDOW* details = f.context.forms.OpenForm(W_CONV_PERSONALITY_DETAILS);
  ASSERT_NE(details, nullptr);
  auto* on_row = dynamic_cast<C_CONV_DETAILS_WINDOW*>(details);
  ASSERT_NE(on_row, nullptr);
  EXPECT_EQ(ui_window_manager->First(), details);
  EXPECT_EQ(on_row->Row(), 1);
  EXPECT_EQ(details->FindChild("WFI_ENTRY_NO")->Text(), "2");
  EXPECT_EQ(details->FindChild("WFI_NO_OF_ENTRIES")->Text(), "3");
  EXPECT_EQ(details->FindChild("WFI_DCONV_CHAN_ALIAS")->Text(), "CH1");
  EXPECT_EQ(details->FindChild("WFI_DCONV_PERS_CHANNEL_NUMBER")->Text(), "2");
  // Cancel closes it and leaves the form on its channel.
  f.Run({UI_EVENT(CMD_CANCEL)});
  EXPECT_EQ(f.context.forms.OpenForm(W_CONV_PERSONALITY_DETAILS), nullptr);
  EXPECT_EQ(f.Child(W_CONVENTIONAL_PERSONALITY), form);
  EXPECT_EQ(table->CurrentRecord(), 1);
}
