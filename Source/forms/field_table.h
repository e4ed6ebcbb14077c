#pragma once
// The field table: what the forms know of a field beyond its name, number and kind
// (services/field_numbers.h) and its flag word (field_flags.cpp), one row for each field that has
// anything to say. The codeplug versions that offer a field are those whose record layouts hold
// it (records/layout_fields.h); a row states the first version that offers it only where that
// differs, with the reason. A row also says how the forms treat the field, which choices of its
// list not every radio offers, and the rule that keeps its form consistent with it.

#include <span>

#include "params/field_info.h"

// How the forms treat a field.
namespace FORM_FACT {
constexpr unsigned SHOWN_ONLY = 1u << 0;          // derived from other fields: shown, never edited
constexpr unsigned NOT_ON_RESTRICTED_MODEL = 1u << 1;  // the restricted model does not have it
// The range text of its window is the form's own: the item's range follows other fields of the
// document (the dialling plan, the network type, the other end of a pair) or the form shows the
// value in other terms. Every other range text is the item's (the language-file builder checks).
constexpr unsigned WINDOW_RANGE = 1u << 2;
}  // namespace FORM_FACT

// Choices of a list field, by the codes the image stores for them, that a radio offers only on a
// condition (every other choice is offered always).
struct CHOICE_FACT {
  enum WHEN : unsigned char {
    NEVER,              // no radio offers them
    FROM_VERSION,       // from `version` on
    DOUBLE_BYTE_TEXT,   // when the radio shows double-byte text (from version 15.2, by its header)
    TWO_PERSONALITIES,  // when the codeplug holds more than one personality
  };
  int first_code;
  int last_code;
  WHEN when;
  int version = 0;
  unsigned families = 0;  // the radio families the condition holds for (0: every family)
};

// Why a row offers its field from another first version than the one its record layouts hold it
// from first. Each reason says where its version comes from: the records (the version whose images
// first lead to the record, one before it where a write gives an older image the record, the
// version from which the record tests the item), the version of another field, or one the reason
// names itself, such as the version of the radios that bring a setting; so a row's version can be
// worked out again from its reason.
namespace OFFER_REASON {
extern const char* const OLDEST_RADIO_WIDE;
extern const char* const OLDEST_CALL_OPTIONS;
extern const char* const GROUP_VIEW_PLAN_4;
extern const char* const PLAN_4_VIEW;
extern const char* const GROUP_NAMES;
extern const char* const ANNOUNCEMENT_GROUP_NAMES;
extern const char* const NAMED_BY_VERSION;
extern const char* const HOME_COLUMN;
extern const char* const FORMS_OF_15;
extern const char* const FORM_FROM_7;
extern const char* const ALERT_TONES_FROM_13;
extern const char* const VOICE_ALERT_LEVELS;
extern const char* const RADIO_OPTIONS_FROM_8;
extern const char* const CALL_KEYS_FROM_8;
extern const char* const CONVENTIONAL_OPTIONS_FROM_12;
extern const char* const CONVENTIONAL_RECORD_WRITTEN;
extern const char* const READ_FROM_7;
extern const char* const SET_BELOW_7;
extern const char* const TRUNKING_OPTIONS_FROM_13;
extern const char* const TESTED_FROM_6;
extern const char* const VOTING_RECORD_WRITTEN;
extern const char* const CHANNEL_ALIASES;
extern const char* const NEXT_PERSONALITY_KIND;
extern const char* const NOT_STORED;
// A setting that the radios of a codeplug version and later have, offered from that version
// whatever versions its record holds it at: the words for each version (null for a version that
// brings no such setting).
constexpr int LAST_SETTING_VERSION = 14;
extern const char* const SETTING_FROM[LAST_SETTING_VERSION + 1];
}  // namespace OFFER_REASON

struct FIELD_ROW {
  static constexpr int AS_HELD = -1;
  int field = NO_FIELD;
  int from = AS_HELD;          // the first version that offers the field, where the layouts differ
  const char* why = nullptr;   // why it differs
  unsigned form = 0;           // FORM_FACT bits
  std::span<const CHOICE_FACT> choices{};
  FIELD_RULE rule = nullptr;   // what keeps the other fields of its form consistent with it (field_rules.h)
};

// The row of a field; a row that says nothing for a field without one.
const FIELD_ROW& field_row(int field);
// Every row, in the order of the field names.
std::span<const FIELD_ROW> field_rows();
