// Tables: the record template built at load, the records drawn through the program, the viewport,
// the live record and the record count.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/table.h"
#include "kit_fixture.h"

namespace {

struct ROW {
  long number;
  std::string name;
};
std::vector<ROW> rows;
std::vector<long> drawn;
UIW_TABLE* shown_table = nullptr;

// Fills the template from the row of the record drawn, as the program's table editor does.
int fill_record(UI_WINDOW_OBJECT* record, UI_EVENT& event, int ccode) {
  if (ccode != S_TABLE_RECORD_DRAWN) return ccode;
  drawn.push_back(event.data);
  const ROW& row = rows[static_cast<std::size_t>(event.data)];
  record->FindChild("WFI_NUMBER")->SetValue(row.number);
  record->FindChild("WFI_NAME")->SetText(row.name);
  return ccode;
}

// Stores a column when it loses the focus into the current record.
int store_column(UI_WINDOW_OBJECT* column, UI_EVENT&, int ccode) {
  if (ccode != S_NON_CURRENT) return ccode;
  ROW& row = rows[static_cast<std::size_t>(shown_table->CurrentRecord())];
  if (column->stringID == "WFI_NAME") row.name = column->Text();
  if (column->stringID == "WFI_NUMBER") row.number = column->Value();
  return ccode;
}

// A table of two columns with a header and a scroll bar, five records high, at lines 2 to 6;
// with `shown_only` both columns are view-only.
struct TABLE_KIT : HEADLESS_KIT {
  explicit TABLE_KIT(int records = 12, bool shown_only = false) {
    ui_user_table()["fill_record"] = fill_record;
    ui_user_table()["store_column"] = store_column;
    rows.clear();
    for (int i = 0; i < records; ++i) rows.push_back({100 + i, "row " + std::to_string(i)});
    drawn.clear();
    OBJECT_RECORD w = test_object(ID::WINDOW, "W_TABLE", "", 0, 0, 39, 9);
    OBJECT_RECORD table = test_object(ID::TABLE, "WFI_TABLE", "", 0, 0, 29, 5);
    table.user_function = "fill_record";
    OBJECT_RECORD header = test_object(ID::TABLE_HEADER, "", "", 0, 0, 28, 0);
    header.children.push_back(test_object(ID::PROMPT, "WFP_NUMBER", "Number", 0, 0, 7, 0));
    header.children.push_back(test_object(ID::PROMPT, "WFP_NAME", "Name", 9, 0, 20, 0));
    OBJECT_RECORD record = test_object(ID::TABLE_RECORD, "", "", 0, 0, 28, 0);
    OBJECT_RECORD number = test_object(ID::INTEGER, "WFI_NUMBER", "", 0, 0, 7, 0);
    number.user_function = "store_column";
    OBJECT_RECORD name = test_object(ID::STRING, "WFI_NAME", "", 9, 0, 20, 0);
    name.value = 12;
    name.user_function = "store_column";
    if (shown_only) number.wo_flags = name.wo_flags = WOF_VIEW_ONLY;
    record.children = {number, name};
    table.children = {header, record, test_object(ID::SCROLL_BAR, "NUMID_VT_SCROLL", "")};
    w.children.push_back(test_object(ID::STRING, "WFI_BEFORE", "", 0, 7, 10, 7));
    w.children.push_back(table);
    window = Open(w);
    table_object = static_cast<UIW_TABLE*>(window->FindChild("WFI_TABLE"));
    shown_table = table_object;
    table_object->SetRecordCount(records);
    if (!shown_only) window->MakeCurrent(window->FindChild("WFI_NUMBER"));
  }
  ~TABLE_KIT() {
    ui_user_table().erase("fill_record");
    ui_user_table().erase("store_column");
  }
  // The numbers shown in the records' first column, top down.
  std::vector<std::string> Numbers() {
    std::vector<std::string> numbers;
    for (int line = 2; line <= 6; ++line) {
      std::string cell = Line(line).substr(1, 8);
      while (!cell.empty() && cell.back() == ' ') cell.pop_back();
      numbers.push_back(cell);
    }
    return numbers;
  }
  UIW_WINDOW* window;
  UIW_TABLE* table_object;
};

}  // namespace

