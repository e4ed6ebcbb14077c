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

// A message past the limit shortens the texts put into it and keeps its own words: a path (a text
// of the system) keeps its start and its end with an ellipsis between, cut between characters; a
// text of lines keeps its whole first lines; two long texts share the room.
TEST(FormatMessage, AMessagePastTheLimitShortensItsValuesAndKeepsItsWords) {
  const std::string ellipsis = "\u2026";
  // Folders named with two characters of three bytes each, so that a cut may fall inside one.
  const std::string folder = "/\u6570\u636E";
  std::string path = "/home/dealer";
  while (path.size() + folder.size() <= 1092) path += folder;
  path += std::string(1092 - path.size(), 'x') + "/out.txt";
  ASSERT_EQ(path.size(), 1100u);
  std::string lines;
  for (int i = 0; i < 40; ++i) lines += "Personality " + std::to_string(i) + ": Fixed volume\n";
  const MSG_ARG long_path = MSG_ARG::SystemText(path);
  const struct {
    std::string format;
    std::vector<MSG_ARG> values;
    std::vector<std::string> words;  // the message's own words, around each value
  } cases[] = {
      {"The print file %s cannot be written: %s. Nothing was printed.",
       {long_path, MSG_ARG::SystemText("Permission denied")},
       {"The print file ", " cannot be written: Permission denied. Nothing was printed."}},
      {"Written to %s.", {long_path}, {"Written to ", "."}},
      {"\u65E0\u6CD5\u5199\u5165\u6253\u5370\u6587\u4EF6 %s\uFF1A%s\u3002\u672A\u6253\u5370\u4EFB\u4F55\u5185\u5BB9\u3002",
       {long_path, MSG_ARG::SystemText("Permission denied")},
       {"\u65E0\u6CD5\u5199\u5165\u6253\u5370\u6587\u4EF6 ",
        "\uFF1APermission denied\u3002\u672A\u6253\u5370\u4EFB\u4F55\u5185\u5BB9\u3002"}},
      {"\u5DF2\u5199\u5165 %s\u3002", {long_path}, {"\u5DF2\u5199\u5165 ", "\u3002"}},
      {"From %s to %s.", {long_path, long_path}, {"From ", " to ", "."}},
      {"The following fields are not valid:\n\n%s\nShow the next?", {lines},
       {"The following fields are not valid:\n\n", "\nShow the next?"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string shown = format_message(c.format, c.values);
    EXPECT_LE(shown.size(), MESSAGE_TEXT_LIMIT);
    // The words stand whole in their places, the last ending the text; each value between them is
    // what is left of it.
    ASSERT_TRUE(shown.starts_with(c.words.front())) << shown;
    ASSERT_TRUE(shown.ends_with(c.words.back())) << shown;
    std::size_t at = c.words.front().size();
    for (std::size_t n = 1; n < c.words.size(); ++n) {
      SCOPED_TRACE(n);
      const bool last = n + 1 == c.words.size();
      const std::size_t found = last ? shown.size() - c.words[n].size() : shown.find(c.words[n], at);
      ASSERT_TRUE(found != std::string::npos && found >= at) << shown;
      const std::string& value = c.values[n - 1].Text();
      const std::string kept = shown.substr(at, found - at);
      if (value.size() < 100) {
        EXPECT_EQ(kept, value);
      } else if (!c.values[n - 1].IsSystemText()) {
        EXPECT_EQ(value.rfind(kept, 0), 0u) << kept;  // its first whole lines
        EXPECT_EQ(value[kept.size()], '\n') << kept;
        EXPECT_GE(kept.size(), 800u);
      } else {
        const std::size_t cut = kept.find(ellipsis);
        ASSERT_NE(cut, std::string::npos) << kept;
        const std::string head = kept.substr(0, cut), tail = kept.substr(cut + ellipsis.size());
        EXPECT_GE(head.size(), 200u);
        EXPECT_GE(tail.size(), 200u);
        EXPECT_EQ(value.rfind(head, 0), 0u);
        EXPECT_TRUE(value.ends_with(tail));
        // Cut between characters: neither piece starts or ends inside one.
        EXPECT_NE(static_cast<unsigned char>(value[head.size()]) & 0xC0, 0x80);
        EXPECT_NE(static_cast<unsigned char>(tail[0]) & 0xC0, 0x80);
      }
      at = found + c.words[n].size();
    }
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
