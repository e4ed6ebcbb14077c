// The personality list in the main window: personalities added and deleted with the form's buttons
// show in the main window at once, the deleted one's data source goes with it, and Cancel puts the
// document and the sources back as they were when the list opened.

#include <gtest/gtest.h>

#include <vector>

#include "forms/data_window.h"
#include "kit/kit_fixture.h"
#include "kit/table.h"
#include "main_window_fixture.h"
#include "services/command_numbers.h"

namespace {

std::vector<SOURCE_RECORD> source_records() {
  std::vector<SOURCE_RECORD> records;
  for (int n = 0; n < main_window->sources.Size(); ++n) records.push_back(main_window->sources.Record(n));
  return records;
}

UI_EVENT to(UI_WINDOW_OBJECT* form, int command) {
  UI_EVENT event(command);
  event.target = form;
  return event;
}

}  // namespace

TEST(PersonalityList, ChangesShowAtOnceAndCancelPutsTheDocumentAndTheSourcesBack) {
  MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
  ASSERT_TRUE(f.started);
  load_complete_image(3);
  if (HasFatalFailure()) return;
  // The second personality came from another file.
  main_window->sources.SetPersonality(2, 3, DATA_SOURCE{SOURCE_KIND::FILE, "/data/second.cpl"});
  const std::vector<SOURCE_RECORD> before = source_records();
  main_window->OpenWindow(W_MPTCONVENTIONAL_PERSONALITY);
  f.Run();
  auto* form = dynamic_cast<C_DATA_WINDOW*>(f.Child(W_MPTCONVENTIONAL_PERSONALITY));
  ASSERT_NE(form, nullptr);
  auto* table = dynamic_cast<UIW_TABLE*>(form->FindChild("WFI_MPTCONVENTIONAL_PERSONALITY"));
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->RecordCount(), 3);
  // Deleting the second personality takes its source along: the third's record moves up.
  table->SetCurrentRecord(1);
  f.Run({to(form, CMD_DELETE_ROW)});
  EXPECT_EQ(edit_codeplug.PersonalityCount(), 2);
  EXPECT_EQ(main_window->sources.Size(), 3);
  EXPECT_EQ(main_window->sources.Record(2), before[3]);
  // An added personality is selected and numbered in the main window.
  f.Run({to(form, CMD_INSERT_ROW)});
  EXPECT_EQ(f.Boxes().size(), 1u);  // the personality was added
  EXPECT_EQ(edit_codeplug.PersonalityCount(), 3);
  EXPECT_EQ(edit_codeplug.SelectedNumber(), 3);
  EXPECT_EQ(main_window->personalityNumber->Text(), "3");
  // Cancel: the document and every source as they were.
  f.Run({to(form, CMD_CANCEL)});
  EXPECT_EQ(f.Child(W_MPTCONVENTIONAL_PERSONALITY), nullptr);
  EXPECT_EQ(edit_codeplug.PersonalityCount(), 3);
  EXPECT_EQ(edit_codeplug.SelectedNumber(), 1);
  EXPECT_EQ(source_records(), before);
  EXPECT_EQ(main_window->personalityNumber->Text(), "1");
}

// The list is a table of rows shown only: it takes the focus, the arrows move its row and OK
// selects the personality of that row.
TEST(PersonalityList, TheKeyboardChoosesThePersonalityToEdit) {
  MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
  ASSERT_TRUE(f.started);
  load_complete_image(3);
  if (HasFatalFailure()) return;
  main_window->OpenWindow(W_MPTCONVENTIONAL_PERSONALITY);
  f.Run();
  auto* form = dynamic_cast<C_DATA_WINDOW*>(f.Child(W_MPTCONVENTIONAL_PERSONALITY));
  ASSERT_NE(form, nullptr);
  UI_WINDOW_OBJECT* table = form->FindChild("WFI_MPTCONVENTIONAL_PERSONALITY");
  // The table is the form's first field: it has the focus as the form opens, and Tab comes back
  // to it.
  ASSERT_EQ(form->FocusObject(), table);
  f.Run({key(L_NEXT)});
  for (int tabs = 0; tabs < 10 && form->FocusObject() != table; ++tabs) f.Run({key(L_NEXT)});
  ASSERT_EQ(form->FocusObject(), table);
  f.Run({key(L_DOWN), key(L_DOWN), key(L_UP)});
  f.Run({to(form, CMD_OK)});
  EXPECT_EQ(f.Child(W_MPTCONVENTIONAL_PERSONALITY), nullptr);
  EXPECT_EQ(edit_codeplug.SelectedNumber(), 2);
  EXPECT_EQ(main_window->personalityNumber->Text(), "2");
}
