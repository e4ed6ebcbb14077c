/*
 * Implements the node from which the tree of windows and controls is built: a parent owns its
 * children in a doubly linked list, and adding, moving and removing go through Link, Unlink and
 * LetGo. Drawing, hit testing and screen positions derive each child's canvas from its parent's
 * through ChildCanvas, so they agree on where an object lies. Changes to what is shown only mark
 * the object through Redisplay; a later DrawTree paints it and clears the mark. Load fills an
 * object from a record and then builds its children from the nested records.
 */
#include "kit/window_object.h"

#include "kit/canvas.h"
#include "kit/event_manager.h"
#include "kit/international.h"
#include "kit/kit.h"
#include "kit/object_record.h"

// The order matters: watchers are told first, then the object leaves its parent, then its children
// are deleted.
UI_WINDOW_OBJECT::~UI_WINDOW_OBJECT() {
  while (watchers_) watchers_->Cleared(this);
  // An object deleted while it is still a child leaves its parent by the step Subtract takes.
  if (parent_) parent_->LetGo(this);
  UI_WINDOW_OBJECT* child = first_;
  while (child) {
    UI_WINDOW_OBJECT* next = child->next_;
    // Without this the child's destructor would call LetGo on a parent that is itself being
    // destroyed.
    child->parent_ = nullptr;
    delete child;
    child = next;
  }
  first_ = last_ = current_ = nullptr;
}

const char* UI_WINDOW_OBJECT::ClassName() const {
  auto it = ui_object_table().find(type_);
  return it == ui_object_table().end() ? "UI_WINDOW_OBJECT" : it->second.className;
}

// Null for a type that is not in the object table, so callers have to test the answer.
UI_NEW_FUNCTION UI_WINDOW_OBJECT::NewFunction() const {
  auto it = ui_object_table().find(type_);
  return it == ui_object_table().end() ? nullptr : it->second.New;
}

// An object answers to its own type only, except that the check box type is decided by IsCheckBox.
bool UI_WINDOW_OBJECT::Inherited(int type) const {
  if (type == type_) return true;
  if (type == ID::CHECK_BOX) return IsCheckBox();
  return false;
}

// Walks the list at each call and counts direct children only.
int UI_WINDOW_OBJECT::Count() const {
  int n = 0;
  for (UI_WINDOW_OBJECT* child = first_; child; child = child->next_) ++n;
  return n;
}

