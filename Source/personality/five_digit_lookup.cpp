#include "personality/five_digit_lookup.h"

#include "params/rule_support.h"

int C_FIVE_DIGIT_LOOKUP::Validate(bool flag, C_ERROR_LIST* list) {
  // Only dialling plan 1 dials through the lookup.
  if (trunked_value(owner_, FIELD::NETWORK_DIALLING_PLAN, 0) != 1) return 1;
  return C_BLOCK::Validate(flag, list);
}
