#pragma once
// Window objects: every object of a window (fields, prompts, buttons, groups, menus, the window
// itself) is a UI_WINDOW_OBJECT, a view with a string id, flags, a region in character cells
// relative to its parent's client area, an optional user function and the children it owns.
//
// A view draws itself (Draw) into a canvas clipped to its region and its ancestors' client areas;
// a parent draws its children after itself. Events reach a view through Event, which answers
// S_UNKNOWN for an event the view does not use. A view changed by the program or by input marks
// itself with Redisplay(); the display draws marked views again at its next refresh.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/event.h"
#include "kit/screen.h"

class UI_CANVAS;
class UI_CELL_GRID;
class UI_WINDOW_OBJECT;
struct OBJECT_RECORD;
struct UI_OBJECT_STATE;

// Object type numbers, which are also the class numbers of the object table and of the window
// records in the window file.
namespace ID {
constexpr int BUTTON = 2, INTEGER = 6, PROMPT = 11, REAL = 12, STRING = 13, TIME = 16, GROUP = 23,
              BIGNUM = 24, CHECK_BOX = 25, WINDOW = 1007, COMBO_BOX = 1008, TOOL_BAR = 1009, TABLE = 1013,
              TABLE_RECORD = 1014, SPIN_CONTROL = 1017;
// Classes the window file uses beyond those the program tests.
constexpr int TEXT = 1101, VT_LIST = 1102, POP_UP_ITEM = 1103, POP_UP_MENU = 1104, PULL_DOWN_MENU = 1105,
              PULL_DOWN_ITEM = 1106, TITLE = 1107, BORDER = 1108, SYSTEM_BUTTON = 1109, MINIMIZE_BUTTON = 1110,
              MAXIMIZE_BUTTON = 1111, SCROLL_BAR = 1112, ICON = 1113, TABLE_HEADER = 1114;
}  // namespace ID

// Information requests.
constexpr int I_FIND_CHILD = 2, I_SET_FLAGS = 4, I_CLEAR_FLAGS = 5, I_CHANGED_FLAGS = 6, I_GET_TEXT = 11,
              I_SET_TEXT = 12, I_GET_VALUE = 24, I_SET_VALUE = 25, I_INCREMENT = 26, I_DECREMENT = 27,
              I_GET_RECORD_COUNT = 1705;
constexpr int ID_WINDOW_OBJECT_FLAGS = 18;  // the flag type of requests 4 and 5

// Window-object flags, advanced flags and status bits.
constexpr std::uint16_t WOF_VIEW_ONLY = 0x10, WOF_NON_SELECTABLE = 0x400;
constexpr std::uint16_t WOS_CURRENT = 0x2, WOS_SELECTED = 0x8, WOS_MAXIMIZED = 0x40, WOS_MINIMIZED = 0x80,
                        WOS_READ_ERROR = 0x200, WOS_OWNERDRAW = 0x1000;
// Class flags of a button (set in the window file): shown as a check box; pressed by Enter when
// the focused object does not use it; pressed by Escape.
constexpr std::uint16_t BTF_CHECK_BOX = 0x1, BTF_DEFAULT_BUTTON = 0x2, BTF_CANCEL_BUTTON = 0x4;

using UI_USER_FUNCTION = int (*)(UI_WINDOW_OBJECT* object, UI_EVENT& event, int ccode);
// Builds an object of a class from its stored record, with everything inside it (the object
// table's entries).
using UI_NEW_FUNCTION = UI_WINDOW_OBJECT* (*)(const OBJECT_RECORD& record);
// Orders two objects (lists kept sorted): negative, 0 or positive.
using UI_COMPARE_FUNCTION = int (*)(UI_WINDOW_OBJECT* a, UI_WINDOW_OBJECT* b);

class UI_WINDOW_OBJECT {
 public:
  explicit UI_WINDOW_OBJECT(int type) : type_(type) {}
  // Deletes the children; queued events that name the object are dropped and the handles that
  // watch it are cleared. An object deleted while it is still a child leaves its parent's list
  // first.
  virtual ~UI_WINDOW_OBJECT();
  UI_WINDOW_OBJECT(const UI_WINDOW_OBJECT&) = delete;
  UI_WINDOW_OBJECT& operator=(const UI_WINDOW_OBJECT&) = delete;

