// The radio header: its 70- and 72-byte layouts, the version rule of its writer, the radio
// family taken from its model number, its checksum, size and copy.

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "records/codeplug.h"
#include "records/model_table.h"
#include "records/radio_family.h"
#include "records/radio_header.h"
#include "records/version_gates.h"
#include "support/codeplug_state.h"
#include "support/image_builder.h"
#include "support/scripted_presenter.h"

namespace {

// Copies the characters without a terminator, so a shorter text leaves the zeros the image was
// filled with. Nothing checks the room: the caller keeps the text inside its field. The longest
// model used here has 16 characters and fills bytes 14 to 29, ending just before the version byte
// at 30.
void put_text(BYTES& image, std::size_t at, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) image[at + i] = static_cast<std::uint8_t>(text[i]);
}

// Runs ckh over the bytes before `end`, so passing the index of the checksum byte leaves that byte
// out of its own sum.
std::uint8_t header_checksum(const BYTES& image, std::size_t end) {
  return ckh(BYTES(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(end)));
}

// A header laid out from the byte table: version byte and minor as given; 70 bytes below
// version 13, 72 from 13.
BYTES header_bytes(std::uint8_t version_byte, std::uint8_t minor, const std::string& model = "QRUC063N19") {
  // The version byte holds the version less 11: byte 1 means version 12 and gives 70 bytes, byte 2
  // means version 13 and gives 72.
  const bool wide = version_byte + 11 >= 13;
  BYTES image(wide ? 72 : 70, 0);
  image[0] = 0x01;
  image[1] = 0x02;
  image[2] = 0x03;
  image[3] = 0x04;
  put_text(image, 4, "SN12345678");
  put_text(image, 14, model);
  image[30] = version_byte;
  image[31] = minor;
  image[32] = 0x01;
  put_text(image, 33, "ABCDEFGH");
  put_text(image, 41, "WXYZ");
  // The two bytes make 0x1F7C, which is 8060; 8060 times 50000 gives the 403000000 the decode test
  // expects.
  image[45] = 0x1F;  // band base 8060: 403 MHz
  image[46] = 0x7C;
  put_text(image, 47, "INFO567890");
  image[57] = 0x0A;
  image[58] = 0x0B;
  image[59] = 0x0C;
  image[60] = 0x0D;
  image[61] = 0x0E;
  image[62] = 0x0F;
  image[63] = 0x10;
  // Rising, distinct values from here on make a swapped or skipped byte show up as a wrong field
  // value.
  image[64] = 0x11;
  image[65] = 0x9B;  // 9 in bits 7-4, 2 in bits 3-2, 3 in bits 1-0
  image[66] = 0x13;
  image[67] = 0x14;
  image[68] = 0x15;
  // Bytes 69 and 70 are data only in the wide layout; in the 70-byte one, byte 69 is already the
  // checksum.
  if (wide) {
    image[69] = 0x16;
    image[70] = 0x17;
  }
  // This must stay the last write, since the sum covers the bytes before it: 71 of them in the
  // wide layout, 69 in the other. A test that changes a byte afterwards gets a header with a wrong
  // checksum.
  image.back() = header_checksum(image, image.size() - 1);
  return image;
}

// Fixture for the header tests. It gives the model number field a known prompt, because the
// message for an unknown model ends with that prompt, and it holds a presenter so that tests can
// also assert that no message was shown.
class RadioHeader : public CodeplugStateTest {
 protected:
  RadioHeader() : model_prompt_(FIELD::MODEL_NUMBER_IDENTIFIER) { model_prompt_->prompt = "Model"; }
  C_FIELD_INFO_GUARD model_prompt_;
  C_SCRIPTED_PRESENTER presenter_;
};

