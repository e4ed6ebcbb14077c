// The declared layouts of the records: at every codeplug version, each item the version's image
// holds starts where the items in front of it end, and the record's size is the sum of its items.
// A record whose checksum does not match its data is named by its type byte in a validation's list,
// whichever way the record validates its checksum.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "personality/address_book.h"
#include "personality/alert_tones.h"
#include "personality/announce_grp_number.h"
#include "personality/conv_options.h"
#include "personality/conv_personality.h"
#include "personality/conv_settings.h"
#include "personality/mpt_call_options.h"
#include "personality/mpt_personality.h"
#include "personality/five_digit_lookup.h"
#include "personality/mpt_personality_data.h"
#include "personality/mpt_radio_options.h"
#include "personality/mpt_unnamed_data.h"
#include "personality/own_group_numbers.h"
#include "personality/text_related_status.h"
#include "personality/trunking_options.h"
#include "records/access_authorisation.h"
#include "records/block_81.h"
#include "records/block_92.h"
#include "records/block_96.h"
#include "records/control_chan_grp.h"
#include "records/control_channel_data.h"
#include "records/hunt_options.h"
#include "records/mobile_parameters.h"
#include "records/network_params.h"
#include "records/personality_directory.h"
#include "records/radio_header.h"
#include "records/radio_wide_data.h"
#include "records/sdef_chars.h"
#include "support/rule_fixture.h"

namespace {

constexpr int FIRST_VERSION = 2, LAST_VERSION = 16;

int item_size(const C_BLOCK& record, const C_BLOCK::ENTRY& e, int version) {
  if (e.rows_codec) return e.rows_codec->size(*record.Item(e), version);
  return record.Item(e)->GetImageSize(false);
}

// Checks a record and, through its offsets, every sub-record it declares. A list's rows vary, so
// what follows a list is declared at the list's own offset.
void expect_tiled(C_BLOCK& record, int version, const std::string& path) {
  const auto& entries = record.Layout().Entries();
  ASSERT_FALSE(entries.empty()) << path << " declares no layout";
  int declared = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const C_BLOCK::ENTRY& e = entries[i];
    if (!e.PresentAt(version)) continue;
    if (e.role == C_BLOCK::ENTRY::HELD) {
      EXPECT_LE(e.offset, declared) << path << " entry " << i << " is held beside bytes not yet declared";
      continue;
    }
    EXPECT_EQ(e.offset, declared) << path << " entry " << i << " at version " << version;
    if (e.role != C_BLOCK::ENTRY::LIST) declared += item_size(record, e, version);
    if (record.Sub(e) && !e.repeated) expect_tiled(*record.Sub(e), version, path + "/" + std::to_string(i));
  }
  // A record written in the form of another version, or in one layout for every older target, is
  // sized as it is written.
  const int form = record.WrittenForm(version);
  int written = 0;
  for (const C_BLOCK::ENTRY& e : entries) {
    const bool header = e.role == C_BLOCK::ENTRY::LENGTH || e.role == C_BLOCK::ENTRY::CHECKSUM;
    if (e.WrittenAt(form) && e.role != C_BLOCK::ENTRY::HELD && !header) written += item_size(record, e, form);
  }
  EXPECT_EQ(record.SizeForVersion(version, false), written) << path << " at version " << version;
}

struct LAYOUT_CASE {
  const char* name;
  std::function<std::unique_ptr<C_BLOCK>(CODEPLUG_CONTEXT*)> make;
};

template <class RECORD>
LAYOUT_CASE layout_case(const char* name) {
  return {name, [](CODEPLUG_CONTEXT* owner) { return std::make_unique<RECORD>(owner); }};
}

class RecordLayout : public C_RULE_FIXTURE {};

