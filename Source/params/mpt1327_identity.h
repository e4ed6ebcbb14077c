#pragma once
// The MPT 1327 identities of a trunked personality's numbers. The network knows a unit or a talk
// group by an identity; the dealer enters it as a fleet number and a unit or group number under
// the personality's dialling plan, and the forms show the identity and the prefix that go with
// them. The ranges of the fleet, unit and group numbers under the block plan follow the same
// arithmetic, so it is all here.
//
// Under most plans a stored fleet number stands for a fleet code (2001..6050 for the codes
// 2..8100), and an identity is the fleet's code plus the number's place among the fleet's numbers
// (units counted from 20 or 200, groups from 90 or 900, by the digit mode). The announced fleet
// notation (plan 4) gives the fleet codes from a fleet type, a fleet and a mini-fleet.
//
// The block plan (plan 5) deals the identities out in ten blocks of 810 to the fleets 20..79. The
// first L blocks are large: an even fleet has a block's units 200..899 and groups 900..999, the odd
// fleet after it ten more groups, 900..909. The blocks up to M are medium, two fleets each; up to S
// small, three fleets each; the rest smallest, six fleets each. A fleet of those shares its block's
// identities with the others: its first ones go to its units from 200, the last eighth (rounded) to
// its groups from 900. So the large and medium blocks take the fleets 20..2M+19, the small blocks
// 3M+20..3S+19 and the smallest 6S+20..79; the fleets in between belong to no block.

class CODEPLUG_CONTEXT;

namespace MPT1327 {

// The division of the fleets under the block plan by the large, medium and small block sizes
// L <= M <= S (0..10 each).
class BLOCK_PLAN {
 public:
  BLOCK_PLAN(long large, long medium, long small) : large_(large), medium_(medium), small_(small) {}
  // The block sizes of a document's trunked working copy (10 each when it has none).
  static BLOCK_PLAN Of(const CODEPLUG_CONTEXT* owner);

  // Where each kind of block lies among the fleet numbers.
  long LastLargeFleet() const { return 2 * large_ + 19; }
  long LastMediumFleet() const { return 2 * medium_ + 19; }
  long FirstSmallFleet() const { return 3 * medium_ + 20; }
  long LastSmallFleet() const { return 3 * small_ + 19; }
  long FirstSmallestFleet() const { return 6 * small_ + 20; }
  // The highest fleet number the sizes leave, for a fleet of groups and for a fleet of units
  // (whose large blocks have their units on the even fleets only).
  long LastFleet() const;
  long LastIndividualFleet() const;

  // Whether a fleet number lies in a block, and not before, between or after them.
  bool InBlock(long fleet) const;
  // How many fleets share the block of a fleet: 6, 3 or 2; 1 for a fleet of a large block and for
  // a fleet in no block.
  int Factor(long fleet) const;
  // The highest unit and group number of a fleet. A fleet between two kinds of block is held to
  // the smaller kind after it; the odd fleets of the large blocks have no units of their own.
  int HighestUnit(long fleet) const;
  int HighestGroup(long fleet) const;

  // The identity of a group number of a fleet (900 up), whatever the number; and that of a unit
  // number (200 up) or one of the fleet's group numbers, 0 for a number the fleet does not have.
  long GroupIdent(long fleet, long group) const;
  long UnitIdent(long fleet, long unit) const;

 private:
  long large_, medium_, small_;
};

// The code of a stored fleet number, and the stored fleet number of a code.
long fleet_code(long fleet);
long fleet_of_code(long code);

// The identity of a unit or group number of a fleet under a dialling plan (any but the announced
// fleet notation), with the digit mode of the number and the block sizes (which only the block
// plan reads). Not limited: an identity below the first may come out negative.
long unit_ident(long plan, bool three_digit, const BLOCK_PLAN& blocks, long fleet, long unit);
long group_ident(long plan, bool three_digit, const BLOCK_PLAN& blocks, long fleet, long group);

// The MPT 1327 prefix of a prefix item's value (200..327 stand for the prefixes 0..127), and the
// item's value of a prefix.
long prefix_of(long value);
long prefix_value(long prefix);

// The announced fleet notation: the fleet codes of a fleet of type 1 to 3 (type 1 with its
// mini-fleet), and the identities of its units and groups; a fleet of another type has neither
// codes nor identities (0).
long announced_individual_code(long type, long fleet, long mini);
long announced_group_code(long type, long fleet, long mini);
long announced_unit_ident(long type, long fleet, long mini, long unit);
long announced_group_ident(long type, long fleet, long mini, long group);

}  // namespace MPT1327
