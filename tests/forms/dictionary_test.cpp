// The forms' part of the field dictionary: flag words, items in both documents, availability by
// version, personality kind and model class, and the links of table columns.
#include <gtest/gtest.h>

#include <set>

#include "forms/field_dictionary.h"
#include "params/param.h"
#include "records/codeplug.h"
#include "support/codeplug_state.h"
#include "support/document_builder.h"

namespace {

int count_fields(unsigned bits) {
  int count = 0;
  for (int field = 0; field < NO_FIELD; ++field) count += (field_flags_of(field) & bits) == bits;
  return count;
}

int count_mode(unsigned mode) {
  int count = 0;
  for (int field = 0; field < NO_FIELD; ++field) {
    count += ((field_flags_of(field) & FIELD_FLAG::MODE_MASK) >> FIELD_FLAG::MODE_SHIFT) == mode;
  }
  return count;
}

unsigned first_version(int field) {
  return (field_flags_of(field) & FIELD_FLAG::VERSION_MASK) >> FIELD_FLAG::VERSION_SHIFT;
}

class DictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document_ = mixed_document(2, 1);
    edit_codeplug = *document_;
    reference_codeplug = *document_;
    prepare_field_dictionary();
  }
  C_CODEPLUG_STATE_GUARD guard_;
  std::unique_ptr<C_CODEPLUG> document_;
};

}  // namespace

TEST(FieldFlags, CountsOfEachGroupMatchTheDictionary) {
  EXPECT_EQ(count_fields(FIELD_FLAG::TABLE_COLUMN), 77);
  EXPECT_EQ(count_fields(FIELD_FLAG::DETAILS_CELL), 13);
  EXPECT_EQ(count_fields(FIELD_FLAG::ENABLES_DEPENDENT), 9);
  EXPECT_EQ(count_mode(0), 124);
  EXPECT_EQ(count_mode(1), 305);
  EXPECT_EQ(count_mode(2), 45);
  EXPECT_EQ(field_flags_of(NO_FIELD), 0u);
}

TEST(FieldFlags, TellingEntriesCarryTheirBits) {
  struct CASE {
    int field;
    unsigned flags;
  } cases[] = {
      {FIELD::ABK_RING_TONE, FIELD_FLAG::TABLE_COLUMN | 2},
      // offered from the version that holds the channel aliases
      {FIELD::DCONV_CHAN_ALIAS, FIELD_FLAG::DETAILS_CELL | 16 | (2u << FIELD_FLAG::MODE_SHIFT) | (15u << 22)},
      {FIELD::CLIM_ENABLE, FIELD_FLAG::ENABLES_DEPENDENT | FIELD::CLIM | (1u << FIELD_FLAG::MODE_SHIFT) | (2u << 22)},
      {FIELD::DCONV_PERS_DATA_CHANNEL,
       FIELD_FLAG::DETAILS_CELL | 3 | (2u << FIELD_FLAG::MODE_SHIFT) | (3u << FIELD_FLAG::FAMILY_SHIFT)},
      {FIELD::EXTERNAL_ALARM_ENABLE, (1u << FIELD_FLAG::MODE_SHIFT) | (6u << 22) | FIELD_FLAG::MODEL_CLASS_29},
      {FIELD::AGL_ALIAS_SIZE, (1u << FIELD_FLAG::MODE_SHIFT) | (14u << 22) | FIELD_FLAG::MODEL_CLASS_28},
  };
  for (const CASE& c : cases) EXPECT_EQ(field_flags_of(c.field), c.flags) << find_field_by_number(c.field).name;
  EXPECT_EQ(first_version(FIELD::OPTION_BOARD_INDEX), 11u);
  EXPECT_EQ(first_version(FIELD::MOB_PAR_INHIBIT_SPEAKER), 3u);
}