  // The name the object table gives the object's type ("UI_WINDOW_OBJECT" for a type it lacks).
  const char* ClassName() const;
  // Answers a pointer result (the found child for I_FIND_CHILD, else `data` or null).
  virtual void* Information(int request, void* data, int object_type = 0);
  virtual int Event(const UI_EVENT& event);
  // Checks the object's entered data: 0 when valid. With `process_error` the kit's error
  // reporter shows why it is not.
  virtual int Validate(bool process_error);
  // Adds a child, which the object owns from then on, or makes an existing child current.
  // Answers the child.
  virtual UI_WINDOW_OBJECT* Add(UI_WINDOW_OBJECT* object);
  // Unlinks a child and hands it back: the caller owns it again (dropping the answer deletes
  // it). An object that is not a child stays where it is, and the answer is empty. The child
  // leaves as a deleted child does (ChildLeft).
  [[nodiscard]] std::unique_ptr<UI_WINDOW_OBJECT> Subtract(UI_WINDOW_OBJECT* object);

  // The New function that builds objects of the object's class: the object table's entry for its
  // type, which the program may have replaced (a class of the program that stands in for a kit
  // class answers its own).
  virtual UI_NEW_FUNCTION NewFunction() const;

  int TypeID() const { return type_; }
  bool Inherited(int type) const;
  bool IsViewOnly() const { return (woFlags & WOF_VIEW_ONLY) != 0; }
  bool IsNonSelectable() const { return (woFlags & WOF_NON_SELECTABLE) != 0; }
  // Non-selectable itself or inside a non-selectable group, table or spin control of its window:
  // drawn disabled.
  bool IsDisabled() const;
  bool IsCheckBox() const { return type_ == ID::BUTTON && (classFlags & BTF_CHECK_BOX) != 0; }

  // Children and siblings.
  UI_WINDOW_OBJECT* First() const { return first_; }
  UI_WINDOW_OBJECT* Last() const { return last_; }
  UI_WINDOW_OBJECT* Current() const { return current_; }
  UI_WINDOW_OBJECT* Next() const { return next_; }
  UI_WINDOW_OBJECT* Previous() const { return previous_; }
  UI_WINDOW_OBJECT* Parent() const { return parent_; }
  int Count() const;
  // The child with that string id, searched through the whole tree below this object.
  UI_WINDOW_OBJECT* FindChild(const std::string& string_id) const;
  // The top object (the window that holds this object).
  UI_WINDOW_OBJECT* Root();
  // Whether the object draws itself as holding the focus: it is its window's current object and
  // its window is the one in front. A window behind a modal dialog or another window keeps its
  // current object, but shows no focus until it comes to the front again.
  bool ShowsFocus() const;
  // The nearest window at or above this object.
  UI_WINDOW_OBJECT* Window();
  // True when this object is `ancestor` or lies below it.
  bool Inside(const UI_WINDOW_OBJECT* ancestor) const;

  // Text and value as information requests 11/12 and 24/25 reach them.
  virtual std::string Text() const { return text; }
  virtual void SetText(const std::string& new_text);
  virtual long Value() const { return value; }
  virtual void SetValue(long new_value);

  // Sets the current child without any event (the window's focus moves send the events).
  void SetCurrentChild(UI_WINDOW_OBJECT* child) { current_ = child; }

  // Runs the user function, when there is one; answers its event code or `ccode`.
  int UserFunction(UI_EVENT& event, int ccode);
  // The same for an event made of a type alone.
  int UserFunction(int type, long data = 0);

  // Loading: takes the members from the stored record and builds the children. Composite
  // classes override it to build their own parts. False when the record names a class or a user
  // function that the kit's tables do not hold.
  virtual bool Load(const OBJECT_RECORD& record);

