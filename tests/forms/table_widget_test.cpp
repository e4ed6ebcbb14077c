// Table fields on their forms: the row commands of the address book, the channel frequency plan and
// the personality list, empty and at capacity; drawing and scrolling; cells edited through their
// column widgets; paste; Cancel.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "forms/form_fixture.h"
#include "forms/table_editor.h"
#include "forms/table_widget.h"
#include "kit/commands.h"
#include "params/address_book_table.h"
#include "params/param.h"
#include "params/table_param.h"
#include "records/radio_family.h"
#include "services/command_numbers.h"
#include "services/message_numbers.h"

namespace {

// "NAME00", "NAME01"...
std::string row_name(int r) { return std::string("NAME") + char('0' + r / 10) + char('0' + r % 10); }

C_TABLE_PARAM& table_item(int field) { return *find_field_by_number(field).edit_item->AsTable(); }

// Address book rows "number|name|tone", as the item holds them.
std::vector<std::string> book_rows() {
  C_TABLE_PARAM& book = table_item(FIELD::ADDRESS_BOOK);
  std::vector<std::string> rows;
  for (int r = 0; r < book.GetRowCount(); ++r) {
    rows.push_back(book.GetCellText(r, 0) + "|" + book.GetCellText(r, 1) + "|" + std::to_string(book.GetCellValue(r, 2)));
  }
  return rows;
}

// Both documents hold an address book reserving `reserved` entries with `count` rows named
// "NAME00", "NAME01"... (numbers 100, 101...), ring tone 1.
void make_address_book(int reserved, int count) {
  auto& book = static_cast<C_ADDRESS_BOOK_TABLE&>(table_item(FIELD::ADDRESS_BOOK));
  book.DeleteAllRows();
  find_field_by_number(FIELD::MAX_NUMBER_OF_ENTRIES).edit_item->SetValue(reserved);
  book.SetReservedEntries(reserved);
  for (int r = 0; r < count; ++r) {
    ASSERT_EQ(book.InsertRow(-1), 1);
    book.SetCellText(std::to_string(100 + r), r, 0);
    book.SetCellText(row_name(r), r, 1);
    book.SetCellValue(1, r, 2);
  }
  reference_codeplug = edit_codeplug;
}

// Both documents hold a channel frequency plan of `count` distinct rows.
void make_frequency_plan(int count) {
  C_TABLE_PARAM& plan = table_item(FIELD::CHANNEL_FREQUENCY_PLAN);
  while (plan.GetRowCount() > 1) plan.DeleteRow(plan.GetRowCount() - 1);
  for (int r = 0; r < count; ++r) {
    if (r > 0) {
      ASSERT_EQ(plan.InsertRow(-1), 1);
    }
    plan.SetCellValue(r + 1, r, 0);
    plan.SetCellValue(403000000 + r * 25000, r, 1);
    plan.SetCellValue(413000000 + r * 25000, r, 2);
  }
  ASSERT_TRUE(plan.Check(false));
  reference_codeplug = edit_codeplug;
}

constexpr int AS_MANY_AS_FIT = -1;

// Both documents hold `count` personalities (trunked ones added or the last ones deleted), or as
// many as the radio's memory holds.
void make_personalities(int count) {
  while (edit_codeplug.PersonalityCount() > count && count != AS_MANY_AS_FIT) {
    edit_codeplug.DeletePersonality(edit_codeplug.PersonalityCount());
  }
  if (count == AS_MANY_AS_FIT) {
    while (edit_codeplug.PersonalityFits()) edit_codeplug.AddMptPersonality(0);
    count = edit_codeplug.PersonalityCount();
    ASSERT_LT(count, max_personalities(radio_family));
  }
  while (edit_codeplug.PersonalityCount() < count) edit_codeplug.AddMptPersonality(0);
  ASSERT_EQ(edit_codeplug.PersonalityCount(), count);
  if (count > 0) edit_codeplug.SelectPersonality(1);
  reference_codeplug = edit_codeplug;
}

C_TABLE* widget_of(int field) { return dynamic_cast<C_TABLE*>(find_field_by_number(field).bound_object); }

// The address book's form over a book made by make_address_book (null when it did not open).
C_DATA_WINDOW* open_address_book(FORM_KIT& forms, int reserved, int count) {
  make_address_book(reserved, count);
  return forms.Open(W_ADDRESS_BOOK);
}

// The screen lines, top to bottom.
std::vector<std::string> screen(FORM_KIT& forms) {
  std::vector<std::string> lines;
  for (int line = 0; line < 40; ++line) lines.push_back(forms.kit.Line(line));
  return lines;
}

// The first screen line that holds the text, -1 when none does.
int line_of(FORM_KIT& forms, const std::string& text) {
  const std::vector<std::string> lines = screen(forms);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

TEST(TableWidget, EveryTableOfTheWindowFileIsTheProgramsWidget) {
  FORM_KIT forms("en");
  ASSERT_NE(forms.Open(W_ADDRESS_BOOK), nullptr);
  C_TABLE* widget = widget_of(FIELD::ADDRESS_BOOK);
  ASSERT_NE(widget, nullptr);
  EXPECT_STREQ(widget->ClassName(), "UIW_TABLE");
  EXPECT_NE(dynamic_cast<C_TABLE_EDITOR*>(find_field_by_number(FIELD::ADDRESS_BOOK).editor), nullptr);
}

// Each row command over three tables of different kinds, empty (or at their least) and at their
// capacity: the item's rows, the widget's records and current record, and the messages shown.
TEST(TableWidget, RowCommandsFollowTheItemEmptyAndAtCapacity) {
  enum TABLE { BOOK, PLAN, PERSONALITIES };
  struct CASE {
    const char* what;
    TABLE table;
    int rows;      // rows before (the book reserves 3 entries)
    int current;   // the widget's current record before
    int command;
    int rows_after;
    int current_after;  // -1: none
    std::vector<int> messages;
    int family = 4;
  };
  const std::vector<CASE> cases = {
      {"book: add to empty", BOOK, 0, -1, CMD_INSERT_ROW, 1, 0, {}},
      {"book: insert into empty", BOOK, 0, -1, CMD_INSERT_ROW_AT, 1, 0, {}},
      {"book: delete from empty", BOOK, 0, -1, CMD_DELETE_ROW, 0, -1, {}},
      {"book: sort empty", BOOK, 0, -1, CMD_SORT_ROWS, 0, -1, {}},
      {"book: remove empty rows of none", BOOK, 0, -1, CMD_REMOVE_EMPTY_ROWS, 0, -1, {}},
      {"book: add", BOOK, 2, 0, CMD_INSERT_ROW, 3, 2, {}},
      {"book: add when full", BOOK, 3, 1, CMD_INSERT_ROW, 3, 1, {MSG_TABLE_FULL}},
      {"book: insert when full", BOOK, 3, 1, CMD_INSERT_ROW_AT, 3, 1, {MSG_TABLE_FULL}},
      {"book: delete the middle row", BOOK, 3, 1, CMD_DELETE_ROW, 2, 1, {}},
      {"book: delete the last row", BOOK, 3, 2, CMD_DELETE_ROW, 2, 1, {}},
      {"book: sort a full book", BOOK, 3, 2, CMD_SORT_ROWS, 3, 2, {}},
      {"plan: add to one row", PLAN, 1, 0, CMD_INSERT_ROW, 2, 1, {}},
      {"plan: delete its only row", PLAN, 1, 0, CMD_DELETE_ROW, 1, 0, {MSG_CANNOT_DELETE_ROW_0}},
      {"plan: add when full", PLAN, 32, 4, CMD_INSERT_ROW, 32, 4, {MSG_TABLE_FULL}},
      {"plan: insert when full", PLAN, 32, 4, CMD_INSERT_ROW_AT, 32, 4, {MSG_TABLE_FULL}},
      {"plan: delete row 5 of 32", PLAN, 32, 4, CMD_DELETE_ROW, 31, 4, {}},
      {"plan: delete row 1", PLAN, 32, 0, CMD_DELETE_ROW, 32, 0, {MSG_CANNOT_DELETE_ROW_0}},
      {"plan: no sort", PLAN, 32, 4, CMD_SORT_ROWS, 32, 4, {}},
      {"personalities: add to none", PERSONALITIES, 0, -1, CMD_INSERT_ROW, 1, 0, {MSG_PERSONALITY_ADDED}},
      {"personalities: add", PERSONALITIES, 3, 0, CMD_INSERT_ROW, 4, 3, {MSG_PERSONALITY_ADDED}},
      {"personalities: add when the memory is full", PERSONALITIES, AS_MANY_AS_FIT, 0, CMD_INSERT_ROW, AS_MANY_AS_FIT, 0,
       {MSG_NO_ROOM_PERSONALITY}},
      {"personalities: add at the family's limit", PERSONALITIES, 4, 0, CMD_INSERT_ROW, 4, 0, {MSG_TABLE_FULL}, 2},
      {"personalities: delete the second", PERSONALITIES, 3, 1, CMD_DELETE_ROW, 2, 1, {}},
      {"personalities: delete the last one left", PERSONALITIES, 1, 0, CMD_DELETE_ROW, 1, 0, {MSG_LAST_PERSONALITY}},
      {"personalities: delete from a full list", PERSONALITIES, 4, 3, CMD_DELETE_ROW, 3, 2, {}, 2},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    FORM_KIT forms("en");
    radio_family = c.family;
    edit_codeplug.directory.offsets.RefreshCapacity();
    int window = 0, field = 0;
    int rows = c.rows, rows_after = c.rows_after;
    switch (c.table) {
      case BOOK:
        make_address_book(3, c.rows);
        window = W_ADDRESS_BOOK, field = FIELD::ADDRESS_BOOK;
        break;
      case PLAN:
        make_frequency_plan(c.rows);
        window = W_CHANNEL_FREQUENCY_PLAN, field = FIELD::CHANNEL_FREQUENCY_PLAN;
        break;
      case PERSONALITIES:
        make_personalities(c.rows);
        if (rows == AS_MANY_AS_FIT) rows = rows_after = edit_codeplug.PersonalityCount();
        window = W_MPTCONVENTIONAL_PERSONALITY, field = FIELD::MPTCONVENTIONAL_PERSONALITY;
        break;
    }
    if (HasFatalFailure()) return;
    ASSERT_NE(forms.Open(window), nullptr);
    C_TABLE* widget = widget_of(field);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->RecordCount(), rows);  // the placeholder of an empty table has gone
    if (c.current >= 0) widget->SetCurrentRecord(c.current);
    forms.Messages();
    forms.kit.Run({UI_EVENT(c.command)});
    EXPECT_EQ(table_item(field).GetRowCount(), rows_after);
    EXPECT_EQ(widget->RecordCount(), rows_after);
    EXPECT_EQ(widget->CurrentRecord(), c.current_after);
    EXPECT_EQ(forms.Messages(), c.messages);
    if (c.table == PERSONALITIES) {
      EXPECT_EQ(edit_codeplug.PersonalityCount(), rows_after);
      EXPECT_EQ(personality_list_changed, rows_after != rows);
    }
  }
}

TEST(TableWidget, TheLastPersonalityCannotBeDeletedAndAddingOneEnablesDeletingAgain) {
  FORM_KIT forms("en");
  make_personalities(1);
  ASSERT_NE(forms.Open(W_MPTCONVENTIONAL_PERSONALITY), nullptr);
  C_DATA_WINDOW* form = forms.host.OpenForm(W_MPTCONVENTIONAL_PERSONALITY);
  UI_WINDOW_OBJECT* delete_button = form->FindChild("BTN_MPTCONV_DELETE");
  forms.kit.Run({UI_EVENT(CMD_DELETE_ROW)});
  EXPECT_TRUE(delete_button->IsNonSelectable());
  // A conventional personality is added when the kind to add says so.
  edit_codeplug.personality_type.SetValue(1);
  forms.kit.Run({UI_EVENT(CMD_INSERT_ROW)});
  EXPECT_FALSE(delete_button->IsNonSelectable());
  ASSERT_EQ(edit_codeplug.PersonalityCount(), 2);
  EXPECT_EQ(edit_codeplug.directory.Entry(1)->kind, C_PERSONALITY::KIND_CONVENTIONAL);
  EXPECT_EQ(edit_codeplug.SelectedNumber(), 2);
  // The list names each personality by its kind.
  widget_of(FIELD::MPTCONVENTIONAL_PERSONALITY)->Redisplay();
  EXPECT_GE(line_of(forms, "M162"), 0);
  EXPECT_GE(line_of(forms, "M163"), 0);
}

TEST(TableWidget, PersonalityListCancelPutsTheDocumentBackAndOkKeepsTheNewList) {
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    FORM_KIT forms("en");
    make_personalities(3);
    ASSERT_NE(forms.Open(W_MPTCONVENTIONAL_PERSONALITY), nullptr);
    widget_of(FIELD::MPTCONVENTIONAL_PERSONALITY)->SetCurrentRecord(0);
    forms.kit.Run({UI_EVENT(CMD_DELETE_ROW), UI_EVENT(CMD_INSERT_ROW), UI_EVENT(CMD_INSERT_ROW)});
    ASSERT_EQ(edit_codeplug.PersonalityCount(), 4);
    // The main window drops the deleted personality's source and shows the list's sources as
    // they change, keeping its snapshot for Cancel.
    EXPECT_EQ(forms.host.removed_sources, std::vector<int>{1});
    EXPECT_EQ(forms.host.sources_refreshed, 3);
    EXPECT_EQ(forms.host.sources_shown, 0);
    forms.kit.Run({UI_EVENT(ok ? CMD_OK : CMD_CANCEL)});
    EXPECT_EQ(edit_codeplug.PersonalityCount(), ok ? 4 : 3);
    EXPECT_EQ(reference_codeplug.PersonalityCount(), ok ? 4 : 3);
    // A changed list has the main window close every form of the old selection, this one too;
    // Cancel closes only this one.
    EXPECT_EQ(forms.host.closed_all, ok ? 1 : 0);
    if (!ok) {
      EXPECT_EQ(forms.host.OpenForm(W_MPTCONVENTIONAL_PERSONALITY), nullptr);
    }
  }
}

