/*
 * Holds a trunked personality as a root record with five sub-records and keeps two of their tables
 * in step, the network and the dealer programmer rows. A decode reads the records through the
 * layout and then copies the control-channel codes from the dealer rows to the network rows; an
 * encode first rebuilds the dealer rows from the network rows. The Take and Merge methods move
 * chosen records between two personalities. Field lookups go through one table of places that all
 * instances share.
 */
#include "personality/mpt_personality.h"

#include <array>
#include <cstdint>

#include "params/consistency.h"
#include "params/working_copy.h"
#include "records/codeplug_context.h"

C_MPT_PERSONALITY::C_MPT_PERSONALITY(CODEPLUG_CONTEXT* owner)
    : C_PERSONALITY(owner, KIND_TRUNKED),
      unnamed_data(owner),
      network_params(owner),
      hunt_options(owner),
      trunking_options(owner),
      personality_data(owner),
      length(owner, NO_FIELD, 9, 11, 2, 0xFF, 11),
      type(owner, TYPE),
      offset_82(owner),
      offset_83(owner),
      offset_88(owner),
      offset_84(owner),
      offset_c0(owner),
      checksum(owner) {
  cell_pool_.Close();
  layout_.Length(length)
      .Type(1, type)
      .Offset(2, offset_82, unnamed_data)
      .Offset(4, offset_83, network_params).WrittenInOwnVersion()
      .Offset(6, offset_88, hunt_options)
      .Offset(8, offset_84, personality_data)
      .Offset(10, offset_c0, trunking_options).WrittenInOwnVersion().NotValidated()  // its offset: checked only
      .Checksum(12, checksum);
}

C_MPT_PERSONALITY::C_MPT_PERSONALITY(CODEPLUG_CONTEXT* owner, C_CURSOR& cursor) : C_MPT_PERSONALITY(owner) {
  Decode(cursor);
}

void C_MPT_PERSONALITY::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  C_BLOCK::Decode(cursor);
  // The image carries each network row's control-channel code in the dealer programmer rows.
  // This runs on the rows held also when the root or a sub-record was refused above: the tables
  // stay whole through an abandoned decode, and the loaders restore the document afterwards.
  if (owner_->Version() >= 6) {
    // Evens out the row counts first, because the copy below stops at the shorter table. With 5
    // network rows and 3 dealer rows, two dealer rows are added and all five network rows are
    // written; otherwise rows 3 and 4 would be passed over.
    if (network_params.offset_94.IsPresent() && hunt_options.block_96.offset_97.IsPresent()) MatchDealerRows();
    CopyCcToNetworkList();
  }
}

void C_MPT_PERSONALITY::EncodeForVersion(C_CURSOR& cursor, int version) {
  RebuildDealerProgrammer();
  EncodeLayout(cursor, version);
}

int C_MPT_PERSONALITY::SizeForVersion(int version, bool with_headers) {
  // The size with headers has to count the dealer rows that an encode would write. A size without
  // headers leaves the tables untouched.
  if (with_headers) RebuildDealerProgrammer();
  return SizeLayout(version, with_headers);
}

void C_MPT_PERSONALITY::CopyRecord(const C_BLOCK& other) {
  C_PERSONALITY::CopyRecord(other);
  // The record copy keeps the target's reserved bits, so they are taken over afterwards. The cast
  // is not checked at run time: other must be a C_MPT_PERSONALITY.
  TakeReservedBits(static_cast<const C_MPT_PERSONALITY&>(other));
}

C_PARAM* C_MPT_PERSONALITY::FindItem(int field) {
  // The working copy's own keys (below 0) are kept after the dictionary's fields.
  static constexpr int KEYS = -WORKING_COPY::CCG_COUNT;
  if (field < -KEYS || field >= FIELD_COUNT) return C_BLOCK::FindItem(field);
  // Where each field's item stands in a personality: NOT_LOOKED_UP until asked, NONE for a field
  // that no item carries, else the item's distance from the personality's start.
  static constexpr std::uint32_t NOT_LOOKED_UP = 0;
  static constexpr std::uint32_t NONE = 1;
  static std::array<std::uint32_t, FIELD_COUNT + KEYS> places{};
  // Fields 0 to FIELD_COUNT - 1 index the table directly and the negative keys follow: -1 lands at
  // FIELD_COUNT, -2 at FIELD_COUNT + 1 and -KEYS in the last slot.
  std::uint32_t& place = places[static_cast<std::size_t>(field < 0 ? FIELD_COUNT - 1 - field : field)];
  char* const self = reinterpret_cast<char*>(this);
  if (place == NOT_LOOKED_UP) {
    C_PARAM* const item = C_BLOCK::FindItem(field);
    const char* const at = reinterpret_cast<const char*>(item);
    // The distance is reused for other personalities, which works only for an item stored inside
    // the object itself. A distance of 0 is refused too, since it would read as NOT_LOOKED_UP.
    KPV_CHECK(!item || (at > self && at < self + sizeof(C_MPT_PERSONALITY)),
              "a personality's item found outside the personality");
    place = item ? static_cast<std::uint32_t>(at - self) : NONE;
  }
  return place == NONE ? nullptr : reinterpret_cast<C_PARAM*>(self + place);
}

void C_MPT_PERSONALITY::CopyCcToNetworkList() {
  C_DEALER_PROGRAMMER& dealer = hunt_options.block_96.dealer_programmer;
  const int rows = network_params.programmer_data.table.GetRowCount();
  const int dealer_rows = dealer.table.GetRowCount();
  for (int r = 0; r < rows && r < dealer_rows; ++r) network_params.programmer_data.SetRowCc(r, dealer.GetRowValue(r));
}

