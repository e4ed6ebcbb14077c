// The conventional details window opened through the main window with the program's forms: it
// needs the conventional personality form open on a channel, and opens from the form's button on
// the channel current in the form's list. A refused frequency there, and in the trunked network
// form of the same image, is reported in a box whose lines keep each number with its unit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/help_index_window.h"
#include "forms/conv_details_window.h"
#include "forms/data_window.h"
#include "forms/help_window.h"
#include "forms/row_editors.h"
#include "kit/canvas.h"
#include "kit/kit_fixture.h"
#include "kit/message_box.h"
#include "kit/prompt.h"
#include "kit/table.h"
#include "family4_radio.h"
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
  auto doc = family4::conventional_document(channels);
  auto& list = doc->conv_working_copy.conventional_personalities;
  for (int row = 0; row < channels; ++row) list.SetCellText("CH" + std::to_string(row), row, COLUMN::ALIAS);
  doc->SelectPersonality(1);
  edit_codeplug = *doc;
  reference_codeplug = edit_codeplug;
  ASSERT_NE(main_window, nullptr);
  main_window->DataLoaded(LOADED::COMPLETE, SOURCE_KIND::FILE, "/data/radio.cpl", 15);
  f.Command(CMD_NEXT_PERSONALITY);
  ASSERT_EQ(edit_codeplug.current_kind, C_PERSONALITY::KIND_CONVENTIONAL);
  f.Boxes();
}

