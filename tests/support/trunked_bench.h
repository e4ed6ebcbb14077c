#pragma once
// A bench for tests of the numbering rules and the trunked personality records: a document whose
// trunked working copy is made of the items and records a test registers, with stand-ins for the
// network part's switches (dialling plan, FPP, MEP). Unlike the plain working-copy stub it also asks
// sources (a record's FindItem) and answers for further documents (edit_codeplug, reference): it
// stands in as the trunked working copy of each of them while it lives.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "params/dialling_plan_param.h"
#include "records/codeplug.h"
#include "support/working_copy_stub.h"

class C_TRUNKED_BENCH {
 public:
  // Stands in as the working copy of its document, which gets the version and both loaded words.
  explicit C_TRUNKED_BENCH(int version = 15);
  ~C_TRUNKED_BENCH();
  C_TRUNKED_BENCH(const C_TRUNKED_BENCH&) = delete;
  C_TRUNKED_BENCH& operator=(const C_TRUNKED_BENCH&) = delete;

  // Registers an item of the working copy.
  void Add(int field, C_PARAM& item) { items_[field] = &item; }
  // Registers a source asked for fields no item was registered for (a record's FindItem).
  void AddSource(std::function<C_PARAM*(int)> source) { sources_.push_back(std::move(source)); }
  // The lookup also answers for another document's context (edit_codeplug, reference_codeplug).
  void AnswerFor(CODEPLUG_CONTEXT* context);
  C_PARAM* Find(int field);

  C_CODEPLUG doc;
  CODEPLUG_CONTEXT* owner() { return &doc.context; }

  // stand-ins for the network part
  C_DIALLING_PLAN_PARAM plan;
  C_BYTE_PARAM fpp;
  C_BYTE_PARAM mep;

 private:
  std::map<int, C_PARAM*> items_;
  std::vector<std::function<C_PARAM*(int)>> sources_;
  std::vector<std::unique_ptr<C_WORKING_COPY_STUB>> copies_;  // one per document answered for
};

