#pragma once
// C_BLOCK: the base of every codeplug record. A record is a typed, self-delimiting byte structure
// of the image: a length (one byte, or two in the long form), a type byte, its items in image
// order, and a checksum; its sub-records follow it, each at the image offset that one of the
// record's offset items holds. The helpers below carry the parts that every record shares.

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "params/consistency.h"
#include "params/error_list.h"
#include "params/record_items.h"
#include "params/table_param.h"
#include "services/cursor.h"

class CODEPLUG_CONTEXT;

class C_BLOCK {
 public:
  class LAYOUT;

  explicit C_BLOCK(CODEPLUG_CONTEXT* owner) : owner_(owner), layout_(this) {}
  // A record is neither copied into a new record nor assigned: it copies into an existing record
  // of its class through copy_record (below). A class whose records are also copied into new ones
  // says so with a copy constructor of its own.
  C_BLOCK(const C_BLOCK&) = delete;
  C_BLOCK& operator=(const C_BLOCK&) = delete;
  virtual ~C_BLOCK() = default;

  // A record that declares its layout gets every operation below from it: the decode and the
  // check follow its document's version, the encode and the size a target version.
  virtual void BeforeWrite() {}
  virtual void Decode(C_CURSOR& cursor);
  virtual void Encode(C_CURSOR& cursor);
  virtual void EncodeForVersion(C_CURSOR& cursor, int version);
  // Answers 1 when the record and its present sub-records are valid; failing fields go to the list.
  virtual int Validate(bool flag, C_ERROR_LIST* list);
  // The same for the image of a version that a caller chooses. A record validated as its
  // document's version says ignores it; one whose items follow the given version overrides this.
  // A record hands its version to its sub-records.
  virtual int ValidateForVersion(bool flag, int, C_ERROR_LIST* list) { return Validate(flag, list); }
  // Tests every item with reporting; answers 0 (failed), 4 (a dependent-rule hit) or 1.
  virtual int Check(bool flag);
  // Without headers: the length byte's value (every item but the length and the checksum); with
  // headers: the whole record and the sub-records written behind it.
  virtual int Size(bool with_headers);
  virtual int SizeForVersion(int version, bool with_headers);
  // The version whose layout a write for `version` follows: a record written in one form whatever
  // the target answers the version of that form. The encode and the size take it.
  virtual int WrittenForm(int version) const { return version; }
  virtual void RemoveOptional();
  virtual void AddOptional();
  // The item that carries a dictionary field, in the record or its sub-records; null when none.
  virtual C_PARAM* FindItem(int field);
  // Every field that FindItem answers, with its item, in the order FindItem searches: a field may
  // come more than once, and FindItem answers the first. A class that answers fields of its own
  // in FindItem visits them here as well.
  using FIELD_VISITOR = std::function<void(int field, C_PARAM* item)>;
  virtual void VisitFields(const FIELD_VISITOR& visit);
  // Takes the items and sub-records of another record of the same class.
  virtual void CopyRecord(const C_BLOCK& other);
  CODEPLUG_CONTEXT* Owner() const { return owner_; }
  const LAYOUT& Layout() const { return layout_; }
  // The record's type byte, as its layout declares it; NO_RECORD_TYPE for a record without one.
  virtual int RecordType() const;

  // One line of a record's byte table: an item at its place in the record, the codeplug versions
  // whose image holds it, and the part it plays.
  struct ENTRY {
    // HELD: a value of the record kept in memory only (its image bytes belong to other items).
    enum ROLE : unsigned char { VALUE, LENGTH, TYPE, CHECKSUM, OFFSET, LIST, HELD };
    // BY_CELLS: the failing cells of a failing list; AS_ITEM: every failing cell; QUIETLY: the
    // whole table, nothing listed; WHOLE_AND_CELLS: a failing list under its own field, then its
    // failing cells under their columns' fields, and the check tallies the cells.
    enum LIST_CHECK : unsigned char { BY_CELLS, AS_ITEM, QUIETLY, WHOLE_AND_CELLS };
    // An item whose decode and encode are those of the byte or the word class (C_BYTE_PARAM,
    // C_WORD_PARAM, or a class of theirs that keeps them): the record runs that codec without a
    // virtual call.
    enum PLAIN : unsigned char { NOT_PLAIN, PLAIN_BYTE, PLAIN_WORD };
    // A version threshold: a codeplug version, or NEVER (what a layout declares as INT_MAX).
    using VERSION = std::int16_t;
    static constexpr VERSION NEVER = INT16_MAX;
    static VERSION Threshold(int version) {
      return version >= NEVER ? NEVER : version < 0 ? VERSION{-1} : static_cast<VERSION>(version);
    }

