#pragma once
// Items whose user value differs from what the image holds, or whose valid values are not one
// range: frequencies, conventional channel frequencies counted from the band base, converted
// bytes and words, the prefix that follows the dialling plan, and items with two to four ranges.

#include <optional>
#include <string>

#include "params/numeric_param.h"

class C_CONVENTIONAL_PERSONALITIES_TABLE;

// A frequency in Hz, four bytes big-endian in the image, on a 1250 Hz grid.
class C_FREQUENCY_PARAM : public C_NUMERIC_PARAM {
 public:
  static constexpr int GRID = 1250;
  static constexpr int HIGHEST = 1000000000;

  C_FREQUENCY_PARAM(CODEPLUG_CONTEXT* owner, int field, int direction);
  void SetValue(int value) override;
  int TestValue(int value, bool report) override;
  void GetRange(int& min, int& max, int& step, bool report) override;
  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int GetImageSize(bool) const override { return 4; }
  int Direction() const { return direction_; }

 private:
  int direction_;  // 0 receive, 1 transmit
};

// A frequency in MHz as the program shows it: "403.01250", "-0.00125"; five decimals, and the sixth
// only when a value has single hertz (see forms/frequency_text.h). Written without the C library,
// whose decimal sign would follow the locale.
std::string frequency_text(long long hertz);

// The band base frequency of a document in Hz: its radio header's band base (units of 50,000 Hz).
long long band_base_frequency(const CODEPLUG_CONTEXT* owner);

// A conventional channel as the data hold it: a count of spacings above the band base, and the
// code of the spacing (see channel_spacing).
struct COUNTED_CHANNEL {
  long long count = 0;
  int code = 1;
};

// The receive or transmit frequency of a conventional channel: no image bytes of its own; the
// frequency is the band base plus a channel count times a spacing (codes 0, 1, 2: 5000, 6250,
// 7500 Hz), held in two other columns of the same table row. The item reads and writes those
// cells through the table's stored-cell operations.
class C_CHANNEL_FREQUENCY_PARAM : public C_NUMERIC_PARAM {
 public:
  static constexpr int LOWEST = 66000000;
  static constexpr int HIGHEST = 870000000;

  C_CHANNEL_FREQUENCY_PARAM(CODEPLUG_CONTEXT* owner, int field, int direction, int count_column, int spacing_column,
                            C_CONVENTIONAL_PERSONALITIES_TABLE* table);

  // The frequency of a row; false when the row's spacing code names no spacing.
  bool GetCellFrequency(long long& frequency, int row) const;
  // Stores the channel nearest a frequency (one on a grid exactly) in the row's count and spacing.
  // A frequency no count reaches keeps the count of the multiple nearest it, which the count cell
  // refuses: the list's check then fails the channel (an older file's channel of another band).
  void SetCellFrequency(long long frequency, int row);
  // Stores the lowest channel inside the item's range (see lowest_channel) in the row's count and
  // spacing; the row keeps its cells when the range has none.
  void SetCellLowest(int row);
  // Whether a channel lies inside the item's range; when none does and `report`, says so: no
  // channel can be added (393).
  bool RangeHoldsChannel(bool report);
  // Says that a frequency no count reaches is not allowed, naming the item's field (392).
  void ReportBeyondCounts() const;
  int TestValue(int value, bool report) override;
  void GetRange(int& min, int& max, int& step, bool report) override;
  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  int GetImageSize(bool) const override;
  int Direction() const { return direction_; }

 private:
  bool ModelValid() const;
  // The lowest channel inside the item's range, which it gives in low and high.
  std::optional<COUNTED_CHANNEL> LowestChannel(int& low, int& high);
  void StoreChannel(const COUNTED_CHANNEL& channel, int row);
  int direction_;
  int count_column_;
  int spacing_column_;
  C_CONVENTIONAL_PERSONALITIES_TABLE* table_;
};

// The spacing in Hz of a spacing code (0: 5000, 1: 6250, 2: 7500); 0 for any other code.
int channel_spacing(int code);

// The highest channel count a channel's count cell holds: a channel lies at most that many
// spacings above the band base.
constexpr int HIGHEST_CHANNEL_COUNT = 65535;

// The channel nearest a frequency, from its distance to the band base: for each spacing the
// multiple of it nearest the distance (halves upward) among the counts 0 to HIGHEST_CHANNEL_COUNT,
// and of those the one nearest the frequency, 5000 Hz before 6250 and 6250 before 7500 when they
// are as near; the base itself is channel 0 of 6.25 kHz. On the grid when the channel is the
// frequency itself; beyond the counts when a multiple of a spacing outside them lies nearer (a
// frequency below the base, or too far above it, has no channel of its own): count and code are
// then that multiple's, the nearest of every spacing, which no count cell holds.
struct NEAREST_CHANNEL : COUNTED_CHANNEL {
  bool on_grid = true;
  bool beyond_counts = false;
};
NEAREST_CHANNEL nearest_channel(long long distance);

