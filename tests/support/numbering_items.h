#pragma once
// The numbering items of a trunked personality's records 0x84 and 0xC0 as tests of the numbering
// rules build them on their own, registered on a bench's working copy.

#include <vector>

#include "params/converted_param.h"
#include "params/dialling_plan_param.h"
#include "params/unit_number_param.h"
#include "support/image_builder.h"
#include "support/record_coding.h"
#include "support/trunked_bench.h"

struct C_NUMBERING_ITEMS {
  explicit C_NUMBERING_ITEMS(C_TRUNKED_BENCH& bench);
  C_NUMBERING_ITEMS(const C_NUMBERING_ITEMS&) = delete;
  C_NUMBERING_ITEMS& operator=(const C_NUMBERING_ITEMS&) = delete;

  C_CALLABLE_GROUP_LIMIT_PARAM& Limit(int i) { return limits[static_cast<std::size_t>(i)]; }
  void Blocks(int l_value, int m_value, int s_value);

  C_OWN_PREFIX_PARAM own_prefix;
  C_FLEET_NUMBER_PARAM own_fleet;
  C_FLEET_NUMBER_PARAM group_fleet;
  C_UNIT_NUMBER_PARAM own_unit;
  C_HIGHEST_UNIT_IN_FLEET_PARAM fleet_top;
  C_LOWEST_CALLABLE_UNIT_PARAM lowest_unit;
  C_HIGHEST_CALLABLE_UNIT_PARAM highest_unit;
  C_CALLABLE_GROUP_LIMIT_PARAM highest_group;
  C_INDIV_DIAL_DIGITS_PARAM indiv;
  C_GROUP_DIAL_DIGITS_PARAM group;
  C_BLOCK_SIZE_PARAM l;
  C_BLOCK_SIZE_PARAM m;
  C_BLOCK_SIZE_PARAM s;
  std::vector<C_CALLABLE_GROUP_LIMIT_PARAM> limits;
  std::vector<C_CALLABLE_GROUP_27_PARAM> limits27;
};

// The base of the numbering and record tests: the process-wide state kept, a bench, a scripted
// presenter and prompts that name each field by its number.
#include <gtest/gtest.h>

#include "support/codeplug_state.h"
#include "support/scripted_presenter.h"
#include "support/working_copy_stub.h"

class C_RECORD_FIXTURE : public ::testing::Test {
 protected:
  // Runs a test of an item with reporting (the boxes shown before are forgotten).
  int Edit(C_PARAM& item, int value);
  // The fields the last box named; without the first one (the field a status report is about)
  // unless all are asked for.
  std::vector<int> Listed(bool skip_own = true) const;

  C_CODEPLUG_STATE_GUARD state_;
  C_TRUNKED_BENCH bench;
  CODEPLUG_CONTEXT* o = bench.owner();
  C_SCRIPTED_PRESENTER presenter;
  C_NUMBERED_PROMPTS prompts;
};

// The same with the numbering items registered on the bench, each also under its own name.
class C_NUMBERING_FIXTURE : public C_RECORD_FIXTURE {
 protected:
  void Blocks(int lv, int mv, int sv) { n.Blocks(lv, mv, sv); }
  C_CALLABLE_GROUP_LIMIT_PARAM& Limit(int i) { return n.Limit(i); }

  C_NUMBERING_ITEMS n{bench};
  C_OWN_PREFIX_PARAM& own_prefix = n.own_prefix;
  C_FLEET_NUMBER_PARAM& own_fleet = n.own_fleet;
  C_FLEET_NUMBER_PARAM& group_fleet = n.group_fleet;
  C_UNIT_NUMBER_PARAM& own_unit = n.own_unit;
  C_HIGHEST_UNIT_IN_FLEET_PARAM& fleet_top = n.fleet_top;
  C_LOWEST_CALLABLE_UNIT_PARAM& lowest_unit = n.lowest_unit;
  C_HIGHEST_CALLABLE_UNIT_PARAM& highest_unit = n.highest_unit;
  C_CALLABLE_GROUP_LIMIT_PARAM& highest_group = n.highest_group;
  C_INDIV_DIAL_DIGITS_PARAM& indiv = n.indiv;
  C_GROUP_DIAL_DIGITS_PARAM& group = n.group;
  C_BLOCK_SIZE_PARAM& l = n.l;
  C_BLOCK_SIZE_PARAM& m = n.m;
  C_BLOCK_SIZE_PARAM& s = n.s;
  std::vector<C_CALLABLE_GROUP_LIMIT_PARAM>& limits = n.limits;
  std::vector<C_CALLABLE_GROUP_27_PARAM>& limits27 = n.limits27;
};

// A new call options record 0x91 as written at target 13 at image offset `base`, laid out by hand:
// 0x91 (33 bytes) with 0x9F at base + 33, 0x85 at base + 62 with 0xA6 at base + 68 and 0xA5 at
// base + 74; 84 bytes in all.
BYTES new_call_options_image(int base);