TEST(FieldFlags, EveryColumnIsLinkedToATableOfItsOwnOrAVariant) {
  int pairs = 0;
  std::set<int> linked;
  for (const TABLE_COLUMN_LINK* link = table_column_links; link->table || link->column; ++link) {
    ++pairs;
    EXPECT_EQ(find_field_by_number(link->table).kind, FIELD_KIND::TABLE);
    EXPECT_TRUE(field_flags_of(link->column) & FIELD_FLAG::TABLE_COLUMN) << find_field_by_number(link->column).name;
    linked.insert(link->column);
  }
  EXPECT_EQ(pairs, 77);
  // The control channel list of version 15 repeats the three plain columns; their _4 names are
  // the only columns no table names.
  EXPECT_EQ(static_cast<int>(linked.size()), 77 - 3);
  for (int column : {FIELD::CONTROL_CHANNEL_SHARED_4, FIELD::CONTROL_CHANNEL_HOME_4, FIELD::CONTROL_CHANNEL_CONTROL_4}) {
    EXPECT_EQ(linked.count(column), 0u);
  }
}

TEST_F(DictionaryTest, EveryFieldButTheColumnsHasItsItemInBothDocuments) {
  for (int field = 0; field < NO_FIELD; ++field) {
    const C_FIELD_INFO& entry = find_field_by_number(field);
    if (entry.flags & FIELD_FLAG::TABLE_COLUMN) {
      EXPECT_EQ(entry.edit_item, nullptr) << entry.name;
      continue;
    }
    if (field == FIELD::GROUP_INITIATOR_ID_DISPLAY) {
      // No record stores it: its forms show it disabled.
      EXPECT_EQ(entry.edit_item, nullptr);
      continue;
    }
    EXPECT_NE(entry.edit_item, nullptr) << entry.name;
    EXPECT_NE(entry.reference_item, nullptr) << entry.name;
    if (!entry.edit_item || !entry.reference_item) continue;
    EXPECT_NE(entry.edit_item, entry.reference_item) << entry.name;
    EXPECT_EQ(typeid(*entry.edit_item), typeid(*entry.reference_item)) << entry.name;
  }
}

TEST_F(DictionaryTest, SharedItemsAreOneItem) {
  const std::pair<int, int> shared[] = {{FIELD::CLIM, FIELD::CLIM_ENABLE},
                                        {FIELD::NETWORK_OPERATOR_ID_B, FIELD::NETWORK_OPERATOR_ID_H},
                                        {FIELD::OWN_GROUP_NUMBERS, FIELD::ANN_OWN_GROUP_NUMBERS},
                                        {FIELD::ALERT_TONE_VOLUME_OFFSET, FIELD::ALT_TONES_VOL_VAR_VOL_OFFST}};
  for (auto [a, b] : shared) {
    EXPECT_EQ(find_field_by_number(a).edit_item, find_field_by_number(b).edit_item) << find_field_by_number(b).name;
  }
}

TEST_F(DictionaryTest, LevelAllowsTheVersionsThatStoreTheField) {
  struct CASE {
    int field;
    int version;
    bool allowed;
  } cases[] = {
      {FIELD::OPTION_BOARD_INDEX, 10, false}, {FIELD::OPTION_BOARD_INDEX, 11, true},
      // Kept by the network list from version 6 on: its own bytes are no longer written.
      {FIELD::NETWORK_TYPE, 5, true},         {FIELD::NETWORK_TYPE, 6, false},
      {FIELD::REGISTRATION_INFO, 4, true},    {FIELD::REGISTRATION_INFO, 5, false},
      // From the version that leads to the voting record, which every save and write carries in
      // the layout that holds them, though its images read them only later (from 10 and 7).
      {FIELD::RADIO_CONFIG_BYTE1_4A, 4, false}, {FIELD::RADIO_CONFIG_BYTE1_4A, 5, true},
      {FIELD::L2_PARAMETER, 4, false},        {FIELD::L2_PARAMETER, 5, true},
      {FIELD::BACKGROUND_HUNT, 5, false},     {FIELD::BACKGROUND_HUNT, 6, true},
      {FIELD::TALK_AROUND, 1, true},
      // At every version, though older images do not lead to their records: the conventional
      // settings and the prompt language, which every save and write carries.
      {FIELD::INITIAL_CONV_TEXT_STRING, 0, true}, {FIELD::INITIAL_CONV_TEXT_STRING, 6, true},
      {FIELD::CONV_MAP27_ENABLE, 2, true},    {FIELD::CONV_R_PROMPT_LANG, 6, true},
      // From the version whose records hold them: the network programmer data and the channel
      // frequency plan.
      {FIELD::NETWORK_PROGRAMMER_DATA, 5, false}, {FIELD::NETWORK_PROGRAMMER_DATA, 6, true},
      {FIELD::CHANNEL_FREQUENCY_PLAN, 1, false}, {FIELD::CHANNEL_FREQUENCY_PLAN, 2, true},
  };
  for (const CASE& c : cases) {
    edit_codeplug.header.version.SetVersion(c.version);
    EXPECT_EQ(field_level_allowed(find_field_by_number(c.field)), c.allowed)
        << find_field_by_number(c.field).name << " at version " << c.version;
  }
}