TEST_F(RadioHeader, DecodesTheVersionThirteenLayout) {
  // Starts from a family other than the expected one, so the 4 checked below can only come from
  // decoding the model number.
  radio_family = 1;
  const BYTES image = header_bytes(2, 7);
  CODEPLUG_CONTEXT context;
  C_RADIO_HEADER header(&context);
  context.header = &header;
  C_CURSOR cursor(image.data(), image.size());
  header.Decode(cursor);
  EXPECT_FALSE(decode_aborted());
  EXPECT_EQ(cursor.Position(), 72u);
  EXPECT_EQ(header.word1.GetValue(), 0x0102);
  EXPECT_EQ(header.word2.GetValue(), 0x0304);
  EXPECT_EQ(header.serial_number.GetText(), "SN12345678");
  EXPECT_EQ(header.ModelNumber(), "QRUC063N19");
  // The image holds 2 in byte 30, and 2 + 11 is 13.
  EXPECT_EQ(header.Version(), 13);
  EXPECT_EQ(header.MinorVersion(), 7);
  EXPECT_EQ(header.text_capability.GetValue(), 1);
  EXPECT_EQ(header.text8.GetText(), "ABCDEFGH");
  EXPECT_EQ(header.text4.GetText(), "WXYZ");
  EXPECT_EQ(header.BandBaseFrequency(), 403000000);
  EXPECT_EQ(header.info_text.GetText(), "INFO567890");
  EXPECT_EQ(header.word12.GetValue(), 0x0A0B);
  EXPECT_EQ(header.byte13.GetValue(), 0x0C);
  EXPECT_EQ(header.word14.GetValue(), 0x0D0E);
  EXPECT_EQ(header.word15.GetValue(), 0x0F10);
  EXPECT_EQ(header.ident1.GetValue(), 0x11);
  // Byte 65 is 0x9B, binary 1001 10 11, and is split over three fields: 9 here, then 2 in two_bits
  // and 3 in ident3_high.
  EXPECT_EQ(header.ident2.GetValue(), 9);
  EXPECT_EQ(header.two_bits.GetValue(), 2);
  EXPECT_EQ(header.ident3_high.GetValue(), 3);
  EXPECT_EQ(header.ident3_low.GetValue(), 0x1314);
  EXPECT_EQ(header.byte21.GetValue(), 0x15);
  EXPECT_EQ(header.byte22.GetValue(), 0x16);
  EXPECT_EQ(header.byte23.GetValue(), 0x17);
  EXPECT_EQ(radio_family, 4);
  C_ERROR_LIST list;
  EXPECT_EQ(header.Validate(true, &list), 1);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(header.Check(true), 1);
  EXPECT_TRUE(presenter_.shown.empty());
  // Size(false) leaves out the single checksum byte; Size(true) counts it and equals the cursor
  // position after the decode.
  EXPECT_EQ(header.Size(false), 71);
  EXPECT_EQ(header.Size(true), 72);
}

TEST_F(RadioHeader, VersionTwelveIsSeventyBytesAndLeavesTheLateBytes) {
  const BYTES image = header_bytes(1, 0);
  C_RADIO_HEADER header(nullptr);
  // These two values differ from zero and from the bytes the builder uses, so finding them
  // unchanged after the decode shows that a version 12 header does not touch the late fields.
  header.byte22.SetValue(0xAA);
  header.byte23.SetValue(0xBB);
  C_CURSOR cursor(image.data(), image.size());
  header.Decode(cursor);
  EXPECT_FALSE(decode_aborted());
  EXPECT_EQ(cursor.Position(), 70u);
  EXPECT_EQ(header.Version(), 12);
  EXPECT_EQ(header.byte22.GetValue(), 0xAA);
  EXPECT_EQ(header.byte23.GetValue(), 0xBB);
  EXPECT_TRUE(header.checksum.Check(false));
  EXPECT_EQ(header.Size(false), 69);
  EXPECT_EQ(header.Size(true), 70);
  EXPECT_EQ(header.Validate(false, nullptr), 1);
}

TEST_F(RadioHeader, EncodeWritesTheHeldValuesInSeventyTwoBytes) {
  const BYTES expected = header_bytes(2, 7);
  C_RADIO_HEADER header(nullptr);
  header.word1.SetValue(0x0102);
  header.word2.SetValue(0x0304);
  header.serial_number.SetText("SN12345678");
  header.model_number.SetText("QRUC063N19");
  // The field takes the real version; the encoder has to store 13 - 11 = 2 to match the expected
  // image.
  header.SetVersion(13);
  header.minor_version.SetValue(7);
  header.text_capability.SetValue(1);
  header.text8.SetText("ABCDEFGH");
  header.text4.SetText("WXYZ");
  header.band_base.SetValue(8060);
  header.info_text.SetText("INFO567890");
  header.word12.SetValue(0x0A0B);
  header.byte13.SetValue(0x0C);
  header.word14.SetValue(0x0D0E);
  header.word15.SetValue(0x0F10);
  header.ident1.SetValue(0x11);
  header.ident2.SetValue(9);
  header.two_bits.SetValue(2);
  header.ident3_high.SetValue(3);
  header.ident3_low.SetValue(0x1314);
  header.byte21.SetValue(0x15);
  header.byte22.SetValue(0x16);
  header.byte23.SetValue(0x17);
  // The buffer is larger than the record, so the cursor position shows how much was written; the
  // tail is cut off before the comparison.
  BYTES image(80, 0);
  C_CURSOR cursor(image.data(), image.size());
  header.Encode(cursor);
  EXPECT_EQ(cursor.Position(), 72u);
  image.resize(72);
  EXPECT_EQ(image, expected);
  // Encoding also updates the held checksum field, which here never came from a decode.
  EXPECT_TRUE(header.checksum.Check(false));
}

