// Test statuses and their reports: report_field_status by status, the invalid-field list and
// its lines, and report_error_list in its two modes, with the records whose checksum failed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/error_list.h"
#include "params/numeric_param.h"
#include "params/status.h"
#include "services/config.h"
#include "services/message_numbers.h"
#include "support/codeplug_state.h"
#include "support/scripted_presenter.h"

namespace {

// Checks how test results become message boxes, using a presenter that records each box and
// answers from a script. report_field_status turns one status and field into a text;
// report_error_list walks a list, either naming its entries or running each one's own check and
// letting that check report. They work through globals: more_entries_follow asks for an OK/Cancel
// box, last_report_answer keeps the reply, and error_list supplies the names that some statuses
// list. A report uses up the flag and the global list, so both must be set again before the next
// one.
constexpr int ORDINARY = FIELD::FPP;          // an integer field
constexpr int OTHER = FIELD::MEP;             // another integer field
constexpr int THIRD = FIELD::SERIAL_NUMBER;   // a text field
constexpr int TABLE = FIELD::ADDRESS_BOOK;    // a table field
constexpr int COLUMN = FIELD::ABK_SHORTFORM_NUMBER;

// A table item as far as the reports use one: its column fields and its cell check.
class C_FAKE_TABLE : public C_PARAM {
 public:
  C_FAKE_TABLE() : C_PARAM(nullptr, TABLE) {}
  // Only column 2 has a field of its own, which lets a list entry for a cell be named by the
  // column's prompt.
  int GetColumnField(int column) const override { return column == 2 ? COLUMN : NO_FIELD; }
  // Notes which cell was asked for and reports under the table's field, not the column's, so the
  // expected box names the table.
  int CheckCell(int row, int column, bool report) override {
    checked.push_back({row, column});
    if (report) report_field_status(cell_status, TABLE);
    return cell_status;
  }
  void Decode(C_CURSOR&) override {}
  void Encode(C_CURSOR&) override {}
  void SetDefault() override {}
  void Clear() override {}
  int GetImageSize(bool) const override { return 0; }

  int cell_status = STATUS_VALID;
  std::vector<std::pair<int, int>> checked;
};

class ReportTest : public CodeplugStateTest {
 protected:
  // The prompts are the words found in the expected texts. The table's entry also points at book_,
  // which is how a report reaches its column fields and its cell check.
  ReportTest() : ordinary_(ORDINARY), other_(OTHER), third_(THIRD), table_(TABLE), column_(COLUMN) {
    ordinary_->prompt = "Fpp";
    other_->prompt = "Alpha";
    third_->prompt = "Beta";
    table_->prompt = "Book";
    table_->edit_item = &book_;
    column_->prompt = "Number";
  }

