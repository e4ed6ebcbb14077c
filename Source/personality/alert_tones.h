#pragma once
// Record 0xA5: the alert tones of a trunked personality. Each of 26 tones has a level (0 off,
// 1 first choice, 2 second choice), held in the image as an enable bit and a choice bit; the
// dictionary fields name the level items. The three voice-storage tones keep their enable bits
// in the radio options record 0x9F, whose holder joins the two on decode.

#include <array>
#include <vector>

#include "params/numeric_param.h"
#include "params/record_items.h"
#include "records/block.h"

class C_ALERT_TONES : public C_BLOCK {
 public:
  static constexpr int TYPE = 0xA5;
  static constexpr int TONES = 26;
  static constexpr int DATA_BYTES = 7;  // bytes 2 to 8
  // The last three tones are the voice-storage tones.
  static constexpr int VOICE_STORAGE_REC = 23, VOICE_STORAGE_FULL = 24, VOICE_STORAGE_WARN = 25;

  explicit C_ALERT_TONES(CODEPLUG_CONTEXT* owner);
  C_ALERT_TONES(const C_ALERT_TONES&) = delete;
  // Copies every item's value and the checksum; the owner stays.
  C_ALERT_TONES& operator=(const C_ALERT_TONES& other);

  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int Validate(bool flag, C_ERROR_LIST* list) override;
  int Check(bool flag) override;
  int Size(bool with_headers) override;
  void RemoveOptional() override {}
  // The level item of a tone's dictionary field.
  C_PARAM* FindItem(int field) override;

  // The level of a tone by its dictionary field (0 when the field is not a tone).
  int Level(int field) const;
  // The tone index of a dictionary field, -1 for none.
  static int ToneOf(int field);

  C_BYTE_PARAM length;
  C_CONSTANT_BYTE_PARAM type;
  std::vector<C_BYTE_PARAM> enable;  // per tone: its lower image bit
  std::vector<C_BYTE_PARAM> choice;  // per tone: its upper image bit
  std::vector<C_BYTE_PARAM> level;   // per tone: 0..3, no image bits of its own
  C_BYTE_PARAM first_flag;           // +7 bit 6, starts at 1
  C_BYTE_PARAM second_flag;          // +7 bit 7
  C_BYTE_PARAM two_bit_value;        // +8 bits 7-6
  C_CHECKSUM8_PARAM checksum;        // +9

 private:
  // The bit items of one data byte, high bits first (a byte holds at most eight of them).
  struct BYTE_ITEMS {
    std::array<C_BYTE_PARAM*, 8> items{};
    std::size_t count = 0;
    C_BYTE_PARAM* const* begin() const { return items.data(); }
    C_BYTE_PARAM* const* end() const { return items.data() + count; }
  };
  BYTE_ITEMS ByteItems(int byte);
  // A bit item by its slot: 2t the choice and 2t+1 the enable bit of tone t, then the two flags
  // of byte 7 and the two-bit value of byte 8.
  C_BYTE_PARAM& BitItem(int slot);
  // Every item in member order.
  std::vector<C_PARAM*> Items();
};
