// Whole images whose personalities hold every record: documents with trunked and conventional
// personalities whose lists hold rows and whose items hold values of their own, written as a
// radio holds them at codeplug versions 13 and 15 and read back; the largest document a family
// holds; and damaged copies of a full image.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "params/error_list.h"
#include "params/status.h"
#include "personality/mpt_personality.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "support/codeplug_state.h"
#include "support/document_builder.h"
#include "support/image_builder.h"
#include "support/scripted_presenter.h"

namespace {

constexpr int FAMILY = 4;

// A value a test gives an item or a list cell: personality 0 is the radio-wide data.
struct VALUE {
  int personality;
  int field;
  int row;  // -1 for an item
  int column;
  const char* text;  // null for a number
  int number;
  int since;  // the first codeplug version whose data hold it
};

// Items of different records in different personalities, texts, numbers and list cells.
const VALUE distinctive_values[] = {
    {1, FIELD::NW, -1, 0, nullptr, 6, 13},
    {1, FIELD::IDLE_FREE_TEXT_MESSAGE, -1, 0, "ON DUTY", 0, 13},
    {1, FIELD::TEXT_RELATED_STATUS, 1, 1, "AT BASE", 0, 13},
    {1, FIELD::FIVE_DIGIT_LOOKUP, 1, 2, nullptr, 2345, 13},
    {2, FIELD::INITIAL_TEXT_STRING, -1, 0, "DEPOT", 0, 13},
    {2, FIELD::DEDICATED_CALL_NUMBER_TABLE, 1, 0, nullptr, 7, 13},
    {2, FIELD::OWN_GROUP_NUMBERS, 0, 0, "NORTH", 0, 13},
    {3, FIELD::CONV_ACOUSTIC_FEEDBACK, -1, 0, nullptr, 1, 13},
    {3, FIELD::CONVENTIONAL_PERSONALITIES, 1, 0, nullptr, 42, 13},
    {3, FIELD::CONVENTIONAL_PERSONALITIES, 1, 16, "RIVER", 0, 15},
    {1, FIELD::CONTROL_CHAN_GRP_TBL, 1, 1, "EAST", 0, 15},
    {1, FIELD::CONTROL_CHANNEL_LIST, 1, 4, nullptr, 1, 15},
    {0, FIELD::RSSI_L0_LEVEL_4B, -1, 0, nullptr, -100, 13},
    {0, FIELD::TALK_AROUND, -1, 0, nullptr, 1, 13},
};

class WholeImageTest : public CodeplugStateTest {
 protected:
  void SetUp() override {
    clear_decode_abort();
    clear_personality_overflow();
    radio_family = FAMILY;
    edit_codeplug.header.model_number.SetText(model_of_family(FAMILY));
    edit_codeplug.header.SetVersion(13);
  }
  void TearDown() override {
    clear_decode_abort();
    clear_personality_overflow();
  }

  // The item or list of a value's field in its personality (which is selected).
  static C_PARAM& Item(C_CODEPLUG& doc, const VALUE& v) {
    C_PARAM* item = nullptr;
    if (v.personality == 0) {
      item = doc.directory.radio_wide.FindItem(v.field);
    } else {
      doc.SelectPersonality(v.personality);
      item = doc.current_kind == C_PERSONALITY::KIND_TRUNKED ? doc.mpt_working_copy.FindItem(v.field)
                                                             : doc.conv_working_copy.FindItem(v.field);
    }
    EXPECT_NE(item, nullptr) << "field " << v.field;
    return *item;
  }

