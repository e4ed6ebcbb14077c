/*
 * Answers field lookups for several documents from one shared set of items and sources. Each
 * document gets a stub to which the bench adds no items, so its lookups fall through to Find.
 */
#include "support/trunked_bench.h"

#include "services/field_numbers.h"

C_TRUNKED_BENCH::C_TRUNKED_BENCH(int version)
    : plan(&doc.context, FIELD::NETWORK_DIALLING_PLAN, 0, 6, 1, 0xFF, 0),
      fpp(&doc.context, FIELD::FPP, 0, 10, 1, 0x0F, 0),
      mep(&doc.context, FIELD::MEP, 0, 10, 1, 0xF0, 0) {
  doc.header.SetVersion(version);
  doc.context.SetNetworkLoaded(1);
  doc.context.SetPersonalityLoaded(1);
  Add(FIELD::NETWORK_DIALLING_PLAN, plan);
  Add(FIELD::FPP, fpp);
  Add(FIELD::MEP, mep);
  AnswerFor(&doc.context);
}

C_TRUNKED_BENCH::~C_TRUNKED_BENCH() {
  while (!copies_.empty()) copies_.pop_back();  // the documents get their own working copies back, last first
}

void C_TRUNKED_BENCH::AnswerFor(CODEPLUG_CONTEXT* context) {
  copies_.push_back(std::make_unique<C_WORKING_COPY_STUB>(context));
  // Find runs at lookup time, so items registered later are found too.
  copies_.back()->SetFallback([this](int field) { return Find(field); });
}

// Registered items win; then the first source with a non-null answer does.
C_PARAM* C_TRUNKED_BENCH::Find(int field) {
  auto it = items_.find(field);
  if (it != items_.end()) return it->second;
  for (auto& source : sources_) {
    if (C_PARAM* p = source(field)) return p;
  }
  return nullptr;
}

