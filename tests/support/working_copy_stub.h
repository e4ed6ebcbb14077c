#pragma once
// Helpers for tests of rule items: a trunked working copy made of items the test registers, and
// field prompts that name each field by its number, so that the fields a report lists can be read
// back from the message text.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "params/numeric_param.h"
#include "params/param.h"
#include "params/table_param.h"
#include "params/working_copy.h"
#include "personality/mpt_personality.h"
#include "records/codeplug_context.h"

// A trunked working copy that answers the items a test registers: while it lives it is the working
// copy of the context given (or of a context of its own), so that the rule items that context owns
// reach the registered items and nothing else.
class C_WORKING_COPY_STUB {
 public:
  explicit C_WORKING_COPY_STUB(CODEPLUG_CONTEXT* context = nullptr);
  ~C_WORKING_COPY_STUB();
  C_WORKING_COPY_STUB(const C_WORKING_COPY_STUB&) = delete;
  C_WORKING_COPY_STUB& operator=(const C_WORKING_COPY_STUB&) = delete;

  // The context whose working copy this is: the owner of the items that reach it.
  CODEPLUG_CONTEXT* Owner() const { return context_; }
  void Add(int key, C_PARAM& item) { items_[key] = &item; }
  void Remove(int key) { items_.erase(key); }
  // Asked for the keys that were not added one by one (records answering through FindItem).
  void SetFallback(std::function<C_PARAM*(int)> fallback) { fallback_ = std::move(fallback); }
  C_PARAM* Find(int key) const;

 private:
  // The working copy the context points to while the stub lives; it answers through the stub.
  class C_STANDING_IN : public C_MPT_PERSONALITY {
   public:
    C_STANDING_IN(CODEPLUG_CONTEXT* owner, const C_WORKING_COPY_STUB& stub) : C_MPT_PERSONALITY(owner), stub_(stub) {}
    C_PARAM* FindItem(int key) override { return stub_.Find(key); }

   private:
    const C_WORKING_COPY_STUB& stub_;
  };

  CODEPLUG_CONTEXT own_context_;
  CODEPLUG_CONTEXT* context_;
  C_STANDING_IN standing_in_;
  C_MPT_PERSONALITY* previous_;
  std::map<int, C_PARAM*> items_;
  std::function<C_PARAM*(int)> fallback_;
};

// Sets the prompt of every dictionary field to "#<number>" (and its window title to none) for its
// lifetime.
class C_NUMBERED_PROMPTS {
 public:
  C_NUMBERED_PROMPTS();
  ~C_NUMBERED_PROMPTS();
  C_NUMBERED_PROMPTS(const C_NUMBERED_PROMPTS&) = delete;
  C_NUMBERED_PROMPTS& operator=(const C_NUMBERED_PROMPTS&) = delete;

 private:
  std::vector<std::string> saved_prompts_;
  std::vector<int> saved_windows_;
};

// The field numbers named "#<number>" in a text, in order.
std::vector<int> fields_named_in(const std::string& text);

using TABLE_ROWS = std::vector<std::vector<int>>;
// Replaces a table's rows by these values (unchecked) and sets its count, as a decode would.
void fill_table(C_TABLE_PARAM& table, const TABLE_ROWS& rows);
// Appends these rows as the user adds them: through the table's own insertion, whose refusal fails
// the test.
void append_rows(C_TABLE_PARAM& table, const TABLE_ROWS& rows);

// A plain table standing in for a list of the working copy: word cells 0..1023 with the given
// column fields.
class C_STUB_TABLE : public C_CELL_TABLE_PARAM {
 public:
  C_STUB_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* count, int field, std::vector<int> fields);
  void CreateRow(int row) override;
  // Replaces the rows by these values (unchecked) and sets the count.
  void Fill(const TABLE_ROWS& rows) { fill_table(*this, rows); }

 private:
  std::vector<int> fields_;
};
