#include "support/working_copy_stub.h"

#include <gtest/gtest.h>

#include <cctype>

#include "params/field_info.h"

C_WORKING_COPY_STUB::C_WORKING_COPY_STUB(CODEPLUG_CONTEXT* context)
    : context_(context ? context : &own_context_),
      standing_in_(context_, *this),
      previous_(context_->mpt_working_copy) {
  context_->mpt_working_copy = &standing_in_;
}

C_WORKING_COPY_STUB::~C_WORKING_COPY_STUB() { context_->mpt_working_copy = previous_; }

C_PARAM* C_WORKING_COPY_STUB::Find(int key) const {
  auto it = items_.find(key);
  if (it != items_.end()) return it->second;
  return fallback_ ? fallback_(key) : nullptr;
}

C_NUMBERED_PROMPTS::C_NUMBERED_PROMPTS() {
  for (int f = 0; f < NO_FIELD; ++f) {
    // The reference reaches the shared field record, so the change is seen program-wide until the
    // destructor undoes it.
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

// "#12, #7" gives 12 and 7, in text order with duplicates kept; a "#" without a digit after it is
// skipped.
std::vector<int> fields_named_in(const std::string& text) {
  std::vector<int> fields;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '#' || i + 1 >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i + 1]))) continue;
    int n = 0;
    std::size_t j = i + 1;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) n = n * 10 + (text[j++] - '0');
    fields.push_back(n);
    // Stops on the last digit, so the loop's own step lands just after the number and "#12#7"
    // still yields both.
    i = j - 1;
  }
  return fields;
}

// The base is initialised before fields_, so the size is read before the vector is moved from.
C_STUB_TABLE::C_STUB_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* count, int field, std::vector<int> fields)
    : C_CELL_TABLE_PARAM(owner, count, field, 20, static_cast<int>(fields.size())), fields_(std::move(fields)) {}

void C_STUB_TABLE::CreateRow(int row) {
  for (int c = 0; c < Columns(); ++c) {
    SetCell(row, c, NewCell<C_WORD_PARAM>(owner_, fields_[static_cast<std::size_t>(c)], 0, 1023, 1, 0xFFFFu, 0));
  }
}

namespace {

void set_row(C_TABLE_PARAM& table, int row, const std::vector<int>& values) {
  for (std::size_t c = 0; c < values.size(); ++c) table.SetCellValue(values[c], row, static_cast<int>(c));
}

}  // namespace

void fill_table(C_TABLE_PARAM& table, const TABLE_ROWS& rows) {
  table.DeleteAllRows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    table.CreateRow(static_cast<int>(r));
    set_row(table, static_cast<int>(r), rows[r]);
  }
  table.SetRowCount(static_cast<int>(rows.size()));
}

void append_rows(C_TABLE_PARAM& table, const TABLE_ROWS& rows) {
  for (const std::vector<int>& row : rows) {
    // On failure ASSERT_EQ returns from this function only: the remaining rows are left out and
    // the caller carries on.
    ASSERT_EQ(table.InsertRow(-1), 1);
    set_row(table, table.GetRowCount() - 1, row);
  }
}
