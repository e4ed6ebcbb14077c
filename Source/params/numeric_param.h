#pragma once
// Numeric items: a value with limits, a step and the bit mask of its image byte or word.
// C_BYTE_PARAM holds the value in the masked bits of one byte and moves the cursor on only when
// its mask holds bit 0; C_WORD_PARAM holds it in the masked bits of a big-endian word and moves
// the cursor one byte for mask bit 8 and one for mask bit 0, so that items sharing bytes are
// coded high bits first and the item holding bit 0 moves on.

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "params/consistency.h"
#include "params/param.h"
#include "services/cursor.h"

// An initial value that means "start at the minimum".
constexpr int START_AT_MIN = 0x8001;

class C_NUMERIC_PARAM : public C_PARAM {
 public:
  C_NUMERIC_PARAM* AsNumeric() override { return this; }
  // Built inline: a personality holds several hundred of these, and decoding builds them anew.
  C_NUMERIC_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int step, unsigned mask, int initial)
      : C_PARAM(owner, field),
        value_(initial == START_AT_MIN ? min : initial),
        min_(min),
        max_(max),
        step_(step),
        mask_(static_cast<std::uint16_t>(mask)),
        shift_(static_cast<std::uint8_t>(std::countr_zero(mask))) {
    KPV_CHECK(mask != 0 && mask <= 0xFFFFu, "numeric item with a zero mask or one wider than a word");
  }

  int GetValue() const override { return value_; }
  void SetValue(int value) override { value_ = value; }
  int GetMax() const override { return max_; }
  void SetMax(int value) override { max_ = value; }
  bool Check(bool report) override;
  int TestValue(int value, bool report) override;
  void GetRange(int& min, int& max, int& step, bool report) override;
  void SetDefault() override;
  void Clear() override { value_ = 0; }
  void CopyFrom(const C_PARAM& other) override;
  int GetImageSize(bool flag) const override;

  // The stored form, without the class's conversion.
  int Held() const { return value_; }
  void SetHeld(int value) { value_ = value; }
  int Min() const { return min_; }
  int Step() const { return step_; }
  // Whether the value passes this class's own test (the Check of a class that keeps it): within
  // the range and on a step.
  bool HoldsValidValue() const;
  unsigned Mask() const { return mask_; }
  int Shift() const { return shift_; }

 protected:
  // The numeric test against (min, max) and the current range from GetRange, without reporting.
  int NumericStatus(int value, bool report);
  // Reports the status for the item's own field when asked, and answers it.
  int Reported(int status, bool report);

  int value_;
  int min_;
  int max_;
  int step_;
  std::uint16_t mask_;  // within the byte or the big-endian word
  std::uint8_t shift_;
};

// Whether (value - low) is a whole number of steps; step -1 lets every value pass and step 0
// only the low end. Most items step by one, and a validation tests thousands of them: those pass
// without a division.
inline bool on_step(int value, int low, int step) {
  if (step == 1 || step == -1) return true;
  if (step == 0) return value == low;
  return (static_cast<long long>(value) - low) % step == 0;
}

inline bool C_NUMERIC_PARAM::HoldsValidValue() const {
  return value_ >= min_ && value_ <= max_ && on_step(value_, min_, step_);
}

class C_BYTE_PARAM : public C_NUMERIC_PARAM {
 public:
  using C_NUMERIC_PARAM::C_NUMERIC_PARAM;
  void Decode(C_CURSOR& cursor) override { DecodeHeld(cursor); }
  void Encode(C_CURSOR& cursor) override { EncodeHeld(cursor); }
  // The codec of the class, which the records call directly for their items whose class keeps it
  // (most of an image's bytes): the bits of the mask, the cursor moving on behind the byte that
  // holds bit 0.
  void DecodeHeld(C_CURSOR& cursor) {
    if (decode_aborted() || !cursor.Need(1)) return;
    value_ = static_cast<int>((cursor.Peek() & mask_) >> shift_);
    if (mask_ & 1u) cursor.Advance(1);
  }
  void EncodeHeld(C_CURSOR& cursor) {
    if (!cursor.Room(1)) return;
    cursor.Poke(0, Merged(cursor.Peek()));
    if (MovesOn()) cursor.Advance(1);
  }
  // The image byte with the value put in the bits of the mask, and whether the cursor moves on
  // behind it (for a record that writes its plain bytes itself).
  std::uint8_t Merged(unsigned byte) const {
    const unsigned bits = (static_cast<unsigned>(value_) << shift_) & mask_;
    return static_cast<std::uint8_t>((byte & ~static_cast<unsigned>(mask_)) | bits);
  }
  bool MovesOn() const { return (mask_ & 1u) != 0; }
  int GetImageSize(bool) const override { return (mask_ & 1u) ? 1 : 0; }
  int AsInt() const { return GetValue(); }
};

