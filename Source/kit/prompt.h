#pragma once
// Prompts and the window's decorations. A prompt shows its text (lines split at '\n'); the
// program sets it through request 12, e.g. the progress prompt of a transfer. The title is drawn
// by its window's frame; the border, the system, minimise and maximise buttons and the icon are
// kept for the window file's sake and take no cells of their own.

#include "kit/window_object.h"

class UIW_PROMPT : public UI_WINDOW_OBJECT {
 public:
  UIW_PROMPT() : UI_WINDOW_OBJECT(ID::PROMPT) {}
  void Draw(const UI_CANVAS& canvas) override;
};

class UIW_TITLE : public UI_WINDOW_OBJECT {
 public:
  UIW_TITLE() : UI_WINDOW_OBJECT(ID::TITLE) {}
  void SetText(const std::string& new_text) override;
  bool Hidden() const override { return true; }
};

class UIW_DECORATION : public UI_WINDOW_OBJECT {
 public:
  explicit UIW_DECORATION(int type) : UI_WINDOW_OBJECT(type) {}
  bool Hidden() const override { return true; }
};
