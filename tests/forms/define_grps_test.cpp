// The control group dialog over the control channel list form: its three lists offer the
// personality's groups by name, open on the groups of the form's current channel, OK stores the
// chosen positions into that channel and Cancel nothing, and either way the form shows its list
// again. Also which channel the dialog opens on.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "forms/data_window.h"
#include "forms/define_grps_window.h"
#include "forms/field_dictionary.h"
#include "forms/form_fixture.h"
#include "kit/table.h"
#include "params/control_chan_grp_table.h"
#include "params/param.h"
#include "params/table_param.h"
#include "services/command_numbers.h"
#include "services/message_numbers.h"

namespace {

C_TABLE_PARAM& groups() { return *find_field_by_number(FIELD::CONTROL_CHAN_GRP_TBL).edit_item->AsTable(); }
C_TABLE_PARAM& channels() { return *find_field_by_number(FIELD::CONTROL_CHANNEL_LIST_4).edit_item->AsTable(); }
UIW_TABLE* channel_table() {
  return dynamic_cast<UIW_TABLE*>(find_field_by_number(FIELD::CONTROL_CHANNEL_LIST_4).bound_object);
}

using GROUPS = std::array<int, 3>;

GROUPS row_groups(int row) {
  return {channels().GetCellValue(row, 3), channels().GetCellValue(row, 4), channels().GetCellValue(row, 5)};
}

// The trunked personality (selected) with three groups: "ALL", one named as long as a name may
// be, one without a name; and two control channels, 1 in groups 0, 0, 0 and 2 in groups 1, 0, 2.
struct GROUPS_KIT : FORM_KIT {
  explicit GROUPS_KIT(const std::string& language = "en") : FORM_KIT(language, 15) {
    prepare_field_dictionary();
    auto& list = static_cast<C_CONTROL_CHAN_GRP_TABLE&>(groups());
    EXPECT_EQ(list.GetRowCount(), 1);
    for (int r = 1; r <= 2; ++r) EXPECT_EQ(list.AppendRow(), 1);
    list.SetCellText("NORTHERN RIDGE", 1, 1);
    EXPECT_EQ(list.GetCellText(2, 1), "");
    EXPECT_EQ(channels().GetRowCount(), 1);
    EXPECT_EQ(channels().InsertRow(-1), 1);
    channels().SetCellValue(2, 1, 2);
    const GROUPS second = {1, 0, 2};
    for (int g = 0; g < 3; ++g) channels().SetCellValue(second[static_cast<std::size_t>(g)], 1, 3 + g);
    EXPECT_EQ(row_groups(0), (GROUPS{0, 0, 0}));
    EXPECT_EQ(row_groups(1), second);
    reference_codeplug = edit_codeplug;
    Messages();
  }

  // Opens the control channel list form on a channel, then the dialog as the main window does.
  C_DEFINE_GRPS_WINDOW* OpenDialog(int row) {
    form = Open(W_CONTROL_CHANNEL_LIST_QVS4);
    if (!form) return nullptr;
    channel_table()->SetCurrentRecord(row);
    kit.Run();
    dialog = new C_DEFINE_GRPS_WINDOW(W_DEFINE_GRPS, host, define_groups_row_of_form());
    kit.Run();
    return dialog->failed ? nullptr : dialog;
  }
  UI_WINDOW_OBJECT* List(int slot) const { return dialog->FindChild("WFI_GRP_" + std::to_string(slot + 1)); }
  std::vector<std::string> Items(int slot, bool texts) const {
    std::vector<std::string> all;
    for (const UI_WINDOW_OBJECT* item = List(slot)->First(); item; item = item->Next()) {
      all.push_back(texts ? item->text : item->stringID);
    }
    return all;
  }
  std::string Chosen(int slot) const { return List(slot)->Current() ? List(slot)->Current()->stringID : "(none)"; }
  bool DialogOpen() const { return host.open.count(W_DEFINE_GRPS) && host.open.at(W_DEFINE_GRPS); }
  // Whether a screen line shows both texts, the second after the first.
  bool Shows(const std::string& first, const std::string& second) {
    for (int line = 0; line < 40; ++line) {
      const std::string text = kit.Line(line);
      const std::size_t at = text.find(first);
      if (at != std::string::npos && text.find(second, at + first.size()) != std::string::npos) return true;
    }
    return false;
  }

