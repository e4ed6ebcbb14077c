#include "personality/trunking_options.h"

#include "params/rule_support.h"
#include "personality/record_support.h"

namespace {
constexpr int HELP_CALL_DURATION = 20;
constexpr int SILENT_EMERGENCY_ID = 200;
}  // namespace

C_TRUNKING_OPTIONS::C_TRUNKING_OPTIONS(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      announce_grp_number(owner),
      five_digit_lookup(owner),
      length(owner, NO_FIELD, ITEMS_SIZE, 255, 1, 0xFF, ITEMS_SIZE),
      type(owner, TYPE),
      dyn_regroup_enable(owner, FIELD::DYN_REGROUP_ENABLE, 0, 1, 1, 0x80, 0),
      pri_ctl_chan_selection(owner, FIELD::PRI_CTL_CHAN_SELECTION, 0, 1, 1, 0x40, 0),
      silent_emer_livemic_enabled(owner, FIELD::SILENT_EMER_LIVEMIC_ENABLED, 0, 1, 1, 0x20, 0),
      remote_transmit_enabled(owner, FIELD::REMOTE_TRANSMIT_ENABLED, 0, 1, 1, 0x10, 0),
      oacsu_ring_tone_enabled(owner, FIELD::OACSU_RING_TONE_ENABLED, 0, 1, 1, 0x08, 0),
      call_include(owner, FIELD::CALL_INCLUDE, 0, 1, 1, 0x04, 0),
      flag_2_1(owner, NO_FIELD, 0, 1, 1, 0x02, 0),
      flag_2_0(owner, NO_FIELD, 0, 1, 1, 0x01, 0),
      emerg_syswd_call_enabled(owner, FIELD::EMERG_SYSWD_CALL_ENABLED, 0, 1, 1, 0x80, 0),
      priority_syswd_call_enabled(owner, FIELD::PRIORITY_SYSWD_CALL_ENABLED, 0, 1, 1, 0x40, 0),
      normal_syswd_call_enabled(owner, FIELD::NORMAL_SYSWD_CALL_ENABLED, 0, 1, 1, 0x20, 0),
      own_group_manual_entry(owner, FIELD::OWN_GROUP_MANUAL_ENTRY, 0, 1, 1, 0x10, 0),
      flag_3_3(owner, NO_FIELD, 0, 1, 1, 0x08, 0),
      flag_3_2(owner, NO_FIELD, 0, 1, 1, 0x04, 0),
      trunked_chan_spacing(owner, FIELD::TRUNKED_CHAN_SPACING, 0, 2, 1, 0x03, 0),
      silent_emer_call_id(owner, FIELD::SILENT_EMER_CALL_ID, 0, 8191, 1, 0xFFFF, SILENT_EMERGENCY_ID),
      byte_6(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      byte_7(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      climp(owner, FIELD::CLIMP, 0, 780, 1, 0xFFFF, 0),
      help_call_auto_tx_dur(owner, FIELD::HELP_CALL_AUTO_TX_DUR, 0, 120, 10, 0xFF, HELP_CALL_DURATION),
      block_l_size(owner, FIELD::BLOCK_L_SIZE, 0, 10, 1, 0xFF, 10),
      block_m_size(owner, FIELD::BLOCK_M_SIZE, 0, 10, 1, 0xFF, 10),
      block_s_size(owner, FIELD::BLOCK_S_SIZE, 0, 10, 1, 0xFF, 10),
      offset_c1(owner),
      skip_byte(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      old_low_bits(owner, NO_FIELD, 0, 63, 1, 0x3F, 0),
      offset_c3(owner),
      value_42(owner, NO_FIELD, 0, 7, 1, 0xE0, 0),
      rssi_margin_level_lm5(owner, FIELD::RSSI_MARGIN_LEVEL_LM5, 0, 31, 1, 0x1F, 0),
      byte_43(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      checksum(owner) {
  callable_groups.reserve(8);
  callable_groups_27.reserve(8);
  for (int field : CALLABLE_GROUP_FIELDS) callable_groups.emplace_back(owner, field, 90, 99, 900, 998, 900, 999, 1, 0xFF);
  for (int field : CALLABLE_GROUP_27_FIELDS) callable_groups_27.emplace_back(owner, field, 1, 8100, 1, 0xFFFF, 1);
}

std::vector<C_PARAM*> C_TRUNKING_OPTIONS::ItemsToBlockSizes() {
  return {&silent_emer_livemic_enabled,  // +2 bit 5
          &remote_transmit_enabled,      // +2 bit 4
          &oacsu_ring_tone_enabled,      // +2 bit 3
          &call_include,                 // +2 bit 2
          &flag_2_1,                     // +2 bit 1
          &flag_2_0,                     // +2 bit 0
          &emerg_syswd_call_enabled,     // +3 bit 7
          &priority_syswd_call_enabled,  // +3 bit 6
          &normal_syswd_call_enabled,    // +3 bit 5
          &own_group_manual_entry,       // +3 bit 4
          &flag_3_3,                     // +3 bit 3
          &flag_3_2,                     // +3 bit 2
          &trunked_chan_spacing,         // +3 bits 1-0
          &silent_emer_call_id,          // +4-5
          &byte_6,                       // +6
          &byte_7,                       // +7
          &climp,                        // +8-9
          &help_call_auto_tx_dur};       // +10
}

std::vector<C_PARAM*> C_TRUNKING_OPTIONS::CallableGroups() {
  std::vector<C_PARAM*> items;
  for (auto& item : callable_groups) items.push_back(&item);
  for (auto& item : callable_groups_27) items.push_back(&item);
  return items;
}

std::vector<C_PARAM*> C_TRUNKING_OPTIONS::Items() {
  std::vector<C_PARAM*> items = {&length, &type, &dyn_regroup_enable, &pri_ctl_chan_selection};
  for (C_PARAM* item : ItemsToBlockSizes()) items.push_back(item);
  items.insert(items.end(), {&block_l_size, &block_m_size, &block_s_size, &offset_c1});
  for (C_PARAM* item : CallableGroups()) items.push_back(item);
  items.insert(items.end(), {&skip_byte, &old_low_bits, &offset_c3, &value_42, &rssi_margin_level_lm5, &byte_43,
                             &checksum});
  return items;
}

C_TRUNKING_OPTIONS& C_TRUNKING_OPTIONS::operator=(const C_TRUNKING_OPTIONS& other) {
  if (this == &other) return *this;
  auto mine = Items();
  auto theirs = const_cast<C_TRUNKING_OPTIONS&>(other).Items();
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (mine[i] == &skip_byte || mine[i] == &old_low_bits) continue;  // only step over bytes
    mine[i]->CopyFrom(*theirs[i]);
  }
  if (offset_c1.IsPresent()) announce_grp_number = other.announce_grp_number;
  if (offset_c3.IsPresent()) five_digit_lookup = other.five_digit_lookup;
  return *this;
}

C_PARAM* C_TRUNKING_OPTIONS::FindItem(int field) {
  switch (field) {
    case FIELD::CLIMP_ENABLE:
      return &climp;
    case FIELD::TRUNKED_CHAN_SPACING_4:
      return &trunked_chan_spacing;
    case FIELD::OWN_GROUP_MANUAL_ENTRY_1327:
      return &own_group_manual_entry;
    default:
      break;
  }
  if (C_PARAM* item = find_field_among(Items(), field)) return item;
  if (C_PARAM* item = announce_grp_number.FindItem(field)) return item;
  return five_digit_lookup.FindItem(field);
}

void C_TRUNKING_OPTIONS::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const int version = document_version(owner_);
  const std::size_t start = cursor.Position();
  length.Decode(cursor);  // +0
  type.Decode(cursor);    // +1
  if (decode_aborted()) return;
  if (version == 12) {
    // version-12 images carry another length and type here; the record is read all the same
    length.SetValue(ITEMS_SIZE);
    type.SetValue(TYPE);
  }
  if (type.TestValue(type.GetValue(), false) != 1) return;  // abandons the decode
  dyn_regroup_enable.Decode(cursor);      // +2 bit 7
  pri_ctl_chan_selection.Decode(cursor);  // +2 bit 6
  if (version < 13) {
    old_low_bits.Decode(cursor);  // +2 bits 5-0
    for (int i = 0; i < OLD_SKIPPED_BEFORE_BLOCKS; ++i) skip_byte.Decode(cursor);  // +3..10
  } else {
    for (C_PARAM* item : ItemsToBlockSizes()) item->Decode(cursor);  // +2..10
  }
  block_l_size.Decode(cursor);  // +11
  block_m_size.Decode(cursor);  // +12
  block_s_size.Decode(cursor);  // +13
  offset_c1.Decode(cursor);     // +14-15
  if (version < 13) {
    for (int i = 0; i < OLD_SKIPPED_AFTER_OFFSET; ++i) skip_byte.Decode(cursor);  // +16..25
  } else {
    for (C_PARAM* item : CallableGroups()) item->Decode(cursor);  // +16..39
    offset_c3.Decode(cursor);              // +40-41
    value_42.Decode(cursor);               // +42 bits 7-5
    rssi_margin_level_lm5.Decode(cursor);  // +42 bits 4-0
    byte_43.Decode(cursor);                // +43
  }
  checksum.DecodeChecksum(start, cursor);  // +44 (+26)
  DecodeSubRecord(cursor, offset_c1, announce_grp_number);
  if (version >= 13) DecodeSubRecord(cursor, offset_c3, five_digit_lookup);
}

void C_TRUNKING_OPTIONS::Encode(C_CURSOR& cursor) {
  length.SetValue(Size(false));
  checksum.Begin();
  const std::size_t start = cursor.Position();
  length.Encode(cursor);                  // +0
  type.Encode(cursor);                    // +1
  dyn_regroup_enable.Encode(cursor);      // +2 bit 7
  pri_ctl_chan_selection.Encode(cursor);  // +2 bit 6
  for (C_PARAM* item : ItemsToBlockSizes()) item->Encode(cursor);  // +2..10
  block_l_size.Encode(cursor);  // +11
  block_m_size.Encode(cursor);  // +12
  block_s_size.Encode(cursor);  // +13
  const std::size_t place_c1 = cursor.Position();
  offset_c1.Encode(cursor);  // +14-15
  for (C_PARAM* item : CallableGroups()) item->Encode(cursor);  // +16..39
  const std::size_t place_c3 = cursor.Position();
  offset_c3.Encode(cursor);              // +40-41
  value_42.Encode(cursor);               // +42 bits 7-5
  rssi_margin_level_lm5.Encode(cursor);  // +42 bits 4-0
  byte_43.Encode(cursor);                // +43
  const std::size_t checksum_place = cursor.Position();
  checksum.EncodeChecksum(start, cursor);  // +44
  if (offset_c1.IsPresent()) {
    PlaceSubRecord(cursor, place_c1, offset_c1);
    announce_grp_number.Encode(cursor);
  }
  if (offset_c3.IsPresent()) {
    PlaceSubRecord(cursor, place_c3, offset_c3);
    five_digit_lookup.Encode(cursor);
  }
  checksum.RewriteChecksum(start, checksum_place, cursor);
}

int C_TRUNKING_OPTIONS::Size(bool with_headers) {
  if (!with_headers) return ITEMS_SIZE;
  int size = ITEMS_SIZE + 2;
  if (offset_c1.IsPresent()) size += announce_grp_number.Size(true);
  if (offset_c3.IsPresent()) size += five_digit_lookup.Size(true);
  return size;
}

int C_TRUNKING_OPTIONS::Validate(bool flag, C_ERROR_LIST* list) {
  int valid = 1;
  for (C_PARAM* item : Items()) {
    if (item == &offset_c1) break;
    valid &= ValidateItems({item}, list);  // items 3 to 27
  }
  valid &= ValidateItems({&offset_c1}, list);
  if (offset_c1.IsPresent()) valid &= announce_grp_number.Validate(flag, list);
  for (auto& group : callable_groups) valid &= ValidateItems({&group}, list);
  valid &= ValidateItems({&callable_groups_27[0]}, list);
  if (document_version(owner_) >= 13) {
    for (std::size_t i = 1; i < callable_groups_27.size(); ++i) valid &= ValidateItems({&callable_groups_27[i]}, list);
    valid &= ValidateItems({&offset_c3}, list);
    if (offset_c3.IsPresent()) valid &= five_digit_lookup.Validate(flag, list);
    valid &= ValidateItems({&value_42, &rssi_margin_level_lm5, &byte_43}, list);
  }
  valid &= ValidateItems({&checksum}, list);
  return valid;
}

int C_TRUNKING_OPTIONS::ValidateNetworkPart(bool, C_ERROR_LIST* list) {
  return ValidateItems({&length, &type, &block_l_size, &block_m_size, &block_s_size, &trunked_chan_spacing, &checksum},
                       list);
}

int C_TRUNKING_OPTIONS::ValidatePersonalityPart(bool flag, C_ERROR_LIST* list) {
  int valid = ValidateItems({&length, &type, &dyn_regroup_enable, &pri_ctl_chan_selection}, list);
  for (C_PARAM* item : ItemsToBlockSizes()) {
    if (item != &trunked_chan_spacing) valid &= ValidateItems({item}, list);
  }
  for (C_PARAM* item : CallableGroups()) valid &= ValidateItems({item}, list);
  valid &= ValidateItems({&offset_c3, &value_42, &rssi_margin_level_lm5, &byte_43, &checksum}, list);
  if (offset_c1.IsPresent()) valid &= announce_grp_number.Validate(flag, list);
  if (offset_c3.IsPresent()) valid &= five_digit_lookup.Validate(flag, list);
  return valid;
}

int C_TRUNKING_OPTIONS::Check(bool flag) {
  CHECK_TALLY tally;
  for (C_PARAM* item : Items()) {
    if (item == &skip_byte || item == &old_low_bits) continue;
    tally.Item(item->CheckItem());
  }
  if (offset_c1.IsPresent()) tally.Record(announce_grp_number.Check(flag));
  if (offset_c3.IsPresent()) tally.Record(five_digit_lookup.Check(flag));
  return tally.Answer();
}

void C_TRUNKING_OPTIONS::RemoveOptional() { announce_grp_number.RemoveOptional(); }

void C_TRUNKING_OPTIONS::AddOptional() {
  announce_grp_number.AddOptional();
  five_digit_lookup.AddOptional();
  offset_c1.SetValue(1);
  offset_c3.SetValue(1);
}