    // The fields a decode and an encode read for every entry come first. A class's table holds
    // every entry of its records for the whole run, so the entries are kept small.
    std::int32_t item_at = 0;  // where the item stands in the record object (see Item)
    std::int32_t sub_at = 0;   // OFFSET: the sub-record it leads to (0: none)
    std::int32_t offset = 0;   // the item's first byte in the image, counted from the length byte
    std::int32_t rows_at = 0;  // OFFSET: the list whose rows make the sub-record present (0: none)
    std::int32_t earlier_sub_at = 0;  // OFFSET: the sub-record it leads to below sub_from (0: none)
    VERSION from = 0;          // the first version whose image holds the item
    VERSION until = NEVER;     // the first version whose image no longer holds it
    VERSION read_from = 0;     // below it a decode passes over the item's bytes and keeps its value
    VERSION written_from = 0;  // an encode for an older target writes the item as this version has it
    VERSION sub_from = 0;      // OFFSET: the version from which a decode follows it
    VERSION added_from = 0;    // AddOptional marks the sub-record present from this version
    VERSION validated_from = 0;  // below it validation leaves the item out
    VERSION checked_from = 0;    // below it the check leaves the item out
    // What an item passed over below read_from holds after the decode: PASSED_KEEPS its value.
    static constexpr std::int16_t PASSED_KEEPS = INT16_MIN;
    std::int16_t passed_value = PASSED_KEEPS;
    // Further dictionary fields that name the item; its own field names it unless told otherwise.
    // The item's own field as the first record of the class had it (a table whose field follows
    // the version is named by AlsoNamed).
    std::int16_t field = NO_FIELD;
    std::int16_t alias1 = NO_FIELD;
    std::int16_t alias2 = NO_FIELD;
    std::int16_t columns = -1;  // LIST: the columns that validation lists (-1: all)
    ROLE role = VALUE;
    // A table: how validation and check test it.
    LIST_CHECK list_check = BY_CELLS;
    PLAIN plain = NOT_PLAIN;
    // An item exactly of the byte or the word class: its test is the class's own, which the
    // validation runs inline.
    bool tested_plain : 1 = false;
    // A numeric item whose copy takes the held value alone (C_NUMERIC_PARAM's): a copy of the
    // record takes it without a virtual call.
    bool copied_held : 1 = false;
    bool repeated : 1 = false;   // the same item declared again for other versions (another offset)
    bool copied : 1 = true;      // false: a copy of the record leaves the item as it is
    bool written_first : 1 = false;  // OFFSET: the sub-record is written ahead of the others
    bool sub_validated : 1 = true;   // false: the record's validation leaves the sub-record to its check
    bool sub_checked : 1 = true;     // false: the record's check leaves the sub-record out too
    bool added : 1 = true;           // false: AddOptional leaves the sub-record and its offset as they are
    bool removed : 1 = true;         // false: RemoveOptional leaves them as they are
    bool required : 1 = false;       // an absent sub-record fails the record's validation and check
    bool always_written : 1 = false;  // the encode writes the sub-record whatever the offset holds
    bool own_version : 1 = false;   // the sub-record is written and sized in its document's version
    bool checked : 1 = true;        // false: validated, but left out of the record's check
    // CHECKSUM: compared on validation and check, written one above the formula.
    bool compared : 1 = true;
    bool bumped : 1 = false;
    bool validated : 1 = true;  // false: checked, but left out of the record's validation
    // Whether the item is present while the gate below holds or while it does not.
    bool gate_open : 1 = true;
    bool found_by_own_field : 1 = true;
    bool reported : 1 = true;          // false: the check tests the item without its message
    bool validated_ahead : 1 = false;  // validation tests the item ahead of the entry declared before it
    // A condition of the program beside the version (none: null).
    bool (*gate)() = nullptr;
    // The codec of a checksum item, and of a list whose rows are written and sized for a target
    // version (one shared table per item class, so that every entry stays small).
    struct CHECKSUM_CODEC {
      void (*decode)(C_PARAM&, std::size_t, C_CURSOR&);
      void (*encode)(C_PARAM&, std::size_t, C_CURSOR&, bool);
      void (*rewrite)(C_PARAM&, std::size_t, std::size_t, const C_CURSOR&, bool);
    };
    struct ROWS_CODEC {
      void (*encode)(C_PARAM&, C_CURSOR&, int);
      int (*size)(const C_PARAM&, int);
    };
    const CHECKSUM_CODEC* checksum_codec = nullptr;
    const ROWS_CODEC* rows_codec = nullptr;