TEST(TableWidget, CancelPutsEveryRowBackAsItWas) {
  FORM_KIT forms("en");
  make_address_book(10, 4);
  const std::vector<std::string> before = book_rows();
  ASSERT_NE(forms.Open(W_ADDRESS_BOOK), nullptr);
  C_TABLE* widget = widget_of(FIELD::ADDRESS_BOOK);
  widget->SetCurrentRecord(1);
  forms.kit.Run({UI_EVENT(CMD_DELETE_ROW), UI_EVENT(CMD_INSERT_ROW), UI_EVENT(CMD_SORT_ROWS)});
  table_item(FIELD::ADDRESS_BOOK).SetCellText("CHANGED", 0, 1);
  ASSERT_NE(book_rows(), before);
  forms.kit.Run({UI_EVENT(CMD_CANCEL)});
  EXPECT_EQ(forms.host.OpenForm(W_ADDRESS_BOOK), nullptr);
  EXPECT_EQ(book_rows(), before);
}

TEST(TableWidget, ATableLongerThanItsViewportScrollsWithItsCurrentRow) {
  FORM_KIT forms("en");
  C_DATA_WINDOW* form = open_address_book(forms, 40, 25);
  ASSERT_NE(form, nullptr);
  C_TABLE* widget = widget_of(FIELD::ADDRESS_BOOK);
  const int shown = widget->VisibleRecords();
  ASSERT_LT(shown, 25);
  // Every drawn row shows its own cells and its number in the row header.
  const int first = line_of(forms, "NAME00");
  ASSERT_GE(first, 0);
  for (int r = 0; r < shown; ++r) {
    const std::string line = forms.kit.Line(first + r);
    EXPECT_NE(line.find(row_name(r)), std::string::npos) << line;
    EXPECT_NE(line.find(std::to_string(100 + r)), std::string::npos) << line;
    EXPECT_EQ(line.find(std::to_string(r + 1) + " "), line.find_first_not_of("| ")) << line;
  }
  EXPECT_EQ(line_of(forms, row_name(shown)), -1);
  // Down from a cell of the first row to row 20: the viewport follows, its last row is row 20.
  form->MakeCurrent(widget->RecordTemplate()->FindChild("WFI_ABK_SHORTFORM_NAME"));
  for (int i = 0; i < 20; ++i) forms.kit.Run({key(L_DOWN)});
  EXPECT_EQ(widget->CurrentRecord(), 20);
  EXPECT_EQ(line_of(forms, "NAME20"), first + shown - 1);
  EXPECT_EQ(line_of(forms, row_name(20 - shown)), -1);
  EXPECT_EQ(line_of(forms, row_name(21 - shown)), first);
  EXPECT_NE(forms.kit.Line(first).find(std::to_string(22 - shown)), std::string::npos);
}

