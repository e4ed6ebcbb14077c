#include "forms/band_notice.h"

#include <algorithm>

#include "params/converted_param.h"
#include "records/codeplug.h"
#include "records/model_table.h"
#include "services/message_numbers.h"
#include "services/messages.h"

namespace {

std::string more_channels_line(std::size_t more) {
  std::string line(1, '\n');
  return line += format_message(message_text(MSG_MORE_CHANNELS_OUTSIDE_BAND), {static_cast<long long>(more)});
}

}  // namespace

std::string band_notice_text(const MODEL_INFO& model, const CHANNELS_OUTSIDE_BAND& outside) {
  if (outside.count == 0) return {};
  std::string text = format_message(message_text(MSG_CHANNELS_OUTSIDE_BAND),
                                    {model.model_number, frequency_text(model.rx_low), frequency_text(model.rx_high),
                                     frequency_text(model.tx_low), frequency_text(model.tx_high)});
  // A count of one channel would take the line that channel takes: it is named instead.
  const std::size_t most = CHANNELS_NAMED;
  const std::size_t shown = std::min(outside.first.size(), outside.count == most + 1 ? outside.count : most);
  std::string lines;  // a line each, each starting after the line before it
  std::vector<std::size_t> ends;
  for (std::size_t n = 0; n < shown; ++n) {
    const CHANNEL_OUTSIDE_BAND& c = outside.first[n];
    lines += '\n';
    lines += format_message(message_text(MSG_CHANNEL_OUTSIDE_BAND),
                            {c.personality, c.channel, frequency_text(c.receive), frequency_text(c.transmit)});
    ends.push_back(lines.size());
  }
  // Within what a message box holds, the last lines give way to the count of those not named.
  std::size_t named = shown;
  std::string more = named < outside.count ? more_channels_line(outside.count - named) : std::string();
  while (named > 0 && text.size() + ends[named - 1] + more.size() > MESSAGE_TEXT_LIMIT) {
    --named;
    more = more_channels_line(outside.count - named);
  }
  text.append(lines, 0, named > 0 ? ends[named - 1] : 0);
  return text += more;
}

void tell_channels_outside_band(const MODEL_INFO& before, const MODEL_INFO& after) {
  if (before.key == 0 || after.key == 0 || same_band(before, after)) return;
  const std::string text = band_notice_text(after, channels_outside_band(edit_codeplug, after, CHANNELS_NAMED + 1));
  if (!text.empty()) show_message_text(MSG_WARNING, text, false);
}