    bool PresentAt(int version) const {
      return version >= from && version < until && (!gate || gate() == gate_open);
    }
    // Whether an encode for the target version writes the item.
    bool WrittenAt(int version) const { return PresentAt(version < written_from ? written_from : version); }
  };

  // The entries a decode or an encode at one version goes through, in image order, worked out
  // once per class and version from the layout (an entry with a gate is tested when reached).
  struct STEP {
    // READ_BYTE, WRITE_BYTE and the word's: READ and WRITE of a plain item.
    enum ACTION : unsigned char {
      READ, READ_BYTE, READ_WORD, PASS_OVER, TYPE, CHECKSUM, LENGTH, WRITE, WRITE_BYTE, WRITE_WORD, WRITE_ROWS
    };
    std::uint32_t item_at;  // as ENTRY::item_at and ENTRY::sub_at
    std::uint32_t sub_at;
    unsigned char entry;    // its index among the layout's entries
    ACTION action;
    bool gated;
    unsigned char sub_from;  // as ENTRY::sub_from
  };
  // One run of steps for each part of the work, kept together.
  struct PLAN {
    enum PART : unsigned char {
      CLEARED,   // the lists a decode empties first
      READ,      // what the decode reads or passes over
      FOLLOWED,  // the offsets whose sub-records the decode follows
      PREPARED,  // the offsets an encode sets from their lists or marks present
      WRITTEN,   // what the encode writes
      PLACED,    // the offsets whose sub-records the encode writes, in that order
      PARTS
    };
    std::array<std::uint16_t, PARTS + 1> starts{};
    std::vector<STEP> steps;
    std::span<const STEP> Part(PART part) const {
      return {steps.data() + starts[part], steps.data() + starts[part + 1]};
    }
  };

  // The item, sub-record and row list of an entry of this record's layout.
  C_PARAM* Item(const ENTRY& e) const { return reinterpret_cast<C_PARAM*>(Place(e.item_at)); }
  C_BLOCK* Sub(const ENTRY& e) const { return e.sub_at ? reinterpret_cast<C_BLOCK*>(Place(e.sub_at)) : nullptr; }
  // The sub-record an offset leads to below the version from which a decode follows it (null
  // when it leads to none there), and the one it leads to in an image or a document of `version`.
  C_BLOCK* EarlierSub(const ENTRY& e) const {
    return e.earlier_sub_at ? reinterpret_cast<C_BLOCK*>(Place(e.earlier_sub_at)) : nullptr;
  }
  C_BLOCK* SubAt(const ENTRY& e, int version) const {
    return version < e.sub_from && e.earlier_sub_at ? EarlierSub(e) : Sub(e);
  }
  C_TABLE_PARAM* Rows(const ENTRY& e) const {
    return e.rows_at ? reinterpret_cast<C_TABLE_PARAM*>(Place(e.rows_at)) : nullptr;
  }