  static void Give(C_CODEPLUG& doc, const VALUE& v) {
    C_PARAM& item = Item(doc, v);
    if (v.row < 0 && v.text) {
      ASSERT_EQ(item.TestText(v.text, false), STATUS_VALID) << v.field;
      item.SetText(v.text);
    } else if (v.row < 0) {
      ASSERT_EQ(item.TestValue(v.number, false), STATUS_VALID) << v.field;
      item.SetValue(v.number);
    } else if (v.text) {
      ASSERT_EQ(item.TestCellText(v.text, v.row, v.column, false), STATUS_VALID) << v.field;
      item.SetCellText(v.text, v.row, v.column);
    } else {
      ASSERT_EQ(item.TestCellValue(v.number, v.row, v.column, false), STATUS_VALID) << v.field;
      item.SetCellValue(v.number, v.row, v.column);
    }
  }

  static void ExpectHeld(C_CODEPLUG& doc, const VALUE& v, int target) {
    if (target < v.since) return;
    C_PARAM& item = Item(doc, v);
    if (v.row < 0 && v.text) {
      EXPECT_EQ(item.GetText(), v.text) << "field " << v.field << " at " << target;
    } else if (v.row < 0) {
      EXPECT_EQ(item.GetValue(), v.number) << "field " << v.field << " at " << target;
    } else if (v.text) {
      EXPECT_EQ(item.GetCellText(v.row, v.column), v.text) << "field " << v.field << " at " << target;
    } else {
      EXPECT_EQ(item.GetCellValue(v.row, v.column), v.number) << "field " << v.field << " at " << target;
    }
  }

  C_SCRIPTED_PRESENTER presenter_;
};

struct ROUND_TRIP_CASE {
  int version;  // of the data
  int target;
};

class WholeImageRoundTrip : public WholeImageTest, public ::testing::WithParamInterface<ROUND_TRIP_CASE> {};

TEST_P(WholeImageRoundTrip, KeepsTheDataAndEncodesToStableBytes) {
  const ROUND_TRIP_CASE& c = GetParam();
  auto doc = rich_document(2, 1, 3, c.version);
  for (const VALUE& v : distinctive_values) {
    if (c.version >= v.since) Give(*doc, v);
  }
  const std::vector<std::string> written = document_contents(*doc);

  const BYTES first = encode_as_radio_holds(*doc, c.target, c.target);
  auto back = decode_document(first);
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  ASSERT_EQ(back->PersonalityCount(), 3);
  for (const VALUE& v : distinctive_values) ExpectHeld(*back, v, c.target);
  // Data of the version written keep every value.
  if (c.version == c.target) {
    const std::vector<std::string> read = document_contents(*back);
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], written[i]) << "part " << i;
  }

  const BYTES second = encode_as_radio_holds(*back, c.target, c.target);
  auto again = decode_document(second);
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  const BYTES third = encode_as_radio_holds(*again, c.target, c.target);
  EXPECT_EQ(hex(third), hex(second));
}

INSTANTIATE_TEST_SUITE_P(Versions, WholeImageRoundTrip,
                         ::testing::Values(ROUND_TRIP_CASE{13, 13}, ROUND_TRIP_CASE{15, 15}, ROUND_TRIP_CASE{15, 13}),
                         [](const auto& info) {
                           return "Data" + std::to_string(info.param.version) + "At" +
                                  std::to_string(info.param.target);
                         });

// The fields a document's validation lists, in order.
std::vector<int> invalid_fields(C_CODEPLUG& doc) {
  C_ERROR_LIST list;
  doc.Validate(&list);
  std::vector<int> fields;
  for (const C_ERROR_ENTRY& e : list.Entries()) fields.push_back(e.Field());
  return fields;
}

