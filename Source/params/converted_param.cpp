/*
 * Converts items between the value shown and the value stored: frequencies, square-root power
 * levels, items valid in several ranges and a prefix that depends on the dialling plan. A channel
 * frequency is kept in the table's cells; setting one takes its distance from the band base, finds
 * the nearest channel and writes count and spacing code, and reading reverses that. The header's
 * band base must therefore be in place first, since the same count means another frequency under
 * another base. Tests of a range that can change first refuse what lies outside fixed limits, then
 * ask GetRange what currently applies.
 */
#include "params/converted_param.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "params/consistency.h"
#include "params/conventional_personalities_table.h"
#include "params/status.h"
#include "params/working_copy.h"
#include "records/codeplug_context.h"
#include "records/model_table.h"
#include "records/radio_header.h"
#include "services/message_numbers.h"

namespace {
bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

constexpr unsigned long long HERTZ_PER_MHZ = 1000000;
}  // namespace

bool C_MULTI_RANGE_ITEM::InAny(int value, std::initializer_list<RANGE> ranges) {
  for (const RANGE& r : ranges) {
    if (in(value, r.lo, r.hi)) return true;
  }
  return false;
}

// --- frequencies --------------------------------------------------------------------------------

C_FREQUENCY_PARAM::C_FREQUENCY_PARAM(CODEPLUG_CONTEXT* owner, int field, int direction)
    : C_NUMERIC_PARAM(owner, field, 0, 255, 1, 0xFF, 403000000), direction_(direction) {}

void C_FREQUENCY_PARAM::SetValue(int value) {
  value_ = static_cast<int>((static_cast<long long>(value) + GRID / 2) / GRID * GRID);
}

int C_FREQUENCY_PARAM::TestValue(int value, bool report) {
  int status = STATUS_VALID;
  if (value < 0 || value > HIGHEST) {
    status = STATUS_OUT_OF_RANGE;
  } else if (value % GRID != 0) {
    status = STATUS_OFF_STEP;
  }
  return Reported(status, report);
}

void C_FREQUENCY_PARAM::GetRange(int& min, int& max, int& step, bool) {
  min = 0;
  max = HIGHEST;
  step = GRID;
}

void C_FREQUENCY_PARAM::Decode(C_CURSOR& cursor) {
  if (decode_aborted() || !cursor.Need(4)) return;
  const std::uint32_t v = (static_cast<std::uint32_t>(cursor.Peek(0)) << 24) |
                          (static_cast<std::uint32_t>(cursor.Peek(1)) << 16) |
                          (static_cast<std::uint32_t>(cursor.Peek(2)) << 8) | cursor.Peek(3);
  // Taken as stored, without the rounding of SetValue, so a value off the grid survives decoding
  // and TestValue can find it.
  value_ = static_cast<int>(v);
  cursor.Advance(4);
}

void C_FREQUENCY_PARAM::Encode(C_CURSOR& cursor) {
  if (!cursor.Room(4)) return;
  const auto v = static_cast<std::uint32_t>(value_);
  cursor.Poke(0, static_cast<std::uint8_t>(v >> 24));
  cursor.Poke(1, static_cast<std::uint8_t>(v >> 16));
  cursor.Poke(2, static_cast<std::uint8_t>(v >> 8));
  cursor.Poke(3, static_cast<std::uint8_t>(v));
  cursor.Advance(4);
}

std::string frequency_text(long long hertz) {
  const unsigned long long magnitude =
      hertz < 0 ? 0ull - static_cast<unsigned long long>(hertz) : static_cast<unsigned long long>(hertz);
  std::string text = hertz < 0 ? "-" : "";
  // For 403012500 the megahertz are 403 and the rest is 12500; adding 1000000 and dropping the
  // leading 1 keeps the zero in front, 012500, and the text ends as 403.01250.
  text += std::to_string(magnitude / HERTZ_PER_MHZ);
  // The six decimals of the hertz, the last left out when it is 0.
  std::string decimals = std::to_string(magnitude % HERTZ_PER_MHZ + HERTZ_PER_MHZ).substr(1);
  if (decimals.back() == '0') decimals.pop_back();
  return text + '.' + decimals;
}