  // A record's byte table, declared once in its constructor in image order:
  //   layout_.Length(length).Type(1, type).Item(2, volume).Offset(5, offset_a0, menu_options)
  //          .Checksum(11, checksum);
  // The modifiers (Since, Until, ReadSince, ...) apply to the entry declared last. Every record of
  // a class shares one table, built by the class's first record: the entries hold where each item
  // stands in the record object, so later records only look the table up.
  class LAYOUT {
   public:
    explicit LAYOUT(C_BLOCK* self) : self_(self) {}
    LAYOUT(const LAYOUT&) = delete;
    LAYOUT& operator=(const LAYOUT&) { return *this; }

    template <class ITEM>
    LAYOUT& Length(ITEM& item) {
      return Add(item, 0, ENTRY::LENGTH);
    }
    // The length byte of a record whose items have a fixed size: it counts the bytes between itself
    // and the checksum declared first, holds that count until decoded and fails below it.
    LAYOUT& LengthOfItems(C_BYTE_PARAM& item) {
      counted_length_ = &item;
      return Length(item);
    }
    LAYOUT& Type(int offset, C_CONSTANT_BYTE_PARAM& item) { return Add(item, offset, ENTRY::TYPE); }
    template <class ITEM>
    LAYOUT& Item(int offset, ITEM& item) {
      return Add(item, offset, ENTRY::VALUE);
    }
    // A value held beside the items at `offset` (validated, checked, copied and found with them).
    template <class ITEM>
    LAYOUT& Held(int offset, ITEM& item) {
      return Add(item, offset, ENTRY::HELD);
    }
    template <class SUB>
    LAYOUT& Offset(int offset, C_IMAGE_OFFSET_PARAM& item, SUB& sub) {
      Add(item, offset, ENTRY::OFFSET);
      if (building_) Last().sub_at = At(&sub);
      return *this;
    }
    // The offset of a sub-record that exists exactly when `rows` has rows.
    template <class SUB>
    LAYOUT& OffsetToList(int offset, C_IMAGE_OFFSET_PARAM& item, SUB& sub, C_TABLE_PARAM& rows) {
      Offset(offset, item, sub);
      if (building_) Last().rows_at = At(&rows);
      return *this;
    }
    LAYOUT& List(int offset, C_TABLE_PARAM& table, int columns = -1) {
      Add(table, offset, ENTRY::LIST);
      if (building_) Last().columns = static_cast<std::int16_t>(columns);
      return *this;
    }
    // A list written and sized for the target version (TABLE::EncodeRows and TABLE::RowsSize).
    template <class TABLE>
    LAYOUT& ListForVersion(int offset, TABLE& table, int columns = -1) {
      List(offset, table, columns);
      if (!building_) return *this;
      static constexpr ENTRY::ROWS_CODEC codec = {
          [](C_PARAM& t, C_CURSOR& cursor, int version) { static_cast<TABLE&>(t).EncodeRows(cursor, version); },
          [](const C_PARAM& t, int version) { return static_cast<const TABLE&>(t).RowsSize(version); },
      };
      Last().rows_codec = &codec;
      return *this;
    }
    template <class CHECKSUM>
    LAYOUT& Checksum(int offset, CHECKSUM& item) {
      Add(item, offset, ENTRY::CHECKSUM);
      if (counted_length_) {
        *counted_length_ = length_item(self_->owner_, offset - 1);
        counted_length_ = nullptr;
      }
      if (!building_) return *this;
      static constexpr ENTRY::CHECKSUM_CODEC codec = {
          [](C_PARAM& c, std::size_t start, C_CURSOR& cursor) { static_cast<CHECKSUM&>(c).DecodeChecksum(start, cursor); },
          [](C_PARAM& c, std::size_t start, C_CURSOR& cursor, bool bump) {
            static_cast<CHECKSUM&>(c).EncodeChecksum(start, cursor, bump);
          },
          [](C_PARAM& c, std::size_t start, std::size_t place, const C_CURSOR& cursor, bool bump) {
            static_cast<CHECKSUM&>(c).RewriteChecksum(start, place, cursor, bump);
          },
      };
      Last().checksum_codec = &codec;
      return *this;
    }

