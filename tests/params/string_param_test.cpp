// Text items: character classes, the double-byte rule, fixed-width coding, widths and copies,
// and the model number test.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "params/status.h"
#include "params/string_param.h"
#include "records/codeplug.h"
#include "support/codeplug_state.h"
#include "support/scripted_presenter.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

class StringParam : public CodeplugStateTest {};
class CharacterClass : public CodeplugStateTest {};
class DoubleByteRule : public CodeplugStateTest {};
class ModelStringParam : public CodeplugStateTest {};

// Builds a fresh item for each call, without an owner or a field, so nothing carries over between
// texts. Reporting is off, and the result is the bare status number that the tables below list.
int test_text(int char_class, const std::string& text) {
  C_FIXED_STRING_PARAM item(nullptr, NO_FIELD, 40, char_class);
  return item.TestText(text, false);
}

TEST_F(CharacterClass, SingleByteTextsByClass) {
  set_edit_version(13, 0);
  struct CASE {
    int char_class;
    std::string text;
    int status;
  };
  // The empty text passes class 0 and class 7 because there is no character to refuse, although
  // class 7 refuses "A". Byte 0x7F separates the classes: 0, 5 and 6 take it, 3 does not. A tab
  // passes only in class 6, which also takes 0x01 and 0x1F.
  const CASE cases[] = {
      {0, "Any text ~!@", 1},     {0, "\x7F", 1},         {0, "\t", 0},          {0, "", 1},
      {1, "0123456789", 1},       {1, "12A", 0},          {1, "1 2", 0},         {2, "0 9#*", 1},
      {2, "12-3", 0},             {2, "a", 0},            {3, "Ab 9#*zZ", 1},    {3, "a.b", 0},
      {3, "\x7F", 0},             {4, "AZ09#*", 1},       {4, "A B", 0},         {4, "a", 0},
      {5, "any ~", 1},            {5, "\x7F", 1},         {5, "\t", 0},          {6, "tab\there\x01\x1F", 1},
      {6, "\x7F", 1},             {7, "A", 0},            {7, "", 1},            {9, "0", 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.char_class << " text \"" << c.text << "\"");
    EXPECT_EQ(test_text(c.char_class, c.text), c.status);
  }
}

TEST_F(CharacterClass, HighBytesWithoutTheRuleAreABadLanguage) {
  set_edit_version(15, 1, 1);  // 15.1: below the rule's version
  // The text opens with '0', which each of these classes accepts, so the high byte 0xB0 is the
  // first character that can be refused and its status is the one returned.
  for (int char_class = 0; char_class <= 6; ++char_class) {
    SCOPED_TRACE(char_class);
    EXPECT_EQ(test_text(char_class, "0\xB0\xA1"), STATUS_BAD_LANGUAGE);
  }
  // The version is now high enough, so only the capability of 0 keeps the rule off.
  set_edit_version(15, 2, 0);  // no text capability
  EXPECT_EQ(test_text(5, "\xB0\xA1"), STATUS_BAD_LANGUAGE);
}

TEST_F(CharacterClass, TheFirstRefusedCharacterDecides) {
  set_edit_version(13, 0);
  EXPECT_EQ(test_text(1, "A\xB0"), STATUS_OUT_OF_RANGE);
  // The literal is split because a hex escape takes every hex digit that follows it: "\xB0A" would
  // be read as one escape, not as 0xB0 and the letter A.
  EXPECT_EQ(test_text(1, "\xB0" "A"), STATUS_BAD_LANGUAGE);
}

TEST_F(DoubleByteRule, NeedsVersionFifteenTwoAndTextCapability) {
  struct CASE {
    int version, minor, capability;
    bool on;
  };
  // The major number decides before the minor: 16.0 turns the rule on although its minor is below
  // 2, and 13.9 leaves it off. The minor is compared as a whole number, so 15.16 counts as later
  // than 15.2.
  const CASE cases[] = {{13, 9, 1, false}, {15, 1, 1, false}, {15, 2, 0, false},
                        {15, 2, 1, true},  {16, 0, 5, true},  {15, 16, 1, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << "." << c.minor << " capability " << c.capability);
    set_edit_version(c.version, c.minor, c.capability);
    EXPECT_EQ(double_byte_rule_on(), c.on);
  }
}

TEST_F(DoubleByteRule, ReadsEditCodeplugWhateverDocumentHoldsTheItem) {
  set_edit_version(15, 2, 1);
  // Version 13 would turn the rule off if the item asked its own document. The text is still
  // valid, so the version set by set_edit_version decides.
  reference_codeplug.header.SetVersion(13);
  C_FIXED_STRING_PARAM item(&reference_codeplug.context, NO_FIELD, 20, CHAR_CLASS::DOUBLE_BYTE);
  EXPECT_EQ(item.TestText("\xB0\xA1", false), STATUS_VALID);
}

