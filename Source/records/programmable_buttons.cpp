#include "records/programmable_buttons.h"

#include "records/codeplug_context.h"

C_PROGRAMMABLE_BUTTONS::C_PROGRAMMABLE_BUTTONS(CODEPLUG_CONTEXT* owner, int family)
    : C_BLOCK(owner),
      length(owner, NO_FIELD, 16, 255, 1, 0xFF, 16),
      type(owner, TYPE),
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
      version12_byte1(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      version12_byte2(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      version12_byte3(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      trailing_byte1(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      trailing_byte2(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      trailing_byte3(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      trailing_byte4(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      trailing_byte5(owner, NO_FIELD, 0, 255, 1, 0xFF, 0),
      checksum(owner),
      buttons_{&sb1, &sb2, &sb3, &tbutton, &p1, &p2, &p3, &torvanex1, &torvanex2, &torvanex3},
      trailing_{&trailing_byte1, &trailing_byte2, &trailing_byte3, &trailing_byte4, &trailing_byte5} {}

void C_PROGRAMMABLE_BUTTONS::Decode(C_CURSOR& cursor) {
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;  // +0 length, +1 type
  sb1.Decode(cursor);      // +2
  sb2.Decode(cursor);      // +3
  sb3.Decode(cursor);      // +4
  tbutton.Decode(cursor);  // +5
  p1.Decode(cursor);       // +6
  p2.Decode(cursor);       // +7
  p3.Decode(cursor);       // +8
  if (owner_ && owner_->Version() == 12) {
    // Version 12 keeps bytes of its own here. They go to the three buttons as well, so that
    // what the radio stored is written back instead of the buttons' earlier values.
    C_CURSOR buttons = cursor;
    torvanex1.Decode(buttons);
    torvanex2.Decode(buttons);
    torvanex3.Decode(buttons);
    version12_byte1.Decode(cursor);  // +9
    version12_byte2.Decode(cursor);  // +10
    version12_byte3.Decode(cursor);  // +11
  } else {
    torvanex1.Decode(cursor);  // +9
    torvanex2.Decode(cursor);  // +10
    torvanex3.Decode(cursor);  // +11
  }
  for (C_BYTE_PARAM* byte : trailing_) byte->Decode(cursor);  // +12..+16
  checksum.DecodeChecksum(start, cursor);                            // +17
}

void C_PROGRAMMABLE_BUTTONS::Encode(C_CURSOR& cursor) {
  length.SetValue(Size(false));
  const std::size_t start = cursor.Position();
  checksum.Begin();
  length.Encode(cursor);
  type.Encode(cursor);
  for (C_BUTTON_FUNCTION_PARAM* button : buttons_) button->Encode(cursor);  // +2..+11
  for (C_BYTE_PARAM* byte : trailing_) byte->Encode(cursor);          // +12..+16
  checksum.EncodeChecksum(start, cursor);                                    // +17
}

int C_PROGRAMMABLE_BUTTONS::Validate(bool, C_ERROR_LIST* list) {
  return ValidateItems({&length, &type, &sb1, &sb2, &sb3, &tbutton, &p1, &p2, &p3, &torvanex1, &torvanex2,
                        &torvanex3, &checksum},
                       list);
}

int C_PROGRAMMABLE_BUTTONS::Check(bool) {
  CHECK_TALLY tally;
  CheckItems({&length, &type, &sb1, &sb2, &sb3, &tbutton, &p1, &p2, &p3, &torvanex1, &torvanex2, &torvanex3,
              &checksum},
             tally);
  return tally.Answer();
}

C_PROGRAMMABLE_BUTTONS& C_PROGRAMMABLE_BUTTONS::operator=(const C_PROGRAMMABLE_BUTTONS& o) {
  if (this == &o) return *this;
  length.CopyFrom(o.length);
  type.CopyFrom(o.type);
  // The codes themselves: a code the current family does not list survives the copy.
  for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->CopyFrom(*o.buttons_[i]);
  for (std::size_t i = 0; i < trailing_.size(); ++i) trailing_[i]->CopyFrom(*o.trailing_[i]);
  checksum.CopyFrom(o.checksum);
  return *this;
}

C_PARAM* C_PROGRAMMABLE_BUTTONS::FindItem(int field) {
  for (C_BUTTON_FUNCTION_PARAM* button : buttons_) {
    if (field != NO_FIELD && button->GetField() == field) return button;
  }
  return nullptr;
}

int C_PROGRAMMABLE_BUTTONS::CountCode1() const {
  int count = 0;
  for (const C_BUTTON_FUNCTION_PARAM* button : buttons_) count += button->GetRawCode() == 1 ? 1 : 0;
  for (const C_BYTE_PARAM* byte : trailing_) count += byte->GetValue() == 1 ? 1 : 0;
  return count;
}

void C_PROGRAMMABLE_BUTTONS::ClearMultiPersonalityButtons() {
  for (C_BUTTON_FUNCTION_PARAM* button : {&sb2, &sb3, &tbutton}) {
    if (button->GetRawCode() == 1) button->SetRawCode(0);
  }
}