class C_WORD_PARAM : public C_NUMERIC_PARAM {
 public:
  using C_NUMERIC_PARAM::C_NUMERIC_PARAM;
  void Decode(C_CURSOR& cursor) override { DecodeHeld(cursor); }
  void Encode(C_CURSOR& cursor) override { EncodeHeld(cursor); }
  // As C_BYTE_PARAM's, over a big-endian word: the cursor moves on behind each byte that holds bit
  // 0 of the mask's high and low halves.
  void DecodeHeld(C_CURSOR& cursor) {
    if (decode_aborted() || !cursor.Need(2)) return;
    const unsigned w = (static_cast<unsigned>(cursor.Peek(0)) << 8) | cursor.Peek(1);
    value_ = static_cast<int>((w & mask_) >> shift_);
    cursor.Advance(Advance());
  }
  void EncodeHeld(C_CURSOR& cursor) {
    if (!cursor.Room(2)) return;
    unsigned w = (static_cast<unsigned>(cursor.Peek(0)) << 8) | cursor.Peek(1);
    w = (w & ~static_cast<unsigned>(mask_)) | ((static_cast<unsigned>(value_) << shift_) & mask_);
    cursor.Poke(0, static_cast<std::uint8_t>(w >> 8));
    cursor.Poke(1, static_cast<std::uint8_t>(w));
    cursor.Advance(Advance());
  }
  int GetImageSize(bool) const override { return static_cast<int>(Advance()); }

 private:
  // The bytes the cursor moves on: one for each half of the word whose bit 0 the mask holds.
  std::size_t Advance() const { return ((mask_ >> 8) & 1u) + (mask_ & 1u); }
};

// A byte or a word that a record carries without naming it: its whole range, from 0.
inline C_BYTE_PARAM carried_byte(CODEPLUG_CONTEXT* owner) { return C_BYTE_PARAM(owner, NO_FIELD, 0, 255, 1, 0xFF, 0); }
inline C_WORD_PARAM carried_word(CODEPLUG_CONTEXT* owner) {
  return C_WORD_PARAM(owner, NO_FIELD, 0, 0xFFFF, 1, 0xFFFF, 0);
}

// A fixed number of bytes (up to MAX_COUNT), each its own byte item held in the array. The
// array's own value (0..255) is what Check, SetDefault, Clear and TestValue act on; the elements
// are coded and copied.
class C_BYTE_ARRAY_PARAM : public C_NUMERIC_PARAM {
 public:
  static constexpr int MAX_COUNT = 12;

  C_BYTE_ARRAY_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int step, int count);
  C_BYTE_ARRAY_PARAM(const C_BYTE_ARRAY_PARAM& other);
  C_BYTE_ARRAY_PARAM& operator=(const C_BYTE_ARRAY_PARAM& other);

  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  void CopyFrom(const C_PARAM& other) override;
  int GetImageSize(bool) const override { return count_; }
  bool Check(bool) override { return true; }

  int Count() const { return count_; }
  C_BYTE_PARAM& Element(int index);
  const C_BYTE_PARAM& Element(int index) const;

 private:
  template <std::size_t... I>
  static std::array<C_BYTE_PARAM, MAX_COUNT> MakeElements(CODEPLUG_CONTEXT* owner, int field, int min, int max,
                                                         int step, std::index_sequence<I...>) {
    return {((void)I, C_BYTE_PARAM(owner, field, min, max, step, 0xFF, START_AT_MIN))...};
  }

  int count_;
  std::array<C_BYTE_PARAM, MAX_COUNT> elements_;  // the first count_ are the array's
};

// A received-signal level held as its magnitude: the user value is the negated byte.
class C_NEGATED_BYTE_PARAM : public C_BYTE_PARAM {
 public:
  C_NEGATED_BYTE_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int step, unsigned mask, int initial);
  int GetValue() const override { return -value_; }
  void SetValue(int value) override { value_ = -value; }
};

// A value held divided by its step: the user value is the byte times the step.
class C_STEP_SCALED_BYTE_PARAM : public C_BYTE_PARAM {
 public:
  C_STEP_SCALED_BYTE_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int step, unsigned mask);
  int GetValue() const override { return value_ * step_; }
  void SetValue(int value) override { value_ = step_ != 0 ? value / step_ : value; }
};

// FPP and MEP share one byte of the voting record and together may not exceed 10; each reads the
// other count from the trunked working copy of its document.
class C_FPP_MEP_PARAM : public C_BYTE_PARAM {
 public:
  C_FPP_MEP_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int step, unsigned mask, int initial);
  int TestValue(int value, bool report) override;
  void GetRange(int& min, int& max, int& step, bool report) override;

 private:
  int OtherCount() const;
  int budget_ = 10;  // the largest value this count may take, as the last test found it
};

// A group column cell of the control channel list: an index below the number of control-channel
// groups of the trunked working copy.
class C_CONTROL_GROUP_INDEX_PARAM : public C_BYTE_PARAM {
 public:
  C_CONTROL_GROUP_INDEX_PARAM(CODEPLUG_CONTEXT* owner, int min, int max, int step, unsigned mask, int initial);
  int TestValue(int value, bool report) override;
};

