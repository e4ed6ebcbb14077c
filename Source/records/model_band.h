#pragma once
// The conventional channels of a document that lie outside a model's band: a channel's receive
// frequency outside the model's receive range, or its transmit frequency outside its transmit
// range. The forms tell the dealer of them when the model number changes to a model of another band.

#include <string>

class C_CODEPLUG;
struct MODEL_INFO;

// One line a channel outside the band (message 390: its personality, channel number and both
// frequencies), in personality and channel order, each followed by a line feed; after `limit`
// lines, one line of how many more there are (message 391). Empty when every channel lies inside.
std::string channels_outside_band(const C_CODEPLUG& document, const MODEL_INFO& model, int limit);