    LAYOUT& Since(int version) { return Mod().from = ENTRY::Threshold(version), *this; }
    LAYOUT& Until(int version) { return Mod().until = ENTRY::Threshold(version), *this; }
    LAYOUT& ReadSince(int version) { return Mod().read_from = ENTRY::Threshold(version), *this; }
    // Below `version` a decode passes over the item's bytes, and the item holds `value` (what the
    // images of those versions mean by bytes they leave undefined).
    LAYOUT& ReadSince(int version, int value) {
      Mod().passed_value = static_cast<std::int16_t>(value);
      return ReadSince(version);
    }
    LAYOUT& FollowedSince(int version) { return Mod().sub_from = ENTRY::Threshold(version), *this; }
    // Below the version from which a decode follows the offset, it leads to `sub` instead: the
    // images of those versions hold `sub` there, and a document of those versions writes it there
    // for any target. Validation, the check, a copy and AddOptional keep to the record it leads to
    // later.
    template <class SUB>
    LAYOUT& EarlierLeadsTo(SUB& sub) {
      if (building_) Last().earlier_sub_at = At(&sub);
      return *this;
    }
    LAYOUT& AddedSince(int version) { return Mod().added_from = ENTRY::Threshold(version), *this; }
    LAYOUT& WrittenFirst() { return Mod().written_first = true, *this; }
    // The sub-record is written and sized in the layout of its document's own version, whatever
    // the target version of the encode.
    LAYOUT& WrittenInOwnVersion() { return Mod().own_version = true, *this; }
    LAYOUT& LeftToTheCheck() { return Mod().sub_validated = false, *this; }
    // The sub-record is validated and checked by another record than this one.
    LAYOUT& TestedElsewhere() {
      Mod().sub_checked = false;
      return LeftToTheCheck();
    }
    LAYOUT& KeptByAddOptional() { return Mod().added = false, *this; }
    LAYOUT& KeptByRemoveOptional() { return Mod().removed = false, *this; }
    LAYOUT& ValidatedSince(int version) { return Mod().validated_from = ENTRY::Threshold(version), *this; }
    LAYOUT& CheckedSince(int version) { return Mod().checked_from = ENTRY::Threshold(version), *this; }
    LAYOUT& Required() { return Mod().required = true, *this; }
    LAYOUT& AlwaysWritten() { return Mod().always_written = true, *this; }
    // Validation and the check test the item from this version on (its bytes may come earlier).
    LAYOUT& TestedSince(int version) { return ValidatedSince(version).CheckedSince(version); }
    LAYOUT& CheckedWithoutMessage() { return Mod().reported = false, *this; }
    LAYOUT& ValidatedAhead() { return Mod().validated_ahead = true, *this; }
    LAYOUT& NotCompared() { return Mod().compared = false, *this; }
    LAYOUT& NotValidated() { return Mod().validated = false, *this; }
    // Present only while `gate` holds, or only while it does not.
    LAYOUT& When(bool (*gate)()) { return Gated(gate, true); }
    LAYOUT& Unless(bool (*gate)()) { return Gated(gate, false); }
    LAYOUT& NotChecked() { return Mod().checked = false, *this; }
    LAYOUT& NotCopied() { return Mod().copied = false, *this; }
    LAYOUT& Bumped() { return Mod().bumped = true, *this; }
    LAYOUT& CheckedAsItem() { return Mod().list_check = ENTRY::AS_ITEM, *this; }
    LAYOUT& CheckedQuietly() { return Mod().list_check = ENTRY::QUIETLY, *this; }
    LAYOUT& CheckedWholeAndByCells() { return Mod().list_check = ENTRY::WHOLE_AND_CELLS, *this; }
    LAYOUT& AlsoNamed(int field, int other = NO_FIELD) {
      Mod().alias1 = static_cast<std::int16_t>(field);
      Mod().alias2 = static_cast<std::int16_t>(other);
      return *this;
    }

    // Only `field` names the item in a lookup, not the item's own field.
    LAYOUT& FoundOnlyAs(int field) {
      Mod().found_by_own_field = false;
      return AlsoNamed(field);
    }

