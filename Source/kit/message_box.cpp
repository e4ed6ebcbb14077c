/*
 * Builds a message box entirely in its constructor: it measures the texts, settles a width, wraps
 * the message, adds title, prompts and buttons as children, and centres the result on the screen.
 * The layout is fixed from then on, so later changes to caption or message do not alter the
 * children. Event finds the buttons by the stringID given to them here and passes them L_SELECT.
 */
#include "kit/message_box.h"

#include <algorithm>
#include <memory>

#include "kit/button.h"
#include "kit/international.h"
#include "kit/kit.h"
#include "kit/prompt.h"
#include "kit/screen.h"
#include "kit/text.h"
#include "platform/ascii.h"

UIW_MESSAGE_BOX::UIW_MESSAGE_BOX(const std::string& caption_text, const std::string& message_text, bool ok_cancel,
                                 bool system_text)
    : UIW_WINDOW(0, 0, 10, 5),
      caption(caption_text),
      message(message_text),
      okCancel(ok_cancel),
      systemText(system_text) {
  const UI_REGION screen = ui_screen_grid().Bounds();
  const std::string ok_text = ui_kit_text("OK", "\xE7\xA1\xAE\xE5\xAE\x9A");
  const std::string cancel_text = ui_kit_text("Cancel", "\xE5\x8F\x96\xE6\xB6\x88");
  const int ok_width = ui_text_width(ok_text) + 4;
  const int cancel_width = ui_text_width(cancel_text) + 4;
  // With labels "OK" and "Cancel" the widths are 6 and 10, and with the gap of 2 the row takes 18
  // cells.
  const int buttons = ok_width + (ok_cancel ? 2 + cancel_width : 0);
  // The text's own lines decide the width, up to 60 cells and what the screen holds.
  const auto cells = [system_text](const std::string& line) {
    return system_text ? ui_system_text_width(line) : ui_text_width(line);
  };
  int text_width = 0;
  for (const std::string& line : UIW_TEXT::Wrap(message, 60, system_text)) {
    text_width = std::max(text_width, cells(line));
  }
  int width = std::max({ui_text_width(caption) + 2, buttons, text_width, 20});
  // Six columns of the screen stay free, but the width never falls below 10. On 80 columns the
  // limit is 74, which a long caption can reach although the text stops at 60.
  width = std::min(width, std::max(screen.Width() - 6, 10));
  // Wrapped again, because the final width can differ from the 60 used for measuring.
  std::vector<std::string> lines = UIW_TEXT::Wrap(message, width, system_text);
  const int most_lines = std::max(screen.Height() - 6, 1);
  // Lines beyond what the screen holds are dropped; 25 screen lines leave room for 19.
  if (static_cast<int>(lines.size()) > most_lines) lines.resize(static_cast<std::size_t>(most_lines));
  // The 4 extra lines are two of frame, a blank one and the button row. Across, width + 3 as the
  // last column leaves a frame cell and a blank on each side.
  const int height = static_cast<int>(lines.size()) + 4;
  relative = {0, 0, width + 3, height - 1};
  if (!caption.empty()) {
    auto title = std::make_unique<UIW_TITLE>();
    title->text = caption;
    Add(title.release());
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto prompt = std::make_unique<UIW_PROMPT>();
    prompt->text = lines[i];
    prompt->systemText = system_text;
    prompt->relative = {1, static_cast<int>(i), width, static_cast<int>(i)};
    Add(prompt.release());
  }
  const int line = static_cast<int>(lines.size()) + 1;
  // Centres the row: width 20 and buttons 18 give column 2, so OK takes 2 to 7 and Cancel 10 to
  // 19.
  int column = 1 + (width - buttons) / 2;
  auto ok = std::make_unique<UIW_BUTTON>(ok_text, CMD_OK);
  ok->stringID = "BTN_OK";
  ok->relative = {column, line, column + ok_width - 1, line};
  // In either form exactly one button carries BTF_CANCEL_BUTTON.
  ok->classFlags = static_cast<std::uint16_t>(BTF_DEFAULT_BUTTON | (ok_cancel ? 0 : BTF_CANCEL_BUTTON));
  Add(ok.release());
  if (ok_cancel) {
    column += ok_width + 2;
    auto cancel = std::make_unique<UIW_BUTTON>(cancel_text, CMD_CANCEL);
    cancel->stringID = "BTN_CANCEL";
    cancel->relative = {column, line, column + cancel_width - 1, line};
    cancel->classFlags = BTF_CANCEL_BUTTON;
    Add(cancel.release());
  }
  const int left = std::max((screen.Width() - relative.Width()) / 2, 0);
  const int top = std::max((screen.Height() - relative.Height()) / 2, 0);
  relative = relative.Offset(left, top);
}

int UIW_MESSAGE_BOX::Event(const UI_EVENT& event) {
  if (event.type == E_KEY && !event.modifiers) {
    const int key = ascii_lower(event.key);
    // 'c' counts only when there is a Cancel button; other keys go on to the window.
    const char* id = key == 'o' ? "BTN_OK" : (key == 'c' && okCancel ? "BTN_CANCEL" : nullptr);
    if (UI_WINDOW_OBJECT* button = id ? FindChild(id) : nullptr) return button->Event(UI_EVENT(L_SELECT));
  }
  return UIW_WINDOW::Event(event);
}
