#include "records/personality_directory.h"

#include "params/consistency.h"
#include "personality/conv_personality.h"
#include "personality/mpt_personality.h"
#include "records/codeplug.h"
#include "records/codeplug_context.h"
#include "records/radio_family.h"
#include "records/radio_wide_links.h"

C_PERSONALITY_DIRECTORY::C_PERSONALITY_DIRECTORY(CODEPLUG_CONTEXT* owner)
    : C_BLOCK(owner),
      radio_wide(owner),
      length(carried_byte(owner)),
      type(owner, TYPE),
      offset_radio_wide(owner),
      personalities_present(switch_item(owner, NO_FIELD, 0x01)),
      flag_bit1(switch_item(owner, NO_FIELD, 0x02)),
      flag_value_low(owner, NO_FIELD, 0, 8, -1, 0x1C, START_AT_MIN),
      flag_value_high(owner, NO_FIELD, 0, 8, -1, 0xE0, START_AT_MIN),
      count(owner, NO_FIELD, 0, max_personalities(radio_family), 1, 0xFF, START_AT_MIN),
      checksum(owner),
      offsets(owner, &count, FIELD::MPTCONVENTIONAL_PERSONALITY),
      probe_length(carried_byte(owner)),
      probe_type(owner, 0) {}

C_PERSONALITY_DIRECTORY::C_PERSONALITY_DIRECTORY(CODEPLUG_CONTEXT* owner, C_CURSOR& cursor)
    : C_PERSONALITY_DIRECTORY(owner) {
  Decode(cursor);
}

C_PERSONALITY_DIRECTORY::~C_PERSONALITY_DIRECTORY() = default;

C_PERSONALITY* C_PERSONALITY_DIRECTORY::Entry(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return list_[static_cast<std::size_t>(index)].get();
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
  appended_.reset();
}

void C_PERSONALITY_DIRECTORY::Clear() {
  DeleteList();
  offsets.DeleteAllRows();
}

