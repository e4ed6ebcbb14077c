/*
 * Runs the decoding, encoding, sizing, validation, checking, searching and copying of records from
 * a table of entries shared by the objects of a class. The first object to declare its items fills
 * that table through AddEntry, and later ones find it filled and add nothing. Decode and encode
 * walk a plan of steps built from the entries for a version, while sizing, validation and checks
 * walk the entries themselves, so these paths must agree on which items are present. Entries hold
 * places within the record object instead of pointers, which is what lets one table serve many
 * objects. Sub-records are reached through offset items and written behind their parent.
 */
#include "records/block.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "params/consistency.h"
#include "params/rule_support.h"
#include "params/status.h"
#include "personality/record_support.h"

// Every status but valid and a dependent-rule hit fails the record: besides 0, 2, 3, 5 and 6
// that is a text refused for its language or for too many Chinese characters (10, 11).
void C_BLOCK::CHECK_TALLY::Item(int status) {
  if (status == STATUS_DEPENDENT) {
    dependent_ = true;
  } else if (status != STATUS_VALID) {
    failed_ = true;
  }
}

// Folds in the answer of a whole table or sub-record: 0 fails the record, 4 marks a dependent-rule
// hit, and another answer such as 1 changes nothing.
void C_BLOCK::CHECK_TALLY::Record(int answer) {
  if (answer == 0) failed_ = true;
  if (answer == 4) dependent_ = true;
}

// Goes on after a failure, so that the later items also get their chance to report to the list.
int C_BLOCK::ValidateItems(std::initializer_list<C_PARAM*> items, C_ERROR_LIST* list) {
  int valid = 1;
  for (C_PARAM* item : items) {
    if (!item->ValidateItem(list)) valid = 0;
  }
  return valid;
}

// On failure the list also receives the record's type as a damaged record, besides whatever the
// item added itself. Without a list only the answer 0 tells of it.
int C_BLOCK::ValidateChecksum(C_PARAM& checksum, C_ERROR_LIST* list) const {
  if (checksum.ValidateItem(list)) return 1;
  if (list) list->AddDamagedRecord(RecordType());
  return 0;
}

// Taken from the layout's type entry; a record that declares none answers NO_RECORD_TYPE.
int C_BLOCK::RecordType() const {
  for (const ENTRY& e : layout_.Entries()) {
    if (e.role == ENTRY::TYPE) return static_cast<const C_CONSTANT_BYTE_PARAM*>(Item(e))->Constant();
  }
  return NO_RECORD_TYPE;
}

void C_BLOCK::CheckItems(std::initializer_list<C_PARAM*> items, CHECK_TALLY& tally) {
  for (C_PARAM* item : items) tally.Item(item->CheckItem());
}

int C_BLOCK::SizeItems(std::initializer_list<const C_PARAM*> items) {
  int size = 0;
  for (const C_PARAM* item : items) size += item->GetImageSize(false);
  return size;
}

// The check of the whole table decides the answer. The cells are searched only after it failed and
// only to fill the list, so the answer is 0 even when no single cell is at fault.
int C_BLOCK::ValidateList(C_TABLE_PARAM& table, int columns, C_ERROR_LIST* list) {
  if (table.Check(false)) return 1;
  if (list) {
    const int rows = table.GetRowCount();
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        if (table.CheckCell(r, c, false) != 1) list->Add(table.GetField(), 1, r, c);
      }
    }
  }
  return 0;
}

// Answers whether the caller may read on. An abort raised earlier leaves the cursor where it was;
// one raised by the length or the type shows in the last line.
bool C_BLOCK::DecodeFrame(C_CURSOR& cursor, C_PARAM& length, C_CONSTANT_BYTE_PARAM& type) {
  if (decode_aborted()) return false;
  length.Decode(cursor);
  type.DecodeType(cursor);
  return !decode_aborted();
}

// The offset counts from the start of the image, not from the parent record. In an image of 100
// bytes 99 is accepted, while 100 or a negative value aborts the decode and leaves sub unset.
bool C_BLOCK::SubRecordCursor(const C_CURSOR& cursor, const C_IMAGE_OFFSET_PARAM& offset, C_CURSOR& sub) {
  const int at = offset.GetValue();
  if (at < 0 || static_cast<std::size_t>(at) >= cursor.Length()) {
    set_decode_abort("sub-record offset outside the image");
    return false;
  }
  sub = cursor.At(static_cast<std::size_t>(at));
  return true;
}

// The sub-record is read through a cursor of its own, so the parent's position does not move. An
// absent offset leaves the sub-record as it was.
void C_BLOCK::DecodeSubRecord(const C_CURSOR& cursor, const C_IMAGE_OFFSET_PARAM& offset, C_BLOCK& sub) {
  if (decode_aborted() || !offset.IsPresent()) return;
  C_CURSOR at;
  if (SubRecordCursor(cursor, offset, at)) sub.Decode(at);
}

