#include "records/hunt_options.h"

#include "params/rule_support.h"

C_HUNT_OPTIONS::C_HUNT_OPTIONS(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      block_96(owner),
      control_channel_data(owner),
      access_authorisation(owner),
      length(owner, NO_FIELD, 11, 255, 1, 0xFF, 11),
      type(owner, TYPE),
      suppress_comprehensive_hunt(owner, FIELD::SUPPRESS_COMPREHENSIVE_HUNT, 0, 1, -1, 0x01),
      hunt_reserved_a(owner, NO_FIELD, 0, 127, -1, 0xFE, 0),
      background_hunt_bit(owner, FIELD::BACKGROUND_HUNT, 0, 1, 1, 0x02, 0),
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
      offset_8a(owner),
      checksum(owner) {}

std::vector<C_PARAM*> C_HUNT_OPTIONS::LayoutItems(int version) {
  std::vector<C_PARAM*> items;
  if (version <= 4) {
    items = {&hunt_reserved_a, &suppress_comprehensive_hunt};  // +2
  } else {
    items = {version == 5 ? static_cast<C_PARAM*>(&hunt_reserved_b) : &home_network, &preferential_hunt,
             &background_hunt_bit, &suppress_comprehensive_hunt};  // +2
  }
  if (version <= 5) {
    items.insert(items.end(), {&channel_voting_timer, &control_channel_category});  // +3
  } else {
    items.insert(items.end(), {&hunt_reserved_c, &background_hunt});  // +3
  }
  return items;
}

std::vector<C_PARAM*> C_HUNT_OPTIONS::TestedItems(int version) {
  std::vector<C_PARAM*> items = {&length, &type, &suppress_comprehensive_hunt};
  if (version >= 5) {
    items.insert(items.end(), {&background_hunt_bit, &preferential_hunt,
                               version == 5 ? static_cast<C_PARAM*>(&hunt_reserved_b) : &home_network});
  } else {
    items.push_back(&hunt_reserved_a);
  }
  if (version >= 6) {
    items.insert(items.end(), {&background_hunt, &hunt_reserved_c});
  } else {
    items.insert(items.end(), {&control_channel_category, &channel_voting_timer});
  }
  return items;
}

bool C_HUNT_OPTIONS::WritesChannelData(int version) const {
  return version >= 2 || control_channel_data.channel_list.table.GetRowCount() > 0;
}

void C_HUNT_OPTIONS::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const int version = document_version(owner_);
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0, +1
  for (C_PARAM* item : LayoutItems(version)) item->Decode(cursor);  // +2, +3
  if (version <= 4) {
    registration_info.Decode(cursor);  // +4
  } else {
    offset_96.Decode(cursor);  // +4
  }
  home_zone.Decode(cursor);                // +6
  offset_8f.Decode(cursor);                // +8
  offset_8a.Decode(cursor);                // +10
  checksum.DecodeChecksum(start, cursor);  // +12
  if (decode_aborted()) return;

  if (version >= 5) {
    if (offset_96.IsPresent()) {
      DecodeSubRecord(cursor, offset_96, block_96);
    } else {
      block_96.dealer_programmer.table.DeleteAllRows();
      block_96.preferential_ndd.table.DeleteAllRows();
    }
  }
  if (offset_8f.IsPresent()) {
    if (version <= 1) {
      // The oldest data hold a bare control channel list here.
      DecodeSubRecord(cursor, offset_8f, control_channel_data.channel_list);
      control_channel_data.frequency_plan.table.DeleteAllRows();
    } else {
      DecodeSubRecord(cursor, offset_8f, control_channel_data);
    }
  } else {
    control_channel_data.channel_list.table.DeleteAllRows();
    control_channel_data.frequency_plan.table.DeleteAllRows();
  }
  if (offset_8a.IsPresent()) {
    DecodeSubRecord(cursor, offset_8a, access_authorisation);
  } else {
    access_authorisation.table.DeleteAllRows();
  }
  if (version == 12) {
    // Data of version 12 keep the background hunt in the first hunt byte.
    background_hunt.SetValue(background_hunt_bit.GetValue());
    background_hunt_bit.SetValue(0);
  }
}


void C_HUNT_OPTIONS::EncodeForVersion(C_CURSOR& cursor, int target) {
  const int version = document_version(owner_);
  length.SetValue(SizeForVersion(target, false));
  checksum.Begin();
  const std::size_t start = cursor.Position();
  length.Encode(cursor);  // +0
  type.Encode(cursor);    // +1
  for (C_PARAM* item : LayoutItems(version)) item->Encode(cursor);  // +2, +3
  const std::size_t place_96 = cursor.Position();
  if (version <= 4) {
    registration_info.Encode(cursor);  // +4
  } else {
    offset_96.Encode(cursor);  // +4, its current value for now
  }
  home_zone.Encode(cursor);  // +6
  offset_8f.SetValue(WritesChannelData(version) ? 1 : 0);
  const std::size_t place_8f = cursor.Position();
  offset_8f.Encode(cursor);  // +8
  offset_8a.SetValue(access_authorisation.table.GetRowCount());
  const std::size_t place_8a = cursor.Position();
  offset_8a.Encode(cursor);  // +10
  const std::size_t checksum_place = cursor.Position();
  checksum.EncodeChecksum(start, cursor);  // +12

  if (version >= 5 && offset_96.IsPresent()) {
    PlaceSubRecord(cursor, place_96, offset_96);
    block_96.Encode(cursor);
  }
  if (offset_8f.IsPresent()) {
    PlaceSubRecord(cursor, place_8f, offset_8f);
    if (version <= 1) {
      control_channel_data.channel_list.EncodeForVersion(cursor, target);
    } else {
      control_channel_data.EncodeForVersion(cursor, target);
    }
  }
  if (offset_8a.IsPresent()) {
    PlaceSubRecord(cursor, place_8a, offset_8a);
    access_authorisation.Encode(cursor);
  }
  checksum.RewriteChecksum(start, checksum_place, cursor);
}

