#pragma once
// Kit events: the record that travels through the event manager's queue, and the event numbers
// of the kit. Coordinates are character cells.

#include <algorithm>
#include <memory>
#include <string>

#include "kit/commands.h"
#include "kit/object_handle.h"

struct UI_POSITION {
  int column = 0;
  int line = 0;
};

// A rectangle of cells, edges included; empty when right < left or bottom < top.
struct UI_REGION {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  bool Empty() const { return right < left || bottom < top; }
  bool Overlap(const UI_POSITION& p) const { return p.column >= left && p.column <= right && p.line >= top && p.line <= bottom; }
  bool Overlap(const UI_REGION& r) const {
    return !Empty() && !r.Empty() && r.left <= right && r.right >= left && r.top <= bottom && r.bottom >= top;
  }
  UI_REGION Intersect(const UI_REGION& r) const {
    return {std::max(left, r.left), std::max(top, r.top), std::min(right, r.right), std::min(bottom, r.bottom)};
  }
  UI_REGION Offset(int columns, int lines) const { return {left + columns, top + lines, right + columns, bottom + lines}; }
  bool operator==(const UI_REGION&) const = default;
};

// System-level answers and requests (negative), logical events (positive, below 10000).
constexpr int S_UNKNOWN = -999;           // the object did not handle the event
constexpr int S_NO_OBJECT = -3;           // the window manager holds no window
constexpr int S_MAXIMIZE = -5;
constexpr int S_CONTINUE = -7;            // the exit function said no
constexpr int S_INITIALIZE = -9;          // first attach
constexpr int S_CREATE = -10;             // a window's layout is due; an object answers it to be drawn
constexpr int S_CLOSE = -11;              // close the window concerned
constexpr int S_NON_CURRENT = -13;        // stops being current
constexpr int S_REGION_NOTED = -14;       // the MDI frame takes note of a child's region
constexpr int S_REDISPLAY = -17;
constexpr int S_DEINITIALIZE = -20;       // the window is closing
constexpr int S_RESTORE = -25;
constexpr int S_DRAW_OBJECT = -26;        // an object that draws itself is to be drawn again
constexpr int S_SIZE = -200;              // move and size to the event's region
constexpr int S_CHANGED = -201;           // the window's region changed
constexpr int S_REGION_NEW = -202;        // the MDI frame takes note of a new child's region
constexpr int S_REGION_OLD = -203;        // ... and of the previous child's
constexpr int S_CURRENT = -204;           // becomes current
constexpr int S_VERTICAL_SCROLL = -300;   // scroll bars on or off (data 1872) or off (0xF8B1)
constexpr int S_HORIZONTAL_SCROLL = -301;
constexpr int S_ADD_OBJECT = -400;
constexpr int S_SUBTRACT_OBJECT = -401;
constexpr int S_MDICHILD_CLOSE = -511;
constexpr int S_TABLE_RECORD_DRAWN = -700;  // a table is about to draw record `data`
constexpr int S_TIMER_OFF = -1000;
constexpr int S_TIMER_ON = -1001;

constexpr int E_SYSTEM = 1;               // a raw system event; `raw` holds its message
constexpr int E_TIMER = 70;               // a timer tick
constexpr int L_EXIT = 1000;              // leave the program
constexpr int L_SELECT = 1002;            // select the current object (Enter), or an entry was made
constexpr int L_BEGIN_SELECT = 1004;      // mouse button pressed at `position`; data 2 on a double click
constexpr int L_END_SELECT = 1005;        // mouse button released at `position`
constexpr int L_CONTINUE_SELECT = 1050;   // the mouse moved to `position` with the button held
constexpr int L_EXIT_FUNCTION = 1011;     // ask the exit function
constexpr int L_DOUBLE_CLICK = 1012;      // an item is activated (double click, Enter in a list)
constexpr int L_NEXT = 1020;              // focus to the next object (Tab)
constexpr int L_PREVIOUS = 1021;          // focus to the previous object (Shift-Tab)
constexpr int L_UP = 1022;
constexpr int L_DOWN = 1023;
constexpr int L_LEFT = 1024;
constexpr int L_RIGHT = 1025;
constexpr int L_MENU = 1026;              // to the menu bar and back (F10)
constexpr int L_CANCEL = 1027;            // Escape
constexpr int E_KEY = 1030;               // a typed character in `key`
constexpr int L_BACKSPACE = 1031;
constexpr int L_DELETE = 1032;
constexpr int L_HOME = 1033;
constexpr int L_END = 1034;
constexpr int L_INSERT = 1035;            // insert and overwrite mode
constexpr int L_PGUP = 1036;
constexpr int L_PGDN = 1037;
constexpr int L_WHEEL = 1038;             // mouse wheel at `position`: data -1 up, +1 down

// Raw system messages carried by E_SYSTEM events.
constexpr int WM_MOUSEMOVE = 0x200;
constexpr int WM_LBUTTONUP = 0x202;

// Modifier keys held with a key or mouse event.
constexpr int KM_SHIFT = 1, KM_CTRL = 2, KM_ALT = 4;

// Devices and mouse images.
constexpr int E_MOUSE_DEVICE = 30;
constexpr int DM_VIEW = -1200;            // the normal pointer
constexpr int DM_WAIT = -1202;            // the busy image

struct UI_EVENT {
  UI_EVENT() = default;
  explicit UI_EVENT(int type_, long data_ = 0) : type(type_), data(data_) {}

  int type = 0;
  int raw = 0;                        // raw system message of an E_SYSTEM event
  long data = 0;                      // the second word
  int key = 0;                        // the character of an E_KEY event (see international.h); 0 when
                                      // it has no form in the window file's encoding
  char32_t character = 0;             // an E_KEY's character as the terminal sent it (0: `key` says it)
  int modifiers = 0;                  // KM_ bits
  // The window the event is for (none: the front window) and an object the event carries (not
  // owned). Either is cleared if its object is deleted while the event waits, wherever it waits,
  // and an event whose target or object has gone so is handed on to nobody.
  UI_OBJECT_HANDLE target;
  UI_OBJECT_HANDLE object;
  std::shared_ptr<void> owned;        // a payload the event owns; released with the event
  std::string text;
  UI_REGION region;
  UI_POSITION position;

  // The event named a target or an object that has been deleted since.
  bool Gone() const { return target.Gone() || object.Gone(); }
};

// Events that come from the keyboard (F1 is the help command): they go to the focused object first.
inline bool ui_key_event(int type) {
  return (type >= L_NEXT && type < L_WHEEL) || type == L_SELECT || type == CMD_HELP;
}

// Events that carry a screen position: they go to the object under it.
inline bool ui_mouse_event(int type) {
  return type == L_BEGIN_SELECT || type == L_END_SELECT || type == L_CONTINUE_SELECT || type == L_WHEEL;
}