long long band_base_frequency(const CODEPLUG_CONTEXT* owner) {
  return owner && owner->header ? owner->header->BandBaseFrequency() : 0;
}

// The codes must run from 0 without a gap, and an unknown code must give 0: the searches below
// count upwards and stop at the first 0.
int channel_spacing(int code) {
  switch (code) {
    case 0:
      return 5000;
    case 1:
      return 6250;
    case 2:
      return 7500;
    default:
      return 0;
  }
}

// Tries every spacing and keeps two candidates, the nearest channel a count cell can hold and the
// nearest multiple of any size. For a distance of 12500, spacing 5000 gives 15000, 6250 gives
// exactly 12500 and 7500 gives 15000, so the result is count 2 with code 1, on the grid. Equal
// distances keep the lower code, as a later one must be strictly nearer.
NEAREST_CHANNEL nearest_channel(long long distance) {
  NEAREST_CHANNEL channel;
  if (distance == 0) return channel;
  const auto off = [distance](long long n, long long s) { return n * s > distance ? n * s - distance : distance - n * s; };
  long long nearest = -1;
  NEAREST_CHANNEL uncounted;  // the multiple nearest of all, whatever its count
  long long nearest_uncounted = -1;
  for (int c = 0; channel_spacing(c) != 0; ++c) {
    const long long s = channel_spacing(c);
    const long long shifted = distance + s / 2;
    // Division truncates toward zero, so a negative remainder takes one more off. For -6000 at
    // 5000 the shifted value is -3500, whose quotient 0 becomes -1, and -5000 is indeed the
    // nearest multiple.
    const long long n = shifted / s - (shifted % s < 0 ? 1 : 0);  // rounded toward minus infinity
    const long long counted = std::clamp<long long>(n, 0, HIGHEST_CHANNEL_COUNT);
    if (nearest_uncounted < 0 || off(n, s) < nearest_uncounted) {
      nearest_uncounted = off(n, s);
      uncounted.count = n;
      uncounted.code = c;
    }
    if (nearest < 0 || off(counted, s) < nearest) {
      nearest = off(counted, s);
      channel.count = counted;
      channel.code = c;
    }
  }
  // An unstorable multiple is returned just when it is strictly nearer, so that its count later
  // fails the cell's check. For -6000 that is count -1 at 6250, 250 off against 6000 for count 0;
  // for -2000 count 0 is nearest anyway and is accepted.
  if (nearest > nearest_uncounted) {
    uncounted.on_grid = nearest_uncounted == 0;
    uncounted.beyond_counts = true;
    return uncounted;
  }
  channel.on_grid = nearest == 0;
  return channel;
}

std::optional<COUNTED_CHANNEL> lowest_channel(long long low, long long high) {
  std::optional<COUNTED_CHANNEL> lowest;
  long long lowest_distance = 0;
  for (int c = 0; channel_spacing(c) != 0; ++c) {
    const long long s = channel_spacing(c);
    // Rounds up, so the channel is not below low. Between 12000 and 14000, spacing 6250 gives
    // count 2 at 12500, while 5000 and 7500 both reach 15000 and are passed over.
    const long long n = low <= 0 ? 0 : (low + s - 1) / s;  // the first multiple from low on
    if (n > HIGHEST_CHANNEL_COUNT || n * s > high) continue;
    if (!lowest || n * s < lowest_distance) {
      lowest = COUNTED_CHANNEL{n, c};
      lowest_distance = n * s;
    }
  }
  return lowest;
}

C_CHANNEL_FREQUENCY_PARAM::C_CHANNEL_FREQUENCY_PARAM(CODEPLUG_CONTEXT* owner, int field, int direction,
                                                     int count_column, int spacing_column,
                                                     C_CONVENTIONAL_PERSONALITIES_TABLE* table)
    : C_NUMERIC_PARAM(owner, field, 0, 255, 1, 0xFF, 0),
      direction_(direction),
      count_column_(count_column),
      spacing_column_(spacing_column),
      table_(table) {}

