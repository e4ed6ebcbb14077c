/*
 * Holds a codeplug document: a header, a directory with the list of personalities, and one working
 * copy for trunked and one for conventional personalities. Edits live in the working copy that
 * current_kind points out, and reach the list when they are stored into the selected entry, which
 * has to happen before another entry is loaded or the directory is encoded. Loading goes the other
 * way, from entry to working copy. Decoding an image sets version and image base first, then reads
 * the directory and loads the selected entry. Version questions asked outside a document are
 * answered from edit_codeplug, whichever document is being worked on.
 */
#include "records/codeplug.h"

#include <cctype>
#include <memory>

#include "params/consistency.h"
#include "records/model_table.h"
#include "records/radio_family.h"
#include "records/version_gates.h"
#include "services/cursor.h"

C_CODEPLUG::C_CODEPLUG()
    : header(&context),
      directory(&context),
      mpt_working_copy(&context),
      conv_working_copy(&context),
      personality_type(&context, NO_FIELD, 0, 1, 1, 0xFF, START_AT_MIN),
      count_item(&directory.count) {
  // The members were built with the address of the context; only now does the context learn where
  // they are, so code that reaches one part through another works from here on.
  context.header = &header;
  context.directory = &directory;
  context.mpt_working_copy = &mpt_working_copy;
  context.conv_working_copy = &conv_working_copy;
  context.codeplug = this;
  directory.SetSelectedNumber(0);
}

// Delegating first means the context is fully wired before the decode uses it.
C_CODEPLUG::C_CODEPLUG(const std::uint8_t* image, std::size_t length) : C_CODEPLUG() { DecodeImage(image, length); }

// The two documents, built in this order at program start.
C_CODEPLUG edit_codeplug;
C_CODEPLUG reference_codeplug;

// A context without a header answers version 13 and minor version 0.
int CODEPLUG_CONTEXT::Version() const { return header ? header->Version() : 13; }
int CODEPLUG_CONTEXT::MinorVersion() const { return header ? header->MinorVersion() : 0; }

void CODEPLUG_CONTEXT::ClearStatusWords() {
  complete_loaded_ = network_loaded_ = personality_loaded_ = option_board_loaded_ = 0;
  complete_valid_ = network_valid_ = personality_valid_ = option_board_valid_ = 0;
}

int write_sdef_chars = 0;

// The minor number counts only within version 15: 15.1 gives false, 15.2 gives true and 16.0 gives
// true.
bool version_ge_15_2(int version, int minor) { return version > 15 || (version == 15 && minor >= 2); }

// This asks the edit document, even when the caller is working on another one.
bool codeplug_version_ge_15() { return edit_codeplug.header.Version() >= 15; }

bool codeplug_version_ge_15_2() {
  return version_ge_15_2(edit_codeplug.header.Version(), edit_codeplug.header.MinorVersion());
}

bool double_byte_rule_on() {
  return codeplug_version_ge_15_2() && edit_codeplug.header.text_capability.GetValue() != 0;
}

// Takes a snapshot of the state that a decode shares between documents: the edit document's
// version, the radio family and the abort and overflow marks. Restore puts the same values back.
C_LOAD_STATE C_LOAD_STATE::Save() {
  return {edit_codeplug.header.Version(), edit_codeplug.header.MinorVersion(), radio_family,
          decode_aborted(), decode_abort_reason(), personality_overflow_set()};
}

void C_LOAD_STATE::Restore() const {
  edit_codeplug.header.SetVersion(version);
  edit_codeplug.header.minor_version.SetValue(minor_version);
  radio_family = family;
  // The marks are raised again only after start_decode, and only those that the snapshot held.
  start_decode();
  if (aborted) set_decode_abort(abort_reason);
  if (overflow) set_personality_overflow();
}

// Reads the number that begins at the fifth character, after blanks and an optional sign, and
// ignores what follows the digits: "ABCD 12x" gives 12. A text under five characters, or one
// without digits there, gives 0.
int version_text_value(const std::string& text) {
  if (text.size() < 5) return 0;
  std::size_t i = 4;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long value = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    // Once the value has reached 1000000 further digits are skipped but not added, so the result
    // is at most 9999999 and cannot overflow.
    if (value < 1000000) value = value * 10 + (text[i] - '0');  // bounded: no version is that long
    ++i;
  }
  return static_cast<int>(negative ? -value : value);
}