// Must be called just before the sub-record is written, because the cursor's present position
// becomes the offset. The offset is written over its earlier place through a second cursor, which
// leaves the caller's at the end of the data.
void C_BLOCK::PlaceSubRecord(C_CURSOR& cursor, std::size_t offset_place, C_IMAGE_OFFSET_PARAM& offset) {
  offset.SetValue(static_cast<int>(cursor.Position()));
  C_CURSOR at = cursor.At(offset_place);
  offset.Encode(at);
}

// --- the layout ------------------------------------------------------------------------------------

const std::vector<C_BLOCK::ENTRY> C_BLOCK::LAYOUT::none_;
const C_BLOCK::PLAN C_BLOCK::LAYOUT::no_steps_;
C_BLOCK::ENTRY C_BLOCK::LAYOUT::scratch_;

// Every record constructed looks its class's table up, so an index by the class's type address
// stands in front of the map (records are built on one thread). It is open-addressed, and each
// class is entered once and stays: two classes sharing a place never push each other out.
C_BLOCK::LAYOUT::TABLE& C_BLOCK::LAYOUT::ClassTable(const std::type_info& type) {
  struct SLOT {
    const std::type_info* type = nullptr;
    TABLE* table = nullptr;
  };
  static constexpr unsigned INDEX_BITS = 8;  // one page, over twice as many places as record classes
  static std::array<SLOT, std::size_t{1} << INDEX_BITS> index;
  static std::unordered_map<const std::type_info*, TABLE> tables;  // its elements never move
  const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&type));
  // The multiplication spreads the address bits and the shift by 56 keeps the top 8, so the first
  // place tried lies in 0 to 255.
  std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - INDEX_BITS));
  // A place taken by another class leads on to the next, from 255 round to 0. An empty place
  // proves that the class is not in the index, because entries are never taken out.
  for (std::size_t probes = 0; probes < index.size(); ++probes, at = (at + 1) % index.size()) {
    SLOT& slot = index[at];
    if (slot.type == &type) return *slot.table;
    if (!slot.type) {
      slot = {&type, &tables[&type]};
      return *slot.table;
    }
  }
  // Reached only when the index is full and lacks this class: the map then answers alone.
  return tables[&type];
}

void C_BLOCK::LAYOUT::FindTable() {
  // If a constructor is running, typeid names that constructor's class and not one derived from
  // it.
  table_ = &ClassTable(typeid(*self_));
  // An empty table means that no object has declared this class's items yet, so this one builds
  // it.
  building_ = table_->entries.empty();
}

C_BLOCK::LAYOUT& C_BLOCK::LAYOUT::AddEntry(C_PARAM& item, int offset, ENTRY::ROLE role, const FORM& form) {
  if (!table_) FindTable();
  if (!building_) return *this;
  std::vector<ENTRY>& entries = table_->entries;
  KPV_CHECK(entries.size() < MAX_ENTRIES, "a record layout with more entries than an encode can place");
  // A plan is made from the entries as they stood, so an entry added afterwards would be missing
  // from it.
  KPV_CHECK(!table_->planned, "a record layout changed after a decode or an encode planned it");
  ENTRY e;
  e.item_at = At(&item);
  e.field = static_cast<std::int16_t>(item.GetField());
  e.offset = offset;
  e.role = role;
  // The plain codec and the held copy go past the virtual calls. They are allowed only when the
  // item is exactly of the declared class, since a derived one may override those calls.
  const bool declared_as_it_is = typeid(item) == *form.declared;
  e.plain = declared_as_it_is ? form.codec : ENTRY::NOT_PLAIN;
  e.copied_held = declared_as_it_is && form.copied_held;
  e.tested_plain = typeid(item) == typeid(C_BYTE_PARAM) || typeid(item) == typeid(C_WORD_PARAM);
  // An item declared again for other versions is marked, so that work done once per item, such as
  // clearing a list or copying, can skip the later declarations.
  for (const ENTRY& earlier : entries) {
    if (earlier.item_at == e.item_at) e.repeated = true;
  }
  entries.push_back(e);
  current_ = entries.size() - 1;
  return *this;
}

// Makes the item's entry the current one again. For an item declared more than once this is its
// first declaration.
C_BLOCK::LAYOUT& C_BLOCK::LAYOUT::Of(const C_PARAM& item) {
  if (!building_) return *this;
  for (std::size_t i = 0; i < table_->entries.size(); ++i) {
    if (table_->entries[i].item_at == At(&item)) {
      current_ = i;
      return *this;
    }
  }
  KPV_UNREACHABLE("a layout modifier for an item the layout does not hold");
}

// Touches only the entries declared so far. With a threshold of 5, a record encoded for version 3
// is written with the items of version 5.
C_BLOCK::LAYOUT& C_BLOCK::LAYOUT::WrittenAsOf(int version) {
  if (building_) {
    for (ENTRY& e : table_->entries) e.written_from = ENTRY::Threshold(version);
  }
  return *this;
}

// Only raises the start of the entries declared so far: with a threshold of 4, starts of 2 and 6
// become 4 and 6.
C_BLOCK::LAYOUT& C_BLOCK::LAYOUT::FormSince(int version) {
  if (building_) {
    for (ENTRY& e : table_->entries) e.from = std::max(e.from, ENTRY::Threshold(version));
  }
  return *this;
}

