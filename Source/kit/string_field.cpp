#include "kit/string_field.h"

#include <algorithm>

#include "kit/canvas.h"
#include "kit/international.h"
#include "kit/kit.h"

namespace {

// The characters of a field's text: of the window file's encoding, or the system's (UTF-8).
struct CHARS {
  bool system;
  std::size_t Start(std::string_view text, std::size_t at) const {
    return system ? ui_system_char_start(text, at) : ui_char_start(text, at);
  }
  std::size_t Bytes(std::string_view text, std::size_t at) const {
    return system ? ui_system_char_at(text, at).bytes : static_cast<std::size_t>(ui_char_at(text, at).bytes);
  }
  int Width(std::string_view text, std::size_t at) const {
    return system ? ui_system_char_at(text, at).width : ui_char_at(text, at).width;
  }
  int TextWidth(std::string_view text) const { return system ? ui_system_text_width(text) : ui_text_width(text); }

  // The character boundary at or before a byte position.
  std::size_t Boundary(const std::string& text, std::size_t at) const {
    return at >= text.size() ? text.size() : Start(text, at);
  }
  std::size_t Next(const std::string& text, std::size_t at) const {
    return at >= text.size() ? text.size() : at + Bytes(text, at);
  }
  std::size_t Previous(const std::string& text, std::size_t at) const { return at == 0 ? 0 : Start(text, at - 1); }
  // The text cut to a number of bytes without splitting a character.
  std::string Cut(const std::string& text, std::size_t length) const {
    if (text.size() <= length) return text;
    return text.substr(0, Boundary(text, length) == length ? length : Start(text, length));
  }
};

// A typed character that is a control character of either set.
bool control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

UIW_STRING::UIW_STRING(int left, int top, int width, const std::string& initial, std::size_t max_length)
    : UIW_STRING() {
  relative = {left, top, left + width - 1, top};
  SetMaxLength(max_length);
  SetText(initial);
}

bool UIW_STRING::Load(const OBJECT_RECORD& record) {
  const bool loaded = UI_WINDOW_OBJECT::Load(record);
  SetMaxLength(value > 0 ? static_cast<std::size_t>(value) : UNLIMITED);
  const std::string initial = text;
  text.clear();
  SetText(initial);
  return loaded;
}

void UIW_STRING::SetMaxLength(std::size_t length) { max_length_ = std::clamp<std::size_t>(length, 1, UNLIMITED); }

void UIW_STRING::SetText(const std::string& new_text) {
  const std::string kept = CHARS{systemText}.Cut(new_text, max_length_);
  caret_ = kept.size();
  first_shown_ = 0;
  if (kept == text) return;
  text = kept;
  Redisplay();
}

void UIW_STRING::SaveState(UI_OBJECT_STATE& state) const {
  UI_WINDOW_OBJECT::SaveState(state);
  state.caret = caret_;
}

void UIW_STRING::RestoreState(const UI_OBJECT_STATE& state) {
  UI_WINDOW_OBJECT::RestoreState(state);
  caret_ = CHARS{systemText}.Boundary(text, std::min(state.caret, text.size()));
  first_shown_ = std::min(first_shown_, caret_);
}

void UIW_STRING::MoveCaret(std::size_t to) {
  to = CHARS{systemText}.Boundary(text, std::min(to, text.size()));
  if (to == caret_) return;
  caret_ = to;
  Redisplay();
}

bool UIW_STRING::Type(std::uint16_t code) {
  std::string added;
  ui_append_code(added, code);
  return Insert(added);
}

bool UIW_STRING::Insert(const std::string& added) {
  if (Selected()) {
    text.clear();
    caret_ = 0;
  }
  selected_ = false;
  const std::size_t replaced = !insert_ && caret_ < text.size() ? CHARS{systemText}.Next(text, caret_) - caret_ : 0;
  if (text.size() - replaced + added.size() > max_length_) {
    ui_beep();
    return false;
  }
  text.replace(caret_, replaced, added);
  caret_ += added.size();
  Redisplay();
  return true;
}

int UIW_STRING::Enter(const UI_EVENT& event) {
  UI_EVENT copy = event;
  if (UserFunction(copy, L_SELECT) == S_CONTINUE) return 0;  // refused: no button is pressed
  return S_UNKNOWN;  // the window goes on with its default button
}

std::size_t UIW_STRING::ValidCaret() const { return CHARS{systemText}.Boundary(text, std::min(caret_, text.size())); }

int UIW_STRING::Event(const UI_EVENT& event) {
  caret_ = ValidCaret();  // the program may have set the text member itself
  const CHARS chars{systemText};
  const bool editable = !IsViewOnly() && !IsNonSelectable();
  const bool focus_click = focus_click_;
  focus_click_ = false;
  switch (event.type) {
    case S_CURRENT:
    case S_NON_CURRENT:
      selected_ = event.type == S_CURRENT;
      focus_click_ = selected_;
      return UI_WINDOW_OBJECT::Event(event);
    case L_LEFT:
    case L_RIGHT:
    case L_HOME:
    case L_END:
    case L_BEGIN_SELECT:
      if (event.type == L_BEGIN_SELECT && focus_click) return 0;
      if (selected_) {
        selected_ = false;
        Redisplay();
      }
      break;
    case L_BACKSPACE:
    case L_DELETE:
      if (editable && Selected()) {
        text.clear();
        caret_ = 0;
        selected_ = false;
        Redisplay();
        return 0;
      }
      break;
    default:
      break;
  }
  switch (event.type) {
    case E_KEY: {
      const auto code = static_cast<std::uint16_t>(event.key);
      const char32_t typed = event.character ? event.character : ui_double_byte_code(code) ? ui_code_to_char(code) : code;
      if (!editable || (event.modifiers & (KM_ALT | KM_CTRL)) || control(typed)) return S_UNKNOWN;
      if (PassesOn(code)) return S_UNKNOWN;
      if (systemText) {
        std::string added;
        ui_append_utf8(added, typed);
        Insert(added);
      } else if (const std::uint16_t put = Typed(code); put == 0) {
        ui_beep();  // no form in the window file's encoding
      } else {
        Type(put);
      }
      return 0;
    }
    case L_LEFT:
      MoveCaret(chars.Previous(text, caret_));
      return 0;
    case L_RIGHT:
      MoveCaret(chars.Next(text, caret_));
      return 0;
    case L_HOME:
      MoveCaret(0);
      return 0;
    case L_END:
      MoveCaret(text.size());
      return 0;
    case L_BACKSPACE:
      if (!editable) return S_UNKNOWN;
      if (caret_ > 0) {
        const std::size_t start = chars.Previous(text, caret_);
        text.erase(start, caret_ - start);
        caret_ = start;
        Redisplay();
      }
      return 0;
    case L_DELETE:
      if (!editable) return S_UNKNOWN;
      if (caret_ < text.size()) {
        text.erase(caret_, chars.Next(text, caret_) - caret_);
        Redisplay();
      }
      return 0;
    case L_INSERT:
      insert_ = !insert_;
      return 0;
    case L_SELECT:
      return editable ? Enter(event) : S_UNKNOWN;
    case L_BEGIN_SELECT: {
      // The caret goes to the character under the pointer.
      const int column = event.position.column - ScreenRegion().left;
      std::size_t at = first_shown_;
      for (int cells = 0; at < text.size();) {
        const int width = chars.Width(text, at);
        if (cells + width > column) break;
        cells += width;
        at = chars.Next(text, at);
      }
      MoveCaret(at);
      return 0;
    }
    default:
      return UI_WINDOW_OBJECT::Event(event);
  }
}

void UIW_STRING::KeepCaretShown(int cells) const {
  const CHARS chars{systemText};
  const std::size_t caret = ValidCaret();
  first_shown_ = chars.Boundary(text, std::min(first_shown_, caret));
  // The caret needs a cell of its own, so the shown text before it takes at most cells - 1.
  while (first_shown_ < caret && chars.TextWidth(std::string_view(text).substr(first_shown_, caret - first_shown_)) > cells - 1) {
    first_shown_ = chars.Next(text, first_shown_);
  }
  shown_width_ = cells;
}

void UIW_STRING::Draw(const UI_CANVAS& canvas) {
  const bool focused = ShowsFocus();
  // A selected text shows as a desktop field shows it: the whole text in the selection's look, the
  // rest of the field in its own, so that it reads as selected without colours too.
  const bool selected = focused && Selected();
  std::uint8_t attr = IsViewOnly() ? ATTR::NORMAL : ATTR::UNDERLINE;
  if (IsDisabled()) attr |= ATTR::DIM;
  if (focused && !selected) attr |= ATTR::REVERSE;
  // A field being edited keeps its caret in view; any other shows its text from the start.
  std::size_t first = 0;
  if (focused && !IsViewOnly()) {
    KeepCaretShown(canvas.Width());
    first = first_shown_;
  }
  canvas.Fill({0, 0, canvas.Width() - 1, 0}, attr);
  DrawText(canvas, 0, 0, std::string_view(text).substr(first), selected ? ATTR::SELECTION : attr, canvas.Width());
}

bool UIW_STRING::CaretPosition(UI_POSITION& position) const {
  if (!(woStatus & WOS_CURRENT) || IsViewOnly() || IsNonSelectable()) return false;
  KeepCaretShown(shown_width_ > 0 ? shown_width_ : relative.Width());
  position = {ShownWidth(std::string_view(text).substr(first_shown_, ValidCaret() - first_shown_)), 0};
  return true;
}
