/*
 * Builds the field entries during static initialisation and answers lookups by number or by name
 * with references into the tables. What a caller writes to an entry is therefore seen by later
 * lookups of the same field. Lookups that miss share one empty entry. Separately, a one-shot hook
 * lets a collector be registered and run at the first need.
 */
#include "params/field_info.h"

#include <array>
#include <string_view>
#include <unordered_map>

namespace {

std::array<C_FIELD_INFO, FIELD_COUNT> build_table() {
  std::array<C_FIELD_INFO, FIELD_COUNT> table{};
  for (int i = 0; i < NO_FIELD; ++i) {
    table[i].name = field_names_and_kinds[i].name;
    table[i].kind = field_names_and_kinds[i].kind;
    table[i].field_number = i;
  }
  return table;
}

std::array<C_FIELD_INFO, FIELD_COUNT> field_info_table = build_table();
// Number 32000 + i is at index i, so 32019 is the last one. No names are set here, and the lookup
// by name does not search these entries.
std::array<C_FIELD_INFO, PSEUDO_FIELD_COUNT> pseudo_field_table{};
C_FIELD_INFO no_field_info;

}  // namespace

C_FIELD_INFO& find_field_by_number(int number) {
  if (number >= 0 && number < FIELD_COUNT) return field_info_table[number];
  if (number >= PSEUDO_FIELD_FIRST && number < PSEUDO_FIELD_FIRST + PSEUDO_FIELD_COUNT) {
    return pseudo_field_table[number - PSEUDO_FIELD_FIRST];
  }
  // A caller may have written through the reference from an earlier miss, so the shared entry is
  // cleared again. A reference kept from that miss sees the reset too.
  no_field_info = C_FIELD_INFO{};
  return no_field_info;
}

C_FIELD_INFO& find_field_by_name(const std::string& object_name) {
  // Records look fields up by name while decoding, so the names are indexed once.
  static const std::unordered_map<std::string_view, int> by_name = [] {
    std::unordered_map<std::string_view, int> index;
    // The views point at the table's name characters, which must stay in place as long as the map.
    // If a name occurs twice, emplace keeps the lower number.
    for (int i = 0; i < NO_FIELD; ++i) index.emplace(field_info_table[i].name, i);
    return index;
  }();
  if (object_name.rfind("WFI_", 0) == 0) {
    const auto found = by_name.find(std::string_view(object_name).substr(4));
    if (found != by_name.end()) return field_info_table[static_cast<std::size_t>(found->second)];
  }
  no_field_info = C_FIELD_INFO{};
  return no_field_info;
}

namespace {
void (*pending_prompt_collection)() = nullptr;
}  // namespace

void collect_field_prompts_when_needed(void (*collect)()) { pending_prompt_collection = collect; }

void need_field_prompts() {
  // Taken before it runs: what the collection itself reads asks for nothing more.
  if (void (*collect)() = pending_prompt_collection) {
    pending_prompt_collection = nullptr;
    collect();
  }
}
