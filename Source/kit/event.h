#pragma once
// Kit events: the record that travels through the event manager's queue, and the event numbers
// of the kit. Coordinates are character cells.

#include <memory>
#include <string>

class UI_WINDOW_OBJECT;

struct UI_POSITION {
  int column = 0;
  int line = 0;
};

struct UI_REGION {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  bool Overlap(const UI_POSITION& p) const { return p.column >= left && p.column <= right && p.line >= top && p.line <= bottom; }
};

// System-level answers and requests (negative), logical events (positive, below 10000).
constexpr int S_UNKNOWN = -999;           // the object did not handle the event
constexpr int S_NO_OBJECT = -3;           // the window manager holds no window
constexpr int S_MAXIMIZE = -5;
constexpr int S_CONTINUE = -7;            // the exit function said no
constexpr int S_INITIALIZE = -9;          // first attach
constexpr int S_CREATE = -10;
constexpr int S_CLOSE = -11;              // close the window concerned
constexpr int S_NON_CURRENT = -13;        // stops being current
constexpr int S_REDISPLAY = -17;
constexpr int S_DEINITIALIZE = -20;       // the window is closing
constexpr int S_RESTORE = -25;
constexpr int S_SIZE = -200;              // move and size to the event's region
constexpr int S_CURRENT = -204;           // becomes current
constexpr int S_ADD_OBJECT = -400;
constexpr int S_SUBTRACT_OBJECT = -401;
constexpr int S_MDICHILD_CLOSE = -511;
constexpr int S_TABLE_RECORD_DRAWN = -700;
constexpr int S_TIMER_OFF = -1000;
constexpr int S_TIMER_ON = -1001;

constexpr int E_SYSTEM = 1;               // a raw system event; `raw` holds its message
constexpr int E_TIMER = 70;               // a timer tick
constexpr int L_EXIT = 1000;              // leave the program
constexpr int L_SELECT = 1002;            // select the current object (Enter)
constexpr int L_BEGIN_SELECT = 1004;      // mouse button pressed at `position`
constexpr int L_END_SELECT = 1005;        // mouse button released
constexpr int L_EXIT_FUNCTION = 1011;     // ask the exit function
constexpr int L_DOUBLE_CLICK = 1012;
constexpr int L_NEXT = 1020;              // focus to the next object (Tab)
constexpr int L_PREVIOUS = 1021;          // focus to the previous object
constexpr int L_UP = 1022;
constexpr int L_DOWN = 1023;
constexpr int L_LEFT = 1024;
constexpr int L_RIGHT = 1025;
constexpr int L_MENU = 1026;              // to the menu bar and back (F10)
constexpr int L_CANCEL = 1027;            // Escape
constexpr int E_KEY = 1030;               // a typed character in `key`

// Raw system messages carried by E_SYSTEM events.
constexpr int WM_MOUSEMOVE = 0x200;
constexpr int WM_LBUTTONUP = 0x202;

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
  int key = 0;                        // the character of an E_KEY event
  UI_WINDOW_OBJECT* target = nullptr; // the window the event is for; null: the front window
  UI_WINDOW_OBJECT* object = nullptr; // an object the event carries (not owned)
  std::shared_ptr<void> owned;        // a payload the event owns; released with the event
  std::string text;
  UI_REGION region;
  UI_POSITION position;
};