int C_HUNT_OPTIONS::SizeForVersion(int target, bool with_headers) {
  if (!with_headers) return ITEMS_SIZE;
  const int version = document_version(owner_);
  int size = ITEMS_SIZE + 2;
  if (version >= 5 && offset_96.IsPresent()) size += block_96.Size(true);
  if (WritesChannelData(version)) {
    size += version <= 1 ? control_channel_data.channel_list.SizeForVersion(target, true)
                         : control_channel_data.SizeForVersion(target, true);
  }
  if (access_authorisation.table.GetRowCount() > 0) size += access_authorisation.Size(true);
  return size;
}

int C_HUNT_OPTIONS::Validate(bool flag, C_ERROR_LIST* list) {
  const int version = document_version(owner_);
  int valid = 1;
  for (C_PARAM* item : TestedItems(version)) valid &= item->ValidateItem(list) ? 1 : 0;
  if (version >= 5) {
    valid &= ValidateItems({&offset_96}, list);
    if (offset_96.IsPresent()) valid &= block_96.Validate(flag, list);
  } else {
    valid &= ValidateItems({&registration_info}, list);
  }
  valid &= ValidateItems({&home_zone, &offset_8f}, list);
  if (offset_8f.IsPresent()) {
    valid &= version <= 1 ? control_channel_data.channel_list.Validate(flag, list)
                          : control_channel_data.Validate(flag, list);
  }
  valid &= ValidateItems({&offset_8a}, list);
  if (offset_8a.IsPresent()) valid &= access_authorisation.Validate(flag, list);
  valid &= ValidateItems({&checksum}, list);
  return valid;
}

int C_HUNT_OPTIONS::Check(bool flag) {
  const int version = document_version(owner_);
  CHECK_TALLY tally;
  for (C_PARAM* item : TestedItems(version)) tally.Item(item->CheckItem());
  if (version >= 5) {
    CheckItems({&offset_96}, tally);
    if (offset_96.IsPresent()) tally.Record(block_96.Check(flag));
  } else {
    CheckItems({&registration_info}, tally);
  }
  tally.Item(home_zone.CheckItem(false));  // the home zone is tested without its message
  CheckItems({&offset_8f}, tally);
  if (offset_8f.IsPresent()) {
    tally.Record(version <= 1 ? control_channel_data.channel_list.Check(flag) : control_channel_data.Check(flag));
  }
  CheckItems({&offset_8a}, tally);
  if (offset_8a.IsPresent()) tally.Record(access_authorisation.Check(flag));
  CheckItems({&checksum}, tally);
  return tally.Answer();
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
  offset_8f.SetValue(WritesChannelData(document_version(owner_)) ? 1 : 0);
  offset_8a.SetValue(access_authorisation.table.GetRowCount());
}

C_HUNT_OPTIONS& C_HUNT_OPTIONS::operator=(const C_HUNT_OPTIONS& other) {
  if (this == &other) return *this;
  const int version = document_version(owner_);
  auto copy_item = [&](C_PARAM& mine, const C_PARAM& theirs) { mine.CopyFrom(theirs); };
  copy_item(length, other.length);
  copy_item(type, other.type);
  copy_item(suppress_comprehensive_hunt, other.suppress_comprehensive_hunt);
  if (version >= 5) {
    copy_item(background_hunt_bit, other.background_hunt_bit);
    copy_item(preferential_hunt, other.preferential_hunt);
    if (version == 5) {
      copy_item(hunt_reserved_b, other.hunt_reserved_b);
    } else {
      copy_item(home_network, other.home_network);
    }
  } else {
    copy_item(hunt_reserved_a, other.hunt_reserved_a);
  }
  if (version >= 6) {
    copy_item(background_hunt, other.background_hunt);
    copy_item(hunt_reserved_c, other.hunt_reserved_c);
  } else {
    copy_item(control_channel_category, other.control_channel_category);
    copy_item(channel_voting_timer, other.channel_voting_timer);
  }
  if (version >= 5) {
    copy_item(offset_96, other.offset_96);
    block_96 = other.block_96;
  } else {
    copy_item(registration_info, other.registration_info);
  }
  copy_item(home_zone, other.home_zone);
  copy_item(offset_8f, other.offset_8f);
  copy_item(offset_8a, other.offset_8a);
  copy_item(checksum, other.checksum);
  control_channel_data = other.control_channel_data;
  access_authorisation = other.access_authorisation;
  return *this;
}

C_PARAM* C_HUNT_OPTIONS::FindItem(int key) {
  // The background-hunt bit carries BACKGROUND_HUNT's number too; the field names the byte-3 item.
  if (C_PARAM* item = FindAmong({&suppress_comprehensive_hunt, &preferential_hunt, &home_network,
                                 &control_channel_category, &channel_voting_timer, &background_hunt,
                                 &registration_info, &home_zone},
                                key)) {
    return item;
  }
  if (C_PARAM* item = block_96.FindItem(key)) return item;
  if (C_PARAM* item = control_channel_data.FindItem(key)) return item;
  return access_authorisation.FindItem(key);
}
