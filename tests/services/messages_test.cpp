// The message service: formatting message texts against hostile formats, and the boxes of
// message_box and message_box_format with and without a message table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/messages.h"
#include "support/scripted_presenter.h"

namespace {

struct FORMAT_CASE {
  std::string format;
  std::vector<MSG_ARG> values;
  std::string expected;
};

void expect_formats(const std::vector<FORMAT_CASE>& cases) {
  for (const FORMAT_CASE& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(format_message(c.format, c.values), c.expected);
  }
}

TEST(FormatMessage, FormatsEachConversionWithTheValueOfItsKind) {
  expect_formats({
      {"plain", {}, "plain"},
      {"100%%", {}, "100%"},
      {"%d items", {5}, "5 items"},
      {"%ld/%i/%u", {7, -3, 4}, "7/-3/4"},
      {"%5d|%-5d|%05d|%+d", {1, 2, 3, 4}, "    1|2    |00003|+4"},
      {"%x %X %o %#x", {255, 255, 8, 255}, "ff FF 10 0xff"},
      {"%hd %lld %hhx", {1, 2, 255}, "1 2 ff"},
      {"%s and %s", {"a", std::string("b")}, "a and b"},
      {"%-4s|%.2s|%3s", {"ab", "xyz", "q"}, "ab  |xy|  q"},
      {"%c%c", {65, 0x142}, "AB"},
      {"%.1f", {2}, "2.0"},
      {"%d", {-2147483647LL - 1}, "-2147483648"},
      {"%lu", {5000000000LL}, "5000000000"},
  });
}

TEST(FormatMessage, HostileFormatsAreShownLiterallyAndValuesStayInPlace) {
  expect_formats({
      {"%n", {5}, "%n"},
      {"%n%d", {5, 6}, "%n6"},
      {"%p|%s", {5, "x"}, "%p|x"},
      {"%s", {5}, "%s"},
      {"%d", {"text"}, "%d"},
      {"%s %d", {5, 6}, "%s 6"},       // a mismatch does not hand its value to the next
      {"%d %s", {"a", "b"}, "%d b"},
      {"%d %d", {5}, "5 %d"},          // missing values
      {"%s%s", {}, "%s%s"},
      {"%s", {static_cast<const char*>(nullptr)}, "%s"},
      {"%", {1}, "%"},
      {"abc%", {1}, "abc%"},
      {"%*d", {5, 6}, "%*d"},
      {"%y%d", {1}, "%y1"},            // not a conversion: takes no value
      {"%0s|%#s|%+s", {"a", "b", "c"}, "a|b|c"},
      {"%.3c|%#c|%05c", {66, 67, 68}, "B|C|    D"},
      {"%#d", {7}, "7"},
      {"%Lf", {1}, "%Lf"},
      {std::string("%\0d", 3), {5}, std::string("%\0d", 3)},
      {std::string("%-\0s", 4), {"x"}, std::string("%-\0s", 4)},
      {"%.99999s", {"abc"}, "abc"},
      {"%.s|%.0d", {"abc", 0}, "|"},
  });
}

TEST(FormatMessage, NothingGrowsBeyondTheBoxLimit) {
  struct CASE {
    std::string format;
    std::vector<MSG_ARG> values;
  };
  std::string many;
  for (int i = 0; i < 2000; ++i) many += "%d";
  const CASE cases[] = {
      {"%99999999d", {1}},
      {"%2147483648d", {1}},
      {"%99999999s%99999999s", {"x", "y"}},
      {"%.99999999f", {1}},
      {"%1023.1023f", {1000000000}},
      {"%-99999999s|", {"z"}},
      {many, {1}},
      {std::string(5000, 'a'), {}},
      {"%s", {std::string(5000, 'b')}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.format.substr(0, 30));
    const std::string out = format_message(c.format, c.values);
    EXPECT_LE(out.size(), MESSAGE_TEXT_LIMIT);
  }
  EXPECT_EQ(format_message("%99999999d", {1}), std::string(MESSAGE_TEXT_LIMIT - 1, ' ') + "1");
  EXPECT_EQ(format_message(std::string(5000, 'a'), {}), std::string(MESSAGE_TEXT_LIMIT, 'a'));
}

// A text past the limit keeps its whole lines, or the whole words of a first line that does not
// fit; only a word longer than the limit is cut, and never inside a character of two bytes.
TEST(FormatMessage, ATextPastTheLimitIsShortenedByWholeLinesOrWords) {
  const std::string line(40, 'l');  // a line of 41 bytes with its line feed
  std::string lines;
  for (int i = 0; i < 30; ++i) lines += line + "\n";
  const std::string words = [] {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "word ";
    return text;
  }();
  const std::string wide = "a" + std::string(2000, '\xB0');  // double-byte characters after one letter
  const struct {
    const char* what;
    std::string text;
    std::string shown;
  } cases[] = {
      {"whole lines", lines, lines.substr(0, 23 * 41 + 40)},
      {"whole words", words, words.substr(0, 203 * 5 + 4)},
      {"one long word", std::string(5000, 'a'), std::string(MESSAGE_TEXT_LIMIT, 'a')},
      {"one long word of double-byte characters", wide, "a"},
      {"a text that fits", lines.substr(0, 400), lines.substr(0, 400)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(format_message(c.text, {}), c.shown);
    EXPECT_EQ(format_message("%s", {c.text}), c.shown);
  }
}

class MessageBox : public ::testing::Test {
 protected:
  C_SCRIPTED_PRESENTER presenter_;
};

TEST_F(MessageBox, ShowsTheFormattedTextUnderItsTitle) {
  presenter_.Answer(false);
  presenter_.Answer(true);
  EXPECT_EQ(message_box(5, 27, 1, "Fpp"), 0);
  EXPECT_EQ(message_box(5, 27, 1, "Fpp"), 1);
  ASSERT_EQ(presenter_.shown.size(), 2u);
  EXPECT_EQ(presenter_.shown[0].caption, "M5");
  EXPECT_EQ(presenter_.shown[0].text, "M27 Fpp");
  EXPECT_TRUE(presenter_.shown[0].ok_cancel);
}

TEST_F(MessageBox, AnOkBoxAlwaysAnswersOk) {
  presenter_.Answer(false);
  EXPECT_EQ(message_box(0, 30, 0, "x"), 1);
  presenter_.Answer(false);
  EXPECT_EQ(message_box_format(28, 0), 1);
  ASSERT_EQ(presenter_.shown.size(), 2u);
  EXPECT_FALSE(presenter_.shown[0].ok_cancel);
  EXPECT_EQ(presenter_.shown[1].caption, "");
  EXPECT_EQ(presenter_.shown[1].text, "M28");
}

TEST_F(MessageBox, FormatsBothValues) {
  presenter_.table.texts[172] = "%ld rows, %ld columns";
  presenter_.table.texts[146] = "radio %s, data %s";
  message_box_format(172, 0, 12, 40);
  message_box(0, 146, 1, "QRL0000N00", "QRV0001N73");
  ASSERT_EQ(presenter_.shown.size(), 2u);
  EXPECT_EQ(presenter_.shown[0].text, "12 rows, 40 columns");
  EXPECT_EQ(presenter_.shown[1].text, "radio QRL0000N00, data QRV0001N73");
}

// A message given a text of the system (a file's name) is shown as a text of the system: its own
// words and its other texts through the table's conversion, the name as it is; a message without
// one stays in the table's encoding.
TEST_F(MessageBox, AMessageThatNamesAFileIsShownInTheSystemsCharacters) {
  struct MARKING_TABLE : C_MAP_MESSAGE_TABLE {
    std::string SystemText(const std::string& text) const override { return "<" + text + ">"; }
  } table;
  table.texts[36] = "%s: %s";
  table.texts[37] = "%d of %s";
  const MESSAGE_TABLE* previous = set_message_table(&table);
  message_box_format(36, 0, MSG_ARG::SystemText("\u0395\u03BB\u03AC\u202E.txt"), "no room");
  message_box_format(37, 0, 3, MSG_ARG::SystemText("\u6570\u636E"));
  message_box_format(36, 0, "fleet.rad", "no room");
  set_message_table(previous);
  ASSERT_EQ(presenter_.shown.size(), 3u);
  EXPECT_EQ(presenter_.shown[0].text, "<\u0395\u03BB\u03AC\u202E.txt: <no room>>");
  EXPECT_EQ(presenter_.shown[1].text, "<3 of \u6570\u636E>");
  EXPECT_EQ(presenter_.shown[2].text, "fleet.rad: no room");
  EXPECT_TRUE(presenter_.shown[0].system_text);
  EXPECT_TRUE(presenter_.shown[1].system_text);
  EXPECT_FALSE(presenter_.shown[2].system_text);
}

TEST_F(MessageBox, WithoutATableTheFallbackTextIsShownWithOkAlone) {
  const MESSAGE_TABLE* previous = set_message_table(nullptr);
  presenter_.Answer(false);
  EXPECT_EQ(message_box(1, 117, 1, "x"), 1);
  EXPECT_EQ(message_box_format(117, 1), 1);
  EXPECT_EQ(message_text(27), "");
  set_message_table(previous);
  ASSERT_EQ(presenter_.shown.size(), 2u);
  for (const SHOWN_BOX& box : presenter_.shown) {
    EXPECT_EQ(box.caption, "");
    EXPECT_EQ(box.text, LANGUAGE_FILE_FALLBACK_TEXT);
    EXPECT_FALSE(box.ok_cancel);
  }
}

TEST_F(MessageBox, MissingMessagesAreEmptyAndLongTextsAreCut) {
  EXPECT_EQ(message_text(27), "M27 %s");
  EXPECT_EQ(message_text(999), "");
  EXPECT_EQ(current_message_table(), &presenter_.table);
  presenter_.Answer(false);
  EXPECT_FALSE(show_message_text(std::string(3000, 'x'), true));
  EXPECT_TRUE(show_message_text("ok", false));
  ASSERT_EQ(presenter_.shown.size(), 2u);
  EXPECT_EQ(presenter_.shown[0].text.size(), MESSAGE_TEXT_LIMIT);
}

}  // namespace