bool C_CHANNEL_FREQUENCY_PARAM::GetCellFrequency(long long& frequency, int row) const {
  const long long base = band_base_frequency(owner_);
  frequency = base;
  if (!table_) return false;
  const int count = table_->GetCellValueByFamily(row, count_column_);
  const int spacing = channel_spacing(table_->GetCellValueByFamily(row, spacing_column_));
  if (spacing == 0) return false;  // a spacing code the radio does not define: shown at the base
  // With a base of 403000000, count 200 and code 1 give 200 * 6250 = 1250000 and so 404250000. The
  // count is widened first because a count beyond the cell's range may be as large as an int.
  frequency = base + static_cast<long long>(count) * spacing;
  return true;
}

void C_CHANNEL_FREQUENCY_PARAM::SetCellFrequency(long long frequency, int row) {
  StoreChannel(nearest_channel(frequency - band_base_frequency(owner_)), row);
}

void C_CHANNEL_FREQUENCY_PARAM::StoreChannel(const COUNTED_CHANNEL& channel, int row) {
  if (!table_) return;
  // A count the cell cannot hold stays one it cannot hold, as far as the cell's int value reaches.
  const long long count =
      std::clamp<long long>(channel.count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  table_->SetCellValueByFamily(static_cast<int>(count), row, count_column_);
  table_->SetCellValueByFamily(channel.code, row, spacing_column_);
}

std::optional<COUNTED_CHANNEL> C_CHANNEL_FREQUENCY_PARAM::LowestChannel(int& low, int& high) {
  int step = -1;
  low = LOWEST;
  high = HIGHEST;
  GetRange(low, high, step, false);
  const long long base = band_base_frequency(owner_);
  return lowest_channel(low - base, high - base);
}

void C_CHANNEL_FREQUENCY_PARAM::SetCellLowest(int row) {
  int low = 0, high = 0;
  if (const std::optional<COUNTED_CHANNEL> channel = LowestChannel(low, high)) StoreChannel(*channel, row);
}

bool C_CHANNEL_FREQUENCY_PARAM::RangeHoldsChannel(bool report) {
  int low = 0, high = 0;
  if (LowestChannel(low, high)) return true;
  if (report) {
    report_field_refusal(GetField(), MSG_NO_CHANNEL_IN_RANGE,
                         {frequency_text(low), frequency_text(high), frequency_text(band_base_frequency(owner_)),
                          HIGHEST_CHANNEL_COUNT});
  }
  return false;
}

void C_CHANNEL_FREQUENCY_PARAM::ReportBeyondCounts() const {
  report_field_refusal(GetField(), MSG_CHANNEL_BEYOND_BAND_BASE,
                       {frequency_text(band_base_frequency(owner_)), HIGHEST_CHANNEL_COUNT});
}

bool C_CHANNEL_FREQUENCY_PARAM::ModelValid() const {
  return owner_ && owner_->header && owner_->header->model_number.Check(false);
}

void C_CHANNEL_FREQUENCY_PARAM::GetRange(int& min, int& max, int& step, bool report) {
  // No single step describes the channels, as three spacings overlap, so TestValue asks
  // nearest_channel about the grid instead.
  step = -1;
  if (ModelValid()) {
    if (error_list) error_list->Add(owner_->header->model_number.GetField(), report, -1, -1);
    const MODEL_INFO& model = model_info_find(owner_->header->ModelNumber());
    min = direction_ == 1 ? model.tx_low : model.rx_low;
    max = direction_ == 1 ? model.tx_high : model.rx_high;
  } else {
    min = LOWEST;
    max = HIGHEST;
  }
}

int C_CHANNEL_FREQUENCY_PARAM::TestValue(int value, bool report) {
  int status = STATUS_VALID;
  if (value < LOWEST || value > HIGHEST) {
    status = STATUS_OUT_OF_RANGE;
  } else {
    int lo = LOWEST, hi = HIGHEST, step = -1;
    GetRange(lo, hi, step, report);
    const long long base = band_base_frequency(owner_);
    const NEAREST_CHANNEL channel = nearest_channel(value - base);
    // A value inside the fixed limits but outside the model's band is dependent, not out of range,
    // because the band comes from the model number.
    if (value < lo || value > hi) {
      status = STATUS_DEPENDENT;
    } else if (channel.beyond_counts) {
      // The model's band may reach where the data's channels cannot: the band base stays.
      if (report) ReportBeyondCounts();
      // The refusal has already been reported in detail, so this return skips the report made
      // through Reported.
      return STATUS_OUT_OF_RANGE;
    } else if (ModelValid() && !channel.on_grid) {
      // With a base of 403000000, 403013000 lies 500 from its nearest channel and is off step.
      // Without a valid model such a value passes, and storing it rounds it.
      status = STATUS_OFF_STEP;
    }
  }
  return Reported(status, report);
}

// The stored bytes belong to the count and spacing cells, which the table codes in its rows; this
// item adds none, hence the image size of 0.
void C_CHANNEL_FREQUENCY_PARAM::Decode(C_CURSOR&) { KPV_UNREACHABLE("channel frequency decoded on its own"); }
void C_CHANNEL_FREQUENCY_PARAM::Encode(C_CURSOR&) { KPV_UNREACHABLE("channel frequency encoded on its own"); }
int C_CHANNEL_FREQUENCY_PARAM::GetImageSize(bool) const { return 0; }

// --- square-root power levels ---------------------------------------------------------------------

void C_SQRT_BYTE_PARAM::Decode(C_CURSOR& cursor) {
  if (decode_aborted() || !cursor.Need(1)) return;
  const unsigned s = (cursor.Peek() & mask_) >> shift_;
  if (s <= 20) {
    value_ = 1;
  } else if (s > 100) {
    value_ = 25;
  } else {
    float x = static_cast<float>(s) / 20.0f;
    x = x * x;
    const int t = static_cast<int>(x);
    value_ = t + ((x - static_cast<float>(t)) >= 0.5f ? 1 : 0);
  }
  // The cursor moves on only with an item that holds bit 0, so that items sharing the byte can
  // each read their bits.
  if (mask_ & 1u) cursor.Advance(1);
}

void C_SQRT_BYTE_PARAM::Encode(C_CURSOR& cursor) {
  const double y = 20.0 * std::sqrt(static_cast<double>(value_ < 0 ? 0 : value_));
  const int s = static_cast<int>(y) + ((y - static_cast<int>(y)) >= 0.5 ? 1 : 0);
  const int held = value_;
  // The base class encodes value_, so the root stands in for the duration of the call and the
  // item's own value is put back after it. A value of 10 goes out as 63.
  value_ = s;
  C_BYTE_PARAM::Encode(cursor);
  value_ = held;
}

// --- multi-range items ----------------------------------------------------------------------------

template <class BASE>
C_TWO_RANGE_PARAM<BASE>::C_TWO_RANGE_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2, int hi2,
                                           int step, unsigned mask)
    : BASE(owner, field, min, max, step, mask, START_AT_MIN), lo2_(lo2), hi2_(hi2) {}

