#pragma once
// C_MPT_PERSONALITY: a trunked personality. Its root record 0x80 (13 bytes at every version, its
// length 9 or 11) holds the offsets of its five sub-records, which follow it in the order of their
// offsets; the constructor states the byte table. The network part is records 0x83 and 0x88 (with
// the block sizes of 0xC0); the personality part records 0x82, 0x84 and the rest of 0xC0.

#include "params/cell_arena.h"
#include "params/numeric_param.h"
#include "params/old_record.h"
#include "params/record_items.h"
#include "personality/personality.h"
#include "personality/mpt_personality_data.h"
#include "personality/mpt_unnamed_data.h"
#include "personality/trunking_options.h"
#include "records/hunt_options.h"
#include "records/network_params.h"

class C_MPT_PERSONALITY : public C_PERSONALITY {
 public:
  KPV_RECYCLED_STORAGE(C_MPT_PERSONALITY)

  static constexpr int TYPE = 0x80;

  explicit C_MPT_PERSONALITY(CODEPLUG_CONTEXT* owner);
  // Builds the personality and decodes it at once from the cursor (at the root's length byte).
  C_MPT_PERSONALITY(CODEPLUG_CONTEXT* owner, C_CURSOR& cursor);
  // Copies the records and the two loaded words; the kind stays. A whole personality is copied
  // with every byte it holds, the reserved bits that the record copies keep included
  // (TakeReservedBits).
  void CopyRecord(const C_BLOCK& other) override;

  // The decode brings the network programmer rows the control-channel codes that the image keeps
  // in the dealer programmer rows; the encode and the size rebuild the dealer rows from them.
  void Decode(C_CURSOR& cursor) override;
  void EncodeForVersion(C_CURSOR& cursor, int version) override;
  int SizeForVersion(int version, bool with_headers) override;

  // The item or table of a dictionary field in any of the personality's records; null when none.
  // Rules ask for the same few fields over and over, so each answer is kept once found: the
  // records and their items are members, so where an item stands in one personality is where it
  // stands in every other, and one table of places serves them all.
  C_PARAM* FindItem(int field) override;

  // Fill the personality from the network or personality record of a file of the older format
  // 512 or 768 (old_format_import.cpp): values stored unchecked, the document validates afterwards.
  void ImportOldNetwork(OLD_RECORD record, int format);
  void ImportOldPersonality(OLD_RECORD record, int format);

  // Brings the dealer programmer rows in line with the network programmer rows, whose control
  // channel codes the image carries in the dealer rows.
  void CopyCcToNetworkList();
  void RebuildDealerProgrammer();
  // Brings the dealer programmer row count to the network programmer row count.
  void MatchDealerRows();

  // The parts the document moves between a working copy and a list entry, or between documents.
  void TakeNetworkPart(const C_MPT_PERSONALITY& from);      // records 0x83 and 0x88
  void TakePersonalityPart(const C_MPT_PERSONALITY& from);  // records 0x82, 0x84 and 0x97
  void TakeBlockSizes(const C_MPT_PERSONALITY& from);       // BLOCK_L/M/S_SIZE of 0xC0
  void TakeTrunkingOptions(const C_MPT_PERSONALITY& from);  // record 0xC0 whole
  void TakeDealerProgrammer(const C_MPT_PERSONALITY& from); // record 0x97
  // The reserved bits that the copy of their record keeps as they were (the reserved nibble of
  // record 0xC4): a copy that loads data takes them along, a merge into held data does not.
  void TakeReservedBits(const C_MPT_PERSONALITY& from);
  // Takes another network part while keeping this one's voting record, its 0x94 and 0x95 offsets
  // and the two bytes behind the 0x94 offset; the other's network identity goes to row 0 of the
  // network programmer list.
  void MergeNetworkFrom(const C_MPT_PERSONALITY& other);

  // The network part (records 0x83 and 0x88 and the network items of 0xC0), and the personality
  // part (records 0x82 and 0x84, with 0x88 when asked, and the personality items of 0xC0).
  int ValidateNetworkPart(bool flag, C_ERROR_LIST* list);
  int ValidatePersonalityPart(bool flag, C_ERROR_LIST* list, bool with_hunt_options);

 private:
  // The blocks of the tables that hold rows from the start and of the dealer programmer rows come
  // from the personality's own bytes: declared ahead of the records whose tables take them.
  static constexpr std::size_t CELL_POOL_BYTES = 4096;
  C_CELL_POOL_OF<CELL_POOL_BYTES> cell_pool_;

 public:
  C_MPT_UNNAMED_DATA unnamed_data;          // record 0x82
  C_NETWORK_PARAMS network_params;          // record 0x83
  C_HUNT_OPTIONS hunt_options;              // record 0x88
  C_TRUNKING_OPTIONS trunking_options;      // record 0xC0
  C_MPT_PERSONALITY_DATA personality_data;  // record 0x84
  C_BYTE_PARAM length;
  C_CONSTANT_BYTE_PARAM type;
  C_IMAGE_OFFSET_PARAM offset_82;
  C_IMAGE_OFFSET_PARAM offset_83;
  C_IMAGE_OFFSET_PARAM offset_88;
  C_IMAGE_OFFSET_PARAM offset_84;
  C_IMAGE_OFFSET_PARAM offset_c0;
  C_CHECKSUM8_PARAM checksum;
};