  C_FIELD_INFO_GUARD ordinary_, other_, third_, table_, column_;
  C_FAKE_TABLE book_;
  // A test that needs a fresh script makes its own presenter, which then receives the boxes in
  // place of this one.
  C_SCRIPTED_PRESENTER presenter_;
};

class ReportFieldStatus : public ReportTest {};
class ErrorList : public ReportTest {};
class ReportErrorList : public ReportTest {};

// Statuses 0 and 4 have separate texts for a table field, M134 and M133, while status 5 uses M30
// for both kinds. When more entries follow, M121 and a Cancel button are added, but status 2 stays
// a plain box. Status 6 asks even when nothing follows, and its text is the same either way.
// Statuses 1, 12 and -1 show nothing.
TEST_F(ReportFieldStatus, ShowsTheMessageOfEachStatus) {
  struct CASE {
    int status;
    int field;
    bool more;
    std::string text;  // empty: nothing is shown
    bool ok_cancel;
  };
  const CASE cases[] = {
      {0, ORDINARY, false, "M27 Fpp", false},
      {0, TABLE, false, "M134 Book", false},
      {0, ORDINARY, true, "M27 Fpp\nM121", true},
      {5, ORDINARY, false, "M30 Fpp", false},
      {5, TABLE, true, "M30 Book\nM121", true},
      {1, ORDINARY, true, "", false},
      {2, ORDINARY, true, "M28", false},
      {3, ORDINARY, false, "M29", false},
      {8, ORDINARY, false, "M123", false},
      {9, ORDINARY, false, "M124", false},
      {4, ORDINARY, false, "M31 Fpp\n\n\nAlpha\nBeta\n", false},
      {4, TABLE, true, "M133 Book\n\n\nAlpha\nBeta\n\nM121", true},
      {6, ORDINARY, false, "M32\n\nAlpha\nBeta\n\nM33\n", true},
      {6, ORDINARY, true, "M32\n\nAlpha\nBeta\n\nM33\n", true},
      {7, ORDINARY, false, "M34\n\nAlpha\nBeta\n", false},
      {7, ORDINARY, true, "M34\n\nAlpha\nBeta\n\nM121", true},
      {12, ORDINARY, false, "", false},
      {-1, ORDINARY, false, "", false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << " field " << c.field << " more " << c.more);
    presenter_.shown.clear();
    // Statuses 4, 6 and 7 list these two names. They are added anew for each case because the
    // report before emptied the list.
    error_list->Add(OTHER, 1, -1, -1);
    error_list->Add(THIRD, 1, -1, -1);
    more_entries_follow = c.more ? 1 : 0;
    EXPECT_EQ(report_field_status(c.status, c.field), 1);
    // The flag and the list are reset even when no box was shown, so neither can leak into the
    // next report.
    EXPECT_EQ(more_entries_follow, 0);
    EXPECT_EQ(error_list->Count(), 0);
    if (c.text.empty()) {
      EXPECT_TRUE(presenter_.shown.empty());
    } else {
      ASSERT_EQ(presenter_.shown.size(), 1u);
      EXPECT_EQ(presenter_.shown[0].text, c.text);
      EXPECT_EQ(presenter_.shown[0].ok_cancel, c.ok_cancel);
    }
  }
}

// The line a report adds for a field's range: the ends, the step when one is given, and one value
// named once where the range holds no other.
TEST_F(ReportFieldStatus, TheRangeLineNamesOneValueOnce) {
  const struct {
    const char *minimum, *maximum, *step, *line;
  } cases[] = {
      {"1", "16", "", "\nM310 1..16"},
      {"1", "9", "2", "\nM311 1..9/2"},
      {"Network 1", "Network 1", "", "\nM385 Network 1"},
      {"403.00000 MHz", "403.00000 MHz", "5/6.25/7.5 kHz", "\nM385 403.00000 MHz"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Equal ends choose M385 and drop the step, as with the 403 MHz case. Otherwise a step chooses
    // M311 over M310, and empty ends give no line. The range belongs to the field named here, so
    // OTHER gets none.
    const C_REPORTED_RANGE range(ORDINARY, c.minimum, c.maximum, c.step);
    EXPECT_EQ(C_REPORTED_RANGE::LineFor(ORDINARY), c.line);
    EXPECT_EQ(C_REPORTED_RANGE::LineFor(OTHER), "");
  }
}

// OK is remembered as 32 and Cancel as 0. Only status 6 turns Cancel into a result of 0; the other
// boxes that ask still return 1, so a caller has to read last_report_answer to learn of the
// Cancel.
TEST_F(ReportFieldStatus, RemembersTheAnswerOfTheBoxesThatAsk) {
  struct CASE {
    int status;
    bool answer_ok;
    short before, after;
    int result;
  };
  const CASE cases[] = {
      {0, false, 32, 0, 1}, {5, false, 32, 0, 1},  {4, false, 32, 0, 1},  {7, false, 32, 0, 1},
      {10, false, 32, 0, 1}, {11, true, 0, 32, 1}, {6, false, 32, 0, 0},  {6, true, 0, 32, 1},
      {2, false, 0, 0, 1},  {3, false, 32, 32, 1}, {8, false, 0, 0, 1},  {9, false, 32, 32, 1},
      {1, false, 0, 0, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << " ok " << c.answer_ok);
    // With one presenter for each case, an answer left unused by a box that does not ask cannot
    // reach the next case.
    C_SCRIPTED_PRESENTER presenter;
    // For the statuses that ask, this is the opposite of the expected answer, which proves that
    // the report wrote it. For the rest, before and after are equal because the value must stay
    // untouched.
    last_report_answer = c.before;
    more_entries_follow = 1;
    presenter.Answer(c.answer_ok);
    EXPECT_EQ(report_field_status(c.status, ORDINARY), c.result);
    EXPECT_EQ(last_report_answer, c.after);
  }
}

// Statuses 10 and 11 use built-in texts, chosen by the exact language name: both CH and fr fall
// back to English.
TEST_F(ReportFieldStatus, BuiltInTextsFollowTheConfiguredLanguage) {
  C_TEMP_DIRECTORY directory;
  program_directory = directory.String();
  struct CASE {
    const char* language;
    int status;
    std::string text;
  };
  const CASE cases[] = {
      {"en", 10, "Not supported Language\n"},
      {"en", 11, "Support Max 5 Chinese words or 4 Chineses with 6 English letters !\n"},
      {"ch", 10, bad_language_text("ch")},
      {"ch", 11, too_many_chinese_text("ch")},
      {"CH", 10, "Not supported Language\n"},
      {"fr", 11, "Support Max 5 Chinese words or 4 Chineses with 6 English letters !\n"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.language << " status " << c.status);
    {
      // The config object is gone before the report runs, so the report has to find the chosen
      // language without it.
      CONFIG_NOTICES notices;
      C_CONFIG config(program_directory, notices);
      ASSERT_EQ(config.SetLanguage(c.language), 1);
    }
    presenter_.shown.clear();
    EXPECT_EQ(report_field_status(c.status, ORDINARY), 1);
    ASSERT_EQ(presenter_.shown.size(), 1u);
    EXPECT_EQ(presenter_.shown[0].text, c.text);
    EXPECT_FALSE(presenter_.shown[0].ok_cancel);
  }
  EXPECT_NE(bad_language_text("ch"), bad_language_text("en"));
  EXPECT_EQ(std::string(too_many_chinese_text("ch")).back(), '\n');
  EXPECT_EQ(std::string(bad_language_text("ch")).back(), '\n');

  presenter_.shown.clear();
  // The built-in text ends with a newline of its own, so the one added before M121 leaves an empty
  // line between them.
  more_entries_follow = 1;
  report_field_status(10, ORDINARY);
  ASSERT_EQ(presenter_.shown.size(), 1u);
  EXPECT_EQ(presenter_.shown[0].text, "Not supported Language\n\nM121");
  EXPECT_TRUE(presenter_.shown[0].ok_cancel);
}

TEST_F(ReportFieldStatus, ANumericTestReportsItsOwnField) {
  C_BYTE_PARAM item(nullptr, ORDINARY, 0, 10, 1, 0xFF, 0);
  // The maximum is 10, so 11 fails. A box needs both a failure and a request to report, which is
  // why the count stays at one after the other two calls.
  EXPECT_EQ(item.TestValue(11, true), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(item.TestValue(3, true), STATUS_VALID);
  ASSERT_EQ(presenter_.shown.size(), 1u);
  EXPECT_EQ(presenter_.shown[0].text, "M27 Fpp");
  EXPECT_EQ(item.TestValue(11, false), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(presenter_.shown.size(), 1u);
}

TEST_F(ReportFieldStatus, HostileMessageTextsAreShownSafely) {
  // Message texts are treated as data and not as printf formats: the first %s takes the prompt,
  // and the later %s, %n and width marks are shown as they stand.
  presenter_.table.texts[27] = "%s%n%d%s%99999999s";
  presenter_.table.texts[121] = "%s%n";
  more_entries_follow = 1;
  report_field_status(0, ORDINARY);
  ASSERT_EQ(presenter_.shown.size(), 1u);
  EXPECT_EQ(presenter_.shown[0].text, "Fpp%n%d%s%99999999s\n%s%n");
}

TEST_F(ErrorList, AddKeepsOrderAndIgnoresSilentAndFieldlessEntries) {
  C_ERROR_LIST list;
  EXPECT_EQ(list.IsEnabled(), 1);
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Next(), nullptr);
  // Add drops an entry whose second argument is 0 or which has no field. Repeats are kept, so the
  // same field can stand in the list twice.
  list.Add(ORDINARY, 0, -1, -1);
  list.Add(NO_FIELD, 1, -1, -1);
  EXPECT_EQ(list.Count(), 0);
  list.Add(ORDINARY, 1, -1, -1);
  list.Add(TABLE, 1, 3, 2);
  list.Add(ORDINARY, 1, -1, -1);
  ASSERT_EQ(list.Count(), 3);
  // First begins the walk and Next moves it on, giving null past the last entry. Both give null on
  // an empty list.
  const C_ERROR_ENTRY* e = list.First();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Field(), ORDINARY);
  e = list.Next();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Field(), TABLE);
  EXPECT_EQ(e->Row(), 3);
  EXPECT_EQ(e->Column(), 2);
  e = list.Next();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Field(), ORDINARY);
  EXPECT_EQ(list.Next(), nullptr);
  list.SetEnabled(0);  // the switch does not stop Add
  list.Add(OTHER, 1, -1, -1);
  EXPECT_EQ(list.Count(), 4);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.First(), nullptr);
}

