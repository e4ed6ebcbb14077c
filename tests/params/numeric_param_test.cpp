// Numeric items: the byte and word codecs (masks, shared bytes, cursor movement), the numeric
// test, the converted classes, the byte array and FPP/MEP.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "params/numeric_param.h"
#include "params/record_items.h"
#include "params/status.h"
#include "params/string_param.h"
#include "support/codeplug_state.h"
#include "support/scripted_presenter.h"
#include "support/working_copy_stub.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

// These fixtures add nothing to CodeplugStateTest. The separate names only group the tests, so
// that a filter such as ByteParam.* runs the tests of one subject.
class ByteParam : public CodeplugStateTest {};
class WordParam : public CodeplugStateTest {};
class NumericTest : public CodeplugStateTest {};
class ConvertedParam : public CodeplugStateTest {};
class ByteArrayParam : public CodeplugStateTest {};
class FppMepParam : public CodeplugStateTest {};
class ControlGroupIndexParam : public CodeplugStateTest {};
class Cursor : public CodeplugStateTest {};

// The value is the masked bits shifted down by the position of the mask's lowest set bit. For mask
// 0x38 and byte 0xAB, 0xAB & 0x38 is 0x28, and shifted right by 3 that is 5.
TEST_F(ByteParam, DecodesMaskedBitsAndMovesOnlyForBitZero) {
  struct CASE {
    unsigned mask;
    std::uint8_t byte;
    int value;
    // 1 only when the mask includes bit 0. The item holding the lowest bits is therefore the one
    // that moves on to the next byte, and it has to be coded last.
    std::size_t advance;
  };
  const CASE cases[] = {
      {0x38, 0xAB, 5, 0}, {0xFF, 0xAB, 171, 1}, {0x01, 0xAB, 1, 1}, {0x80, 0xAB, 1, 0},
      {0xF0, 0xAB, 10, 0}, {0x0F, 0xAB, 11, 1}, {0x0C, 0xF3, 0, 0}, {0x06, 0x04, 2, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << std::hex << c.mask);
    C_BYTE_PARAM item(nullptr, NO_FIELD, 0, 255, 1, c.mask, START_AT_MIN);
    const BYTES image = {c.byte, 0x5A};
    C_CURSOR cursor(image.data(), image.size());
    item.Decode(cursor);
    EXPECT_EQ(item.GetValue(), c.value);
    EXPECT_EQ(cursor.Position(), c.advance);
    // The size agrees with the cursor movement, so items sharing one byte add up to one byte, not
    // to one byte each.
    EXPECT_EQ(item.GetImageSize(false), static_cast<int>(c.advance));
  }
}

// Encoding clears the masked bits, then merges in the shifted value. For mask 0x38, 0xAB and value
// 2, 0xAB & 0xC7 is 0x83, and 2 << 3 adds 0x10, giving 0x93.
TEST_F(ByteParam, EncodesIntoMaskedBitsKeepingTheOthers) {
  struct CASE {
    unsigned mask;
    std::uint8_t before;
    int value;
    std::uint8_t after;
    std::size_t advance;
  };
  // A value too wide for its mask is cut, not spread into neighbouring bits: 7 under mask 0x03
  // writes 3, while 0x1FF and -1 under mask 0xFF both write 0xFF.
  const CASE cases[] = {
      {0x38, 0xAB, 2, 0x93, 0},   {0xFF, 0x00, 0x1FF, 0xFF, 1}, {0x0C, 0xFF, 0, 0xF3, 0},
      {0x03, 0x00, 7, 0x03, 1},   {0xF0, 0x05, 0xA, 0xA5, 0},   {0x80, 0x7F, 1, 0xFF, 0},
      {0xFF, 0xAA, -1, 0xFF, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << std::hex << c.mask);
    C_BYTE_PARAM item(nullptr, NO_FIELD, 0, 255, 1, c.mask, START_AT_MIN);
    item.SetValue(c.value);
    BYTES image = {c.before, 0x5A};
    C_CURSOR cursor(image.data(), image.size());
    item.Encode(cursor);
    EXPECT_EQ(image[0], c.after);
    // The neighbouring byte must survive even when the value has more than eight bits, as 0x1FF
    // does.
    EXPECT_EQ(image[1], 0x5A);
    EXPECT_EQ(cursor.Position(), c.advance);
  }
}