// The image of load_conventional_image loaded and the conventional personality form opened on it,
// with its channel list.
void open_conventional_form(MAIN_WINDOW_FIXTURE& f, int channels, C_DATA_WINDOW*& form, UIW_TABLE*& table) {
  ASSERT_TRUE(f.started);
  load_conventional_image(f, channels);
  if (::testing::Test::HasFatalFailure()) return;
  f.Command(W_CONVENTIONAL_PERSONALITY);
  form = dynamic_cast<C_DATA_WINDOW*>(f.Child(W_CONVENTIONAL_PERSONALITY));
  ASSERT_NE(form, nullptr);
  table = dynamic_cast<UIW_TABLE*>(form->FindChild("WFI_CONVENTIONAL_PERSONALITIES"));
  ASSERT_NE(table, nullptr);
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
  C_DATA_WINDOW* form = nullptr;
  UIW_TABLE* table = nullptr;
  open_conventional_form(f, 3, form, table);
  if (HasFatalFailure()) return;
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

// The help comes to the front whichever window asks for it. With the details window open over the
// conventional personality form, a click on a cell of the form where the details window leaves it
// in view and F1 show the cell's help in the help index, which stands over the details window. A
// click on either window brings it over the other, and F1 in the details window shows its own
// help window over both.
TEST(DetailsWindow, TheHelpAskedBehindItComesToTheFront) {
  MAIN_WINDOW_FIXTURE f("en", 100, 30, FORMS::PROGRAM);
  C_DATA_WINDOW* form = nullptr;
  UIW_TABLE* table = nullptr;
  open_conventional_form(f, 3, form, table);
  if (HasFatalFailure()) return;
  table->SetCurrentRecord(0);
  f.Command(W_CONV_PERSONALITY_DETAILS);
  C_DATA_WINDOW* details = f.context.forms.OpenForm(W_CONV_PERSONALITY_DETAILS);
  ASSERT_NE(details, nullptr);
  ASSERT_EQ(ui_window_manager->First(), details);
  const UI_REGION over = details->ScreenRegion();
  // True when nothing stands over the window: drawn again over the screen, it changes no cell.
  auto on_top = [&](UI_WINDOW_OBJECT& window) {
    (void)f.Screen();
    UI_CELL_GRID drawn = f.display->grid;
    window.DrawTree(window.Canvas(drawn));
    return drawn.Dump() == f.display->grid.Dump();
  };
  // A cell of the region that the other region leaves in view ({-1, -1} for none).
  auto in_view = [](const UI_REGION& region, const UI_REGION& covered) {
    for (int line = region.top; line <= region.bottom; ++line) {
      for (int column = region.left; column <= region.right; ++column) {
        if (!covered.Overlap(UI_POSITION{column, line})) return UI_POSITION{column, line};
      }
    }
    return UI_POSITION{-1, -1};
  };
  auto press = [&](const UI_POSITION& at) {
    f.Run({click(at.column, at.line), click(at.column, at.line, L_END_SELECT)});
  };

  // A field's cell of the form's first row that the details window leaves in view, clicked; F1.
  UI_WINDOW_OBJECT* cell = nullptr;
  UI_POSITION cell_at{-1, -1};
  for (UI_WINDOW_OBJECT* column = table->RecordTemplate()->First(); column && !cell; column = column->Next()) {
    cell_at = in_view(column->ScreenRegion(), over);
    if (cell_at.column >= 0 && help_field(column) && column->stringID.rfind("WFI_", 0) == 0) cell = column;
  }
  ASSERT_NE(cell, nullptr) << f.Screen();
  press(cell_at);
  ASSERT_EQ(ui_window_manager->First(), main_window);
  ASSERT_EQ(help_object(*form), cell);
  f.Run({key(CMD_HELP)});
  C_HELP_INDEX_WINDOW* help = main_window->HelpIndex();
  ASSERT_TRUE(help->Shown());
  ASSERT_TRUE(help->TopicShown());
  EXPECT_EQ(help->Topic().name, field_help_topic(cell->stringID));
  ASSERT_TRUE(help->ScreenRegion().Overlap(over));  // the details window would cover a part of it
  EXPECT_TRUE(on_top(*help)) << f.Screen();
  EXPECT_EQ(f.context.forms.OpenForm(W_CONV_PERSONALITY_DETAILS), details);

  // The details window clicked where the help leaves it in view: it stands over the help again.
  const UI_POSITION details_at = in_view(over, help->ScreenRegion());
  ASSERT_GE(details_at.column, 0) << f.Screen();
  press(details_at);
  ASSERT_EQ(ui_window_manager->First(), details);
  EXPECT_TRUE(on_top(*details)) << f.Screen();
  EXPECT_FALSE(on_top(*help)) << f.Screen();

  // The help clicked where the details window leaves it in view: it comes over it again.
  const UI_POSITION help_at = in_view(help->ScreenRegion(), over);
  ASSERT_GE(help_at.column, 0) << f.Screen();
  press(help_at);
  ASSERT_EQ(ui_window_manager->First(), main_window);
  EXPECT_TRUE(on_top(*help)) << f.Screen();
  EXPECT_FALSE(on_top(*details)) << f.Screen();

  // F1 in the details window, brought to the front again: its own help window comes over both.
  press(details_at);
  ASSERT_EQ(ui_window_manager->First(), details);
  f.Run({key(CMD_HELP)});
  auto* context_help = dynamic_cast<C_HELP_WINDOW*>(ui_window_manager->First());
  ASSERT_NE(context_help, nullptr);
  EXPECT_TRUE(on_top(*context_help)) << f.Screen();
  EXPECT_EQ(f.context.forms.OpenForm(W_CONV_PERSONALITY_DETAILS), details);
}

// A refused frequency names its range with each number's unit; in a box wrapped to a terminal of
// 80 x 24 or 100 x 30, in either language, a unit stands on the line of the number before it: a
// channel's receive frequency in the details window (its step the channel spacings) and the
// receive base frequency of the trunked network form (its step 1.25 kHz).
TEST(RefusedFrequency, TheBoxKeepsEachNumberWithItsUnitOnOneLine) {
  const struct {
    int window;
    const char *field, *typed;
    std::vector<const char*> numbers;  // each with its unit
  } fields[] = {
      {W_CONV_PERSONALITY_DETAILS, "WFI_DCONV_PERS_RX", "999", {"403.00000 MHz", "470.00000 MHz", "7.5 kHz"}},
      {W_MPT_NETWORK_SPECIFIC_4, "WFI_RX_BASE_FREQ", "1500", {"0.00000 MHz", "1000.00000 MHz", "1.25 kHz"}},
  };
  const struct {
    const char* language;
    int columns, lines;
  } screens[] = {{"en", 80, 24}, {"en", 100, 30}, {"ch", 80, 24}, {"ch", 100, 30}};
  for (const auto& field : fields) {
    for (const auto& screen : screens) {
      SCOPED_TRACE(testing::Message() << field.field << " " << screen.language << " " << screen.columns << "x"
                                      << screen.lines);
      MAIN_WINDOW_FIXTURE f(screen.language, screen.columns, screen.lines, FORMS::PROGRAM);
      C_DATA_WINDOW* form = nullptr;
      UIW_TABLE* table = nullptr;
      open_conventional_form(f, 1, form, table);
      if (HasFatalFailure()) return;
      if (field.window == W_CONV_PERSONALITY_DETAILS) {
        table->SetCurrentRecord(0);
      } else {
        f.Command(CMD_PREVIOUS_PERSONALITY);  // the trunked personality
      }
      f.Command(field.window);
      C_DATA_WINDOW* window = f.context.forms.OpenForm(field.window);
      ASSERT_NE(window, nullptr);
      UI_WINDOW_OBJECT* entry = window->FindChild(field.field);
      ASSERT_NE(entry, nullptr);
      window->MakeCurrent(entry);
      f.Run();
      entry->SetText(field.typed);
      f.Run({key(L_NEXT)});
      ASSERT_EQ(f.display->boxes.size(), 1u);
      const UI_HEADLESS_DISPLAY::BOX& shown = f.display->boxes[0];
      // The lines of the box as it stood on this screen.
      const UIW_MESSAGE_BOX box(shown.caption, shown.text, shown.ok_cancel, shown.system_text);
      std::vector<std::string> lines;
      for (UI_WINDOW_OBJECT* child = box.First(); child; child = child->Next()) {
        if (child->TypeID() == ID::PROMPT) lines.push_back(child->Text());
      }
      const std::string shown_lines = ::testing::PrintToString(lines);
      for (const std::string& line : lines) {
        for (const char* unit : {"MHz", "kHz"}) EXPECT_NE(line.rfind(unit, 0), 0u) << shown_lines;
      }
      for (const char* number : field.numbers) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
          return line.find(number) != std::string::npos;
        })) << number << " " << shown_lines;
      }
    }
  }
}
