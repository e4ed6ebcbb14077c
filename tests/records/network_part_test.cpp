// The network part of a trunked personality as a whole: records 0x83 and 0x88 answer the working
// copy's lookups through FindItem, and the rules of each record test the lists of the other.

#include <gtest/gtest.h>

#include "params/status.h"
#include "records/hunt_options.h"
#include "records/network_params.h"
#include "support/image_builder.h"
#include "support/rule_fixture.h"

namespace {

using F = std::vector<int>;

// The two records share an owner but know nothing of each other; a rule that needs a field of the
// other record finds it through the fallback lookup installed in SetUp. The tests fill lists with
// the Add helpers, try a value through Reported or a table's TestCellValue, and compare the status
// and the listed fields with the rule that should have refused it.
class NetworkPart : public C_RULE_FIXTURE {
 protected:
  void SetUp() override {
    // The network record is asked first, so it would win for a key that both records answered. A
    // key that neither knows gives whatever the hunt options return for it.
    copy.SetFallback([this](int key) -> C_PARAM* {
      if (C_PARAM* item = network.FindItem(key)) return item;
      return hunt.FindItem(key);
    });
    // Both records start without their optional parts. A test that sizes or encodes a record calls
    // AddOptional first.
    hunt.RemoveOptional();
    network.RemoveOptional();
  }

  // Adds a network row (type, operator, area, zone, category) through the table's insertion.
  void AddNetwork(const std::vector<int>& row) {
    C_NETWORK_PROGRAMMER_DATA_TABLE& networks = network.programmer_data.table;
    // A failed ASSERT leaves only this helper, and the calling test carries on without the row.
    ASSERT_EQ(networks.InsertRow(-1), 1);
    // InsertRow(-1) appends, so the new row is the last one.
    const int r = networks.GetRowCount() - 1;
    // A short row sets just its leading columns: {1} sets the type and leaves the other cells as
    // the insertion filled them.
    for (std::size_t c = 0; c < row.size(); ++c) networks.SetCellValue(row[c], r, static_cast<int>(c));
  }
  // The network index counts from 0 and names a row of the network list, so add the networks first
  // when a rule is to find them.
  void AddAccess(int access_class, int network_index, int identity) {
    C_ACCESS_AUTHORISATION_TABLE& access = hunt.access_authorisation.table;
    ASSERT_EQ(access.InsertRow(-1), 1);
    const int r = access.GetRowCount() - 1;
    access.SetCellValue(access_class, r, 0);
    access.SetCellValue(network_index, r, 1);
    access.SetCellValue(identity, r, 2);
  }
  // Column 0 keeps what the insertion put there; only the home flag and the channel are set.
  void AddChannel(int home, int channel) {
    C_CONTROL_CHANNEL_LIST_TABLE& channels = hunt.control_channel_data.channel_list.table;
    ASSERT_EQ(channels.InsertRow(-1), 1);
    const int r = channels.GetRowCount() - 1;
    channels.SetCellValue(home, r, 1);
    channels.SetCellValue(channel, r, 2);
  }