void C_MPT_PERSONALITY::RebuildDealerProgrammer() {
  C_DEALER_PROGRAMMER& dealer = hunt_options.block_96.dealer_programmer;
  dealer.table.DeleteAllRows();
  const int rows = network_params.programmer_data.table.GetRowCount();
  for (int r = 0; r < rows; ++r) {
    // A refused insert returns 0; the loop stops there because row r would not exist for the write
    // below.
    if (dealer.table.InsertRow(-1) == 0) break;
    dealer.SetRowValue(r, network_params.programmer_data.GetRowCc(r));
  }
}

void C_MPT_PERSONALITY::MatchDealerRows() {
  C_TABLE_PARAM& dealer = hunt_options.block_96.dealer_programmer.table;
  const int rows = network_params.programmer_data.table.GetRowCount();
  // Rows are added and removed at the end, so codes already decoded stay at their row numbers.
  // Each loop leaves on a refused change, which would otherwise repeat without end.
  while (dealer.GetRowCount() < rows) {
    if (dealer.InsertRow(-1) == 0) break;
  }
  while (dealer.GetRowCount() > rows) {
    if (dealer.DeleteRow(dealer.GetRowCount() - 1) == 0) break;
  }
}

void C_MPT_PERSONALITY::TakeNetworkPart(const C_MPT_PERSONALITY& from) {
  copy_record(network_params, from.network_params);
  copy_record(hunt_options, from.hunt_options);
}

void C_MPT_PERSONALITY::TakePersonalityPart(const C_MPT_PERSONALITY& from) {
  copy_record(unnamed_data, from.unnamed_data);
  copy_record(personality_data, from.personality_data);
  // The dealer programmer lies inside the hunt options, which this part does not take as a whole,
  // so it is fetched on its own.
  TakeDealerProgrammer(from);
}

namespace {

// A block size moves with its whole state (value and current limit).
void take_block_size(C_BLOCK_SIZE_PARAM& to, const C_BLOCK_SIZE_PARAM& from) {
  // The limit goes first, so that the value meets the limit it came with and not the target's old
  // one.
  to.SetMax(from.GetMax());
  to.SetValue(from.GetValue());
}

}  // namespace

void C_MPT_PERSONALITY::TakeBlockSizes(const C_MPT_PERSONALITY& from) {
  take_block_size(trunking_options.block_l_size, from.trunking_options.block_l_size);
  take_block_size(trunking_options.block_m_size, from.trunking_options.block_m_size);
  take_block_size(trunking_options.block_s_size, from.trunking_options.block_s_size);
}

void C_MPT_PERSONALITY::TakeTrunkingOptions(const C_MPT_PERSONALITY& from) {
  copy_record(trunking_options, from.trunking_options);
}

void C_MPT_PERSONALITY::TakeDealerProgrammer(const C_MPT_PERSONALITY& from) {
  copy_record(hunt_options.block_96.dealer_programmer, from.hunt_options.block_96.dealer_programmer);
}

void C_MPT_PERSONALITY::TakeReservedBits(const C_MPT_PERSONALITY& from) {
  hunt_options.control_channel_data.groups.TakeReserved(from.hunt_options.control_channel_data.groups);
}

void C_MPT_PERSONALITY::MergeNetworkFrom(const C_MPT_PERSONALITY& other) {
  C_NETWORK_PARAMS& own = network_params;
  // What this personality keeps is set aside before the record copy and put back right after it; a
  // further item to keep needs both steps.
  const C_VOTING_PARAMS voting = own.voting;
  const int offset_94 = own.offset_94.Held();
  const int offset_95 = own.offset_95.Held();
  const int byte9 = own.item9.GetValue();
  const int byte10 = own.item10.GetValue();
  copy_record(own, other.network_params);
  copy_record(own.voting, voting);
  own.offset_94.SetHeld(offset_94);
  own.offset_95.SetHeld(offset_95);
  own.item9.SetValue(byte9);
  own.item10.SetValue(byte10);
  C_NETWORK_PROGRAMMER_DATA_TABLE& rows = own.programmer_data.table;
  // The identity goes to row 0, so an empty list needs a row first. The writes below change
  // columns 0 to 3 of that row only.
  if (rows.GetRowCount() == 0) rows.InsertRow(-1);
  const C_NETWORK_PARAMS& o = other.network_params;
  rows.SetCellValue(o.network_type.GetValue(), 0, 0);
  rows.SetCellValue(o.network_operator_id_h.GetValue(), 0, 1);
  rows.SetCellValue(o.length_of_area.GetValue(), 0, 2);
  rows.SetCellValue(o.length_of_zone.GetValue(), 0, 3);
  hunt_options.suppress_comprehensive_hunt.SetValue(other.hunt_options.suppress_comprehensive_hunt.GetValue());
  hunt_options.home_zone.SetValue(other.hunt_options.home_zone.GetValue());
}

int C_MPT_PERSONALITY::ValidateNetworkPart(bool flag, C_ERROR_LIST* list) {
  // The results are joined with &=, which does not short-circuit, so a failing record does not
  // keep the later ones from being validated.
  int valid = network_params.Validate(flag, list);
  valid &= hunt_options.Validate(flag, list);
  valid &= trunking_options.ValidateNetworkPart(flag, list);
  return valid;
}

int C_MPT_PERSONALITY::ValidatePersonalityPart(bool flag, C_ERROR_LIST* list, bool with_hunt_options) {
  int valid = unnamed_data.Validate(flag, list);
  valid &= personality_data.Validate(flag, list);
  // ValidateNetworkPart covers the hunt options as well, so running both parts with this flag set
  // validates them twice.
  if (with_hunt_options) valid &= hunt_options.Validate(flag, list);
  valid &= trunking_options.ValidatePersonalityPart(flag, list);
  return valid;
}
