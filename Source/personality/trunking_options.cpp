#include "personality/trunking_options.h"

#include "params/rule_support.h"
#include "records/item_array.h"

namespace {
constexpr int HELP_CALL_DURATION = 20;
constexpr int SILENT_EMERGENCY_ID = 200;
}  // namespace

C_TRUNKING_OPTIONS::C_TRUNKING_OPTIONS(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
      announce_grp_number(owner),
      five_digit_lookup(owner),
      dyn_regroup_enable(flag_item(owner, FIELD::DYN_REGROUP_ENABLE, 0x80)),
      pri_ctl_chan_selection(flag_item(owner, FIELD::PRI_CTL_CHAN_SELECTION, 0x40)),
      silent_emer_livemic_enabled(flag_item(owner, FIELD::SILENT_EMER_LIVEMIC_ENABLED, 0x20)),
      remote_transmit_enabled(flag_item(owner, FIELD::REMOTE_TRANSMIT_ENABLED, 0x10)),
      oacsu_ring_tone_enabled(flag_item(owner, FIELD::OACSU_RING_TONE_ENABLED, 0x08)),
      call_include(flag_item(owner, FIELD::CALL_INCLUDE, 0x04)),
      flag_2_1(flag_item(owner, NO_FIELD, 0x02)),
      flag_2_0(flag_item(owner, NO_FIELD, 0x01)),
      emerg_syswd_call_enabled(flag_item(owner, FIELD::EMERG_SYSWD_CALL_ENABLED, 0x80)),
      priority_syswd_call_enabled(flag_item(owner, FIELD::PRIORITY_SYSWD_CALL_ENABLED, 0x40)),
      normal_syswd_call_enabled(flag_item(owner, FIELD::NORMAL_SYSWD_CALL_ENABLED, 0x20)),
      own_group_manual_entry(flag_item(owner, FIELD::OWN_GROUP_MANUAL_ENTRY, 0x10)),
      flag_3_3(flag_item(owner, NO_FIELD, 0x08)),
      flag_3_2(flag_item(owner, NO_FIELD, 0x04)),
      trunked_chan_spacing(owner, FIELD::TRUNKED_CHAN_SPACING, 0, 2, 1, 0x03, 0),
      silent_emer_call_id(owner, FIELD::SILENT_EMER_CALL_ID, 0, 8191, 1, 0xFFFF, SILENT_EMERGENCY_ID),
      byte_6(carried_byte(owner)),
      byte_7(carried_byte(owner)),
      climp(owner, FIELD::CLIMP, 0, 780, 1, 0xFFFF, 0),
      help_call_auto_tx_dur(owner, FIELD::HELP_CALL_AUTO_TX_DUR, 0, 120, 10, 0xFF, HELP_CALL_DURATION),
      block_l_size(owner, FIELD::BLOCK_L_SIZE, 0, 10, 1, 0xFF, 10),
      block_m_size(owner, FIELD::BLOCK_M_SIZE, 0, 10, 1, 0xFF, 10),
      block_s_size(owner, FIELD::BLOCK_S_SIZE, 0, 10, 1, 0xFF, 10),
      offset_c1(owner),
      callable_groups(item_array<8>([owner](std::size_t i) {
        return C_CALLABLE_GROUP_LIMIT_PARAM(owner, CALLABLE_GROUP_FIELDS[i], 90, 99, 900, 998, 900, 999, 1, 0xFF);
      })),
      callable_groups_27(item_array<8>([owner](std::size_t i) {
        return C_CALLABLE_GROUP_27_PARAM(owner, CALLABLE_GROUP_27_FIELDS[i], 1, 8100, 1, 0xFFFF, 1);
      })),
      skip_byte(carried_byte(owner)),
      old_low_bits(owner, NO_FIELD, 0, 63, 1, 0x3F, 0),
      old_bytes_3(owner, NO_FIELD, 0, 255, 1, OLD_SKIPPED_BEFORE_BLOCKS),
      old_bytes_16(owner, NO_FIELD, 0, 255, 1, OLD_SKIPPED_AFTER_OFFSET),
      offset_c3(owner),
      value_42(owner, NO_FIELD, 0, 7, 1, 0xE0, 0),
      rssi_margin_level_lm5(owner, FIELD::RSSI_MARGIN_LEVEL_LM5, 0, 31, 1, 0x1F, 0),
      byte_43(carried_byte(owner)) {
  // The 45-byte form, read from version 13 and written at every version. The lists' offsets are
  // copied with the lists (see CopyRecord).
  layout_.LengthOfItems(length)
      .Type(1, type)
      .Item(2, dyn_regroup_enable)           // bit 7
      .Item(2, pri_ctl_chan_selection)       // bit 6
      .Item(2, silent_emer_livemic_enabled)  // bit 5
      .Item(2, remote_transmit_enabled)      // bit 4
      .Item(2, oacsu_ring_tone_enabled)      // bit 3
      .Item(2, call_include)                 // bit 2
      .Item(2, flag_2_1)                     // bit 1
      .Item(2, flag_2_0)                     // bit 0
      .Item(3, emerg_syswd_call_enabled)     // bit 7
      .Item(3, priority_syswd_call_enabled)  // bit 6
      .Item(3, normal_syswd_call_enabled)    // bit 5
      .Item(3, own_group_manual_entry).AlsoNamed(FIELD::OWN_GROUP_MANUAL_ENTRY_1327)  // bit 4
      .Item(3, flag_3_3)                                                              // bit 3
      .Item(3, flag_3_2)                                                              // bit 2
      .Item(3, trunked_chan_spacing).AlsoNamed(FIELD::TRUNKED_CHAN_SPACING_4)         // bits 1-0
      .Item(4, silent_emer_call_id)
      .Item(6, byte_6)
      .Item(7, byte_7)
      .Item(8, climp).AlsoNamed(FIELD::CLIMP_ENABLE)
      .Item(10, help_call_auto_tx_dur)
      .Item(11, block_l_size)
      .Item(12, block_m_size)
      .Item(13, block_s_size)
      .Offset(14, offset_c1, announce_grp_number).NotCopied();
  int at = 16;
  for (C_CALLABLE_GROUP_LIMIT_PARAM& group : callable_groups) layout_.Item(at++, group);  // +16..+23
  for (C_CALLABLE_GROUP_27_PARAM& group : callable_groups_27) {                           // +24..+39
    layout_.Item(at, group);
    at += 2;
  }
  layout_.Offset(40, offset_c3, five_digit_lookup).NotCopied()
      .Item(42, value_42)               // bits 7-5
      .Item(42, rssi_margin_level_lm5)  // bits 4-0
      .Item(43, byte_43)
      .Checksum(44, checksum)
      .FormSince(FORM_VERSION)
      // The older 27-byte form: the two first flags above six bits of their own, eight bytes passed
      // over, the block sizes, the 0xC1 offset (the five-digit lookup comes with the later form),
      // ten bytes passed over. Version-12 images carry another length and type here, taken as this
      // record's own: the length of the later form, and no type tested.
      .Length(length).Until(12)
      .Length(length).Since(12).Until(FORM_VERSION).ReadSince(FORM_VERSION, length.Min())
      .Type(1, type).Until(12)
      .Item(1, skip_byte).Since(12).Until(FORM_VERSION).ReadSince(FORM_VERSION).NotCopied()
      .Item(2, dyn_regroup_enable).Until(FORM_VERSION)        // bit 7
      .Item(2, pri_ctl_chan_selection).Until(FORM_VERSION)    // bit 6
      .Item(2, old_low_bits).Until(FORM_VERSION).NotCopied()  // bits 5-0
      .Item(3, old_bytes_3).Until(FORM_VERSION).ReadSince(FORM_VERSION).NotCopied()
      .Item(11, block_l_size).Until(FORM_VERSION)
      .Item(12, block_m_size).Until(FORM_VERSION)
      .Item(13, block_s_size).Until(FORM_VERSION)
      .Offset(14, offset_c1, announce_grp_number).Until(FORM_VERSION)
      .Item(16, old_bytes_16).Until(FORM_VERSION).ReadSince(FORM_VERSION).NotCopied()
      .Checksum(26, checksum).Until(FORM_VERSION)
      .WrittenAsOf(FORM_VERSION);
}

// A list whose offset the other record marks absent keeps what it held.
void C_TRUNKING_OPTIONS::CopyRecord(const C_BLOCK& other) {
  C_BLOCK::CopyRecord(other);
  const auto& o = static_cast<const C_TRUNKING_OPTIONS&>(other);
  offset_c1.CopyFrom(o.offset_c1);
  offset_c3.CopyFrom(o.offset_c3);
  if (offset_c1.IsPresent()) copy_record(announce_grp_number, o.announce_grp_number);
  if (offset_c3.IsPresent()) copy_record(five_digit_lookup, o.five_digit_lookup);
}

// The five-digit lookup and both offsets stay as they are.
void C_TRUNKING_OPTIONS::RemoveOptional() { announce_grp_number.RemoveOptional(); }

int C_TRUNKING_OPTIONS::ValidateNetworkPart(bool, C_ERROR_LIST* list) {
  return ValidateItems({&length, &type, &block_l_size, &block_m_size, &block_s_size, &trunked_chan_spacing}, list) &
         ValidateChecksum(checksum, list);
}

int C_TRUNKING_OPTIONS::ValidatePersonalityPart(bool flag, C_ERROR_LIST* list) {
  // the items of the 45-byte form in image order but the network's and the 0xC1 offset, then the
  // present lists
  int valid = 1;
  for (const ENTRY& e : layout_.Entries()) {
    if (!e.PresentAt(FORM_VERSION)) continue;
    const C_PARAM* item = Item(e);
    if (item == &block_l_size || item == &block_m_size || item == &block_s_size || item == &trunked_chan_spacing ||
        item == &offset_c1) {
      continue;
    }
    valid &= e.role == ENTRY::CHECKSUM ? ValidateChecksum(*Item(e), list) : ValidateItems({Item(e)}, list);
  }
  if (offset_c1.IsPresent()) valid &= announce_grp_number.Validate(flag, list);
  if (offset_c3.IsPresent()) valid &= five_digit_lookup.Validate(flag, list);
  return valid;
}
