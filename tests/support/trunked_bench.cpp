#include "support/trunked_bench.h"

#include "services/field_numbers.h"

C_TRUNKED_BENCH::C_TRUNKED_BENCH(int version)
    : plan(&doc.context, FIELD::NETWORK_DIALLING_PLAN, 0, 6, 1, 0xFF, 0),
      fpp(&doc.context, FIELD::FPP, 0, 10, 1, 0x0F, 0),
      mep(&doc.context, FIELD::MEP, 0, 10, 1, 0xF0, 0) {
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
}

C_PARAM* C_TRUNKED_BENCH::Find(int field) {
  auto it = items_.find(field);
  if (it != items_.end()) return it->second;
  for (auto& source : sources_) {
    if (C_PARAM* p = source(field)) return p;
  }
  return nullptr;
}