// The order matters: the item with mask 0x03 comes last because it alone moves the cursor. If it
// were decoded first, the other two would read the 0x00 that follows. 0xB6 splits into 1011, 01
// and 10, that is 0xB, 1 and 2.
TEST_F(ByteParam, ThreeItemsShareOneByte) {
  C_BYTE_PARAM high(nullptr, NO_FIELD, 0, 15, 1, 0xF0, START_AT_MIN);
  C_BYTE_PARAM middle(nullptr, NO_FIELD, 0, 3, 1, 0x0C, START_AT_MIN);
  C_BYTE_PARAM low(nullptr, NO_FIELD, 0, 3, 1, 0x03, START_AT_MIN);
  const BYTES image = {0xB6, 0x00};
  C_CURSOR in(image.data(), image.size());
  high.Decode(in);
  middle.Decode(in);
  low.Decode(in);
  EXPECT_EQ(high.GetValue(), 0xB);
  EXPECT_EQ(middle.GetValue(), 1);
  EXPECT_EQ(low.GetValue(), 2);
  EXPECT_EQ(in.Position(), 1u);

  // Each Encode has to keep what the ones before it wrote: the byte grows from 0xB0 to 0xB4 to
  // 0xB6, and only the last step leaves it.
  BYTES out = {0x00, 0x00};
  C_CURSOR cursor(out.data(), out.size());
  high.Encode(cursor);
  middle.Encode(cursor);
  low.Encode(cursor);
  EXPECT_EQ(out, (BYTES{0xB6, 0x00}));
  EXPECT_EQ(cursor.Position(), 1u);
}

// START_AT_MIN selects the lower limit. Another initial value is taken as given, so an item can
// start outside its own range, and it is left to TestValue or Check to find that out.
TEST_F(ByteParam, StartsAtMinOrAtTheInitialValue) {
  EXPECT_EQ(C_BYTE_PARAM(nullptr, NO_FIELD, 3, 9, 1, 0x38, START_AT_MIN).GetValue(), 3);
  EXPECT_EQ(C_BYTE_PARAM(nullptr, NO_FIELD, 3, 9, 1, 0x38, 7).GetValue(), 7);
  EXPECT_EQ(C_BYTE_PARAM(nullptr, NO_FIELD, 3, 9, 1, 0x38, 0).GetValue(), 0);  // stored unchecked
}

// The item holds the magnitude 94 internally, so AsInt has to go through the same conversion as
// GetValue and not hand out the held number.
TEST_F(ByteParam, AsIntAnswersTheConvertedValue) {
  C_NEGATED_BYTE_PARAM rssi(nullptr, NO_FIELD, -255, 0, 1, 0xFF, -94);
  EXPECT_EQ(rssi.AsInt(), -94);
}

// A zero mask has no lowest set bit to shift by, so construction stops the program. The suite has
// its own name because googletest does not allow TEST and TEST_F under one suite name, and it runs
// suites ending in DeathTest first.
TEST(ByteParamDeathTest, ZeroMaskStopsTheProgram) {
  EXPECT_DEATH(C_BYTE_PARAM(nullptr, NO_FIELD, 0, 1, 1, 0, 0), "zero mask");
}

// The two bytes form a big-endian word that is masked and shifted like a byte. For mask 0xFFF8 and
// bytes 0x12 0x3F, 0x123F & 0xFFF8 is 0x1238, and shifted right by 3 that is 583.
TEST_F(WordParam, DecodesBigEndianMaskedBits) {
  struct CASE {
    unsigned mask;
    std::uint8_t b0, b1;
    int value;
    // One byte for mask bit 8 and one for mask bit 0, the lowest bits of the two bytes. Thus
    // 0xF000 moves 0, 0xFFF8 moves 1 and 0x3FFF moves 2.
    std::size_t advance;
  };
  const CASE cases[] = {
      {0x3FFF, 0x01, 0x02, 258, 2}, {0xF000, 0x10, 0x00, 1, 0},     {0x0F00, 0x1A, 0xBC, 0xA, 1},
      {0xFFF8, 0x12, 0x3F, 583, 1}, {0xFFFF, 0xFF, 0xFE, 65534, 2}, {0x00FF, 0x12, 0x34, 0x34, 1},
      {0x0180, 0x01, 0x80, 3, 1},   {0x8000, 0x80, 0x00, 1, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << std::hex << c.mask);
    C_WORD_PARAM item(nullptr, NO_FIELD, 0, 65535, 1, c.mask, START_AT_MIN);
    const BYTES image = {c.b0, c.b1, 0x77};
    C_CURSOR cursor(image.data(), image.size());
    item.Decode(cursor);
    EXPECT_EQ(item.GetValue(), c.value);
    EXPECT_EQ(cursor.Position(), c.advance);
    EXPECT_EQ(item.GetImageSize(false), static_cast<int>(c.advance));
  }
}

