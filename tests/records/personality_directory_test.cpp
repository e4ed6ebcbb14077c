// The personality directory on its own: what it writes at each version for what it sizes, which
// record stands at its radio-wide offset, and what its validation and field lookup reach.
#include <gtest/gtest.h>

#include <memory>

#include "params/error_list.h"
#include "records/codeplug.h"
#include "records/personality_directory.h"
#include "records/radio_family.h"
#include "services/field_numbers.h"
#include "support/codeplug_state.h"
#include "support/document_builder.h"

namespace {

class PersonalityDirectoryTest : public CodeplugStateTest {
 protected:
  void SetUp() override {
    radio_family = 4;
    edit_codeplug.header.model_number.SetText(model_of_family(4));
  }
};

// Below version 2 the radio-wide offset leads to record 0x81 alone, in the image that is read and
// in the one that is written; from version 2 to record 0x8D. Either way the directory writes
// exactly the bytes it sizes, with the personalities behind the radio-wide tree.
TEST_F(PersonalityDirectoryTest, WritesTheRadioWideRecordOfTheVersionInTheBytesItSizes) {
  constexpr int PERSONALITIES = 3;
  constexpr std::size_t WIDE_AT = C_PERSONALITY_DIRECTORY::TABLE_AT + 2 * PERSONALITIES + 1;
  // Record 0x81 is written in its long form (a two-byte length); 0x8D in the short form.
  struct CASE {
    int version;
    std::size_t type_at;
    int type;
  };
  for (const CASE c : {CASE{0, 2, C_BLOCK_81::TYPE}, CASE{1, 2, C_BLOCK_81::TYPE}, CASE{2, 1, C_RADIO_WIDE_DATA::TYPE},
                       CASE{7, 1, C_RADIO_WIDE_DATA::TYPE}, CASE{13, 1, C_RADIO_WIDE_DATA::TYPE},
                       CASE{15, 1, C_RADIO_WIDE_DATA::TYPE}}) {
    const int version = c.version;
    edit_codeplug.header.SetVersion(version);
    auto doc = mixed_document(2, 1, version);
    doc->StoreCurrentIntoEntry();
    doc->context.SetEncodeVersion(version);
    C_PERSONALITY_DIRECTORY& directory = doc->directory;
    directory.AddOptional();
    const int size = directory.SizeForVersion(version, true);
    BYTES image(static_cast<std::size_t>(size) + 16, 0xEE);
    C_CURSOR cursor(image.data(), image.size());
    clear_encode_overflow();
    directory.EncodeForVersion(cursor, version);
    EXPECT_FALSE(encode_overflowed()) << version;
    EXPECT_EQ(cursor.Position(), static_cast<std::size_t>(size)) << version;
    EXPECT_EQ(image[1], C_PERSONALITY_DIRECTORY::TYPE) << version;
    EXPECT_EQ(image[WIDE_AT + c.type_at], c.type) << version;
    EXPECT_EQ(image[static_cast<std::size_t>(size)], 0xEE) << version;
  }
}

// The offset table holds the places that the next write fills in: validation leaves it out, even
// with an offset no image can hold.
TEST_F(PersonalityDirectoryTest, ValidationLeavesTheOffsetTableOut) {
  auto doc = mixed_document(2, 0);
  doc->directory.offsets.SetCellValue(0x10000, 1, 0);
  C_ERROR_LIST errors;
  doc->directory.Validate(false, &errors);
  for (const C_ERROR_ENTRY& entry : errors.Entries()) EXPECT_NE(entry.Field(), FIELD::MPTCONVENTIONAL_PERSONALITY);
}

// A field lookup on the directory reaches its offset table and, through the radio-wide offset,
// the radio-wide tree.
TEST_F(PersonalityDirectoryTest, FindsTheOffsetTableAndTheRadioWideItems) {
  auto doc = mixed_document(1, 0);
  C_PERSONALITY_DIRECTORY& directory = doc->directory;
  EXPECT_EQ(directory.FindItem(FIELD::MPTCONVENTIONAL_PERSONALITY), &directory.offsets);
  EXPECT_EQ(directory.FindItem(FIELD::TALK_AROUND), &directory.radio_wide.talk_around);
  EXPECT_EQ(directory.FindItem(FIELD::RSSI_L1_LEVEL_4B), &directory.radio_wide.rssi_l1_level_4b);
}

}  // namespace