// --- copies between documents ---------------------------------------------------------------------

C_CODEPLUG& C_CODEPLUG::operator=(const C_CODEPLUG& other_const) {
  // Without this test an assignment to itself would strip the optional parts before they could be
  // copied.
  if (this == &other_const) return *this;
  C_CODEPLUG& other = const_cast<C_CODEPLUG&>(other_const);  // the source only gets its optional marks
  // The target's optional parts go before the source's are added and copied, so the copies start
  // from a target without them.
  header.RemoveOptional();
  directory.RemoveOptional();
  mpt_working_copy.RemoveOptional();
  conv_working_copy.RemoveOptional();
  other.AddOptionalAll();
  copy_record(header, other.header);
  copy_record(directory, other.directory);
  // Only the working copy of the source's current kind is copied. The other one stays as
  // RemoveOptional left it, and is filled when an entry of its kind is loaded.
  current_kind = other.current_kind;
  if (current_kind == C_PERSONALITY::KIND_CONVENTIONAL) {
    copy_record(conv_working_copy, other.conv_working_copy);
  } else {
    copy_record(mpt_working_copy, other.mpt_working_copy);
  }
  return *this;
}

// Changes the working copy only; the directory entry follows when the working copy is next stored.
// Nothing happens while the current personality is conventional, as that kind has no network part.
void C_CODEPLUG::CopyNetwork(C_CODEPLUG& other) {
  if (current_kind == C_PERSONALITY::KIND_CONVENTIONAL) return;
  other.AddOptionalAll();
  mpt_working_copy.TakeNetworkPart(other.mpt_working_copy);
  mpt_working_copy.TakeReservedBits(other.mpt_working_copy);  // the network part is loaded whole
}

// The source's kind decides, not the kind of this document's current personality; the selected
// entry is replaced if it is of the other kind.
void C_CODEPLUG::CopyPersonality(C_CODEPLUG& other) {
  if (other.current_kind == C_PERSONALITY::KIND_CONVENTIONAL) {
    CopyConvPersonality(other);
  } else {
    CopyMptPersonality(other);
  }
}

// Returns the selected entry and makes sure it has the wanted kind, which the callers rely on when
// they cast the result without a test. An empty list gets a first personality, and an entry of the
// other kind is exchanged for a new one.
C_PERSONALITY& C_CODEPLUG::SelectedEntryOfKind(int kind) {
  if (SelectedNumber() == 0) {
    KPV_CHECK(PersonalityCount() == 0, "a list of personalities without a selected one");
    if (kind == C_PERSONALITY::KIND_TRUNKED) {
      AddMptPersonality(0);
    } else {
      AddConvPersonality(0);
    }
    directory.SetSelectedNumber(1);
  }
  // Selection numbers start at 1 and list indexes at 0, so number 3 is index 2.
  const int index = SelectedNumber() - 1;
  C_PERSONALITY* entry = directory.EntryToChange(index);
  KPV_CHECK(entry != nullptr, "the selected personality is not in the list");
  if (entry->kind != kind) {
    std::unique_ptr<C_PERSONALITY> fresh;
    if (kind == C_PERSONALITY::KIND_TRUNKED) {
      fresh = std::make_unique<C_MPT_PERSONALITY>(&context);
    } else {
      fresh = std::make_unique<C_CONV_PERSONALITY>(&context);
    }
    // Only the two loaded words pass to the new entry; its contents are left for the caller to
    // fill.
    fresh->network_loaded = entry->network_loaded;
    fresh->personality_loaded = entry->personality_loaded;
    directory.Replace(index, std::move(fresh));
    // The pointer fetched earlier belongs to the object that was just replaced, so it must be
    // fetched again.
    entry = directory.EntryToChange(index);
  }
  return *entry;
}

// The data goes from the source to the working copy, from there in parts to the entry, and then
// back as a whole. The last copy makes the working copy equal to the entry, so whatever the entry
// did not take comes from the entry and not from the source.
void C_CODEPLUG::CopyMptPersonality(C_CODEPLUG& other) {
  copy_record(mpt_working_copy, other.mpt_working_copy);
  auto& entry = static_cast<C_MPT_PERSONALITY&>(SelectedEntryOfKind(C_PERSONALITY::KIND_TRUNKED));
  entry.TakePersonalityPart(mpt_working_copy);
  entry.TakeBlockSizes(mpt_working_copy);
  // The dealer list is followed in images only from version 6, so below that there are no rows to
  // match.
  if (header.Version() >= 6) MatchDealerRows(entry);
  copy_record(mpt_working_copy, entry);
  current_kind = C_PERSONALITY::KIND_TRUNKED;
  directory.personalities_present.SetValue(1);
}