TEST_F(WholeImageTest, TheLargestListOfTheFamilyDecodesValidatesAndEncodesAgain) {
  const int most = max_personalities(FAMILY);
  ASSERT_EQ(most, 60);
  auto doc = rich_document(most - 10, 10, 1, 15);
  ASSERT_EQ(doc->PersonalityCount(), most);
  const std::vector<int> written_invalid = invalid_fields(*doc);
  const BYTES image = encode_as_radio_holds(*doc, 15, 15);
  auto back = decode_document(image);
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  ASSERT_EQ(back->PersonalityCount(), most);
  EXPECT_EQ(back->directory.Entry(most - 1)->kind, C_PERSONALITY::KIND_CONVENTIONAL);
  // A new plan row receives and transmits on the same frequency, which the plan refuses: the data
  // read back are exactly as valid as the data written.
  EXPECT_EQ(invalid_fields(*back), written_invalid);
  const BYTES again = encode_as_radio_holds(*back, 15, 15);
  auto third = decode_document(again);
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  EXPECT_EQ(hex(encode_as_radio_holds(*third, 15, 15)), hex(again));
}

// --- a decode into a document that held other data --------------------------------------------

// The data of one image: personalities of each kind (the trunked first), rows in each list, the
// codeplug version, and whether the items hold the distinctive values.
struct IMAGE_SPEC {
  int trunked;
  int conventional;
  int rows;
  int version;
  bool distinctive;
};

struct REDECODE_CASE {
  const char* name;
  IMAGE_SPEC first;   // decoded into the document first
  IMAGE_SPEC second;  // then decoded into the same document
};

// A rich image (many personalities, filled lists, values of its own) against sparse ones with
// fewer personalities, other kinds at the same places, empty lists and the defaults, at the same
// and at another version; each in both orders.
constexpr IMAGE_SPEC RICH = {2, 4, 3, 15, true};
constexpr IMAGE_SPEC SPARSE = {1, 2, 0, 15, false};
constexpr IMAGE_SPEC OLDER = {3, 1, 1, 13, false};
const REDECODE_CASE redecode_cases[] = {
    {"RichThenSparse", RICH, SPARSE},
    {"SparseThenRich", SPARSE, RICH},
    {"RichThenOlder", RICH, OLDER},
    {"OlderThenRich", OLDER, RICH},
};

void PrintTo(const REDECODE_CASE& c, std::ostream* out) { *out << c.name; }

class DecodeOverOtherData : public WholeImageTest, public ::testing::WithParamInterface<REDECODE_CASE> {
 protected:
  BYTES Image(const IMAGE_SPEC& spec) {
    auto doc = rich_document(spec.trunked, spec.conventional, spec.rows, spec.version);
    if (spec.distinctive) {
      for (const VALUE& v : distinctive_values) {
        if (spec.version >= v.since) Give(*doc, v);
      }
    }
    return encode_as_radio_holds(*doc, spec.version, spec.version);
  }
};

// The document that decoded the second image holds exactly what a new document decoding it holds:
// nothing of the first image's personalities, lists or values is left behind.
TEST_P(DecodeOverOtherData, HoldsWhatANewDocumentHolds) {
  const REDECODE_CASE& c = GetParam();
  const BYTES first = Image(c.first);
  const BYTES second = Image(c.second);

  auto reused = decode_document(first);
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  clear_decode_abort();
  clear_personality_overflow();
  reused->DecodeImage(second.data(), second.size());
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  auto fresh = decode_document(second);
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();

  ASSERT_EQ(reused->PersonalityCount(), fresh->PersonalityCount());
  for (int i = 0; i < fresh->PersonalityCount(); ++i) {
    EXPECT_EQ(reused->directory.Entry(i)->kind, fresh->directory.Entry(i)->kind) << "personality " << i + 1;
  }
  const int version = c.second.version;
  EXPECT_EQ(hex(encode_as_radio_holds(*reused, version, version)), hex(encode_as_radio_holds(*fresh, version, version)));
  // Written for the other version too, where items and records the second image lacks appear.
  const int other = version == 15 ? 13 : 15;
  EXPECT_EQ(hex(encode_as_radio_holds(*reused, other, version)), hex(encode_as_radio_holds(*fresh, other, version)));
  const std::vector<std::string> held = document_contents(*reused);
  const std::vector<std::string> expected = document_contents(*fresh);
  ASSERT_EQ(held.size(), expected.size());
  for (std::size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i], expected[i]) << "part " << i;

  // A copy of the new document into one that held the first image holds the same.
  auto assigned = decode_document(first);
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  *assigned = *fresh;
  EXPECT_EQ(hex(encode_as_radio_holds(*assigned, version, version)), hex(encode_as_radio_holds(*fresh, version, version)));
  EXPECT_EQ(document_contents(*assigned), expected);
}

