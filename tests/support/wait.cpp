#include "support/wait.h"

#include <algorithm>
#include <thread>

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
  using CLOCK = std::chrono::steady_clock;
  const CLOCK::time_point give_up = CLOCK::now() + bound;
  // The pause between two checks grows from ten milliseconds to a tenth of a second: a state that
  // comes at once is seen at once, and one that takes long costs few checks.
  std::chrono::milliseconds pause{10};
  while (!condition()) {
    if (CLOCK::now() >= give_up) return condition();
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds{100});
  }
  return true;
}