TEST_F(RadioHeader, EncodeForVersionWritesFifteenSixteenBelowFifteenTwo) {
  struct CASE {
    int version, minor, sdef;
    std::uint8_t written_version, written_minor;
    int held_version, held_minor;
  };
  const CASE cases[] = {
      {13, 0, 0, 4, 16, 13, 0}, {13, 0, 1, 4, 16, 15, 16}, {15, 1, 0, 4, 16, 15, 1},
      {15, 2, 0, 4, 2, 15, 2},  {15, 2, 1, 4, 2, 15, 2},   {16, 0, 0, 5, 0, 16, 0},
      {12, 3, 0, 4, 16, 12, 3},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << "." << c.minor << " sdef " << c.sdef);
    C_RADIO_HEADER& header = edit_codeplug.header;  // the version gates read edit_codeplug
    set_edit_version(c.version, c.minor);
    header.byte22.SetValue(0x16);
    header.byte23.SetValue(0x17);
    write_sdef_chars = c.sdef;
    // The 0xEE fill lets the check of byte 72 prove that nothing is written behind the checksum.
    BYTES image(80, 0xEE);
    C_CURSOR cursor(image.data(), image.size());
    // The target is 13 in each case, so even the held version 12.3 is written in the 72-byte
    // layout with both late bytes.
    header.EncodeForVersion(cursor, 13);
    EXPECT_EQ(cursor.Position(), 72u);
    EXPECT_EQ(image[30], c.written_version);
    EXPECT_EQ(image[31], c.written_minor);
    EXPECT_EQ(image[69], 0x16);
    EXPECT_EQ(image[70], 0x17);
    EXPECT_EQ(image[71], header_checksum(image, 71));
    EXPECT_EQ(image[72], 0xEE);
    EXPECT_EQ(header.Version(), c.held_version);
    EXPECT_EQ(header.MinorVersion(), c.held_minor);
  }
}

TEST_F(RadioHeader, TheModelNumberSelectsTheRadioFamily) {
  struct CASE {
    std::string model;
    int family;  // -1: unchanged
  };
  // QRL0000N00 is a known model whose family is 0, which is not the same as an unknown model: it
  // sets the family and shows no message. The 16-character entry fills the whole model field.
  const CASE cases[] = {
      {"QRUC063N19", 4}, {"QRL0000N00", 0}, {"QRLD078N64", 8}, {"QRUG093N19ABCDEF", 64},
      {"NOTAMODEL1", -1}, {"", -1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.model);
    C_SCRIPTED_PRESENTER presenter;
    // No listed model selects 32, so this value surviving means that the decode left the family
    // alone.
    radio_family = 32;
    const BYTES image = header_bytes(2, 0, c.model);
    C_RADIO_HEADER header(nullptr);
    C_CURSOR cursor(image.data(), image.size());
    header.Decode(cursor);
    // An unknown model does not stop the decode: the whole header is still read, and the problem
    // is reported by the message, Validate and Check.
    EXPECT_FALSE(decode_aborted());
    EXPECT_EQ(cursor.Position(), 72u);
    EXPECT_EQ(radio_family, c.family < 0 ? 32 : c.family);
    if (c.family < 0) {
      ASSERT_EQ(presenter.shown.size(), 1u);
      EXPECT_EQ(presenter.shown[0].text, "M27 Model");
      C_ERROR_LIST list;
      EXPECT_EQ(header.Validate(true, &list), 0);
      ASSERT_EQ(list.Count(), 1);
      EXPECT_EQ(list.Entries()[0].Field(), FIELD::MODEL_NUMBER_IDENTIFIER);
      EXPECT_EQ(header.Check(true), 0);
    } else {
      EXPECT_TRUE(presenter.shown.empty());
    }
  }
}

TEST_F(RadioHeader, AWrongChecksumDecodesButFailsValidationAndCheck) {
  BYTES image = header_bytes(2, 0);
  // Flipping the whole byte guarantees a checksum different from the right one.
  image[71] ^= 0xFF;
  C_RADIO_HEADER header(nullptr);
  C_CURSOR cursor(image.data(), image.size());
  header.Decode(cursor);
  EXPECT_FALSE(decode_aborted());
  EXPECT_EQ(header.byte23.GetValue(), 0x17);
  EXPECT_EQ(header.Validate(true, nullptr), 0);
  EXPECT_EQ(header.Check(true), 0);
  // A bad checksum is reported through the return values only, unlike an unknown model, which also
  // shows a message.
  EXPECT_TRUE(presenter_.shown.empty());
}