TEST_F(DictionaryTest, ModeFollowsTheCurrentPersonalityKind) {
  const C_FIELD_INFO& trunked = find_field_by_number(FIELD::TGI);
  const C_FIELD_INFO& conventional = find_field_by_number(FIELD::CONV_ALIAS_LENGTH);
  const C_FIELD_INFO& either = find_field_by_number(FIELD::TALK_AROUND);
  edit_codeplug.current_kind = C_PERSONALITY::KIND_TRUNKED;
  EXPECT_TRUE(field_mode_allowed(trunked));
  EXPECT_FALSE(field_mode_allowed(conventional));
  EXPECT_TRUE(field_mode_allowed(either));
  edit_codeplug.current_kind = C_PERSONALITY::KIND_CONVENTIONAL;
  EXPECT_FALSE(field_mode_allowed(trunked));
  EXPECT_TRUE(field_mode_allowed(conventional));
  EXPECT_TRUE(field_mode_allowed(either));
}

TEST(ModelClass, MembershipNeedsTheClassAndFieldsOfNoClassAlwaysShow) {
  const unsigned saved = model_class_flags;
  C_FIELD_INFO member, plain;
  member.flags = FIELD_FLAG::MODEL_CLASS_29;
  EXPECT_FALSE(field_class_allowed(member));  // no model known yet
  EXPECT_TRUE(field_class_allowed(plain));
  set_model_class_flags(1, 0);
  EXPECT_EQ(model_class_flags, FIELD_FLAG::MODEL_CLASS_29);
  EXPECT_TRUE(field_class_allowed(member));
  set_model_class_flags(0, 1);
  EXPECT_EQ(model_class_flags, FIELD_FLAG::MODEL_CLASS_28);
  EXPECT_FALSE(field_class_allowed(member));
  model_class_flags = saved;
}

// The binding walks each document once; what it binds is what a look-up of the field answers in
// the radio-wide records and then the working copies of both kinds, in both documents.
TEST_F(DictionaryTest, EveryFieldIsBoundToTheItemItsLookUpFinds) {
  const int special[] = {FIELD::MODEL_NUMBER_IDENTIFIER, FIELD::SERIAL_NUMBER, FIELD::PERSONALITY_TYPE,
                         FIELD::MPTCONVENTIONAL_PERSONALITY};
  const auto looked_up = [](C_CODEPLUG& document, int field) -> C_PARAM* {
    if (C_PARAM* item = document.directory.radio_wide.FindItem(field)) return item;
    if (C_PARAM* item = document.mpt_working_copy.FindItem(field)) return item;
    return document.conv_working_copy.FindItem(field);
  };
  int bound = 0;
  for (int field = 0; field < NO_FIELD; ++field) {
    const C_FIELD_INFO& entry = find_field_by_number(field);
    if (entry.flags & (FIELD_FLAG::TABLE_COLUMN | FIELD_FLAG::DETAILS_CELL)) continue;
    if (std::find(std::begin(special), std::end(special), field) != std::end(special)) continue;
    if (entry.edit_item && entry.edit_item->GetField() != field) continue;  // a view of another field's item
    EXPECT_EQ(entry.edit_item, looked_up(edit_codeplug, field)) << "field " << field;
    EXPECT_EQ(entry.reference_item, looked_up(reference_codeplug, field)) << "field " << field;
    bound += entry.edit_item != nullptr;
  }
  EXPECT_GT(bound, 250);
}
