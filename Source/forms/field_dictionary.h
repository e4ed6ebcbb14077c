#pragma once
// What the forms add to the field dictionary: each entry's flag word (table column, dependent
// field, personality kind, radio families, first codeplug version, model class), its rule, its
// items in the two documents, the links of table columns to their tables, and the tests of
// whether a field is available for the loaded codeplug and radio.

#include <cstdint>

#include "params/field_info.h"

// Flag bits of a dictionary entry.
namespace FIELD_FLAG {
constexpr unsigned COLUMN_MASK = 0x1FF;          // the column (bits 26, 27) or the dependent field (bit 9)
constexpr unsigned ENABLES_DEPENDENT = 1u << 9;  // the value enables the field named in bits 0-8
constexpr unsigned MODE_SHIFT = 10, MODE_MASK = 3u << MODE_SHIFT;  // 0 any, 1 trunked, 2 conventional
constexpr unsigned FAMILY_SHIFT = 12, FAMILY_MASK = 0x7Fu << FAMILY_SHIFT;  // the radio families left out
constexpr unsigned VERSION_SHIFT = 22, VERSION_MASK = 0xFu << VERSION_SHIFT;  // the first codeplug version
constexpr unsigned TABLE_COLUMN = 1u << 26;      // a column edited inside its table widget (no items)
constexpr unsigned DETAILS_CELL = 1u << 27;      // a cell of the conventional row shown in the details window
constexpr unsigned MODEL_CLASS_28 = 1u << 28, MODEL_CLASS_29 = 1u << 29;  // only for models of the class
constexpr unsigned MODEL_MEMBERSHIP = MODEL_CLASS_28 | MODEL_CLASS_29;
constexpr unsigned MODEL_EXCLUSION = 3u << 30;   // not for models of the class
}  // namespace FIELD_FLAG

// Sets every entry's flag word and points every entry that has items at them in edit_codeplug and
// reference_codeplug (the radio header, the radio-wide records, the working copies of the
// selected personality). Columns edited inside a table have none; the details cells point at the
// conventional channel list. Runs again harmlessly; the prompt collection runs it first.
void prepare_field_dictionary();

// The flag word of a field number (0 outside 0..473).
unsigned field_flags_of(int field);

// How many entries of the pseudo field table (32000..) are in use.
int& pseudo_field_count();

// Pairs {table field, column field}, ended by {0, 0}: every column takes the window number of its
// table once the prompts are collected.
struct TABLE_COLUMN_LINK {
  int table;
  int column;
};
extern const TABLE_COLUMN_LINK table_column_links[];
// The table a column is linked to (NO_FIELD for a field no link names).
int linked_table(int column);

// The model classes of the loaded model: bit 31 alone until a model is known; then bit 29 when the
// model's flag word is non-zero and bit 28 when its class is 1.
extern unsigned model_class_flags;
void set_model_class_flags(unsigned model_flags, unsigned model_class);

// The model number whose radios take no start-up texts and no channel aliases (its first ten
// characters), and whether edit_codeplug is of that model.
extern const char* const restricted_model_number;
bool loaded_model_restricted();

// The codeplug version of edit_codeplug.
unsigned radio_feature_level();
// The codeplug versions, as bits (bit v: version v; the bit of the last version the layouts name
// stands for every later one too), that offer a field: those whose record layouts hold it
// (records/layout_fields.h), unless the field table says otherwise (field_table.h). The flag
// word's version bits hold the first of them.
std::uint32_t field_offered_versions(int field);
// The versions whose record layouts hold a field: where an item that the field names is held, or
// the item the dictionary binds it to, or for a column that no table names, its table.
std::uint32_t field_held_versions(int field);
// The loaded codeplug version offers the field.
bool field_level_allowed(const C_FIELD_INFO& entry);
// The field belongs to the kind of the current personality of edit_codeplug (or to either kind).
bool field_mode_allowed(const C_FIELD_INFO& entry);
// The model class lets the field show (membership and exclusion bits against model_class_flags).
bool field_class_allowed(const C_FIELD_INFO& entry);
// The loaded model has the field (the restricted model lacks a few).
bool field_model_allowed(const C_FIELD_INFO& entry);
