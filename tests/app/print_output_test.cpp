// The printed text without any output device: label padding, wrapping, the printer's pieces and
// pages, and which forms each section holds. Texts are given in the window file's encoding
// (CP936) and come out as UTF-8; the expected texts are written out by hand.

#include "app/print_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/print_rules.h"
#include "kit/data_file.h"
#include "kit/international.h"
#include "kit/window.h"
#include "services/window_numbers.h"
#include "support/variant_facts.h"

namespace {

// "频率" and "信道名称" in CP936, and the same in UTF-8.
const std::string kFrequencyCp936 = "\xC6\xB5\xC2\xCA";
// CP936 stores each of these characters in two bytes and shows it in two columns, so byte count
// and width agree: four for this text, eight for the next one. The UTF-8 forms below take three
// bytes a character, so the expected padding can't be worked out from their size().
const std::string kChannelNameCp936 = "\xD0\xC5\xB5\xC0\xC3\xFB\xB3\xC6";
const std::string kFrequencyUtf8 = "频率";
const std::string kChannelNameUtf8 = "信道名称";

// n must not be negative: the cast would make it a huge count and the string constructor would
// throw.
std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// label and value go in as CP936. line is the expected UTF-8 without its line feed, which the test
// adds.
struct FIELD_CASE {
  const char* what;
  std::string label, value, line;
};

// The value starts after forty columns, whatever the label: "Frequency" takes 9 and gets 31
// spaces. A label of forty or more gets none and is neither cut nor parted from its value, so the
// value of the 45-character label starts at once after it.
TEST(PrintOutput, PrintFieldPadsTheLabelToTheValueColumn) {
  const FIELD_CASE cases[] = {
      {"nine characters", "Frequency", "450.0125", "Frequency" + spaces(31) + "450.0125"},
      {"exactly forty", std::string(40, 'L'), "v", std::string(40, 'L') + "v"},
      {"forty-five, unpadded", std::string(45, 'L'), "v", std::string(45, 'L') + "v"},
      {"empty label", "", "v", spaces(40) + "v"},
      {"empty value", "Name", "", "Name" + spaces(36)},
      {"two Chinese characters count four columns", kFrequencyCp936, "450.0125",
       kFrequencyUtf8 + spaces(36) + "450.0125"},
      {"Chinese value", kChannelNameCp936, kChannelNameCp936, kChannelNameUtf8 + spaces(32) + kChannelNameUtf8},
  };
  for (const FIELD_CASE& c : cases) {
    // 0 lays the text out as for a file and 60 as for paper. A field without full-width forms must
    // come out the same in both, and one line is too little to bring in a form feed.
    for (int pageLines : {0, 60}) {
      // Text() holds all that was printed into the object, so each case needs a new one.
      C_PRINT_OUTPUT out(pageLines);
      out.PrintField(c.label, c.value);
      EXPECT_EQ(out.Text(), c.line + "\n") << c.what << ", page lines " << pageLines;
    }
  }
}

// The printer's text filter drops full-width punctuation: a page gets it as ASCII, laid out after
// the change; a text file keeps it.
TEST(PrintOutput, FullWidthFormsArePrintedAsAsciiOnPaperOnly) {
  // "频率（ＭＨｚ）：" and "１２" in CP936.
  const std::string label = kFrequencyCp936 + "\xA3\xA8\xA3\xCD\xA3\xC8\xA3\xFA\xA3\xA9\xA3\xBA";
  const std::string value = "\xA3\xB1\xA3\xB2";
  // The page length alone makes this output paper; the one below, built without it, is a text
  // file.
  C_PRINT_OUTPUT paper(60);
  paper.PrintField(label, value);
  paper.PrintLine(value);
  // Padding is counted after the change to ASCII: four columns of Chinese and six of "(MHz):" make
  // 10, which leaves 30. PrintLine makes the same change, hence the second "12".
  EXPECT_EQ(paper.Text(), kFrequencyUtf8 + "(MHz):" + spaces(30) + "12\n12\n");
  C_PRINT_OUTPUT file;
  file.PrintField(label, value);
  // Here the six full-width characters keep two columns each, so the label is 4 + 12 = 16 wide and
  // gets 24 spaces.
  EXPECT_EQ(file.Text(), kFrequencyUtf8 + "（ＭＨｚ）：" + spaces(24) + "１２\n");
}

// Two tests share this type and read printed differently: for wrapped text it holds every line
// feed, the last included, while the PrintText test adds the final one itself.
struct TEXT_CASE {
  const char* what;
  std::string text, printed;
};

// A long text prints in the lines the screen's wrapping gives (the rule's cases are the kit's),
// laid out from the text without its carriage returns.
TEST(PrintOutput, AWrappedTextPrintsTheScreensLinesWithoutCarriageReturns) {
  // All cases are wrapped at four columns. In "ab\rcd e" the return goes first, so "abcd" just
  // fills a line, the space at the break is dropped and "e" starts the next. Six Chinese
  // characters of two columns each give three lines of two.
  const TEXT_CASE cases[] = {
      {"line feeds end lines", "ab\ncd", "ab\ncd\n"},
      {"carriage returns dropped", "ab\r\ncd\r", "ab\ncd\n"},
      {"a dropped return takes no column", "ab\rcd e", "abcd\ne\n"},
      {"empty text, one empty line", "", "\n"},
      {"Chinese breaks between its characters", kFrequencyCp936 + kChannelNameCp936, "频率\n信道\n名称\n"},
  };
  for (const TEXT_CASE& c : cases) {
    C_PRINT_OUTPUT out;
    out.PrintWrapped(c.text, 4);
    EXPECT_EQ(out.Text(), c.printed) << c.what;
  }
}

// A number keeps its unit on its line in the printout as on the screen, at every width that
// would part them at their space.
TEST(PrintOutput, AWrappedTextKeepsANumberWithItsUnit) {
  // PrintWrapped takes CP936, so the UTF-8 literal is converted before it can serve as input.
  std::string chinese;  // a range report of the Chinese window file
  ui_utf8_to_cp936("步长 5/6.25/7.5 kHz。", chinese);
  // The widths are those with room for the number but not for its unit. The English text reaches
  // column 56 with "1.25" and 61 with "kHz.", hence 57 to 60. The Chinese one reaches 15 with its
  // number and 21 at its end, hence 16 to 20; 16 is also exactly what its second line needs. A
  // changed text needs its widths counted again.
  const struct {
    std::string text;
    int narrowest, widest;
    std::string printed;
  } cases[] = {
      {"Allowed: 0.00000 MHz to 1000.00000 MHz, in steps of 1.25 kHz.", 57, 60,
       "Allowed: 0.00000 MHz to 1000.00000 MHz, in steps of\n1.25 kHz.\n"},
      {chinese, 16, 20, "步长\n5/6.25/7.5 kHz。\n"},
  };
  for (const auto& c : cases) {
    // Both ends belong to the range.
    for (int width = c.narrowest; width <= c.widest; ++width) {
      C_PRINT_OUTPUT out;
      out.PrintWrapped(c.text, width);
      EXPECT_EQ(out.Text(), c.printed) << "width " << width;
    }
  }
}

// On paper the first three characters stand as they are and the rest is set in columns of twenty,
// which start after 3, 23 and 43 characters. "aaaa bbbb cccc dddd " fills the first, so "eeee"
// starts at 23. A word of 26 letters runs on to 29, past the second start, so "bb" waits for 43,
// which takes 14 spaces.
TEST(PrintOutput, PrintTextPlacesPiecesInColumnsOnThePrinterOnly) {
  const TEXT_CASE cases[] = {
      {"pieces of twenty columns keep their places", "12 aaaa bbbb cccc dddd eeee", "12 aaaa bbbb cccc dddd eeee"},
      {"leading spaces of a piece skipped", "12 aaaa bbbb cccc dddd     eeee", "12 aaaa bbbb cccc dddd eeee"},
      {"spaces after the lead skipped", "12   aaaa bbbb cccc dddd eeee", "12 aaaa bbbb cccc dddd eeee"},
      {"a long piece pushes the next to the following column", "12 " + std::string(26, 'a') + " bb",
       "12 " + std::string(26, 'a') + spaces(14) + "bb"},
      {"three characters only", "abc", "abc"},
      {"empty", "", ""},
  };
  for (const TEXT_CASE& c : cases) {
    C_PRINT_OUTPUT printer(60);
    printer.PrintText(c.text);
    EXPECT_EQ(printer.Text(), c.printed + "\n") << c.what;
    C_PRINT_OUTPUT file;
    file.PrintText(c.text);
    // The file is compared with c.text, not c.printed: runs of spaces must survive there.
    EXPECT_EQ(file.Text(), c.text + "\n") << c.what << " (to a file: unchanged)";
  }
}

// pageLines 0 means no page breaks. pages and linesOnPage are the counts after the last line, so
// linesOnPage tells how full the last page is.
struct PAGE_CASE {
  int pageLines, lines;
  std::string text;
  int pages, linesOnPage;
};

// The form feed comes with the line that needs a new page, not with the one that fills the old.
// Six lines at three a page therefore end with a full second page and no feed after it, which
// would eject an empty sheet. With nothing printed there are no pages at all, not one empty page.
TEST(PrintOutput, PagesBreakBeforeTheFirstLineOfTheNextPage) {
  const PAGE_CASE cases[] = {
      {0, 7, "1\n2\n3\n4\n5\n6\n7\n", 1, 7},
      {3, 7, "1\n2\n3\n\f4\n5\n6\n\f7\n", 3, 1},
      {3, 6, "1\n2\n3\n\f4\n5\n6\n", 2, 3},
      {3, 0, "", 0, 0},
      {1, 2, "1\n\f2\n", 2, 1},
  };
  for (const PAGE_CASE& c : cases) {
    C_PRINT_OUTPUT out(c.pageLines);
    for (int i = 1; i <= c.lines; ++i) out.PrintLine(std::to_string(i));
    EXPECT_EQ(out.Text(), c.text) << c.pageLines << " lines a page, " << c.lines << " printed";
    EXPECT_EQ(out.Pages(), c.pages) << c.pageLines << " lines a page, " << c.lines << " printed";
    EXPECT_EQ(out.LinesOnPage(), c.linesOnPage) << c.pageLines << " lines a page, " << c.lines << " printed";
  }
}

// With two lines a page, the form feed must fall between the second and the third call. If the
// title or the empty line counted as none or as two, it would move.
TEST(PrintOutput, EveryPrimitiveTakesOneLine) {
  C_PRINT_OUTPUT out(2);
  out.PrintLine("title");
  out.NewLine();
  out.PrintField("a", "b");
  out.PrintText("xyz");
  EXPECT_EQ(out.Text(), "title\n\n\fa" + spaces(39) + "b\nxyz\n");
}

// section is the one the row is printed in, or -1 when it is not printed.
struct ROW_CASE {
  const char* what;
  int number, kind;
  WINDOW_VARIANT_FACTS facts;
  int section;
};

// The arguments of variant_facts are the dialling plan, the version and the radio family, then,
// for short-form dialling, whether it is enhanced.
TEST(PrintRules, EachRowIsPrintedInItsSectionWhenTheLoadedDataCallForIt) {
  using namespace PRINT_SECTION;
  constexpr int NET = WINDOW_KIND::NETWORK_FORM, PER = WINDOW_KIND::PERSONALITY_FORM;
  // Rows that depend on a version stand mostly in pairs on either side of the limit, such as 4 and
  // 5, 11 and 12, 14 and 15, so that a limit moved by one fails here. Forms that replace each
  // other are checked both ways: where one is printed, the other must give -1.
  const ROW_CASE cases[] = {
      {"plan 6, the MPT 1327 personality data", W_MPT_PERSONALITY_DATA_MPT1327, PER, variant_facts(6, 15, 2),
       PERSONALITY},
      {"plan 6, not the plain personality data", W_MPT_PERSONALITY_DATA, PER, variant_facts(6, 15, 2), -1},
      {"plan 6, the MPT 1327 own groups", W_OWN_GROUP_NUMBERS_MPT1327, PER, variant_facts(6, 15, 2), PERSONALITY},
      {"plan 6, not the plain own groups", W_OWN_GROUP_NUMBERS, PER, variant_facts(6, 15, 2), -1},
      // Below version 14 the MPT 1327 numbering has no forms: the menus open none, nothing is printed.
      {"plan 6 at version 13, no MPT 1327 personality data", W_MPT_PERSONALITY_DATA_MPT1327, PER,
       variant_facts(6, 13, 2), -1},
      {"plan 6 at version 13, no MPT 1327 own groups", W_OWN_GROUP_NUMBERS_MPT1327, PER, variant_facts(6, 13, 2), -1},
      {"plan 6 at version 13, not the plain personality data", W_MPT_PERSONALITY_DATA, PER, variant_facts(6, 13, 2), -1},
      {"plan 4, the announce personality data", W_ANN_PERSONALITY_DATA, PER, variant_facts(4, 15, 2), PERSONALITY},
      {"plan 4, the announce own groups", W_ANN_OWN_GROUP_NUMBERS, PER, variant_facts(4, 15, 2), PERSONALITY},
      {"plan 4, not the plain personality data", W_MPT_PERSONALITY_DATA, PER, variant_facts(4, 15, 2), -1},
      {"plan 0, the plain personality data", W_MPT_PERSONALITY_DATA, PER, variant_facts(0, 15, 2), PERSONALITY},
      {"plan 0, not the MPT 1327 one", W_MPT_PERSONALITY_DATA_MPT1327, PER, variant_facts(0, 15, 2), -1},
      {"plan 0, not the announce one", W_ANN_PERSONALITY_DATA, PER, variant_facts(0, 15, 2), -1},
      {"version 4, the old network form", W_MPT_NETWORK_SPECIFIC, NET, variant_facts(0, 4, 2), NETWORK},
      {"version 4, not the new one", W_MPT_NETWORK_SPECIFIC_4, NET, variant_facts(0, 4, 2), -1},
      {"version 4, no configuration bytes", W_CONFIG_BYTES, NET, variant_facts(0, 4, 2), -1},
      {"version 5, not the old network form", W_MPT_NETWORK_SPECIFIC, NET, variant_facts(0, 5, 2), -1},
      {"version 5, the new one", W_MPT_NETWORK_SPECIFIC_4, NET, variant_facts(0, 5, 2), NETWORK},
      {"version 5, the configuration bytes", W_CONFIG_BYTES, NET, variant_facts(0, 5, 2), NETWORK},
      {"version 14, the plain control channel list", W_CONTROL_CHANNEL_LIST, NET, variant_facts(0, 14, 2), NETWORK},
      {"version 14, not the grouped one", W_CONTROL_CHANNEL_LIST_QVS4, NET, variant_facts(0, 14, 2), -1},
      {"version 15, not the plain control channel list", W_CONTROL_CHANNEL_LIST, NET, variant_facts(0, 15, 2), -1},
      {"version 15, the grouped one", W_CONTROL_CHANNEL_LIST_QVS4, NET, variant_facts(0, 15, 2), NETWORK},
      {"version 14, no control channel groups", W_CONTROL_CHAN_GRP, NET, variant_facts(0, 14, 2), -1},
      {"version 15, control channel groups", W_CONTROL_CHAN_GRP, NET, variant_facts(0, 15, 2), NETWORK},
      {"version 14, no trunked MAP27 form", W_MPT_MAP27, PER, variant_facts(0, 14, 2), -1},
      {"version 14, no conventional MAP27 form", W_CONV_MAP27, PER, variant_facts(0, 14, 2), -1},
      {"version 15, the conventional MAP27 form", W_CONV_MAP27, PER, variant_facts(0, 15, 2), PERSONALITY},
      {"family 8, no address book", W_ADDRESS_BOOK, PER, variant_facts(0, 15, 8), -1},
      {"family 2, the address book", W_ADDRESS_BOOK, PER, variant_facts(0, 15, 2), PERSONALITY},
      {"family 1, no status texts", W_TEXT_RELATED_STATUS, PER, variant_facts(0, 15, 1), -1},
      {"family 1, no selectable menus", W_SELECTABLE_MENUS, PER, variant_facts(0, 15, 1), -1},
      {"version 11, no alert tones", W_ALERT_TONES_1, PER, variant_facts(0, 11, 2), -1},
      {"version 12, alert tones 1", W_ALERT_TONES_1, PER, variant_facts(0, 12, 2), PERSONALITY},
      {"version 12, alert tones 2", W_ALERT_TONES_2, PER, variant_facts(0, 12, 2), PERSONALITY},
      {"family 1, popular buttons", W_PROGRAMMABLE_BUTTON_POPULAR, PER, variant_facts(0, 15, 1), BUTTONS},
      {"family 1, not preferred buttons", W_PROGRAMMABLE_BUTTON_PREFERRED, PER, variant_facts(0, 15, 1), -1},
      {"family 2, preferred buttons", W_PROGRAMMABLE_BUTTON_PREFERRED, PER, variant_facts(0, 15, 2), BUTTONS},
      {"family 4, prime buttons", W_PROGRAMMABLE_BUTTON_PRIME, PER, variant_facts(0, 15, 4), BUTTONS},
      {"family 4, not popular buttons", W_PROGRAMMABLE_BUTTON_POPULAR, PER, variant_facts(0, 15, 4), -1},
      {"family 64, no buttons", W_PROGRAMMABLE_BUTTON_PRIME, PER, variant_facts(0, 15, 64), -1},
      {"short-form dialling, not enhanced", W_SHORTFORM_DIALLING, PER, variant_facts(0, 15, 2, false), PERSONALITY},
      {"short-form dialling, enhanced", W_SHORTFORM_DIALLING, PER, variant_facts(0, 15, 2, true), -1},
      {"conventional details, in the personality section", W_CONV_PERSONALITY_DETAILS,
       WINDOW_KIND::ROW_DETAILS, variant_facts(0, 15, 2), PERSONALITY},
      {"never: announce group number", W_ANNOUNCE_GRP_NUMBER, PER, variant_facts(4, 15, 2), -1},
      {"never: announce group number phase 2", W_ANNOUNCE_GRP_NUMBER_PHASE2, PER, variant_facts(4, 15, 2), -1},
      {"never: dealer programmer data", W_DEALER_PROGRAMMER_DATA, PER, variant_facts(0, 15, 2), -1},
      {"never: MPT conventional personality", W_MPTCONVENTIONAL_PERSONALITY, PER, variant_facts(0, 15, 2), -1},
      {"another network form", W_HUNT_OPTIONS, NET, variant_facts(0, 15, 2), NETWORK},
      {"another personality form", W_CALL_TIMERS, PER, variant_facts(0, 15, 2), PERSONALITY},
      {"a print-only form", W_PRINT_SOFTPOT, WINDOW_KIND::PRINT_FORM, variant_facts(0, 15, 2), PRINT_FORMS},
      {"a dialog", W_PRINT_START, WINDOW_KIND::DIALOG, variant_facts(0, 15, 2), -1},
  };
  // The rule gets all it needs as arguments, so no codeplug is loaded and the cases may stand in
  // any order.
  for (const ROW_CASE& c : cases) EXPECT_EQ(print_section_of_row(c.number, c.kind, c.facts), c.section) << c.what;
}

TEST(PrintRules, FamilySixtyFourIsOfferedNoButtonSection) {
  using namespace PRINT_SECTION;
  // The vectors are compared with their order, so this is also the order in which sections are
  // offered. BUTTONS must stay last, because the check for family 64 drops the last element.
  const std::vector<int> all = {NETWORK, PERSONALITY, PRINT_FORMS, MANUAL, BUTTONS};
  for (int family : {1, 2, 4}) EXPECT_EQ(print_sections_offered(family), all) << "family " << family;
  EXPECT_EQ(print_sections_offered(64), std::vector<int>(all.begin(), all.end() - 1));
}

// The print window of each language holds what the print window's code works with: a section
// list whose items are numbered as the sections are, the check box, the file name and the header,
// and no printer port (printing goes to the default printer).
TEST(PrintRules, ThePrintWindowOffersEverySectionInEachLanguage) {
  for (const char* language : {"en", "ch"}) {
    SCOPED_TRACE(language);
    // Declared before the window, the file is closed after the window that was read from it is
    // gone.
    C_DATA_FILE dealer(std::string(KPV_LANGUAGE_DIR) + "/w_dealer." + language);
    UIW_WINDOW window("W_PRINT_START", &dealer);
    // A failed ASSERT leaves the whole test, so a fault in the English file keeps the Chinese one
    // from being checked.
    ASSERT_EQ(window.woStatus & WOS_READ_ERROR, 0);
    UI_WINDOW_OBJECT* list = window.FindChild("WFI_SECTION_PRN");
    ASSERT_NE(list, nullptr);
    // Family 1 is offered all five sections, so every item is looked for; family 64 would leave
    // the button item out.
    for (int section : print_sections_offered(1)) {
      // The section's number is the only link between list and code: section 3 is the item
      // "WFB_3". A section given a new number needs its item renamed in both window files.
      const std::string item = "WFB_" + std::to_string(section);
      ASSERT_NE(list->FindChild(item), nullptr) << item;
      EXPECT_FALSE(list->FindChild(item)->Text().empty()) << item;
    }
    // EXPECT goes on after a failure, so one run names every missing field.
    for (const char* id :
         {"WFI_PRN_TO_FILE_ENABLE", "WFI_PRN_FILENAME", "WFI_HEADER", "BTN_OK", "BTN_CANCEL", "BTN_HELP"}) {
      EXPECT_NE(window.FindChild(id), nullptr) << id;
    }
    EXPECT_EQ(window.FindChild("WFI_PRINTER_PORT"), nullptr);
  }
}

}  // namespace
