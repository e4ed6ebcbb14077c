/*
 * Ties the hunt settings to three sub-records reached through offsets, and keeps their tables in
 * step with what the data held. The layout does the reading; Decode then empties tables whose
 * sub-record was absent. AddOptional lets the sub-records complete themselves first, because it
 * derives offsets from their row counts.
 */
#include "records/hunt_options.h"

#include "params/rule_support.h"

// Until leaves out the version it names and Since includes it: at 5 the top bits of byte 2 belong
// to hunt_reserved_b, at 6 to home_network. Both forms behind offset_8f fill the same
// channel_list, so its rows are found in one place at every version.
C_HUNT_OPTIONS::C_HUNT_OPTIONS(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
      block_96(owner),
      control_channel_data(owner),
      access_authorisation(owner),
      suppress_comprehensive_hunt(owner, FIELD::SUPPRESS_COMPREHENSIVE_HUNT, 0, 1, -1, 0x01),
      hunt_reserved_a(owner, NO_FIELD, 0, 127, -1, 0xFE, 0),
      background_hunt_bit(flag_item(owner, FIELD::BACKGROUND_HUNT, 0x02)),
      preferential_hunt(owner, FIELD::PREFERENTIAL_HUNT, 0, 2, -1, 0x0C),
      hunt_reserved_b(owner, NO_FIELD, 0, 63, -1, 0xF0, 0),
      home_network(owner, FIELD::HOME_NETWORK, 0, 11, 1, 0xF0),
      control_channel_category(owner, FIELD::CONTROL_CHANNEL_CATEGORY, 0, 3, -1, 0x03, 0),
      channel_voting_timer(owner, FIELD::CHANNEL_VOTING_TIMER, 0, 60, 1, 0xFC, 0),
      background_hunt(owner, FIELD::BACKGROUND_HUNT, 0, 2, 1, 0x03, 0),
      hunt_reserved_c(owner, NO_FIELD, 0, 252, 1, 0xFC, 0),
      registration_info(owner, FIELD::REGISTRATION_INFO, 0, 0x7FFF, 1, 0xFFFF, 0),
      offset_96(owner),
      home_zone(owner, FIELD::HOME_ZONE, 0, 511, 0, 15, 1, 0xFFFF),
      offset_8f(owner),
      offset_8a(owner) {
  // Its items follow its own document's version; 0x8F is written for the target version.
  layout_.AtItsOwnVersion()
      .LengthOfItems(length)
      .Type(1, type)
      .Item(2, hunt_reserved_a).Until(5)          // bits 7-1
      .Item(2, hunt_reserved_b).Since(5).Until(6)  // bits 7-4
      .Item(2, home_network).Since(6)              // bits 7-4
      .Item(2, preferential_hunt).Since(5)         // bits 3-2
      // bit 1: it carries BACKGROUND_HUNT's number too, but the field names the item of byte 3
      .Item(2, background_hunt_bit).Since(5).FoundOnlyAs(NO_FIELD)
      .Item(2, suppress_comprehensive_hunt)        // bit 0, stored inverted
      .Item(3, channel_voting_timer).Until(6)      // bits 7-2
      .Item(3, control_channel_category).Until(6)  // bits 1-0
      .Item(3, hunt_reserved_c).Since(6)           // bits 7-2
      .Item(3, background_hunt).Since(6)           // bits 1-0
      .Item(4, registration_info).Until(5)
      .Offset(4, offset_96, block_96).Since(5)
      .Item(6, home_zone).CheckedWithoutMessage()
      // Up to version 1 a bare control channel list, written when it has rows; from 2 record 0x8F,
      // written always.
      .OffsetToList(8, offset_8f, control_channel_data.channel_list, control_channel_data.channel_list.table)
      .Until(2)
      .Offset(8, offset_8f, control_channel_data).Since(2).AlwaysWritten()
      .OffsetToList(10, offset_8a, access_authorisation, access_authorisation.table)
      .Checksum(12, checksum);
}

void C_HUNT_OPTIONS::Decode(C_CURSOR& cursor) {
  const int version = document_version(owner_);
  DecodeLayout(cursor, version);
  // The steps below rely on which offsets are present, which an aborted decode may not have
  // settled.
  if (decode_aborted()) return;
  // Below version 5 bytes 4-5 hold registration_info, so offset_96 is not read and its presence
  // says nothing about this data.
  if (version >= 5 && !offset_96.IsPresent()) {
    block_96.dealer_programmer.table.DeleteAllRows();
    block_96.preferential_ndd.table.DeleteAllRows();
  }
  if (!offset_8f.IsPresent()) control_channel_data.channel_list.table.DeleteAllRows();
  // Up to version 1 the offset leads to a bare channel list, so no frequency plan can have been
  // read even when the offset is present; rows from earlier contents must go.
  if (!offset_8f.IsPresent() || version <= 1) control_channel_data.frequency_plan.table.DeleteAllRows();
  // For version 12 the bit replaces whatever byte 3 gave: bit 1 with a byte 3 value of 2 leaves
  // background_hunt at 1. The bit is cleared only after it has been copied.
  if (version == 12) {
    background_hunt.SetValue(background_hunt_bit.GetValue());
    background_hunt_bit.SetValue(0);
  }
}

void C_HUNT_OPTIONS::RemoveOptional() {
  block_96.RemoveOptional();
  control_channel_data.RemoveOptional();
  access_authorisation.RemoveOptional();
  offset_96.SetPresent(false);
  offset_8f.SetPresent(false);
  offset_8a.SetPresent(false);
}

void C_HUNT_OPTIONS::AddOptional() {
  block_96.AddOptional();
  control_channel_data.AddOptional();
  access_authorisation.AddOptional();
  // From version 2 the sub-record counts as present even without rows; at version 1 an empty
  // channel list leaves the offset absent.
  const bool channel_data = document_version(owner_) >= 2 || control_channel_data.channel_list.table.GetRowCount() > 0;
  offset_8f.SetPresent(channel_data);
  // The row count serves as a mark, not an image position: no rows give 0, three rows give 3.
  offset_8a.SetValue(access_authorisation.table.GetRowCount());
}