    const std::vector<ENTRY>& Entries() const { return table_ ? table_->entries : none_; }

    // Whether an earlier record of the class built its table: a constructor whose declaration is
    // long (a loop over the items) may then leave it out. The settings of each record
    // (LengthOfItems's count, AtItsOwnVersion) are made all the same.
    bool Known() {
      if (!table_) FindTable();
      return !building_;
    }

    // The record's items follow its own document's version also when it is written for another
    // target version (its sub-records are written for the target), and a copy takes the items of
    // that version only.
    LAYOUT& AtItsOwnVersion() { return own_version_ = true, *this; }
    bool OwnVersion() const { return own_version_; }

    // Turns the modifiers to the first entry of an item declared earlier.
    LAYOUT& Of(const C_PARAM& item);

    // A record written in one layout for every older target: each entry declared so far is
    // written for a target below `version` as that version has it (the decode still follows the
    // document's version, and the sub-records are written for the target itself).
    LAYOUT& WrittenAsOf(int version);

    // Each entry declared so far belongs to the record's form from `version` on; the entries
    // declared after it, each with its Until, tell what the images of older versions hold.
    LAYOUT& FormSince(int version);

    // The most entries a record declares.
    static constexpr std::size_t MAX_ENTRIES = 96;

    // Where the record's own item named by `field` stands (0: none of its own items), and where
    // its sub-records stand, in the order a lookup searches them.
    std::ptrdiff_t FieldAt(int field) const;
    // Every field with the place of its item, sorted by field (the first of a field is FieldAt's).
    const std::vector<std::pair<int, std::uint32_t>>& FieldsAt() const;
    const std::vector<std::uint32_t>& SubRecordsAt() const;
    // What a copy takes, in layout order: each item declared once and copied, with the sub-record
    // its offset leads to (0: none).
    struct COPIED {
      std::uint32_t item_at;
      std::uint32_t sub_at;
      bool held;  // the item's held value is what a copy takes (ENTRY::copied_held)
    };
    const std::vector<COPIED>& CopiedAt() const;
    // The entries of the sub-records that AddOptional marks present (each offset declared once).
    const std::vector<std::uint16_t>& AddedOptional() const;

    // The steps of a decode or an encode at `version`.
    const PLAN& Plan(int version) const {
      if (!table_) return no_steps_;
      const int key = version < 0 ? -1 : version > PLANNED_VERSIONS - 1 ? PLANNED_VERSIONS - 1 : version;
      const std::unique_ptr<PLAN>& plan = table_->plans[static_cast<std::size_t>(key + 1)];
      return plan ? *plan : NewPlan(key);
    }

   private:
    // What the class an item is declared with tells of its codec and its copy: the class that
    // declares Decode, Encode and CopyFrom for it. It holds for the item when the item is of that
    // class itself (not of a class derived from it, which a reference could name).
    struct FORM {
      const std::type_info* declared;
      ENTRY::PLAIN codec;
      bool copied_held;
    };
    template <class ITEM>
    static FORM FormOf() {
      ENTRY::PLAIN codec = ENTRY::NOT_PLAIN;
      bool copied_held = false;
      if constexpr (std::is_base_of_v<C_NUMERIC_PARAM, ITEM>) {
        using BYTE_CODEC = void (C_BYTE_PARAM::*)(C_CURSOR&);
        using WORD_CODEC = void (C_WORD_PARAM::*)(C_CURSOR&);
        constexpr bool byte = std::is_same_v<decltype(&ITEM::Decode), BYTE_CODEC> && std::is_same_v<decltype(&ITEM::Encode), BYTE_CODEC>;
        constexpr bool word = std::is_same_v<decltype(&ITEM::Decode), WORD_CODEC> && std::is_same_v<decltype(&ITEM::Encode), WORD_CODEC>;
        codec = byte ? ENTRY::PLAIN_BYTE : word ? ENTRY::PLAIN_WORD : ENTRY::NOT_PLAIN;
        copied_held = std::is_same_v<decltype(&ITEM::CopyFrom), void (C_NUMERIC_PARAM::*)(const C_PARAM&)>;
      }
      return {&typeid(ITEM), codec, copied_held};
    }
    // Once the class's table is built, a record's declaration only passes over its entries.
    template <class ITEM>
    LAYOUT& Add(ITEM& item, int offset, ENTRY::ROLE role) {
      return table_ && !building_ ? *this : AddEntry(item, offset, role, FormOf<ITEM>());
    }
    LAYOUT& AddEntry(C_PARAM& item, int offset, ENTRY::ROLE role, const FORM& form);
    // The class's table (the record's class is the one whose constructor declares the layout: the
    // record is not complete yet); an empty one is built by this record.
    void FindTable();
    std::ptrdiff_t At(const void* member) const {
      return reinterpret_cast<const char*>(member) - reinterpret_cast<const char*>(self_);
    }
    ENTRY& Last() {
      KPV_CHECK(!table_->planned, "a record layout changed after a decode or an encode planned it");
      return table_->entries[current_];
    }
    // The entry a modifier changes: while the table is built, the one declared last (or named by
    // Of); once built, a scratch entry, since the table already holds the change.
    ENTRY& Mod() { return building_ ? Last() : scratch_; }
    LAYOUT& Gated(bool (*gate)(), bool open) {
      Mod().gate = gate;
      Mod().gate_open = open;
      return *this;
    }