TEST_F(ErrorList, QuietGuardTurnsTheSwitchOnAgain) {
  {
    // The guard switches the list off when it is made and on again when its block ends, so leaving
    // the block early cannot leave the switch off.
    C_ERROR_LIST_QUIET quiet;
    EXPECT_EQ(error_list->IsEnabled(), 0);
  }
  EXPECT_EQ(error_list->IsEnabled(), 1);
}

// For a cell, the table's item is asked for the column's field, so column 2 becomes Number; row
// and column -1 stand for the field as a whole. An unknown field still takes up a line, an empty
// one.
TEST_F(ErrorList, DescribeGivesOneLinePerEntry) {
  C_ERROR_LIST list;
  list.Add(OTHER, 1, -1, -1);
  list.Add(TABLE, 1, 4, 2);      // a cell: its column's prompt
  list.Add(TABLE, 1, -1, -1);    // the whole table: the table's prompt
  list.Add(9999, 1, -1, -1);     // unknown to the dictionary: an empty prompt
  list.Add(OTHER, 1, -1, -1);
  EXPECT_EQ(list.Describe(), "Alpha\nNumber\nBook\n\nAlpha\n");
  EXPECT_EQ(C_ERROR_LIST::DescribeEntry(OTHER), "Alpha\n");
  EXPECT_EQ(C_ERROR_LIST::DescribeEntry(TABLE), "Book\n");
  EXPECT_EQ(C_ERROR_LIST().Describe(), "");
}

