#include "personality/alert_tones.h"

#include "records/item_array.h"

namespace {

struct TONE {
  int field;
  int byte;        // the image byte (2..8)
  int enable_bit;  // the lower of the tone's two bits; the choice bit is the next one up
};

// The tones by index.
constexpr TONE TONE_TABLE[C_ALERT_TONES::TONES] = {
    {FIELD::ALT_TONES_A1_SELF_TEST, 2, 0},     {FIELD::ALT_TONES_A1_MPT_H, 2, 2},
    {FIELD::ALT_TONES_A1_MPT_G, 2, 4},         {FIELD::ALT_TONES_A1_KEY_CLICK, 2, 6},
    {FIELD::ALT_TONES_A1_MPT_A, 3, 0},         {FIELD::ALT_TONES_A1_MPT_B, 3, 2},
    {FIELD::ALT_TONES_A1_MPT_C2, 3, 4},        {FIELD::ALT_TONES_A1_MPT_C4, 3, 6},
    {FIELD::ALT_TONES_A2_MPT_F, 4, 0},         {FIELD::ALT_TONES_A2_TG_ACC, 4, 2},
    {FIELD::ALT_TONES_A2_SIG_SIDETONE, 4, 4},  {FIELD::ALT_TONES_A2_MPT_N1, 4, 6},
    {FIELD::ALT_TONES_A2_FAIL, 5, 0},          {FIELD::ALT_TONES_A2_TONE_DIN, 5, 2},
    {FIELD::ALT_TONES_A2_TONE_DOUT, 5, 4},     {FIELD::ALT_TONES_A2_MPT_I, 5, 6},
    {FIELD::ALT_TONES_A3_MPT_E, 6, 0},         {FIELD::ALT_TONES_A3_MPT_C1, 6, 2},
    {FIELD::ALT_TONES_A3_MPT_C3, 6, 4},        {FIELD::ALT_TONES_A3_GEN_RING, 6, 6},
    {FIELD::ALT_TONES_A3_BR_RING, 7, 0},       {FIELD::ALT_TONES_A3_FR_RING, 7, 2},
    {FIELD::ALT_TONES_A3_TG_Q, 7, 4},          {FIELD::VOICE_STORAGE_REC_ALERT_ENA, 8, 0},
    {FIELD::VOICE_STORAGE_FULL_ALRT_ENA, 8, 2}, {FIELD::VOICE_STORAGE_WARN_ALRT_ENA, 8, 4},
};

}  // namespace

C_ALERT_TONES::C_ALERT_TONES(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
      bits(item_array<TONES>([owner](std::size_t t) {
        return C_BYTE_PARAM(owner, NO_FIELD, 0, 3, 1, 3u << TONE_TABLE[t].enable_bit, 0);
      })),
      level(item_array<TONES>([owner](std::size_t) { return C_BYTE_PARAM(owner, NO_FIELD, 0, 3, 1, 0x03, 0); })),
      first_flag(flag_item(owner, NO_FIELD, 0x40, 1)),
      second_flag(flag_item(owner, NO_FIELD, 0x80)),
      two_bit_value(owner, NO_FIELD, 0, 3, 1, 0xC0, 0) {
  // +0 length, +1 type, +2..+8 the tones' bit pairs, each byte written from its high bits down
  // (the item holding bit 0 moves on to the next byte), +9 checksum. A tone's level stands beside
  // its bits and answers to the tone's field.
  if (layout_.Known()) return;
  layout_.Length(length).Type(1, type);
  for (int byte = 2; byte <= 8; ++byte) {
    if (byte == 7) layout_.Item(7, second_flag).Item(7, first_flag);  // bits 7 and 6
    if (byte == 8) layout_.Item(8, two_bit_value);                      // bits 7-6
    for (std::size_t t = TONES; t-- > 0;) {
      if (TONE_TABLE[t].byte != byte) continue;
      layout_.Item(byte, bits[t]).Held(byte, level[t]).AlsoNamed(TONE_TABLE[t].field);
    }
  }
  layout_.Checksum(9, checksum);
}

int C_ALERT_TONES::ToneOf(int field) {
  for (int t = 0; t < TONES; ++t) {
    if (TONE_TABLE[t].field == field) return t;
  }
  return -1;
}

int C_ALERT_TONES::Level(int field) const {
  const int t = ToneOf(field);
  return t < 0 ? 0 : level[static_cast<std::size_t>(t)].GetValue();
}

void C_ALERT_TONES::Decode(C_CURSOR& cursor) {
  C_BLOCK::Decode(cursor);
  if (decode_aborted()) return;
  // the voice-storage tones' enable bits are those of the radio options record
  for (std::size_t t = 0; t < static_cast<std::size_t>(VOICE_STORAGE_REC); ++t) {
    level[t].SetValue((bits[t].GetValue() & 1) == 0 ? 0 : Choice(t) + 1);
  }
}

void C_ALERT_TONES::EncodeForVersion(C_CURSOR& cursor, int version) {
  for (std::size_t t = 0; t < TONES; ++t) {
    const int l = level[t].GetValue();
    // the voice-storage tones' enable bits are written with the radio options record
    const int enable = t < static_cast<std::size_t>(VOICE_STORAGE_REC) ? (l > 0 ? 1 : 0) : bits[t].GetValue() & 1;
    bits[t].SetValue((l > 1 ? 2 : 0) | enable);
  }
  EncodeLayout(cursor, version);
}