TEST_F(DoubleByteRule, CountsChineseAgainstTheDisplayLimit) {
  set_edit_version(15, 2, 1);
  const std::string chinese = "\xD6\xD0";  // one double-byte character
  auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  struct CASE {
    int char_class;
    std::string text;
    int status;
  };
  // The limit is not a plain byte count. Four Chinese characters and six letters, 14 bytes, pass,
  // while five and one letter, 11 bytes, give status 11. Three leave room for 14 letters, 20 bytes
  // in all. The order of letters and Chinese makes no difference. Classes 0 and 6 refuse Chinese
  // with 0 even while the rule is on.
  const CASE cases[] = {
      {5, repeat(chinese, 5), 1},
      {5, repeat(chinese, 5) + "A", 11},
      {5, "A" + repeat(chinese, 5), 11},
      {5, repeat(chinese, 4) + "abcdef", 1},
      {5, repeat(chinese, 4) + "abcdefg", 11},
      {5, "abcdefg" + repeat(chinese, 4), 11},
      {5, repeat(chinese, 6), 11},
      {5, repeat(chinese, 3) + "abcdefghijklmn", 1},
      {5, "plain ascii", 1},
      {0, chinese, 0},
      {6, chinese, 0},
      {5, chinese + "\t", 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.char_class << " length " << c.text.size());
    EXPECT_EQ(test_text(c.char_class, c.text), c.status);
  }
  // Six characters stop at the eleventh high byte.
  test_text(5, repeat(chinese, 6));
  // The counter holds bytes, not characters: six characters are 12 high bytes, and the test stops
  // at the first one beyond ten. Both counters keep the values of the latest call, so they must be
  // read before another text is tested.
  EXPECT_EQ(double_byte_count, 11);
  EXPECT_EQ(single_byte_count, 0);
}

TEST_F(StringParam, SetTextCutsToTheWidthAndPadsWithZeros) {
  C_FIXED_STRING_PARAM item(nullptr, NO_FIELD, 6, 0);
  item.SetText("ABCDEFGH");
  EXPECT_EQ(item.GetText(), "ABCDEF");
  // Two bytes more than the width, filled with 0xEE, show that nothing is written behind the sixth
  // byte.
  BYTES out(8, 0xEE);
  C_CURSOR cursor(out.data(), out.size());
  item.Encode(cursor);
  EXPECT_EQ(cursor.Position(), 6u);
  EXPECT_EQ(out, (BYTES{'A', 'B', 'C', 'D', 'E', 'F', 0xEE, 0xEE}));

  item.SetText("XY");
  C_CURSOR again(out.data(), out.size());
  item.Encode(again);
  // The zeros replace the C, D, E and F of the previous text, so a shorter text leaves no rest of
  // the longer one in the image.
  EXPECT_EQ(out, (BYTES{'X', 'Y', 0, 0, 0, 0, 0xEE, 0xEE}));
  EXPECT_EQ(item.GetImageSize(false), 6);
}

TEST_F(StringParam, DecodedBytesBehindTheTerminatorSurvive) {
  C_FIXED_STRING_PARAM item(nullptr, NO_FIELD, 3, 0);
  // The 0x42 behind the zero is invisible to GetText but must come back on encoding, or an
  // unedited image would change. The fourth byte lies outside the width of 3 and is not consumed.
  const BYTES image = {0x41, 0x00, 0x42, 0x43};
  C_CURSOR in(image.data(), image.size());
  item.Decode(in);
  EXPECT_EQ(in.Position(), 3u);
  EXPECT_EQ(item.GetText(), "A");
  BYTES out(3, 0xEE);
  C_CURSOR cursor(out.data(), out.size());
  item.Encode(cursor);
  EXPECT_EQ(out, (BYTES{0x41, 0x00, 0x42}));
}

TEST_F(StringParam, AFullWidthDecodeIsTerminated) {
  C_FIXED_STRING_PARAM item(nullptr, NO_FIELD, 4, 0);
  // All four bytes are text and none is a zero, so the end must come from the item. The Q behind
  // them would show a decode that read too far.
  const BYTES image = {'W', 'X', 'Y', 'Z', 'Q'};
  C_CURSOR in(image.data(), image.size());
  item.Decode(in);
  EXPECT_EQ(item.GetText(), "WXYZ");
}

TEST_F(StringParam, ATruncatedTextAbandonsTheDecode) {
  C_FIXED_STRING_PARAM item(nullptr, NO_FIELD, 4, 0);
  item.SetText("keep");
  // Three bytes cannot fill a width of 4. The decode takes all or nothing: the cursor stays at 0
  // and the old text is kept.
  const BYTES image = {'a', 'b', 'c'};
  C_CURSOR in(image.data(), image.size());
  item.Decode(in);
  EXPECT_TRUE(decode_aborted());
  EXPECT_EQ(item.GetText(), "keep");
  EXPECT_EQ(in.Position(), 0u);
}