// A conventional personality is copied whole into the entry, so no copy back is needed.
void C_CODEPLUG::CopyConvPersonality(C_CODEPLUG& other) {
  copy_record(conv_working_copy, other.conv_working_copy);
  auto& entry = static_cast<C_CONV_PERSONALITY&>(SelectedEntryOfKind(C_PERSONALITY::KIND_CONVENTIONAL));
  copy_record(entry, conv_working_copy);
  current_kind = C_PERSONALITY::KIND_CONVENTIONAL;
  directory.personalities_present.SetValue(1);
}

// Works under the same condition as CopyNetwork, but merges into the network part instead of
// taking it over.
void C_CODEPLUG::MergeNetwork(C_CODEPLUG& other) {
  if (current_kind == C_PERSONALITY::KIND_CONVENTIONAL) return;
  other.AddOptionalAll();
  mpt_working_copy.MergeNetworkFrom(other.mpt_working_copy);
}

// Stores an edited or decoded personality without replacing the entry as a whole. The entry takes
// the personality part and the trunking options and gives its block sizes, and the final copy back
// makes both sides equal. StoreCurrentIntoEntry, in contrast, overwrites the entry completely.
void C_CODEPLUG::StoreMptWorkingCopy() {
  auto& entry = static_cast<C_MPT_PERSONALITY&>(SelectedEntryOfKind(C_PERSONALITY::KIND_TRUNKED));
  entry.TakePersonalityPart(mpt_working_copy);
  mpt_working_copy.TakeBlockSizes(entry);  // the block sizes belong to the entry's network part
  entry.TakeTrunkingOptions(mpt_working_copy);
  if (header.Version() >= 6) MatchDealerRows(entry);
  copy_record(mpt_working_copy, entry);
  current_kind = C_PERSONALITY::KIND_TRUNKED;
  directory.personalities_present.SetValue(1);
}

void C_CODEPLUG::StoreConvWorkingCopy() {
  auto& entry = static_cast<C_CONV_PERSONALITY&>(SelectedEntryOfKind(C_PERSONALITY::KIND_CONVENTIONAL));
  copy_record(entry, conv_working_copy);
  current_kind = C_PERSONALITY::KIND_CONVENTIONAL;
  directory.personalities_present.SetValue(1);
}

// --- the personality list -------------------------------------------------------------------------

void C_CODEPLUG::StoreCurrentIntoEntry() {
  const int s = SelectedNumber();
  C_PERSONALITY* entry = directory.EntryToChange(s - 1);
  // With no such entry in the directory there is nowhere to store, and the working copy stays as
  // it is.
  if (!entry) return;
  if (current_kind == C_PERSONALITY::KIND_CONVENTIONAL) {
    if (entry->kind != C_PERSONALITY::KIND_CONVENTIONAL) {
      // The entry must have the type that the cast below names, so one of the other kind is
      // replaced before the copy and its pointer fetched again.
      directory.Replace(s - 1, std::make_unique<C_CONV_PERSONALITY>(&context));
      entry = directory.EntryToChange(s - 1);
    }
    copy_record(static_cast<C_CONV_PERSONALITY&>(*entry), conv_working_copy);
    entry->kind = C_PERSONALITY::KIND_CONVENTIONAL;
  } else {
    if (entry->kind != C_PERSONALITY::KIND_TRUNKED) {
      directory.Replace(s - 1, std::make_unique<C_MPT_PERSONALITY>(&context));
      entry = directory.EntryToChange(s - 1);
    }
    copy_record(static_cast<C_MPT_PERSONALITY&>(*entry), mpt_working_copy);
    entry->kind = C_PERSONALITY::KIND_TRUNKED;
  }
}

// Stores the working copy and, with it, the loaded words that the context holds for the current
// personality. The network word is kept for a trunked entry only.
void C_CODEPLUG::StoreSelectedEntry() {
  StoreCurrentIntoEntry();
  // The store may have put a new object in the list, so the entry is looked up after it.
  C_PERSONALITY* stored = directory.EntryToChange(SelectedNumber() - 1);
  if (!stored) return;
  if (stored->kind == C_PERSONALITY::KIND_TRUNKED) stored->network_loaded = context.NetworkLoaded();
  stored->personality_loaded = context.PersonalityLoaded();
}