template <class OP>
void C_PERSONALITY_DIRECTORY::ForEachAsWorkingCopy(OP op) {
  C_MPT_PERSONALITY* const mpt = owner_->mpt_working_copy;
  C_CONV_PERSONALITY* const conv = owner_->conv_working_copy;
  for (auto& entry : list_) {
    if (!entry) continue;
    if (entry->kind == C_PERSONALITY::KIND_TRUNKED) {
      owner_->mpt_working_copy = static_cast<C_MPT_PERSONALITY*>(entry.get());
    } else {
      owner_->conv_working_copy = static_cast<C_CONV_PERSONALITY*>(entry.get());
    }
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

void C_PERSONALITY_DIRECTORY::Decode(C_CURSOR& cursor) {
  if (decode_aborted()) return;
  const int version = owner_->Version();
  offsets.DeleteAllRows();
  DeleteList();
  const std::size_t start = cursor.Position();
  if (!DecodeFrame(cursor, length, type)) return;
  offset_radio_wide.Decode(cursor);  // +2
  flag_value_high.Decode(cursor);    // +4 bits 7-5
  flag_value_low.Decode(cursor);     // +4 bits 4-2
  flag_bit1.Decode(cursor);          // +4 bit 1
  personalities_present.Decode(cursor);  // +4 bit 0
  const int limit = max_personalities(radio_family);
  if (limit == 0) {
    set_decode_abort("the radio model belongs to no family that holds personalities");
    return;
  }
  count.SetMax(limit);
  count.Decode(cursor);  // +5
  if (decode_aborted()) return;
  const int n = count.GetValue();
  const bool appends = version >= 2 && version <= 6;
  if (n > limit || (appends && n == limit)) {
    count.SetValue(0);
    set_personality_overflow();
    set_decode_abort("more personalities than the radio can hold");
    return;
  }
  if (n == 0) {
    set_decode_abort("the personality directory lists no personality");
    return;
  }
  offsets.Decode(cursor);                  // +6
  checksum.DecodeChecksum(start, cursor);  // +6 + 2n
  if (decode_aborted()) return;

  if (offset_radio_wide.IsPresent()) {
    C_CURSOR at;
    if (!SubRecordCursor(cursor, offset_radio_wide, at)) return;
    if (version < 2) {
      radio_wide.block_81.Decode(at);
    } else {
      radio_wide.Decode(at);  // versions 2 to 6 append their conventional personality here
    }
    if (decode_aborted()) return;
  }

  const int listed = n;  // the personalities listed in the directory itself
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
  length.SetValue(SizeForVersion(version, false));
  const std::size_t start = cursor.Position();
  checksum.Begin();
  length.Encode(cursor);  // +0
  type.Encode(cursor);    // +1
  const std::size_t wide_place = cursor.Position();
  offset_radio_wide.Encode(cursor);  // +2
  flag_value_high.Encode(cursor);    // +4
  flag_value_low.Encode(cursor);
  flag_bit1.Encode(cursor);
  personalities_present.Encode(cursor);
  count.Encode(cursor);  // +5
  const std::size_t table_place = cursor.Position();
  offsets.Encode(cursor);  // +6
  const std::size_t checksum_place = cursor.Position();
  checksum.EncodeChecksum(start, cursor);
  if (offset_radio_wide.IsPresent()) {
    PlaceSubRecord(cursor, wide_place, offset_radio_wide);
    radio_wide.EncodeForVersion(cursor, version);
  }
  for (int i = 0; i < Count(); ++i) {
    offsets.SetCellValue(static_cast<int>(cursor.Position()), i, 0);
    list_[static_cast<std::size_t>(i)]->EncodeForVersion(cursor, version);
  }
  C_CURSOR table_at = cursor.At(table_place);
  offsets.Encode(table_at);
  checksum.RewriteChecksum(start, checksum_place, cursor);
}

int C_PERSONALITY_DIRECTORY::SizeForVersion(int version, bool with_headers) {
  int size = SizeItems({&type, &offset_radio_wide, &personalities_present, &count}) + offsets.GetImageSize(false);
  if (!with_headers) return size;
  size += length.GetImageSize(false) + checksum.GetImageSize(false);
  // The radio-wide record counts only when it is written, so that a buffer of this size holds
  // exactly what the encoder writes.
  if (offset_radio_wide.IsPresent()) {
    size += version < 2 ? radio_wide.block_81.SizeForVersion(version, true) : radio_wide.SizeForVersion(version, true);
  }
  for (auto& entry : list_) size += entry->SizeForVersion(version, true);
  return size;
}

int C_PERSONALITY_DIRECTORY::Size(bool) { KPV_UNREACHABLE("personality directory sized without a version"); }

// --- validation ---------------------------------------------------------------------------------

int C_PERSONALITY_DIRECTORY::Validate(bool flag, C_ERROR_LIST* list) {
  const int version = owner_->Version();
  int valid = ValidateItems({&length, &type, &offset_radio_wide}, list);
  if (offset_radio_wide.IsPresent()) {
    valid &= version < 2 ? radio_wide.block_81.ValidateForVersion(flag, version, list)
                         : radio_wide.ValidateForVersion(flag, version, list);
  }
  valid &= ValidateItems({&flag_value_high, &flag_value_low, &flag_bit1, &personalities_present, &count, &checksum},
                         list);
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
  CheckItems({&length, &type, &offset_radio_wide, &flag_value_high, &flag_value_low, &flag_bit1,
              &personalities_present, &count, &checksum},
             tally);
  if (offset_radio_wide.IsPresent()) {
    tally.Record(owner_->Version() < 2 ? radio_wide.block_81.Check(flag) : radio_wide.Check(flag));
  }
  for (auto& entry : list_) tally.Record(entry->Check(flag));
  return tally.Answer();
}

// --- optional records and copies ----------------------------------------------------------------

void C_PERSONALITY_DIRECTORY::RemoveOptional() {
  radio_wide.block_81.RemoveOptional();
  radio_wide.RemoveOptional();
  offset_radio_wide.SetValue(0);
  // The personalities go with the list: clearing their optional records first would change nothing.
  DeleteList();
  offsets.DeleteAllRows();
}

void C_PERSONALITY_DIRECTORY::AddOptional() {
  radio_wide.AddOptional();
  for (int i = 0; i < Count(); ++i) offsets.SetCellValue(1, i, 0);
  ForEachAsWorkingCopy([](C_PERSONALITY& p) { p.AddOptional(); });
}

void C_PERSONALITY_DIRECTORY::CopyRecord(const C_BLOCK& other) {
  const auto& o = static_cast<const C_PERSONALITY_DIRECTORY&>(other);
  DeleteList();
  length.SetValue(o.length.GetValue());
  type.SetValue(o.type.GetValue());
  offset_radio_wide.SetHeld(o.offset_radio_wide.Held());
  personalities_present.SetValue(o.personalities_present.GetValue());
  flag_bit1.SetValue(o.flag_bit1.GetValue());
  flag_value_low.SetValue(o.flag_value_low.GetValue());
  flag_value_high.SetValue(o.flag_value_high.GetValue());
  checksum.CopyFrom(o.checksum);
  if (owner_->Version() < 2) {
    copy_record(radio_wide.block_81, o.radio_wide.block_81);
  } else {
    copy_record(radio_wide, o.radio_wide);
  }
  count.SetMax(o.count.GetMax());
  offsets.SetCapacity(o.offsets.MaxRows());
  offsets.CopyFrom(o.offsets);
  // Each entry is copied with the working-copy pointers of both documents at the entries, so
  // that items consulting their working copy during the copy see the personality being copied.
  C_MPT_PERSONALITY* const own_mpt = owner_->mpt_working_copy;
  C_CONV_PERSONALITY* const own_conv = owner_->conv_working_copy;
  CODEPLUG_CONTEXT* const other_owner = o.owner_;
  C_MPT_PERSONALITY* const other_mpt = other_owner ? other_owner->mpt_working_copy : nullptr;
  C_CONV_PERSONALITY* const other_conv = other_owner ? other_owner->conv_working_copy : nullptr;
  for (const auto& source : o.list_) {
    if (!source) continue;
    if (source->kind == C_PERSONALITY::KIND_TRUNKED) {
      auto copy = std::make_unique<C_MPT_PERSONALITY>(owner_);
      owner_->mpt_working_copy = copy.get();
      if (other_owner) other_owner->mpt_working_copy = static_cast<C_MPT_PERSONALITY*>(source.get());
      copy_record(*copy, static_cast<const C_MPT_PERSONALITY&>(*source));
      list_.push_back(std::move(copy));
    } else {
      auto copy = std::make_unique<C_CONV_PERSONALITY>(owner_);
      owner_->conv_working_copy = copy.get();
      if (other_owner) other_owner->conv_working_copy = static_cast<C_CONV_PERSONALITY*>(source.get());
      copy_record(*copy, static_cast<const C_CONV_PERSONALITY&>(*source));
      list_.push_back(std::move(copy));
    }
    list_.back()->kind = source->kind;
    list_.back()->network_loaded = source->network_loaded;
    list_.back()->personality_loaded = source->personality_loaded;
  }
  owner_->mpt_working_copy = own_mpt;
  owner_->conv_working_copy = own_conv;
  if (other_owner) {
    other_owner->mpt_working_copy = other_mpt;
    other_owner->conv_working_copy = other_conv;
  }
}

// --- what the radio-wide records ask of the document --------------------------------------------

C_RADIO_WIDE_DATA* document_radio_wide_data(const CODEPLUG_CONTEXT* owner) {
  return owner && owner->directory ? &owner->directory->radio_wide : nullptr;
}

C_PERSONALITY* document_append_conv_personality(CODEPLUG_CONTEXT* owner) {
  return owner && owner->directory ? owner->directory->AppendDecodedConventional() : nullptr;
}
