// The field rules over tables and derived numbers, on the forms of the window files: the own
// identity and the current own group row in MPT 1327 terms, the announcement group row, the
// address book's size fields, the alias sizes of the group lists and the conventional channels,
// and the two views of an access identity.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "forms/field_dictionary.h"
#include "forms/field_editor.h"
#include "forms/field_rules.h"
#include "forms/form_fixture.h"
#include "forms/scalar_editors.h"
#include "kit/table.h"
#include "params/address_book_table.h"
#include "params/param.h"
#include "params/table_param.h"
#include "personality/announce_grp_number.h"
#include "personality/own_group_numbers.h"
#include "services/command_numbers.h"

namespace {

using CELLS = std::vector<std::pair<int, int>>;  // column field, value

C_FIELD_INFO& field(int number) { return find_field_by_number(number); }
C_PARAM& item(int number) { return *field(number).edit_item; }
C_TABLE_PARAM& rows_of(int table) { return *item(table).AsTable(); }
C_TABLE_PARAM& reference_rows_of(int table) { return *field(table).reference_item->AsTable(); }
int column(int number) { return static_cast<int>(field_flags_of(number) & FIELD_FLAG::COLUMN_MASK); }
UIW_TABLE* table_widget(int table) { return dynamic_cast<UIW_TABLE*>(field(table).bound_object); }
std::string shown(int number) { return value_widget(field(number))->Text(); }

UI_WINDOW_OBJECT* column_widget(int table, int column_field) {
  return table_widget(table)->RecordTemplate()->FindChild(std::string("WFI_") + field(column_field).name);
}

// Gives a table rows with the given cells, in the edited document only; each cell must read back
// as it was set.
void fill_rows(int table, const std::vector<CELLS>& rows) {
  C_TABLE_PARAM& list = rows_of(table);
  for (const CELLS& cells : rows) {
    ASSERT_EQ(list.InsertRow(-1), 1);
    const int row = list.GetRowCount() - 1;
    for (const auto& [number, value] : cells) list.SetCellValue(value, row, column(number));
    for (const auto& [number, value] : cells) ASSERT_EQ(list.GetCellValue(row, column(number)), value) << field(number).name;
  }
}

// The texts of one column, row by row.
std::vector<std::string> texts(const C_TABLE_PARAM& list, int col) {
  std::vector<std::string> all;
  for (int r = 0; r < list.GetRowCount(); ++r) all.push_back(list.GetCellText(r, col));
  return all;
}

// Address book rows as "number|name".
std::vector<std::string> book_rows(const C_TABLE_PARAM& book) {
  std::vector<std::string> rows = texts(book, C_ADDRESS_BOOK_TABLE::NUMBER);
  for (int r = 0; r < book.GetRowCount(); ++r) rows[r] += "|" + book.GetCellText(r, C_ADDRESS_BOOK_TABLE::NAME);
  return rows;
}

// Replaces what a field shows, as the user types it, and leaves the field (or, with L_SELECT,
// takes the entry and stays).
void enter(FORM_KIT& forms, C_DATA_WINDOW* form, UI_WINDOW_OBJECT* widget, const std::string& text, int end = L_NEXT) {
  form->MakeCurrent(widget);
  forms.kit.Run({key(L_END)});
  for (int i = 0; i < 24; ++i) forms.kit.Run({key(L_BACKSPACE)});
  forms.kit.Type(text);
  forms.kit.Run({key(end)});
}

// An address book in both documents reserving `reserved` entries, with `count` rows: numbers
// 100, 101..., names "NAME00", "NAME01"...
void make_address_book(int reserved, int count) {
  auto& book = static_cast<C_ADDRESS_BOOK_TABLE&>(rows_of(FIELD::ADDRESS_BOOK));
  book.DeleteAllRows();
  item(FIELD::MAX_NUMBER_OF_ENTRIES).SetValue(reserved);
  book.SetReservedEntries(reserved);
  for (int r = 0; r < count; ++r) {
    ASSERT_EQ(book.InsertRow(-1), 1);
    book.SetCellText(std::to_string(100 + r), r, C_ADDRESS_BOOK_TABLE::NUMBER);
    book.SetCellText(std::string("NAME") + char('0' + r / 10) + char('0' + r % 10), r, C_ADDRESS_BOOK_TABLE::NAME);
  }
  reference_codeplug = edit_codeplug;
}

const C_ADDRESS_BOOK_TABLE& book() { return static_cast<const C_ADDRESS_BOOK_TABLE&>(rows_of(FIELD::ADDRESS_BOOK)); }

void select_conventional_personality() {
  for (int n = 1; n <= edit_codeplug.PersonalityCount(); ++n) {
    edit_codeplug.SelectPersonality(n);
    if (edit_codeplug.current_kind == C_PERSONALITY::KIND_CONVENTIONAL) break;
  }
  prepare_field_dictionary();
}

// What the rules saw last lives for the whole run, in the host's rules' state: each kit's host is
// a fresh one, as at the start of a run.
struct RULE_KIT : FORM_KIT {
  RULE_KIT() : FORM_KIT("en") {}
  C_RULE_STATE& rules = host.rules;
};

// Own group rows under plan 1 (two-digit groups) and announcement group rows under plan 4 with 3
// fleets per prefix and 2 mini-fleet blocks (fleets 0 to 2 of type 3, 30 to 79 of type 2, 80 to 99
// of type 1).
const CELLS OWN_GROUP_A = {{FIELD::OWN_GROUP_PREFIX, 205}, {FIELD::OWN_GROUP_FLEET, 2346}, {FIELD::OWN_GROUP_GROUP, 91}};
const CELLS OWN_GROUP_B = {{FIELD::OWN_GROUP_PREFIX, 210}, {FIELD::OWN_GROUP_FLEET, 2100}, {FIELD::OWN_GROUP_GROUP, 95}};
const CELLS ANN_TYPE_3 = {{FIELD::ANN_OWN_GROUP_PREFIX, 7}, {FIELD::ANN_OWN_GROUP_FLEET, 2}, {FIELD::ANN_OWN_GROUP_GROUP_NO, 950}};
const CELLS ANN_TYPE_2 = {{FIELD::ANN_OWN_GROUP_PREFIX, 0}, {FIELD::ANN_OWN_GROUP_FLEET, 45}, {FIELD::ANN_OWN_GROUP_GROUP_NO, 95}};

void announced_numbering() {
  item(FIELD::NETWORK_DIALLING_PLAN).SetValue(4);
  item(FIELD::FPP).SetValue(3);
  item(FIELD::MEP).SetValue(2);
}

}  // namespace

