// The language files that the build makes from data/: what the program needs of them.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/language.h"
#include "kit/data_file.h"
#include "kit/international.h"
#include "kit/window.h"
#include "services/message_numbers.h"

namespace {

std::string built(const std::string& name) { return std::string(KPV_LANGUAGE_DIR) + "/" + name; }

// The printf conversions of a text, in order.
std::string conversions(const std::string& text) {
  std::string out;
  // Collects only the conversion letters: "%-5d of %s" gives "ds". The bound stops one short of
  // the end, so a lone percent sign as the last character counts as nothing.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '%') continue;
    std::size_t j = i + 1;
    if (text[j] == '%') {
      // Moves onto the second percent sign, which the loop's own step then passes. Without this,
      // "%%d" would be taken for a conversion d.
      i = j;
      continue;
    }
    while (j < text.size() && std::string("-+ 0#.0123456789lh").find(text[j]) != std::string::npos) ++j;
    // Flags, width, precision and the length letters l and h were skipped before this, so "%05ld"
    // gives "d". A text that ends within a conversion adds no letter.
    if (j < text.size()) out.push_back(text[j]);
    i = j;
  }
  return out;
}

}  // namespace

TEST(LanguageFiles, EveryMessageOfTheProgramInBothLanguages) {
  // Every message number that the program and its later windows show.
  const std::set<int> used = {
#define KPV_USED_MESSAGE(name, number) number,
      KPV_MESSAGES(KPV_USED_MESSAGE)
#undef KPV_USED_MESSAGE
  };
  C_DATA_FILE en(built("w_dealer.en")), ch(built("w_dealer.ch"));
  ASSERT_EQ(en.Error(), 0);
  ASSERT_EQ(ch.Error(), 0);
  UI_MESSAGE_TABLE en_table(&en, "KPV_MSG_TABLE"), ch_table(&ch, "KPV_MSG_TABLE");
  ASSERT_EQ(en_table.Error(), 0);
  ASSERT_EQ(ch_table.Error(), 0);
  // The numbers come from a set, so one that is listed under two names is checked once.
  for (int number : used) {
    SCOPED_TRACE(number);
    const std::string* english = en_table.Find(number);
    const std::string* chinese = ch_table.Find(number);
    // Both texts are dereferenced below, so a number absent from either table has to end the test
    // here.
    ASSERT_NE(english, nullptr);
    ASSERT_NE(chinese, nullptr);
    // printf takes its arguments by position, so a translation with the conversions in another
    // order would misread them.
    EXPECT_EQ(conversions(*english), conversions(*chinese));
    EXPECT_EQ(ui_to_utf8(*chinese).find('?'), std::string::npos);  // every character converts
    std::string back;
    // The way back to CP936 must give the same bytes, so no character may change on its way
    // through UTF-8.
    EXPECT_TRUE(ui_utf8_to_cp936(ui_to_utf8(*chinese), back));
    EXPECT_EQ(back, *chinese);
  }
  EXPECT_EQ(*en_table.Find(MSG_ASK_EXIT), "Leave the program?");
}

TEST(LanguageFiles, WindowsAndTopicsOfEveryLanguage) {
  for (const char* language : {"en", "ch"}) {
    SCOPED_TRACE(language);
    C_DATA_FILE dealer(built(std::string("w_dealer.") + language));
    for (const char* name : {"W_VERSION", "W_MAIN_PELLORIX", "W_STARTUP"}) {
      UIW_WINDOW window(name, &dealer);
      EXPECT_EQ(window.woStatus & WOS_READ_ERROR, 0) << name;
    }
    UIW_WINDOW startup("W_STARTUP", &dealer);
    for (const char* id : {"WFD_SWVER_NO", "WFD_SWVER_DATE", "WFD_KIT"}) EXPECT_NE(startup.FindChild(id), nullptr) << id;
    for (const char* stem : {"w_dealer.", "kpvhlp_d.", "kpvumd."}) {
      C_DATA_FILE file(built(stem + std::string(language)));
      UIW_WINDOW version("W_VERSION", &file);
      ASSERT_NE(version.FindChild("WFP_VERSION"), nullptr) << stem;
      EXPECT_EQ(version.FindChild("WFP_VERSION")->Text(), PROGRAM_LANGUAGE_VERSION) << stem;
      // The window file carries no help topics to count; only the other two files go on to the
      // ~UI_HELP directory.
      if (std::string(stem) == "w_dealer.") continue;
      ASSERT_EQ(file.ChDir("~UI_HELP"), 0);
      std::string name;
      int topics = 0;
      // The directory's own "." and ".." entries are not counted, so an empty directory leaves the
      // count at 0 and fails the check below.
      for (bool more = file.FindFirst("*", name); more; more = file.FindNext(name)) topics += name != "." && name != "..";
      EXPECT_GT(topics, 0) << stem;
    }
  }
}
