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

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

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

  // The first version of a set (-1 for none).
  static int First(std::uint32_t versions) { return versions ? std::countr_zero(versions) : -1; }
  int FirstHeld(int field) const {
    C_PARAM* item = nullptr;
    return First(Held(field, item));
  }
  // The first version whose layouts hold a record, by its type byte.
  int FirstHeldRecord(const C_PARAM& type) const {
    const auto held = layouts_.items.find(&type);
    return held == layouts_.items.end() ? -1 : First(held->second);
  }
  static int FirstOffered(int field) { return First(field_offered_versions(field)); }

  // The version from which the records test the field's item (-1 when no layout holds it).
  int TestedFrom(int field) const {
    C_PARAM* item = nullptr;
    Held(field, item);
    std::vector<const C_BLOCK*> seen;
    int tested = -1;
    const std::function<void(C_BLOCK&)> walk = [&](C_BLOCK& record) {
      if (std::find(seen.begin(), seen.end(), &record) != seen.end()) return;
      seen.push_back(&record);
      for (const C_BLOCK::ENTRY& e : record.Layout().Entries()) {
        if (item && record.Item(e) == item) tested = std::max(tested, static_cast<int>(e.validated_from));
        for (C_BLOCK* sub : {record.Sub(e), record.EarlierSub(e)}) {
          if (sub) walk(*sub);
        }
      }
    };
    for (C_BLOCK* record : std::initializer_list<C_BLOCK*>{&edit_codeplug.header, &edit_codeplug.directory,
                                                           &edit_codeplug.mpt_working_copy,
                                                           &edit_codeplug.conv_working_copy}) {
      walk(*record);
    }
    return tested;
  }

  // The version a row's reason gives its field, and the checks of what the reason says of the
  // records; -1 for a reason this does not know.
  int ReasonsVersion(const FIELD_ROW& row) const {
    using namespace OFFER_REASON;
    const int field = row.field;
    const std::string why = row.why ? row.why : "";
    for (int version = 0; version <= LAST_SETTING_VERSION; ++version) {
      if (SETTING_FROM[version] && row.why == SETTING_FROM[version]) return version;
    }
    // The versions the reasons name themselves.
    const std::pair<const char*, int> named[] = {{GROUP_VIEW_PLAN_4, 6}, {PLAN_4_VIEW, 6}, {GROUP_NAMES, 7},
                                                 {HOME_COLUMN, 5},       {FORM_FROM_7, 7}, {NEXT_PERSONALITY_KIND, 7}};
    for (const auto& [reason, version] : named) {
      if (row.why == reason) {
        EXPECT_NE(why.find(std::to_string(version)), std::string::npos) << "the reason names its version";
        return version;
      }
    }
    // Offered at every version, while the records start later, or never hold it.
    const std::pair<const char*, int> held_from[] = {{OLDEST_RADIO_WIDE, 2},   {OLDEST_CALL_OPTIONS, 2},
                                                     {FORMS_OF_15, 15},        {READ_FROM_7, 7},
                                                     {SET_BELOW_7, 7},         {TRUNKING_OPTIONS_FROM_13, 13},
                                                     {NOT_STORED, -1}};
    for (const auto& [reason, version] : held_from) {
      if (row.why == reason) {
        EXPECT_EQ(FirstHeld(field), version) << "the version from which the records hold it";
        return 0;
      }
    }
    C_CONV_PERSONALITY& conventional = edit_codeplug.conv_working_copy;
    if (row.why == CONVENTIONAL_RECORD_WRITTEN) {
      EXPECT_GE(FirstHeld(field), FirstHeldRecord(conventional.settings.type)) << "read from its record's version";
      return 0;
    }
    if (row.why == CONVENTIONAL_OPTIONS_FROM_12) return FirstHeldRecord(conventional.settings.type);
    if (row.why == CHANNEL_ALIASES) return FirstHeldRecord(conventional.alias_record.type);
    if (row.why == VOTING_RECORD_WRITTEN) {
      const int record = FirstHeldRecord(edit_codeplug.mpt_working_copy.network_params.voting.type);
      EXPECT_GT(FirstHeld(field), record) << "its images read it later than the record comes";
      return record;
    }
    if (row.why == TESTED_FROM_6) {
      EXPECT_LT(FirstHeld(field), TestedFrom(field)) << "held before it is tested";
      return TestedFrom(field);
    }
    // A record read from a version; the write gives it to an image of the version before.
    if (row.why == ALERT_TONES_FROM_13 || row.why == RADIO_OPTIONS_FROM_8 || row.why == CALL_KEYS_FROM_8) {
      return FirstHeld(field) - 1;
    }
    if (row.why == VOICE_ALERT_LEVELS) return FirstOffered(FIELD::VOICE_STORAGE_ENABLE);
    if (row.why == ANNOUNCEMENT_GROUP_NAMES) return FirstOffered(FIELD::AGL_GROUP_NAME);
    // The fields that name the same column of a list at other versions share their first version:
    // the one the other name's reason gives, or the first version either name is held at.
    if (row.why == NAMED_BY_VERSION) {
      const LAYOUT_FIELD& own = layouts_.fields[static_cast<std::size_t>(field)];
      int version = FirstHeld(field);
      for (int other = 0; other < NO_FIELD; ++other) {
        const LAYOUT_FIELD& named = layouts_.fields[static_cast<std::size_t>(other)];
        const FIELD_ROW& other_row = field_row(other);
        if (other == field || named.item != own.item || named.column != own.column || !other_row.why) continue;
        if (other_row.why != NAMED_BY_VERSION) return other_row.from;
        version = std::min(version, FirstHeld(other));
      }
      return version;
    }
    ADD_FAILURE() << "a reason that says nothing of its version: " << why;
    return -1;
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

// A row's first version is the one its reason gives, worked out again from what the reason says:
// from the record layouts (the version whose images first lead to the record holding the field,
// one before it where a write gives an older image the record, the version from which the record
// tests the item), from the version of another field, or the version the reason names itself.
// What the reason says of the records must hold too. A row whose version slipped fails here.
TEST_F(FieldFacts, EachRowsFirstVersionIsTheOneItsReasonGives) {
  int rows = 0;
  for (const FIELD_ROW& row : field_rows()) {
    if (row.from == FIELD_ROW::AS_HELD) continue;
    SCOPED_TRACE(name_of(row.field));
    EXPECT_EQ(row.from, ReasonsVersion(row)) << row.why;
    ++rows;
  }
  EXPECT_GT(rows, 0);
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