template <class BASE>
int C_TWO_RANGE_PARAM<BASE>::TestValue(int value, bool report) {
  int status = STATUS_DEPENDENT;
  if (!in(value, this->min_, this->max_) && !in(value, lo2_, hi2_)) {
    status = STATUS_OUT_OF_RANGE;
  } else {
    int lo = this->min_, hi = this->max_, step = this->step_;
    this->GetRange(lo, hi, step, report);
    // The first range is whatever GetRange gives now, while the second stays open as constructed.
    // Each is stepped from its own lower end, so the two need not share a grid.
    if ((in(value, lo, hi) && on_step(value, lo, step)) || (in(value, lo2_, hi2_) && on_step(value, lo2_, step))) {
      status = STATUS_VALID;
    }
  }
  return this->Reported(status, report);
}

// The member bodies are in this source file, so a further base class needs its own line here to
// link.
template class C_TWO_RANGE_PARAM<C_BYTE_PARAM>;
template class C_TWO_RANGE_PARAM<C_WORD_PARAM>;

namespace {

// Further ranges only admit the value: the current range decides.
int current_range_status(C_NUMERIC_PARAM& item, int value, bool admitted, bool report) {
  if (!admitted) return STATUS_OUT_OF_RANGE;
  // A value admitted by one of the fixed ranges but outside what GetRange gives now is dependent,
  // unlike in C_TWO_RANGE_PARAM, where the second range is enough.
  int lo = 0, hi = 0, step = item.Step();
  item.GetRange(lo, hi, step, report);
  return (in(value, lo, hi) && on_step(value, lo, step)) ? STATUS_VALID : STATUS_DEPENDENT;
}

}  // namespace

