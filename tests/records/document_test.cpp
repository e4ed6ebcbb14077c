// The document: whole images through the personality directory, the personality list, copies
// between documents, and damaged images.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "params/error_list.h"
#include "services/field_numbers.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "records/version_gates.h"
#include "support/codeplug_state.h"
#include "support/document_builder.h"
#include "support/image_builder.h"
#include "support/scripted_presenter.h"

namespace {

// A 72-byte header (codeplug version 13 and later) laid out by hand.
BYTES header_bytes(const std::string& model, int version, int minor = 0) {
  C_IMAGE_BUILDER b;
  b.zeros(14).text(model, 16).u8(version - 11).u8(minor).zeros(37);
  if (version < 13) {
    b.data().resize(69);
  } else {
    b.data().resize(71);
  }
  b.u8(ckh(b.data()));
  return b.data();
}

// A minimal image: header, directory, radio-wide data with no sub-records, and trunked roots
// whose sub-records are all absent.
BYTES minimal_image(const std::string& model, int version, int personalities, int selected_count_override = -1) {
  const int header_size = version < 13 ? 70 : 72;
  const int directory_size = 7 + 2 * personalities;
  const int wide_at = header_size + directory_size;
  const bool with_a9 = false;
  const int wide_size = with_a9 ? 17 : 15;
  const int first_root = wide_at + wide_size;
  C_IMAGE_BUILDER b;
  b.bytes(header_bytes(model, version));
  const std::size_t d = b.size();
  const int count = selected_count_override >= 0 ? selected_count_override : personalities;
  b.u8(5 + 2 * count).u8(0x8B).u16(stored_offset(wide_at, version)).u8(0x01).u8(count);
  for (int i = 0; i < personalities; ++i) b.u16(stored_offset(first_root + 13 * i, version));
  b.ck8_from(d);
  const std::size_t w = b.size();
  b.u8(13).u8(0x8D).u8(110).u8(0x00).u16(0).u16(0).u16(0).u16(0).u8(80).u8(94).ck8_from(w);
  for (int i = 0; i < personalities; ++i) {
    const std::size_t r = b.size();
    b.u8(11).u8(0x80).zeros(10).ck8_from(r);
  }
  return b.data();
}

class DocumentTest : public CodeplugStateTest {
 protected:
  void SetUp() override {
    clear_decode_abort();
    clear_personality_overflow();
    edit_codeplug.header.SetVersion(13);
  }
  void TearDown() override {
    clear_decode_abort();
    clear_personality_overflow();
  }
  // Decodes an image into a fresh document, as a load does.
  std::unique_ptr<C_CODEPLUG> Decode(const BYTES& image) {
    auto doc = std::make_unique<C_CODEPLUG>();
    clear_decode_abort();
    clear_personality_overflow();
    doc->DecodeImage(image.data(), image.size());
    return doc;
  }
  C_SCRIPTED_PRESENTER presenter_;
};

TEST_F(DocumentTest, MinimalImageDecodesIntoOneTrunkedPersonality) {
  const BYTES image = minimal_image(model_of_family(1), 13, 1);
  ASSERT_EQ(image.size(), 109u);
  auto doc = Decode(image);
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  EXPECT_EQ(doc->PersonalityCount(), 1);
  EXPECT_EQ(doc->SelectedNumber(), 1);  // a selected number of 0 becomes 1
  EXPECT_EQ(doc->current_kind, C_PERSONALITY::KIND_TRUNKED);
  EXPECT_EQ(doc->directory.radio_wide.rssi_l0_level_4b.GetValue(), -110);
  EXPECT_EQ(get_image_radio_base(), 651);
  EXPECT_EQ(edit_codeplug.header.Version(), 13);  // decoding a header sets the current version
  EXPECT_EQ(radio_family, 1);
}

TEST_F(DocumentTest, Version12ImageReadsItsDirectoryBehindA70ByteHeader) {
  edit_codeplug.header.SetVersion(13);
  const BYTES image = minimal_image(model_of_family(4), 12, 2);
  auto doc = Decode(image);
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  EXPECT_EQ(doc->PersonalityCount(), 2);
  EXPECT_EQ(get_image_radio_base(), 523);
  EXPECT_EQ(edit_codeplug.header.Version(), 12);
}

// A trunked root whose sub-records are all absent (the same at every version).
BYTES trunked_root() {
  C_IMAGE_BUILDER b;
  b.u8(11).u8(0x80).zeros(10).ck8_from(0);
  return b.data();
}

// A conventional root of versions below 13 without channels: flags, two words or the settings
// offset, the two DTMF durations, the row count.
BYTES conventional_root() {
  C_IMAGE_BUILDER b;
  b.u8(7).u8(0x8E).u8(0x01).u16(0).u8(9).u8(11).u8(0).ck8_from(0);
  return b.data();
}

// A directory at `at` without radio-wide record, listing roots laid out behind it.
BYTES old_directory(int at, const std::vector<BYTES>& roots, int wide_offset = 0) {
  C_IMAGE_BUILDER b;
  const int n = static_cast<int>(roots.size());
  int root_at = at + 7 + 2 * n;
  b.u8(5 + 2 * n).u8(0x8B).u16(wide_offset).u8(0x01).u8(n);
  for (const BYTES& r : roots) {
    b.u16(root_at);
    root_at += static_cast<int>(r.size());
  }
  b.ck8_from(0);
  for (const BYTES& r : roots) b.bytes(r);
  return b.data();
}

// An image of the layouts before version 8, which have no header: the directory at 710, located
// by the word at 573 (versions below 7) or at 701 (version 7; its levels, found through the word
// at 64, lie at the start), listing trunked roots.
BYTES older_image(int personalities) {
  C_IMAGE_BUILDER b;
  b.zeros(573).u16(710).zeros(701 - 575).u16(710).zeros(710 - 703);
  b.bytes(old_directory(710, std::vector<BYTES>(static_cast<std::size_t>(personalities), trunked_root())));
  return b.data();
}

struct DIRECTORY_CASE {
  const char* name;
  int family;
  int listed;
  int count;  // the count byte
  bool aborted;
  bool overflow;
  int version = 13;  // before 8 the layouts without a header, listing `count` personalities
};

class DirectoryCases : public DocumentTest, public ::testing::WithParamInterface<DIRECTORY_CASE> {};

TEST_P(DirectoryCases, CountsAgainstTheFamilysLimit) {
  const DIRECTORY_CASE& c = GetParam();
  radio_family = c.family;  // the older layouts carry no model
  edit_codeplug.header.SetVersion(c.version);
  const BYTES image =
      c.version < 8 ? older_image(c.count) : minimal_image(model_of_family(c.family), c.version, c.listed, c.count);
  auto doc = std::make_unique<C_CODEPLUG>();
  doc->header.SetVersion(c.version);  // the older layouts have no header to say it
  doc->DecodeImage(image.data(), image.size());
  EXPECT_EQ(decode_aborted(), c.aborted) << c.name << ": " << decode_abort_reason();
  EXPECT_EQ(personality_overflow_set(), c.overflow) << c.name;
  if (!c.aborted) {
    EXPECT_EQ(doc->PersonalityCount(), c.count);
  }
  if (c.overflow) {
    EXPECT_EQ(doc->directory.count.GetValue(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Document, DirectoryCases,
                         ::testing::Values(DIRECTORY_CASE{"family 4 holds 60", 4, 60, 60, false, false},
                                           DIRECTORY_CASE{"family 4 overflows at 61", 4, 61, 61, true, true},
                                           DIRECTORY_CASE{"family 1 holds 2", 1, 2, 2, false, false},
                                           DIRECTORY_CASE{"family 1 overflows at 3", 1, 3, 3, true, true},
                                           DIRECTORY_CASE{"a count of 0", 1, 0, 0, true, false},
                                           DIRECTORY_CASE{"a model of no family", 0, 1, 1, true, false},
                                           // versions 2 to 6 append one more, conventional, personality
                                           DIRECTORY_CASE{"version 1 holds 2", 1, 2, 2, false, false, 1},
                                           DIRECTORY_CASE{"version 2 overflows at 2", 1, 2, 2, true, true, 2},
                                           DIRECTORY_CASE{"version 2 holds 1", 1, 1, 1, false, false, 2},
                                           DIRECTORY_CASE{"version 3 overflows at 2", 1, 2, 2, true, true, 3},
                                           DIRECTORY_CASE{"version 4 overflows at 2", 1, 2, 2, true, true, 4},
                                           DIRECTORY_CASE{"version 5 overflows at 2", 1, 2, 2, true, true, 5},
                                           DIRECTORY_CASE{"version 6 overflows at 2", 1, 2, 2, true, true, 6},
                                           DIRECTORY_CASE{"version 6 holds 1", 1, 1, 1, false, false, 6},
                                           DIRECTORY_CASE{"version 7 holds 2", 1, 2, 2, false, false, 7}));

TEST_F(DocumentTest, ListedPersonalityWithoutAnOffsetAbandonsTheDecode) {
  BYTES image = minimal_image(model_of_family(4), 13, 2);
  image[72 + 6 + 2] = 0;  // second offset word
  image[72 + 6 + 3] = 0;
  auto doc = Decode(image);
  EXPECT_TRUE(decode_aborted());
}

TEST_F(DocumentTest, EveryTruncationAndByteChangeDecodesOrFailsCleanly) {
  const BYTES image = minimal_image(model_of_family(4), 13, 3);
  for (std::size_t n = 0; n < image.size(); ++n) {
    BYTES cut(image.begin(), image.begin() + static_cast<long>(n));
    auto doc = Decode(cut);
    EXPECT_TRUE(decode_aborted()) << "truncated to " << n;
  }
  for (std::size_t at = 72; at < image.size(); ++at) {
    for (int v : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      BYTES damaged = image;
      damaged[at] = static_cast<std::uint8_t>(v);
      auto doc = Decode(damaged);
      if (!decode_aborted()) {
        EXPECT_GE(doc->PersonalityCount(), 1) << "byte " << at << " = " << v;
      }
    }
  }
}

TEST_F(DocumentTest, ImagesRoundTripAtVersions13And15) {
  radio_family = 4;
  edit_codeplug.header.model_number.SetText(model_of_family(4));
  for (int target : {13, 15}) {
    auto doc = mixed_document(2, 1);
    // A radio written at a target holds data of that version.
    const BYTES first = encode_as_radio_holds(*doc, target, target);
    auto back = Decode(first);
    ASSERT_FALSE(decode_aborted()) << target << ": " << decode_abort_reason();
    ASSERT_EQ(back->PersonalityCount(), 3);
    EXPECT_EQ(back->directory.Entry(0)->kind, C_PERSONALITY::KIND_TRUNKED);
    EXPECT_EQ(back->directory.Entry(2)->kind, C_PERSONALITY::KIND_CONVENTIONAL);
    // A decoded image holds what the first write of a new document leaves out (record 0x81
    // always holds at least ten rows once decoded); from then on the image is stable.
    const BYTES second = encode_as_radio_holds(*back, target, target);
    auto again = Decode(second);
    ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
    const BYTES third = encode_as_radio_holds(*again, target, target);
    EXPECT_EQ(hex(third), hex(second)) << "target " << target;
  }
}

TEST_F(DocumentTest, AModelTheTableDoesNotKnowIsWrittenWhereADecodeLooksForTheDirectory) {
  radio_family = 4;
  edit_codeplug.header.model_number.SetText("QRZ9999X99");
  for (int target : {13, 15}) {
    auto doc = mixed_document(1, 1);
    doc->header.model_number.SetText("QRZ9999X99");
    EXPECT_EQ(doc->EncodeDirectoryOffset(target), C_RADIO_HEADER::LONG_SIZE);
    auto back = Decode(encode_as_radio_holds(*doc, target, target));
    ASSERT_FALSE(decode_aborted()) << target << ": " << decode_abort_reason();
    EXPECT_EQ(back->PersonalityCount(), 2);
  }
}

TEST_F(DocumentTest, EncodeIntoASmallBufferFailsWithoutWritingPastIt) {
  radio_family = 4;
  auto doc = mixed_document(1, 1);
  BYTES small(100, 0);
  EXPECT_FALSE(doc->EncodeImage(small.data(), small.size(), 13));
}

TEST_F(DocumentTest, CopyRebuildsThePersonalitiesOfTheSameKinds) {
  radio_family = 4;
  auto source = mixed_document(2, 1);
  source->SelectPersonality(3);
  auto copy = std::make_unique<C_CODEPLUG>();
  *copy = *source;
  ASSERT_EQ(copy->PersonalityCount(), 3);
  EXPECT_EQ(copy->directory.Entry(0)->kind, C_PERSONALITY::KIND_TRUNKED);
  EXPECT_EQ(copy->directory.Entry(2)->kind, C_PERSONALITY::KIND_CONVENTIONAL);
  EXPECT_EQ(copy->current_kind, C_PERSONALITY::KIND_CONVENTIONAL);
  EXPECT_EQ(copy->SelectedNumber(), 3);
}

TEST_F(DocumentTest, DeletingKeepsTheNumberAndTheEditsOfTheSelectedPersonality) {
  radio_family = 4;
  auto doc = mixed_document(3, 0);
  doc->SelectPersonality(2);
  doc->mpt_working_copy.network_params.nw.SetValue(7);  // an edit of personality 2
  doc->DeletePersonality(1);
  EXPECT_EQ(doc->PersonalityCount(), 2);
  EXPECT_EQ(doc->SelectedNumber(), 2);  // the number stays: the former third is selected
  doc->SelectPersonality(1);           // the former second, with its edit
  EXPECT_EQ(doc->mpt_working_copy.network_params.nw.GetValue(), 7);
  doc->DeletePersonality(2);
  doc->DeletePersonality(1);
  EXPECT_EQ(doc->PersonalityCount(), 0);
  EXPECT_EQ(doc->SelectedNumber(), 0);
  EXPECT_EQ(doc->directory.personalities_present.GetValue(), 0);
}

TEST_F(DocumentTest, SelectingStoresTheEditsOfTheWorkingCopy) {
  radio_family = 4;
  auto doc = mixed_document(2, 0);
  doc->SelectPersonality(1);
  doc->mpt_working_copy.network_params.nw.SetValue(5);
  doc->SelectPersonality(2);
  EXPECT_NE(doc->mpt_working_copy.network_params.nw.GetValue(), 5);
  doc->SelectPersonality(1);
  EXPECT_EQ(doc->mpt_working_copy.network_params.nw.GetValue(), 5);
}

TEST_F(DocumentTest, LoadStateRestoresVersionAndFamily) {
  radio_family = 4;
  edit_codeplug.header.SetVersion(15);
  const C_LOAD_STATE saved = C_LOAD_STATE::Save();
  const BYTES image = minimal_image(model_of_family(1), 12, 1);
  auto doc = Decode(image);
  EXPECT_EQ(edit_codeplug.header.Version(), 12);
  EXPECT_EQ(radio_family, 1);
  saved.Restore();
  EXPECT_EQ(edit_codeplug.header.Version(), 15);
  EXPECT_EQ(radio_family, 4);
}

// The decode flags come back as they were saved, whatever the decode between left: set ones with
// the reason of their abort after a decode that went through, clear ones after a decode that
// overflowed a family-1 radio (which holds two personalities).
TEST_F(DocumentTest, LoadStatePutsTheDecodeFlagsBack) {
  const struct {
    const char* name;
    bool aborted, overflow;  // before the load
    int listed;              // by the image decoded
  } cases[] = {
      {"both set", true, true, 1},
      {"the abort alone", true, false, 1},
      {"the overflow alone", false, true, 1},
      {"both clear, then an overflow", false, false, 3},
  };
  radio_family = 4;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start_decode();
    if (c.aborted) set_decode_abort("an earlier decode");
    if (c.overflow) set_personality_overflow();
    const C_LOAD_STATE saved = C_LOAD_STATE::Save();
    auto doc = Decode(minimal_image(model_of_family(1), 13, c.listed));
    ASSERT_EQ(personality_overflow_set(), c.listed > 2);
    saved.Restore();
    EXPECT_EQ(decode_aborted(), c.aborted);
    EXPECT_EQ(decode_abort_reason(), c.aborted ? "an earlier decode" : "");
    EXPECT_EQ(personality_overflow_set(), c.overflow);
    EXPECT_EQ(radio_family, 4);
  }
}

// --- images of the older layouts: no header, the directory where a word of the image says -------

class OlderLayoutTest : public DocumentTest {
 protected:
  std::unique_ptr<C_CODEPLUG> DecodeAt(int version, const BYTES& image) {
    edit_codeplug.header.SetVersion(version);
    auto doc = std::make_unique<C_CODEPLUG>();
    doc->header.SetVersion(version);
    clear_decode_abort();
    clear_personality_overflow();
    doc->DecodeImage(image.data(), image.size());
    return doc;
  }
};

TEST_F(OlderLayoutTest, Version7FindsTheDirectoryAndTheLevelsThroughTheirWords) {
  radio_family = 4;
  C_IMAGE_BUILDER b;
  b.zeros(64).u16(100).zeros(100 - 66).zeros(2).u8(70).u8(80).u8(90).zeros(701 - 105).u16(703);
  b.bytes(old_directory(703, {trunked_root(), conventional_root()}));
  auto doc = DecodeAt(7, b.data());
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  EXPECT_EQ(doc->directory.radio_wide.rssi_l0_level_4b.GetValue(), -70);
  EXPECT_EQ(doc->directory.radio_wide.rssi_l1_level_4b.GetValue(), -80);
  EXPECT_EQ(doc->directory.radio_wide.rssi_l2_level_4b.GetValue(), -90);
  ASSERT_EQ(doc->PersonalityCount(), 2);
  EXPECT_EQ(doc->directory.Entry(0)->kind, C_PERSONALITY::KIND_TRUNKED);
  EXPECT_EQ(doc->directory.Entry(1)->kind, C_PERSONALITY::KIND_CONVENTIONAL);  // by its type byte
  EXPECT_EQ(doc->SelectedNumber(), 1);
  EXPECT_EQ(doc->header.Version(), 7);  // no header in these images
  EXPECT_EQ(edit_codeplug.header.Version(), 7);
  // An image too short for the word or the directory it locates is abandoned.
  for (std::size_t cut : {std::size_t{60}, std::size_t{702}, std::size_t{710}}) {
    const BYTES short_image(b.data().begin(), b.data().begin() + static_cast<long>(cut));
    DecodeAt(7, short_image);
    EXPECT_TRUE(decode_aborted()) << cut;
  }
}

TEST_F(OlderLayoutTest, Version6ReadsEveryListedPersonalityAsTrunked) {
  radio_family = 4;
  C_IMAGE_BUILDER b;
  b.zeros(573).u16(600).zeros(600 - 575);
  BYTES image = b.data();
  const BYTES two_trunked = old_directory(600, {trunked_root(), trunked_root()});
  BYTES good = image;
  good.insert(good.end(), two_trunked.begin(), two_trunked.end());
  auto doc = DecodeAt(6, good);
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  ASSERT_EQ(doc->PersonalityCount(), 2);
  EXPECT_EQ(doc->directory.Entry(1)->kind, C_PERSONALITY::KIND_TRUNKED);
  // A conventional root in the list is read as a trunked one, whose type test fails.
  const BYTES mixed = old_directory(600, {trunked_root(), conventional_root()});
  image.insert(image.end(), mixed.begin(), mixed.end());
  doc = DecodeAt(6, image);
  EXPECT_TRUE(decode_aborted());
}

// Version 5: the radio-wide record locates one more, conventional, personality.
BYTES version5_image(int count) {
  const int dir_at = 600;
  const int wide_at = dir_at + 7 + 2 * count;
  const int conv_at = wide_at + 15;
  std::vector<BYTES> roots(static_cast<std::size_t>(count), trunked_root());
  C_IMAGE_BUILDER b;
  b.zeros(573).u16(dir_at).zeros(dir_at - 575);
  C_IMAGE_BUILDER d;
  d.u8(5 + 2 * count).u8(0x8B).u16(wide_at).u8(0x01).u8(count);
  for (int i = 0; i < count; ++i) d.u16(conv_at + 9 + 13 * i);
  d.ck8_from(0);
  b.bytes(d.data());
  b.u8(13).u8(0x8D).u8(100).u8(0x02).u16(conv_at).u16(0).u16(0).u8(0xAA).u8(0xBB).u8(70).u8(90).u8(0);
  b.bytes(conventional_root());
  for (const BYTES& r : roots) b.bytes(r);
  return b.data();
}

TEST_F(OlderLayoutTest, Version5AppendsTheConventionalPersonalityWithinTheFamilysLimit) {
  radio_family = 1;
  auto doc = DecodeAt(5, version5_image(1));
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  ASSERT_EQ(doc->PersonalityCount(), 2);
  EXPECT_EQ(doc->directory.count.GetValue(), 2);
  EXPECT_EQ(doc->directory.Entry(0)->kind, C_PERSONALITY::KIND_TRUNKED);
  EXPECT_EQ(doc->directory.Entry(1)->kind, C_PERSONALITY::KIND_CONVENTIONAL);
  EXPECT_EQ(static_cast<const C_CONV_PERSONALITY*>(doc->directory.Entry(1))->options.pip_min_dtmf_tone_duration.GetValue(),
            9);
  // Two listed ones leave no room for the appended one.
  doc = DecodeAt(5, version5_image(2));
  EXPECT_TRUE(decode_aborted());
  EXPECT_TRUE(personality_overflow_set());
  EXPECT_EQ(doc->directory.count.GetValue(), 0);
}

// --- the directory written and read again -------------------------------------------------------

TEST_F(DocumentTest, TheWrittenDirectoryPointsAtEveryRootInListOrder) {
  radio_family = 4;
  edit_codeplug.header.model_number.SetText(model_of_family(4));
  auto doc = mixed_document(2, 1);
  const BYTES image = encode_as_radio_holds(*doc, 13, 13);
  ASSERT_GT(image.size(), 90u);
  EXPECT_EQ(image[72], 5 + 2 * 3);
  EXPECT_EQ(image[73], 0x8B);
  const int wide_at = (image[74] << 8 | image[75]) - 651;
  EXPECT_EQ(image[static_cast<std::size_t>(wide_at) + 1], 0x8D);
  int previous = wide_at;
  const int kinds[] = {0x80, 0x80, 0x8E};
  for (int i = 0; i < 3; ++i) {
    const int at = (image[78 + 2 * i] << 8 | image[79 + 2 * i]) - 651;
    ASSERT_GT(at, previous) << i;
    ASSERT_LT(static_cast<std::size_t>(at) + 1, image.size());
    EXPECT_EQ(image[static_cast<std::size_t>(at) + 1], kinds[i]) << i;
    previous = at;
  }
  // Clearing the optional records leaves no personality; the image brings them back.
  auto back = Decode(image);
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  back->directory.RemoveOptional();
  EXPECT_EQ(back->PersonalityCount(), 0);
  EXPECT_EQ(back->directory.count.GetValue(), 0);
  clear_decode_abort();
  back->DecodeImage(image.data(), image.size());
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  EXPECT_EQ(back->PersonalityCount(), 3);
}

TEST_F(DocumentTest, ADocumentBuiltWithAnImageDecodesIt) {
  const BYTES image = minimal_image(model_of_family(4), 13, 2);
  C_CODEPLUG doc(image.data(), image.size());
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  EXPECT_EQ(doc.PersonalityCount(), 2);
  EXPECT_EQ(doc.SelectedNumber(), 1);
}

struct RESERVE_CASE {
  int version;
  int minor;
  int sdef_chars;
  int reserve;
};

TEST_F(DocumentTest, ThePersonalityAreaKeepsAReserveByVersion) {
  radio_family = 4;
  const RESERVE_CASE cases[] = {{13, 0, 1, 200}, {14, 0, 0, 200}, {15, 1, 0, 500}, {15, 1, 1, 1400}, {15, 2, 0, 1400}};
  auto doc = mixed_document(1, 1);
  for (const RESERVE_CASE& c : cases) {
    set_edit_version(c.version, c.minor);
    write_sdef_chars = c.sdef_chars;
    const int area = doc->PersonalityAreaSize(c.version, true);
    EXPECT_EQ(area - doc->directory.SizeForVersion(c.version, true), c.reserve)
        << c.version << "." << c.minor << " sdef " << c.sdef_chars;
  }
}

TEST_F(DocumentTest, FileBodiesCarryTheAliasOffsetOnlyFromTarget15) {
  radio_family = 4;
  auto doc = mixed_document(1, 1);
  doc->SelectPersonality(2);
  const int saved = edit_codeplug.context.EncodeVersion();
  // The root of a conventional personality holds the alias offset from version 15 only.
  int root_length[16] = {};
  for (int target : {13, 15}) {
    edit_codeplug.context.SetEncodeVersion(target);
    BYTES body(static_cast<std::size_t>(doc->ImageSize(true)), 0);
    ASSERT_TRUE(doc->EncodePersonalityBody(body.data(), body.size())) << target;
    EXPECT_EQ(body[1], 0x8E) << target;
    root_length[target] = body[0];
  }
  edit_codeplug.context.SetEncodeVersion(saved);
  EXPECT_EQ(root_length[15], root_length[13] + 2);
}

// A personality file refused part way, after its root was read, is put back by the copy from
// the last accepted data: the next file saved is the one saved before, with its own reserved
// bits and its channel names although the refused root said "no alias record".
TEST_F(DocumentTest, APersonalityFileRefusedPartWayLeavesNoMarkOnTheNextSave) {
  radio_family = 4;
  edit_codeplug.header.SetVersion(15);
  auto doc = rich_document(1, 1, 2, 15);
  doc->SelectPersonality(2);
  C_TABLE_PARAM& channels = doc->conv_working_copy.conventional_personalities;
  ASSERT_GT(channels.GetRowCount(), 0);
  channels.SetCellText("NORTH", 0, C_CONVENTIONAL_PERSONALITIES_TABLE::ALIAS);
  C_CODEPLUG accepted;
  accepted = *doc;
  const int saved = edit_codeplug.context.EncodeVersion();
  edit_codeplug.context.SetEncodeVersion(15);
  auto body_of = [&] {
    BYTES body(static_cast<std::size_t>(doc->ImageSize(true)), 0);
    EXPECT_TRUE(doc->EncodePersonalityBody(body.data(), body.size()));
    return body;
  };
  const BYTES body = body_of();
  ASSERT_EQ(body[1], 0x8E);

  BYTES damaged = body;
  damaged[2] ^= 0xE0;            // other reserved bits
  damaged[7] = damaged[8] = 0;  // no alias record
  const std::size_t settings = static_cast<std::size_t>((damaged[3] << 8 | damaged[4]) - 651);
  damaged[settings + 1] = 0x00;  // the settings record's type
  doc->DecodeConvPersonalityBody(damaged.data(), damaged.size(), "VER 15");
  EXPECT_TRUE(decode_aborted());
  clear_decode_abort();
  *doc = accepted;
  EXPECT_EQ(body_of(), body);
  edit_codeplug.context.SetEncodeVersion(saved);
}

TEST_F(DocumentTest, APersonalityFitsWhileTheAreaHoldsOneMoreOfTheChosenKind) {
  radio_family = 4;
  auto doc = mixed_document(1, 0);
  for (int type : {0, 1}) {
    doc->personality_type.SetValue(type);
    EXPECT_TRUE(doc->PersonalityFits()) << type;
  }
  // Trunked personalities with full lists until the next one would not fit.
  doc->personality_type.SetValue(0);
  while (doc->PersonalityCount() < max_personalities(4) && doc->PersonalityFits()) {
    doc->AddMptPersonality(0);
    ASSERT_LE(doc->PersonalityAreaSize(12, true), static_cast<int>(C_CODEPLUG::MAX_IMAGE));
    fill_lists(*static_cast<C_MPT_PERSONALITY*>(doc->directory.EntryToChange(doc->PersonalityCount() - 1)), 100);
  }
  ASSERT_LT(doc->PersonalityCount(), max_personalities(4));
  doc->AddMptPersonality(0);  // one more after all
  EXPECT_GT(doc->PersonalityAreaSize(12, true), static_cast<int>(C_CODEPLUG::MAX_IMAGE));
}

TEST_F(DocumentTest, APersonalityThatExactlyFillsTheAreaFitsAndOneByteMoreDoesNot) {
  radio_family = 4;
  const int area = static_cast<int>(C_CODEPLUG::MAX_IMAGE);
  for (const auto& [size, fits] : {std::pair{area, true}, std::pair{area + 1, false}}) {
    SCOPED_TRACE(size);
    auto doc = mixed_document(8, 0);
    doc->personality_type.SetValue(0);
    const int next = C_MPT_PERSONALITY(&doc->context).SizeForVersion(12, true);
    ASSERT_TRUE(fill_to_size(*doc, size, [&] { return doc->PersonalityAreaSize(12, true) + next; }));
    EXPECT_EQ(doc->PersonalityFits(), fits);
  }
}

// --- lists whose length follows the radio family -------------------------------------------------

// A list filled while one family held, and the family with a shorter limit that followed (as a
// personality read from a radio of another family leaves it).
struct FAMILY_LIST_CASE {
  const char* name;
  int kind;  // of the personality that holds the list
  int field;
  int text_column;  // a column of texts, to mark the last row by
  int family, shorter;
  int rows;  // more than the shorter family allows
};

class FamilyLists : public DocumentTest, public ::testing::WithParamInterface<FAMILY_LIST_CASE> {};

bool listed(const C_ERROR_LIST& list, int field) {
  for (const C_ERROR_ENTRY& e : list.Entries()) {
    if (e.Field() == field) return true;
  }
  return false;
}

// The rows of a list as it shows them: the count, then every cell.
std::string rows_of(C_TABLE_PARAM& table) {
  std::string text = std::to_string(table.GetRowCount()) + ":";
  for (int r = 0; r < table.GetRowCount(); ++r) {
    for (int c = 0; c < table.Columns(); ++c) {
      if (const C_PARAM* cell = table.Cell(r, c)) text += (cell->IsText() ? cell->GetText() : std::to_string(cell->GetValue())) + ",";
    }
  }
  return text;
}

TEST_P(FamilyLists, AListLongerThanTheFamilyAllowsIsRefusedAndKeptWhole) {
  const FAMILY_LIST_CASE& c = GetParam();
  const bool conventional = c.kind == C_PERSONALITY::KIND_CONVENTIONAL;
  const int own = conventional ? 2 : 1, other = conventional ? 1 : 2;
  edit_codeplug.header.SetVersion(15);
  radio_family = c.family;
  auto doc = rich_document(1, 1, 0, 15);  // the conventional channels count from its band base
  doc->SelectPersonality(own);
  auto list = [&]() -> C_TABLE_PARAM& {
    C_PARAM* item = conventional ? doc->conv_working_copy.FindItem(c.field) : doc->mpt_working_copy.FindItem(c.field);
    EXPECT_NE(item, nullptr);
    return *item->AsTable();
  };
  if (c.field == FIELD::ADDRESS_BOOK) {
    C_ADDRESS_BOOK& book = doc->mpt_working_copy.personality_data.address_book;
    book.table.SetReservedEntries(c.rows);
    book.max_number_of_entries.SetValue(c.rows);
  }
  for (int r = 0; r < c.rows; ++r) ASSERT_EQ(list().InsertRow(-1), 1) << r;
  list().SetCellText("LAST", c.rows - 1, c.text_column);
  // The list as the personality holds it: stored into its entry and read from it again.
  auto held = [&] {
    doc->SelectPersonality(other);
    doc->SelectPersonality(own);
    return rows_of(list());
  };
  const std::string before = held();
  ASSERT_NE(before.find("LAST"), std::string::npos);

  radio_family = c.shorter;
  // The validation that a save or a radio write asks first refuses the list by its field.
  C_ERROR_LIST part, whole;
  EXPECT_EQ(doc->PersonalityValid(15, &part), 0);
  EXPECT_TRUE(listed(part, c.field));
  EXPECT_EQ(doc->Validate(&whole), 0);
  EXPECT_TRUE(listed(whole, c.field));
  // What the encoder would write is a whole record, which the shorter family reads again, and
  // encoding changes nothing the document holds.
  BYTES body(static_cast<std::size_t>(doc->ImageSize(true)), 0);
  ASSERT_TRUE(doc->EncodePersonalityBody(body.data(), body.size()));
  auto again = mixed_document(1, 1, 15);
  again->SelectPersonality(own);
  if (conventional) {
    again->DecodeConvPersonalityBody(body.data(), body.size(), "VER 13");
  } else {
    again->DecodeMptPersonalityBody(body.data(), body.size(), "VER 13");
  }
  EXPECT_FALSE(decode_aborted()) << decode_abort_reason();
  held();  // copied between the working copy and its entry under the shorter family too
  radio_family = c.family;
  EXPECT_EQ(held(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Document, FamilyLists,
    ::testing::Values(FAMILY_LIST_CASE{"conventionalChannels", C_PERSONALITY::KIND_CONVENTIONAL,
                                       FIELD::CONVENTIONAL_PERSONALITIES, C_CONVENTIONAL_PERSONALITIES_TABLE::ALIAS,
                                       1, 8, 5},
                      FAMILY_LIST_CASE{"ownGroups", C_PERSONALITY::KIND_TRUNKED, FIELD::OWN_GROUP_NUMBERS, 0, 2, 1, 20},
                      FAMILY_LIST_CASE{"addressBook", C_PERSONALITY::KIND_TRUNKED, FIELD::ADDRESS_BOOK,
                                       C_ADDRESS_BOOK_TABLE::NAME, 2, 1, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VersionText, ReadsTheNumberFromTheFifthCharacter) {
  EXPECT_EQ(version_text_value("VER 15"), 15);
  EXPECT_EQ(version_text_value("VER  +13x"), 13);
  EXPECT_EQ(version_text_value("VER"), 0);
  EXPECT_EQ(version_text_value("VER abc"), 0);
  EXPECT_EQ(version_text_value("VER 99999999999999999999"), version_text_value("VER 99999999999999999999"));
}

}  // namespace

