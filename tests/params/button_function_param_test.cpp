// The programmable-button function item: positions in the family's list of codes, tests,
// the check that replaces codes the family does not allow, and the defaults.
#include <gtest/gtest.h>

#include "params/button_function_param.h"
#include "records/radio_family.h"
#include "support/codeplug_state.h"
#include "support/scripted_presenter.h"

namespace {

// Drives a button item through its two faces: the code kept in the image, and that code's position
// in a list picked by family and button. A test sets radio_family, builds an item through
// button(), then crosses between the faces with SetRawCode and GetValue, or SetValue and
// GetRawCode. Lookups follow radio_family, not the family handed to button(). GetValue answers 255
// for a code the list lacks, and 255 is also the starting code where no list exists.
class ButtonFunctionTest : public CodeplugStateTest {};

C_BUTTON_FUNCTION_PARAM button(int field, int family) {
  return C_BUTTON_FUNCTION_PARAM(nullptr, field, family, button_index_of_field(field));
}

// The list is read both ways: code 4 sits at position 3, and position 11 gives code 23. SetValue
// does not apply TestValue's verdict: position 12 is refused by the test, yet setting it stores
// the end mark's 255.
TEST_F(ButtonFunctionTest, Family1Sb2MapsCodesToPositions) {
  radio_family = 1;
  C_BUTTON_FUNCTION_PARAM sb2 = button(FIELD::SB2, 1);
  sb2.SetRawCode(4);
  EXPECT_EQ(sb2.GetValue(), 3);
  EXPECT_EQ(sb2.AsInt(), 3);
  sb2.SetValue(0);
  EXPECT_EQ(sb2.GetRawCode(), 0);
  sb2.SetValue(11);
  EXPECT_EQ(sb2.GetRawCode(), 23);
  EXPECT_EQ(sb2.TestValue(11, false), 1);
  EXPECT_EQ(sb2.TestValue(12, false), 0);  // the end mark
  EXPECT_EQ(sb2.TestValue(13, false), 0);
  sb2.SetValue(12);
  EXPECT_EQ(sb2.GetRawCode(), 255);
}

// The position limits hold before any list is consulted: families 0, 64 and 3 have no lists and
// accept 0 to 18, yet still refuse -1 and 19.
TEST_F(ButtonFunctionTest, PositionsOutsideTheRangeAreRefusedForEveryFamily) {
  for (int family : {0, 1, 2, 4, 8, 16, 32, 64, 3}) {
    radio_family = family;
    C_BUTTON_FUNCTION_PARAM sb2 = button(FIELD::SB2, family);
    EXPECT_EQ(sb2.TestValue(19, false), 0) << family;
    EXPECT_EQ(sb2.TestValue(-1, false), 0) << family;
  }
}

TEST_F(ButtonFunctionTest, CheckReplacesACodeTheFamilyDoesNotAllow) {
  radio_family = 1;
  C_BUTTON_FUNCTION_PARAM sb1 = button(FIELD::SB1, 1);
  sb1.SetRawCode(5);
  EXPECT_EQ(sb1.GetValue(), 255);
  // True does not mean the code was left alone: Check also returns it after swapping 5 for 2.
  EXPECT_TRUE(sb1.Check(false));
  EXPECT_EQ(sb1.GetRawCode(), 2);
}

TEST_F(ButtonFunctionTest, CheckReportsTheReplacedCodeWhenAsked) {
  C_SCRIPTED_PRESENTER presenter;
  radio_family = 16;
  C_BUTTON_FUNCTION_PARAM sb3 = button(FIELD::SB3, 16);
  sb3.SetRawCode(1);  // list J has no code 1
  EXPECT_EQ(sb3.GetValue(), 255);
  EXPECT_TRUE(sb3.Check(true));
  // The replacement need not be the starting code: SB3 of family 16 starts at 3, but the refused 1
  // becomes 0.
  EXPECT_EQ(sb3.GetRawCode(), 0);
  EXPECT_EQ(presenter.shown.size(), 1u);
}

// A missing button differs from a missing family: the stored code passes and survives Check, but
// no position can be chosen, so TestValue refuses 0 to 18.
TEST_F(ButtonFunctionTest, AButtonTheFamilyDoesNotHaveAlwaysPasses) {
  radio_family = 1;
  C_BUTTON_FUNCTION_PARAM p1 = button(FIELD::P1, 1);
  for (int code : {255, 0, 7}) {
    p1.SetRawCode(code);
    EXPECT_TRUE(p1.Check(false));
    EXPECT_EQ(p1.GetRawCode(), code);
    EXPECT_EQ(p1.CheckItem(false), 1);
  }
  for (int p = 0; p <= 18; ++p) EXPECT_EQ(p1.TestValue(p, false), 0) << p;
}

TEST_F(ButtonFunctionTest, DefaultP1OfFamily4IsPosition12) {
  radio_family = 4;
  C_BUTTON_FUNCTION_PARAM p1 = button(FIELD::P1, 4);
  EXPECT_EQ(p1.GetRawCode(), 14);
  EXPECT_EQ(p1.GetValue(), 12);
}

TEST_F(ButtonFunctionTest, FamiliesWithoutListsPassEverythingAndKeepTheirCode) {
  for (int family : {64, 0, 3, 128}) {
    radio_family = family;
    // Built for family 1, which has a list for SB2, so the 255 below shows that radio_family
    // decides the lookup.
    C_BUTTON_FUNCTION_PARAM sb2 = button(FIELD::SB2, 1);
    sb2.SetRawCode(6);
    EXPECT_EQ(sb2.GetValue(), 255) << family;
    for (int p = 0; p <= 18; ++p) EXPECT_EQ(sb2.TestValue(p, false), 1) << family << " " << p;
    EXPECT_TRUE(sb2.Check(false));
    sb2.SetValue(3);  // no list to choose from: the code stays
    EXPECT_EQ(sb2.GetRawCode(), 6);
  }
}

TEST_F(ButtonFunctionTest, DefaultsFollowTheFamilyGivenAtConstruction) {
  const int fields[10] = {FIELD::SB1, FIELD::SB2, FIELD::SB3, FIELD::TBUTTON, FIELD::P1,
                          FIELD::P2,  FIELD::P3,  FIELD::TORVANEX1, FIELD::TORVANEX2, FIELD::TORVANEX3};
  struct CASE {
    int family;
    int codes[10];
  } cases[] = {
      {1, {2, 1, 3, 4, 255, 255, 255, 255, 255, 255}},  {2, {2, 1, 3, 4, 255, 255, 255, 255, 255, 255}},
      {4, {2, 1, 3, 4, 14, 12, 15, 255, 255, 255}},      {8, {2, 3, 4, 1, 5, 6, 255, 255, 255, 255}},
      {16, {2, 1, 3, 4, 255, 255, 255, 0, 0, 0}},        {32, {2, 1, 3, 4, 5, 6, 7, 0, 0, 0}},
      {64, {255, 255, 255, 255, 255, 255, 255, 255, 255, 255}}, {0, {255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
      {5, {255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
  };
  for (const CASE& c : cases) {
    radio_family = c.family;
    for (int b = 0; b < 10; ++b) {
      C_BUTTON_FUNCTION_PARAM item = button(fields[b], c.family);
      EXPECT_EQ(item.GetRawCode(), c.codes[b]) << c.family << " " << b;
      // every default is allowed for its button, and 255 stands exactly where there is no list
      EXPECT_EQ(item.CheckItem(false), 1) << c.family << " " << b;
    }
  }
}

// Lists lie in blocks of ten rows, one block per family in the order 1, 2, 4, 8, 16, 32. Button 3
// of family 8, the fourth block, is row 3 * 10 + 3 = 33; a family without a block gives 255.
TEST_F(ButtonFunctionTest, ListRowsByFamilyBlock) {
  C_BUTTON_FUNCTION_PARAM sb1 = button(FIELD::SB1, 1);
  struct CASE {
    int family, row;
  } cases[] = {{1, 3}, {2, 13}, {4, 23}, {8, 33}, {16, 43}, {32, 53}, {64, 255}, {0, 255}};
  for (const CASE& c : cases) EXPECT_EQ(sb1.ListRow(3, c.family), c.row) << c.family;
}

// The byte is the code, not the position: 10 decodes to position 13 and must be written back as
// 10.
TEST_F(ButtonFunctionTest, TheImageHoldsTheCode) {
  radio_family = 8;
  C_BUTTON_FUNCTION_PARAM sb2 = button(FIELD::SB2, 8);
  const std::uint8_t image[] = {10};  // list F's last code
  C_CURSOR in(image, 1);
  sb2.Decode(in);
  EXPECT_EQ(sb2.GetValue(), 13);
  std::uint8_t out[1] = {0};
  C_CURSOR at(out, 1);
  sb2.Encode(at);
  EXPECT_EQ(out[0], 10);
}

}  // namespace