// Fills the working copy of the entry's kind and makes that kind current. The selected number and
// the context's loaded words are left to the caller, and unsaved edits in that working copy are
// lost, so store them first.
void C_CODEPLUG::LoadEntry(int n) {
  const C_PERSONALITY* entry = directory.Entry(n - 1);
  KPV_CHECK(entry != nullptr, "loading a personality that is not in the list");
  if (entry->kind == C_PERSONALITY::KIND_CONVENTIONAL) {
    copy_record(conv_working_copy, static_cast<const C_CONV_PERSONALITY&>(*entry));
  } else {
    copy_record(mpt_working_copy, static_cast<const C_MPT_PERSONALITY&>(*entry));
  }
  current_kind = entry->kind;
}

// Switches to personality n, counted from 1; a number outside the list changes nothing. The old
// selection has to be stored before LoadEntry, because both may use the same working copy.
void C_CODEPLUG::SelectPersonality(int n) {
  if (n < 1 || n > PersonalityCount()) return;
  AddOptionalAll();
  const int s = SelectedNumber();
  // With no valid selection, as at number 0, there is no entry that the working copy could belong
  // to.
  if (s >= 1 && s <= PersonalityCount()) StoreSelectedEntry();
  LoadEntry(n);
  directory.SetSelectedNumber(n);
  C_PERSONALITY* entry = directory.EntryToChange(n - 1);
  // From here the context's words describe the new selection. A conventional entry leaves the
  // network word as it was.
  if (entry->kind == C_PERSONALITY::KIND_TRUNKED) context.SetNetworkLoaded(entry->network_loaded);
  context.SetPersonalityLoaded(entry->personality_loaded);
  // The valid words are renewed only for a trunked entry with its network loaded; otherwise they
  // keep their earlier values.
  if (entry->kind == C_PERSONALITY::KIND_TRUNKED && entry->network_loaded) {
    // The same validation answers for both parts: it runs once.
    const int valid = entry->Validate(false, nullptr);
    context.SetNetworkValid(valid);
    if (valid) context.SetNetworkLoaded(1);
    if (entry->personality_loaded) {
      context.SetPersonalityValid(valid);
      if (valid) context.SetPersonalityLoaded(1);
    }
  }
}

// Appends a new trunked personality marked as loaded in both parts. The argument works in reverse:
// 0 asks for a row in the offset table as well, and another value adds the personality alone.
void C_CODEPLUG::AddMptPersonality(int no_row) {
  KPV_CHECK(PersonalityCount() >= 0, "a negative personality count");
  auto personality = std::make_unique<C_MPT_PERSONALITY>(&context);
  personality->network_loaded = 1;
  personality->personality_loaded = 1;
  // Comparing the row count before and after the append shows whether the offset table accepted
  // another row.
  const int before = directory.offsets.GetRowCount();
  directory.Append(std::move(personality), no_row == 0);
  if (no_row == 0 && directory.offsets.GetRowCount() == before) {
    directory.Remove(PersonalityCount() - 1);  // the list is full: keep list and offsets in step
    return;
  }
  directory.personalities_present.SetValue(1);
}

// Follows the same steps as AddMptPersonality, but marks only the personality part as loaded.
void C_CODEPLUG::AddConvPersonality(int no_row) {
  KPV_CHECK(PersonalityCount() >= 0, "a negative personality count");
  auto personality = std::make_unique<C_CONV_PERSONALITY>(&context);
  personality->personality_loaded = 1;
  const int before = directory.offsets.GetRowCount();
  directory.Append(std::move(personality), no_row == 0);
  if (no_row == 0 && directory.offsets.GetRowCount() == before) {
    directory.Remove(PersonalityCount() - 1);
    return;
  }
  directory.personalities_present.SetValue(1);
}