  // Drawing. `canvas` covers the object's region, clipped. Draw paints the object's own cells
  // (every cell of its region, so that a redraw needs nothing behind it); DrawChildren paints the
  // children, each on its own canvas, after it.
  virtual void Draw(const UI_CANVAS& canvas);
  virtual void DrawChildren(const UI_CANVAS& canvas);
  // The children that can show, in the order they are drawn: all of them, unless the object
  // shows only some (a list, the items in its view). Drawing children and looking for damage go
  // through these alone, so that what they cost follows what shows.
  virtual UI_WINDOW_OBJECT* FirstShown() const { return first_; }
  virtual UI_WINDOW_OBJECT* NextShown(const UI_WINDOW_OBJECT* child) const { return child->next_; }
  // Writes a text of the object's kind (see systemText) on a canvas, at most `cells` wide; and
  // how many cells such a text takes.
  int DrawText(const UI_CANVAS& canvas, int column, int line, std::string_view shown, std::uint8_t attr, int cells = -1) const;
  int ShownWidth(std::string_view shown) const;
  void DrawTree(const UI_CANVAS& canvas);
  // Where a child lies and is clipped, relative to this object's region of that size (default:
  // all of it).
  virtual UI_REGION ChildArea(const UI_WINDOW_OBJECT& child, int width, int height) const;
  // The canvas of a child, from this object's canvas.
  UI_CANVAS ChildCanvas(const UI_CANVAS& canvas, const UI_WINDOW_OBJECT& child) const;
  // The object's canvas on a grid, placed through all its ancestors.
  UI_CANVAS Canvas(UI_CELL_GRID& grid) const;
  // The region on screen, and the part of it that is visible through the ancestors.
  UI_REGION ScreenRegion() const;
  UI_REGION ScreenClip() const;
  // Where the caret stands, relative to the region, while the object has the focus.
  virtual bool CaretPosition(UI_POSITION& position) const;
  // Marks the object to be drawn again at the display's next refresh.
  void Redisplay();
  bool Damaged() const { return damaged_; }

  // True for an object that fills all the area its parent gives it, whatever its own region says
  // (a maximised window, a scroll bar along its owner's edge).
  virtual bool FillsArea() const { return false; }
  // The tone (ATTR::TONE) of what the object draws as the outermost one, a window on the screen.
  virtual std::uint8_t Tone() const { return ATTR::WINDOW; }
  // True for objects that take no cells of their parent's area (decorations drawn by the frame,
  // parts that their owner draws itself): they are neither drawn nor hit there.
  virtual bool Hidden() const { return false; }

  // Focus: whether the object can be the focused object, and the tab stops inside it in order.
  virtual bool CanFocus() const { return false; }
  virtual void FocusStops(std::vector<UI_WINDOW_OBJECT*>& stops);
  // The deepest object under a screen position, or null when the position lies outside.
  virtual UI_WINDOW_OBJECT* HitTest(const UI_POSITION& position, const UI_CANVAS& canvas);

  // Takes and puts back what the object shows, without redrawing it.
  virtual void SaveState(UI_OBJECT_STATE& state) const;
  virtual void RestoreState(const UI_OBJECT_STATE& state);

  // Scrolling, for scroll bars and the mouse wheel: the first shown line, the lines in all and
  // the lines shown; false for objects that do not scroll.
  virtual bool ScrollInfo(int& position, int& total, int& shown) const;
  virtual void Scroll(int lines);

  std::uint16_t numberID = 0;
  std::string stringID;
  std::uint16_t flags = 0;
  std::uint16_t woFlags = 0;
  std::uint16_t woAdvancedFlags = 0;
  std::uint16_t woStatus = 0;
  std::uint16_t classFlags = 0;
  UI_REGION relative;             // relative to the parent's client area
  std::int16_t helpContext = 0;
  int hotKey = 0;
  UI_USER_FUNCTION userFunction = nullptr;
  std::string userFunctionName;
  std::string compareFunctionName;
  std::string text;
  // The text is the system's (UTF-8: a file name or path, kept byte for byte), not of the window
  // file's encoding; the program sets it.
  bool systemText = false;
  long value = 0;
  std::string extra;              // class-specific: a range text, an image or list name