  C_DATA_WINDOW* form = nullptr;
  C_DEFINE_GRPS_WINDOW* dialog = nullptr;
};

}  // namespace

TEST(DefineGroups, ListsOfferTheGroupsByNameAndOpenOnTheChannelsGroups) {
  struct CASE {
    const char* language;
    const char* title;   // UTF-8, as the screen reads
    std::size_t width;   // of the item texts of the window file, in its bytes
    const char* prompt;  // of the first list
  } cases[] = {
      {"en", "Control channel groups", 7, "Group 1"},  // "Group 0"
      {"ch", "控制信道组", 8, "控制组 1"},             // "控制组 0"
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.language);
    GROUPS_KIT forms(c.language);
    ASSERT_NE(forms.OpenDialog(1), nullptr);
    EXPECT_TRUE(forms.DialogOpen());
    // Short names are padded to the item's width, long ones are kept whole.
    const std::vector<std::string> texts = {"ALL" + std::string(c.width - 3, ' '), "NORTHERN RIDGE", "CTRL GROUP 2"};
    for (int slot = 0; slot < 3; ++slot) {
      SCOPED_TRACE(slot);
      EXPECT_EQ(forms.Items(slot, false), (std::vector<std::string>{"WFB_0", "WFB_1", "WFB_2"}));
      EXPECT_EQ(forms.Items(slot, true), texts);
    }
    EXPECT_EQ(forms.Chosen(0), "WFB_1");
    EXPECT_EQ(forms.Chosen(1), "WFB_0");
    EXPECT_EQ(forms.Chosen(2), "WFB_2");
    EXPECT_TRUE(forms.Shows(c.title, ""));
    EXPECT_TRUE(forms.Shows(c.prompt, "NORTHERN RIDGE"));
    EXPECT_EQ(forms.Messages(), std::vector<int>{});
  }
}

// A dialog on the first channel shows its groups, 0, 0, 0: the row is the form's current one.
TEST(DefineGroups, OpensOnTheFormsCurrentChannel) {
  GROUPS_KIT forms;
  ASSERT_NE(forms.OpenDialog(0), nullptr);
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(forms.Chosen(slot), "WFB_0") << slot;
}

