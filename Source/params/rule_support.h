#pragma once
// Pieces shared by the rule items: queueing the fields a broken rule involves, reaching the
// working copy's items and tables, and holding a candidate value in an item while the items that
// depend on it are asked whether they still pass.

#include "params/numeric_param.h"
#include "params/table_param.h"
#include "params/working_copy.h"

// Queues a field on error_list as failed when the test reports; a silent test queues nothing.
void queue_field(int field, bool report);

// The codeplug version of the owner's document (13 without an owner).
int document_version(const CODEPLUG_CONTEXT* owner);

// The value of a working-copy item, or the fallback when the document has none.
int trunked_value(const CODEPLUG_CONTEXT* owner, int key, int fallback);

// A working-copy table, or null when the document has none.
C_TABLE_PARAM* trunked_table(const CODEPLUG_CONTEXT* owner, int key);

// The used rows of a working-copy table (0 when there is none).
int trunked_rows(const CODEPLUG_CONTEXT* owner, int key);

// Creates the rows of a table's count as it stands: a table built over a count item that already
// holds rows has them from the start.
void create_counted_rows(C_TABLE_PARAM& table);

// Holds a candidate value in an item for the life of the guard; the stored form the item held
// before is put back exactly on every way out.
class C_TRIAL_VALUE {
 public:
  C_TRIAL_VALUE(C_PARAM& item, int value);
  ~C_TRIAL_VALUE();
  C_TRIAL_VALUE(const C_TRIAL_VALUE&) = delete;
  C_TRIAL_VALUE& operator=(const C_TRIAL_VALUE&) = delete;

 private:
  C_PARAM& item_;
  C_NUMERIC_PARAM* numeric_;
  int saved_;
};
