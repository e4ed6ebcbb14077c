#include "kit/object_handle.h"

#include "kit/window_object.h"

void UI_OBJECT_HANDLE::Watch(UI_WINDOW_OBJECT* object) {
  object_ = object;
  if (!object) return;
  previous_ = nullptr;
  next_ = object->watchers_;
  if (next_) next_->previous_ = this;
  object->watchers_ = this;
}

void UI_OBJECT_HANDLE::Unwatch() {
  if (!object_) return;
  if (previous_) {
    previous_->next_ = next_;
  } else {
    object_->watchers_ = next_;
  }
  if (next_) next_->previous_ = previous_;
  object_ = nullptr;
  next_ = previous_ = nullptr;
}

void UI_OBJECT_HANDLE::Take(UI_OBJECT_HANDLE& other) noexcept {
  object_ = other.object_;
  next_ = other.next_;
  previous_ = other.previous_;
  onGone_ = other.onGone_;
  holder_ = other.holder_;
  if (previous_) {
    previous_->next_ = this;
  } else if (object_) {
    object_->watchers_ = this;
  }
  if (next_) next_->previous_ = this;
  other.object_ = nullptr;
  other.next_ = other.previous_ = nullptr;
  other.onGone_ = nullptr;
  other.holder_ = nullptr;
}

void UI_OBJECT_HANDLE::Cleared(UI_WINDOW_OBJECT* object) {
  // The object's deletion takes its watchers from the front of the list, one at a time, so that
  // a holder's call may let go of other handles on the same object.
  object->watchers_ = next_;
  if (next_) next_->previous_ = nullptr;
  object_ = nullptr;
  next_ = previous_ = nullptr;
  gone_ = true;
  const GONE_FUNCTION function = onGone_;
  void* const holder = holder_;
  if (function) function(holder, object);  // may destroy this handle
}
