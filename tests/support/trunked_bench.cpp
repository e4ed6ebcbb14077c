#include "support/trunked_bench.h"

#include <cctype>

#include "forms/field_info.h"
#include "params/field_numbers.h"

C_TRUNKED_BENCH::C_TRUNKED_BENCH(int version)
    : plan(&doc.context, FIELD::NETWORK_DIALLING_PLAN, 0, 6, 1, 0xFF, 0),
      fpp(&doc.context, FIELD::FPP, 0, 10, 1, 0x0F, 0),
      mep(&doc.context, FIELD::MEP, 0, 10, 1, 0xF0, 0),
      saved_edit_version_(edit_codeplug.header.Version()) {
  doc.header.SetVersion(version);
  doc.context.SetNetworkLoaded(1);
  doc.context.SetPersonalityLoaded(1);
  contexts_.insert(&doc.context);
  Add(FIELD::NETWORK_DIALLING_PLAN, plan);
  Add(FIELD::FPP, fpp);
  Add(FIELD::MEP, mep);
  previous_ = set_trunked_item_lookup([this](const CODEPLUG_CONTEXT* owner, int key) -> C_PARAM* {
    return contexts_.count(owner) ? Find(key) : nullptr;
  });
}

C_TRUNKED_BENCH::~C_TRUNKED_BENCH() {
  set_trunked_item_lookup(std::move(previous_));
  edit_codeplug.header.SetVersion(saved_edit_version_);
}

C_PARAM* C_TRUNKED_BENCH::Find(int field) {
  auto it = items_.find(field);
  if (it != items_.end()) return it->second;
  for (auto& source : sources_) {
    if (C_PARAM* p = source(field)) return p;
  }
  return nullptr;
}

C_NUMBERED_FIELD_PROMPTS::C_NUMBERED_FIELD_PROMPTS() {
  for (int f = 0; f < FIELD_COUNT; ++f) {
    C_FIELD_INFO& info = find_field_by_number(f);
    prompts_.push_back(info.prompt);
    windows_.push_back(info.window_number);
    info.prompt = "#" + std::to_string(f);
    info.window_number = 0;
  }
}

C_NUMBERED_FIELD_PROMPTS::~C_NUMBERED_FIELD_PROMPTS() {
  for (int f = 0; f < FIELD_COUNT; ++f) {
    C_FIELD_INFO& info = find_field_by_number(f);
    info.prompt = prompts_[static_cast<std::size_t>(f)];
    info.window_number = windows_[static_cast<std::size_t>(f)];
  }
}

std::vector<int> numbered_fields_in(const std::string& text) {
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
