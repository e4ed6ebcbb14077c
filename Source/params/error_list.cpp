/*
 * Keeps the program-wide list of invalid fields and turns its entries into lines of text for the
 * user. One static holder owns the list and publishes it through error_list, which is null before
 * the holder is built and after it is destroyed. First and Next share one position in the list, so
 * two walks cannot run at the same time.
 */
#include "params/error_list.h"

#include <algorithm>

#include "params/field_info.h"
#include "params/model_observer.h"
#include "params/param.h"

C_ERROR_LIST* error_list = nullptr;

namespace {

// error_list lives from before the main routine starts until shutdown.
struct ERROR_LIST_HOLDER {
  C_ERROR_LIST list;
  ERROR_LIST_HOLDER() { error_list = &list; }
  ~ERROR_LIST_HOLDER() { error_list = nullptr; }
} error_list_holder;

}  // namespace

void C_ERROR_LIST::Add(int field, int failed, int row, int column) {
  if (failed == 0 || field == NO_FIELD) return;
  entries_.emplace_back(field, row, column);
}

void C_ERROR_LIST::AddDamagedRecord(int type) {
  if (std::ranges::find(damaged_records_, type) == damaged_records_.end()) damaged_records_.push_back(type);
}

void C_ERROR_LIST::Clear() {
  entries_.clear();
  damaged_records_.clear();
  current_ = 0;
}

const C_ERROR_ENTRY* C_ERROR_LIST::First() {
  current_ = 0;
  // The pointer leads into the vector, so a later Add or Clear can invalidate it.
  return entries_.empty() ? nullptr : &entries_[0];
}

const C_ERROR_ENTRY* C_ERROR_LIST::Next() {
  // Adding 1 to the position, not taking 1 from the size, keeps an empty list from wrapping below
  // zero. At the end the position stays on the last entry.
  if (current_ + 1 >= entries_.size()) return nullptr;
  ++current_;
  return &entries_[current_];
}

std::string C_ERROR_LIST::Describe() const {
  need_field_prompts();
  std::string lines;
  for (const C_ERROR_ENTRY& entry : entries_) {
    const C_FIELD_INFO& info = find_field_by_number(entry.Field());
    if (info.kind == FIELD_KIND::TABLE) {
      // A table line names the column's field.
      int column_field = entry.Field();
      if (info.edit_item) {
        column_field = entry.Column() == -1 ? info.edit_item->GetField() : info.edit_item->GetColumnField(entry.Column());
      }
      lines += find_field_by_number(column_field).prompt;
    } else {
      const std::string title = model_observer().WindowTitle(info.window_number);
      if (!title.empty()) lines += title + " - ";
      lines += info.prompt;
    }
    lines += "\n";
  }
  return lines;
}

std::string C_ERROR_LIST::DescribeEntry(int field) {
  need_field_prompts();
  const C_FIELD_INFO& info = find_field_by_number(field);
  std::string line;
  const std::string title = model_observer().WindowTitle(info.window_number);
  // The window title is left out when the prompt itself contains a hyphen, and for tables.
  if (!title.empty() && info.prompt.find('-') == std::string::npos && info.kind != FIELD_KIND::TABLE) line += title + " - ";
  line += info.prompt;
  line += "\n";
  return line;
}

C_ERROR_LIST_QUIET::C_ERROR_LIST_QUIET() {
  if (error_list) {
    was_enabled_ = error_list->IsEnabled();
    error_list->SetEnabled(0);
  }
}

C_ERROR_LIST_QUIET::~C_ERROR_LIST_QUIET() {
  if (error_list) error_list->SetEnabled(was_enabled_);
}
