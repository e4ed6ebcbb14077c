/*
 * Guards copy shared state into their members when built and write it back when destroyed, so a
 * test's changes end with its scope. The state guard keeps headers and single switches, and the
 * documents guard keeps both documents whole. C_TEST_DOCUMENT works on a context of its own, while
 * set_edit_version changes the shared edit document and relies on the caller's guard to undo that.
 */
#include "support/codeplug_state.h"

#include "params/status.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "records/version_gates.h"
#include "services/config.h"
#include "services/cursor.h"
#include "support/codeplug_flags.h"

C_CODEPLUG_STATE_GUARD::C_CODEPLUG_STATE_GUARD()
    : edit_header_(edit_codeplug.header),
      reference_header_(reference_codeplug.header),
      radio_family_(radio_family),
      write_sdef_chars_(write_sdef_chars),
      image_radio_base_(get_image_radio_base()),
      more_entries_follow_(more_entries_follow),
      last_report_answer_(last_report_answer),
      alias_skips_{{edit_codeplug.context.own_group_alias_skip, edit_codeplug.context.agl_alias_skip},
                   {reference_codeplug.context.own_group_alias_skip, reference_codeplug.context.agl_alias_skip}},
      encode_versions_{edit_codeplug.context.EncodeVersion(), reference_codeplug.context.EncodeVersion()},
      program_directory_(program_directory) {
  // The entries must be copied before the next call empties the list.
  if (error_list) error_entries_ = error_list->Entries();
  clear_codeplug_flags();
}

C_CODEPLUG_STATE_GUARD::~C_CODEPLUG_STATE_GUARD() {
  // Clearing comes first, since it would also wipe the entries put back at the end. The decode and
  // encode flags stay cleared; their earlier values are not kept.
  clear_codeplug_flags();
  copy_record(edit_codeplug.header, edit_header_);
  edit_codeplug.header.byte22.SetValue(edit_header_.byte22.GetValue());
  edit_codeplug.header.byte23.SetValue(edit_header_.byte23.GetValue());
  copy_record(reference_codeplug.header, reference_header_);
  reference_codeplug.header.byte22.SetValue(reference_header_.byte22.GetValue());
  reference_codeplug.header.byte23.SetValue(reference_header_.byte23.GetValue());
  radio_family = radio_family_;
  write_sdef_chars = write_sdef_chars_;
  set_image_radio_base(image_radio_base_);
  more_entries_follow = more_entries_follow_;
  last_report_answer = last_report_answer_;
  program_directory = program_directory_;
  edit_codeplug.context.own_group_alias_skip = alias_skips_[0][0];
  edit_codeplug.context.agl_alias_skip = alias_skips_[0][1];
  reference_codeplug.context.own_group_alias_skip = alias_skips_[1][0];
  reference_codeplug.context.agl_alias_skip = alias_skips_[1][1];
  edit_codeplug.context.SetEncodeVersion(encode_versions_[0]);
  reference_codeplug.context.SetEncodeVersion(encode_versions_[1]);
  // The list was switched on by the clearing above before the saved entries are added again.
  if (error_list) {
    for (const C_ERROR_ENTRY& e : error_entries_) error_list->Add(e.Field(), 1, e.Row(), e.Column());
  }
}

C_DOCUMENTS_GUARD::C_DOCUMENTS_GUARD() {
  edit_ = edit_codeplug;
  reference_ = reference_codeplug;
}

C_DOCUMENTS_GUARD::~C_DOCUMENTS_GUARD() {
  edit_codeplug = edit_;
  reference_codeplug = reference_;
}

// entry_ refers to the live dictionary entry and is declared before saved_, so it is bound when
// the copy is taken from it.
C_FIELD_INFO_GUARD::C_FIELD_INFO_GUARD(int field) : entry_(find_field_by_number(field)), saved_(entry_) {}

C_FIELD_INFO_GUARD::~C_FIELD_INFO_GUARD() { entry_ = saved_; }

// Header and context point at each other, which is why the struct cannot be copied.
C_TEST_DOCUMENT::C_TEST_DOCUMENT(int version, int target) : header(&context) {
  context.header = &header;
  header.SetVersion(version);
  context.SetEncodeVersion(target);
}

void set_edit_version(int version, int minor, int text_capability) {
  edit_codeplug.header.SetVersion(version);
  edit_codeplug.header.minor_version.SetValue(minor);
  edit_codeplug.header.text_capability.SetValue(text_capability);
}
