/*
 * Lays out a row of button codes followed by trailing bytes, and counts or clears code 1 among
 * them. The constructor collects the members in two pointer arrays, which both the layout and
 * CountCode1 walk, so array order is byte order in the image. Decode runs the base decode first
 * and, for version 12, then reads three of the same bytes a second time.
 */
#include "records/programmable_buttons.h"

#include "params/rule_support.h"

C_PROGRAMMABLE_BUTTONS::C_PROGRAMMABLE_BUTTONS(CODEPLUG_CONTEXT* owner, int family)
    : C_FRAMED_BLOCK(owner),
      sb1(owner, FIELD::SB1, family, 0),
      sb2(owner, FIELD::SB2, family, 1),
      sb3(owner, FIELD::SB3, family, 2),
      tbutton(owner, FIELD::TBUTTON, family, 3),
      p1(owner, FIELD::P1, family, 4),
      p2(owner, FIELD::P2, family, 5),
      p3(owner, FIELD::P3, family, 6),
      torvanex1(owner, FIELD::TORVANEX1, family, 7),
      torvanex2(owner, FIELD::TORVANEX2, family, 8),
      torvanex3(owner, FIELD::TORVANEX3, family, 9),
      version12_byte1(carried_byte(owner)),
      version12_byte2(carried_byte(owner)),
      version12_byte3(carried_byte(owner)),
      trailing_byte1(carried_byte(owner)),
      trailing_byte2(carried_byte(owner)),
      trailing_byte3(carried_byte(owner)),
      trailing_byte4(carried_byte(owner)),
      trailing_byte5(carried_byte(owner)),
      buttons_{&sb1, &sb2, &sb3, &tbutton, &p1, &p2, &p3, &torvanex1, &torvanex2, &torvanex3},
      trailing_{&trailing_byte1, &trailing_byte2, &trailing_byte3, &trailing_byte4, &trailing_byte5} {
  layout_.LengthOfItems(length).Type(1, type);
  // The first loop leaves the offset at 12 and the second at 17, which is the checksum's fixed
  // place, so a longer array means moving that number too.
  int at = 2;
  for (C_BUTTON_FUNCTION_PARAM* button : buttons_) layout_.Item(at++, *button);  // +2..+11
  for (C_BYTE_PARAM* byte : trailing_) layout_.Item(at++, *byte);                // +12..+16
  layout_.Checksum(17, checksum);
}

void C_PROGRAMMABLE_BUTTONS::Decode(C_CURSOR& cursor) {
  const std::size_t start = cursor.Position();
  C_BLOCK::Decode(cursor);
  // After an abort, or at another version, the three bytes keep what they held.
  if (decode_aborted() || document_version(owner_) != 12) return;
  // The buttons took the bytes as well, so that what the radio stored is written back instead of
  // the buttons' earlier values.
  C_CURSOR own = cursor.At(start + 9);
  for (C_BYTE_PARAM* byte : {&version12_byte1, &version12_byte2, &version12_byte3}) byte->Decode(own);
}

int C_PROGRAMMABLE_BUTTONS::CountCode1() const {
  int count = 0;
  for (const C_BUTTON_FUNCTION_PARAM* button : buttons_) count += button->GetRawCode() == 1 ? 1 : 0;
  for (const C_BYTE_PARAM* byte : trailing_) count += byte->GetValue() == 1 ? 1 : 0;
  return count;
}

void C_PROGRAMMABLE_BUTTONS::ClearMultiPersonalityButtons() {
  // Other holders of code 1 stay: with sb2, p1 and trailing_byte1 at 1, CountCode1 falls from 3 to
  // 2.
  for (C_BUTTON_FUNCTION_PARAM* button : {&sb2, &sb3, &tbutton}) {
    if (button->GetRawCode() == 1) button->SetRawCode(0);
  }
}
