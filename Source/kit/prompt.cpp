/*
 * Draws a prompt's text line by line and has a title's parent redrawn when its text is set.
 */
#include "kit/prompt.h"

#include "kit/canvas.h"

void UIW_PROMPT::Draw(const UI_CANVAS& canvas) {
  const std::uint8_t attr = IsDisabled() ? ATTR::DIM : ATTR::NORMAL;
  canvas.Fill(ATTR::NORMAL);
  std::size_t start = 0;
  for (int line = 0; line < canvas.Height() && start <= text.size(); ++line) {
    // Without a further newline, end becomes the text's size, and start then passes it and stops
    // the loop.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    DrawText(canvas, 0, line, std::string_view(text).substr(start, end - start), attr, canvas.Width());
    start = end + 1;
  }
}

void UIW_TITLE::SetText(const std::string& new_text) {
  UI_WINDOW_OBJECT::SetText(new_text);
  if (Parent()) Parent()->Redisplay();  // the frame shows the title
}
