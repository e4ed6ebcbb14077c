#pragma once
// Record 0xA5: the alert tones of a trunked personality. Each of 26 tones has a level (0 off,
// 1 first choice, 2 second choice), held in the image as an enable bit and a choice bit; the
// dictionary fields name the level items. The three voice-storage tones keep their enable bits
// in the radio options record 0x9F, whose holder joins the two on decode.

#include <array>

#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/block.h"

class C_ALERT_TONES : public C_FRAMED_BLOCK<0xA5> {
 public:
  static constexpr int TONES = 26;
  // The last three tones are the voice-storage tones.
  static constexpr int VOICE_STORAGE_REC = 23, VOICE_STORAGE_FULL = 24, VOICE_STORAGE_WARN = 25;

  explicit C_ALERT_TONES(CODEPLUG_CONTEXT* owner);

  // A tone's level joins its two bits (the voice-storage levels are joined by the holder).
  void Decode(C_CURSOR& cursor) override;
  // The two bits of each tone follow its level.
  void EncodeForVersion(C_CURSOR& cursor, int version) override;

  // The level of a tone by its dictionary field (0 when the field is not a tone).
  int Level(int field) const;
  // The tone index of a dictionary field, -1 for none.
  static int ToneOf(int field);

  // The choice of a tone: the upper of its two image bits.
  int Choice(std::size_t tone) const { return bits[tone].GetValue() >> 1; }

  std::array<C_BYTE_PARAM, TONES> bits;    // per tone: its two image bits (enable below, choice above)
  std::array<C_BYTE_PARAM, TONES> level;   // per tone: 0..3, no image bits of its own; found by the tone's field
  C_BYTE_PARAM first_flag;                 // starts at 1
  C_BYTE_PARAM second_flag;
  C_BYTE_PARAM two_bit_value;
};
