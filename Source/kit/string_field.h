#pragma once
// The string field: a one-line edit buffer with a caret. Typed characters go in at the caret,
// inserted or (after Insert) overwriting; Backspace and Delete remove one character; the arrows,
// Home and End move the caret; the text scrolls sideways to keep the caret in view. The text keeps
// the window file's encoding and its length in bytes never passes the maximum length (the
// record's value; a double-byte character counts two), nor is a double-byte character split.
// A field entered from elsewhere (by Tab or a click) has its whole text selected: a typed
// character, Backspace or Delete replaces it, while the arrows, Home and End drop the selection
// and edit the text kept. The selected text is drawn in ATTR::SELECTION, the caret after it. Enter reaches the user function as L_SELECT (the entry is made) and
// goes on to the window, which presses its default button, unless the user function answers
// S_CONTINUE (the entry was refused: the field keeps the focus).
// A field of a system text (systemText set, e.g. a file name) holds UTF-8 instead: it takes any
// character the terminal sends, and its caret, deletion and width go by the characters the text
// shows (a character with its marks, see international.h); bytes that are no UTF-8 stay as they are.

#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/window_object.h"

class UIW_STRING : public UI_WINDOW_OBJECT {
 public:
  static constexpr std::size_t UNLIMITED = 0x7FFF;

  UIW_STRING() : UI_WINDOW_OBJECT(ID::STRING) {}
  UIW_STRING(int left, int top, int width, const std::string& initial, std::size_t max_length);
  bool Load(const OBJECT_RECORD& record) override;
  int Event(const UI_EVENT& event) override;
  void Draw(const UI_CANVAS& canvas) override;
  bool CaretPosition(UI_POSITION& position) const override;
  bool CanFocus() const override { return !IsNonSelectable() && !IsViewOnly(); }
  void SaveState(UI_OBJECT_STATE& state) const override;
  void RestoreState(const UI_OBJECT_STATE& state) override;
  // Sets the text (cut to the maximum length); the caret goes to its end.
  void SetText(const std::string& new_text) override;

  std::size_t MaxLength() const { return max_length_; }
  void SetMaxLength(std::size_t length);
  std::size_t CaretIndex() const { return ValidCaret(); }
  bool InsertMode() const { return insert_; }
  // Whether the whole text is selected (typing replaces it).
  bool Selected() const { return selected_ && !text.empty(); }

 protected:
  UIW_STRING(int type, std::size_t max_length) : UI_WINDOW_OBJECT(type), max_length_(max_length) {}
  // The character a typed key puts in, in the window file's encoding: the key's own, 0 when the
  // encoding has no form of it (the key is refused with a beep). A number field replaces some.
  virtual std::uint16_t Typed(std::uint16_t code) const { return code; }
  // A typed character that the field leaves to its parent (a spin control's + and -).
  virtual bool PassesOn(std::uint16_t) const { return false; }
  // Enter in the field: the user function hears of the entry.
  virtual int Enter(const UI_EVENT& event);
  // Types a character at the caret; false (and a beep) when it is refused.
  bool Type(std::uint16_t code);
  void MoveCaret(std::size_t to);

  std::size_t max_length_ = UNLIMITED;

 private:
  // Puts typed bytes in at the caret; false (and a beep) when they pass the maximum length.
  bool Insert(const std::string& added);
  std::size_t ValidCaret() const;
  // Keeps the caret inside the shown part of a field that many cells wide.
  void KeepCaretShown(int cells) const;

  std::size_t caret_ = 0;
  mutable std::size_t first_shown_ = 0;
  mutable int shown_width_ = 0;
  bool insert_ = true;
  bool selected_ = false;
  bool focus_click_ = false;  // the focus just arrived: a click that brought it keeps the selection
};
