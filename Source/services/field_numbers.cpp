#include "services/field_numbers.h"

#include <iterator>

namespace {

// The numbers of the list count up from 0, so that a field's number indexes its entry.
constexpr int listed_numbers[] = {
#define KPV_FIELD_NUMBER(name, number, kind) number,
    KPV_FIELDS(KPV_FIELD_NUMBER)
#undef KPV_FIELD_NUMBER
};

constexpr bool numbered_in_order() {
  for (int i = 0; i < static_cast<int>(std::size(listed_numbers)); ++i) {
    if (listed_numbers[i] != i) return false;
  }
  return true;
}

static_assert(std::size(listed_numbers) == NO_FIELD && numbered_in_order());

}  // namespace

const FIELD_NAME_KIND field_names_and_kinds[NO_FIELD] = {
#define KPV_FIELD_NAME_KIND(name, number, kind) {#name, FIELD_KIND::kind},
    KPV_FIELDS(KPV_FIELD_NAME_KIND)
#undef KPV_FIELD_NAME_KIND
};