// The thresholds of the entries lie in [0, PLANNED_VERSIONS): a version outside shares the plan of
// the nearest end.
const C_BLOCK::PLAN& C_BLOCK::LAYOUT::NewPlan(int key) const {
  // The shift by one gives key -1 the first place in the array.
  std::unique_ptr<PLAN>& plan = table_->plans[static_cast<std::size_t>(key + 1)];
  plan = std::make_unique<PLAN>(BuildPlan(table_->entries, key));
  table_->planned = true;
  return *plan;
}

C_BLOCK::PLAN C_BLOCK::LAYOUT::BuildPlan(const std::vector<ENTRY>& entries, int version) {
  // Versions outside the planned range share a plan, so a threshold out there could not be
  // honoured and is refused. NEVER is let through.
  auto in_range = [](int threshold) { return threshold == ENTRY::NEVER || (threshold >= 0 && threshold < PLANNED_VERSIONS); };
  std::array<std::vector<STEP>, PLAN::PARTS> parts;
  // Sub-records not marked written_first wait here and are joined behind the marked ones; each
  // group keeps its order of declaration.
  std::vector<STEP> placed_later;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ENTRY& e = entries[i];
    if (!in_range(e.from) || !in_range(e.until) || !in_range(e.read_from) || !in_range(e.written_from) ||
        !in_range(e.sub_from)) {
      KPV_UNREACHABLE("a layout entry with a version outside the planned versions");
    }
    const bool leads_to_sub = e.role == ENTRY::OFFSET && e.sub_at != 0;
    // The plan settles versions only. A gate cannot be decided for the whole class, so the step is
    // flagged and the decode or encode asks the entry itself.
    STEP step{static_cast<std::uint32_t>(e.item_at), static_cast<std::uint32_t>(leads_to_sub ? e.sub_at : 0),
              static_cast<unsigned char>(i), STEP::READ, e.gate != nullptr, static_cast<unsigned char>(e.sub_from)};
    // Without its gate, whether the entry is present at the version and written for it.
    const bool present = version >= e.from && version < e.until;
    // The start is included and the end is not: an item from 3 until 6 is present at 3, 4 and 5.
    // Reading goes by the version, writing by the form: at version 3 with written_from 5, an item
    // from 4 is written although it is not read.
    const int form = version < e.written_from ? e.written_from : version;
    const bool written = form >= e.from && form < e.until;
    // Added whether or not the version reads the list, so rows left from an earlier decode are
    // cleared even where nothing replaces them.
    if (e.role == ENTRY::LIST && !e.repeated) parts[PLAN::CLEARED].push_back(step);
    if (e.role == ENTRY::OFFSET && (e.rows_at || e.always_written)) parts[PLAN::PREPARED].push_back(step);
    // A held entry takes no bytes in the image, so it gets neither a read nor a written step;
    // SizeLayout leaves it out as well.
    if (e.role == ENTRY::HELD) continue;
    if (present) {
      // The order of these tests matters. Type and checksum keep their own steps even below
      // read_from, and passing over is tested before the plain codecs, which would otherwise read
      // the item.
      step.action = e.role == ENTRY::TYPE       ? STEP::TYPE
                    : e.role == ENTRY::CHECKSUM ? STEP::CHECKSUM
                    : version < e.read_from     ? STEP::PASS_OVER
                    : e.plain == ENTRY::PLAIN_BYTE ? STEP::READ_BYTE
                    : e.plain == ENTRY::PLAIN_WORD ? STEP::READ_WORD
                                                   : STEP::READ;
      parts[PLAN::READ].push_back(step);
      if (leads_to_sub) parts[PLAN::FOLLOWED].push_back(step);
    }
    if (written) {
      step.action = e.role == ENTRY::LENGTH     ? STEP::LENGTH
                    : e.role == ENTRY::CHECKSUM ? STEP::CHECKSUM
                    : e.rows_codec              ? STEP::WRITE_ROWS
                    : e.plain == ENTRY::PLAIN_BYTE ? STEP::WRITE_BYTE
                    : e.plain == ENTRY::PLAIN_WORD ? STEP::WRITE_WORD
                                                   : STEP::WRITE;
      parts[PLAN::WRITTEN].push_back(step);
      if (leads_to_sub) (e.written_first ? parts[PLAN::PLACED] : placed_later).push_back(step);
    }
  }
  parts[PLAN::PLACED].insert(parts[PLAN::PLACED].end(), placed_later.begin(), placed_later.end());
  PLAN plan;
  // The parts lie end to end in one vector, each running from its start to the start of the next.
  // Parts of 2, 0 and 5 steps give the starts 0, 2, 2 and 7.
  for (std::size_t p = 0; p < parts.size(); ++p) {
    plan.starts[p] = static_cast<std::uint16_t>(plan.steps.size());
    plan.steps.insert(plan.steps.end(), parts[p].begin(), parts[p].end());
  }
  // One more start than there are parts, so that the last part has an end too.
  plan.starts[PLAN::PARTS] = static_cast<std::uint16_t>(plan.steps.size());
  return plan;
}

