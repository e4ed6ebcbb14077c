// The document: whole images through the personality directory, the personality list, copies
// between documents, and damaged images.
#include <gtest/gtest.h>

#include <memory>

#include "records/codeplug.h"
#include "records/radio_family.h"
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

struct DIRECTORY_CASE {
  const char* name;
  int family;
  int listed;
  int count;  // the count byte
  bool aborted;
  bool overflow;
};

class DirectoryCases : public DocumentTest, public ::testing::WithParamInterface<DIRECTORY_CASE> {};

TEST_P(DirectoryCases, CountsAgainstTheFamilysLimit) {
  const DIRECTORY_CASE& c = GetParam();
  const BYTES image = minimal_image(model_of_family(c.family), 13, c.listed, c.count);
  auto doc = Decode(image);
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
                                           DIRECTORY_CASE{"a model of no family", 0, 1, 1, true, false}));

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

TEST(VersionText, ReadsTheNumberFromTheFifthCharacter) {
  EXPECT_EQ(version_text_value("VER 15"), 15);
  EXPECT_EQ(version_text_value("VER  +13x"), 13);
  EXPECT_EQ(version_text_value("VER"), 0);
  EXPECT_EQ(version_text_value("VER abc"), 0);
  EXPECT_EQ(version_text_value("VER 99999999999999999999"), version_text_value("VER 99999999999999999999"));
}

}  // namespace