TEST(RuleTables, OwnIdentityIsShownAgainAfterItsNumbersAreEntered) {
  // The personality holds fleet number 2001 and prefix 200 (identity 2 and prefix 0 with two-digit
  // units); one number is entered.
  struct CASE {
    const char* what;
    int three_digit_units, unit;
    int entered;
    const char* text;
    const char* ident;
    const char* prefix;
  };
  const std::vector<CASE> cases = {
      {"fleet number, two-digit units", 0, 20, FIELD::OWN_FLEET_INDIVIDUAL_NUMBER, "2100", "200", "0"},
      {"unit number, two-digit units", 0, 20, FIELD::OWN_UNIT_NUMBER, "57", "39", "0"},
      {"prefix", 0, 20, FIELD::OWN_PREFIX, "327", "2", "127"},
      {"fleet number, three-digit units", 1, 250, FIELD::OWN_FLEET_INDIVIDUAL_NUMBER, "3000", "2050", "0"},
      {"unit number, three-digit units", 1, 250, FIELD::OWN_UNIT_NUMBER, "899", "701", "0"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    RULE_KIT forms;
    item(FIELD::NETWORK_DIALLING_PLAN).SetValue(1);
    item(FIELD::TWO_THREE_DIGIT_INDIV_DIAL).SetValue(c.three_digit_units);
    item(FIELD::OWN_UNIT_NUMBER).SetValue(c.unit);
    reference_codeplug = edit_codeplug;
    C_DATA_WINDOW* form = forms.Open(W_MPT_PERSONALITY_DATA);
    ASSERT_NE(form, nullptr);
    enter(forms, form, value_widget(field(c.entered)), c.text);
    ASSERT_EQ(item(c.entered).GetValue(), std::stoi(c.text));
    EXPECT_EQ(shown(FIELD::MPT1327_OWN_IDENT), c.ident);
    EXPECT_EQ(shown(FIELD::MPT1327_OWN_PREFIX), c.prefix);
  }
}

TEST(RuleTables, OwnGroupRowIsShownInMpt1327Terms) {
  struct CASE {
    const char* what;
    int plan, three_digit_groups, large, medium, small;
    int prefix, fleet, group;
    const char* prefix_shown;
    const char* ident_shown;
  };
  const std::vector<CASE> cases = {
      {"plan 1, two-digit groups", 1, 0, 10, 10, 10, 205, 2346, 91, "5", "693"},
      {"plan 1, three-digit groups", 1, 1, 10, 10, 10, 327, 2346, 950, "127", "742"},
      {"plan 1, below the first prefix and identity", 1, 1, 10, 10, 10, 150, 1500, 900, "0", "0"},
      {"block plan, factor 2", 5, 0, 10, 20, 30, 210, 45, 200, "10", "9780"},
      {"block plan, factor 1, odd fleet", 5, 0, 10, 10, 10, 200, 21, 905, "0", "806"},
      {"block plan, factor 1, even fleet", 5, 0, 10, 10, 10, 200, 24, 250, "0", "1671"},
      {"block plan, factor 3", 5, 0, 10, 5, 10, 200, 40, 920, "0", "5657"},
      {"block plan, factor 6", 5, 0, 10, 10, 5, 200, 60, 910, "0", "5529"},
      {"block plan, an identity below the first is shown as it is", 5, 0, 0, 10, 10, 200, 20, 0, "0", "-545"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    RULE_KIT forms;
    item(FIELD::NETWORK_DIALLING_PLAN).SetValue(c.plan);
    item(FIELD::TWO_THREE_DIGIT_GROUP_DIAL).SetValue(c.three_digit_groups);
    item(FIELD::BLOCK_L_SIZE).SetValue(c.large);
    item(FIELD::BLOCK_M_SIZE).SetValue(c.medium);
    item(FIELD::BLOCK_S_SIZE).SetValue(c.small);
    fill_rows(FIELD::OWN_GROUP_NUMBERS,
              {{{FIELD::OWN_GROUP_PREFIX, c.prefix}, {FIELD::OWN_GROUP_FLEET, c.fleet}, {FIELD::OWN_GROUP_GROUP, c.group}}});
    if (HasFatalFailure()) return;
    reference_codeplug = edit_codeplug;
    ASSERT_NE(forms.Open(W_OWN_GROUP_NUMBERS), nullptr);
    EXPECT_EQ(shown(FIELD::MPT1327_GROUP_PREFIX), c.prefix_shown);
    EXPECT_EQ(shown(FIELD::MPT1327_GROUP_IDENT), c.ident_shown);
  }
}

TEST(RuleTables, AnnouncementGroupRowIsShownByItsFleetType) {
  struct CASE {
    const char* what;
    CELLS cells;
    int type;
    const char* prefix_shown;
    const char* ident_shown;
  };
  const std::vector<CASE> cases = {
      {"type 3", ANN_TYPE_3, 3, "7", "2352"},
      {"type 2", ANN_TYPE_2, 2, "0", "3677"},
      {"type 1 with its mini-fleet",
       {{FIELD::ANN_OWN_GROUP_PREFIX, 127}, {FIELD::ANN_OWN_GROUP_FLEET, 85}, {FIELD::ANN_OWN_GROUP_MINI, 8},
        {FIELD::ANN_OWN_GROUP_GROUP_NO, 91}},
       1, "127", "6875"},
      {"a prefix below the first",
       {{FIELD::ANN_OWN_GROUP_PREFIX, -5}, {FIELD::ANN_OWN_GROUP_FLEET, 45}, {FIELD::ANN_OWN_GROUP_GROUP_NO, 95}},
       2, "0", "3677"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    RULE_KIT forms;
    announced_numbering();
    fill_rows(FIELD::ANN_OWN_GROUP_NUMBERS, {c.cells});
    if (HasFatalFailure()) return;
    ASSERT_EQ(rows_of(FIELD::ANN_OWN_GROUP_NUMBERS).GetCellValue(0, column(FIELD::ANN_OWN_GROUP_FLEET_TYPE)), c.type);
    reference_codeplug = edit_codeplug;
    ASSERT_NE(forms.Open(W_ANN_OWN_GROUP_NUMBERS), nullptr);
    EXPECT_EQ(shown(FIELD::ANN_GROUP_PREFIX), c.prefix_shown);
    EXPECT_EQ(shown(FIELD::ANN_GROUP_IDENT), c.ident_shown);
  }
}

// Two rows; the user stands on the first, moves down, has the form refreshed and moves up.
TEST(RuleTables, GroupNumbersFollowTheCurrentRowAndSurviveARefresh) {
  struct CASE {
    const char* what;
    int window, table, name, prefix, ident;
    std::vector<CELLS> rows;
    std::vector<std::pair<const char*, const char*>> shown;  // prefix and identity, by row
  };
  const std::vector<CASE> cases = {
      {"own groups", W_OWN_GROUP_NUMBERS, FIELD::OWN_GROUP_NUMBERS, FIELD::OWN_GROUP_NAME, FIELD::MPT1327_GROUP_PREFIX,
       FIELD::MPT1327_GROUP_IDENT, {OWN_GROUP_A, OWN_GROUP_B}, {{"5", "693"}, {"10", "205"}}},
      {"announcement groups", W_ANN_OWN_GROUP_NUMBERS, FIELD::ANN_OWN_GROUP_NUMBERS, FIELD::ANN_OWN_GROUP_NAME,
       FIELD::ANN_GROUP_PREFIX, FIELD::ANN_GROUP_IDENT, {ANN_TYPE_3, ANN_TYPE_2}, {{"7", "2352"}, {"0", "3677"}}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    RULE_KIT forms;
    if (c.window == W_ANN_OWN_GROUP_NUMBERS) {
      announced_numbering();
    } else {
      item(FIELD::NETWORK_DIALLING_PLAN).SetValue(1);
    }
    fill_rows(c.table, c.rows);
    if (HasFatalFailure()) return;
    reference_codeplug = edit_codeplug;
    C_DATA_WINDOW* form = forms.Open(c.window);
    ASSERT_NE(form, nullptr);
    form->MakeCurrent(column_widget(c.table, c.name));
    forms.kit.Run();
    const auto expect_row = [&](int row, const char* step) {
      SCOPED_TRACE(step);
      ASSERT_EQ(table_widget(c.table)->CurrentRecord(), row);
      EXPECT_EQ(shown(c.prefix), c.shown[row].first);
      EXPECT_EQ(shown(c.ident), c.shown[row].second);
    };
    expect_row(0, "opened");
    forms.kit.Run({key(L_DOWN)});
    expect_row(1, "moved down");
    forms.host.RefreshOpenForm(c.window);
    expect_row(1, "refreshed");
    forms.kit.Run({key(L_UP)});
    expect_row(0, "moved up");
  }
}

// A book of 20 entries reserving 20, numbers "100".."119" and names "NAME00".."NAME19"; sizes
// are entered one after the other: the maximum deletes the rows past it through the table's delete
// command (the last first) and reserves what it shows, the text sizes cut their text in every
// entry. Only Cancel follows.
TEST(RuleTables, AnAddressBookSizeChangesEveryEntryUntilCancel) {
  struct CASE {
    const char* what;
    int size_field;
    std::vector<const char*> texts;
    int rows, number_length, name_length;
    int reserved = -1;  // the entries reserved afterwards; -1: as many as there are rows
  };
  const std::vector<CASE> cases = {
      {"maximum 18", FIELD::MAX_NUMBER_OF_ENTRIES, {"18"}, 18, 3, 6},
      // The deleted rows stay deleted, but the book reserves the 20 entries shown again.
      {"maximum 18, then back to 20", FIELD::MAX_NUMBER_OF_ENTRIES, {"18", "20"}, 18, 3, 6, 20},
      {"a maximum the item refuses", FIELD::MAX_NUMBER_OF_ENTRIES, {"101"}, 20, 3, 6},
      {"a maximum that is no number", FIELD::MAX_NUMBER_OF_ENTRIES, {""}, 20, 3, 6},
      {"name size 5", FIELD::SHORTFORM_ALPHNUM_NAME_SIZE, {"5"}, 20, 3, 5},
      {"dial string size 2", FIELD::SHORTFORM_DIAL_STRING_SIZE, {"2"}, 20, 2, 6},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    RULE_KIT forms;
    make_address_book(20, 20);
    if (HasFatalFailure()) return;
    const std::vector<std::string> before = book_rows(book());
    std::vector<std::string> expected;
    for (int r = 0; r < c.rows; ++r) expected.push_back(before[r].substr(0, c.number_length) + "|" + before[r].substr(4, c.name_length));
    C_DATA_WINDOW* form = forms.Open(W_ADDRESS_BOOK);
    ASSERT_NE(form, nullptr);
    for (const char* text : c.texts) enter(forms, form, value_widget(field(c.size_field)), text);
    EXPECT_EQ(book_rows(book()), expected);
    EXPECT_EQ(table_widget(FIELD::ADDRESS_BOOK)->RecordCount(), c.rows);
    EXPECT_EQ(book().ReservedEntries(), c.reserved < 0 ? c.rows : c.reserved);
    if (c.size_field == FIELD::MAX_NUMBER_OF_ENTRIES) {
      EXPECT_EQ(shown(FIELD::MAX_NUMBER_OF_ENTRIES), std::to_string(book().ReservedEntries()));
    }
    EXPECT_EQ(book_rows(reference_rows_of(FIELD::ADDRESS_BOOK)), before);
    forms.kit.Run({UI_EVENT(CMD_CANCEL)});
    EXPECT_EQ(book_rows(book()), before);
    EXPECT_EQ(book().ReservedEntries(), 20);
    EXPECT_EQ(item(FIELD::MAX_NUMBER_OF_ENTRIES).GetValue(), 20);
  }
}

// An image may hold more entries than its maximum says (all are written): passing through the
// maximum, or entering the same maximum again, deletes none; only a lowered maximum does.
TEST(RuleTables, AnAddressBookLongerThanItsMaximumKeepsItsRowsUntilTheMaximumIsLowered) {
  RULE_KIT forms;
  make_address_book(6, 6);
  if (HasFatalFailure()) return;
  item(FIELD::MAX_NUMBER_OF_ENTRIES).SetValue(3);
  reference_codeplug = edit_codeplug;
  C_DATA_WINDOW* form = forms.Open(W_ADDRESS_BOOK);
  ASSERT_NE(form, nullptr);
  UI_WINDOW_OBJECT* maximum = value_widget(field(FIELD::MAX_NUMBER_OF_ENTRIES));
  form->MakeCurrent(maximum);
  forms.kit.Run({key(L_NEXT), key(L_PREVIOUS)});
  enter(forms, form, maximum, "3");
  EXPECT_EQ(book().GetRowCount(), 6);
  enter(forms, form, maximum, "2");
  EXPECT_EQ(book().GetRowCount(), 2);
  EXPECT_EQ(book().ReservedEntries(), 2);
}

// The address book's size fields do not wrap between 0 and their maximum: a spin that would
// wrap keeps the value shown. A book of 3 entries.
TEST(RuleTables, SpinningAnAddressBookSizePastItsEndKeepsItsValue) {
  struct CASE {
    int size_field;
    int value;
    int spin;  // L_UP or L_DOWN
    int after;
    int rows = 3;
  };
  const CASE cases[] = {
      {FIELD::SHORTFORM_ALPHNUM_NAME_SIZE, 20, L_UP, 20},   {FIELD::SHORTFORM_ALPHNUM_NAME_SIZE, 0, L_DOWN, 0},
      {FIELD::SHORTFORM_ALPHNUM_NAME_SIZE, 20, L_DOWN, 19}, {FIELD::SHORTFORM_DIAL_STRING_SIZE, 0, L_UP, 1},
      {FIELD::MAX_NUMBER_OF_ENTRIES, 100, L_UP, 100},       {FIELD::MAX_NUMBER_OF_ENTRIES, 3, L_DOWN, 2, 2},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(field(c.size_field).name) + " " + std::to_string(c.value) + (c.spin == L_UP ? " up" : " down"));
    RULE_KIT forms;
    make_address_book(c.size_field == FIELD::MAX_NUMBER_OF_ENTRIES ? c.value : 20, 3);
    if (HasFatalFailure()) return;
    item(c.size_field).SetValue(c.value);
    reference_codeplug = edit_codeplug;
    C_DATA_WINDOW* form = forms.Open(W_ADDRESS_BOOK);
    ASSERT_NE(form, nullptr);
    form->MakeCurrent(value_widget(field(c.size_field)));
    forms.kit.Run({key(c.spin)});
    EXPECT_EQ(shown(c.size_field), std::to_string(c.after));
    EXPECT_EQ(item(c.size_field).GetValue(), c.after);
    EXPECT_EQ(book().GetRowCount(), c.rows);
  }
}

// Names of 12 characters under an alias size of 14; two sizes are entered one after the other.
// After a decode of a group list (its decoder arms the skip flag of the document it decodes into:
// the edited one for a file, the reference one for a radio read), the first size that differs is
// only remembered; the conventional channels have no such flag.
TEST(RuleTables, AnAliasSizeCutsEveryNameOnceADecodedSizeIsRemembered) {
  struct CASE {
    const char* what;
    int window, size_field, table, name_col;
    bool conventional;
    int CODEPLUG_CONTEXT::*skip;
    int C_RULE_STATE::*last;
    std::vector<const char*> after;  // the names after each size entered
    C_CODEPLUG* decoded = &edit_codeplug;  // the document the decode armed: a file's or a radio read's
  };
  const std::vector<CASE> cases = {
      {"own groups", W_OWN_GROUP_NUMBERS, FIELD::OWN_GROUP_ALIAS_SIZE, FIELD::OWN_GROUP_NUMBERS, 0, false,
       &CODEPLUG_CONTEXT::own_group_alias_skip, &C_RULE_STATE::last_own_group_alias_size, {"ABCDEFGHIJKL", "ABCDEF"}},
      {"own groups read from a radio", W_OWN_GROUP_NUMBERS, FIELD::OWN_GROUP_ALIAS_SIZE, FIELD::OWN_GROUP_NUMBERS, 0,
       false, &CODEPLUG_CONTEXT::own_group_alias_skip, &C_RULE_STATE::last_own_group_alias_size,
       {"ABCDEFGHIJKL", "ABCDEF"}, &reference_codeplug},
      {"announcement group list", W_ANNOUNCE_GRP_NUMBER, FIELD::AGL_ALIAS_SIZE, FIELD::AG_LIST_TABLE, 0, false,
       &CODEPLUG_CONTEXT::agl_alias_skip, &C_RULE_STATE::last_agl_alias_size, {"ABCDEFGHIJKL", "ABCDEF"}},
      {"announcement group list read from a radio", W_ANNOUNCE_GRP_NUMBER, FIELD::AGL_ALIAS_SIZE, FIELD::AG_LIST_TABLE,
       0, false, &CODEPLUG_CONTEXT::agl_alias_skip, &C_RULE_STATE::last_agl_alias_size, {"ABCDEFGHIJKL", "ABCDEF"},
       &reference_codeplug},
      {"conventional channels", W_CONVENTIONAL_PERSONALITY, FIELD::CONV_ALIAS_LENGTH, FIELD::CONVENTIONAL_PERSONALITIES,
       16, true, nullptr, &C_RULE_STATE::last_conv_alias_size, {"ABCDEFGHIJ", "ABCDEF"}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    RULE_KIT forms;
    if (c.conventional) {
      select_conventional_personality();
      edit_codeplug.header.band_base.SetValue(8060);  // 403 MHz: the new channels' frequencies are the model's
    }
    fill_rows(c.table, {{}, {}});
    if (HasFatalFailure()) return;
    for (int r = 0; r < 2; ++r) rows_of(c.table).SetCellText("ABCDEFGHIJKL", r, c.name_col);
    reference_codeplug = edit_codeplug;
    if (c.skip) {
      edit_codeplug.context.*c.skip = 0;
      reference_codeplug.context.*c.skip = 0;
      c.decoded->context.*c.skip = 1;
    }
    forms.rules.*c.last = 14;
    C_DATA_WINDOW* form = forms.Open(c.window);
    ASSERT_NE(form, nullptr);
    const char* sizes[] = {"10", "6"};
    for (std::size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(sizes[i]);
      enter(forms, form, value_widget(field(c.size_field)), sizes[i]);
      EXPECT_EQ(forms.rules.*c.last, std::stoi(sizes[i]));
      EXPECT_EQ(texts(rows_of(c.table), c.name_col), std::vector<std::string>(2, c.after[i]));
    }
    if (c.skip) {  // seen once, the flag is cleared in both documents
      EXPECT_EQ(edit_codeplug.context.*c.skip, 0);
      EXPECT_EQ(reference_codeplug.context.*c.skip, 0);
    }
  }
}

namespace {

// The access list form over one row of class 1 (its identity as wide as the network type
// allows, 9 bits) holding identity 3; null when it did not open.
C_DATA_WINDOW* open_one_access_row(RULE_KIT& forms) {
  fill_rows(FIELD::ACCESS_AUTHORISATION, {{{FIELD::ACCESS_AUTH_CLASS, 1}, {FIELD::ACCESS_AUTH_IDENT, 3}}});
  if (::testing::Test::HasFatalFailure()) return nullptr;
  reference_codeplug = edit_codeplug;
  return forms.Open(W_ACCESS_AUTHORISATION);
}

}  // namespace

// The entry is taken with Enter: the focus stays, and nothing else redraws the row.
TEST(RuleTables, AnAccessIdentityShowsInBothViewsOfItsRow) {
  struct CASE {
    int entered;
    const char* text;
    int stored;
    int other;
    const char* other_shown;
  };
  const CASE cases[] = {
      {FIELD::ACCESS_AUTH_IDENT, "5", 5, FIELD::ACCESS_AUTH_BIN, "000000101"},
      {FIELD::ACCESS_AUTH_BIN, "000001111", 15, FIELD::ACCESS_AUTH_IDENT, "15"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(field(c.entered).name);
    RULE_KIT forms;
    C_DATA_WINDOW* form = open_one_access_row(forms);
    ASSERT_NE(form, nullptr);
    enter(forms, form, column_widget(FIELD::ACCESS_AUTHORISATION, c.entered), c.text, L_SELECT);
    EXPECT_EQ(rows_of(FIELD::ACCESS_AUTHORISATION).GetCellValue(0, column(FIELD::ACCESS_AUTH_IDENT)), c.stored);
    EXPECT_EQ(column_widget(FIELD::ACCESS_AUTHORISATION, c.other)->Text(), c.other_shown);
  }
}

// A refused entry is named by the column it was typed in, also where that column shows another
// column's cells in binary digits; the cell and both views keep the value held.
TEST(RuleTables, ARefusedAccessIdentityIsNamedByTheColumnItWasEnteredIn) {
  struct CASE {
    int entered;
    const char* text;
    const char* named;
  };
  const CASE cases[] = {
      {FIELD::ACCESS_AUTH_BIN, "0120", "Access - Binary"},        // not binary digits
      {FIELD::ACCESS_AUTH_BIN, "1111111111", "Access - Binary"},  // wider than the row's 9 bits
      {FIELD::ACCESS_AUTH_IDENT, "1023", "Access - Identity"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.text);
    RULE_KIT forms;
    C_DATA_WINDOW* form = open_one_access_row(forms);
    ASSERT_NE(form, nullptr);
    enter(forms, form, column_widget(FIELD::ACCESS_AUTHORISATION, c.entered), c.text, L_SELECT);
    ASSERT_EQ(forms.boxes.shown.size(), 1u);
    const std::string& text = forms.boxes.shown[0].text;
    EXPECT_NE(text.find(c.named), std::string::npos) << text;
    EXPECT_EQ(rows_of(FIELD::ACCESS_AUTHORISATION).GetCellValue(0, column(FIELD::ACCESS_AUTH_IDENT)), 3);
    EXPECT_EQ(column_widget(FIELD::ACCESS_AUTHORISATION, FIELD::ACCESS_AUTH_BIN)->Text(), "000000011");
    EXPECT_EQ(column_widget(FIELD::ACCESS_AUTHORISATION, FIELD::ACCESS_AUTH_IDENT)->Text(), "3");
  }
}