// The lowest channel inside a range of distances from the band base, low to high: for each spacing
// the lowest multiple of it from low on among the counts 0 to HIGHEST_CHANNEL_COUNT, and of those
// the lowest that is not above high, 5000 Hz before 6250 and 6250 before 7500 when they are as
// low. None when the range lies below the base, further above it than the counts reach, or
// between two channels.
std::optional<COUNTED_CHANNEL> lowest_channel(long long low, long long high);

// NDD priority: stored 11 - value.
class C_NDD_PRIORITY_PARAM : public C_BYTE_PARAM {
 public:
  using C_BYTE_PARAM::C_BYTE_PARAM;
  int GetValue() const override { return 11 - value_; }
  void SetValue(int value) override { value_ = 11 - value; }
};

// A signed value held as sign and magnitude (bit 7 the sign).
class C_SIGN_MAGNITUDE_PARAM : public C_BYTE_PARAM {
 public:
  using C_BYTE_PARAM::C_BYTE_PARAM;
  int GetValue() const override { return (value_ & 0x80) ? -(value_ & 0x7F) : value_; }
  void SetValue(int value) override { value_ = value >= 0 ? value : ((-value) | 0x80); }
};

// The base ident of a five-digit lookup row: stored 2v - 4000.
class C_BASE_IDENT_PARAM : public C_WORD_PARAM {
 public:
  using C_WORD_PARAM::C_WORD_PARAM;
  int GetValue() const override { return value_ / 2 + 2000; }
  void SetValue(int value) override { value_ = 2 * value - 4000; }
};

// A power level 1..25 stored as 20 times its square root.
class C_SQRT_BYTE_PARAM : public C_BYTE_PARAM {
 public:
  using C_BYTE_PARAM::C_BYTE_PARAM;
  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
};

// A numeric item with further ranges besides min..max.
class C_MULTI_RANGE_ITEM {
 public:
  struct RANGE {
    int lo, hi;
  };
  // Whether the value lies in any of the item's ranges.
  static bool InAny(int value, std::initializer_list<RANGE> ranges);
};

// Two ranges, in a byte or a word: a value of the current range or of the second range passes on
// its step. The item starts at its minimum.
template <class BASE>
class C_TWO_RANGE_PARAM : public BASE {
 public:
  C_TWO_RANGE_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2, int hi2, int step, unsigned mask);
  int TestValue(int value, bool report) override;

 protected:
  int lo2_, hi2_;
};

extern template class C_TWO_RANGE_PARAM<C_BYTE_PARAM>;
extern template class C_TWO_RANGE_PARAM<C_WORD_PARAM>;
using C_TWO_RANGE_BYTE_PARAM = C_TWO_RANGE_PARAM<C_BYTE_PARAM>;
using C_TWO_RANGE_WORD_PARAM = C_TWO_RANGE_PARAM<C_WORD_PARAM>;

class C_THREE_RANGE_BYTE_PARAM : public C_BYTE_PARAM {
 public:
  C_THREE_RANGE_BYTE_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2, int hi2, int lo3, int hi3,
                           int step, unsigned mask);
  int TestValue(int value, bool report) override;

 protected:
  int lo2_, hi2_, lo3_, hi3_;
};

class C_FOUR_RANGE_WORD_PARAM : public C_WORD_PARAM {
 public:
  C_FOUR_RANGE_WORD_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2, int hi2, int lo3, int hi3,
                          int lo4, int hi4, int step, unsigned mask, int initial);
  int TestValue(int value, bool report) override;

 protected:
  int lo2_, hi2_, lo3_, hi3_, lo4_, hi4_;
};

// The prefix whose range follows the dialling plan: stored 0..127; with plan 6 the user value is
// the stored value, with any other plan the stored value + 200.
class C_OWN_PREFIX_PARAM : public C_BYTE_PARAM {
 public:
  C_OWN_PREFIX_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2, int hi2, int step, unsigned mask,
                     int initial);
  int GetValue() const override;
  void SetValue(int value) override;
  void GetRange(int& min, int& max, int& step, bool report) override;
  int TestValue(int value, bool report) override;

 private:
  int Plan() const;
  int lo2_, hi2_;
};

// The current NETWORK_DIALLING_PLAN of a document's trunked working copy (0 when there is none).
int dialling_plan(const CODEPLUG_CONTEXT* owner);
