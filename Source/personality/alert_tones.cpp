#include "personality/alert_tones.h"

#include <algorithm>

#include "params/consistency.h"

namespace {

struct TONE {
  int field;
  int byte;        // the image byte (2..8)
  int enable_bit;  // the lower of the tone's two bits; the choice bit is the next one up
};

// The tones in member order.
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

bool voice_storage(int tone) { return tone >= C_ALERT_TONES::VOICE_STORAGE_REC; }

}  // namespace

C_ALERT_TONES::C_ALERT_TONES(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 0, 255, 1, 0xFF, START_AT_MIN),
      type(owner, TYPE),
      first_flag(owner, NO_FIELD, 0, 1, 1, 0x40, 1),
      second_flag(owner, NO_FIELD, 0, 1, 1, 0x80, 0),
      two_bit_value(owner, NO_FIELD, 0, 3, 1, 0xC0, 0),
      checksum(owner) {
  enable.reserve(TONES);
  choice.reserve(TONES);
  level.reserve(TONES);
  for (const TONE& t : TONE_TABLE) {
    enable.emplace_back(owner, NO_FIELD, 0, 1, 1, 1u << t.enable_bit, 0);
    choice.emplace_back(owner, NO_FIELD, 0, 1, 1, 1u << (t.enable_bit + 1), 0);
    level.emplace_back(owner, NO_FIELD, 0, 3, 1, 0x03, 0);  // held in memory only
  }
}

C_BYTE_PARAM& C_ALERT_TONES::BitItem(int slot) {
  if (slot < 2 * TONES) {
    const std::size_t t = static_cast<std::size_t>(slot / 2);
    return slot % 2 == 0 ? choice[t] : enable[t];
  }
  if (slot == 2 * TONES) return second_flag;
  if (slot == 2 * TONES + 1) return first_flag;
  return two_bit_value;
}

C_ALERT_TONES::BYTE_ITEMS C_ALERT_TONES::ByteItems(int byte) {
  // Which bit items each data byte holds, high bits first: the item holding bit 0 moves the
  // cursor on and so comes last. The masks are the same in every record, so the order is worked
  // out once.
  struct BYTE_SLOTS {
    std::array<int, 8> slots{};
    std::size_t count = 0;
  };
  static const std::array<BYTE_SLOTS, 9> order = [this] {
    std::array<BYTE_SLOTS, 9> by_byte{};
    auto add = [&](int b, int slot) {
      BYTE_SLOTS& bs = by_byte[static_cast<std::size_t>(b)];
      KPV_CHECK(bs.count < bs.slots.size(), "more bit items than bits in a byte");
      bs.slots[bs.count++] = slot;
    };
    for (int t = 0; t < TONES; ++t) {
      add(TONE_TABLE[t].byte, 2 * t);
      add(TONE_TABLE[t].byte, 2 * t + 1);
    }
    add(7, 2 * TONES);
    add(7, 2 * TONES + 1);
    add(8, 2 * TONES + 2);
    for (BYTE_SLOTS& bs : by_byte) {
      std::sort(bs.slots.begin(), bs.slots.begin() + static_cast<long>(bs.count),
                [this](int a, int b) { return BitItem(a).Mask() > BitItem(b).Mask(); });
    }
    return by_byte;
  }();
  BYTE_ITEMS found;
  const BYTE_SLOTS& bs = order[static_cast<std::size_t>(byte)];
  for (std::size_t i = 0; i < bs.count; ++i) found.items[i] = &BitItem(bs.slots[i]);
  found.count = bs.count;
  return found;
}

std::vector<C_PARAM*> C_ALERT_TONES::Items() {
  std::vector<C_PARAM*> items = {&length, &type};
  for (int t = 0; t < TONES; ++t) {
    const std::size_t i = static_cast<std::size_t>(t);
    items.insert(items.end(), {&enable[i], &choice[i], &level[i]});
    if (t == 22) items.insert(items.end(), {&first_flag, &second_flag});  // byte 7, behind its tones
  }
  items.push_back(&two_bit_value);
  items.push_back(&checksum);
  return items;
}

C_ALERT_TONES& C_ALERT_TONES::operator=(const C_ALERT_TONES& other) {
  if (this == &other) return *this;
  auto mine = Items();
  auto theirs = const_cast<C_ALERT_TONES&>(other).Items();
  for (std::size_t i = 0; i < mine.size(); ++i) mine[i]->CopyFrom(*theirs[i]);
  return *this;
}

int C_ALERT_TONES::ToneOf(int field) {
  for (int t = 0; t < TONES; ++t) {
    if (TONE_TABLE[t].field == field) return t;
  }
  return -1;
}

C_PARAM* C_ALERT_TONES::FindItem(int field) {
  const int t = ToneOf(field);
  return t < 0 ? nullptr : &level[static_cast<std::size_t>(t)];
}

int C_ALERT_TONES::Level(int field) const {
  const int t = ToneOf(field);
  return t < 0 ? 0 : level[static_cast<std::size_t>(t)].GetValue();
}

void C_ALERT_TONES::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0, +1
  for (int byte = 2; byte <= 8; ++byte) {
    for (C_BYTE_PARAM* item : ByteItems(byte)) item->Decode(cursor);  // +2 .. +8
  }
  if (decode_aborted()) return;
  for (int t = 0; t < TONES; ++t) {
    if (voice_storage(t)) continue;  // their levels are joined by the holder
    const std::size_t i = static_cast<std::size_t>(t);
    level[i].SetValue(enable[i].GetValue() == 0 ? 0 : choice[i].GetValue() + 1);
  }
  checksum.DecodeChecksum(start, cursor);  // +9
}

void C_ALERT_TONES::Encode(C_CURSOR& cursor) {
  length.SetValue(Size(false));
  checksum.Begin();
  const std::size_t start = cursor.Position();
  for (int t = 0; t < TONES; ++t) {
    const std::size_t i = static_cast<std::size_t>(t);
    const int l = level[i].GetValue();
    choice[i].SetValue(l > 1 ? 1 : 0);
    // the voice-storage tones' enable bits are written with the radio options record
    if (!voice_storage(t)) enable[i].SetValue(l > 0 ? 1 : 0);
  }
  length.Encode(cursor);  // +0
  type.Encode(cursor);    // +1
  for (int byte = 2; byte <= 8; ++byte) {
    for (C_BYTE_PARAM* item : ByteItems(byte)) item->Encode(cursor);  // +2 .. +8
  }
  checksum.EncodeChecksum(start, cursor);  // +9
}

int C_ALERT_TONES::Size(bool with_headers) { return 1 + DATA_BYTES + (with_headers ? 2 : 0); }

int C_ALERT_TONES::Validate(bool, C_ERROR_LIST* list) {
  int valid = 1;
  for (C_PARAM* item : Items()) {
    if (!item->ValidateItem(list)) valid = 0;
  }
  return valid;
}

int C_ALERT_TONES::Check(bool) {
  CHECK_TALLY tally;
  for (C_PARAM* item : Items()) tally.Item(item->CheckItem());
  return tally.Answer();
}