    static const std::vector<ENTRY> none_;
    static const PLAN no_steps_;
    static constexpr int PLANNED_VERSIONS = 64;
    static PLAN BuildPlan(const std::vector<ENTRY>& entries, int version);
    const PLAN& NewPlan(int key) const;
    // Gathers the lists below from the entries, once they are all declared (a look-up, a copy and a
    // validation ask for them at every record, so the test stays inline).
    void IndexFields() const {
      if (table_ && table_->indexed != table_->entries.size()) GatherIndex();
    }
    void GatherIndex() const;
    C_BLOCK* self_;
    // The layout of a record class: its entries, and the steps they give at each version.
    struct TABLE {
      std::vector<ENTRY> entries;
      // The plans of the versions decoded or encoded so far; every version from the highest that
      // the entries name on has the same plan, and so has every version below 0.
      std::array<std::unique_ptr<PLAN>, PLANNED_VERSIONS + 1> plans;
      bool planned = false;  // a plan exists: the entries may no longer change
      // The fields that name the items, sorted (the first entry to name a field holds it), and the
      // sub-records; gathered at the first lookup, and again if entries were declared since.
      std::size_t indexed = 0;  // the entries gathered
      std::vector<std::pair<int, std::uint32_t>> fields;
      std::vector<std::uint32_t> subs;
      std::vector<COPIED> copied;
      std::vector<std::uint16_t> added;
    };
    static TABLE& ClassTable(const std::type_info& type);

    TABLE* table_ = nullptr;  // the class's table
    bool building_ = false;
    bool own_version_ = false;
    std::size_t current_ = 0;
    C_BYTE_PARAM* counted_length_ = nullptr;  // declared by LengthOfItems, sized by Checksum
    static ENTRY scratch_;
  };

  // The result of a record check, gathered item by item and sub-record by sub-record.
  class CHECK_TALLY {
   public:
    void Item(int status);     // 1 passes, 4 is a dependent-rule hit, every other status fails
    void Record(int answer);   // a sub-record's Check answer
    int Answer() const { return failed_ ? 0 : dependent_ ? 4 : 1; }

   private:
    bool failed_ = false;
    bool dependent_ = false;
  };

 protected:
  // Tests each item quietly, listing each one that fails; answers 1 when all passed.
  static int ValidateItems(std::initializer_list<C_PARAM*> items, C_ERROR_LIST* list);
  // Tests the record's checksum against its data; a checksum that does not match notes the record
  // in the list. Answers 1 when it matches.
  int ValidateChecksum(C_PARAM& checksum, C_ERROR_LIST* list) const;
  // Tests each item with reporting.
  static void CheckItems(std::initializer_list<C_PARAM*> items, CHECK_TALLY& tally);
  // The sum of the items' image sizes (items sharing a byte count once).
  static int SizeItems(std::initializer_list<const C_PARAM*> items);
  // Validates a list record's table: the answer is its quiet Check, and when that fails every cell of
  // the first `columns` columns of a used row whose cell check fails is listed with the table's field,
  // its row and its column.
  static int ValidateList(C_TABLE_PARAM& table, int columns, C_ERROR_LIST* list);
  // Decodes the length and the type byte and tests the type quietly. Answers false when the
  // decode must stop (the decode was abandoned, or the type is not this record's).
  static bool DecodeFrame(C_CURSOR& cursor, C_PARAM& length, C_CONSTANT_BYTE_PARAM& type);