// Mode 0 shows one M34 box for each entry. A box asks only when another entry follows, so the
// first two of three do and the last does not. Cancel ends the walk, and the list is emptied in
// either case.
TEST_F(ReportErrorList, ModeZeroShowsTheEntriesOneByOne) {
  struct CASE {
    std::vector<bool> answers;
    std::vector<std::string> texts;
  };
  const CASE cases[] = {
      {{true, true}, {"M34\n\nAlpha\n\nM121", "M34\n\nBeta\n\nM121", "M34\n\nFpp\n"}},
      {{false}, {"M34\n\nAlpha\n\nM121"}},
      {{true, false}, {"M34\n\nAlpha\n\nM121", "M34\n\nBeta\n\nM121"}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.texts.size());
    C_SCRIPTED_PRESENTER presenter;
    for (bool ok : c.answers) presenter.Answer(ok);
    C_ERROR_LIST list;
    list.Add(OTHER, 1, -1, -1);
    list.Add(THIRD, 1, -1, -1);
    list.Add(ORDINARY, 1, -1, -1);
    report_error_list(0, list);
    EXPECT_EQ(list.Count(), 0);
    ASSERT_EQ(presenter.shown.size(), c.texts.size());
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      EXPECT_EQ(presenter.shown[i].text, c.texts[i]);
      EXPECT_EQ(presenter.shown[i].ok_cancel, i < 2);
    }
  }
}

// Mode 4 runs the check of each entry's edit item and lets that check show its own box. Both items
// start above their maximum of 10, so both fail except where a case sets alpha to 5.
TEST_F(ReportErrorList, ModeFourChecksEachEntryUntilCancel) {
  C_BYTE_PARAM alpha(nullptr, OTHER, 0, 10, 1, 0xFF, 11);
  C_BYTE_PARAM beta(nullptr, THIRD, 0, 10, 1, 0xFF, 12);
  other_->edit_item = &alpha;
  third_->edit_item = &beta;
  struct CASE {
    int alpha_value;
    std::vector<bool> answers;
    std::vector<std::string> texts;
  };
  const CASE cases[] = {
      {11, {true}, {"M27 Alpha\nM121", "M27 Beta"}},
      {11, {false}, {"M27 Alpha\nM121"}},
      {5, {}, {"M27 Beta"}},  // a silent pass still goes on
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.alpha_value);
    C_SCRIPTED_PRESENTER presenter;
    for (bool ok : c.answers) presenter.Answer(ok);
    alpha.SetValue(c.alpha_value);
    // At 5, alpha passes without a box and so records no answer. If the walk went by this old 0 it
    // would stop there, and Beta would never be shown.
    last_report_answer = 0;  // a stale Cancel of an earlier report
    C_ERROR_LIST list;
    list.Add(OTHER, 1, -1, -1);
    list.Add(9999, 1, -1, -1);  // not in the dictionary: skipped
    list.Add(THIRD, 1, -1, -1);
    report_error_list(4, list);
    EXPECT_EQ(list.Count(), 0);
    // The flag has to be down after a Cancel too, or the next single report would ask about
    // entries that do not follow.
    EXPECT_EQ(more_entries_follow, 0);
    ASSERT_EQ(presenter.shown.size(), c.texts.size());
    for (std::size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(presenter.shown[i].text, c.texts[i]);
  }
}