TEST_F(StringParam, SetMaxLengthKeepsWhatFits) {
  C_FIXED_STRING_PARAM item(nullptr, NO_FIELD, 6, 0);
  item.SetText("ABCDEF");
  item.SetMaxLength(4);
  EXPECT_EQ(item.GetText(), "ABCD");
  EXPECT_EQ(item.GetMaxLength(), 4);
  EXPECT_EQ(item.GetImageSize(false), 4);
  // Growing again does not bring back E and F: shrinking dropped them, and the new places are
  // zeros.
  item.SetMaxLength(10);
  EXPECT_EQ(item.GetText(), "ABCD");
  BYTES out(10, 0xEE);
  C_CURSOR cursor(out.data(), out.size());
  item.Encode(cursor);
  EXPECT_EQ(out, (BYTES{'A', 'B', 'C', 'D', 0, 0, 0, 0, 0, 0}));
}

TEST_F(StringParam, CopyFromTakesTheOthersWidthAndText) {
  C_FIXED_STRING_PARAM target(nullptr, NO_FIELD, 3, 0);
  C_FIXED_STRING_PARAM source(nullptr, NO_FIELD, 8, 0);
  source.SetText("COPIED");
  target.CopyFrom(source);
  EXPECT_EQ(target.GetText(), "COPIED");
  EXPECT_EQ(target.GetMaxLength(), 8);

  // Copying an empty text still leaves a buffer to decode into.
  C_FIXED_STRING_PARAM empty(nullptr, NO_FIELD, 0, 0);
  target.CopyFrom(empty);
  EXPECT_EQ(target.GetText(), "");
  // The copy also took the width of 0, so the item has to be widened before two bytes can be
  // decoded into it.
  target.SetMaxLength(2);
  const BYTES image = {'O', 'K'};
  C_CURSOR in(image.data(), image.size());
  target.Decode(in);
  EXPECT_EQ(target.GetText(), "OK");
}

TEST_F(StringParam, DefaultAndClearEmptyTheText) {
  C_FIXED_STRING_PARAM item(nullptr, NO_FIELD, 4, 0);
  item.SetText("abcd");
  item.SetDefault();
  EXPECT_EQ(item.GetText(), "");
  item.SetText("abcd");
  item.Clear();
  EXPECT_EQ(item.GetText(), "");
  // The buffer is one byte longer than the width, 5 for a width of 4, which leaves room for the
  // terminator of a full text.
  EXPECT_EQ(item.Buffer(), std::string(5, '\0'));
}

TEST_F(StringParam, CheckTestsTheHeldText) {
  set_edit_version(13, 0);
  C_FIXED_STRING_PARAM item(nullptr, NO_FIELD, 4, CHAR_CLASS::DIGITS);
  item.SetText("123");
  EXPECT_TRUE(item.Check(false));
  item.SetText("12A");
  EXPECT_FALSE(item.Check(false));
  EXPECT_EQ(item.TestValue(1, false), 0);  // a text has no numeric test
}

TEST_F(StringParam, AReportedRefusalShowsTheFieldsPrompt) {
  set_edit_version(13, 0);
  C_FIELD_INFO_GUARD entry(FIELD::SERIAL_NUMBER);
  entry->prompt = "Serial";
  // The presenter has to exist before the refusal, since it collects what is shown. Passing true
  // to TestText asks for the message.
  C_SCRIPTED_PRESENTER presenter;
  C_FIXED_STRING_PARAM item(nullptr, FIELD::SERIAL_NUMBER, 4, CHAR_CLASS::DIGITS);
  EXPECT_EQ(item.TestText("x", true), STATUS_OUT_OF_RANGE);
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_EQ(presenter.shown[0].text, "M27 Serial");
}

TEST_F(ModelStringParam, KnowsOnlyTheModelsOfTheTable) {
  C_MODEL_STRING_PARAM item(nullptr, FIELD::MODEL_NUMBER_IDENTIFIER, 16);
  EXPECT_EQ(item.CharClass(), 0);
  EXPECT_EQ(item.TestText("QRUC063N19", false), STATUS_VALID);
  EXPECT_EQ(item.TestText("QRUC063N19XXYY", false), STATUS_VALID);  // the first 10 characters decide
  EXPECT_EQ(item.TestText("QRUC063N18", false), STATUS_OUT_OF_RANGE);
  // Nine characters match the start of a known model but are still refused: a shorter text is not
  // accepted as a prefix.
  EXPECT_EQ(item.TestText("QRUC063N1", false), STATUS_OUT_OF_RANGE);
  EXPECT_EQ(item.TestText("", false), STATUS_OUT_OF_RANGE);
  item.SetText("QRVA043N19");
  EXPECT_TRUE(item.Check(false));
}

}  // namespace
