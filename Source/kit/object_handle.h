#pragma once
// Handles: how anything that is not an object's owner points at it. A handle is cleared when its
// object is deleted, wherever the handle is kept (a caller's local across a call that may delete
// the object, an event waiting in the queue or set aside, a global, a list of windows), so that
// "is it still there" has one answer: the handle's. The handles watching an object are listed in
// the object itself, so that an object nobody watches pays nothing for them, and its deletion
// finds every one of them at once.
//
// A handle that named an object that has been deleted is `Gone`: an event whose target or
// carried object is gone is never handed on. A holder that must act as the object goes (the
// window manager taking a window off the screen) gives its handle a function to call then.
//
// Handles are for the program's own thread: the watcher lists are neither locked nor atomic.

class UI_WINDOW_OBJECT;

class UI_OBJECT_HANDLE {
 public:
  // Called once the object has gone and the handle is cleared, while the object is being deleted;
  // the handle may be destroyed by the call.
  using GONE_FUNCTION = void (*)(void* holder, UI_WINDOW_OBJECT* object);

  UI_OBJECT_HANDLE() = default;
  UI_OBJECT_HANDLE(UI_WINDOW_OBJECT* object) { Watch(object); }  // NOLINT: stands for the pointer
  // A copy watches the same object (and is gone when the original is); the function to call is
  // the holder's and is not copied.
  UI_OBJECT_HANDLE(const UI_OBJECT_HANDLE& other) : gone_(other.gone_) { Watch(other.object_); }
  UI_OBJECT_HANDLE(UI_OBJECT_HANDLE&& other) noexcept : gone_(other.gone_) { Take(other); }
  UI_OBJECT_HANDLE& operator=(const UI_OBJECT_HANDLE& other) {
    if (this != &other) {
      Reset(other.object_);
      gone_ = other.gone_;
    }
    return *this;
  }
  UI_OBJECT_HANDLE& operator=(UI_OBJECT_HANDLE&& other) noexcept {
    if (this != &other) {
      Unwatch();
      gone_ = other.gone_;
      Take(other);
    }
    return *this;
  }
  UI_OBJECT_HANDLE& operator=(UI_WINDOW_OBJECT* object) {
    Reset(object);
    return *this;
  }
  ~UI_OBJECT_HANDLE() { Unwatch(); }

  // The object, or null once it has been deleted.
  UI_WINDOW_OBJECT* Get() const { return object_; }
  UI_WINDOW_OBJECT* operator->() const { return object_; }
  operator UI_WINDOW_OBJECT*() const { return object_; }  // NOLINT: stands for the pointer
  // True when the handle named an object that has been deleted since.
  bool Gone() const { return gone_; }
  // Names another object (or none).
  void Reset(UI_WINDOW_OBJECT* object = nullptr) {
    Unwatch();
    gone_ = false;
    Watch(object);
  }
  // The function to call when the object goes, and what it is given.
  void OnGone(GONE_FUNCTION function, void* holder) {
    onGone_ = function;
    holder_ = holder;
  }

 private:
  friend class UI_WINDOW_OBJECT;
  void Watch(UI_WINDOW_OBJECT* object);
  void Unwatch();
  // Takes the other handle's place among its object's watchers; the other names nothing then.
  void Take(UI_OBJECT_HANDLE& other) noexcept;
  // The object is being deleted: the handle leaves its watchers, is cleared and hears of it.
  void Cleared(UI_WINDOW_OBJECT* object);

  UI_WINDOW_OBJECT* object_ = nullptr;
  UI_OBJECT_HANDLE* next_ = nullptr;  // the other handles watching the object
  UI_OBJECT_HANDLE* previous_ = nullptr;
  bool gone_ = false;
  GONE_FUNCTION onGone_ = nullptr;
  void* holder_ = nullptr;
};

// A handle that answers the class it names (the program's windows by their own classes).
template <typename T>
class UI_HANDLE {
 public:
  UI_HANDLE() = default;
  UI_HANDLE(T* object) : handle_(object) {}  // NOLINT: stands for the pointer
  UI_HANDLE& operator=(T* object) {
    handle_.Reset(object);
    return *this;
  }
  T* Get() const { return static_cast<T*>(handle_.Get()); }
  // The object as any object: what a holder compares while the object is being deleted, when it
  // is no longer a T.
  UI_WINDOW_OBJECT* Object() const { return handle_.Get(); }
  T* operator->() const { return Get(); }
  operator T*() const { return Get(); }  // NOLINT: stands for the pointer
  bool Gone() const { return handle_.Gone(); }

 private:
  UI_OBJECT_HANDLE handle_;
};
