#include "records/personality_directory.h"

#include "params/consistency.h"
#include "params/rule_support.h"
#include "personality/conv_personality.h"
#include "personality/mpt_personality.h"
#include "records/codeplug.h"
#include "records/codeplug_context.h"
#include "records/radio_family.h"
#include "records/radio_wide_links.h"
#include "records/version_gates.h"

C_PERSONALITY_DIRECTORY::C_PERSONALITY_DIRECTORY(CODEPLUG_CONTEXT* owner)
    : C_FRAMED_BLOCK(owner),
      radio_wide(owner),
      offset_radio_wide(owner),
      personalities_present(switch_item(owner, NO_FIELD, 0x01)),
      flag_bit1(switch_item(owner, NO_FIELD, 0x02)),
      flag_value_low(owner, NO_FIELD, 0, 8, -1, 0x1C, START_AT_MIN),
      flag_value_high(owner, NO_FIELD, 0, 8, -1, 0xE0, START_AT_MIN),
      count(owner, NO_FIELD, 0, max_personalities(radio_family), 1, 0xFF, START_AT_MIN),
      offsets(owner, &count, FIELD::MPTCONVENTIONAL_PERSONALITY),
      probe_length(carried_byte(owner)),
      probe_type(owner, 0) {
  layout_.Length(length)
      .Type(1, type)
      // From version 2 the radio-wide record 0x8D with its tree; below, record 0x81 alone. The
      // offset stays as read when the optional records are added: an image read without the
      // radio-wide record is written without it.
      .Offset(2, offset_radio_wide, radio_wide).Since(2).KeptByAddOptional()
      .Offset(2, offset_radio_wide, radio_wide.block_81).Until(2).KeptByAddOptional()
      .Item(4, flag_value_high)        // bits 7-5
      .Item(4, flag_value_low)         // bits 4-2
      .Item(4, flag_bit1)              // bit 1
      .Item(4, personalities_present)  // bit 0
      .Item(5, count)
      // The places of the personalities, which the encode fills in once they are written.
      .List(TABLE_AT, offsets).NotValidated().NotChecked()
      .Checksum(TABLE_AT, checksum);
}

C_PERSONALITY_DIRECTORY::C_PERSONALITY_DIRECTORY(CODEPLUG_CONTEXT* owner, C_CURSOR& cursor)
    : C_PERSONALITY_DIRECTORY(owner) {
  Decode(cursor);
}

C_PERSONALITY_DIRECTORY::~C_PERSONALITY_DIRECTORY() = default;

const C_PERSONALITY* C_PERSONALITY_DIRECTORY::Entry(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return list_[static_cast<std::size_t>(index)].get();
}

C_PERSONALITY* C_PERSONALITY_DIRECTORY::EntryToChange(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  C_PERSONALITY* const entry = list_[static_cast<std::size_t>(index)].get();
  if (entry) entry->mark = C_PERSONALITY::NewMark();
  return entry;
}

C_PERSONALITY::CONDITIONS C_PERSONALITY_DIRECTORY::Conditions() const {
  const auto narrow = [](int value) { return static_cast<std::int16_t>(value); };
  C_PERSONALITY::CONDITIONS c;
  c.version = narrow(owner_ ? owner_->Version() : -1);
  c.minor = narrow(owner_ ? owner_->MinorVersion() : -1);
  c.edit_version = narrow(edit_codeplug.header.Version());
  c.edit_minor = narrow(edit_codeplug.header.MinorVersion());
  c.encode = narrow(owner_ ? owner_->EncodeVersion() : -1);
  c.family = narrow(radio_family);
  c.sdef = narrow(write_sdef_chars);
  return c;
}

int C_PERSONALITY_DIRECTORY::SelectedNumber() const { return radio_wide.block_81.SelectedPersonality(); }
void C_PERSONALITY_DIRECTORY::SetSelectedNumber(int number) { radio_wide.block_81.SetSelectedPersonality(number); }

void C_PERSONALITY_DIRECTORY::Append(std::unique_ptr<C_PERSONALITY> personality, bool with_offset_row) {
  list_.push_back(std::move(personality));
  if (with_offset_row) offsets.InsertRow(-1);
}

