#pragma once
// A bench for tests of the numbering rules and the trunked personality records: a document whose
// trunked working copy is made of the items and records a test registers, with stand-ins for the
// network part's switches (dialling plan, FPP, MEP), and dictionary prompts that name each field
// by its number, so that the fields a report lists can be read back from the message text.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "params/dialling_plan_param.h"
#include "params/working_copy.h"
#include "records/codeplug.h"

class C_TRUNKED_BENCH {
 public:
  // Installs itself as the trunked lookup; the document gets the version and both loaded words.
  explicit C_TRUNKED_BENCH(int version = 15);
  ~C_TRUNKED_BENCH();
  C_TRUNKED_BENCH(const C_TRUNKED_BENCH&) = delete;
  C_TRUNKED_BENCH& operator=(const C_TRUNKED_BENCH&) = delete;

  // Registers an item of the working copy.
  void Add(int field, C_PARAM& item) { items_[field] = &item; }
  // Registers a source asked for fields no item was registered for (a record's FindItem).
  void AddSource(std::function<C_PARAM*(int)> source) { sources_.push_back(std::move(source)); }
  // The lookup also answers for another document's context (edit_codeplug, reference_codeplug).
  void AnswerFor(const CODEPLUG_CONTEXT* context) { contexts_.insert(context); }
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
  std::set<const CODEPLUG_CONTEXT*> contexts_;
  TRUNKED_ITEM_LOOKUP previous_;
  int saved_edit_version_;
};

// Sets the prompt of every dictionary field to "#<number>" (and the window of each to none) for
// its lifetime.
class C_NUMBERED_FIELD_PROMPTS {
 public:
  C_NUMBERED_FIELD_PROMPTS();
  ~C_NUMBERED_FIELD_PROMPTS();
  C_NUMBERED_FIELD_PROMPTS(const C_NUMBERED_FIELD_PROMPTS&) = delete;
  C_NUMBERED_FIELD_PROMPTS& operator=(const C_NUMBERED_FIELD_PROMPTS&) = delete;

 private:
  std::vector<std::string> prompts_;
  std::vector<int> windows_;
};

// The field numbers named "#<number>" in a text, in order.
std::vector<int> numbered_fields_in(const std::string& text);