// Rebuilds the lists from nothing and notes in indexed how many entries they cover.
void C_BLOCK::LAYOUT::GatherIndex() const {
  table_->indexed = table_->entries.size();
  table_->fields.clear();
  table_->subs.clear();
  table_->copied.clear();
  table_->added.clear();
  for (std::size_t i = 0; i < table_->entries.size(); ++i) {
    const ENTRY& e = table_->entries[i];
    if (e.copied && !e.repeated) {
      table_->copied.push_back({static_cast<std::uint32_t>(e.item_at), static_cast<std::uint32_t>(e.sub_at),
                                static_cast<bool>(e.copied_held)});
    }
    if (e.role == ENTRY::OFFSET && e.sub_at && e.added && !e.repeated) table_->added.push_back(static_cast<std::uint16_t>(i));
  }
  for (const ENTRY& e : table_->entries) {
    if (e.role == ENTRY::OFFSET) {
      // An offset declared again for other versions leads to the same sub-record: it is searched once.
      const auto sub = static_cast<std::uint32_t>(e.sub_at);
      if (sub && std::find(table_->subs.begin(), table_->subs.end(), sub) == table_->subs.end()) table_->subs.push_back(sub);
      // The offset item itself is not entered under its field: a search goes on into the
      // sub-record instead.
      continue;
    }
    if (e.role == ENTRY::LENGTH || e.role == ENTRY::TYPE || e.role == ENTRY::CHECKSUM) continue;  // the frame carries no field
    // One item can be found under up to three fields: its own, unless that is switched off, and
    // two aliases.
    for (const int field : {e.found_by_own_field ? int{e.field} : NO_FIELD, int{e.alias1}, int{e.alias2}}) {
      if (field != NO_FIELD) table_->fields.emplace_back(field, static_cast<std::uint32_t>(e.item_at));
    }
  }
  // Sorted by field alone, the entries naming one field keep their order: the first one holds it.
  std::stable_sort(table_->fields.begin(), table_->fields.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Answers the item's place within the record object. 0 means not found, so it must not be the
// place of a real item.
std::ptrdiff_t C_BLOCK::LAYOUT::FieldAt(int field) const {
  IndexFields();
  if (!table_) return 0;
  const auto& fields = table_->fields;
  // Finds the first of several equal fields, which after the stable sort is the one declared
  // earliest.
  const auto found = std::lower_bound(fields.begin(), fields.end(), field,
                                      [](const auto& entry, int f) { return entry.first < f; });
  return found != fields.end() && found->first == field ? static_cast<std::ptrdiff_t>(found->second) : 0;
}

// Without a table, as for a record that declared no items, a shared empty list is returned, so
// callers can loop without a test. The three methods below do the same.
const std::vector<std::pair<int, std::uint32_t>>& C_BLOCK::LAYOUT::FieldsAt() const {
  static const std::vector<std::pair<int, std::uint32_t>> none;
  IndexFields();
  return table_ ? table_->fields : none;
}

const std::vector<std::uint32_t>& C_BLOCK::LAYOUT::SubRecordsAt() const {
  static const std::vector<std::uint32_t> none;
  IndexFields();
  return table_ ? table_->subs : none;
}

const std::vector<C_BLOCK::LAYOUT::COPIED>& C_BLOCK::LAYOUT::CopiedAt() const {
  static const std::vector<COPIED> none;
  IndexFields();
  return table_ ? table_->copied : none;
}

const std::vector<std::uint16_t>& C_BLOCK::LAYOUT::AddedOptional() const {
  static const std::vector<std::uint16_t> none;
  IndexFields();
  return table_ ? table_->added : none;
}

namespace {
// Passes over bytes that the version does not read.
void pass_over(C_CURSOR& cursor, int n) {
  if (n > 0 && !decode_aborted() && cursor.Need(static_cast<std::size_t>(n))) cursor.Advance(static_cast<std::size_t>(n));
}

// Rows are asked before the offset because the encode sets the offset from the row count only when
// it starts; a size taken earlier would otherwise rely on an old value.
bool sub_record_present(const C_BLOCK& record, const C_BLOCK::ENTRY& e) {
  if (e.always_written) return true;
  if (const C_TABLE_PARAM* rows = record.Rows(e)) return rows->GetRowCount() > 0;
  return static_cast<const C_IMAGE_OFFSET_PARAM*>(record.Item(e))->IsPresent();
}
}  // namespace

// Sets start to the record's first byte, which the checksum step needs. The lists are cleared
// before anything is read, so decoding into a used record does not add to its old rows.
bool C_BLOCK::DecodeItems(C_CURSOR& cursor, int version, std::size_t& start) {
  if (decode_aborted()) return false;
  const PLAN& plan = layout_.Plan(version);
  const std::vector<ENTRY>& entries = layout_.Entries();
  for (const STEP& s : plan.Part(PLAN::CLEARED)) reinterpret_cast<C_TABLE_PARAM*>(Place(s.item_at))->DeleteAllRows();
  start = cursor.Position();
  for (const STEP& s : plan.Part(PLAN::READ)) {
    // The plan already settled the version, so only a gated step has to ask its entry again.
    if (s.gated && !entries[s.entry].PresentAt(version)) continue;
    C_PARAM& item = *reinterpret_cast<C_PARAM*>(Place(s.item_at));
    if (s.action == STEP::READ_BYTE) [[likely]] {
      static_cast<C_BYTE_PARAM&>(item).DecodeHeld(cursor);
      continue;
    }
    if (s.action == STEP::READ) {
      item.Decode(cursor);
      continue;
    }
    switch (s.action) {
      case STEP::READ_WORD:
        static_cast<C_WORD_PARAM&>(item).DecodeHeld(cursor);
        break;
      case STEP::TYPE:
        static_cast<C_CONSTANT_BYTE_PARAM&>(item).DecodeType(cursor);
        // An abort at the type ends the record at once, and the items behind it are not decoded.
        // After the other steps the loop runs on and the abort shows in the answer.
        if (decode_aborted()) return false;
        break;
      case STEP::CHECKSUM:
        entries[s.entry].checksum_codec->decode(item, start, cursor);
        break;
      default:  // PASS_OVER
        pass_over(cursor, item.GetImageSize(false));
        // A passed-over item takes the value its entry sets for this case, or keeps what it held
        // before.
        if (entries[s.entry].passed_value != ENTRY::PASSED_KEEPS) item.SetValue(entries[s.entry].passed_value);
        break;
    }
  }
  return !decode_aborted();
}

void C_BLOCK::DecodeSubRecords(const C_CURSOR& cursor, int version) {
  for (const STEP& s : layout_.Plan(version).Part(PLAN::FOLLOWED)) {
    if (s.gated && !layout_.Entries()[s.entry].PresentAt(version)) continue;
    auto& offset = *reinterpret_cast<C_IMAGE_OFFSET_PARAM*>(Place(s.item_at));
    const ENTRY& e = layout_.Entries()[s.entry];
    // With a sub_from of 4, versions from 4 on fill the main sub-record and version 3 fills the
    // earlier form, if the entry has one. When neither applies, the rows behind the entry are
    // emptied and the offset is marked absent, so no old rows survive.
    if (offset.IsPresent() && version >= s.sub_from) {
      DecodeSubRecord(cursor, offset, *reinterpret_cast<C_BLOCK*>(Place(s.sub_at)));
    } else if (C_BLOCK* earlier = EarlierSub(e); earlier && offset.IsPresent()) {
      DecodeSubRecord(cursor, offset, *earlier);
    } else if (C_TABLE_PARAM* rows = Rows(e)) {
      rows->DeleteAllRows();
      offset.SetPresent(false);
    }
  }
}

void C_BLOCK::DecodeLayout(C_CURSOR& cursor, int version) {
  std::size_t start = 0;
  if (DecodeItems(cursor, version, start)) DecodeSubRecords(cursor, version);
}

// The version whose items a record writes and sizes for a target version.
int C_BLOCK::ItemsVersion(int target) const { return layout_.OwnVersion() ? document_version(owner_) : target; }

// Works in a fixed order: offsets are prepared, items written, the length and checksum filled in,
// then the sub-records placed and the checksum renewed. Two versions are in play: items selects
// the entries, while version is the target passed to row codecs and sub-records.
void C_BLOCK::EncodeLayout(C_CURSOR& cursor, int version) {
  const std::vector<ENTRY>& entries = layout_.Entries();
  const int items = ItemsVersion(version);
  const PLAN& plan = layout_.Plan(items);
  std::array<std::size_t, LAYOUT::MAX_ENTRIES> places;  // where the encode wrote each entry present
  for (const STEP& s : plan.Part(PLAN::PREPARED)) {
    const ENTRY& e = entries[s.entry];
    // The row count is only a first value; PlaceSubRecord replaces it with the sub-record's
    // position.
    if (Rows(e)) Item(e)->SetValue(Rows(e)->GetRowCount());
    // Marked present even with no rows, or the placing loop below would skip it.
    if (e.always_written && e.WrittenAt(items)) static_cast<C_IMAGE_OFFSET_PARAM*>(Item(e))->SetPresent(true);
  }
  const std::size_t start = cursor.Position();
  const ENTRY* checksum = nullptr;
  std::size_t checksum_place = 0;
  // The length counts the bytes of the items between the headers: it is written when they are,
  // ahead of the checksum that covers it. Every byte written here is an item's but the length's
  // and the checksum's.
  const STEP* length = nullptr;
  std::size_t length_bytes = 0;
  int length_written = 0;
  auto write_length = [&] {
    if (!length) return;
    // With the record at 100, a length of one byte and the cursor at 110, the length is 110 - 100
    // - 1 = 9.
    length_written = static_cast<int>(cursor.Position() - start - length_bytes);
    C_PARAM& item = *reinterpret_cast<C_PARAM*>(Place(length->item_at));
    item.SetValue(length_written);
    C_CURSOR at = cursor.At(places[length->entry]);
    item.Encode(at);
  };
  // Most steps write a plain byte: they are tested first and written here, at a position kept
  // apart from the cursor (a byte written cannot change it), and only the other steps note their
  // place (the length, the checksum and the offsets are written again later).
  std::uint8_t* const out = cursor.Writable();
  const std::size_t end = cursor.Length();
  std::size_t at = cursor.Position();
  for (const STEP& s : plan.Part(PLAN::WRITTEN)) {
    if (s.gated && !entries[s.entry].WrittenAt(items)) continue;
    C_PARAM& item = *reinterpret_cast<C_PARAM*>(Place(s.item_at));
    if (s.action == STEP::WRITE_BYTE) [[likely]] {
      const auto& byte = static_cast<const C_BYTE_PARAM&>(item);
      // Without a buffer or room the overflow is noted and the loop goes on, with the position
      // unchanged.
      if (out && at < end) {
        // The byte already there takes part in the result. While MovesOn is false the position
        // stays, so a plain byte that follows is merged into the same place.
        out[at] = byte.Merged(out[at]);
        at += byte.MovesOn() ? 1 : 0;
      } else {
        set_encode_overflow();
      }
      continue;
    }
    // The cursor lags behind while plain bytes are written. It is brought up to date before a step
    // that uses it, and the position is taken back from it afterwards.
    cursor.MoveTo(at);
    const std::size_t place = at;
    places[s.entry] = place;
    switch (s.action) {
      case STEP::CHECKSUM:
        write_length();
        checksum = &entries[s.entry];
        checksum->checksum_codec->encode(item, start, cursor, checksum->bumped);
        checksum_place = place;
        break;
      case STEP::LENGTH:
        if (length) KPV_UNREACHABLE("a record written with two lengths");
        length = &s;
        item.Encode(cursor);
        length_bytes = cursor.Position() - place;
        break;
      case STEP::WRITE_WORD:
        static_cast<C_WORD_PARAM&>(item).EncodeHeld(cursor);
        break;
      case STEP::WRITE_ROWS:
        // Rows are coded for the target version, even when the items were chosen by the document's
        // own version.
        entries[s.entry].rows_codec->encode(item, cursor, version);
        break;
      default:
        item.Encode(cursor);
        break;
    }
    at = cursor.Position();
  }
  cursor.MoveTo(at);
  // A checksum covers the whole record: no item follows it.
  if (!checksum) write_length();
#ifndef NDEBUG
  // An overflow is excused because the positions then no longer add up to the sizes of the items.
  KPV_CHECK(!length || length_written == SizeForVersion(version, false) || encode_overflowed(),
            "a record's length differs from the size of its items");
#endif
  // The sub-records follow the record, those marked first ahead of the others.
  bool has_sub_records = false;
  for (const STEP& s : plan.Part(PLAN::PLACED)) {
    const ENTRY& e = entries[s.entry];
    if (s.gated && !e.WrittenAt(items)) continue;
    // Set before presence is tested, so the checksum is also rewritten when the sub-record turns
    // out to be absent.
    has_sub_records = true;
    auto& offset = *static_cast<C_IMAGE_OFFSET_PARAM*>(Item(e));
    if (!offset.IsPresent()) continue;
    PlaceSubRecord(cursor, places[s.entry], offset);
    // The document's version picks the sub-record, since Decode filled it under that version; the
    // target decides only how it is written.
    C_BLOCK* sub = SubAt(e, document_version(owner_));
    if (e.own_version) {
      sub->Encode(cursor);
    } else {
      sub->EncodeForVersion(cursor, version);
    }
  }
  if (!has_sub_records) return;
  // Placing the sub-records changed offsets inside the bytes already summed, so the checksum is
  // computed again and put back in its old place.
  if (checksum) checksum->checksum_codec->rewrite(*Item(*checksum), start, checksum_place, cursor, checksum->bumped);
}

// Must count what EncodeLayout writes, or the debug check there fails. Only length and checksum
// are headers: a record of length, type, three single bytes and checksum sizes 4 without headers
// and 6 with them. Sub-records are counted only with headers.
int C_BLOCK::SizeLayout(int version, bool with_headers) {
  const int items = ItemsVersion(version);
  int size = 0;
  for (const ENTRY& e : layout_.Entries()) {
    if (!e.WrittenAt(items) || e.role == ENTRY::HELD) continue;
    const bool header = e.role == ENTRY::LENGTH || e.role == ENTRY::CHECKSUM;
    if (!header || with_headers) size += e.rows_codec ? e.rows_codec->size(*Item(e), version) : Item(e)->GetImageSize(false);
    if (with_headers && e.role == ENTRY::OFFSET && Sub(e) && sub_record_present(*this, e)) {
      C_BLOCK* sub = SubAt(e, document_version(owner_));
      size += e.own_version ? sub->Size(true) : sub->SizeForVersion(version, true);
    }
  }
  return size;
}

int C_BLOCK::ValidateLayout(int version, bool flag, C_ERROR_LIST* list) {
  const std::vector<ENTRY>& entries = layout_.Entries();
  int valid = 1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // An entry marked validated_ahead trades places with the one before it, which changes the
    // order in which errors are listed. With the second of three marked, the order is second,
    // first, third; the extra step of i keeps the marked one from being validated twice.
    if (i + 1 < entries.size() && entries[i + 1].validated_ahead) {
      valid &= ValidateEntry(entries[i + 1], version, flag, list);
      valid &= ValidateEntry(entries[i], version, flag, list);
      ++i;
    } else {
      valid &= ValidateEntry(entries[i], version, flag, list);
    }
  }
  return valid;
}

int C_BLOCK::ValidateEntry(const ENTRY& e, int version, bool flag, C_ERROR_LIST* list) {
  // An item the version does not have, or does not validate yet, counts as valid.
  if (!e.PresentAt(version) || version < e.validated_from) return 1;
  int valid = 1;
  switch (e.role) {
    case ENTRY::CHECKSUM:
      if (e.compared) valid = ValidateChecksum(*Item(e), list);
      break;
    default:
      if (!e.validated) {
        // left to the check; a sub-record behind the item is validated all the same
      } else if (e.list_check == ENTRY::QUIETLY) {
        // Fails the record without adding anything to the list.
        if (!Item(e)->AsTable()->Check(false)) valid = 0;
      } else if (e.list_check == ENTRY::WHOLE_AND_CELLS) {
        C_TABLE_PARAM& table = *Item(e)->AsTable();
        if (!table.Check(false)) {
          valid = 0;
          // Row and column -1 report the table as a whole, ahead of its single cells.
          if (list) list->Add(table.GetField(), 1, -1, -1);
          validate_cells(table, list, true);
        }
      } else if (e.role == ENTRY::LIST && e.list_check == ENTRY::BY_CELLS) {
        C_TABLE_PARAM& table = *Item(e)->AsTable();
        // A negative column count stands for all the columns of the table.
        valid &= ValidateList(table, e.columns < 0 ? table.Columns() : e.columns, list);
      } else if (e.tested_plain && static_cast<const C_NUMERIC_PARAM*>(Item(e))->HoldsValidValue()) {
        // valid: a failing plain item is listed as any other below
      } else if (!Item(e)->ValidateItem(list)) {
        valid = 0;
      }
      break;
  }
  // Reached however the item itself fared, so a faulty offset does not hide errors in its
  // sub-record. An absent sub-record fails only when it is required, and then adds nothing to the
  // list.
  if (e.role == ENTRY::OFFSET && Sub(e)) {
    const bool present = static_cast<C_IMAGE_OFFSET_PARAM*>(Item(e))->IsPresent();
    if (present && e.sub_validated) valid &= Sub(e)->ValidateForVersion(flag, version, list);
    if (!present && e.required) valid = 0;
  }
  return valid;
}

// Gathers the answers of the whole record instead of stopping at the first failure, so a
// dependent-rule hit behind a failed item still reaches the tally.
int C_BLOCK::CheckLayout(int version, bool flag) {
  CHECK_TALLY tally;
  for (const ENTRY& e : layout_.Entries()) {
    if (!e.PresentAt(version) || version < e.checked_from) continue;
    if (e.role == ENTRY::CHECKSUM && !e.compared) continue;
    if (!e.checked) {
      // left to the validation; a sub-record behind the item is checked all the same
    } else if (e.list_check == ENTRY::QUIETLY) {
      // Reduced to 1 or 0, so a dependent-rule answer of 4 from the table counts as passed here.
      tally.Record(Item(e)->AsTable()->Check(false) ? 1 : 0);
    } else if (e.list_check == ENTRY::WHOLE_AND_CELLS) {
      tally_cells(*Item(e)->AsTable(), tally);
    } else {
      tally.Item(Item(e)->CheckItem(e.reported));
    }
    if (e.role == ENTRY::OFFSET && Sub(e)) {
      if (static_cast<C_IMAGE_OFFSET_PARAM*>(Item(e))->IsPresent()) {
        // The sub-record's own answer is folded in, so both its failure and its dependent-rule hit
        // rise to the parent.
        if (e.sub_checked) tally.Record(Sub(e)->Check(flag));
      } else if (e.required) {
        tally.Record(0);
      }
    }
  }
  return tally.Answer();
}

void C_BLOCK::Decode(C_CURSOR& cursor) { DecodeLayout(cursor, document_version(owner_)); }
void C_BLOCK::Encode(C_CURSOR& cursor) { EncodeForVersion(cursor, document_version(owner_)); }
// A record without a layout of its own is written and sized by its own Encode and Size.
void C_BLOCK::EncodeForVersion(C_CURSOR& cursor, int version) {
  // A class without entries must override Encode, because the base one calls this method and the
  // two would call each other without end.
  if (layout_.Entries().empty()) {
    Encode(cursor);
  } else {
    EncodeLayout(cursor, WrittenForm(version));
  }
}
int C_BLOCK::Size(bool with_headers) { return SizeForVersion(document_version(owner_), with_headers); }
int C_BLOCK::SizeForVersion(int version, bool with_headers) {
  // Here too a class without entries needs its own Size, for the same reason.
  return layout_.Entries().empty() ? Size(with_headers) : SizeLayout(WrittenForm(version), with_headers);
}
int C_BLOCK::Validate(bool flag, C_ERROR_LIST* list) { return ValidateLayout(document_version(owner_), flag, list); }
int C_BLOCK::Check(bool flag) { return CheckLayout(document_version(owner_), flag); }

// Lists are emptied whatever their versions, but an offset is cleared only if the document's
// version writes it. The sub-record drops its own optional parts before the offset is set to 0.
void C_BLOCK::RemoveOptional() {
  const int version = document_version(owner_);
  for (const ENTRY& e : layout_.Entries()) {
    if (e.role == ENTRY::LIST && !e.repeated) static_cast<C_TABLE_PARAM*>(Item(e))->DeleteAllRows();
    if (e.role == ENTRY::OFFSET && Sub(e) && e.removed && e.WrittenAt(version)) {
      Sub(e)->RemoveOptional();
      Item(e)->SetValue(0);
    }
  }
}

void C_BLOCK::AddOptional() {
  const int version = document_version(owner_);
  const std::vector<ENTRY>& entries = layout_.Entries();
  for (const std::uint16_t i : layout_.AddedOptional()) {
    const ENTRY& e = entries[i];
    // Comes before the rows are counted, because the sub-record may gain rows here and their
    // number becomes the offset's value.
    Sub(e)->AddOptional();
    if (Rows(e)) {
      Item(e)->SetValue(Rows(e)->GetRowCount());
    } else {
      // With added_from 5 the offset becomes 1 at version 5 and 0 at version 4. The 1 is no
      // position; the encode puts that in when it places the sub-record.
      Item(e)->SetValue(version >= e.added_from ? 1 : 0);
    }
  }
}

C_PARAM* C_BLOCK::FindItem(int field) {
  // Items without a field share NO_FIELD, so a search for it must match none of them.
  if (field == NO_FIELD) return nullptr;
  if (const std::ptrdiff_t at = layout_.FieldAt(field)) return reinterpret_cast<C_PARAM*>(Place(at));
  // The record's own items win over those of sub-records, which are searched in depth in the order
  // of their declaration.
  for (const std::uint32_t at : layout_.SubRecordsAt()) {
    if (C_PARAM* item = reinterpret_cast<C_BLOCK*>(Place(at))->FindItem(field)) return item;
  }
  return nullptr;
}

// Own items come in order of field number, then the sub-records. Unlike FindItem, which stops at
// the first match, this visits an item under each of its fields and a repeated field once per
// entry.
void C_BLOCK::VisitFields(const FIELD_VISITOR& visit) {
  for (const auto& [field, at] : layout_.FieldsAt()) visit(field, reinterpret_cast<C_PARAM*>(Place(at)));
  for (const std::uint32_t at : layout_.SubRecordsAt()) reinterpret_cast<C_BLOCK*>(Place(at))->VisitFields(visit);
}

void C_BLOCK::CopyRecord(const C_BLOCK& other) {
  const std::vector<ENTRY>& mine = layout_.Entries();
  const std::vector<ENTRY>& theirs = other.layout_.Entries();
  if (mine.size() != theirs.size() || mine.empty()) KPV_UNREACHABLE("records of different layouts copied");
  // The same entries vector means the same class table, so a place in one object is valid in the
  // other and the prepared copy list can be used.
  if (!layout_.OwnVersion() && &mine == &theirs) {
    // Items declared again for other versions are copied once.
    for (const LAYOUT::COPIED& c : layout_.CopiedAt()) {
      if (c.held) {
        auto* held = reinterpret_cast<C_NUMERIC_PARAM*>(Place(c.item_at));
        // Moves the held value straight across without the virtual CopyFrom; AddEntry allowed this
        // only for items of exactly the declared class.
        held->SetHeld(reinterpret_cast<const C_NUMERIC_PARAM*>(other.Place(c.item_at))->Held());
      } else {
        reinterpret_cast<C_PARAM*>(Place(c.item_at))->CopyFrom(*reinterpret_cast<const C_PARAM*>(other.Place(c.item_at)));
      }
      if (c.sub_at) reinterpret_cast<C_BLOCK*>(Place(c.sub_at))->CopyRecord(*reinterpret_cast<const C_BLOCK*>(other.Place(c.sub_at)));
    }
    return;
  }
  // Entry by entry: a record at its own version copies the items of the version that holds them,
  // another record each item once.
  const bool own_version = layout_.OwnVersion();
  // The 0 is never used: without a version of its own the record skips by repeated and not by
  // presence.
  const int version = own_version ? document_version(owner_) : 0;
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (!mine[i].copied) continue;
    if (own_version ? !mine[i].PresentAt(version) : mine[i].repeated) continue;
    // Entries are paired by number, so two layouts copied this way must declare their items in the
    // same order; only their count is compared above.
    Item(mine[i])->CopyFrom(*other.Item(theirs[i]));
    if (C_BLOCK* sub = Sub(mine[i])) sub->CopyRecord(*other.Sub(theirs[i]));
  }
}
