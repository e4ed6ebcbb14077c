/*
 * Sets up the numbering items for tests and registers them on a bench, so that rules that look at
 * several fields find them there. C_RECORD_FIXTURE drives an item through Edit and then reads from
 * the scripted presenter, with Listed, which fields the last box named. new_call_options_image is
 * independent of both and lays out the expected bytes of a record and the records it points to.
 */
#include "support/numbering_items.h"

#include "services/field_numbers.h"

// Items that belong together are given the same numbers: the two fleet items, the four unit number
// items, and highest_group with the entries of limits. Change such a group together.
C_NUMBERING_ITEMS::C_NUMBERING_ITEMS(C_TRUNKED_BENCH& bench)
    : own_prefix(bench.owner(), FIELD::OWN_PREFIX, 200, 327, 0, 127, 1, 0xFF, 0),
      own_fleet(bench.owner(), FIELD::OWN_FLEET_INDIVIDUAL_NUMBER, 2001, 6050, 1, 8191, 1, 0x1FFF),
      group_fleet(bench.owner(), FIELD::OWN_FLEET_GROUP_NUMBER, 2001, 6050, 1, 8191, 1, 0x1FFF),
      own_unit(bench.owner(), FIELD::OWN_UNIT_NUMBER, 20, 79, 20, 89, 200, 799, 200, 899, 1, 8100, 1, 0xFFFF),
      fleet_top(bench.owner(), FIELD::HIGHEST_UNIT_NUMB_IN_FLEET, 20, 79, 20, 89, 200, 799, 200, 899, 1, 8100, 1, 0xFFFF),
      lowest_unit(bench.owner(), FIELD::LOWEST_CALLABLE_UNIT_NUMBER, 20, 79, 20, 89, 200, 799, 200, 899, 1, 8100, 1, 0xFFFF),
      highest_unit(bench.owner(), FIELD::HIGHEST_CALLABLE_UNIT_NUMB, 20, 79, 20, 89, 200, 799, 200, 899, 1, 8100, 1, 0xFFFF),
      highest_group(bench.owner(), FIELD::HIGHEST_GROUP_NUMBER, 90, 99, 900, 998, 900, 999, 1, 0xFF),
      indiv(bench.owner(), FIELD::TWO_THREE_DIGIT_INDIV_DIAL, 0, 1, 1, 0x02, START_AT_MIN),
      group(bench.owner(), FIELD::TWO_THREE_DIGIT_GROUP_DIAL, 0, 1, 1, 0x04, START_AT_MIN),
      l(bench.owner(), FIELD::BLOCK_L_SIZE, 0, 10, 1, 0xFF, 10),
      m(bench.owner(), FIELD::BLOCK_M_SIZE, 0, 10, 1, 0xFF, 10),
      s(bench.owner(), FIELD::BLOCK_S_SIZE, 0, 10, 1, 0xFF, 10) {
  // Room is reserved first so that up to eight items can be added without moving those already
  // built.
  limits.reserve(8);
  limits27.reserve(8);
  for (int f : CALLABLE_GROUP_FIELDS) limits.emplace_back(bench.owner(), f, 90, 99, 900, 998, 900, 999, 1, 0xFF);
  for (int f : CALLABLE_GROUP_27_FIELDS) limits27.emplace_back(bench.owner(), f, 1, 8100, 1, 0xFFFF, 1);
  // Registration waits until both vectors are filled, because the bench is handed references to
  // their elements. Adding to either vector later could move them.
  for (auto& x : limits) bench.Add(x.GetField(), x);
  for (auto& x : limits27) bench.Add(x.GetField(), x);
  // The items have different types, so the loop goes through pointers to their common base.
  for (C_PARAM* p : std::initializer_list<C_PARAM*>{&own_prefix, &own_fleet, &group_fleet, &own_unit, &fleet_top,
                                                    &lowest_unit, &highest_unit, &highest_group, &indiv, &group, &l,
                                                    &m, &s}) {
    bench.Add(p->GetField(), *p);
  }
}

void C_NUMBERING_ITEMS::Blocks(int l_value, int m_value, int s_value) {
  l.SetValue(l_value);
  m.SetValue(m_value);
  s.SetValue(s_value);
}

int C_RECORD_FIXTURE::Edit(C_PARAM& item, int value) {
  // Without this, Listed could report a box left over from an earlier edit.
  presenter.shown.clear();
  return item.TestValue(value, true);
}

std::vector<int> C_RECORD_FIXTURE::Listed(bool skip_own) const {
  if (presenter.shown.empty()) return {};
  std::vector<int> fields = fields_named_in(presenter.shown.back().text);
  // The field a report is about is named first: a box naming 7, 12 and 15 gives 12 and 15. The
  // check for empty matters, as erasing from an empty vector is undefined.
  if (skip_own && !fields.empty()) fields.erase(fields.begin());
  return fields;
}

BYTES new_call_options_image(int base) {
  // The 30 item bytes plus length, type and checksum make 33, which is why the next record stands
  // at base + 33. Stored offsets carry 651 more, as stored_offset gives for version 13: with base
  // 1000, 0x9F stands at 1033 and is stored as 1684. The words are 16 bits wide, so base can be at
  // most 64810.
  const BYTES call_options = short_record(0x91, C_IMAGE_BUILDER()
                                                    .u8(0x00)                // byte 2
                                                    .u16(base + 33 + 651)    // 0x9F
                                                    .bytes({5, 10, 0, 5, 0, 96, 0, 0, 0})
                                                    .u16(0)                  // CLIM
                                                    .u16(0)                  // CLIME
                                                    .bytes({0x80, 30, 5, 1, 8, 3, 3, 0x39})
                                                    .u16(base + 62 + 651)    // 0x85
                                                    .u16(base + 74 + 651)    // 0xA5
                                                    .u16(0xFFFF)             // the fourth word
                                                    .data());
  // 12 bytes and 14 of padded text make 26 items and a record of 29 bytes, so the next starts at
  // 33 + 29 = 62.
  const BYTES radio_options = short_record(
      0x9F, C_IMAGE_BUILDER().bytes({0, 20, 0, 0, 0, 0, 0, 0x02, 0, 0, 0, 0}).text("READY", 14).data());
  // Points to the long record 0xA6, which follows this one's 6 bytes, at base + 68.
  const BYTES own_groups = short_record(0x85, C_IMAGE_BUILDER().u16(base + 68 + 651).u8(0).data());
  // The order here must match the offsets written above: the parts are 33, 29, 6, 6 and 10 bytes
  // long, 84 in all.
  return C_IMAGE_BUILDER()
      .bytes(call_options)
      .bytes(radio_options)
      .bytes(own_groups)
      .bytes(long_record(0xA6, {14}))
      .bytes(short_record(0xA5, {0, 0, 0, 0, 0, 0x40, 0}))
      .data();
}
