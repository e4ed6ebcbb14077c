#include "records/layout_fields.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "records/codeplug.h"
#include "services/field_numbers.h"

namespace {

using NAME = std::pair<int, const C_PARAM*>;  // a field and the item it names

// What a record answers for itself, apart from its sub-records: the fields that name its items,
// and the items its layout declares.
struct RECORD_NAMES {
  std::vector<NAME> names;
  std::set<const C_PARAM*> declared;
};
using RECORDS = std::map<const C_BLOCK*, RECORD_NAMES>;

std::vector<NAME> visited_names(C_BLOCK& record) {
  std::vector<NAME> names;
  record.VisitFields([&names](int field, C_PARAM* item) { names.emplace_back(field, item); });
  std::sort(names.begin(), names.end());
  return names;
}

// Gathers the names of a record and of every record below it.
void gather_names(C_BLOCK& record, RECORDS& records) {
  if (records.count(&record)) return;
  RECORD_NAMES& own = records[&record];
  own.names = visited_names(record);
  std::set<C_BLOCK*> subs;
  for (const C_BLOCK::ENTRY& e : record.Layout().Entries()) {
    own.declared.insert(record.Item(e));
    if (C_BLOCK* sub = record.Sub(e)) subs.insert(sub);
  }
  for (C_BLOCK* sub : subs) {
    const std::vector<NAME> theirs = visited_names(*sub);
    std::vector<NAME> left;
    std::set_difference(own.names.begin(), own.names.end(), theirs.begin(), theirs.end(), std::back_inserter(left));
    own.names = std::move(left);
    gather_names(*sub, records);
  }
}

// The items a record holds at a version: those its plan reads (not those it passes over) and the
// values its layout keeps beside them, and what the record answers for outside its byte table,
// which goes with the record; then the same for the sub-records the plan follows. Both branches
// of an entry present by a condition of the program count: either may be the image's.
void gather_held(C_BLOCK& record, int version, const RECORDS& records, std::set<const C_PARAM*>& held,
                 std::vector<NAME>& names) {
  const std::vector<C_BLOCK::ENTRY>& entries = record.Layout().Entries();
  const C_BLOCK::PLAN& plan = record.Layout().Plan(version);
  const RECORD_NAMES& own = records.at(&record);
  std::set<const C_PARAM*> items;
  for (const C_BLOCK::STEP& s : plan.Part(C_BLOCK::PLAN::READ)) {
    if (s.action != C_BLOCK::STEP::PASS_OVER) items.insert(record.Item(entries[s.entry]));
  }
  for (const C_BLOCK::ENTRY& e : entries) {
    if (e.role == C_BLOCK::ENTRY::HELD && version >= e.from && version < e.until) items.insert(record.Item(e));
  }
  for (const NAME& name : own.names) {
    if (!own.declared.count(name.second)) items.insert(name.second);
  }
  for (const NAME& name : own.names) {
    if (items.count(name.second)) names.push_back(name);
  }
  held.insert(items.begin(), items.end());
  for (const C_BLOCK::STEP& s : plan.Part(C_BLOCK::PLAN::FOLLOWED)) {
    if (version >= s.sub_from) gather_held(*record.Sub(entries[s.entry]), version, records, held, names);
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
    std::set<const C_PARAM*> held;
    std::vector<NAME> names;
    for (C_BLOCK* record : top_records(document)) gather_held(*record, version, records, held, names);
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
