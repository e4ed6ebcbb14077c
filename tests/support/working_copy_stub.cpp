#include "support/working_copy_stub.h"

#include <cctype>

#include "forms/field_info.h"

C_WORKING_COPY_STUB::C_WORKING_COPY_STUB() {
  previous_ = set_trunked_item_lookup([this](const CODEPLUG_CONTEXT*, int key) -> C_PARAM* {
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : it->second;
  });
}

C_WORKING_COPY_STUB::~C_WORKING_COPY_STUB() { set_trunked_item_lookup(previous_); }

C_NUMBERED_PROMPTS::C_NUMBERED_PROMPTS() {
  for (int f = 0; f < NO_FIELD; ++f) {
    C_FIELD_INFO& info = find_field_by_number(f);
    saved_prompts_.push_back(info.prompt);
    saved_windows_.push_back(info.window_number);
    info.prompt = "#" + std::to_string(f);
    info.window_number = 0;
  }
}

C_NUMBERED_PROMPTS::~C_NUMBERED_PROMPTS() {
  for (int f = 0; f < NO_FIELD; ++f) {
    C_FIELD_INFO& info = find_field_by_number(f);
    info.prompt = saved_prompts_[static_cast<std::size_t>(f)];
    info.window_number = saved_windows_[static_cast<std::size_t>(f)];
  }
}

std::vector<int> fields_named_in(const std::string& text) {
  std::vector<int> fields;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '#' || i + 1 >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i + 1]))) continue;
    int n = 0;
    std::size_t j = i + 1;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) n = n * 10 + (text[j++] - '0');
    fields.push_back(n);
    i = j - 1;
  }
  return fields;
}