 protected:
  // Links a child in front of `before` (at the end when null); the object owns it from then on.
  // A child of this object moves there and stays current if it was.
  void Link(UI_WINDOW_OBJECT* object, UI_WINDOW_OBJECT* before);
  // Applies the stored members of a record (no children).
  bool LoadMembers(const OBJECT_RECORD& record);
  // Builds the children of a record below this object through the object table.
  bool LoadChildren(const OBJECT_RECORD& record);
  // Keeps the focus-related status and calls the user function on S_CURRENT and S_NON_CURRENT.
  int FocusEvent(const UI_EVENT& event);
  // Counts the changes of the list of children (what a parent derives from its children may be
  // kept until it changes).
  std::uint64_t ChildrenChanges() const { return children_changes_; }
  // A parent that indexes its children (a list) notes each child's place in its index on the
  // child itself, where it finds it again at once.
  static void SetSlot(UI_WINDOW_OBJECT& child, int slot) { child.slot_ = slot; }
  static int Slot(const UI_WINDOW_OBJECT& child) { return child.slot_; }
  // A child has left this object, taken out (Subtract) or deleted while still a child: it is off
  // the list and no longer the current one. An owner that keeps something of its children (a
  // current child, its parts) sets it right here, whichever way the child went. `type` is the
  // child's TypeID, `following` the child that stood behind it, `was_current` whether it was the
  // current child. The child itself may be half deleted and is not passed.
  virtual void ChildLeft(int type, UI_WINDOW_OBJECT* following, bool was_current);

  int type_;

 private:
  friend class UI_OBJECT_HANDLE;
  void Unlink(UI_WINDOW_OBJECT* object);
  // A child leaves this object, the one way out for every child (subtracted or deleted): it is
  // off the list of children and no longer the current one, has no parent, this object is drawn
  // again without it and takes its own steps (ChildLeft).
  void LetGo(UI_WINDOW_OBJECT* child);

  UI_OBJECT_HANDLE* watchers_ = nullptr;  // the handles that its deletion clears
  UI_WINDOW_OBJECT* parent_ = nullptr;
  UI_WINDOW_OBJECT* first_ = nullptr;
  UI_WINDOW_OBJECT* last_ = nullptr;
  UI_WINDOW_OBJECT* current_ = nullptr;
  UI_WINDOW_OBJECT* next_ = nullptr;
  UI_WINDOW_OBJECT* previous_ = nullptr;
  bool damaged_ = false;
  int slot_ = -1;
  std::uint64_t children_changes_ = 0;
};

// What an object shows at one moment (a table keeps its live record while it draws the others).
struct UI_OBJECT_STATE {
  UI_WINDOW_OBJECT* object = nullptr;
  std::string text;
  long value = 0;
  std::uint16_t woFlags = 0, woStatus = 0;
  UI_WINDOW_OBJECT* current = nullptr;
  std::size_t caret = 0;
};

// The two halves of a value request: a get request copies the value into the caller's storage,
// a set request hands the caller's value to `set`; both answer `data` (null asks for nothing).
template <typename T>
void* ui_answer_value(void* data, const T& value) {
  if (data) *static_cast<T*>(data) = value;
  return data;
}
template <typename T, typename SET>
void* ui_take_value(void* data, SET set) {
  if (data) set(*static_cast<const T*>(data));
  return data;
}

// Makes an object of a class from the constructor's arguments and loads it from its record (the
// object table's New functions); a record that does not load marks the object WOS_READ_ERROR.
template <typename T, typename... ARGS>
UI_WINDOW_OBJECT* ui_new_object(const OBJECT_RECORD& record, ARGS... args) {
  auto object = std::make_unique<T>(args...);
  const bool loaded = object->Load(record);
  if (!loaded) object->woStatus |= WOS_READ_ERROR;
  return object.release();
}

// Sends a selected object's value as an event of that number.
void post_object_value(UI_WINDOW_OBJECT* object);
