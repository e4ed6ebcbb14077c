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

class C_WORKING_COPY_STUB {
 public:
  // Installs itself as the trunked lookup of every document; restores the document's lookup when
  // it goes.
  C_WORKING_COPY_STUB();
  ~C_WORKING_COPY_STUB();
  C_WORKING_COPY_STUB(const C_WORKING_COPY_STUB&) = delete;
  C_WORKING_COPY_STUB& operator=(const C_WORKING_COPY_STUB&) = delete;

  void Add(int key, C_PARAM& item) { items_[key] = &item; }
  void Remove(int key) { items_.erase(key); }
  // Asked for the keys that were not added one by one (records answering through FindItem).
  void SetFallback(std::function<C_PARAM*(int)> fallback) { fallback_ = std::move(fallback); }

 private:
  std::map<int, C_PARAM*> items_;
  std::function<C_PARAM*(int)> fallback_;
  TRUNKED_ITEM_LOOKUP previous_;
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