TEST_F(WordParam, EncodesBigEndianKeepingTheOtherBits) {
  struct CASE {
    unsigned mask;
    std::uint8_t b0, b1;
    int value;
    std::uint8_t e0, e1;
    std::size_t advance;
  };
  // In the last row 0x247 << 3 is 0x1238, and the three low bits already in the buffer make it
  // 0x123F. In the 0x3FFF row the value 0xFFFF loses its two top bits, and the 0xC0 already there
  // fills them.
  const CASE cases[] = {
      {0xFFFF, 0x00, 0x00, 0x1234, 0x12, 0x34, 2}, {0xF000, 0x0A, 0xBC, 0x5, 0x5A, 0xBC, 0},
      {0x0FF0, 0xFF, 0xFF, 0, 0xF0, 0x0F, 1},      {0x3FFF, 0xC0, 0x00, 0xFFFF, 0xFF, 0xFF, 2},
      {0xFFF8, 0x00, 0x07, 0x247, 0x12, 0x3F, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << std::hex << c.mask);
    C_WORD_PARAM item(nullptr, NO_FIELD, 0, 65535, 1, c.mask, START_AT_MIN);
    item.SetValue(c.value);
    BYTES image = {c.b0, c.b1, 0x77};
    C_CURSOR cursor(image.data(), image.size());
    item.Encode(cursor);
    // Comparing the whole buffer also shows that the third byte, 0x77, is left alone.
    EXPECT_EQ(image, (BYTES{c.e0, c.e1, 0x77}));
    EXPECT_EQ(cursor.Position(), c.advance);
  }
}

TEST_F(WordParam, TwoWordsOverlapInOneByte) {
  // The first word holds 13 high bits and moves one byte; the second reads the first's low byte
  // as its high byte.
  C_WORD_PARAM first(nullptr, NO_FIELD, 0, 0x1FFF, 1, 0xFFF8, START_AT_MIN);
  // Its word starts at the second byte: 0x3456 & 0x07FF is 0x0456. The byte 0x34 is thus split,
  // its upper five bits belonging to the first item and its lower three to the second.
  C_WORD_PARAM second(nullptr, NO_FIELD, 0, 0x7FF, 1, 0x07FF, START_AT_MIN);
  const BYTES image = {0x12, 0x34, 0x56};
  C_CURSOR in(image.data(), image.size());
  first.Decode(in);
  second.Decode(in);
  EXPECT_EQ(first.GetValue(), 0x1234 >> 3);
  EXPECT_EQ(second.GetValue(), 0x0456);
  EXPECT_EQ(in.Position(), 3u);

  BYTES out(3, 0);
  C_CURSOR cursor(out.data(), out.size());
  // The first item leaves 0x12 0x30 0x00. The second then adds 0x04 to the shared byte and writes
  // 0x56, so it has to merge into that byte and not overwrite it. The cursor moves one byte, then
  // two.
  first.Encode(cursor);
  second.Encode(cursor);
  EXPECT_EQ(out, (BYTES{0x12, 0x34, 0x56}));
  EXPECT_EQ(cursor.Position(), 3u);
}