void C_PERSONALITY_DIRECTORY::Replace(int index, std::unique_ptr<C_PERSONALITY> personality) {
  KPV_CHECK(index >= 0 && index < Count(), "replacing a personality outside the list");
  list_[static_cast<std::size_t>(index)] = std::move(personality);
}

void C_PERSONALITY_DIRECTORY::Remove(int index) {
  KPV_CHECK(index >= 0, "removing a personality before the list");
  if (index < Count()) list_.erase(list_.begin() + index);
  offsets.DeleteRow(index);
}

void C_PERSONALITY_DIRECTORY::DeleteList() {
  list_.clear();
  retired_.clear();
  appended_.reset();
}

void C_PERSONALITY_DIRECTORY::Clear() {
  DeleteList();
  offsets.DeleteAllRows();
}

template <class OP, class SKIP>
void C_PERSONALITY_DIRECTORY::ForEachAsWorkingCopy(OP op, SKIP skip) {
  C_MPT_PERSONALITY* const mpt = owner_->mpt_working_copy;
  C_CONV_PERSONALITY* const conv = owner_->conv_working_copy;
  for (auto& entry : list_) {
    if (!entry || skip(*entry)) continue;
    if (entry->kind == C_PERSONALITY::KIND_TRUNKED) {
      owner_->mpt_working_copy = static_cast<C_MPT_PERSONALITY*>(entry.get());
    } else {
      owner_->conv_working_copy = static_cast<C_CONV_PERSONALITY*>(entry.get());
    }
    entry->mark = C_PERSONALITY::NewMark();
    op(*entry);
  }
  owner_->mpt_working_copy = mpt;
  owner_->conv_working_copy = conv;
}

C_PERSONALITY* C_PERSONALITY_DIRECTORY::AppendDecodedConventional() {
  appended_ = std::make_unique<C_CONV_PERSONALITY>(owner_);
  appended_->personality_loaded = 1;
  offsets.InsertRow(-1);
  return appended_.get();
}

// --- decode -----------------------------------------------------------------------------------

void C_PERSONALITY_DIRECTORY::COUNT::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const int limit = max_personalities(radio_family);
  if (limit == 0) {
    set_decode_abort("the radio model belongs to no family that holds personalities");
    return;
  }
  SetMax(limit);
  C_BYTE_PARAM::Decode(cursor);
  if (decode_aborted()) return;
  const int n = GetValue();
  // Versions 2 to 6 append one more personality, which needs a place of its own.
  const int version = document_version(owner_);
  const bool appends = version >= 2 && version <= 6;
  if (n > limit || (appends && n == limit)) {
    SetValue(0);
    set_personality_overflow();
    set_decode_abort("more personalities than the radio can hold");
    return;
  }
  if (n == 0) set_decode_abort("the personality directory lists no personality");
}

void C_PERSONALITY_DIRECTORY::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const int version = document_version(owner_);
  DeleteList();
  std::size_t start = 0;
  if (!DecodeItems(cursor, version, start)) return;
  // Versions 2 to 6 append their conventional personality and its row while the radio-wide
  // record decodes: the count read here is what the directory itself lists.
  const int listed = count.GetValue();
  DecodeSubRecords(cursor, version);
  if (decode_aborted()) return;
  DecodePersonalities(cursor, version, listed);
}

void C_PERSONALITY_DIRECTORY::DecodePersonalities(const C_CURSOR& cursor, int version, int listed) {
  list_.resize(static_cast<std::size_t>(offsets.GetRowCount()));
  for (int i = 0; i < listed; ++i) {
    const int offset = offsets.GetCellValue(i, 0);
    if (offset <= 0 || static_cast<std::size_t>(offset) >= cursor.Length()) {
      set_decode_abort("a listed personality has no place in the image");
      return;
    }
    C_CURSOR at = cursor.At(static_cast<std::size_t>(offset));
    bool trunked = true;
    if (version >= 7) {
      C_CURSOR probe = at;
      probe_length.Decode(probe);
      probe_type.Decode(probe);
      if (decode_aborted()) return;
      trunked = probe_type.GetValue() == C_MPT_PERSONALITY::TYPE;
    }
    if (trunked) {
      list_[static_cast<std::size_t>(i)] = std::make_unique<C_MPT_PERSONALITY>(owner_, at);
    } else {
      list_[static_cast<std::size_t>(i)] = std::make_unique<C_CONV_PERSONALITY>(owner_, at);
    }
    if (decode_aborted()) return;
    // Personalities read from an image hold both parts.
    list_[static_cast<std::size_t>(i)]->network_loaded = trunked ? 1 : 0;
    list_[static_cast<std::size_t>(i)]->personality_loaded = 1;
  }
  if (appended_ && static_cast<int>(list_.size()) > listed) list_.back() = std::move(appended_);
  appended_.reset();
  // Every entry holds an object now; a list shorter than its rows cannot happen.
  for (auto& entry : list_) {
    if (!entry) set_decode_abort("a listed personality has no place in the image");
  }
}