void C_CODEPLUG::DeletePersonality(int n) {
  KPV_CHECK(n >= 1, "deleting personality number 0");
  int s = SelectedNumber();
  KPV_CHECK(s != 0, "deleting a personality while none is selected");
  // Keep the edits and the loaded words of the selected personality: they belong to its entry,
  // wherever it moves.
  if (s != n) StoreSelectedEntry();
  // When the selected personality is the one deleted, its edits were not stored, and they vanish
  // with the entry.
  directory.Remove(n - 1);
  if (PersonalityCount() == 0) directory.personalities_present.SetValue(0);
  // The selection may not point past the end: deleting the last of three while it is selected
  // gives 2, and deleting the only one gives 0.
  if (s > PersonalityCount()) s = PersonalityCount();
  AddOptionalAll();
  if (PersonalityCount() > 0) {
    // The working copy still holds the earlier personality, so it is filled again from the entry
    // now at the selected number, and the loaded words follow.
    LoadEntry(s);
    const C_PERSONALITY* entry = directory.Entry(s - 1);
    if (entry->kind == C_PERSONALITY::KIND_TRUNKED) context.SetNetworkLoaded(entry->network_loaded);
    context.SetPersonalityLoaded(entry->personality_loaded);
  }
  directory.SetSelectedNumber(PersonalityCount() > 0 ? s : 0);
}

// Empties the list and clears the status words. The header and the two working copies keep their
// contents.
void C_CODEPLUG::Reset() {
  directory.Clear();
  directory.SetSelectedNumber(0);
  context.ClearStatusWords();
}

// --- validity -------------------------------------------------------------------------------------

int C_CODEPLUG::Validate(C_ERROR_LIST* list) {
  AddOptionalAll();
  int valid = header.Validate(false, list);
  // The &= does not stop at a failure, so the directory still adds its errors to the list after
  // the header has failed. This holds for the other checks here too, and it needs results of 0 or
  // 1.
  valid &= directory.Validate(false, list);
  return valid;
}

int C_CODEPLUG::HeaderValid(C_ERROR_LIST* list) { return header.Validate(false, list); }

int C_CODEPLUG::NetworkValid(C_ERROR_LIST* list) {
  // A conventional personality has no network part that could be wrong.
  if (current_kind == C_PERSONALITY::KIND_CONVENTIONAL) return 1;
  return mpt_working_copy.ValidateNetworkPart(false, list);
}

namespace {

// Selects each personality in turn and calls visit with its directory entry; then selects again
// the one selected before (the last one stays selected when it was that one, or none was).
template <class VISIT>
void select_each(C_CODEPLUG& document, VISIT visit) {
  const int previous = document.SelectedNumber();
  const int count = document.PersonalityCount();
  for (int i = 1; i <= count; ++i) {
    // Selecting loads the entry into the working copy, which is what the visitors validate. It
    // also stores the previous one and changes the context's status words.
    document.SelectPersonality(i);
    visit(*document.directory.Entry(i - 1));
  }
  if (previous >= 1 && previous != count) document.SelectPersonality(previous);
}

}  // namespace

// Entries that are conventional or have no network loaded are passed over, so a list without
// loaded networks counts as valid.
int C_CODEPLUG::AllNetworksValid(C_ERROR_LIST* list) {
  int valid = 1;
  select_each(*this, [&](const C_PERSONALITY& entry) {
    if (entry.network_loaded && entry.kind == C_PERSONALITY::KIND_TRUNKED) valid &= NetworkValid(list);
  });
  return valid;
}

namespace {

// The document's own version decides which records are checked, while the version argument is the
// one they are checked for. Below version 2 there is no radio-wide record around 0x81, so that one
// is checked alone.
int radio_wide_valid(C_CODEPLUG& document, int version, C_ERROR_LIST* list) {
  if (document.header.Version() >= 2) return document.directory.radio_wide.ValidateForVersion(false, version, list);
  return document.directory.radio_wide.block_81.ValidateForVersion(false, version, list);
}

}  // namespace

int C_CODEPLUG::PersonalityValid(int version, C_ERROR_LIST* list) {
  int valid;
  if (current_kind == C_PERSONALITY::KIND_CONVENTIONAL) {
    valid = conv_working_copy.Validate(false, list);
  } else {
    valid = mpt_working_copy.ValidatePersonalityPart(false, list, false);
  }
  valid &= radio_wide_valid(*this, version, list);
  return valid;
}

