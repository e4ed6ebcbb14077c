#pragma once
// What the size rules remember while the program runs: the sizes they applied last and the values
// the address book's spin fields showed last. Loading a codeplug resets none of it; the two alias
// sizes of the trunked group lists are only re-armed by their decoders (the skip flags of
// CODEPLUG_CONTEXT). The forms' host holds one for the run; tests make a fresh one.

struct C_RULE_STATE {
  int last_name_size = -1;
  int last_number_size = -1;
  int last_own_group_alias_size = -1;
  int last_agl_alias_size = -1;
  int last_conv_alias_size = -1;
  int spin_name_size = 0;
  int spin_number_size = 0;
  int spin_max_entries = 0;
  // The maximum number of entries the address book form last showed or applied: only a value
  // lowered from it deletes rows.
  int shown_maximum = -1;
};
