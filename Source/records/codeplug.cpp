#include "records/codeplug.h"

#include "records/radio_family.h"
#include "records/version_gates.h"

C_CODEPLUG::C_CODEPLUG()
    : header(&context), personality_type(&context, NO_FIELD, 0, 1, 1, 0xFF, START_AT_MIN) {
  context.header = &header;
  context.codeplug = this;
}

// The two documents, built in this order at program start.
C_CODEPLUG edit_codeplug;
C_CODEPLUG reference_codeplug;

int CODEPLUG_CONTEXT::Version() const { return header ? header->Version() : 13; }
int CODEPLUG_CONTEXT::MinorVersion() const { return header ? header->MinorVersion() : 0; }

void CODEPLUG_CONTEXT::ClearStatusWords() {
  complete_loaded_ = network_loaded_ = personality_loaded_ = option_board_loaded_ = 0;
  complete_valid_ = network_valid_ = personality_valid_ = option_board_valid_ = 0;
}

int write_sdef_chars = 0;

bool version_ge_15_2(int version, int minor) { return version > 15 || (version == 15 && minor >= 2); }

bool codeplug_version_ge_15() { return edit_codeplug.header.Version() >= 15; }

bool codeplug_version_ge_15_2() {
  return version_ge_15_2(edit_codeplug.header.Version(), edit_codeplug.header.MinorVersion());
}

bool double_byte_rule_on() {
  return codeplug_version_ge_15_2() && edit_codeplug.header.text_capability.GetValue() != 0;
}
