// The field dictionary against the record layouts. The dictionary offers a field at the codeplug
// versions whose record layouts hold it (records/layout_fields.h), unless the field table gives
// it a first version of its own with the reason (forms/field_table.cpp). Here the versions the
// layouts hold are worked out again from the walk, and every field is checked against them: one
// without a row of the table is offered exactly there; a row's versions must still differ, or the
// row's versions go. The kinds are compared with the class of the item held; the few meant
// differences stand in the table below with their reason.
//
// The field is held where the layouts name it. A field the records do not name is held where the
// item is that the forms bind it to (a second view of another field's item, the header's serial
// number), and a column no table names where the table is that the dictionary links it to.
//
// Kinds: a table field needs a table item, a text field a text item, a frequency field a frequency
// item; every other kind (numbers, check boxes, radio groups, choices, times, digits, computed
// values, fixed points, paired choices) edits or shows the value of an item that is none of those.
// Columns and the cells of the details window are edited through their table, whose own field is
// compared; their kinds are their cells'.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "forms/field_dictionary.h"
#include "forms/field_table.h"
#include "params/converted_param.h"
#include "params/param.h"
#include "records/codeplug.h"
#include "records/layout_fields.h"
#include "support/codeplug_state.h"
#include "support/version_sets.h"

namespace {

// Fields whose item is of another class than their kind needs, and why.
constexpr const char* GROUP_VIEW = "computed from the current row of the own group list, which the item holds";
const std::map<int, const char*> other_kinds = {
    {FIELD::ANN_GROUP_IDENT, GROUP_VIEW},
    {FIELD::ANN_GROUP_PREFIX, GROUP_VIEW},
    {FIELD::MPT1327_GROUP_IDENT, GROUP_VIEW},
    {FIELD::MPT1327_GROUP_PREFIX, GROUP_VIEW},
};

enum class FORM { TABLE, TEXT, FREQUENCY, VALUE };

FORM kind_form(int kind) {
  switch (kind) {
    case FIELD_KIND::TABLE: return FORM::TABLE;
    case FIELD_KIND::TEXT: return FORM::TEXT;
    case FIELD_KIND::FREQUENCY: return FORM::FREQUENCY;
    default: return FORM::VALUE;
  }
}

FORM item_form(C_PARAM& item) {
  if (item.AsTable()) return FORM::TABLE;
  if (item.IsText()) return FORM::TEXT;
  if (dynamic_cast<const C_FREQUENCY_PARAM*>(&item)) return FORM::FREQUENCY;
  return FORM::VALUE;
}

const char* name_of(int field) { return find_field_by_number(field).name; }

// The walk runs over edit_codeplug, as a new document holds it, so that the dictionary's items
// are the walk's.
class FieldFacts : public ::testing::Test {
 protected:
  void SetUp() override {
    const C_CODEPLUG fresh;
    edit_codeplug = fresh;
    layouts_ = layout_fields(edit_codeplug);
    prepare_field_dictionary();
  }

  // The versions whose layouts hold a field, and the item held (null for columns and cells).
  std::uint32_t Held(int field, C_PARAM*& item) const {
    const C_FIELD_INFO& entry = find_field_by_number(field);
    const LAYOUT_FIELD& named = layouts_.fields[static_cast<std::size_t>(field)];
    std::uint32_t held = named.versions;
    item = named.column < 0 ? const_cast<C_PARAM*>(named.item) : nullptr;
    if (!named.item) {
      if (const auto bound = layouts_.items.find(entry.edit_item); entry.edit_item && bound != layouts_.items.end()) {
        held = bound->second;
        item = entry.edit_item;
      } else if (const int table = linked_table(field); table != NO_FIELD) {
        held = layouts_.fields[static_cast<std::size_t>(table)].versions;
      }
    }
    if (entry.flags & (FIELD_FLAG::TABLE_COLUMN | FIELD_FLAG::DETAILS_CELL)) item = nullptr;
    return held;
  }

  C_CODEPLUG_STATE_GUARD state_;
  C_DOCUMENTS_GUARD documents_;
  LAYOUT_FIELDS layouts_;
};

}  // namespace

TEST_F(FieldFacts, EveryFieldIsOfferedWhereTheLayoutsHoldItUnlessItsRowSaysWhy) {
  for (int field = 0; field < NO_FIELD; ++field) {
    C_PARAM* item = nullptr;
    const std::uint32_t held = Held(field, item);
    EXPECT_EQ(versions_text(field_held_versions(field)), versions_text(held)) << name_of(field);
    const FIELD_ROW& row = field_row(field);
    const std::uint32_t offered = field_offered_versions(field);
    if (row.from == FIELD_ROW::AS_HELD) {
      EXPECT_EQ(versions_text(offered), versions_text(held)) << name_of(field);
    } else {
      EXPECT_NE(row.why, nullptr) << name_of(field) << ": a first version of its own needs its reason";
      EXPECT_NE(versions_text(offered), versions_text(held))
          << name_of(field) << ": offered where the layouts hold it (" << versions_text(held) << "); its row's version goes";
    }
  }
}

TEST_F(FieldFacts, TheLevelOfTheLoadedCodeplugAllowsTheVersionsOffered) {
  for (int version = 0; version <= LAYOUT_LAST_VERSION + 2; ++version) {
    edit_codeplug.header.version.SetVersion(version);
    for (int field = 0; field < NO_FIELD; ++field) {
      const int bit = version < LAYOUT_LAST_VERSION ? version : LAYOUT_LAST_VERSION;
      EXPECT_EQ(field_level_allowed(find_field_by_number(field)), (field_offered_versions(field) >> bit & 1u) != 0)
          << name_of(field) << " at version " << version;
    }
  }
}

TEST_F(FieldFacts, EveryFieldEditsAnItemOfItsKindButTheMeantOnes) {
  std::set<int> differing;
  for (int field = 0; field < NO_FIELD; ++field) {
    C_PARAM* item = nullptr;
    Held(field, item);
    if (item && item_form(*item) != kind_form(find_field_by_number(field).kind)) differing.insert(field);
  }
  for (const auto& [field, why] : other_kinds) {
    EXPECT_TRUE(differing.count(field)) << name_of(field) << " edits an item of its kind now; its row goes";
  }
  for (int field : differing) EXPECT_TRUE(other_kinds.count(field)) << name_of(field) << " edits an item of another kind";
}

TEST(FieldTable, RowsStandOncePerFieldInTheOrderOfTheirNames) {
  const FIELD_ROW* previous = nullptr;
  for (const FIELD_ROW& row : field_rows()) {
    ASSERT_TRUE(row.field >= 0 && row.field < NO_FIELD);
    if (previous) {
      EXPECT_LT(std::string(name_of(previous->field)), std::string(name_of(row.field))) << name_of(row.field);
    }
    EXPECT_EQ(&field_row(row.field), &row);
    previous = &row;
  }
  EXPECT_EQ(field_row(NO_FIELD).from, FIELD_ROW::AS_HELD);
}
