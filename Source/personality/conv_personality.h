#pragma once
// C_CONV_PERSONALITY: a conventional (non-trunked) personality. Its root record 0x8E carries a
// few switches of the personality and the channel list CONVENTIONAL_PERSONALITIES (columns 0 to
// 15 of every channel); behind it follow the alias record 0xC5 (from codeplug version 15: the
// alias length and every channel's alias), the settings record 0x9C and the options record 0xA7.
// The constructor states the root's byte table; below version 7 the flags byte holds only the
// overdialing bit and the settings offset is two bytes without meaning, below version 12 the two
// DTMF durations of 0xA7 stand where the options offset stands later.

#include "params/conventional_personalities_table.h"
#include "params/numeric_param.h"
#include "params/old_record.h"
#include "params/record_items.h"
#include "personality/conv_options.h"
#include "personality/conv_settings.h"
#include "personality/old_format_import.h"
#include "personality/personality.h"

// The channel list as the root record holds it: columns 0 to 15 of every channel, 10 bytes a
// channel. Its validation is the list's (every cell, then a count the radio family cannot hold,
// which would be lost on writing); the record check tests the count against the family and the
// channel number of every channel. A copy takes the list and its alias length.
class C_CONV_CHANNEL_COLUMNS : public C_PARAM {
 public:
  C_CONV_CHANNEL_COLUMNS(CODEPLUG_CONTEXT* owner, C_CONVENTIONAL_PERSONALITIES_TABLE& list, const C_PARAM& count)
      : C_PARAM(owner, NO_FIELD), list_(list), count_(count) {}
  C_CONV_CHANNEL_COLUMNS(const C_CONV_CHANNEL_COLUMNS&) = delete;

  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int GetImageSize(bool) const override;
  bool ValidateItem(C_ERROR_LIST* list) override;
  int CheckItem(bool report = true) override;
  void CopyFrom(const C_PARAM& other) override;
  void SetDefault() override {}
  void Clear() override {}

 private:
  // The count held is more than the family's radios hold.
  bool OverCapacity() const { return count_.GetValue() > list_.Capacity(); }
  C_CONVENTIONAL_PERSONALITIES_TABLE& list_;
  const C_PARAM& count_;
};

// The items of the alias record 0xC5: the alias length and the alias of every channel in exactly
// that many bytes. Both belong to the channel list; a length the list cannot hold is damage.
class C_CONV_ALIAS_COLUMN : public C_PARAM {
 public:
  C_CONV_ALIAS_COLUMN(CODEPLUG_CONTEXT* owner, C_CONVENTIONAL_PERSONALITIES_TABLE& list)
      : C_PARAM(owner, NO_FIELD), list_(list) {}
  C_CONV_ALIAS_COLUMN(const C_CONV_ALIAS_COLUMN&) = delete;

  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int GetImageSize(bool) const override;
  bool ValidateItem(C_ERROR_LIST*) override { return true; }
  int CheckItem(bool = true) override;
  void CopyFrom(const C_PARAM&) override {}
  void SetDefault() override {}
  void Clear() override {}

 private:
  C_CONVENTIONAL_PERSONALITIES_TABLE& list_;
};

// Record 0xC5: length (2 + channels x alias length), type, the alias length and the aliases, and a
// checksum that is written but never tested.
class C_CONV_ALIASES : public C_FRAMED_BLOCK<0xC5> {
 public:
  C_CONV_ALIASES(CODEPLUG_CONTEXT* owner, C_CONVENTIONAL_PERSONALITIES_TABLE& list);

  C_CONV_ALIAS_COLUMN aliases;
};

class C_CONV_PERSONALITY : public C_PERSONALITY {
 public:
  KPV_RECYCLED_STORAGE(C_CONV_PERSONALITY)

  static constexpr int TYPE = 0x8E;
  static constexpr int ALIAS_TYPE = C_CONV_ALIASES::TYPE;
  // The first version whose root carries the alias record offset.
  static constexpr int ALIAS_VERSION = 15;

  explicit C_CONV_PERSONALITY(CODEPLUG_CONTEXT* owner);
  // Builds the personality and decodes it at once from the cursor (at the root's length byte).
  C_CONV_PERSONALITY(CODEPLUG_CONTEXT* owner, C_CURSOR& cursor);
  // A copy takes the personality's values, its reserved flag bits and whether it has an alias
  // record (the kind word and the alias record's framing items stay as they are).

  // A version-12 root still holds the durations; an options record the root does not give is
  // marked present from version 12, so that the next encode writes it in full.
  void Decode(C_CURSOR& cursor) override;
  // Writes the count of the channels it writes.
  void EncodeForVersion(C_CURSOR& cursor, int version) override;
  // Go by what the personality holds at any version: the options record whenever it is present.
  int Validate(bool flag, C_ERROR_LIST* list) override { return ValidateLayout(ALIAS_VERSION, flag, list); }
  int Check(bool flag) override { return CheckLayout(ALIAS_VERSION, flag); }
  // The settings and options records go and come at every version; the alias record stays as the
  // image gave it, present or absent.
  void RemoveOptional() override;
  void AddOptional() override;
  // The alias record goes with the personality, present or absent: a personality read without
  // one stays without it wherever it is copied, and one put back after a refused file has its
  // own again (the channel names, copied with the list, are written only when it is present).
  void CopyRecord(const C_BLOCK& other) override;
  // The channel list answers also for its columns' fields.
  C_PARAM* FindItem(int field) override;
  void VisitFields(const FIELD_VISITOR& visit) override;

  // Fill the personality from the personality record of a file of the older format 512 or 768
  // (old_format_import.cpp): values stored unchecked, the document validates afterwards.
  void ImportOldPersonality(OLD_RECORD record, int format);
  void ImportOldPersonality512(OLD_RECORD record) { ImportOldPersonality(record, OLD_FORMAT::FORMAT_512); }
  void ImportOldPersonality768(OLD_RECORD record) { ImportOldPersonality(record, OLD_FORMAT::FORMAT_768); }

  C_CONV_SETTINGS settings;  // record 0x9C
  C_CONV_OPTIONS options;    // record 0xA7
  C_BYTE_PARAM length;
  C_CONSTANT_BYTE_PARAM type;
  C_BYTE_PARAM pip_dtmf_overdialing;
  C_BYTE_PARAM conv_display_backlight_mode;
  C_BYTE_PARAM conv_acoustic_feedback;
  C_BYTE_PARAM option_board_enable;
  C_BYTE_PARAM reserved_bits;
  C_IMAGE_OFFSET_PARAM offset_9c;
  C_IMAGE_OFFSET_PARAM offset_a7;
  C_IMAGE_OFFSET_PARAM offset_c5;
  C_BYTE_PARAM row_count;  // channel count
  C_CHECKSUM8_PARAM checksum;
  C_CONVENTIONAL_PERSONALITIES_TABLE conventional_personalities;
  C_CONV_ALIASES alias_record;  // record 0xC5

 private:
  C_CONV_CHANNEL_COLUMNS channels_;
};