  // A cursor at a present sub-record's image offset. Answers false, abandoning the decode, when
  // the offset leads outside the image.
  static bool SubRecordCursor(const C_CURSOR& cursor, const C_IMAGE_OFFSET_PARAM& offset, C_CURSOR& sub);
  // Decodes a sub-record at its offset when the offset marks it present.
  static void DecodeSubRecord(const C_CURSOR& cursor, const C_IMAGE_OFFSET_PARAM& offset, C_BLOCK& sub);

  // While encoding: records that the sub-record written next stands at the cursor, and writes
  // the offset word again at its noted place.
  static void PlaceSubRecord(C_CURSOR& cursor, std::size_t offset_place, C_IMAGE_OFFSET_PARAM& offset);

  // The operations the layout gives, for records that add to them.
  void DecodeLayout(C_CURSOR& cursor, int version);
  // Decodes the length, the type and the items up to the checksum; answers the record's start and
  // false when the decode stopped.
  bool DecodeItems(C_CURSOR& cursor, int version, std::size_t& start);
  void DecodeSubRecords(const C_CURSOR& cursor, int version);
  void EncodeLayout(C_CURSOR& cursor, int version);
  int SizeLayout(int version, bool with_headers);
  int ValidateLayout(int version, bool flag, C_ERROR_LIST* list);
  int CheckLayout(int version, bool flag);
  // The version whose items are written and sized for a target version.
  int ItemsVersion(int target) const;

  CODEPLUG_CONTEXT* owner_;
  LAYOUT layout_;

 private:
  int ValidateEntry(const ENTRY& e, int version, bool flag, C_ERROR_LIST* list);
  char* Place(std::ptrdiff_t at) const { return const_cast<char*>(reinterpret_cast<const char*>(this)) + at; }
};

// A record framed by its length, its type byte and its checksum: a length byte and an 8-bit
// checksum, or with LENGTH_BYTES 2 a length word and a 16-bit checksum. The layout places them;
// until decoded the length counts nothing (LengthOfItems gives it the size of fixed items).
template <int TYPE_CODE, int LENGTH_BYTES = 1>
class C_FRAMED_BLOCK : public C_BLOCK {
  static_assert(LENGTH_BYTES == 1 || LENGTH_BYTES == 2);
  static constexpr bool LONG_FORM = LENGTH_BYTES == 2;

 public:
  static constexpr int TYPE = TYPE_CODE;

  std::conditional_t<LONG_FORM, C_WORD_PARAM, C_BYTE_PARAM> length;
  C_CONSTANT_BYTE_PARAM type;
  std::conditional_t<LONG_FORM, C_CHECKSUM16_PARAM, C_CHECKSUM8_PARAM> checksum;

 protected:
  explicit C_FRAMED_BLOCK(CODEPLUG_CONTEXT* owner)
      : C_BLOCK(owner), length(frame_length(owner)), type(owner, TYPE), checksum(owner) {}

 private:
  static auto frame_length(CODEPLUG_CONTEXT* owner) {
    if constexpr (LONG_FORM) {
      return carried_word(owner);
    } else {
      return carried_byte(owner);
    }
  }
};

// Copies a record into an existing record of the same class: the items and sub-records its layout
// declares copied, and what its class's CopyRecord adds.
template <class RECORD>
void copy_record(RECORD& to, const RECORD& from) {
  static_assert(std::is_base_of_v<C_BLOCK, RECORD>);
  if (&to != &from) to.CopyRecord(from);
}