// The object itself is not tested. If A and B are children and C lies inside A, the order is A, B,
// C, then what is inside C, then what is inside B; the first match wins when an id occurs twice.
UI_WINDOW_OBJECT* UI_WINDOW_OBJECT::FindChild(const std::string& string_id) const {
  // The children of an object are tried before the objects inside them; an explicit stack keeps
  // any nesting depth off the call stack. The search calls nothing outside it, so one stack per
  // thread serves every search, without allocating at each.
  thread_local std::vector<const UI_WINDOW_OBJECT*> stack;
  thread_local std::vector<const UI_WINDOW_OBJECT*> children;
  // An earlier search that returned early leaves entries behind; assign discards them.
  stack.assign(1, this);
  while (!stack.empty()) {
    const UI_WINDOW_OBJECT* at = stack.back();
    stack.pop_back();
    children.clear();
    for (UI_WINDOW_OBJECT* child = at->first_; child; child = child->next_) {
      if (child->stringID == string_id) return child;
      children.push_back(child);
    }
    // Pushed in reverse so that the first child is popped, and searched, first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

UI_WINDOW_OBJECT* UI_WINDOW_OBJECT::Root() {
  UI_WINDOW_OBJECT* at = this;
  while (at->parent_) at = at->parent_;
  return at;
}

// A child keeps its current mark while its window is behind others, so the mark of the topmost
// object must be set too. The levels between are not looked at.
bool UI_WINDOW_OBJECT::ShowsFocus() const {
  if (!(woStatus & WOS_CURRENT)) return false;
  const UI_WINDOW_OBJECT* top = this;
  while (top->parent_) top = top->parent_;
  return (top->woStatus & WOS_CURRENT) != 0;
}

// The nearest window going upwards, the object itself included; null when there is none.
UI_WINDOW_OBJECT* UI_WINDOW_OBJECT::Window() {
  UI_WINDOW_OBJECT* at = this;
  while (at && at->type_ != ID::WINDOW) at = at->parent_;
  return at;
}

// An object counts as inside itself, and nothing is inside null.
bool UI_WINDOW_OBJECT::Inside(const UI_WINDOW_OBJECT* ancestor) const {
  for (const UI_WINDOW_OBJECT* at = this; at; at = at->parent_) {
    if (at == ancestor) return true;
  }
  return false;
}

// Undoes only the sibling links. The parent and the current child stay as they were, which Link
// relies on for a move; LetGo clears both.
void UI_WINDOW_OBJECT::Unlink(UI_WINDOW_OBJECT* object) {
  ++children_changes_;
  if (object->previous_) object->previous_->next_ = object->next_;
  if (object->next_) object->next_->previous_ = object->previous_;
  if (first_ == object) first_ = object->next_;
  if (last_ == object) last_ = object->previous_;
  // Cleared last, since the lines above still read both neighbours.
  object->next_ = object->previous_ = nullptr;
}

// Inserts ahead of the given sibling: with children A and B, linking C before B gives A, C, B. A
// sibling that is null or belongs to another parent means the end of the list.
void UI_WINDOW_OBJECT::Link(UI_WINDOW_OBJECT* object, UI_WINDOW_OBJECT* before) {
  if (object == before) return;
  ++children_changes_;
  if (object->parent_ == this) {
    Unlink(object);  // a move among the children keeps the current child
  } else if (object->parent_) {
    // Subtract hands over ownership in a smart pointer; without release the object would be
    // deleted on the spot.
    object->parent_->Subtract(object).release();  // this object owns it from here on
  }
  object->parent_ = this;
  if (before && before->parent_ == this) {
    object->next_ = before;
    object->previous_ = before->previous_;
    if (before->previous_) {
      before->previous_->next_ = object;
    } else {
      first_ = object;
    }
    before->previous_ = object;
  } else {
    object->previous_ = last_;
    object->next_ = nullptr;
    if (last_) {
      last_->next_ = object;
    } else {
      first_ = object;
    }
    last_ = object;
  }
  Redisplay();
}

// Adding an object that is already a child makes it the current one, while a new child is appended
// without becoming current. Adding an object to itself is ignored, as it would close a loop in the
// tree.
UI_WINDOW_OBJECT* UI_WINDOW_OBJECT::Add(UI_WINDOW_OBJECT* object) {
  if (!object || object == this) return object;
  if (object->parent_ == this) {
    if (current_ != object) {
      current_ = object;
      Redisplay();
    }
    return object;
  }
  Link(object, nullptr);
  return object;
}

void UI_WINDOW_OBJECT::LetGo(UI_WINDOW_OBJECT* child) {
  // Read before Unlink, which clears the child's links.
  UI_WINDOW_OBJECT* following = child->next_;
  const bool was_current = current_ == child;
  Unlink(child);
  if (was_current) current_ = nullptr;
  child->parent_ = nullptr;
  Redisplay();
  // Called last, when the list is consistent again. It gets the type and the following sibling
  // rather than the child, which may be in the middle of its destructor.
  ChildLeft(child->type_, following, was_current);
}

void UI_WINDOW_OBJECT::ChildLeft(int, UI_WINDOW_OBJECT*, bool) {}

// The caller owns the object afterwards. For null or an object of another parent the answer is
// empty and nothing changes.
std::unique_ptr<UI_WINDOW_OBJECT> UI_WINDOW_OBJECT::Subtract(UI_WINDOW_OBJECT* object) {
  if (!object || object->parent_ != this) return nullptr;
  LetGo(object);
  return std::unique_ptr<UI_WINDOW_OBJECT>(object);
}

void UI_WINDOW_OBJECT::SetText(const std::string& new_text) {
  // Setting the same text again causes no redraw; SetValue works alike.
  if (text == new_text) return;
  text = new_text;
  Redisplay();
}

void UI_WINDOW_OBJECT::SetValue(long new_value) {
  if (value == new_value) return;
  value = new_value;
  Redisplay();
}

// Setting or clearing flags takes effect only with the matching object type and does not redraw;
// I_CHANGED_FLAGS is the request that does.
void* UI_WINDOW_OBJECT::Information(int request, void* data, int object_type) {
  switch (request) {
    case I_FIND_CHILD:
      return data ? FindChild(*static_cast<const std::string*>(data)) : nullptr;
    case I_SET_FLAGS:
      if (data && object_type == ID_WINDOW_OBJECT_FLAGS) woFlags |= *static_cast<std::uint16_t*>(data);
      return data;
    case I_CLEAR_FLAGS:
      // The complement is computed as an int, hence the cast back to 16 bits. Clearing 0x0003 from
      // 0x0013 leaves 0x0010.
      if (data && object_type == ID_WINDOW_OBJECT_FLAGS) woFlags &= static_cast<std::uint16_t>(~*static_cast<std::uint16_t*>(data));
      return data;
    case I_CHANGED_FLAGS:
      Redisplay();
      return nullptr;
    case I_GET_TEXT:
      return ui_answer_value(data, Text());
    case I_SET_TEXT:
      return ui_take_value<std::string>(data, [this](const std::string& new_text) { SetText(new_text); });
    case I_GET_VALUE:
      return ui_answer_value(data, Value());
    case I_SET_VALUE:
      return ui_take_value<long>(data, [this](long new_value) { SetValue(new_value); });
    case I_GET_RECORD_COUNT:
      return ui_answer_value(data, Count());
    default:
      return nullptr;
  }
}

int UI_WINDOW_OBJECT::Validate(bool) { return 0; }

// Looks at the object and its parents below the nearest window. The window's own setting does not
// count, so a window itself answers false.
bool UI_WINDOW_OBJECT::IsDisabled() const {
  for (const UI_WINDOW_OBJECT* at = this; at && at->type_ != ID::WINDOW; at = at->parent_) {
    if (at->IsNonSelectable()) return true;
  }
  return false;
}

// Without a user function the code passed in comes back unchanged.
int UI_WINDOW_OBJECT::UserFunction(UI_EVENT& event, int ccode) {
  return userFunction ? userFunction(this, event, ccode) : ccode;
}

int UI_WINDOW_OBJECT::UserFunction(int type, long data) {
  UI_EVENT event(type, data);
  return UserFunction(event, type);
}

int UI_WINDOW_OBJECT::FocusEvent(const UI_EVENT& event) {
  if (event.type == S_CURRENT) {
    woStatus |= WOS_CURRENT;
  } else {
    woStatus &= static_cast<std::uint16_t>(~WOS_CURRENT);
    ui_note_non_current(this);
  }
  Redisplay();
  // The user function takes a changeable event, so it gets a copy; its answer is ignored here.
  UI_EVENT copy = event;
  UserFunction(copy, event.type);
  return 0;
}

int UI_WINDOW_OBJECT::Event(const UI_EVENT& event) {
  switch (event.type) {
    case S_CURRENT:
    case S_NON_CURRENT:
      return FocusEvent(event);
    case S_INITIALIZE:
    case S_DEINITIALIZE:
      return 0;
    case S_REDISPLAY:
    case S_DRAW_OBJECT:
      Redisplay();
      return 0;
    case S_CREATE:
    case S_CHANGED:
      Redisplay();
      return S_CREATE;  // drawn at the next refresh
    case S_ADD_OBJECT:
      // With no object it asks for a redisplay (a spin field stepped inside the object).
      if (event.object) {
        Add(event.object);
      } else {
        Redisplay();
      }
      return 0;
    case S_SUBTRACT_OBJECT:
      // Subtract alone would delete the object as its unused answer is dropped.
      if (event.object) Subtract(event.object).release();  // the sender keeps the object it named
      return 0;
    default:
      // Tells the caller the event was not used; the window manager then tries the next window.
      return S_UNKNOWN;
  }
}

bool UI_WINDOW_OBJECT::LoadMembers(const OBJECT_RECORD& r) {
  numberID = r.number_id;
  stringID = r.string_id;
  flags = r.flags;
  woFlags = r.wo_flags;
  relative = {r.left, r.top, r.right, r.bottom};
  helpContext = r.help_context;
  woAdvancedFlags = r.wo_advanced_flags;
  // A stored read error or current mark is not taken over: the first describes a loading, the
  // second is set by S_CURRENT.
  woStatus = static_cast<std::uint16_t>(r.status & ~(WOS_READ_ERROR | WOS_CURRENT));
  userFunctionName = r.user_function;
  compareFunctionName = r.compare_function;
  text = r.text;
  value = r.value;
  extra = r.extra;
  // Added to the flags the object already has, where the other members are overwritten.
  classFlags = static_cast<std::uint16_t>(classFlags | r.class_flags);
  userFunction = nullptr;
  if (!r.user_function.empty()) {
    auto it = ui_user_table().find(r.user_function);
    // An unknown function name makes the load fail, but the members are filled by then and the
    // function pointer stays null.
    if (it == ui_user_table().end()) return false;
    userFunction = it->second;
  }
  return true;
}

// One bad record does not stop the rest. A child that cannot be made is skipped, one marked with a
// read error is still linked, and both turn the answer to false.
bool UI_WINDOW_OBJECT::LoadChildren(const OBJECT_RECORD& record) {
  bool ok = true;
  for (const OBJECT_RECORD& child_record : record.children) {
    UI_WINDOW_OBJECT* child = ui_new_object_of_class(child_record);
    if (!child) {
      ok = false;
      continue;
    }
    if (child->woStatus & WOS_READ_ERROR) ok = false;
    Link(child, nullptr);
  }
  return ok;
}

// Both steps run before the results are combined, so the children are loaded even if the members
// failed.
bool UI_WINDOW_OBJECT::Load(const OBJECT_RECORD& record) {
  const bool members = LoadMembers(record);
  const bool children = LoadChildren(record);
  return members && children;
}

void UI_WINDOW_OBJECT::Draw(const UI_CANVAS&) {}

int UI_WINDOW_OBJECT::DrawText(const UI_CANVAS& canvas, int column, int line, std::string_view shown, std::uint8_t attr,
                               int cells) const {
  return systemText ? canvas.SystemText(column, line, shown, attr, cells) : canvas.Text(column, line, shown, attr, cells);
}

// Has to choose by the same flag as DrawText, or the measured width would not fit the text drawn.
int UI_WINDOW_OBJECT::ShownWidth(std::string_view shown) const {
  return systemText ? ui_system_text_width(shown) : ui_text_width(shown);
}

void UI_WINDOW_OBJECT::DrawChildren(const UI_CANVAS& canvas) {
  for (UI_WINDOW_OBJECT* child = FirstShown(); child; child = NextShown(child)) {
    if (child->Hidden()) {
      // Left set, the mark would make a later Redisplay return early, and the child would not be
      // reported as damaged once it is shown again.
      child->damaged_ = false;
    } else {
      child->DrawTree(ChildCanvas(canvas, *child));
    }
  }
}

// The mark is cleared before drawing, so a Redisplay during Draw counts as new damage. The
// children are visited even if nothing of this canvas is visible, which clears their marks too.
void UI_WINDOW_OBJECT::DrawTree(const UI_CANVAS& canvas) {
  damaged_ = false;
  if (canvas.Visible()) Draw(canvas);
  DrawChildren(canvas);
}

// The whole canvas, with inclusive edges: a width of 10 gives columns 0 to 9.
UI_REGION UI_WINDOW_OBJECT::ChildArea(const UI_WINDOW_OBJECT&, int width, int height) const {
  return {0, 0, width - 1, height - 1};
}

// A child that fills the area ignores its own region; otherwise that region is measured from the
// corner of the area.
UI_CANVAS UI_WINDOW_OBJECT::ChildCanvas(const UI_CANVAS& canvas, const UI_WINDOW_OBJECT& child) const {
  const UI_CANVAS in_area = canvas.Sub(ChildArea(child, canvas.Width(), canvas.Height()));
  if (child.FillsArea()) return in_area;
  return in_area.Sub(child.relative);
}

UI_CANVAS UI_WINDOW_OBJECT::Canvas(UI_CELL_GRID& grid) const {
  std::vector<const UI_WINDOW_OBJECT*> chain;
  for (const UI_WINDOW_OBJECT* at = this; at; at = at->parent_) chain.push_back(at);
  const UI_WINDOW_OBJECT* root = chain.back();
  const UI_REGION screen = grid.Bounds();
  UI_CANVAS canvas = UI_CANVAS(grid, root->FillsArea() ? screen : root->relative, screen).Toned(root->Tone());
  // The chain runs from this object up to the root, so it is walked backwards. For a field in a
  // frame in a window, the window places the frame, then the frame places the field.
  for (std::size_t i = chain.size() - 1; i > 0; --i) canvas = chain[i]->ChildCanvas(canvas, *chain[i - 1]);
  return canvas;
}

UI_REGION UI_WINDOW_OBJECT::ScreenRegion() const { return Canvas(ui_screen_grid()).Region(); }
UI_REGION UI_WINDOW_OBJECT::ScreenClip() const { return Canvas(ui_screen_grid()).Clip(); }

bool UI_WINDOW_OBJECT::CaretPosition(UI_POSITION&) const { return false; }

void UI_WINDOW_OBJECT::Redisplay() {
  // An object already marked has reported its damage, so repeated changes before the next drawing
  // cost one report.
  if (damaged_) return;
  damaged_ = true;
  ui_note_damage();
}

void UI_WINDOW_OBJECT::FocusStops(std::vector<UI_WINDOW_OBJECT*>& stops) {
  if (CanFocus()) stops.push_back(this);
}

// Tries the last child first, so a later sibling wins where two overlap. The object itself is the
// answer when no visible child is hit, null when the position lies outside its clip.
UI_WINDOW_OBJECT* UI_WINDOW_OBJECT::HitTest(const UI_POSITION& position, const UI_CANVAS& canvas) {
  if (!canvas.Clip().Overlap(position)) return nullptr;
  for (UI_WINDOW_OBJECT* child = last_; child; child = child->previous_) {
    if (child->Hidden()) continue;
    if (UI_WINDOW_OBJECT* hit = child->HitTest(position, ChildCanvas(canvas, *child))) return hit;
  }
  return this;
}

void UI_WINDOW_OBJECT::SaveState(UI_OBJECT_STATE& state) const {
  state.object = const_cast<UI_WINDOW_OBJECT*>(this);
  state.text = text;
  state.value = value;
  state.woFlags = woFlags;
  state.woStatus = woStatus;
  state.current = current_;
}

// Writes the members directly: no redisplay is asked for and no focus event is sent.
void UI_WINDOW_OBJECT::RestoreState(const UI_OBJECT_STATE& state) {
  text = state.text;
  value = state.value;
  woFlags = state.woFlags;
  woStatus = state.woStatus;
  current_ = state.current;
}

bool UI_WINDOW_OBJECT::ScrollInfo(int&, int&, int&) const { return false; }
void UI_WINDOW_OBJECT::Scroll(int) {}

// A value of 0 posts nothing. Any other is used as the event type, so 5 queues an event of type 5,
// which is handled when the queue reaches it.
void post_object_value(UI_WINDOW_OBJECT* object) {
  if (!object || object->value == 0 || !ui_event_manager) return;
  ui_event_manager->Put(UI_EVENT(static_cast<int>(object->value)));
}