C_THREE_RANGE_BYTE_PARAM::C_THREE_RANGE_BYTE_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2,
                                                   int hi2, int lo3, int hi3, int step, unsigned mask)
    : C_BYTE_PARAM(owner, field, min, max, step, mask, START_AT_MIN), lo2_(lo2), hi2_(hi2), lo3_(lo3), hi3_(hi3) {}

int C_THREE_RANGE_BYTE_PARAM::TestValue(int value, bool report) {
  const bool admitted = C_MULTI_RANGE_ITEM::InAny(value, {{min_, max_}, {lo2_, hi2_}, {lo3_, hi3_}});
  return Reported(current_range_status(*this, value, admitted, report), report);
}

C_FOUR_RANGE_WORD_PARAM::C_FOUR_RANGE_WORD_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2,
                                                 int hi2, int lo3, int hi3, int lo4, int hi4, int step,
                                                 unsigned mask, int initial)
    : C_WORD_PARAM(owner, field, min, max, step, mask, initial),
      lo2_(lo2),
      hi2_(hi2),
      lo3_(lo3),
      hi3_(hi3),
      lo4_(lo4),
      hi4_(hi4) {}

int C_FOUR_RANGE_WORD_PARAM::TestValue(int value, bool report) {
  const bool admitted =
      C_MULTI_RANGE_ITEM::InAny(value, {{min_, max_}, {lo2_, hi2_}, {lo3_, hi3_}, {lo4_, hi4_}});
  return Reported(current_range_status(*this, value, admitted, report), report);
}

// --- the prefix of the dialling plan ------------------------------------------------------------

int dialling_plan(const CODEPLUG_CONTEXT* owner) {
  const C_PARAM* plan = trunked_item(owner, FIELD::NETWORK_DIALLING_PLAN);
  // Without a plan item the answer is 0, which the prefix item treats like any plan other than 6.
  return plan ? plan->GetValue() : 0;
}

C_OWN_PREFIX_PARAM::C_OWN_PREFIX_PARAM(CODEPLUG_CONTEXT* owner, int field, int min, int max, int lo2, int hi2,
                                       int step, unsigned mask, int initial)
    : C_BYTE_PARAM(owner, field, min, max, step, mask, initial), lo2_(lo2), hi2_(hi2) {}

int C_OWN_PREFIX_PARAM::Plan() const { return dialling_plan(owner_); }

// Under plans other than 6 a stored 12 is shown as 212, and a stored value from 200 on is shown
// unchanged.
int C_OWN_PREFIX_PARAM::GetValue() const { return (Plan() != 6 && value_ < 200) ? value_ + 200 : value_; }

// Takes the shown value, so 212 is stored as 12 unless the plan is 6. The plan must be set before
// the prefix, since a stored 12 reads as 12 under plan 6 and as 212 otherwise.
void C_OWN_PREFIX_PARAM::SetValue(int value) { value_ = Plan() == 6 ? value : value - 200; }

void C_OWN_PREFIX_PARAM::GetRange(int& min, int& max, int& step, bool) {
  if (Plan() == 6) {
    min = lo2_;
    max = hi2_;
  } else {
    min = min_;
    max = max_;
  }
  step = step_;
}

int C_OWN_PREFIX_PARAM::TestValue(int value, bool report) {
  int status;
  if (!in(value, min_, max_) && !in(value, lo2_, hi2_)) {
    status = STATUS_OUT_OF_RANGE;
  } else {
    int lo = 0, hi = 0, step = step_;
    GetRange(lo, hi, step, report);
    if (!in(value, lo, hi)) {
      // The value fits the range of the other kind of plan, so the plan is noted as what the
      // refusal depends on.
      if (error_list) error_list->Add(FIELD::NETWORK_DIALLING_PLAN, report, -1, -1);
      status = STATUS_DEPENDENT;
    } else {
      status = on_step(value, lo, step) ? STATUS_VALID : STATUS_OUT_OF_RANGE;
    }
  }
  return Reported(status, report);
}
