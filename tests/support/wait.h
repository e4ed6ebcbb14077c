#pragma once
// Waiting on the state a test needs: the condition is checked again and again, often at first and
// less often as the wait goes on, and the wait ends as soon as it holds. The bound only guards
// against a state that never comes; it lies far beyond what a loaded machine takes, and no test
// relies on it.

#include <chrono>
#include <functional>

inline constexpr std::chrono::seconds WAIT_BOUND{180};

// True once the condition holds; false when it still did not at the bound.
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds bound = WAIT_BOUND);
