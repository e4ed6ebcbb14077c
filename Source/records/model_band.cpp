/*
 * Walks the personalities of a document by number and compares the channels of the conventional
 * ones with a model's receive and transmit ranges, counting those outside and listing the first
 * few.
 */
#include "records/model_band.h"

#include "personality/conv_personality.h"
#include "records/codeplug.h"
#include "records/model_table.h"

CHANNELS_OUTSIDE_BAND channels_outside_band(const C_CODEPLUG& document, const MODEL_INFO& model, std::size_t most) {
  using CHANNELS = C_CONVENTIONAL_PERSONALITIES_TABLE;
  CHANNELS_OUTSIDE_BAND outside;
  for (int n = 1; n <= document.PersonalityCount(); ++n) {
    // The selected personality is edited in its working copy; the list holds the others.
    const bool edited = n == document.SelectedNumber() && document.current_kind == C_PERSONALITY::KIND_CONVENTIONAL;
    // Entry counts from 0 while n counts from 1. The cast yields null for a personality of another
    // kind, which is then skipped.
    const auto* personality = edited ? &document.conv_working_copy
                                     : dynamic_cast<const C_CONV_PERSONALITY*>(document.directory.Entry(n - 1));
    if (!personality) continue;
    const CHANNELS& channels = personality->conventional_personalities;
    for (int row = 0; row < channels.GetRowCount(); ++row) {
      const int rx = channels.GetCellValue(row, CHANNELS::RX_COUNT);
      const int tx = channels.GetCellValue(row, CHANNELS::TX_COUNT);
      if (rx >= model.rx_low && rx <= model.rx_high && tx >= model.tx_low && tx <= model.tx_high) continue;
      // The count goes on after the list is full: with most at 2 and five channels outside, two
      // are listed and count is 5.
      if (outside.count++ < most) outside.first.push_back({n, channels.GetCellValue(row, CHANNELS::CHANNEL_NUMBER), rx, tx});
    }
  }
  return outside;
}
