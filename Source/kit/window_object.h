#pragma once
// Window objects: every object of a window (fields, prompts, buttons, groups, menus, the window
// itself) is a UI_WINDOW_OBJECT with a string id, flags, a region in character cells relative to
// its parent, an optional user function and a list of children.

#include <cstdint>
#include <memory>
#include <string>

#include "kit/event.h"

class C_DATA_FILE;
class UI_WINDOW_OBJECT;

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
constexpr std::uint16_t WOS_SELECTED = 0x8, WOS_MAXIMIZED = 0x40, WOS_MINIMIZED = 0x80, WOS_READ_ERROR = 0x200,
                        WOS_CURRENT = 0x2;
constexpr std::uint16_t BTF_CHECK_BOX = 0x1;  // class flag of a button shown as a check box

using UI_USER_FUNCTION = int (*)(UI_WINDOW_OBJECT* object, UI_EVENT& event, int ccode);

class UI_WINDOW_OBJECT {
 public:
  explicit UI_WINDOW_OBJECT(int type) : type_(type) {}
  virtual ~UI_WINDOW_OBJECT();
  UI_WINDOW_OBJECT(const UI_WINDOW_OBJECT&) = delete;
  UI_WINDOW_OBJECT& operator=(const UI_WINDOW_OBJECT&) = delete;

  virtual const char* ClassName() const;
  // Answers a pointer result (the found child for I_FIND_CHILD, else `data` or null).
  virtual void* Information(int request, void* data, int object_type = 0);
  virtual int Event(const UI_EVENT& event);
  // Checks the object's entered data: 0 when valid.
  virtual int Validate(bool process_error) {
    (void)process_error;
    return 0;
  }
  // Adds a child, or makes an existing child current. Answers the child.
  virtual UI_WINDOW_OBJECT* Add(UI_WINDOW_OBJECT* object);
  // Unlinks a child without deleting it. Answers the child.
  virtual UI_WINDOW_OBJECT* Subtract(UI_WINDOW_OBJECT* object);

  int TypeID() const { return type_; }
  bool Inherited(int type) const;
  bool IsViewOnly() const { return (woFlags & WOF_VIEW_ONLY) != 0; }
  bool IsNonSelectable() const { return (woFlags & WOF_NON_SELECTABLE) != 0; }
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

  // Text and value as information requests 11/12 and 24/25 reach them.
  virtual std::string Text() const { return text; }
  virtual void SetText(const std::string& new_text) { text = new_text; }
  virtual long Value() const { return value; }
  virtual void SetValue(long new_value) { value = new_value; }

  // Runs the user function, when there is one; answers its event code or `ccode`.
  int UserFunction(UI_EVENT& event, int ccode);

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
  long value = 0;
  std::string extra;              // image or list name, class-specific

 protected:
  int type_;

 private:
  friend class UIW_WINDOW;
  UI_WINDOW_OBJECT* parent_ = nullptr;
  UI_WINDOW_OBJECT* first_ = nullptr;
  UI_WINDOW_OBJECT* last_ = nullptr;
  UI_WINDOW_OBJECT* current_ = nullptr;
  UI_WINDOW_OBJECT* next_ = nullptr;
  UI_WINDOW_OBJECT* previous_ = nullptr;
};

// Field and decoration classes: plain window objects of their type.
class UIW_BUTTON : public UI_WINDOW_OBJECT {
 public:
  UIW_BUTTON() : UI_WINDOW_OBJECT(ID::BUTTON) {}
  const char* ClassName() const override { return "UIW_BUTTON"; }
  int Event(const UI_EVENT& event) override;
};

class UIW_POP_UP_ITEM : public UI_WINDOW_OBJECT {
 public:
  UIW_POP_UP_ITEM() : UI_WINDOW_OBJECT(ID::POP_UP_ITEM) {}
  UIW_POP_UP_ITEM(const std::string& item_text, long item_value, std::uint16_t item_flags) : UIW_POP_UP_ITEM() {
    text = item_text;
    value = item_value;
    flags = item_flags;
  }
  const char* ClassName() const override { return "UIW_POP_UP_ITEM"; }
  int Event(const UI_EVENT& event) override;
};

// A window: a container of objects with a title, an optional menu bar and a current child.
class UIW_WINDOW : public UI_WINDOW_OBJECT {
 public:
  // Loads the window of that name from the storage (the kit's default storage when null).
  // A window that cannot be loaded carries WOS_READ_ERROR.
  explicit UIW_WINDOW(const std::string& name, C_DATA_FILE* storage = nullptr);
  // An empty window of that geometry, for windows whose children are made in code.
  UIW_WINDOW(int left, int top, int width, int height, std::uint16_t wo_flags = 0,
             std::uint16_t wo_advanced_flags = 0, std::int16_t help_context = 0);
  const char* ClassName() const override { return "UIW_WINDOW"; }
  int Event(const UI_EVENT& event) override;
  UI_WINDOW_OBJECT* Add(UI_WINDOW_OBJECT* object) override;

  UIW_WINDOW* AddObject(UI_WINDOW_OBJECT* object) {
    Add(object);
    return this;
  }
  UIW_WINDOW* SubtractObject(UI_WINDOW_OBJECT* object) {
    Subtract(object);
    return this;
  }

  // The window's title (the text of its title object).
  std::string Title() const;
  // The menu bar, when the window has one.
  UI_WINDOW_OBJECT* MenuBar() const;

  // The display metrics stored in front of the window record.
  std::int32_t metrics[4] = {0, 0, 0, 0};

  // Menu state: the path of open menu items (empty: no menu open), and the focus on the bar.
  int menuDepth = 0;
  UI_WINDOW_OBJECT* menuItem[3] = {nullptr, nullptr, nullptr};

 protected:
  // Moves the focus to the next (or previous) selectable child.
  void MoveFocus(bool forward);
  void MakeCurrent(UI_WINDOW_OBJECT* object);
  int MenuEvent(const UI_EVENT& event);
  int ActivateAt(const UI_POSITION& position);
};

// Sends a selected object's value as an event of that number.
void post_object_value(UI_WINDOW_OBJECT* object);