int C_CODEPLUG::AllPersonalitiesValid(int version, C_ERROR_LIST* list) {
  int valid = 1;
  select_each(*this, [&](const C_PERSONALITY& entry) {
    if (!entry.personality_loaded) return;
    if (entry.kind == C_PERSONALITY::KIND_CONVENTIONAL) {
      valid &= conv_working_copy.Validate(false, list);
    } else {
      valid &= mpt_working_copy.ValidatePersonalityPart(false, list, true);
    }
  });
  // The radio-wide data is common to all personalities, so it is checked once after the loop and
  // its errors are not listed again for each entry.
  valid &= radio_wide_valid(*this, version, list);
  return valid;
}

C_PERSONALITY& C_CODEPLUG::CurrentWorkingCopy() {
  if (current_kind == C_PERSONALITY::KIND_CONVENTIONAL) return conv_working_copy;
  return mpt_working_copy;
}

// Of the two working copies only the current one gets its optional parts, so a change of
// current_kind calls for another pass.
void C_CODEPLUG::AddOptionalAll() {
  header.AddOptional();
  directory.AddOptional();
  CurrentWorkingCopy().AddOptional();
}

void C_CODEPLUG::BeforeWrite() {
  header.BeforeWrite();
  directory.BeforeWrite();
  CurrentWorkingCopy().BeforeWrite();
}

// --- decoding -------------------------------------------------------------------------------------

void C_CODEPLUG::DecodeImage(const std::uint8_t* image, std::size_t length) {
  C_CURSOR cursor(image, length);
  // The version already set in the edit document chooses the way to decode. From 8 the header in
  // the image then supplies the exact version; below 8 this method does not decode the header.
  const int version = edit_codeplug.header.Version();
  if (version >= 8) {
    header.RemoveOptional();
    directory.RemoveOptional();
    DecodeHeader(cursor);
    if (decode_aborted()) return;
    // DecodeHeader has just updated the version, so it is read again; the layout must fit the
    // image and not the value from before.
    const int decoded = edit_codeplug.header.Version();
    const MEMORY_LAYOUT& layout = version_layout(decoded);
    // The base depends on the layout, and it must be in place before the directory and its offsets
    // are decoded.
    set_image_radio_base(layout.base + RADIO_HEADER_GAP);
    C_CURSOR at = cursor.At(static_cast<std::size_t>(layout.header_length));
    DecodeDirectory(at);
    return;
  }
  // Older images keep the directory where a word of the image says.
  directory.RemoveOptional();
  C_IMAGE_OFFSET_PARAM directory_offset(nullptr);
  C_CURSOR word = cursor.At(version == 7 ? 701 : 573);
  directory_offset.Decode(word);  // an owner-less offset reads as a plain image offset
  if (decode_aborted()) return;
  // An offset word of 0xFFFF is treated as 0.
  const int plain = directory_offset.Held() == 0xFFFF ? 0 : directory_offset.Held();
  if (version == 7) {
    C_IMAGE_OFFSET_PARAM rssi_offset(nullptr);
    C_CURSOR rssi_word = cursor.At(64);
    rssi_offset.Decode(rssi_word);
    if (decode_aborted()) return;
    const int rssi = rssi_offset.Held() == 0xFFFF ? 0 : rssi_offset.Held();
    // The three levels follow one another from the third byte of the place found: an offset of 300
    // puts the first at 302.
    C_CURSOR levels = cursor.At(static_cast<std::size_t>(rssi) + 2);
    directory.radio_wide.rssi_l0_level_4b.Decode(levels);
    directory.radio_wide.rssi_l1_level_4b.Decode(levels);
    directory.radio_wide.rssi_l2_level_4b.Decode(levels);
    if (decode_aborted()) return;
  }
  C_CURSOR at = cursor.At(static_cast<std::size_t>(plain));
  DecodeDirectory(at);
}

// The version is passed on to the edit document because the rest of the decode and the shared
// version functions ask there, even when another document is being decoded.
void C_CODEPLUG::DecodeHeader(C_CURSOR& cursor) {
  header.Decode(cursor);
  edit_codeplug.header.SetVersion(header.Version());
  edit_codeplug.header.minor_version.SetValue(header.MinorVersion());
}

void C_CODEPLUG::DecodeDirectory(C_CURSOR& cursor) {
  directory.Decode(cursor);
  // After an abort or an overflow the list may be incomplete, so no entry is loaded from it.
  if (decode_aborted() || personality_overflow_set()) return;
  const int s = SelectedNumber();
  // A selected number that does not fit the list falls back to the first personality.
  if (s < 1 || s > PersonalityCount()) directory.SetSelectedNumber(1);
  LoadEntry(SelectedNumber());
}