TEST(TableWidget, ACellIsTestedOnLeavingItStoredAndMarkedModified) {
  FORM_KIT forms("en");
  C_DATA_WINDOW* form = open_address_book(forms, 10, 3);
  ASSERT_NE(form, nullptr);
  C_TABLE* widget = widget_of(FIELD::ADDRESS_BOOK);
  widget->SetCurrentRecord(1);
  UI_WINDOW_OBJECT* name = widget->RecordTemplate()->FindChild("WFI_ABK_SHORTFORM_NAME");
  UI_WINDOW_OBJECT* tone = widget->RecordTemplate()->FindChild("WFI_ABK_RING_TONE");
  form->MakeCurrent(name);
  forms.kit.Run({key(L_END)});
  forms.kit.Type("X");
  forms.Messages();
  forms.kit.Run({key(L_NEXT)});
  EXPECT_EQ(book_rows()[1], "101|NAME01X|1");
  EXPECT_EQ(form->modified, 1);
  // The ring tone takes 0 to 3: 7 is refused with the item's message and the cell shown again.
  ASSERT_EQ(form->FocusObject(), tone);
  forms.kit.Run({key(L_END), key(L_BACKSPACE)});
  forms.kit.Type("7");
  forms.kit.Run({key(L_PREVIOUS)});
  EXPECT_EQ(book_rows()[1], "101|NAME01X|1");
  EXPECT_EQ(forms.Messages(), std::vector<int>{MSG_TABLE_OUT_OF_RANGE});
  EXPECT_EQ(tone->Text(), "1");
  // The row below shows its own values once it is current.
  forms.kit.Run({key(L_DOWN)});
  EXPECT_EQ(name->Text(), "NAME02");
}