// A value is valid when it lies within min and max and is a whole number of steps above min. Steps
// count from min, not from zero: in 1..255 by 5, 251 is valid (250 / 5) and 255 is not (254 / 5).
TEST_F(NumericTest, StatusAtRangeEndsStepAndOutside) {
  struct CASE {
    int min, max, step, value, status;
  };
  // The literals stand for the status values: 0 is out of range, 1 is valid, and 4 in the later
  // tables is dependent. The rows with step -1 and step 0 pin down that neither upsets the test; a
  // zero step must not be used as a divisor.
  const CASE cases[] = {
      {0, 255, 1, 0, 1},      {0, 255, 1, 255, 1},    {0, 255, 1, -1, 0},   {0, 255, 1, 256, 0},
      {1, 255, 5, 6, 1},      {1, 255, 5, 5, 0},      {1, 255, 5, 1, 1},    {1, 255, 5, 251, 1},
      {1, 255, 5, 255, 0},    {0, 100, 10, 110, 0},   {0, 100, 10, 100, 1}, {0, 1, -1, 0, 1},
      {0, 1, -1, 1, 1},       {0, 1, -1, 2, 0},       {-255, 0, 1, -255, 1}, {-255, 0, 1, 1, 0},
      {7, 7, 0, 7, 1},        {7, 7, 0, 8, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " step " << c.step << " value " << c.value);
    C_BYTE_PARAM item(nullptr, NO_FIELD, c.min, c.max, c.step, 0xFF, START_AT_MIN);
    EXPECT_EQ(item.TestValue(c.value, false), c.status);
    // SetValue stores without testing, so Check has to reject a bad held value by the same rule
    // TestValue applies to a candidate.
    item.SetValue(c.value);
    EXPECT_EQ(item.Check(false), c.status == STATUS_VALID);
  }
}

// A rule item whose current range is narrower than its limits.
class C_NARROW_PARAM : public C_BYTE_PARAM {
 public:
  // The fixed limits are 0..100 with step 1. The start value of 50 lies inside them but outside
  // the current range that GetRange gives.
  C_NARROW_PARAM() : C_BYTE_PARAM(nullptr, NO_FIELD, 0, 100, 1, 0xFF, 50) {}
  void GetRange(int& min, int& max, int& step, bool report) override {
    min = 10;
    max = 20;
    step = 2;
    last_report = report;
  }
  // Keeps the flag of the latest GetRange call so that a test can see what TestValue passed on.
  bool last_report = false;
};