// --- encode and size ----------------------------------------------------------------------------

void C_PERSONALITY_DIRECTORY::Encode(C_CURSOR&) {}

void C_PERSONALITY_DIRECTORY::EncodeForVersion(C_CURSOR& cursor, int version) {
  const std::size_t start = cursor.Position();
  EncodeLayout(cursor, version);
  for (int i = 0; i < Count(); ++i) {
    offsets.SetCellValue(static_cast<int>(cursor.Position()), i, 0);
    EntryToChange(i)->EncodeForVersion(cursor, version);
  }
  const std::size_t table_place = start + TABLE_AT;
  C_CURSOR table_at = cursor.At(table_place);
  offsets.Encode(table_at);
  checksum.RewriteChecksum(start, table_place + static_cast<std::size_t>(offsets.GetImageSize(false)), cursor);
}

int C_PERSONALITY_DIRECTORY::SizeForVersion(int version, bool with_headers) {
  int size = SizeLayout(version, with_headers);
  if (with_headers) {
    for (int i = 0; i < Count(); ++i) size += EntryToChange(i)->SizeForVersion(version, true);
  }
  return size;
}

int C_PERSONALITY_DIRECTORY::Size(bool) { KPV_UNREACHABLE("personality directory sized without a version"); }

// --- validation ---------------------------------------------------------------------------------

int C_PERSONALITY_DIRECTORY::Validate(bool flag, C_ERROR_LIST* list) {
  int valid = ValidateLayout(document_version(owner_), flag, list);
  // Each personality is validated as the selected one: the working copy holds the selected
  // personality's edits, so they go to its entry first, and every entry is then validated with
  // the working-copy pointer of its kind at it (what selecting it would copy into the working
  // copy). The personality that was selected is selected again at the end.
  C_CODEPLUG* document = owner_->codeplug;
  const int selected = SelectedNumber();
  if (document && selected >= 1 && selected <= Count()) document->StoreCurrentIntoEntry();
  ForEachAsWorkingCopy([&](C_PERSONALITY& p) { valid &= p.Validate(flag, list); });
  if (document && selected >= 1 && selected <= Count()) document->SelectPersonality(selected);
  return valid;
}

int C_PERSONALITY_DIRECTORY::Check(bool flag) {
  CHECK_TALLY tally;
  tally.Record(CheckLayout(document_version(owner_), flag));
  for (int i = 0; i < Count(); ++i) tally.Record(EntryToChange(i)->Check(flag));
  return tally.Answer();
}

// --- optional records and copies ----------------------------------------------------------------

void C_PERSONALITY_DIRECTORY::RemoveOptional() {
  C_BLOCK::RemoveOptional();
  // Below version 2 the offset leads to record 0x81 alone; the rest of the radio-wide tree goes too.
  if (document_version(owner_) < 2) radio_wide.RemoveOptional();
  // The personalities go with the list: clearing their optional records first would change nothing.
  // They are kept aside for a copy that follows, which may keep those that hold what it copies.
  retired_.clear();
  retired_.swap(list_);
  appended_.reset();
}

void C_PERSONALITY_DIRECTORY::AddOptional() {
  radio_wide.AddOptional();
  for (int i = 0; i < Count(); ++i) offsets.SetCellValue(1, i, 0);
  // An entry unchanged since its last AddOptional under the same conditions holds what another
  // would give it.
  const C_PERSONALITY::CONDITIONS under = Conditions();
  ForEachAsWorkingCopy(
      [&](C_PERSONALITY& p) {
        p.AddOptional();
        p.added_mark = p.mark;  // the loop gave it a new one
        p.added_under = under;
      },
      [&](const C_PERSONALITY& p) { return p.added_mark == p.mark && p.added_under == under; });
}

