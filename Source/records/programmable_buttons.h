#pragma once
// Record 0xA3: the function code of each programmable button of the radio (SB1, SB2, SB3,
// TBUTTON, P1, P2, P3, TORVANEX1 to TORVANEX3) and five further bytes. A sub-record of the
// mobile parameters record 0x9E.
//
// Image (18 bytes at every version):
//   +0 length 16   +1 type 0xA3   +2..+11 the ten buttons in order   +12..+16 five bytes
//   +17 8-bit checksum
// In data of codeplug version 12, bytes +9..+11 are three bytes of that version's own.

#include <array>

#include "params/button_function_param.h"
#include "records/block.h"

class C_PROGRAMMABLE_BUTTONS : public C_FRAMED_BLOCK<0xA3> {
 public:
  C_PROGRAMMABLE_BUTTONS(CODEPLUG_CONTEXT* owner, int family);
  // A copy takes the codes themselves: a code the current family does not list survives it.

  // Version 12 keeps three bytes of its own at +9..+11, read into the last three buttons too.
  void Decode(C_CURSOR& cursor) override;

  // How many buttons and trailing bytes hold function code 1, the function that moves between
  // personalities (0 to 15).
  int CountCode1() const;
  // SB2, SB3 and TBUTTON holding code 1 get code 0 (once no more than one personality is left).
  void ClearMultiPersonalityButtons();

  C_BUTTON_FUNCTION_PARAM sb1;
  C_BUTTON_FUNCTION_PARAM sb2;
  C_BUTTON_FUNCTION_PARAM sb3;
  C_BUTTON_FUNCTION_PARAM tbutton;
  C_BUTTON_FUNCTION_PARAM p1;
  C_BUTTON_FUNCTION_PARAM p2;
  C_BUTTON_FUNCTION_PARAM p3;
  C_BUTTON_FUNCTION_PARAM torvanex1;
  C_BUTTON_FUNCTION_PARAM torvanex2;
  C_BUTTON_FUNCTION_PARAM torvanex3;
  C_BYTE_PARAM version12_byte1;
  C_BYTE_PARAM version12_byte2;
  C_BYTE_PARAM version12_byte3;
  C_BYTE_PARAM trailing_byte1;
  C_BYTE_PARAM trailing_byte2;
  C_BYTE_PARAM trailing_byte3;
  C_BYTE_PARAM trailing_byte4;
  C_BYTE_PARAM trailing_byte5;

 private:
  // The ten buttons and the five trailing bytes in image order.
  std::array<C_BUTTON_FUNCTION_PARAM*, 10> buttons_;
  std::array<C_BYTE_PARAM*, 5> trailing_;
};
