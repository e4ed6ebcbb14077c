/*
 * Sets up the record of a trunked network's parameters and switches its optional network list on
 * and off. The constructor works in two passes: the initialisers give the items their ranges and
 * bit masks, then the layout table ties them to byte positions and to the document versions that
 * have them. No byte is read or written here; that follows from the table, so a changed item has
 * to agree in both passes. RemoveOptional and AddOptional treat the list and the presence of its
 * offset as a pair, and SetChannelPlan sets three items of the channel plan in one call.
 */
#include "records/network_params.h"

#include "params/rule_support.h"

// The numbers after a field are its limits, step, mask and starting value: nt runs from 103 to
// 1236 in steps of 103, twelve values in all, and ta starts at 20 although its minimum is 10.
// Items that share a byte must have masks that don't overlap. The five at byte 53 use 0x01, 0x06,
// 0x38, 0x40 and 0x80, which together make 0xFF. A mask can hold more than the range allows: the
// six bits of 0x7E reach 63, while tsc_abb_dial_limit stops at 49.
C_NETWORK_PARAMS::C_NETWORK_PARAMS(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
      item3(owner, NO_FIELD, 0, 99, 1, 0xFF, START_AT_MIN),
      network_type(owner, FIELD::NETWORK_TYPE, 0, 255, 1, 0xFF, START_AT_MIN),
      network_operator_id_h(owner, FIELD::NETWORK_OPERATOR_ID_H, 0, 3, 0, 127, 1, 0xFF),
      length_of_area(owner, FIELD::LENGTH_OF_AREA, 0, 9, 0, 4, 1, 0xFF),
      length_of_zone(owner, FIELD::LENGTH_OF_ZONE, 0, 9, 0, 4, 1, 0xFF),
      offset_94(owner),
      item9(carried_byte(owner)),
      item10(carried_byte(owner)),
      nc1_continuous(owner, FIELD::NC1_CONTINUOUS, 0, 255, 1, 0xFF, START_AT_MIN),
      nc1_time_shared(owner, FIELD::NC1_TIME_SHARED, 0, 255, 1, 0xFF, START_AT_MIN),
      nc2_continuous(owner, FIELD::NC2_CONTINUOUS, 0, 255, 1, 0xFF, START_AT_MIN),
      nc2_time_shared(owner, FIELD::NC2_TIME_SHARED, 0, 255, 1, 0xFF, START_AT_MIN),
      nv_continuous(owner, FIELD::NV_CONTINUOUS, 1, 16, 1, 0xFF, START_AT_MIN),
      nv_time_shared(owner, FIELD::NV_TIME_SHARED, 1, 16, 1, 0xFF, START_AT_MIN),
      nx1_continuous(owner, FIELD::NX1_CONTINUOUS, 0, 255, 1, 0xFF, START_AT_MIN),
      nx1_time_shared(owner, FIELD::NX1_TIME_SHARED, 0, 255, 1, 0xFF, START_AT_MIN),
      nx2_continuous(owner, FIELD::NX2_CONTINUOUS, 0, 255, 1, 0xFF, START_AT_MIN),
      nx2_time_shared(owner, FIELD::NX2_TIME_SHARED, 0, 255, 1, 0xFF, START_AT_MIN),
      nz1(owner, FIELD::NZ1, 1, 255, 1, 0xFF, START_AT_MIN),
      nz2(owner, FIELD::NZ2, 1, 255, 1, 0xFF, START_AT_MIN),
      nd1(owner, FIELD::ND1, 0, 31, 1, 0xFF, START_AT_MIN),
      nd2(owner, FIELD::ND2, 0, 31, 1, 0xFF, START_AT_MIN),
      ne(owner, FIELD::NE, 0, 31, 1, 0xFF, START_AT_MIN),
      ni(owner, FIELD::NI, 0, 31, 1, 0xFF, START_AT_MIN),
      nr(owner, FIELD::NR, 0, 31, 1, 0xFF, START_AT_MIN),
      nt(owner, FIELD::NT, 103, 1236, 103, 0xFFFF, START_AT_MIN),
      nw(owner, FIELD::NW, 0, 60, 1, 0xFF, START_AT_MIN),
      ta(owner, FIELD::TA, 10, 120, 10, 0xFF, 20),
      tb(owner, FIELD::TB, 0, 60, 1, 0xFF, START_AT_MIN),
      tc(owner, FIELD::TC, 0, 120, 10, 0xFF, START_AT_MIN),
      td(owner, FIELD::TD, 0, 70, 5, 0xFF, START_AT_MIN),
      ti(owner, FIELD::TI, 0, 60, 1, 0xFF, START_AT_MIN),
      tj(owner, FIELD::TJ, 0, 60, 10, 0xFF, START_AT_MIN),
      tn(owner, FIELD::TN, 0, 10, 1, 0xFF, START_AT_MIN),
      tp(owner, FIELD::TP, 0, 60, 1, 0xFF, START_AT_MIN),
      ts(owner, FIELD::TS, 0, 10, 1, 0xFF, START_AT_MIN),
      tt(owner, FIELD::TT, 0, 60, 10, 0xFF, START_AT_MIN),
      tw(owner, FIELD::TW, 10, 120, 10, 0xFF, START_AT_MIN),
      network_dialling_plan(owner, FIELD::NETWORK_DIALLING_PLAN, 0, 6, 1, 0xFF, START_AT_MIN),
      rx_base_freq(owner, FIELD::RX_BASE_FREQ, 0),
      tx_base_freq(owner, FIELD::TX_BASE_FREQ, 1),
      channel_no_offset(owner, FIELD::CHANNEL_NO_OFFSET, 0, 1023, 1, 0xFFFF, START_AT_MIN),
      lowest_channel_number(owner, FIELD::LOWEST_CHANNEL_NUMBER, 1, 1023, 1, 0xFFFF, START_AT_MIN),
      highest_channel_number(owner, FIELD::HIGHEST_CHANNEL_NUMBER, 1, 1023, 1, 0xFFFF, START_AT_MIN),
      registration_on_powerup(switch_item(owner, FIELD::REGISTRATION_ON_POWERUP, 0x01)),
      synch_pattern_type(switch_item(owner, FIELD::SYNCH_PATTERN_TYPE, 0x06)),
      audio_path(switch_item(owner, FIELD::AUDIO_PATH, 0x38)),
      ignore_lab_subfield(switch_item(owner, FIELD::IGNORE_LAB_SUBFIELD, 0x40)),
      ann_emergency_scheme(switch_item(owner, FIELD::ANN_EMERGENCY_SCHEME, 0x80)),
      short_addressing_pabx_calls(switch_item(owner, FIELD::SHORT_ADDRESSING_PABX_CALLS, 0x01)),
      channel_spacing(owner, FIELD::CHANNEL_SPACING, 0, 2, -1, 0x06, START_AT_MIN),
      flexible_channel_plan(switch_item(owner, FIELD::FLEXIBLE_CHANNEL_PLAN, 0x08)),
      item55(switch_item(owner, NO_FIELD, 0x80)),
      pabx_5_leading(switch_item(owner, FIELD::PABX_5_LEADING, 0x10)),
      pabx_7_leading(switch_item(owner, FIELD::PABX_7_LEADING, 0x20)),
      pstn_3_dd(switch_item(owner, FIELD::PSTN_3_DD, 0x40)),
      tsc_abb_dial_limit(owner, FIELD::TSC_ABB_DIAL_LIMIT, 0, 49, 1, 0x7E, START_AT_MIN),
      item60(switch_item(owner, NO_FIELD, 0x01)),
      item61(switch_item(owner, NO_FIELD, 0x80)),
      item62(carried_byte(owner)),
      offset_95(owner),
      item64(carried_byte(owner)),
      programmer_data(owner),
      voting(owner) {
  // Since(n) includes version n and Until(n) ends just before it, so items gated by the same
  // number can share bytes without meeting. A version 5 document has network_type at 3 and
  // network_operator_id_h at 4; at version 6 those two bytes are offset_94. Bytes 56 and 57 change
  // over in the same way at version 5. Positions must also leave room for the width of each item:
  // the word nt at 24 takes 25 too, so nw comes at 26, and each base frequency takes four bytes,
  // 39 to 42 and 43 to 46.
  layout_.AtItsOwnVersion()
      .LengthOfItems(length)
      .Type(1, type)
      .Item(2, item3)
      .Item(3, network_type).Until(6)
      .Item(4, network_operator_id_h).Until(6)
      .Item(5, length_of_area).Until(6)
      .Item(6, length_of_zone).Until(6)
      .OffsetToList(3, offset_94, programmer_data, programmer_data.table).Since(6).Required()
      .Item(5, item9).Since(6)
      .Item(6, item10).Since(6)
      .Item(7, nc1_continuous)
      .Item(8, nc1_time_shared)
      .Item(9, nc2_continuous)
      .Item(10, nc2_time_shared)
      .Item(11, nv_continuous)
      .Item(12, nv_time_shared)
      .Item(13, nx1_continuous)
      .Item(14, nx1_time_shared)
      .Item(15, nx2_continuous)
      .Item(16, nx2_time_shared)
      .Item(17, nz1)
      .Item(18, nz2)
      .Item(19, nd1)
      .Item(20, nd2)
      .Item(21, ne)
      .Item(22, ni)
      .Item(23, nr)
      .Item(24, nt)
      .Item(26, nw)
      .Item(27, ta)
      .Item(28, tb)
      .Item(29, tc)
      .Item(30, td)
      .Item(31, ti)
      .Item(32, tj)
      .Item(33, tn)
      .Item(34, tp)
      .Item(35, ts)
      .Item(36, tt)
      .Item(37, tw)
      .Item(38, network_dialling_plan)
      .Item(39, rx_base_freq)
      .Item(43, tx_base_freq)
      .Item(47, channel_no_offset)
      .Item(49, lowest_channel_number)
      .Item(51, highest_channel_number)
      .Item(53, ann_emergency_scheme)         // bit 7
      .Item(53, ignore_lab_subfield)          // bit 6
      .Item(53, audio_path)                   // bits 5-3
      .Item(53, synch_pattern_type)           // bits 2-1
      .Item(53, registration_on_powerup)      // bit 0
      .Item(54, item55)                       // bit 7
      .Item(54, pstn_3_dd)                    // bit 6
      .Item(54, pabx_7_leading)               // bit 5
      .Item(54, pabx_5_leading)               // bit 4
      .Item(54, flexible_channel_plan)        // bit 3
      .Item(54, channel_spacing)              // bits 2-1
      .Item(54, short_addressing_pabx_calls)  // bit 0
      .Item(55, item61)                       // bit 7
      .Item(55, tsc_abb_dial_limit)           // bits 6-1
      .Item(55, item60)                       // bit 0
      .Item(56, item62).Until(5)
      .Item(57, item64).Until(5)
      .Offset(56, offset_95, voting).Since(5).WrittenFirst()  // an absent 0x95 keeps what it holds
      .Checksum(58, checksum);
}

// Clears the presence of the offset at any version, unlike AddOptional, which sets it only from
// version 6. The layout requires this offset from version 6, so such a record is incomplete until
// its list is put back.
void C_NETWORK_PARAMS::RemoveOptional() {
  programmer_data.RemoveOptional();
  offset_94.SetPresent(false);
}

// The list gets its optional content at every version, but its offset is marked present only where
// the layout has one. At version 5 the offset's flag is left as it was, not cleared. The test uses
// the version of the owner's document, not that of a target being written.
void C_NETWORK_PARAMS::AddOptional() {
  programmer_data.AddOptional();
  if (document_version(owner_) >= 6) offset_94.SetPresent(true);
}

// All three arguments are plain integers, so the compiler won't notice a swapped receive and
// transmit frequency. The lowest and highest channel numbers, the spacing and the flexible plan
// flag are not touched; a caller changing the whole plan sets them separately. The _value suffix
// keeps the parameters from hiding the members of the same names.
void C_NETWORK_PARAMS::SetChannelPlan(int channel_no_offset_value, int rx_base_freq_value, int tx_base_freq_value) {
  channel_no_offset.SetValue(channel_no_offset_value);
  rx_base_freq.SetValue(rx_base_freq_value);
  tx_base_freq.SetValue(tx_base_freq_value);
}