namespace {

// Sets a document's version for the decode of a file body and puts it back afterwards.
class C_BODY_VERSION {
 public:
  // The destructor restores the version on every way out of the scope. The header is held by
  // reference and has to outlive this object, and its minor version is not touched.
  C_BODY_VERSION(C_RADIO_HEADER& header, const std::string& version_text)
      : header_(header), saved_(header.Version()) {
    header_.SetVersion(version_text_value(version_text));
  }
  ~C_BODY_VERSION() { header_.SetVersion(saved_); }

 private:
  C_RADIO_HEADER& header_;
  int saved_;
};

// Decodes a file body into a working copy at the file's version; the document's own version is
// back when it answers whether the decode went through.
bool decode_body(C_RADIO_HEADER& header, C_PERSONALITY& copy, const std::uint8_t* body, std::size_t length,
                 const std::string& version_text) {
  C_CURSOR cursor(body, length);
  C_BODY_VERSION version(header, version_text);
  copy.Decode(cursor);
  return !decode_aborted();
}

}  // namespace

// Fills the working copy only. The entry is not updated here, and a failure shows in
// decode_aborted().
void C_CODEPLUG::DecodeNetworkBody(const std::uint8_t* body, std::size_t length, const std::string& version_text) {
  decode_body(header, mpt_working_copy, body, length, version_text);
}

void C_CODEPLUG::DecodeMptPersonalityBody(const std::uint8_t* body, std::size_t length,
                                          const std::string& version_text) {
  mpt_working_copy.RemoveOptional();
  // A failed decode leaves the directory entry as it was, though the working copy has already been
  // changed.
  if (decode_body(header, mpt_working_copy, body, length, version_text)) StoreMptWorkingCopy();
}

void C_CODEPLUG::DecodeConvPersonalityBody(const std::uint8_t* body, std::size_t length,
                                           const std::string& version_text) {
  conv_working_copy.RemoveOptional();
  if (decode_body(header, conv_working_copy, body, length, version_text)) StoreConvWorkingCopy();
}

void C_CODEPLUG::ImportOldNetwork(OLD_RECORD record, int format) {
  mpt_working_copy.RemoveOptional();
  mpt_working_copy.ImportOldNetwork(record, format);
  StoreImportedNetwork();
}

// The current kind decides how the old record is read, so the right kind must be current before
// the call.
void C_CODEPLUG::ImportOldPersonality(OLD_RECORD record, int format) {
  if (current_kind == C_PERSONALITY::KIND_CONVENTIONAL) {
    conv_working_copy.RemoveOptional();
    conv_working_copy.ImportOldPersonality(record, format);
    StoreConvWorkingCopy();
  } else {
    mpt_working_copy.RemoveOptional();
    mpt_working_copy.ImportOldPersonality(record, format);
    StoreMptWorkingCopy();
  }
}

// Setting version 12 first makes the version test of the other store methods needless before
// MatchDealerRows. The entry's dealer rows move to the working copy before the entry takes the
// network part from it, and the copy back at the end makes both equal.
void C_CODEPLUG::StoreImportedNetwork() {
  header.SetVersion(12);
  auto& entry = static_cast<C_MPT_PERSONALITY&>(SelectedEntryOfKind(C_PERSONALITY::KIND_TRUNKED));
  mpt_working_copy.TakeDealerProgrammer(entry);  // the entry's dealer rows survive the import
  entry.TakeNetworkPart(mpt_working_copy);
  entry.TakeBlockSizes(mpt_working_copy);
  MatchDealerRows(entry);
  copy_record(mpt_working_copy, entry);
  current_kind = C_PERSONALITY::KIND_TRUNKED;
  directory.personalities_present.SetValue(1);
}

void C_CODEPLUG::MatchDealerRows(C_MPT_PERSONALITY& personality) { personality.MatchDealerRows(); }

// The option board belongs to the radio-wide data, so no personality entry or working copy is
// touched.
void C_CODEPLUG::LoadOptionBoard(const std::uint8_t* body, std::size_t length) {
  C_CURSOR cursor(body, length);
  C_MENU_OPTIONS& menu = directory.radio_wide.mobile_parameters.menu_options;
  menu.option_board_data.LoadBody(cursor);
  menu.offset_a1.SetValue(1);
}