TEST_F(NumericTest, ValueOutsideTheCurrentRangeIsADependentHit) {
  C_NARROW_PARAM item;
  struct CASE {
    int value, status;
  };
  // The fixed limits decide first, then the current range, then its step. 101 and -1 break the
  // limits and give 0; 30 is within the limits but above 20 and gives 4; 13 is inside 10..20 but
  // off the step from 10 and gives 0. 5 gives 4 although it is off the step too.
  const CASE cases[] = {{5, 4}, {30, 4}, {10, 1}, {12, 1}, {20, 1}, {13, 0}, {101, 0}, {-1, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(item.TestValue(c.value, false), c.status);
  }
  item.TestValue(15, true);
  EXPECT_TRUE(item.last_report);  // the report flag reaches the range
}

// SetDefault asks GetRange and takes 10, not the fixed lower limit of 0. Clear writes 0 without
// regard to the range, so a cleared item may fail its own test.
TEST_F(NumericTest, SetDefaultTakesTheCurrentRangeMinimumAndClearTakesZero) {
  C_NARROW_PARAM item;
  item.SetDefault();
  EXPECT_EQ(item.GetValue(), 10);
  item.Clear();
  EXPECT_EQ(item.GetValue(), 0);
}

// Limits and field stay those of the target. The copied 150 is therefore above the target's
// maximum of 10 until SetMax raises it, and the copy itself does not refuse it.
TEST_F(NumericTest, CopyFromTakesTheValueOnly) {
  C_BYTE_PARAM a(nullptr, NO_FIELD, 0, 10, 1, 0xFF, 3);
  C_BYTE_PARAM b(nullptr, FIELD::FPP, 0, 200, 1, 0xFF, 150);
  a.CopyFrom(b);
  EXPECT_EQ(a.GetValue(), 150);
  EXPECT_EQ(a.GetMax(), 10);
  EXPECT_EQ(a.GetField(), NO_FIELD);
  a.SetMax(200);
  EXPECT_EQ(a.TestValue(150, false), STATUS_VALID);
}

// Copying requires both items to be of the same class; a mismatch stops the program instead of
// leaving the target with a meaningless value.
TEST(NumericTestDeathTest, CopyFromAnotherClassStopsTheProgram) {
  C_BYTE_PARAM a(nullptr, NO_FIELD, 0, 10, 1, 0xFF, 3);
  C_FIXED_STRING_PARAM text(nullptr, NO_FIELD, 4, 0);
  EXPECT_DEATH(a.CopyFrom(text), "another class");
}

// The limits and the values passed in and out are negative, while the held number and the image
// byte are the magnitude: -110 is held and written as 110, and 0x50 is read as -80.
TEST_F(ConvertedParam, NegatedByteHoldsTheMagnitude) {
  C_NEGATED_BYTE_PARAM rssi(nullptr, NO_FIELD, -255, 0, 1, 0xFF, -110);
  EXPECT_EQ(rssi.GetValue(), -110);
  EXPECT_EQ(rssi.Held(), 110);
  EXPECT_EQ(rssi.TestValue(-110, false), STATUS_VALID);
  EXPECT_EQ(rssi.TestValue(5, false), STATUS_OUT_OF_RANGE);

  BYTES out = {0x00};
  C_CURSOR cursor(out.data(), out.size());
  rssi.Encode(cursor);
  EXPECT_EQ(out[0], 110);

  const BYTES in = {0x50};
  C_CURSOR from(in.data(), in.size());
  rssi.Decode(from);
  EXPECT_EQ(rssi.GetValue(), -80);

  rssi.Clear();
  EXPECT_EQ(rssi.GetValue(), 0);
  rssi.SetDefault();
  EXPECT_EQ(rssi.GetValue(), -255);
  EXPECT_EQ(rssi.Held(), 255);
  // START_AT_MIN goes through the negation too, giving the same -255 as SetDefault.
  EXPECT_EQ(C_NEGATED_BYTE_PARAM(nullptr, NO_FIELD, -255, 0, 1, 0xFF, START_AT_MIN).GetValue(), -255);
}

// The held number is the value divided by the step, and GetValue multiplies it back, so a value
// between steps is rounded toward zero: 12 is held as 2 and answers 10.
TEST_F(ConvertedParam, StepScaledByteHoldsTheValueDividedByTheStep) {
  C_STEP_SCALED_BYTE_PARAM five(nullptr, NO_FIELD, 0, 100, 5, 0xFF);
  five.SetValue(12);
  EXPECT_EQ(five.Held(), 2);
  EXPECT_EQ(five.GetValue(), 10);
  five.SetValue(-7);
  EXPECT_EQ(five.Held(), -1);  // truncated toward zero

  C_STEP_SCALED_BYTE_PARAM tl(nullptr, NO_FIELD, 10, 320, 10, 0xFF);
  EXPECT_EQ(tl.GetValue(), 100);  // the minimum is held undivided
  BYTES out = {0x00};
  C_CURSOR cursor(out.data(), out.size());
  tl.Encode(cursor);
  EXPECT_EQ(out[0], 10);
  // The image byte counts steps, which lets one byte carry values above 255: 0x20 is 32, and 32 *
  // 10 is 320.
  const BYTES in = {0x20};
  C_CURSOR from(in.data(), in.size());
  tl.Decode(from);
  EXPECT_EQ(tl.GetValue(), 320);
  EXPECT_EQ(tl.TestValue(320, false), STATUS_VALID);
  // The candidate is tested before the division. If it were divided first, 315 would become 31
  // steps and pass as 310.
  EXPECT_EQ(tl.TestValue(315, false), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(tl.TestValue(330, false), STATUS_OUT_OF_RANGE);
  // SetDefault does divide: 10 / 10 is held as 1 and answers 10, where the freshly constructed
  // item answered 100.
  tl.SetDefault();
  EXPECT_EQ(tl.GetValue(), 10);
}

TEST_F(ByteArrayParam, CodesEveryElementInOrder) {
  C_BYTE_ARRAY_PARAM array(nullptr, NO_FIELD, 0, 200, 1, 3);
  EXPECT_EQ(array.GetImageSize(false), 3);
  // The fourth byte lies beyond the three elements and has to stay unread. 250 exceeds the element
  // maximum of 200 and is decoded all the same.
  const BYTES image = {1, 2, 250, 9};
  C_CURSOR in(image.data(), image.size());
  array.Decode(in);
  EXPECT_EQ(in.Position(), 3u);
  EXPECT_EQ(array.Element(0).GetValue(), 1);
  EXPECT_EQ(array.Element(2).GetValue(), 250);
  EXPECT_TRUE(array.Check(false));  // the elements' range is not the array's test

  // Both calls leave the elements of an array as they are, unlike the same calls on a single item,
  // so the decoded 2 is still there.
  array.SetDefault();
  array.Clear();
  EXPECT_EQ(array.Element(1).GetValue(), 2);

  C_BYTE_ARRAY_PARAM copy(nullptr, NO_FIELD, 0, 200, 1, 3);
  copy.CopyFrom(array);
  BYTES out(4, 0xEE);
  C_CURSOR cursor(out.data(), out.size());
  copy.Encode(cursor);
  EXPECT_EQ(out, (BYTES{1, 2, 250, 0xEE}));
  EXPECT_EQ(cursor.Position(), 3u);
}

// Without an owner there is no other count to look up, so the budget stays at its starting value
// of 10 and only the fixed limits decide.
TEST_F(FppMepParam, BudgetStartsAtTenAndTheSumMayNotPassTen) {
  C_FPP_MEP_PARAM fpp(nullptr, FIELD::FPP, 0, 10, 1, 0x0F, 0);
  int lo = -1, hi = -1, step = -1;
  fpp.GetRange(lo, hi, step, false);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 10);
  EXPECT_EQ(step, 1);
  EXPECT_EQ(fpp.TestValue(11, false), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(fpp.TestValue(-1, false), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(fpp.TestValue(10, false), STATUS_VALID);
  EXPECT_EQ(fpp.TestValue(0, false), STATUS_VALID);
}

// The item with the high bits is decoded first because the 0x0F item moves the cursor. 0x46 gives
// 4 and 6, which together use up the ten.
TEST_F(FppMepParam, FppAndMepShareOneByte) {
  C_FPP_MEP_PARAM mep(nullptr, FIELD::MEP, 0, 10, 1, 0xF0, 0);
  C_FPP_MEP_PARAM fpp(nullptr, FIELD::FPP, 0, 10, 1, 0x0F, 0);
  const BYTES image = {0x46};
  C_CURSOR in(image.data(), image.size());
  mep.Decode(in);
  fpp.Decode(in);
  EXPECT_EQ(mep.GetValue(), 4);
  EXPECT_EQ(fpp.GetValue(), 6);
  EXPECT_EQ(in.Position(), 1u);
}

TEST_F(FppMepParam, EachCountLeavesTheOtherTheRestOfTen) {
  C_WORKING_COPY_STUB working_copy;
  C_FPP_MEP_PARAM fpp(working_copy.Owner(), FIELD::FPP, 0, 10, 1, 0x0F, 0);
  C_FPP_MEP_PARAM mep(working_copy.Owner(), FIELD::MEP, 0, 10, 1, 0xF0, 0);
  // Both items are registered because each finds the other through the working copy, and the test
  // runs in both directions.
  working_copy.Add(FIELD::FPP, fpp);
  working_copy.Add(FIELD::MEP, mep);
  struct CASE {
    int other;    // the count held by the other item
    int value;    // the candidate
    int status;
    int budget;   // the upper limit the range shows afterwards
  };
  // The budget is ten less the other count. With 5 held by the other item, 6 exceeds the remaining
  // 5 and is a dependent hit; with 4 held, 6 just fits. 11 and -1 fail the fixed limits first, so
  // the budget is not worked out again.
  const CASE cases[] = {{5, 6, 4, 5}, {4, 6, 1, 6}, {0, 10, 1, 10}, {10, 0, 1, 0},
                        {10, 1, 4, 0}, {3, 11, 0, -1}, {3, -1, 0, -1}};
  for (C_FPP_MEP_PARAM* item : {&fpp, &mep}) {
    C_FPP_MEP_PARAM* other = item == &fpp ? &mep : &fpp;
    for (const CASE& c : cases) {
      SCOPED_TRACE(testing::Message() << "field " << item->GetField() << " other " << c.other << " value " << c.value);
      int lo = 0, hi = 0, step = 0;
      item->GetRange(lo, hi, step, false);
      // TestValue changes the budget that GetRange shows, and it carries over from case to case.
      // After the case {10, 1} it is 0, and it must still be 0 after 11 is refused, although the
      // other count is 3 by then.
      const int budget_before = hi;
      other->SetValue(c.other);
      EXPECT_EQ(item->TestValue(c.value, false), c.status);
      item->GetRange(lo, hi, step, false);
      EXPECT_EQ(hi, c.budget < 0 ? budget_before : c.budget);  // an out-of-range value leaves it
    }
  }
}

TEST_F(FppMepParam, AReportedBreachNamesTheOtherCount) {
  C_WORKING_COPY_STUB working_copy;
  C_SCRIPTED_PRESENTER presenter;
  C_FIELD_INFO_GUARD fpp_entry(FIELD::FPP), mep_entry(FIELD::MEP);
  fpp_entry->prompt = "Fpp";
  mep_entry->prompt = "Mep";
  C_FPP_MEP_PARAM fpp(working_copy.Owner(), FIELD::FPP, 0, 10, 1, 0x0F, 0);
  C_FPP_MEP_PARAM mep(working_copy.Owner(), FIELD::MEP, 0, 10, 1, 0xF0, 7);
  // Only the other count is registered, as only fpp is tested here. With 7 held there, 3 is the
  // largest count that fits.
  working_copy.Add(FIELD::MEP, mep);
  EXPECT_EQ(fpp.TestValue(4, false), STATUS_DEPENDENT);
  EXPECT_EQ(error_list->Count(), 0);  // a silent test queues nothing
  // The reported breach reaches the presenter as one box, with the prompt of the tested item
  // before that of the other, and leaves nothing behind in the error list.
  EXPECT_EQ(fpp.TestValue(4, true), STATUS_DEPENDENT);
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_EQ(presenter.shown[0].text, "M31 Fpp\n\n\nMep\n");
  EXPECT_EQ(error_list->Count(), 0);
  fpp.SetValue(3);
  EXPECT_TRUE(fpp.Check(false));
  fpp.SetValue(4);
  EXPECT_FALSE(fpp.Check(false));
}

// Indexes count from zero, so 3 groups allow 0 to 2. A larger index within the limits still
// answers valid, but the test itself sets the cell to 0.
TEST_F(ControlGroupIndexParam, AnIndexBeyondTheGroupsFallsBackToTheFirst) {
  C_WORKING_COPY_STUB working_copy;
  C_BYTE_PARAM groups(working_copy.Owner(), NO_FIELD, 1, 16, 1, 0x1F, 3);
  working_copy.Add(WORKING_COPY::CCG_COUNT, groups);
  C_CONTROL_GROUP_INDEX_PARAM cell(working_copy.Owner(), 0, 15, 1, 0xF0, 2);
  struct CASE {
    int value, status, held_after;
  };
  const CASE cases[] = {{2, 1, 2}, {0, 1, 2}, {3, 1, 0}, {15, 1, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.value);
    // The cell is put back to 2 before each case because the test may change it. The candidate 0
    // leaves the 2 in place, which shows that a candidate is not stored.
    cell.SetValue(2);
    EXPECT_EQ(cell.TestValue(c.value, false), c.status);
    EXPECT_EQ(cell.GetValue(), c.held_after);
  }
  EXPECT_EQ(cell.GetField(), NO_FIELD);
  // Check repairs the held value the same way: 9 is beyond the 3 groups, so the cell becomes 0 and
  // the check succeeds.
  cell.SetValue(9);
  EXPECT_TRUE(cell.Check(false));
  EXPECT_EQ(cell.GetValue(), 0);
}

// The class works with a pair of counts, so a field that is neither of the two stops the program
// at construction.
TEST(FppMepParamDeathTest, AnotherFieldStopsTheProgram) {
  EXPECT_DEATH(C_FPP_MEP_PARAM(nullptr, FIELD::MODEL_NUMBER_IDENTIFIER, 0, 10, 1, 0x0F, 0), "FPP/MEP");
}

// The abort flag is shared by the items, not kept in the cursor. Once it is set, a Decode returns
// without reading, and the items after a failed one keep their earlier values.
TEST_F(Cursor, DecodeAbortLeavesEveryItemAndTheCursorAlone) {
  C_BYTE_PARAM byte(nullptr, NO_FIELD, 0, 255, 1, 0xFF, 7);
  C_WORD_PARAM word(nullptr, NO_FIELD, 0, 65535, 1, 0xFFFF, 7);
  C_BYTE_ARRAY_PARAM array(nullptr, NO_FIELD, 0, 255, 1, 2);
  C_FIXED_STRING_PARAM text(nullptr, NO_FIELD, 3, 0);
  text.SetText("abc");
  C_IMAGE_OFFSET_PARAM offset(nullptr, 700);
  C_CHECKSUM8_PARAM checksum(nullptr);
  checksum.SetStored(9);
  const BYTES image(8, 0x11);
  // Starting at 1 tells an unmoved cursor apart from one that was put back to 0.
  C_CURSOR cursor(image.data(), image.size(), 1);
  set_decode_abort();
  byte.Decode(cursor);
  word.Decode(cursor);
  array.Decode(cursor);
  text.Decode(cursor);
  offset.Decode(cursor);
  checksum.DecodeChecksum(0, cursor);
  EXPECT_EQ(cursor.Position(), 1u);
  EXPECT_EQ(byte.GetValue(), 7);
  EXPECT_EQ(word.GetValue(), 7);
  EXPECT_EQ(array.Element(0).GetValue(), 0);
  EXPECT_EQ(text.GetText(), "abc");
  EXPECT_EQ(offset.Held(), 700);
  EXPECT_EQ(checksum.Stored(), 9);
}

TEST_F(Cursor, ReadingPastTheEndAbandonsTheDecode) {
  // The bytes beyond the cursor's length belong to someone else: they are never read.
  const BYTES image = {0x12, 0x34, 0x56};
  C_WORD_PARAM word(nullptr, NO_FIELD, 0, 65535, 1, 0xFFFF, 7);
  // The length is 2 and the start is 1, so one byte is left where the word needs two. The decode
  // has to give up before it stores or moves anything, not after half the word.
  C_CURSOR cursor(image.data(), 2, 1);
  word.Decode(cursor);
  EXPECT_TRUE(decode_aborted());
  EXPECT_FALSE(decode_abort_reason().empty());
  EXPECT_EQ(word.GetValue(), 7);
  EXPECT_EQ(cursor.Position(), 1u);

  // Without this the next Decode would be skipped because of the earlier abort, and the second
  // half would prove nothing. Clearing also empties the reason.
  clear_decode_abort();
  EXPECT_TRUE(decode_abort_reason().empty());
  // The start lies beyond the length. An unsigned 2 - 5 would wrap to a huge number of remaining
  // bytes, so this case needs its own check.
  C_CURSOR beyond(image.data(), 2, 5);
  C_BYTE_PARAM byte(nullptr, NO_FIELD, 0, 255, 1, 0xFF, 7);
  byte.Decode(beyond);
  EXPECT_TRUE(decode_aborted());
  EXPECT_EQ(byte.GetValue(), 7);
}

// Later reports do not replace the reason, so it names the original cause and not a consequence.
TEST_F(Cursor, TheFirstAbortReasonIsKept) {
  set_decode_abort("first");
  set_decode_abort("second");
  EXPECT_EQ(decode_abort_reason(), "first");
}

TEST_F(Cursor, WritingPastTheEndIsDroppedAndMarked) {
  BYTES buffer = {0, 0, 0xEE, 0xEE};
  C_WORD_PARAM word(nullptr, NO_FIELD, 0, 65535, 1, 0xFFFF, 0x1234);
  C_CURSOR cursor(buffer.data(), 3, 2);  // one byte left
  // The word needs two bytes and only one is left. Neither is written, so the last byte within the
  // length keeps its 0xEE instead of taking the 0x12.
  word.Encode(cursor);
  EXPECT_TRUE(encode_overflowed());
  EXPECT_EQ(buffer, (BYTES{0, 0, 0xEE, 0xEE}));

  // Cleared so that the next expectation can only be met by PokeAt.
  clear_encode_overflow();
  C_CURSOR patch(buffer.data(), 3);
  // PokeAt takes an index into the image. Index 3 is the first one outside the length of 3,
  // although the vector itself has a fourth byte.
  patch.PokeAt(3, 0x55);
  EXPECT_TRUE(encode_overflowed());
  EXPECT_EQ(buffer[3], 0xEE);
}

// The cursor is built from const data here. Encoding into it drops the byte and raises the same
// overflow mark as writing past the end.
TEST_F(Cursor, AReadOnlyImageIsNeverWritten) {
  const BYTES image = {0xAB};
  C_BYTE_PARAM byte(nullptr, NO_FIELD, 0, 255, 1, 0xFF, 1);
  C_CURSOR cursor(image.data(), image.size());
  byte.Encode(cursor);
  EXPECT_TRUE(encode_overflowed());
  EXPECT_EQ(image[0], 0xAB);
}

}  // namespace
