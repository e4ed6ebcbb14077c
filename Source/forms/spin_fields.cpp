/*
 * Steps the value of a spin field when an arrow is pressed. Information catches the two arrow
 * requests, finds the field's entry by the name of the parent spin control, reads the item's range
 * and hands both to the Step of the concrete class. Step has one of the free functions compute the
 * next number from the shown one and shows it; validation and the field's rule follow. The free
 * functions keep no state between calls.
 */
#include "forms/spin_fields.h"

#include <cmath>

#include "forms/field_editor.h"
#include "forms/scalar_editors.h"
#include "params/param.h"

namespace {

constexpr std::uint16_t SPIN_FIELD_FLAGS = 0x804;

// The field of a spin field: named by its spin control.
C_FIELD_INFO& spin_entry(const UI_WINDOW_OBJECT& field) {
  static C_FIELD_INFO none;
  return field.Parent() ? find_field_by_name(field.Parent()->stringID) : (none = C_FIELD_INFO{});
}

bool steps(C_FIELD_INFO& entry, bool kind_fits) {
  if (!kind_fits || entry.kind == FIELD_KIND::NONE) return false;
  return !(entry.bound_object && entry.bound_object->IsViewOnly());
}

SPIN_RANGE range_of(C_FIELD_INFO& entry) {
  SPIN_RANGE range;
  if (entry.edit_item) entry.edit_item->GetRange(range.minimum, range.maximum, range.step, false);
  // A step of -1 left as it is would turn the arrows round: up from 5 would give 5 - 0 - 1 = 4.
  if (range.step == -1 || range.step == 0) range.step = 1;
  return range;
}

// Call it once the new value is in the widget. The rule runs last and learns from the request
// which arrow was pressed.
void after_step(C_FIELD_INFO& entry, UI_WINDOW_OBJECT* field, int request) {
  field->Redisplay();
  C_FIELD_EDITOR::RequestValidation(entry);
  if (entry.rule) entry.rule(entry.bound_object, request, &entry);
}

bool block_plan() { return find_field_by_number(FIELD::NETWORK_DIALLING_PLAN).edit_item &&
                           find_field_by_number(FIELD::NETWORK_DIALLING_PLAN).edit_item->GetValue() == 5; }

int item_value(int field) {
  C_PARAM* item = find_field_by_number(field).edit_item;
  return item ? item->GetValue() : 0;
}

}  // namespace

long spin_step(long x, long minimum, long maximum, long step, bool up) {
  if (step == 0) step = 1;
  const long r = (x - minimum) % step;
  long v = 0;
  if (up) {
    v = x - r + step;
    if (v < minimum || v > maximum) v = minimum;
  } else {
    // Off the grid, down goes to the nearest grid value below, not a full step: with 0 to 10 by 3,
    // 4 gives 4 + 2 - 3 = 3. From 0 it wraps to 10, which is off the grid, and the next step down
    // gives 9.
    v = (r != 0 ? x + (step - r) : x) - step;
    if (v < minimum || v > maximum) v = maximum;
  }
  return v;
}

// Numbers from 20 up lie in blocks that end at 2l + 19, 2m + 19, 3s + 19 and 79, with gaps between
// them that the arrows must jump. With l = 2, m = 5, s = 8, up goes from 29 to 35, from 43 to 68
// and from 79 to the minimum. Equal neighbouring sizes mean an empty block, which is passed over.
// A jump of 0 means that no boundary was met.
long spin_block_step(long x, long minimum, long maximum, long l, long m, long s, bool up, bool individual) {
  long jump = 0;
  // Individual numbers in the first block lie two apart, so its last is 2l + 18, one less than for
  // groups: with l = 2, 22 and not 23.
  const long less = individual ? 1 : 0;
  if (!up) {
    if (x <= 20) {
      jump = maximum;
    } else if (s != 10 && x == 6 * s + 20) {
      if (s != m) {
        jump = 3 * s + 19;
      } else if (m != l) {
        jump = 2 * m + 19;
      } else if (l != 0) {
        jump = 2 * l + 19 - less;
      }
    }
    if (jump == 0 && s != m && x == 3 * m + 20) {
      if (m != l) {
        jump = 2 * m + 19;
      } else if (l != 0) {
        jump = 2 * l + 19 - less;
      }
    }
    if (jump == 0 && m != l && l != 0 && x == 2 * l + 20) jump = 2 * l + 19 - less;
    if (jump != 0) return jump;
    return individual && x <= 2 * l + 20 ? x - 2 : x - 1;
  }
  auto after_l = [&]() {
    if (m != l) return 2 * l + 20;
    if (s != m) return 3 * m + 20;
    if (s != 10) return 6 * s + 20;
    return minimum;
  };
  if (l != 0) {
    if (individual && x <= 2 * l + 16) {
      jump = x + 2;
    } else if ((individual && x == 2 * l + 18) || (!individual && x == 2 * l + 19)) {
      jump = after_l();
    }
  }
  if (jump == 0 && m != l && x == 2 * m + 19) jump = s != m ? 3 * m + 20 : s != 10 ? 6 * s + 20 : minimum;
  if (jump == 0 && s != m && x == 3 * s + 19) jump = s != 10 ? 6 * s + 20 : minimum;
  if (jump == 0 && s != 10 && x == 79) jump = minimum;
  return jump != 0 ? jump : x + 1;
}