  C_NETWORK_PARAMS network{owner};
  C_HUNT_OPTIONS hunt{owner};
};

// The comparisons are on addresses: the lookup must hand out the record's own item, since a rule
// working on a copy would miss later changes.
TEST_F(NetworkPart, TheRecordsAnswerTheWorkingCopysLookups) {
  EXPECT_EQ(trunked_item(owner, FIELD::NETWORK_TYPE), &network.network_type);
  EXPECT_EQ(trunked_item(owner, FIELD::FPP), &network.voting.fpp);
  EXPECT_EQ(trunked_item(owner, FIELD::NETWORK_PROGRAMMER_DATA), &network.programmer_data.table);
  EXPECT_EQ(trunked_item(owner, FIELD::HOME_ZONE), &hunt.home_zone);
  EXPECT_EQ(trunked_item(owner, WORKING_COPY::CCG_COUNT), &hunt.control_channel_data.groups.group_count);
}

// Identity 100 fits the nine bits of type 1 (at most 511) but not the narrower field of type 0, so
// the change is refused. Identity 15 fits both.
TEST_F(NetworkPart, NetworkTypeBelowVersionSixTestsTheAccessIdentities) {
  doc.header.SetVersion(5);
  network.network_type.SetValue(1);
  AddAccess(1, 0, 100);  // type 1: nine bits
  const RULE_OUTCOME o = Reported(network.network_type, 0);
  EXPECT_EQ(o.status, STATUS_DEPENDENT);
  // The lengths test the identities too.
  EXPECT_EQ(o.listed, (F{FIELD::LENGTH_OF_AREA, FIELD::LENGTH_OF_ZONE, FIELD::ACCESS_AUTH_IDENT}));
  // A refused trial must leave the old type in place.
  EXPECT_EQ(network.network_type.GetValue(), 1);
  hunt.access_authorisation.table.SetCellValue(15, 0, 2);
  EXPECT_EQ(Reported(network.network_type, 0).status, STATUS_VALID);
}

// Both records take part: identity 300 and home zone 300 each need nine bits, and both refer to
// network 1, the second row.
TEST_F(NetworkPart, NetworkListCellsTestTheAccessIdentitiesAndTheHomeZone) {
  AddNetwork({1, 0, 9, 9});
  AddNetwork({1, 0, 9, 9});
  AddAccess(0, 1, 300);  // area length 9 of network 1
  hunt.home_network.SetValue(1);
  hunt.home_zone.SetValue(300);
  C_NETWORK_PROGRAMMER_DATA_TABLE& networks = network.programmer_data.table;
  presenter.shown.clear();
  // The arguments are value, row, column. An area length of 8 ends at 255, below identity 300, so
  // the cell is refused.
  EXPECT_EQ(networks.TestCellValue(8, 1, 2, true), STATUS_DEPENDENT);
  EXPECT_EQ(LastBoxFields(), (F{FIELD::NETWORK_DATA_LA, FIELD::ACCESS_AUTH_IDENT}));
  presenter.shown.clear();
  EXPECT_EQ(networks.TestCellValue(0, 1, 0, true), STATUS_DEPENDENT);
  // The identity of class 0 keeps the area length's width whatever the type.
  EXPECT_EQ(LastBoxFields(),
            (F{FIELD::NETWORK_DATA_TYPE, FIELD::NETWORK_DATA_LA, FIELD::NETWORK_DATA_LZ, FIELD::HOME_ZONE}));
  // GetCellValue takes row, then column. The refused type 0 has not been stored.
  EXPECT_EQ(networks.GetCellValue(1, 0), 1);
}

// The access row names network 2, the last of three. Deleting even row 0 would leave rows 0 and 1,
// and index 2 would name nothing.
TEST_F(NetworkPart, NetworkRowsNamedByTheHuntOptionsStay) {
  AddNetwork({1});
  AddNetwork({1});
  AddNetwork({1});
  AddAccess(1, 2, 5);
  presenter.shown.clear();
  EXPECT_EQ(network.programmer_data.table.DeleteRow(0), 0);
  EXPECT_EQ(LastBoxFields(), (F{FIELD::NETWORK_PROGRAMMER_DATA, FIELD::ACCESS_AUTH_NETWORK}));
  // With index 1 the two remaining rows are enough, so the same deletion goes through.
  hunt.access_authorisation.table.SetCellValue(1, 0, 1);
  EXPECT_EQ(network.programmer_data.table.DeleteRow(0), 1);
  EXPECT_EQ(network.programmer_data.table.GetRowCount(), 2);
}

TEST_F(NetworkPart, ChannelLimitsTestTheControlChannels) {
  // The upper limit is set first so that channel 100 lies inside the range and only the lower
  // limit is under test.
  network.highest_channel_number.SetValue(1023);
  AddChannel(1, 100);
  AddChannel(0, 100);  // a repeated channel passes while the limit is tried
  EXPECT_EQ(Reported(network.lowest_channel_number, 50).status, STATUS_VALID);
  hunt.control_channel_data.channel_list.table.SetCellValue(0, 1, 2);  // channel 0 is out of range
  EXPECT_EQ(Reported(network.lowest_channel_number, 50).listed, F{FIELD::CONTROL_CHANNEL_CONTROL});
}

// Value 1 needs a row in the control channel list and value 2 one in the preferential list. Each
// is refused until its own list has a row, and a control channel does not satisfy value 2.
TEST_F(NetworkPart, PreferentialHuntFollowsTheLists) {
  EXPECT_EQ(Reported(hunt.preferential_hunt, 1).status, STATUS_DEPENDENT);
  AddChannel(1, 100);
  EXPECT_EQ(Reported(hunt.preferential_hunt, 1).status, STATUS_VALID);
  EXPECT_EQ(Reported(hunt.preferential_hunt, 2).listed, F{FIELD::PREFERENTIAL_NDD});
  ASSERT_EQ(hunt.block_96.preferential_ndd.table.InsertRow(-1), 1);
  EXPECT_EQ(Reported(hunt.preferential_hunt, 2).status, STATUS_VALID);
}

TEST_F(NetworkPart, ProgrammerRowsMirrorTheDealerList) {
  AddNetwork({1, 0, 0, 0, 2});
  AddNetwork({0, 0, 0, 0, 3});
  AddNetwork({1, 0, 0, 0, 1});
  // Before an encode the dealer list is rebuilt with one row per network.
  C_DEALER_PROGRAMMER& dealer = hunt.block_96.dealer_programmer;
  // Starting from an empty list keeps dealer row r in step with network row r; the categories are
  // matched by position alone.
  dealer.table.DeleteAllRows();
  for (int r = 0; r < network.programmer_data.table.GetRowCount(); ++r) {
    ASSERT_EQ(dealer.table.InsertRow(-1), 1);
    dealer.SetRowValue(r, network.programmer_data.GetRowCc(r));
  }
  hunt.offset_96.SetPresent(true);  // as a decoded or new record holds it
  hunt.AddOptional();
  network.AddOptional();
  BYTES image(static_cast<std::size_t>(hunt.SizeForVersion(13, true)), 0);
  C_CURSOR at(image.data(), image.size());
  hunt.EncodeForVersion(at, 13);
  EXPECT_EQ(at.Position(), image.size());
  // The slice below reads up to byte 34 (13 + 14 + 7), so a shorter image must stop the test here.
  ASSERT_GE(image.size(), 13u + 14u + 7u);
  // The dealer record carries the categories: 0x96 at 0, 0x97 behind it.
  EXPECT_EQ(hex(BYTES(image.begin() + 13 + 14, image.begin() + 13 + 14 + 7)),
            hex(short_record(0x97, {3, 0x02, 0x03, 0x01})));

  // After a decode each network takes its category back from the dealer list.
  C_HUNT_OPTIONS read{owner};
  C_CURSOR in(image.data(), image.size());
  read.Decode(in);
  ASSERT_FALSE(decode_aborted());
  // Clearing the categories first proves that the values checked below came from the decoded
  // dealer list.
  for (int r = 0; r < 3; ++r) network.programmer_data.SetRowCc(r, 0);
  for (int r = 0; r < 3; ++r) network.programmer_data.SetRowCc(r, read.block_96.dealer_programmer.GetRowValue(r));
  EXPECT_EQ(network.programmer_data.GetRowCc(0), 2);
  EXPECT_EQ(network.programmer_data.GetRowCc(1), 3);
  EXPECT_EQ(network.programmer_data.GetRowCc(2), 1);
}

TEST_F(NetworkPart, AWholeNetworkPartValidatesAndRoundTrips) {
  // The lengths bound the values below: identity 400 needs network 0's nine-bit area length, while
  // identity 15 and home zone 15 are the largest that fit network 1's four bits.
  AddNetwork({1, 2, 9, 9, 1});
  AddNetwork({0, 100, 4, 4, 2});
  AddAccess(0, 0, 400);
  AddAccess(2, 1, 15);
  AddChannel(1, 100);
  AddChannel(0, 101);
  hunt.preferential_hunt.SetValue(1);
  hunt.home_network.SetValue(1);
  hunt.home_zone.SetValue(15);
  network.lowest_channel_number.SetValue(1);
  network.highest_channel_number.SetValue(1023);
  network.voting.highest_system_channel_no.SetValue(1023);
  C_CHANNEL_FREQUENCY_PLAN_TABLE& plan = hunt.control_channel_data.frequency_plan.table;
  ASSERT_EQ(plan.InsertRow(-1), 1) << "a repeated frequency is accepted quietly";
  // SetUp removed the optional parts; they must be back before validating and sizing so that they
  // are checked and written too.
  network.AddOptional();
  hunt.AddOptional();
  C_ERROR_LIST list;
  EXPECT_EQ(network.Validate(false, &list), 1);
  EXPECT_EQ(hunt.Validate(false, &list), 0) << "the new plan row repeats its frequency";
  ASSERT_EQ(list.Count(), 2) << "both frequencies of the row are listed";
  EXPECT_EQ(list.Entries()[0].Field(), FIELD::CHANNEL_FREQUENCY_PLAN);
  EXPECT_EQ(list.Entries()[1].Column(), 2);
  list.Clear();
  // Two different frequencies clear the one fault of the plan row, after which the same record
  // validates.
  plan.SetCellValue(403000000, 0, 1);
  plan.SetCellValue(410000000, 0, 2);
  EXPECT_EQ(hunt.Validate(false, &list), 1);

  const int network_size = network.Size(true);
  const int hunt_size = hunt.SizeForVersion(13, true);
  BYTES image(static_cast<std::size_t>(network_size + hunt_size), 0);
  C_CURSOR at(image.data(), image.size());
  network.Encode(at);
  // The start of the second record is kept so that its decode does not depend on where the first
  // decode stopped.
  const std::size_t hunt_at = at.Position();
  hunt.EncodeForVersion(at, 13);
  EXPECT_EQ(at.Position(), image.size());

  C_CODEPLUG other_doc;
  // The reading document has its own context, so it needs the version the image was written for.
  other_doc.header.SetVersion(13);
  C_NETWORK_PARAMS network_read{&other_doc.context};
  C_HUNT_OPTIONS hunt_read{&other_doc.context};
  C_CURSOR in(image.data(), image.size());
  network_read.Decode(in);
  C_CURSOR hunt_in = in.At(hunt_at);
  hunt_read.Decode(hunt_in);
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  EXPECT_EQ(network_read.programmer_data.table.GetCellValue(1, 1), 100);
  EXPECT_EQ(hunt_read.access_authorisation.table.GetCellValue(0, 2), 400);
  EXPECT_EQ(hunt_read.control_channel_data.channel_list.table.GetCellValue(1, 2), 101);
  EXPECT_EQ(hunt_read.home_zone.GetValue(), 15);

  // Encoding the decoded records again compares every byte, including fields that the checks above
  // do not name.
  BYTES again(image.size(), 0);
  C_CURSOR out(again.data(), again.size());
  network_read.Encode(out);
  hunt_read.EncodeForVersion(out, 13);
  EXPECT_EQ(hex(again), hex(image));
}

}  // namespace