TEST(KitTable, TheTableBuildsItsPartsFromItsOwnRecord) {
  TABLE_KIT kit;
  ASSERT_NE(kit.table_object->RecordTemplate(), nullptr);
  EXPECT_EQ(kit.table_object->RecordTemplate()->Count(), 2);
  ASSERT_NE(kit.table_object->ColumnHeader(), nullptr);
  // Initialising it again builds nothing twice.
  kit.table_object->Event(UI_EVENT(S_INITIALIZE));
  EXPECT_EQ(kit.table_object->Count(), 3);
  int count = 0;
  kit.table_object->Information(I_GET_RECORD_COUNT, &count);
  EXPECT_EQ(count, 12);
  EXPECT_EQ(kit.Line(1), "|Number   Name                         |");
}

TEST(KitTable, TheViewportScrollsWithTheCurrentRecord) {
  struct CASE {
    const char* name;
    std::vector<UI_EVENT> keys;
    int current;
    std::vector<std::string> numbers;
  } cases[] = {
      {"first", {}, 0, {"100", "101", "102", "103", "104"}},
      {"down within the viewport", {key(L_DOWN), key(L_DOWN)}, 2, {"100", "101", "102", "103", "104"}},
      {"down past the viewport", {key(L_DOWN), key(L_DOWN), key(L_DOWN), key(L_DOWN), key(L_DOWN), key(L_DOWN)}, 6,
       {"102", "103", "104", "105", "106"}},
      {"page down twice", {key(L_PGDN), key(L_PGDN)}, 10, {"106", "107", "108", "109", "110"}},
      {"kept inside the records", {key(L_PGDN), key(L_PGDN), key(L_PGDN)}, 11, {"107", "108", "109", "110", "111"}},
      {"back up", {key(L_PGDN), key(L_PGDN), key(L_PGUP), key(L_UP)}, 4, {"104", "105", "106", "107", "108"}},
      {"the wheel scrolls alone", {click(5, 3, L_WHEEL, 1)}, 0, {"103", "104", "105", "106", "107"}},
      {"a click on a record", {click(12, 5)}, 3, {"100", "101", "102", "103", "104"}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    TABLE_KIT kit;
    kit.display->input.assign(c.keys.begin(), c.keys.end());
    kit.Run();
    EXPECT_EQ(kit.table_object->CurrentRecord(), c.current);
    EXPECT_EQ(kit.Numbers(), c.numbers);
  }
}

TEST(KitTable, EveryDrawnRecordIsFilledByTheProgramAndTheLiveRecordKeepsItsEntry) {
  TABLE_KIT kit;
  kit.Run();
  drawn.clear();
  kit.display->RedrawAll();
  kit.Line(0);
  // Records 1 to 4 are drawn from the program's rows; record 0 is the live one.
  EXPECT_EQ(drawn, (std::vector<long>{1, 2, 3, 4}));
  // An entry in the live record survives a redraw of every record.
  kit.window->MakeCurrent(kit.window->FindChild("WFI_NAME"));
  kit.Run({key(L_END)});
  kit.Type("xy");
  kit.display->RedrawAll();
  EXPECT_EQ(kit.Line(2), "|100      row 0xy             ^        |");
  EXPECT_EQ(kit.Line(3).substr(0, 16), "|101      row 1 ");
  // Moving to the next record stores it (the field hears S_NON_CURRENT) and loads the next.
  kit.Run({key(L_DOWN)});
  EXPECT_EQ(rows[0].name, "row 0xy");
  EXPECT_EQ(kit.window->FindChild("WFI_NAME")->Text(), "row 1");
  EXPECT_EQ(kit.window->FocusObject(), kit.window->FindChild("WFI_NAME"));
}

TEST(KitTable, OnlyTheLiveRecordShowsTheFocusedColumn) {
  TABLE_KIT kit;
  // The records drawn in reverse video, top down (lines 2 to 6).
  const auto focused_records = [&kit] {
    kit.Line(0);
    std::vector<int> records;
    for (int line = 2; line <= 6; ++line) {
      for (int column = 1; column < 30; ++column) {
        if (kit.display->grid.At(column, line).attr & ATTR::REVERSE) {
          records.push_back(line - 2);
          break;
        }
      }
    }
    return records;
  };
  kit.window->MakeCurrent(kit.window->FindChild("WFI_NAME"));
  kit.Run({key(L_DOWN)});
  kit.display->RedrawAll();
  EXPECT_EQ(focused_records(), std::vector<int>{1});
  // The focus leaves the table: no record keeps it.
  kit.window->MakeCurrent(kit.window->FindChild("WFI_BEFORE"));
  kit.Run();
  EXPECT_EQ(focused_records(), std::vector<int>{});
}

// A table whose rows hold nothing to edit is a list of rows to choose from: it takes the focus
// itself, by Tab or a click, moves its current row by the keys and shows it reversed.
TEST(KitTable, ATableOfRowsShownOnlyTakesTheFocusAndShowsItsCurrentRow) {
  TABLE_KIT kit(12, true);
  const auto reversed_lines = [&kit] {
    kit.Line(0);
    std::vector<int> lines;
    for (int line = 2; line <= 6; ++line) {
      if (kit.display->grid.At(3, line).attr & ATTR::REVERSE) lines.push_back(line);
    }
    return lines;
  };
  kit.window->MakeCurrent(kit.window->FindChild("WFI_BEFORE"));
  kit.Run();
  EXPECT_EQ(reversed_lines(), std::vector<int>{});
  kit.Run({key(L_NEXT)});
  EXPECT_EQ(kit.window->FocusObject(), kit.table_object);
  EXPECT_EQ(reversed_lines(), std::vector<int>{2});
  kit.Run({key(L_DOWN), key(L_DOWN)});
  EXPECT_EQ(kit.table_object->CurrentRecord(), 2);
  EXPECT_EQ(reversed_lines(), std::vector<int>{4});
  // Away from the table the row is no longer shown; a click on a row brings the focus back there.
  kit.Run({key(L_NEXT)});
  EXPECT_EQ(kit.window->FocusObject(), kit.window->FindChild("WFI_BEFORE"));
  EXPECT_EQ(reversed_lines(), std::vector<int>{});
  kit.Run({click(12, 5)});
  EXPECT_EQ(kit.window->FocusObject(), kit.table_object);
  EXPECT_EQ(kit.table_object->CurrentRecord(), 3);
  EXPECT_EQ(reversed_lines(), std::vector<int>{5});
}

TEST(KitTable, RecordsAreAppendedAndRemoved) {
  TABLE_KIT kit(3);
  kit.Run({key(L_DOWN), key(L_DOWN)});
  EXPECT_EQ(kit.table_object->CurrentRecord(), 2);
  rows.erase(rows.begin());  // the program's row goes first, then the widget's record
  kit.table_object->RemoveRecord(0);  // the current record keeps its row
  EXPECT_EQ(kit.table_object->CurrentRecord(), 1);
  EXPECT_EQ(kit.Numbers(), (std::vector<std::string>{"101", "102", "", "", ""}));
  rows.pop_back();
  kit.table_object->RemoveRecord(1);
  EXPECT_EQ(kit.table_object->CurrentRecord(), 0);
  rows.clear();
  kit.table_object->RemoveRecord(0);
  EXPECT_EQ(kit.table_object->CurrentRecord(), -1);
  EXPECT_EQ(kit.table_object->RecordCount(), 0);
  EXPECT_EQ(kit.Numbers(), (std::vector<std::string>{"", "", "", "", ""}));
  // With no records the table itself takes the focus; the fields come back with a record.
  EXPECT_TRUE(kit.table_object->CanFocus());
  rows.push_back({7, "seven"});
  kit.table_object->AppendRecord();
  EXPECT_EQ(kit.table_object->CurrentRecord(), 0);
  EXPECT_EQ(kit.Numbers(), (std::vector<std::string>{"7", "", "", "", ""}));
  std::vector<UI_WINDOW_OBJECT*> stops;
  kit.table_object->FocusStops(stops);
  EXPECT_EQ(stops.size(), 2u);
}