// OK stores the list positions into the channel, and its group names show in the form; Cancel
// stores nothing, yet the form shows its data again too. Either way the dialog closes.
TEST(DefineGroups, OkStoresTheChoicesCancelNothingAndTheFormShowsItsListAgain) {
  struct CASE {
    const char* what;
    bool choose_third;  // the third item chosen in the first list, by keys
    int close;
    GROUPS stored;
  } cases[] = {
      {"OK after choosing the third group", true, CMD_OK, {2, 0, 2}},
      {"OK without a change", false, CMD_OK, {1, 0, 2}},
      {"Cancel after choosing the third group", true, CMD_CANCEL, {1, 0, 2}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    GROUPS_KIT forms;
    ASSERT_NE(forms.OpenDialog(1), nullptr);
    if (c.choose_third) {
      forms.dialog->MakeCurrent(forms.List(0));
      forms.kit.Run({key(L_SELECT), key(L_END), key(L_SELECT)});
      ASSERT_EQ(forms.Chosen(0), "WFB_2");
    }
    // A change behind the form's back: the form shows it only when it shows its data again.
    channels().SetCellValue(77, 0, 2);
    forms.kit.Run();
    ASSERT_FALSE(forms.Shows("1   No [v]      No [v]       77", ""));
    forms.kit.Run({UI_EVENT(c.close)});
    EXPECT_FALSE(forms.DialogOpen());
    EXPECT_EQ(forms.kit.wm().First(), forms.form);
    EXPECT_EQ(row_groups(1), c.stored);
    EXPECT_EQ(row_groups(0), (GROUPS{0, 0, 0}));
    EXPECT_TRUE(forms.Shows("1   No [v]      No [v]       77", ""));
    if (c.close == CMD_OK) {
      // The check that OK runs names the groups in the list (the form's fields show their starts).
      const std::string first = c.stored[0] == 2 ? "CTRL GROUP 2" : "NORTHERN RIDGE";
      EXPECT_EQ(channels().GetCellText(1, 6), first);
      EXPECT_EQ(channels().GetCellText(1, 7), "ALL");
      EXPECT_EQ(channels().GetCellText(1, 8), "CTRL GROUP 2");
      EXPECT_TRUE(forms.Shows("2   No [v]      No [v]       2", first.substr(0, 8) + " ALL"));
    }
    EXPECT_EQ(forms.Messages(), std::vector<int>{});
  }
}

// OK checks the list and reports what is wrong with it, but keeps the groups it stored.
TEST(DefineGroups, OkReportsABrokenListAndKeepsTheGroups) {
  GROUPS_KIT forms;
  channels().SetCellValue(1, 1, 2);  // both channels on control channel 1
  ASSERT_NE(forms.OpenDialog(1), nullptr);
  forms.dialog->MakeCurrent(forms.List(2));
  forms.kit.Run({key(L_SELECT), key(L_HOME), key(L_SELECT)});
  forms.kit.Run({UI_EVENT(CMD_OK)});
  EXPECT_EQ(row_groups(1), (GROUPS{1, 0, 0}));
  EXPECT_EQ(forms.Messages(), std::vector<int>{MSG_DUPLICATE});
  EXPECT_FALSE(forms.DialogOpen());
}

TEST(DefineGroups, TheChannelToOpenOnIsTheFormsCurrentRow) {
  struct CASE {
    const char* what;
    bool form_open;
    bool empty_list;
    int current;
    bool current_row_deleted;  // from the list alone, the widget still showing it
    int row;
  } cases[] = {
      {"form closed", false, false, 0, false, -1},
      {"first channel", true, false, 0, false, 0},
      {"second channel", true, false, 1, false, 1},
      {"empty list", true, true, 0, false, -1},
      {"a current row the list no longer holds", true, false, 1, true, -1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    GROUPS_KIT forms;
    if (c.empty_list) {
      channels().DeleteAllRows();
      ASSERT_EQ(channels().GetRowCount(), 0);
    }
    if (c.form_open) {
      ASSERT_NE(forms.Open(W_CONTROL_CHANNEL_LIST_QVS4), nullptr);
      channel_table()->SetCurrentRecord(c.current);
      forms.kit.Run();
    }
    if (c.current_row_deleted) {
      ASSERT_TRUE(channels().DeleteRow(1));
      ASSERT_EQ(channel_table()->CurrentRecord(), 1);
    }
    const TABLE_ROW channel = define_groups_row_of_form();
    EXPECT_EQ(channel.row, c.row);
    EXPECT_EQ(channel.table, c.row < 0 ? nullptr : &channels());
  }
}

// The dialog stands on a row of the form's list: it goes, storing nothing, when the form closes or
// its rows move under it.
TEST(DefineGroups, TheDialogGoesWithItsFormAndBeforeTheFormsRowsMove) {
  for (const int command : {CMD_CANCEL, CMD_OK, CMD_INSERT_ROW, CMD_DELETE_ROW}) {
    SCOPED_TRACE(command);
    GROUPS_KIT forms;
    ASSERT_NE(forms.OpenDialog(1), nullptr);
    forms.dialog->MakeCurrent(forms.List(0));
    forms.kit.Run({key(L_SELECT), key(L_END), key(L_SELECT)});
    UI_EVENT event(command);
    event.target = forms.form;
    forms.kit.Run({event});
    EXPECT_FALSE(forms.DialogOpen());
    if (command != CMD_DELETE_ROW) {
      EXPECT_EQ(row_groups(1).front(), 1) << "nothing stored";
    }
  }
}