TEST_F(RadioHeader, EveryTruncationFailsCleanly) {
  for (std::uint8_t version_byte : {1, 2}) {
    const BYTES whole = header_bytes(version_byte, 0);
    // The range includes the full length, the one case that must succeed. Length 70 is therefore
    // complete for version byte 1 but two bytes short for version byte 2.
    for (std::size_t length = 0; length <= whole.size(); ++length) {
      SCOPED_TRACE(testing::Message() << "version byte " << int{version_byte} << " length " << length);
      // The abort state outlives a single decode, and a decode begun while it is set reads
      // nothing, so the previous round's failure has to be cleared first.
      clear_decode_abort();
      // The copy holds exactly the bytes under test, so a read past the cut would leave the buffer
      // instead of finding the rest of the header.
      const BYTES held(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
      C_RADIO_HEADER header(nullptr);
      C_CURSOR cursor(held.data(), held.size());
      header.Decode(cursor);
      EXPECT_EQ(decode_aborted(), length < whole.size());
    }
  }
}

TEST_F(RadioHeader, ADecodeAfterAnAbortReadsNothing) {
  const BYTES image = header_bytes(2, 0);
  C_RADIO_HEADER header(nullptr);
  // The image's model would select family 4, so a remaining 2 shows that the model was never
  // looked up.
  radio_family = 2;
  set_decode_abort();
  C_CURSOR cursor(image.data(), image.size());
  header.Decode(cursor);
  EXPECT_EQ(cursor.Position(), 0u);
  EXPECT_EQ(header.ModelNumber(), "");
  EXPECT_EQ(radio_family, 2);
}

TEST_F(RadioHeader, DecodingConstructorAndCopy) {
  const BYTES image = header_bytes(2, 9);
  C_CURSOR cursor(image.data(), image.size());
  const C_RADIO_HEADER source(nullptr, cursor);
  EXPECT_EQ(source.ModelNumber(), "QRUC063N19");

  C_RADIO_HEADER copy(nullptr);
  copy_record(copy, source);
  EXPECT_EQ(copy.ModelNumber(), "QRUC063N19");
  EXPECT_EQ(copy.Version(), 13);
  EXPECT_EQ(copy.MinorVersion(), 9);
  EXPECT_EQ(copy.serial_number.GetText(), "SN12345678");
  EXPECT_EQ(copy.ident3_low.GetValue(), 0x1314);
  EXPECT_EQ(copy.byte23.GetValue(), 0x17);
  // The stored checksum byte travels with the copy, which lets the copy validate without being
  // encoded first.
  EXPECT_EQ(copy.checksum.Stored(), image[71]);
  EXPECT_EQ(copy.Validate(false, nullptr), 1);

  // The two late bytes are copied only from a header of version 13 or later.
  const BYTES old = header_bytes(1, 0);
  C_CURSOR old_cursor(old.data(), old.size());
  C_RADIO_HEADER twelve(nullptr, old_cursor);
  // 0x55 differs from the 0x16 that `copy` still holds from the first copy, so the check below
  // tells a kept byte from a copied one.
  twelve.byte22.SetValue(0x55);
  copy_record(copy, twelve);
  EXPECT_EQ(copy.Version(), 12);
  EXPECT_EQ(copy.byte22.GetValue(), 0x16);
}

TEST_F(RadioHeader, VersionGates) {
  struct CASE {
    int version, minor;
    bool ge15, ge15_2;
  };
  // The minor version counts only within version 15: 14.9 fails both gates in spite of its high
  // minor, and 16.0 passes both with minor 0.
  const CASE cases[] = {{13, 5, false, false}, {14, 9, false, false}, {15, 0, true, false},
                        {15, 1, true, false},  {15, 2, true, true},   {16, 0, true, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << "." << c.minor);
    set_edit_version(c.version, c.minor);
    EXPECT_EQ(codeplug_version_ge_15(), c.ge15);
    EXPECT_EQ(codeplug_version_ge_15_2(), c.ge15_2);
    EXPECT_EQ(version_ge_15_2(c.version, c.minor), c.ge15_2);
    EXPECT_EQ(edit_codeplug.context.Version(), c.version);
    EXPECT_EQ(edit_codeplug.context.MinorVersion(), c.minor);
  }
}

TEST_F(RadioHeader, TheFamilyBoundsThePersonalities) {
  // The limit goes by the exact family value, not by its bits: 3 yields 0 although 1 and 2 both
  // have limits. Unlisted values such as 0 and 128 yield 0 too.
  const int limits[][2] = {{1, 2}, {8, 2}, {2, 4}, {16, 4}, {4, 60}, {32, 60}, {64, 60}, {0, 0}, {3, 0}, {128, 0}};
  for (const auto& l : limits) EXPECT_EQ(max_personalities(l[0]), l[1]) << "family " << l[0];
  C_RADIO_FAMILY::SetFromModel(model_info_find("QRHE082N46"));
  EXPECT_EQ(C_RADIO_FAMILY::Get(), 16);
  // Setting the family from no_model_info resets it to 0, whereas decoding an unknown model number
  // leaves the family unchanged.
  C_RADIO_FAMILY::SetFromModel(no_model_info);
  EXPECT_EQ(radio_family, 0);
}

}  // namespace
