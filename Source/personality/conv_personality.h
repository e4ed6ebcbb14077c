#pragma once
// C_CONV_PERSONALITY: a conventional (non-trunked) personality. Its root record 0x8E carries a
// few switches of the personality and the channel list CONVENTIONAL_PERSONALITIES (columns 0 to
// 15 of every channel); behind it follow the alias record 0xC5 (from codeplug version 15: the
// alias length and every channel's alias), the settings record 0x9C and the options record 0xA7.
//
// Root record 0x8E (V: the document's codeplug version when decoding; T: the target version when
// encoding):
//   +0        length (bytes between it and the checksum)
//   +1        type 0x8E
//   +2        flags: bits 7-5 reserved, bit 4 option-board switch, bit 3 CONV_ACOUSTIC_FEEDBACK,
//             bits 2-1 CONV_DISPLAY_BACKLIGHT_MODE, bit 0 PIP_DTMF_OVERDIALING (below V 7: bit 0)
//   +3..+4    offset of 0x9C (below V 7: two bytes without meaning)
//   +5..+6    offset of 0xA7 (V 13 on, T 12 on); else the two DTMF durations of record 0xA7
//   +7..+8    offset of 0xC5 (V 15 on, T 15 on); absent otherwise, the rest moves up by two
//   next      channel count
//   next      columns 0 to 15 of each channel, 10 bytes a channel
//   last      checksum
//
// Alias record 0xC5: length (2 + channels x alias length), type 0xC5, CONV_ALIAS_LENGTH, the
// alias of every channel in exactly CONV_ALIAS_LENGTH bytes, checksum. It is no class of its own:
// its data are the table's column 16 and alias length.

#include "params/conventional_personalities_table.h"
#include "params/numeric_param.h"
#include "params/old_record.h"
#include "params/record_items.h"
#include "personality/conv_options.h"
#include "personality/conv_settings.h"
#include "personality/personality.h"

class C_CONV_PERSONALITY : public C_PERSONALITY {
 public:
  static constexpr int TYPE = 0x8E;
  static constexpr int ALIAS_TYPE = 0xC5;

  explicit C_CONV_PERSONALITY(CODEPLUG_CONTEXT* owner);
  // Builds the personality and decodes it at once from the cursor (at the root's length byte).
  C_CONV_PERSONALITY(CODEPLUG_CONTEXT* owner, C_CURSOR& cursor);
  C_CONV_PERSONALITY(const C_CONV_PERSONALITY&) = delete;
  // Copies the personality's values (the kind word, the reserved flag bits, the alias offset and
  // the alias record's framing items stay as they are).
  C_CONV_PERSONALITY& operator=(const C_CONV_PERSONALITY& other);

  void Decode(C_CURSOR& cursor) override;
  void EncodeForVersion(C_CURSOR& cursor, int version) override;
  int SizeForVersion(int version, bool with_headers) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  void RemoveOptional() override;
  void AddOptional() override;

  // The item or table of a dictionary field, asking the settings and options records in turn;
  // null when the personality holds none.
  C_PARAM* FindItem(int field) override;

  // Fill the personality from the personality record of a file of the older format 512 or 768
  // (old_format_import.cpp): values stored unchecked, the document validates afterwards.
  void ImportOldPersonality512(OLD_RECORD record);
  void ImportOldPersonality768(OLD_RECORD record);

  C_CONV_SETTINGS settings;  // record 0x9C
  C_CONV_OPTIONS options;    // record 0xA7
  C_BYTE_PARAM length;                       // +0
  C_CONSTANT_BYTE_PARAM type;                // +1
  C_BYTE_PARAM pip_dtmf_overdialing;         // +2 bit 0
  C_BYTE_PARAM conv_display_backlight_mode;  // +2 bits 2-1
  C_BYTE_PARAM conv_acoustic_feedback;       // +2 bit 3
  C_BYTE_PARAM option_board_enable;          // +2 bit 4
  C_BYTE_PARAM reserved_bits;                // +2 bits 7-5
  C_IMAGE_OFFSET_PARAM offset_9c;            // +3
  C_IMAGE_OFFSET_PARAM offset_a7;            // +5
  C_IMAGE_OFFSET_PARAM offset_c5;            // +7 (from version 15)
  C_BYTE_PARAM row_count;                    // channel count
  C_CHECKSUM8_PARAM checksum;
  C_CONVENTIONAL_PERSONALITIES_TABLE conventional_personalities;
  // The framing items of the alias record 0xC5.
  C_BYTE_PARAM alias_length;
  C_CONSTANT_BYTE_PARAM alias_type;
  C_CHECKSUM8_PARAM alias_checksum;

 private:
  // Whether a version's root carries the alias record offset. A decode goes by the version of the
  // document it decodes into (which the loaders set to the image's), never by another document's,
  // so that the root is read in the layout it was written in.
  static bool HasAliasOffset(int version) { return version >= 15; }
  void DecodeAliasRecord(const C_CURSOR& image);
  void EncodeAliasRecord(C_CURSOR& cursor);
  int AliasRecordSize(bool with_headers) const;
};