void C_PERSONALITY_DIRECTORY::CopyRecord(const C_BLOCK& other) {
  const auto& o = static_cast<const C_PERSONALITY_DIRECTORY&>(other);
  std::vector<std::unique_ptr<C_PERSONALITY>> previous;
  previous.swap(retired_.empty() ? list_ : retired_);
  DeleteList();
  list_.reserve(o.list_.size());
  // The offset table takes the other's capacity first, so that it can hold the other's rows.
  count.SetMax(o.count.GetMax());
  offsets.SetCapacity(o.offsets.MaxRows());
  C_BLOCK::CopyRecord(other);
  // What the copy of an entry depends on besides its source, read once the header and the items
  // above have been copied.
  const C_PERSONALITY::CONDITIONS under = Conditions();
  // The entries that do not hold what the copy would give them go first, so that the new ones can
  // take their storage.
  for (std::size_t i = 0; i < previous.size(); ++i) {
    const C_PERSONALITY* const kept = previous[i].get();
    const C_PERSONALITY* const source = i < o.list_.size() ? o.list_[i].get() : nullptr;
    const bool unchanged = kept && source && kept->kind == source->kind && kept->mark == kept->copied_as &&
                           kept->copied_from == source->mark && kept->copied_under == under;
    if (!unchanged) previous[i].reset();
  }
  // Each entry is copied with the working-copy pointers of both documents at the entries, so
  // that items consulting their working copy during the copy see the personality being copied.
  C_MPT_PERSONALITY* const own_mpt = owner_->mpt_working_copy;
  C_CONV_PERSONALITY* const own_conv = owner_->conv_working_copy;
  CODEPLUG_CONTEXT* const other_owner = o.owner_;
  C_MPT_PERSONALITY* const other_mpt = other_owner ? other_owner->mpt_working_copy : nullptr;
  C_CONV_PERSONALITY* const other_conv = other_owner ? other_owner->conv_working_copy : nullptr;
  for (std::size_t i = 0; i < o.list_.size(); ++i) {
    const C_PERSONALITY* const source = o.list_[i].get();
    if (!source) continue;
    const bool unchanged = i < previous.size() && previous[i];
    if (unchanged) {
      list_.push_back(std::move(previous[i]));
    } else if (source->kind == C_PERSONALITY::KIND_TRUNKED) {
      auto copy = std::make_unique<C_MPT_PERSONALITY>(owner_);
      owner_->mpt_working_copy = copy.get();
      if (other_owner) other_owner->mpt_working_copy = static_cast<C_MPT_PERSONALITY*>(o.list_[i].get());
      copy_record(*copy, static_cast<const C_MPT_PERSONALITY&>(*source));
      list_.push_back(std::move(copy));
    } else {
      auto copy = std::make_unique<C_CONV_PERSONALITY>(owner_);
      owner_->conv_working_copy = copy.get();
      if (other_owner) other_owner->conv_working_copy = static_cast<C_CONV_PERSONALITY*>(o.list_[i].get());
      copy_record(*copy, static_cast<const C_CONV_PERSONALITY&>(*source));
      list_.push_back(std::move(copy));
    }
    C_PERSONALITY& entry = *list_.back();
    if (!unchanged) {
      entry.copied_from = source->mark;
      entry.mark = entry.copied_as = C_PERSONALITY::NewMark();
      entry.copied_under = under;
    }
    entry.kind = source->kind;
    entry.network_loaded = source->network_loaded;
    entry.personality_loaded = source->personality_loaded;
  }
  owner_->mpt_working_copy = own_mpt;
  owner_->conv_working_copy = own_conv;
  if (other_owner) {
    other_owner->mpt_working_copy = other_mpt;
    other_owner->conv_working_copy = other_conv;
  }
  // The list's storage stays for the next RemoveOptional.
  previous.clear();
  retired_.swap(previous);
}

// --- what the radio-wide records ask of the document --------------------------------------------

C_RADIO_WIDE_DATA* radio_wide_data_of(const CODEPLUG_CONTEXT* owner) {
  return owner && owner->directory ? &owner->directory->radio_wide : nullptr;
}

C_PERSONALITY* append_conv_personality(CODEPLUG_CONTEXT* owner) {
  return owner && owner->directory ? owner->directory->AppendDecodedConventional() : nullptr;
}
