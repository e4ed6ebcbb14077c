#include "forms/band_notice.h"

#include "params/converted_param.h"
#include "records/codeplug.h"
#include "records/model_table.h"
#include "services/message_numbers.h"
#include "services/messages.h"

namespace {

// A line of the notice, which starts after the line before it.
std::string notice_line(const std::string& text) {
  std::string line(1, '\n');
  line += text;
  return line;
}

std::string more_channels_line(std::size_t more) {
  return notice_line(format_message(message_text(MSG_MORE_CHANNELS_OUTSIDE_BAND), {static_cast<long long>(more)}));
}

}  // namespace

std::string band_notice_text(const MODEL_INFO& model, const std::vector<CHANNEL_OUTSIDE_BAND>& outside) {
  if (outside.empty()) return {};
  std::string text = format_message(message_text(MSG_CHANNELS_OUTSIDE_BAND),
                                    {model.model_number, frequency_text(model.rx_low), frequency_text(model.rx_high),
                                     frequency_text(model.tx_low), frequency_text(model.tx_high)});
  // Room is kept for the count, at its longest.
  const std::size_t count_room = outside.size() > 1 ? more_channels_line(outside.size()).size() : 0;
  // A count of one channel would take the line that channel takes: it is named instead.
  const std::size_t most = outside.size() == CHANNELS_NAMED + 1 ? outside.size() : CHANNELS_NAMED;
  std::size_t named = 0;
  for (; named < outside.size() && named < most; ++named) {
    const CHANNEL_OUTSIDE_BAND& c = outside[named];
    const std::string line = notice_line(format_message(
        message_text(MSG_CHANNEL_OUTSIDE_BAND),
        {c.personality, c.channel, frequency_text(c.receive), frequency_text(c.transmit)}));
    const bool last = named + 1 == outside.size();
    if (text.size() + line.size() + (last ? 0 : count_room) > MESSAGE_TEXT_LIMIT) break;
    text += line;
  }
  if (named < outside.size()) text += more_channels_line(outside.size() - named);
  return text;
}

void tell_channels_outside_band(const MODEL_INFO& before, const MODEL_INFO& after) {
  if (before.key == 0 || after.key == 0 || same_band(before, after)) return;
  const std::string text = band_notice_text(after, channels_outside_band(edit_codeplug, after));
  if (!text.empty()) show_message_text(MSG_WARNING, text, false);
}