TEST(TableWidget, AfterADeletionTheColumnWidgetStoresNothingUntilAnEntryStarts) {
  FORM_KIT forms("en");
  C_DATA_WINDOW* form = open_address_book(forms, 10, 3);
  ASSERT_NE(form, nullptr);
  C_TABLE* widget = widget_of(FIELD::ADDRESS_BOOK);
  auto* editor = dynamic_cast<C_TABLE_EDITOR*>(find_field_by_number(FIELD::ADDRESS_BOOK).editor);
  ASSERT_NE(editor, nullptr);
  widget->SetCurrentRecord(0);
  forms.kit.Run({UI_EVENT(CMD_DELETE_ROW)});
  EXPECT_EQ(editor->skip, 1);
  EXPECT_EQ(book_rows(), (std::vector<std::string>{"101|NAME01|1", "102|NAME02|1"}));
  // Entering a cell starts a new entry: what is typed there is stored.
  UI_WINDOW_OBJECT* name = widget->RecordTemplate()->FindChild("WFI_ABK_SHORTFORM_NAME");
  form->MakeCurrent(name);
  EXPECT_EQ(editor->skip, 0);
  forms.kit.Type("Y");
  forms.kit.Run({key(L_SELECT)});
  EXPECT_EQ(book_rows()[0].substr(0, 4), "101|");
  EXPECT_NE(book_rows()[0].find('Y'), std::string::npos);
}