INSTANTIATE_TEST_SUITE_P(Pairs, DecodeOverOtherData, ::testing::ValuesIn(redecode_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- a copy into a document that holds an earlier copy ----------------------------------------

// What happens to the two documents between a first and a second copy of the source into the
// target. The second copy may keep entries of the first that still hold what it would copy.
struct RECOPY_CASE {
  const char* name;
  void (*between)(C_CODEPLUG& source, C_CODEPLUG& target);
};

void give_value(C_CODEPLUG& doc, int personality, int field, int value) {
  doc.SelectPersonality(personality);
  C_PARAM* item = doc.current_kind == C_PERSONALITY::KIND_TRUNKED ? doc.mpt_working_copy.FindItem(field)
                                                                  : doc.conv_working_copy.FindItem(field);
  ASSERT_NE(item, nullptr) << field;
  ASSERT_EQ(item->TestValue(value, false), STATUS_VALID) << field;
  item->SetValue(value);
}

const RECOPY_CASE recopy_cases[] = {
    {"NothingChanged", [](C_CODEPLUG&, C_CODEPLUG&) {}},
    // The main window's step: an edit of the selected personality goes to its entry.
    {"SourceEditedThenStepped",
     [](C_CODEPLUG& source, C_CODEPLUG&) {
       give_value(source, 2, FIELD::NW, 5);
       source.SelectPersonality(3);
     }},
    {"SourceEditedInItsWorkingCopy", [](C_CODEPLUG& source, C_CODEPLUG&) { give_value(source, 1, FIELD::NW, 4); }},
    {"TargetEntryChanged",
     [](C_CODEPLUG&, C_CODEPLUG& target) {
       auto* entry = static_cast<C_MPT_PERSONALITY*>(target.directory.EntryToChange(1));
       entry->network_params.nw.SetValue(3);
     }},
    {"PersonalityDeleted", [](C_CODEPLUG& source, C_CODEPLUG&) { source.DeletePersonality(2); }},
    {"PersonalityAdded", [](C_CODEPLUG& source, C_CODEPLUG&) { source.AddConvPersonality(0); }},
    // Data of a version before the network programmer list: its records copy other items.
    {"OlderVersion",
     [](C_CODEPLUG& source, C_CODEPLUG&) {
       source.header.SetVersion(5);
       edit_codeplug.header.SetVersion(5);
     }},
    {"SourceValidated",
     [](C_CODEPLUG& source, C_CODEPLUG&) {
       C_ERROR_LIST list;
       source.Validate(&list);
     }},
    {"SourceEncoded", [](C_CODEPLUG& source, C_CODEPLUG&) { encode_as_radio_holds(source, 13, 13); }},
    {"CopiedBackFirst", [](C_CODEPLUG& source, C_CODEPLUG& target) { source = target; }},
    {"TargetCopiedFromAnother",
     [](C_CODEPLUG&, C_CODEPLUG& target) {
       auto other = rich_document(1, 2, 1, 15);
       target = *other;
     }},
};

void PrintTo(const RECOPY_CASE& c, std::ostream* out) { *out << c.name; }

class CopyOverEarlierCopy : public WholeImageTest, public ::testing::WithParamInterface<RECOPY_CASE> {};

// The second copy leaves the target holding exactly what a copy into a new document holds.
TEST_P(CopyOverEarlierCopy, HoldsWhatACopyIntoANewDocumentHolds) {
  const RECOPY_CASE& c = GetParam();
  auto source = rich_document(2, 2, 2, 15);
  for (const VALUE& v : distinctive_values) Give(*source, v);
  source->SelectPersonality(1);
  auto target = std::make_unique<C_CODEPLUG>();
  *target = *source;
  std::vector<const C_PERSONALITY*> first;
  for (int i = 0; i < target->PersonalityCount(); ++i) first.push_back(target->directory.Entry(i));

  c.between(*source, *target);
  *target = *source;
  auto fresh = std::make_unique<C_CODEPLUG>();
  *fresh = *source;

  if (std::string(c.name) == "NothingChanged") {
    // The case the others are measured against: every entry was kept.
    for (int i = 0; i < target->PersonalityCount(); ++i) EXPECT_EQ(target->directory.Entry(i), first[i]) << i;
  }
  ASSERT_EQ(target->PersonalityCount(), fresh->PersonalityCount());
  for (int i = 0; i < fresh->PersonalityCount(); ++i) {
    EXPECT_EQ(target->directory.Entry(i)->kind, fresh->directory.Entry(i)->kind) << "personality " << i + 1;
  }
  const int version = source->header.Version();
  for (const int at : {13, 15}) {
    EXPECT_EQ(hex(encode_as_radio_holds(*target, at, version)), hex(encode_as_radio_holds(*fresh, at, version)))
        << "written at " << at;
  }
  const std::vector<std::string> held = document_contents(*target);
  const std::vector<std::string> expected = document_contents(*fresh);
  ASSERT_EQ(held.size(), expected.size());
  for (std::size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i], expected[i]) << "part " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyOverEarlierCopy, ::testing::ValuesIn(recopy_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- damaged images ---------------------------------------------------------------------------

// A record found in an image: where it starts and how many bytes it takes.
struct RECORD_AT {
  std::size_t at;
  std::size_t size;
  int type;
};

// Records in the long form: a length word before the type byte and a 16-bit checksum. Record
// 0x89 takes the long form from version 15.
bool long_form(int type, int version) {
  switch (type) {
    case 0x81: case 0x86: case 0x90: case 0x9D: case 0xA6: case 0xA9: return true;
    case 0x89: return version >= 15;
    default: return false;
  }
}

// The records of a document with every record present (an option board loaded, no self-defined
// characters) written at a version: 0xC4 and 0xC5 from version 15.
std::set<int> written_types(int version) {
  std::set<int> types = {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x88, 0x89, 0x8A, 0x8B, 0x8D, 0x8E, 0x8F,
                         0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9C, 0x9D, 0x9E, 0x9F,
                         0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xC0, 0xC1, 0xC2, 0xC3};
  if (version >= 15) types.insert({0xC4, 0xC5});
  return types;
}

bool record_type(int type, int version) { return type == 0xA9 || written_types(version).count(type) != 0; }

// Splits the bytes from `at` to the end into records: the encoder writes every record followed by
// its sub-records, with no gap. Where a length byte could also be read as a type byte, both
// readings are tried; answers false when no reading ends exactly at the image's end.
bool split_records(const BYTES& image, std::size_t at, int version, std::vector<RECORD_AT>& records) {
  if (at == image.size()) return true;
  for (bool long_reading : {false, true}) {
    const std::size_t type_at = at + (long_reading ? 2 : 1);
    if (type_at >= image.size()) continue;
    const int type = image[type_at];
    if (!record_type(type, version) || long_form(type, version) != long_reading) continue;
    const std::size_t length = long_reading ? (std::size_t{image[at]} << 8 | image[at + 1]) : image[at];
    const std::size_t size = long_reading ? 2 + length + 2 : 1 + length + 1;
    if (at + size > image.size()) continue;
    records.push_back({at, size, type});
    if (split_records(image, at + size, version, records)) return true;
    records.pop_back();
  }
  return false;
}

// The places where damage matters: the first bytes of every record (length, type, and the offsets,
// counts and text lengths that follow them: the conventional root's channel count is its tenth
// byte) and every word that holds the stored offset of a record.
std::vector<std::size_t> damage_places(const BYTES& image, const std::vector<RECORD_AT>& records, int version) {
  constexpr std::size_t HEAD = 10;
  std::set<int> stored;
  for (const RECORD_AT& r : records) stored.insert(stored_offset(static_cast<int>(r.at), version));
  std::set<std::size_t> places;
  for (const RECORD_AT& r : records) {
    for (std::size_t i = 0; i < HEAD && i < r.size; ++i) places.insert(r.at + i);
    for (std::size_t i = r.at; i + 1 < r.at + r.size; ++i) {
      if (stored.count(image[i] << 8 | image[i + 1])) {
        places.insert(i);
        places.insert(i + 1);
      }
    }
  }
  return {places.begin(), places.end()};
}

struct DAMAGE_CASE {
  int version;
  bool cuts;  // every cut, else the single-byte changes
};

class DamagedWholeImage : public WholeImageTest, public ::testing::WithParamInterface<DAMAGE_CASE> {
 protected:
  // Decodes a damaged image into the document that read the earlier ones, as a radio read does
  // into the reference document; a document that decodes must encode again within the size it
  // states. Answers whether the decode was abandoned.
  bool Load(const BYTES& image, int target, const std::string& what) {
    clear_decode_abort();
    clear_personality_overflow();
    loaded_.DecodeImage(image.data(), image.size());
    if (decode_aborted()) return true;
    EXPECT_GE(loaded_.PersonalityCount(), 1) << what;
    if (loaded_.PersonalityCount() >= 1) {
      const BYTES again = encode_as_radio_holds(loaded_, target, target);
      EXPECT_FALSE(again.empty()) << what;
    }
    return false;
  }
  C_CODEPLUG loaded_;
};

TEST_P(DamagedWholeImage, DecodesOrFailsCleanly) {
  const DAMAGE_CASE& c = GetParam();
  auto doc = rich_document(1, 1, 1, c.version);
  const BYTES option_board = {2, 3, 1, 2, 3, 4, 5, 6};  // two rows of three bytes
  doc->LoadOptionBoard(option_board.data(), option_board.size());
  const BYTES image = encode_as_radio_holds(*doc, c.version, c.version);
  std::vector<RECORD_AT> records;
  ASSERT_TRUE(split_records(image, C_RADIO_HEADER::LONG_SIZE, c.version, records));
  // Every record a document of this version writes is in the image.
  std::set<int> types;
  for (const RECORD_AT& r : records) types.insert(r.type);
  EXPECT_EQ(types, written_types(c.version));

  if (c.cuts) {
    for (std::size_t n = 0; n < image.size(); ++n) {
      EXPECT_TRUE(Load(BYTES(image.begin(), image.begin() + static_cast<long>(n)), c.version, "")) << "cut at " << n;
    }
    return;
  }
  int abandoned = 0;
  for (std::size_t at : damage_places(image, records, c.version)) {
    const int held = image[at];
    for (int value : {0x00, 0x01, 0x7F, 0x80, 0xFF, (held + 1) & 0xFF, (held - 1) & 0xFF}) {
      if (value == held) continue;
      BYTES damaged = image;
      damaged[at] = static_cast<std::uint8_t>(value);
      abandoned += Load(damaged, c.version, "byte " + std::to_string(at) + " = " + std::to_string(value)) ? 1 : 0;
    }
  }
  EXPECT_GT(abandoned, 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, DamagedWholeImage,
                         ::testing::Values(DAMAGE_CASE{13, true}, DAMAGE_CASE{13, false}, DAMAGE_CASE{15, true},
                                           DAMAGE_CASE{15, false}),
                         [](const auto& info) {
                           return "Version" + std::to_string(info.param.version) + (info.param.cuts ? "Cuts" : "Changes");
                         });

}  // namespace