long spin_time_step(long x, long minimum, long maximum, long step, bool up, bool limit_timer) {
  if (limit_timer && minimum == 0) minimum = 1;
  if (step == 0) step = 1;
  long v = 0;
  const long c = (x - 300) % 60;
  if (!up) {
    // Limit timers move by whole minutes from 300 up and treat 254 and 300 as neighbours. Off a
    // whole minute, down goes to the minute below: 330 gives 330 - 30 + 60 - 60 = 300.
    if (limit_timer && x == 300) {
      v = 254;
    } else if (limit_timer && x > 300) {
      v = (c != 0 ? x - c + 60 : x) - 60;
    } else {
      const long r = (x - minimum) % step;
      v = (r != 0 ? x + (step - r) : x) - step;
    }
  } else {
    if (limit_timer && x == 254) {
      v = 300;
    } else if (limit_timer && x >= 300) {
      v = (c != 0 ? x - c : x) + 60;
    } else {
      v = x - (x - minimum) % step + step;
    }
  }
  if (v < minimum) return maximum;
  if (v > maximum) return minimum;
  return v;
}

// --- the shared steps --------------------------------------------------------------------------

template <class NUMBER>
C_SPIN_FIELD<NUMBER>::C_SPIN_FIELD(int left, int top, int width, int kind, std::uint16_t number_flags)
    : NUMBER(left, top, width, nullptr, number_flags, SPIN_FIELD_FLAGS, callback), kind_(kind) {}

template <class NUMBER>
int C_SPIN_FIELD<NUMBER>::Event(const UI_EVENT& event) {
  constexpr int L_CONTINUE_SELECT = 1003;
  const bool refused = this->IsViewOnly() && (event.type == L_SELECT || event.type == L_CONTINUE_SELECT);
  return refused ? event.type : NUMBER::Event(event);
}

template <class NUMBER>
void* C_SPIN_FIELD<NUMBER>::Information(int request, void* data, int object_type) {
  if (request != I_INCREMENT && request != I_DECREMENT) return NUMBER::Information(request, data, object_type);
  C_FIELD_INFO& entry = spin_entry(*this);
  if (!steps(entry, kind_ == FIELD_KIND::NONE || entry.kind == kind_)) return data;
  spin_field_changed(entry);
  Step(entry, range_of(entry), request == I_INCREMENT);
  after_step(entry, this, request);
  return data;
}

// The member templates are defined in this source file, so each number class used as a base needs
// its instantiation here to link.
template class C_SPIN_FIELD<UIW_INTEGER>;
template class C_SPIN_FIELD<UIW_TIME>;
template class C_SPIN_FIELD<UIW_REAL>;

// --- integer -----------------------------------------------------------------------------------

void C_SPIN_INT::Step(C_FIELD_INFO& entry, const SPIN_RANGE& range, bool up) {
  // The range is in item numbers while the widget shows them with the offset added, so it comes
  // off before the step and goes back on after.
  const long offset = display_offset(entry.field_number);
  const long x = Value() - offset;
  const bool individual = entry.field_number == FIELD::OWN_FLEET_INDIVIDUAL_NUMBER;
  long v = 0;
  if ((individual || entry.field_number == FIELD::OWN_FLEET_GROUP_NUMBER) && block_plan()) {
    v = spin_block_step(x, range.minimum, range.maximum, item_value(FIELD::BLOCK_L_SIZE),
                        item_value(FIELD::BLOCK_M_SIZE), item_value(FIELD::BLOCK_S_SIZE), up, individual);
    C_FIELD_INFO& unit = find_field_by_number(FIELD::OWN_UNIT_NUMBER);
    if (individual && unit.edit_item && !unit.edit_item->Check(true)) {
      unit.edit_item->SetDefault();
      if (unit.editor) unit.editor->Display(unit);
    }
  } else {
    v = spin_step(x, range.minimum, range.maximum, range.step, up);
  }
  SetValue(v + offset);
}

// --- time --------------------------------------------------------------------------------------

void C_SPIN_TIME::Step(C_FIELD_INFO& entry, const SPIN_RANGE& range, bool up) {
  const UI_TIME shown = Time();
  const long x = shown.minute * 60L + shown.second;
  const bool limit = entry.field_number == FIELD::CLIM || entry.field_number == FIELD::CLIME ||
                     entry.field_number == FIELD::CLIMP;
  const long v = spin_time_step(x, range.minimum, range.maximum, range.step, up, limit);
  SetTime(UI_TIME{0, static_cast<int>(v / 60), static_cast<int>(v % 60), 0});
}

// --- fixed point -------------------------------------------------------------------------------

void C_SPIN_FIXED_POINT::Step(C_FIELD_INFO& entry, const SPIN_RANGE& range, bool up) {
  const int divisor = fixed_point_divisor(entry.field_number);
  // The small addition keeps binary rounding from losing a unit: with a divisor of 100, 0.29 * 100
  // comes out just under 29 and floor alone would give 28.
  const long x = static_cast<long>(std::floor(RealValue() * divisor + 0.001));
  const long v = spin_step(x, range.minimum, range.maximum, range.step, up);
  SetRealValue(static_cast<double>(v) / divisor);
}
