#include "kit/display.h"

#include "kit/canvas.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/message_box.h"
#include "kit/window.h"
#include "kit/window_manager.h"
#include "kit/window_object.h"

namespace {

// The damaged objects of a tree that show, outermost first (what lies inside a damaged object is
// drawn with it).
void collect_damage(UI_WINDOW_OBJECT* object, std::vector<UI_WINDOW_OBJECT*>& damaged) {
  if (object->Damaged()) {
    damaged.push_back(object);
    return;
  }
  for (UI_WINDOW_OBJECT* child = object->FirstShown(); child; child = object->NextShown(child)) collect_damage(child, damaged);
}

// What must be drawn again with a damaged object: the object, or its parent when the object is
// drawn by its parent or when a later sibling that shows, drawn over it, covers part of it.
UI_WINDOW_OBJECT* redraw_target(UI_WINDOW_OBJECT* object) {
  while (object->Parent() && object->Hidden()) object = object->Parent();
  UI_WINDOW_OBJECT* target = object;
  const UI_REGION clip = object->ScreenClip();
  for (UI_WINDOW_OBJECT* at = object; at->Parent(); at = at->Parent()) {
    const UI_WINDOW_OBJECT* parent = at->Parent();
    for (UI_WINDOW_OBJECT* sibling = parent->NextShown(at); sibling; sibling = parent->NextShown(sibling)) {
      if (!sibling->Hidden() && sibling->ScreenClip().Overlap(clip)) target = at->Parent();
    }
  }
  return target;
}

}  // namespace

void UI_DISPLAY::Resize(int columns, int lines) {
  grid.Resize(columns, lines);
  redraw_all_ = true;
  if (windowManager) windowManager->ScreenResized();
}

void UI_DISPLAY::MouseImage(int image) {
  if (image == mouse_image) return;
  mouse_image = image;
  redraw_all_ = true;
}

void UI_DISPLAY::Refresh() {
  ++refreshes;
  Draw();
}

void UI_DISPLAY::Draw() {
  if (!windowManager) return;
  const bool damage = ui_take_damage();
  if (redraw_all_ || (damage && !DrawDamage())) DrawAll();
  PlaceCaret();
}

void UI_DISPLAY::DrawAll() {
  redraw_all_ = false;
  grid.Clear();
  const std::vector<UI_WINDOW_OBJECT*> windows = windowManager->Stacking();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->DrawTree((*it)->Canvas(grid));
  if (mouse_image == DM_WAIT) grid.Text(grid.Columns() - 8, 0, "[busy]", ATTR::REVERSE, grid.Bounds());
}

bool UI_DISPLAY::DrawDamage() {
  const std::vector<UI_WINDOW_OBJECT*> windows = windowManager->Stacking();
  std::vector<UI_WINDOW_OBJECT*> damaged;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    damaged.clear();
    collect_damage(windows[i], damaged);
    for (UI_WINDOW_OBJECT* object : damaged) {
      if (!object->Damaged()) continue;  // drawn already with an earlier one
      UI_WINDOW_OBJECT* target = redraw_target(object);
      const UI_CANVAS canvas = target->Canvas(grid);
      // A window in front over it: only a full redraw keeps the order of the windows.
      for (std::size_t front = 0; front < i; ++front) {
        if (windows[front]->ScreenClip().Overlap(canvas.Clip())) return false;
      }
      target->DrawTree(canvas);
    }
  }
  if (mouse_image == DM_WAIT) grid.Text(grid.Columns() - 8, 0, "[busy]", ATTR::REVERSE, grid.Bounds());
  return true;
}

void UI_DISPLAY::PlaceCaret() {
  grid.HideCaret();
  UI_WINDOW_OBJECT* window = windowManager->InputWindow();
  auto* frame = dynamic_cast<UIW_WINDOW*>(window);
  UI_WINDOW_OBJECT* focus = frame ? frame->DeepFocusObject() : nullptr;
  UI_POSITION caret;
  if (!focus || !focus->CaretPosition(caret)) return;
  const UI_CANVAS canvas = focus->Canvas(grid);
  const UI_POSITION at{canvas.Region().left + caret.column, canvas.Region().top + caret.line};
  if (canvas.Clip().Overlap(at)) grid.SetCaret(at.column, at.line);
}

bool UI_HEADLESS_DISPLAY::Poll(UI_EVENT_MANAGER& manager, bool, int) {
  if (scriptedBoxes && windowManager) {
    if (auto* box = dynamic_cast<UIW_MESSAGE_BOX*>(windowManager->Modal()); box && windowManager->InputWindow() == box) {
      const bool ok = answers.empty() ? true : answers.front();
      if (!answers.empty()) answers.pop_front();
      UI_EVENT answer(ok ? CMD_OK : CMD_CANCEL);
      answer.target = box;
      manager.Put(answer);
      return true;
    }
  }
  if (input.empty()) return false;
  manager.Put(input.front());
  input.pop_front();
  return true;
}

void UI_HEADLESS_DISPLAY::ModalStart(UI_WINDOW_OBJECT& window) {
  auto* box = dynamic_cast<UIW_MESSAGE_BOX*>(&window);
  if (!box) return;
  Refresh();
  boxes.push_back({box->caption, box->message, box->okCancel, grid.Dump(), box->systemText});
}
