#include "records/layout_fields.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "records/codeplug.h"
#include "services/field_numbers.h"

namespace {

using NAME = std::pair<int, const C_PARAM*>;  // a field and the item it names
using ITEMS = std::vector<const C_PARAM*>;      // sorted

// What a record answers for itself, apart from its sub-records: the fields that name its items,
// and the items it answers for outside its byte table.
struct RECORD_NAMES {
  std::vector<NAME> names;
  ITEMS outside;
};
using RECORDS = std::unordered_map<const C_BLOCK*, RECORD_NAMES>;

std::vector<NAME> visited_names(C_BLOCK& record) {
  std::vector<NAME> names;
  record.VisitFields([&names](int field, C_PARAM* item) { names.emplace_back(field, item); });
  std::sort(names.begin(), names.end());
  return names;
}

bool holds(const ITEMS& items, const C_PARAM* item) { return std::binary_search(items.begin(), items.end(), item); }

void sort_unique(ITEMS& items) {
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
}

// Gathers the names of a record and of every record below it.
void gather_names(C_BLOCK& record, RECORDS& records) {
  if (records.count(&record)) return;
  RECORD_NAMES& own = records[&record];
  own.names = visited_names(record);
  ITEMS declared;
  std::vector<C_BLOCK*> subs;
  for (const C_BLOCK::ENTRY& e : record.Layout().Entries()) {
    declared.push_back(record.Item(e));
    for (C_BLOCK* sub : {record.Sub(e), record.EarlierSub(e)}) {
      if (sub && std::find(subs.begin(), subs.end(), sub) == subs.end()) subs.push_back(sub);
    }
  }
  sort_unique(declared);
  for (C_BLOCK* sub : subs) {
    const std::vector<NAME> theirs = visited_names(*sub);
    std::vector<NAME> left;
    std::set_difference(own.names.begin(), own.names.end(), theirs.begin(), theirs.end(), std::back_inserter(left));
    own.names = std::move(left);
  }
  for (const NAME& name : own.names) {
    if (!holds(declared, name.second)) own.outside.push_back(name.second);
  }
  sort_unique(own.outside);
  for (C_BLOCK* sub : subs) gather_names(*sub, records);
}

// The items a record holds at a version: those its plan reads (not those it passes over) and the
// values its layout keeps beside them, and what the record answers for outside its byte table,
// which goes with the record; then the same for the sub-records the plan follows. Both branches
// of an entry present by a condition of the program count: either may be the image's.
void gather_held(C_BLOCK& record, int version, const RECORDS& records, ITEMS& held, std::vector<NAME>& names) {
  const std::vector<C_BLOCK::ENTRY>& entries = record.Layout().Entries();
  const C_BLOCK::PLAN& plan = record.Layout().Plan(version);
  const RECORD_NAMES& own = records.at(&record);
  ITEMS items = own.outside;
  for (const C_BLOCK::STEP& s : plan.Part(C_BLOCK::PLAN::READ)) {
    if (s.action != C_BLOCK::STEP::PASS_OVER) items.push_back(record.Item(entries[s.entry]));
  }
  for (const C_BLOCK::ENTRY& e : entries) {
    if (e.role == C_BLOCK::ENTRY::HELD && version >= e.from && version < e.until) items.push_back(record.Item(e));
  }
  sort_unique(items);
  for (const NAME& name : own.names) {
    if (holds(items, name.second)) names.push_back(name);
  }
  held.insert(held.end(), items.begin(), items.end());
  for (const C_BLOCK::STEP& s : plan.Part(C_BLOCK::PLAN::FOLLOWED)) {
    const C_BLOCK::ENTRY& e = entries[s.entry];
    if (version >= s.sub_from || record.EarlierSub(e)) gather_held(*record.SubAt(e, version), version, records, held, names);
  }
}

// The records at the top of a document: each of the others stands behind one of their offsets.
std::vector<C_BLOCK*> top_records(C_CODEPLUG& document) {
  return {&document.header, &document.directory, &document.mpt_working_copy, &document.conv_working_copy};
}

}  // namespace

LAYOUT_FIELDS layout_fields(C_CODEPLUG& document) {
  LAYOUT_FIELDS layouts;
  layouts.fields.resize(static_cast<std::size_t>(NO_FIELD));
  auto hold = [&layouts](int field, const C_PARAM* item, int column, int version) {
    if (field < 0 || field >= NO_FIELD) return;
    LAYOUT_FIELD& f = layouts.fields[static_cast<std::size_t>(field)];
    if (!f.item) {
      f.item = item;
      f.column = column;
    }
    f.versions |= 1u << version;
  };

  RECORDS records;
  for (C_BLOCK* record : top_records(document)) gather_names(*record, records);

  // Under each dialling plan the trunked personality's tables may name their columns otherwise.
  C_PARAM* const dialling_plan = document.mpt_working_copy.FindItem(FIELD::NETWORK_DIALLING_PLAN);
  const int held_plan = dialling_plan->GetValue();
  int lowest_plan = held_plan, highest_plan = held_plan, step = 1;
  dialling_plan->GetRange(lowest_plan, highest_plan, step, false);
  const int held_version = document.header.Version();

  for (int version = 0; version <= LAYOUT_LAST_VERSION; ++version) {
    document.header.SetVersion(version);
    ITEMS held;
    std::vector<NAME> names;
    for (C_BLOCK* record : top_records(document)) gather_held(*record, version, records, held, names);
    sort_unique(held);
    for (const C_PARAM* item : held) layouts.items[item] |= 1u << version;
    for (const auto& [field, item] : names) hold(field, item, -1, version);
    // A table names its columns by the items of a row, some also by the version or the plan.
    for (const C_PARAM* item : held) {
      C_TABLE_PARAM* table = const_cast<C_PARAM*>(item)->AsTable();
      if (!table) continue;
      const bool lent_row = table->MaxRows() > 0 && !table->Cell(0, 0);
      if (lent_row) table->CreateRow(0);
      for (int plan = lowest_plan; plan <= highest_plan; ++plan) {
        dialling_plan->SetValue(plan);
        for (int column = 0; column < table->Columns(); ++column) {
          hold(table->GetColumnField(column), table, column, version);
        }
      }
      if (lent_row) table->DestroyRow(0);
    }
  }
  dialling_plan->SetValue(held_plan);
  document.header.SetVersion(held_version);
  return layouts;
}