TEST_F(RecordLayout, ItemsFollowEachOtherAtEveryVersion) {
  const LAYOUT_CASE cases[] = {
      layout_case<C_BLOCK_96>("0x96"),
      layout_case<C_CONTROL_CHANNEL_DATA>("0x8F"),
      layout_case<C_ACCESS_AUTHORISATION>("0x8A"),
      layout_case<C_BLOCK_92>("0x92"),
      layout_case<C_MOBILE_PARAMETERS>("0x9E"),
      layout_case<C_TEXT_RELATED_STATUS>("0x86"),
      layout_case<C_FIVE_DIGIT_LOOKUP>("0xC3"),
      layout_case<C_CONV_OPTIONS>("0xA7"),
      layout_case<C_CONV_SETTINGS>("0x9C"),
      layout_case<C_MPT_RADIO_OPTIONS>("0x9F"),
      // The network part: 0x83 and its sub-records.
      layout_case<C_NETWORK_PARAMS>("0x83"),
      layout_case<C_VOTING_PARAMS>("0x95"),
      layout_case<C_HUNT_OPTIONS>("0x88"),

      // The trunked personality's data and call options.
      layout_case<C_MPT_UNNAMED_DATA>("0x82"),
      layout_case<C_DEDICATED_CALL_KEY>("0xA4"),
      layout_case<C_MPT_CALL_OPTIONS>("0x91"),

      // Address book, trunking options and alert tones.
      layout_case<C_ADDRESS_BOOK>("0x9D"),
      layout_case<C_ALERT_TONES>("0xA5"),
      layout_case<C_TRUNKING_OPTIONS>("0xC0"),

      // The aliased group lists.
      layout_case<C_OWN_GROUP_NUMBERS>("0x85"),
      layout_case<C_ANNOUNCE_GRP_NUMBER>("0xC1"),

      // The radio-wide records and the header.
      layout_case<C_RADIO_HEADER>("header"),
      layout_case<C_BLOCK_81>("0x81"),
      layout_case<C_SDEF_CHARS>("0xA9"),
      layout_case<C_RADIO_WIDE_DATA>("0x8D"),

      // The trunked personality's part proper, and the personality roots.
      layout_case<C_MPT_PERSONALITY_DATA>("0x84"),
      layout_case<C_MPT_PERSONALITY>("0x80"),
      layout_case<C_CONV_PERSONALITY>("0x8E"),

      // The personality directory: its items and the radio-wide tree (the personalities behind
      // them are no part of its layout).
      layout_case<C_PERSONALITY_DIRECTORY>("0x8B"),
  };
  for (const LAYOUT_CASE& c : cases) {
    std::unique_ptr<C_BLOCK> record = c.make(owner);
    for (int version = FIRST_VERSION; version <= LAST_VERSION; ++version) {
      doc.header.SetVersion(version);
      expect_tiled(*record, version, c.name);
    }
  }
}

// A record of each way a checksum is validated: by the layout, by a record's own validation, in
// one part or the other of a record split between the network and the personality, and by a
// record whose layout declares its type byte as a plain item; the radio header has no type byte.
struct CHECKSUM_CASE {
  const char* name;
  int type;
  std::function<std::unique_ptr<C_BLOCK>(CODEPLUG_CONTEXT*)> make;
  std::function<void(C_BLOCK&)> spoil;  // makes the stored checksum differ from the computed one
  std::function<int(C_BLOCK&, C_ERROR_LIST*)> validate;
};

template <class RECORD>
CHECKSUM_CASE checksum_case(const char* name, int type,
                            std::function<int(RECORD&, C_ERROR_LIST*)> validate = [](RECORD& r, C_ERROR_LIST* list) {
                              return r.Validate(false, list);
                            }) {
  return {name, type, [](CODEPLUG_CONTEXT* owner) { return std::make_unique<RECORD>(owner); },
          [](C_BLOCK& r) {
            auto& checksum = static_cast<RECORD&>(r).checksum;
            checksum.SetStored(checksum.GetValue() ^ 0x5A);
          },
          [validate](C_BLOCK& r, C_ERROR_LIST* list) { return validate(static_cast<RECORD&>(r), list); }};
}

class RecordChecksum : public C_RULE_FIXTURE {};

TEST_F(RecordChecksum, AChecksumThatDoesNotMatchNamesItsRecordOnce) {
  const CHECKSUM_CASE cases[] = {
      checksum_case<C_RADIO_WIDE_DATA>("0x8D", 0x8D),
      checksum_case<C_CONTROL_CHAN_GRP>("0xC4", 0xC4),
      checksum_case<C_MPT_PERSONALITY_DATA>("0x84", 0x84),
      checksum_case<C_TRUNKING_OPTIONS>("0xC0, network part", 0xC0,
                                        [](C_TRUNKING_OPTIONS& r, C_ERROR_LIST* list) {
                                          return r.ValidateNetworkPart(false, list);
                                        }),
      checksum_case<C_TRUNKING_OPTIONS>("0xC0, personality part", 0xC0,
                                        [](C_TRUNKING_OPTIONS& r, C_ERROR_LIST* list) {
                                          return r.ValidatePersonalityPart(false, list);
                                        }),
      checksum_case<C_ANNOUNCE_GRP_NUMBER>("0xC1", 0xC1),
      checksum_case<C_OWN_GROUP_NUMBERS>("0x85", 0x85),
      checksum_case<C_RADIO_HEADER>("header", NO_RECORD_TYPE),
  };
  doc.header.SetVersion(15);
  for (const CHECKSUM_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<C_BLOCK> record = c.make(owner);
    C_ERROR_LIST list;
    c.validate(*record, &list);
    EXPECT_TRUE(list.DamagedRecords().empty());
    c.spoil(*record);
    EXPECT_EQ(c.validate(*record, &list), 0);
    EXPECT_EQ(c.validate(*record, nullptr), 0);
    EXPECT_EQ(c.validate(*record, &list), 0);  // validated again, as a record every personality shares is
    EXPECT_EQ(list.DamagedRecords(), std::vector<int>{c.type});
    for (const C_ERROR_ENTRY& entry : list.Entries()) EXPECT_NE(entry.Field(), NO_FIELD);
    list.Clear();
    EXPECT_TRUE(list.DamagedRecords().empty());
  }
}

}  // namespace
