#include "params/mpt1327_identity.h"

#include "params/numbering_support.h"

namespace MPT1327 {

namespace {
constexpr long BLOCKS = 10;         // the blocks of the block plan
constexpr long FIRST_FLEET = 20;    // the fleets the blocks take
constexpr long LAST_FLEET = 79;
constexpr long BLOCK_IDENTS = 810;  // the identities of a block
constexpr long FIRST_UNIT = 200;    // three-digit numbers; two-digit ones start at a tenth
constexpr long FIRST_GROUP = 900;
// A large block: its even fleet has 700 units and 100 groups, the odd fleet after it 10 groups.
constexpr long LARGE_UNITS = 700;
constexpr long LARGE_EVEN_GROUPS = 100;
constexpr long LARGE_ODD_GROUPS = 10;

// The identities of one fleet of a block shared by `factor` fleets, and the groups among them.
long fleet_idents(long factor) { return BLOCK_IDENTS / factor; }
long fleet_groups(long factor) { return (fleet_idents(factor) + 4) / 8; }
long fleet_units(long factor) { return fleet_idents(factor) - fleet_groups(factor); }

// The kind of block, by its factor, that holds a fleet's numbers down to it.
long range_factor(const BLOCK_PLAN& blocks, long fleet) {
  if (fleet <= blocks.LastMediumFleet()) return 2;
  return fleet <= blocks.LastSmallFleet() ? 3 : 6;
}

// The identity of a number of a fleet of a large block: the even fleet counts its units and then
// its groups from the block's first identity, the odd one its groups from the first identity after
// those.
long large_block_ident(long fleet, long number, bool odd) {
  const long half = BLOCK_IDENTS / 2;
  if (odd) return half * (fleet - FIRST_FLEET - 1) + LARGE_UNITS + LARGE_EVEN_GROUPS + number - (FIRST_GROUP - 1);
  return half * (fleet - FIRST_FLEET) + number - (FIRST_UNIT - 1);
}

bool in(long v, long lo, long hi) { return v >= lo && v <= hi; }
}  // namespace

// --- the block plan -----------------------------------------------------------------------------

BLOCK_PLAN BLOCK_PLAN::Of(const CODEPLUG_CONTEXT* owner) {
  return BLOCK_PLAN(NUMBERING::block_l(owner), NUMBERING::block_m(owner), NUMBERING::block_s(owner));
}

long BLOCK_PLAN::LastFleet() const {
  if (small_ != BLOCKS) return LAST_FLEET;
  return medium_ != BLOCKS ? LastSmallFleet() : LastMediumFleet();
}

long BLOCK_PLAN::LastIndividualFleet() const {
  if (large_ == BLOCKS && medium_ == BLOCKS && small_ == BLOCKS) return LastLargeFleet() - 1;
  return LastFleet();
}

bool BLOCK_PLAN::InBlock(long fleet) const {
  return in(fleet, FIRST_FLEET, LastMediumFleet()) || in(fleet, FirstSmallFleet(), LastSmallFleet()) ||
         in(fleet, FirstSmallestFleet(), LAST_FLEET);
}

int BLOCK_PLAN::Factor(long fleet) const {
  if (in(fleet, FirstSmallestFleet(), LAST_FLEET)) return 6;
  if (in(fleet, FirstSmallFleet(), LastSmallFleet())) return 3;
  if (in(fleet, LastLargeFleet() + 1, LastMediumFleet())) return 2;
  return 1;
}

int BLOCK_PLAN::HighestUnit(long fleet) const {
  if (fleet < LastLargeFleet()) return static_cast<int>(FIRST_UNIT - 1 + LARGE_UNITS);
  return static_cast<int>(FIRST_UNIT - 1 + fleet_units(range_factor(*this, fleet)));
}

int BLOCK_PLAN::HighestGroup(long fleet) const {
  if (fleet <= LastLargeFleet()) {
    return static_cast<int>(FIRST_GROUP - 1 + (fleet % 2 != 0 ? LARGE_ODD_GROUPS : LARGE_EVEN_GROUPS));
  }
  return static_cast<int>(FIRST_GROUP - 1 + fleet_groups(range_factor(*this, fleet)));
}

long BLOCK_PLAN::GroupIdent(long fleet, long group) const {
  const long k = Factor(fleet);
  if (k == 1) return large_block_ident(fleet, group, fleet % 2 != 0);
  return (fleet - FIRST_FLEET) * fleet_idents(k) + fleet_units(k) + group - (FIRST_GROUP - 1);
}

long BLOCK_PLAN::UnitIdent(long fleet, long unit) const {
  const long k = Factor(fleet);
  if (k == 1) {
    // An odd fleet below the blocks counts as an even one here.
    const bool odd = (fleet - FIRST_FLEET) % 2 == 1;
    const bool number = odd ? in(unit, FIRST_GROUP, FIRST_GROUP - 1 + LARGE_ODD_GROUPS) : unit >= FIRST_UNIT;
    return number ? large_block_ident(fleet, unit, odd) : 0;
  }
  if (in(unit, FIRST_GROUP, FIRST_GROUP - 1 + fleet_groups(k))) return GroupIdent(fleet, unit);
  if (in(unit, FIRST_UNIT, FIRST_UNIT - 1 + fleet_units(k))) {
    return (fleet - FIRST_FLEET) * fleet_idents(k) + unit - (FIRST_UNIT - 1);
  }
  return 0;
}

// --- identities by dialling plan ----------------------------------------------------------------

long fleet_code(long fleet) { return 2 * fleet - 4000; }
long fleet_of_code(long code) { return code / 2 + 2000; }

long unit_ident(long plan, bool three_digit, const BLOCK_PLAN& blocks, long fleet, long unit) {
  if (plan == 5) return blocks.UnitIdent(fleet, unit);
  return fleet_code(fleet) + unit - (three_digit ? FIRST_UNIT : FIRST_UNIT / 10);
}

long group_ident(long plan, bool three_digit, const BLOCK_PLAN& blocks, long fleet, long group) {
  if (plan == 5) return blocks.GroupIdent(fleet, group);
  return fleet_code(fleet) + group - (three_digit ? FIRST_GROUP : FIRST_GROUP / 10);
}

long prefix_of(long value) { return value - 200; }
long prefix_value(long prefix) { return prefix + 200; }

// --- the announced fleet notation ---------------------------------------------------------------

long announced_individual_code(long type, long fleet, long mini) {
  switch (type) {
    case 1: return 80 * fleet + 22 * mini - 152;
    case 2: return 80 * fleet + 2;
    case 3: return 800 * fleet + 2;
    default: return 0;
  }
}

long announced_group_code(long type, long fleet, long mini) {
  switch (type) {
    case 1: return 80 * fleet + 4 * mini + 42;
    case 2: return 80 * fleet + 72;
    case 3: return 800 * fleet + 702;
    default: return 0;
  }
}

// A fleet of type 3 has three-digit numbers, the others two-digit ones.
long announced_unit_ident(long type, long fleet, long mini, long unit) {
  if (type < 1 || type > 3) return 0;
  return announced_individual_code(type, fleet, mini) + unit - (type == 3 ? FIRST_UNIT : FIRST_UNIT / 10);
}

long announced_group_ident(long type, long fleet, long mini, long group) {
  if (type < 1 || type > 3) return 0;
  return announced_group_code(type, fleet, mini) + group - (type == 3 ? FIRST_GROUP : FIRST_GROUP / 10);
}

}  // namespace MPT1327