// --- encoding and sizing --------------------------------------------------------------------------

const MEMORY_LAYOUT& C_CODEPLUG::EncodeLayout(int target) const {
  // The model comes from the edit document, so another document is laid out for that model too.
  return image_layout(model_info_find(edit_codeplug.header.ModelNumber()), target);
}

bool C_CODEPLUG::EncodeImage(std::uint8_t* image, std::size_t length, int target) {
  // The overflow mark is shared by all encodes, so it is cleared first and the result speaks for
  // this run alone.
  clear_encode_overflow();
  C_CURSOR cursor(image, length);
  const MEMORY_LAYOUT& layout = EncodeLayout(target);
  set_image_radio_base(layout.base + RADIO_HEADER_GAP);
  EncodeHeader(cursor, target);
  // The directory begins at the header length of the target's layout, the same place where
  // DecodeImage looks for it from version 8.
  C_CURSOR at = cursor.At(static_cast<std::size_t>(layout.header_length));
  EncodeDirectory(at, target);
  return !encode_overflowed();
}

void C_CODEPLUG::EncodeHeader(C_CURSOR& cursor, int target) {
  header.AddOptional();
  header.EncodeForVersion(cursor, target);
}

void C_CODEPLUG::EncodeDirectory(C_CURSOR& cursor, int target) {
  directory.AddOptional();
  KPV_CHECK(SelectedNumber() >= 1, "encoding a document without personalities");
  // The directory writes its entries and not the working copy, so without this step the latest
  // edits would be missing from the image.
  StoreCurrentIntoEntry();
  directory.EncodeForVersion(cursor, target);
}

namespace {
// Bodies are written as version 12 for any target below 15: 14 gives 12, while 15 stays 15.
int body_version(int target) { return target < 15 ? 12 : target; }
}  // namespace

bool C_CODEPLUG::EncodeNetworkBody(std::uint8_t* body, std::size_t length) {
  KPV_CHECK(current_kind == C_PERSONALITY::KIND_TRUNKED, "a network body of a conventional personality");
  clear_encode_overflow();
  AddOptionalAll();
  C_CURSOR cursor(body, length);
  mpt_working_copy.EncodeForVersion(cursor, body_version(edit_codeplug.context.EncodeVersion()));
  return !encode_overflowed();
}

bool C_CODEPLUG::EncodePersonalityBody(std::uint8_t* body, std::size_t length) {
  clear_encode_overflow();
  AddOptionalAll();
  C_CURSOR cursor(body, length);
  const int version = body_version(edit_codeplug.context.EncodeVersion());
  if (current_kind == C_PERSONALITY::KIND_CONVENTIONAL) {
    conv_working_copy.EncodeForVersion(cursor, version);
  } else {
    mpt_working_copy.EncodeForVersion(cursor, version);
  }
  return !encode_overflowed();
}

int C_CODEPLUG::PersonalityAreaSize(int version, bool with_headers) {
  directory.AddOptional();
  // Sizes are taken from the entries, so the current edits are stored first; asking for the size
  // therefore changes the list.
  if (SelectedNumber() >= 1) StoreCurrentIntoEntry();
  int reserve = 200;
  // The larger reserve of 1400 depends on the edit document's version or on write_sdef_chars, not
  // on the version passed in. A size for version 12 always gets 200.
  if (version >= 15) reserve = (codeplug_version_ge_15_2() || write_sdef_chars) ? 1400 : 500;
  return directory.SizeForVersion(version, with_headers) + reserve;
}

int C_CODEPLUG::ImageSize(bool with_headers) {
  AddOptionalAll();
  return header.Size(with_headers) + PersonalityAreaSize(12, with_headers);
}

// Builds an empty personality of the kind chosen in personality_type, adds its size to the present
// area and compares the sum with the image limit. The trial object is never added to the list.
bool C_CODEPLUG::PersonalityFits() {
  int size = PersonalityAreaSize(12, true);
  if (personality_type.GetValue() == 1) {
    auto trial = std::make_unique<C_CONV_PERSONALITY>(&context);
    size += trial->SizeForVersion(1, false);
  } else {
    auto trial = std::make_unique<C_MPT_PERSONALITY>(&context);
    size += trial->SizeForVersion(12, true);
  }
  return static_cast<std::size_t>(size) <= MAX_IMAGE;
}
