#pragma once
// The notice a dealer gets when the model number of the loaded data changes to a model of another
// band: the model's ranges and the conventional channels that now lie outside them. It names
// CHANNELS_NAMED channels, a line each, and ends with a count of the channels it does not name;
// where that count would be one, that channel is named in its place. So the whole box stands
// on a screen of 80 x 24 in either language with its OK; the text is shortened by whole channel
// lines, never cut, to stay within what a message box holds.

#include <string>
#include <vector>

#include "records/model_band.h"

struct MODEL_INFO;

constexpr int CHANNELS_NAMED = 12;

// The notice's text for the channels outside a model's band, of which it needs the first
// CHANNELS_NAMED + 1 listed (empty for none).
std::string band_notice_text(const MODEL_INFO& model, const CHANNELS_OUTSIDE_BAND& outside);

// Tells the dealer of the loaded data's channels outside the band of the model `after`, when it
// covers another band than `before`; a model the table does not know is of no band.
void tell_channels_outside_band(const MODEL_INFO& before, const MODEL_INFO& after);
