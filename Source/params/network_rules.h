#pragma once
// Rule items of a trunked personality's network part (records 0x83, 0x88 and 0x95). Each reads
// the other parameters of its document's trunked working copy: when a value would break a rule
// that involves other fields, the test queues those fields on error_list (only when it reports)
// and answers status 4.

#include "params/converted_param.h"
#include "params/numeric_param.h"

// NETWORK_TYPE: a new type must keep the items whose ranges follow it valid.
class C_NETWORK_TYPE_PARAM : public C_BYTE_PARAM {
 public:
  using C_BYTE_PARAM::C_BYTE_PARAM;
  int TestValue(int value, bool report) override;
};

// Network types whose ranges are defined: 1 selects an item's first range, 0 its second.
constexpr int NETWORK_TYPE_FIRST_RANGE = 1;
constexpr int NETWORK_TYPE_SECOND_RANGE = 0;

// Whether a network type has defined ranges.
bool network_type_defined(int type);
// The range of a two-range item under a network type: type 1 the first range, type 0 the second,
// any other type (no range defined) the widest.
void network_type_range(int type, int min, int max, int lo2, int hi2, int& lo, int& hi);
// Whether column 2 (the identities) of the working copy's access authorisation list still passes,
// asked with the uniqueness tests off; queues the column's field when it does not.
bool access_identities_pass(const CODEPLUG_CONTEXT* owner, bool report);

// NETWORK_OPERATOR_ID_H: the first range under network type 1, the second under type 0. Under any
// other type no range is defined; the widest one is shown and every value tests 4 with
// NETWORK_TYPE named.
class C_NETWORK_TYPE_RANGE_PARAM : public C_TWO_RANGE_BYTE_PARAM {
 public:
  C_NETWORK_TYPE_RANGE_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2, int hi2, int step,
                             unsigned mask);
  void GetRange(int& min, int& max, int& step, bool report) override;
  int TestValue(int value, bool report) override;

 protected:
  // The working copy's network type (type 1 when the document has none).
  int NetworkType() const;
  // The range test shared with the length items: 0, 4 (NETWORK_TYPE queued) or 1.
  int RangeStatus(int value, bool report);
};

// LENGTH_OF_AREA and LENGTH_OF_ZONE: the range follows the network type, and a new length must
// keep the identities of the access authorisation list valid.
class C_AREA_ZONE_LENGTH_PARAM : public C_NETWORK_TYPE_RANGE_PARAM {
 public:
  using C_NETWORK_TYPE_RANGE_PARAM::C_NETWORK_TYPE_RANGE_PARAM;
  int TestValue(int value, bool report) override;
};

// HOME_ZONE: the range follows the type of the home network (from version 6 the row HOME_NETWORK
// of the network list, below version 6 NETWORK_TYPE).
class C_HOME_ZONE_PARAM : public C_TWO_RANGE_WORD_PARAM {
 public:
  using C_TWO_RANGE_WORD_PARAM::C_TWO_RANGE_WORD_PARAM;
  void GetRange(int& min, int& max, int& step, bool report) override;
  int TestValue(int value, bool report) override;

 private:
  // The home network's type, queueing the fields that supplied it.
  int HomeType(bool report) const;
};

// HOME_NETWORK and the NDD_NETWORK cells: from version 6 an index of the network list.
class C_NETWORK_INDEX_PARAM : public C_BYTE_PARAM {
 public:
  C_NETWORK_INDEX_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int step, unsigned mask);
  void GetRange(int& min, int& max, int& step, bool report) override;
  int TestValue(int value, bool report) override;
};

// The channel limits: a limit may not pass its partner limit, and the channels of the control
// channel list must stay valid.
class C_SYSTEM_CHANNEL_PARAM : public C_WORD_PARAM {
 public:
  using C_WORD_PARAM::C_WORD_PARAM;
  int TestValue(int value, bool report) override;

 protected:
  // The fields that supply the lower and the upper limit of the current range.
  virtual int LowerSupplier() const { return NO_FIELD; }
  virtual int UpperSupplier() const { return NO_FIELD; }
  // The partner limit of the working copy, or the fallback when there is none.
  int Partner(int field, int fallback) const;
};

// One limit of a pair: the lower limit reaches up to its partner (PARTNER, the upper limit), the
// upper limit down to its partner (the lower limit); the partner supplies the bound it sets.
template <bool LOWER, int PARTNER>
class C_CHANNEL_LIMIT_PARAM : public C_SYSTEM_CHANNEL_PARAM {
 public:
  using C_SYSTEM_CHANNEL_PARAM::C_SYSTEM_CHANNEL_PARAM;
  void GetRange(int& min, int& max, int& step, bool) override {
    min = LOWER ? min_ : Partner(PARTNER, min_);
    max = LOWER ? Partner(PARTNER, max_) : max_;
    step = step_;
  }

 protected:
  int LowerSupplier() const override { return LOWER ? NO_FIELD : PARTNER; }
  int UpperSupplier() const override { return LOWER ? PARTNER : NO_FIELD; }
};

using C_LOWEST_CHANNEL_NUMBER_PARAM = C_CHANNEL_LIMIT_PARAM<true, FIELD::HIGHEST_CHANNEL_NUMBER>;
using C_HIGHEST_CHANNEL_NUMBER_PARAM = C_CHANNEL_LIMIT_PARAM<false, FIELD::LOWEST_CHANNEL_NUMBER>;
using C_LOWEST_SYSTEM_CHANNEL_PARAM = C_CHANNEL_LIMIT_PARAM<true, FIELD::HIGHEST_SYSTEM_CHANNEL_NO>;
using C_HIGHEST_SYSTEM_CHANNEL_PARAM = C_CHANNEL_LIMIT_PARAM<false, FIELD::LOWEST_SYSTEM_CHANNEL_NO>;

// PREFERENTIAL_HUNT: 1 needs a home control channel, 2 a preferential network entry.
class C_PREFERENTIAL_HUNT_PARAM : public C_BYTE_PARAM {
 public:
  C_PREFERENTIAL_HUNT_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int step, unsigned mask);
  int TestValue(int value, bool report) override;
};

// A one-bit value held inverted: the image bit is 1 when the value is 0. Like every item, the
// constructor stores its starting value (the range minimum) as the held form.
class C_INVERTED_BIT_PARAM : public C_BYTE_PARAM {
 public:
  C_INVERTED_BIT_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int step, unsigned mask);
  int GetValue() const override { return value_ ^ 1; }
  void SetValue(int value) override { value_ = value ^ 1; }
};
