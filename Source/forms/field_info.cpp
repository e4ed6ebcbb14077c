#include "forms/field_info.h"

#include <array>
#include <cstring>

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
std::array<C_FIELD_INFO, PSEUDO_FIELD_COUNT> pseudo_field_table{};
C_FIELD_INFO no_field_info;

}  // namespace

C_FIELD_INFO& find_field_by_number(int number) {
  if (number >= 0 && number < FIELD_COUNT) return field_info_table[number];
  if (number >= PSEUDO_FIELD_FIRST && number < PSEUDO_FIELD_FIRST + PSEUDO_FIELD_COUNT) {
    return pseudo_field_table[number - PSEUDO_FIELD_FIRST];
  }
  no_field_info = C_FIELD_INFO{};
  return no_field_info;
}

C_FIELD_INFO& find_field_by_name(const std::string& object_name) {
  if (object_name.rfind("WFI_", 0) == 0) {
    const char* name = object_name.c_str() + 4;
    for (int i = 0; i < NO_FIELD; ++i) {
      if (std::strcmp(field_info_table[i].name, name) == 0) return field_info_table[i];
    }
  }
  no_field_info = C_FIELD_INFO{};
  return no_field_info;
}
