#pragma once
// The conventional channels of a document that lie outside a model's band: a channel's receive
// frequency outside the model's receive range, or its transmit frequency outside its transmit
// range. The form that edits the model number tells the dealer of them when the model changes to
// one of another band.

#include <cstddef>
#include <vector>

class C_CODEPLUG;
struct MODEL_INFO;

struct CHANNEL_OUTSIDE_BAND {
  int personality = 0;  // from 1
  int channel = 0;      // the channel's number
  long long receive = 0, transmit = 0;  // Hz
};

// The channels outside the band: the first of them, in personality and channel order, and how
// many there are in all.
struct CHANNELS_OUTSIDE_BAND {
  std::vector<CHANNEL_OUTSIDE_BAND> first;
  std::size_t count = 0;
};

// The channels outside the band, the first `most` of them listed.
CHANNELS_OUTSIDE_BAND channels_outside_band(const C_CODEPLUG& document, const MODEL_INFO& model, std::size_t most);
