// The walk of the record layouts: at which codeplug versions the byte tables hold each field.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "params/table_param.h"
#include "records/codeplug.h"
#include "records/layout_fields.h"
#include "support/codeplug_state.h"
#include "support/version_sets.h"

namespace {

class LayoutFields : public ::testing::Test {
 protected:
  C_CODEPLUG_STATE_GUARD state_;
  std::unique_ptr<C_CODEPLUG> document_ = std::make_unique<C_CODEPLUG>();
};

}  // namespace

TEST_F(LayoutFields, HoldEachFieldAtTheVersionsWhoseImageHoldsIt) {
  struct CASE {
    int field;
    const char* versions;
  } cases[] = {
      {FIELD::NETWORK_TYPE, "0-5"},                // an item up to a version
      {FIELD::CALL_BUTTON_NO, "0-7"},              // another record's offset takes its place from 8
      {FIELD::INITIAL_CONV_TEXT_STRING, "7-"},     // a sub-record followed from 7
      {FIELD::ALT_TONES_A1_KEY_CLICK, "13-"},      // a sub-record followed from 13
      {FIELD::INDICATE_TRAFFIC_CHANNEL, "7-"},     // written always, passed over by the decode below 7
      {FIELD::RSSI_L1_LEVEL_4B, "2-"},             // either place the self-defined characters leave it
      {FIELD::AGL_ALIAS_SIZE, "0-"},               // a value the record keeps beside its items
      {FIELD::CONVENTIONAL_PERSONALITIES, "0-"},   // answered by the record outside its byte table
      {FIELD::DCONV_PERS_TX_BUSY_CHAN, "0-"},      // another name the record answers for the list
      {FIELD::CONTROL_CHANNEL_SHARED, "0-14"},     // a column the table names by the version
      {FIELD::CONTROL_CHANNEL_SHARED_4, "15-"},
      {FIELD::OWN_GROUP_NAME_1327, "0-"},          // a column the table names under dialling plan 6
      {FIELD::ANN_OWN_GROUP_TALKGROUP, "0-"},      // and under plan 4
      {FIELD::OWN_GROUP_NUMBERS, "0-"},            // where the call options stand, below version 2
      {FIELD::TGI, "2-"},                          // the call options themselves
      {FIELD::ALERT_TONE_ENABLE, "7-"},            // passed over below 7, reading as set
      {FIELD::RADIO_CONFIG_BYTE1_4A, "10-"},       // passed over below 10, reading as 0
      {FIELD::CLIMP, "13-"},                       // in a record's later form only
      {FIELD::BLOCK_L_SIZE, "0-"},                 // in its older form as well
      {FIELD::FIVE_DIGIT_LOOKUP, "13-"},           // followed by the later form only
      {FIELD::CONV_ALIAS_LENGTH, "15-"},           // a value kept beside the items from a version
      {FIELD::GROUP_INITIATOR_ID_DISPLAY, ""},     // no record holds it
      {FIELD::NETWORK_OPERATOR_ID_B, ""},          // a view the records do not name
  };
  const LAYOUT_FIELDS layouts = layout_fields(*document_);
  for (const CASE& c : cases) {
    EXPECT_EQ(versions_text(layouts.fields[static_cast<std::size_t>(c.field)].versions), c.versions)
        << find_field_by_number(c.field).name;
  }
  // An item is held where its fields are, also one that no field names.
  EXPECT_EQ(versions_text(layouts.items.at(&document_->header.serial_number)), "0-");
  EXPECT_EQ(layouts.items.at(&document_->conv_working_copy.settings.initial_conv_text_string),
            layouts.fields[FIELD::INITIAL_CONV_TEXT_STRING].versions);
}

TEST_F(LayoutFields, LeaveTheDocumentAsTheyFoundIt) {
  document_->header.SetVersion(14);
  C_PARAM& plan = *document_->mpt_working_copy.FindItem(FIELD::NETWORK_DIALLING_PLAN);
  plan.SetValue(4);
  C_TABLE_PARAM& empty = document_->conv_working_copy.conventional_personalities;
  ASSERT_EQ(empty.GetRowCount(), 0);
  ASSERT_EQ(empty.Cell(0, 0), nullptr);
  layout_fields(*document_);
  EXPECT_EQ(document_->header.Version(), 14);
  EXPECT_EQ(plan.GetValue(), 4);
  EXPECT_EQ(empty.GetRowCount(), 0);
  EXPECT_EQ(empty.Cell(0, 0), nullptr);  // the row lent to name the columns is gone again
}