TEST_F(ReportErrorList, ModeFourChecksTableCellsByRowAndColumn) {
  book_.cell_status = STATUS_DUPLICATE;
  C_ERROR_LIST list;
  // Row and column are handed on to CheckCell in that order. The first report has an entry after
  // it and gets M121; with no answer scripted, the walk still goes on to the second.
  list.Add(TABLE, 1, 3, 2);
  list.Add(TABLE, 1, 5, 0);
  report_error_list(4, list);
  EXPECT_EQ(book_.checked, (std::vector<std::pair<int, int>>{{3, 2}, {5, 0}}));
  ASSERT_EQ(presenter_.shown.size(), 2u);
  EXPECT_EQ(presenter_.shown[0].text, "M30 Book\nM121");
  EXPECT_EQ(presenter_.shown[1].text, "M30 Book");
}

TEST_F(ReportErrorList, ModeFourOnErrorListItself) {
  C_BYTE_PARAM alpha(nullptr, OTHER, 0, 10, 1, 0xFF, 11);
  C_BYTE_PARAM beta(nullptr, THIRD, 0, 10, 1, 0xFF, 12);
  other_->edit_item = &alpha;
  third_->edit_item = &beta;
  error_list->Add(OTHER, 1, -1, -1);
  error_list->Add(THIRD, 1, -1, -1);
  // The list being walked is also the global one that each report clears, so the walk must not
  // rely on its entries outliving the first box. Both boxes must still appear.
  report_error_list(4, *error_list);
  EXPECT_EQ(presenter_.shown.size(), 2u);
  EXPECT_EQ(error_list->Count(), 0);
}

// Records whose checksum failed name no field: a list that names nothing else says which records
// failed, in one box after the walk, in the modes that show a list. A list that names fields shows
// its fields as before.
TEST_F(ReportErrorList, AListOfDamagedRecordsAloneNamesThoseRecords) {
  // The record type is put in as two hex digits, so 0x8D is shown as 8D.
  presenter_.table.texts[MSG_RECORD_DAMAGED] = "M383 %02X";
  const struct {
    int mode;
    bool field;
    std::vector<std::string> texts;
  } cases[] = {
      {0, false, {"M384\nM383 8D\nM383 C4"}},
      {4, false, {"M384\nM383 8D\nM383 C4"}},
      {0, true, {"M34\n\nAlpha\n"}},
      {1, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " field " << c.field);
    presenter_.shown.clear();
    C_ERROR_LIST list;
    // NO_RECORD_TYPE is left out and the second 0x8D adds nothing, so four calls give two lines,
    // in the order the types were first added.
    list.AddDamagedRecord(NO_RECORD_TYPE);
    list.AddDamagedRecord(0x8D);
    list.AddDamagedRecord(0xC4);
    list.AddDamagedRecord(0x8D);
    if (c.field) list.Add(OTHER, 1, -1, -1);
    report_error_list(c.mode, list);
    // The damaged records are cleared even where they were not shown: in mode 1, and when a field
    // took their place in the box.
    EXPECT_TRUE(list.DamagedRecords().empty());
    std::vector<std::string> texts;
    for (const SHOWN_BOX& box : presenter_.shown) {
      EXPECT_FALSE(box.ok_cancel);
      // The damaged records are an error, and titled so.
      if (box.text.rfind("M384", 0) == 0) {
        EXPECT_EQ(box.caption, message_text(MSG_ERROR));
      }
      texts.push_back(box.text);
    }
    EXPECT_EQ(texts, c.texts);
  }
}

// The list is used up whatever the mode, so a caller cannot pass the same list to a second report
// and expect its entries.
TEST_F(ReportErrorList, OtherModesShowNothingAndClear) {
  for (int mode : {1, 2, -1}) {
    C_ERROR_LIST list;
    list.Add(OTHER, 1, -1, -1);
    report_error_list(mode, list);
    EXPECT_EQ(list.Count(), 0);
  }
  EXPECT_TRUE(presenter_.shown.empty());
}

}  // namespace
