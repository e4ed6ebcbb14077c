#pragma once
// Sets an environment variable (or unsets it, for a null value) for the guard's lifetime and puts
// the previous state back.

#include <cstdlib>
#include <optional>
#include <string>

class C_ENVIRONMENT_GUARD {
 public:
  C_ENVIRONMENT_GUARD(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~C_ENVIRONMENT_GUARD() {
    if (previous_) {
      setenv(name_, previous_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  C_ENVIRONMENT_GUARD(const C_ENVIRONMENT_GUARD&) = delete;
  C_ENVIRONMENT_GUARD& operator=(const C_ENVIRONMENT_GUARD&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};