TEST(TableWidget, PasteAppendsGoodLinesAndRefusesTheRest) {
  struct CASE {
    const char* what;
    int reserved;
    std::string clipboard;
    std::vector<std::string> added;
    std::vector<int> messages;
    int family = 4;
  };
  const std::vector<CASE> cases = {
      {"good lines", 10, "123\tjohn\t2\r\nab12\tX\t7\n\n\t only a tab\n999\n", {"123|john|2", "AB12|X|0", "999||0"}, {}},
      {"bad lines", 10,
       std::string("1\tname with a tab\tfollowing\n2\tbell\x07\n3\t") + "\xD6" + "\n4\tTOOLONGTOOLONGTOOLONG1\n5\tok\t1\n",
       {"5|ok|1"},
       {MSG_TABLE_OUT_OF_RANGE}},
      {"more lines than free rows", 4, "10\tA\n11\tB\n12\tC\n13\tD\n", {"10|A|0", "11|B|0"}, {MSG_TABLE_FULL}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    FORM_KIT forms("en");
    make_address_book(c.reserved, 2);
    std::vector<std::string> expected = book_rows();
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    const std::string text = c.clipboard;
    forms.host.clipboard = [text] { return std::optional<std::string>(text); };
    ASSERT_NE(forms.Open(W_ADDRESS_BOOK), nullptr);
    forms.Messages();
    forms.kit.Run({UI_EVENT(CMD_PASTE_ROWS)});
    EXPECT_EQ(book_rows(), expected);
    EXPECT_EQ(widget_of(FIELD::ADDRESS_BOOK)->RecordCount(), static_cast<int>(expected.size()));
    EXPECT_EQ(forms.Messages(), c.messages);
    // The item accepts every row it holds.
    EXPECT_TRUE(table_item(FIELD::ADDRESS_BOOK).Check(false));
  }
}
