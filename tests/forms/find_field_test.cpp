// The find-field window: the prompt tables, the comparison of prompts, the forms left out by
// codeplug version and dialling plan, the refusals by family, plan and personality kind, and every
// prompt of the list found again and opened in both languages.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "forms/field_dictionary.h"
#include "forms/find_field_window.h"
#include "forms/window_variant.h"
#include "form_fixture.h"
#include "kit/international.h"
#include "kit/vt_list.h"
#include "kit/window.h"
#include "params/field_info.h"
#include "personality/personality.h"
#include "services/event_numbers.h"
#include "services/field_numbers.h"
#include "services/message_numbers.h"
#include "services/window_numbers.h"
#include "support/variant_facts.h"

namespace {

std::string cp936(const std::string& utf8) {
  std::string text;
  EXPECT_TRUE(ui_utf8_to_cp936(utf8, text)) << utf8;
  return text;
}

TEST(PromptTables, EveryEnglishPromptHasItsChineseTwin) {
  std::set<std::string> english;
  for (int i = 0; i < PROMPT_TABLE_ENTRIES; ++i) {
    SCOPED_TRACE(english_prompt_table[i]);
    ASSERT_NE(english_prompt_table[i], nullptr);
    ASSERT_NE(chinese_prompt_table[i], nullptr);
    EXPECT_TRUE(english.insert(english_prompt_table[i]).second) << "listed twice";
    EXPECT_LT(std::string(english_prompt_table[i]).size(), 50u);
    EXPECT_LT(cp936(chinese_prompt_table[i]).size(), 50u);
    std::string text = english_prompt_table[i];
    EXPECT_EQ(prompt_to_chinese(text), 1);
    EXPECT_EQ(text, cp936(chinese_prompt_table[i]));
  }
  EXPECT_EQ(english.size(), 99u);
  // Only an exact English prompt is translated.
  for (const char* other : {"", "ta (s)", "TA (s) ", "Not a prompt", "Name:"}) {
    std::string text = other;
    EXPECT_EQ(prompt_to_chinese(text), 0) << other;
    EXPECT_EQ(text, other);
  }
}

TEST(PromptTables, PromptsCompareWithoutRegardToTheCaseOfLatinLetters) {
  struct CASE {
    const char* a;  // UTF-8
    const char* b;
    int order;      // the sign of compare_prompts(a, b)
    bool starts;    // a starts with b
  };
  const CASE cases[] = {
      {"Alpha", "alpha", 0, true},
      {"ALPHA", "alphabet", -1, false},
      {"alphabet", "ALPHA", 1, true},
      {"Beta", "alpha", 1, false},
      {"Zulu", "zu", 1, true},
      {"", "", 0, true},
      {"a", "", 1, true},
      {"", "a", -1, false},
      {"TA (s)", "ta (S)", 0, true},
      {"[", "a", -1, false},  // '[' lies between 'Z' and 'a': the letters are folded down
      {"_", "A", -1, false},
      {"定时器", "定时", 1, true},
      {"定时器", "定时器", 0, true},
      {"Timers", "定时器", -1, false},
      {"定时器", "Timers", 1, false},
  };
  for (const CASE& c : cases) {
    const std::string a = cp936(c.a), b = cp936(c.b);
    const int order = compare_prompts(a, b);
    EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " / " << c.b;
    EXPECT_EQ(prompt_starts_with(a, b), c.starts) << c.a << " / " << c.b;
  }
}

// The fields each form of the window file holds: its children named "WFI_" and a field's name.
std::map<int, std::set<int>> fields_of_stored_forms() {
  std::map<int, std::set<int>> held;
  for (int window : form_numbers()) {
    const char* name = form_window_name(window);
    UIW_WINDOW form(name ? name : "");
    EXPECT_EQ(form.woStatus & WOS_READ_ERROR, 0) << window;
    for (int field = 0; field < NO_FIELD; ++field) {
      if (form.FindChild(std::string("WFI_") + find_field_by_number(field).name)) held[window].insert(field);
    }
  }
  return held;
}

// For every codeplug version, dialling plan, family and short-form setting: each field listed is
// listed with the form that opens for the data (the one the menus open: choosing it opens that
// very form), and that form holds the field; every field with a prompt on a form that opens is
// listed. Then, by the three groups of sibling forms that differ by plan, which form of the group
// the list names, against what the menus open.
TEST(FindField, EachFieldIsListedWithTheFormThatOpensForTheDataAndHoldsIt) {
  FORM_KIT f("en");
  const std::map<int, std::set<int>> held = fields_of_stored_forms();
  const auto holds = [&](int window, int field) { return held.count(window) && held.at(window).count(field); };
  for (int version = 2; version <= 16; ++version) {
    for (int plan = 0; plan <= 6; ++plan) {
      for (int family : {1, 2, 4, 8, 16, 32, 64}) {
        for (bool enhanced : {false, true}) {
          const WINDOW_VARIANT_FACTS facts = variant_facts(plan, version, family, enhanced);
          SCOPED_TRACE("version " + std::to_string(version) + ", plan " + std::to_string(plan) + ", family " +
                       std::to_string(family) + (enhanced ? ", enhanced short form" : ""));
          std::set<int> listed;
          for (const FIND_FIELD_ENTRY& entry : find_field_entries(false, facts)) {
            if (entry.field >= PSEUDO_FIELD_FIRST) continue;
            const char* name = find_field_by_number(entry.field).name;
            ASSERT_EQ(window_variant(entry.window, facts), entry.window) << name << " on " << entry.window;
            ASSERT_TRUE(holds(entry.window, entry.field)) << name << " on " << entry.window;
            listed.insert(entry.field);
          }
          for (const auto& [window, fields] : held) {
            if (window_variant(window, facts) != window) continue;
            for (int field : fields) {
              const C_FIELD_INFO& info = find_field_by_number(field);
              if (info.prompt.empty() || info.kind == FIELD_KIND::TABLE) continue;
              ASSERT_EQ(listed.count(field), 1u) << info.name << " on " << window << " is not listed";
            }
          }
        }
      }
    }
  }
}

// Which form of a group the list names, by version and plan: the one the menus open, none while
// the menus open none of the group; the announcement forms under plan 4.
TEST(FindField, EachGroupOfSiblingFormsIsListedWithTheFormTheMenusOpen) {
  FORM_KIT f("en");
  const int groups[][3] = {{W_MPT_PERSONALITY_DATA, W_MPT_PERSONALITY_DATA_MPT1327, W_ANN_PERSONALITY_DATA},
                           {W_OWN_GROUP_NUMBERS, W_OWN_GROUP_NUMBERS_MPT1327, W_ANN_OWN_GROUP_NUMBERS},
                           {W_ANNOUNCE_GRP_NUMBER, W_ANNOUNCE_GRP_NUMBER_MPT1327, W_ANNOUNCE_GRP_NUMBER_PHASE2}};
  struct CASE {
    int versions[2];  // first and last
    int plan;
    int listed[3];    // the form listed of each group, 0 for none
  };
  const CASE cases[] = {
      {{2, 13}, 0, {W_MPT_PERSONALITY_DATA, W_OWN_GROUP_NUMBERS, W_ANNOUNCE_GRP_NUMBER_PHASE2}},
      {{14, 16}, 0, {W_MPT_PERSONALITY_DATA, W_OWN_GROUP_NUMBERS, W_ANNOUNCE_GRP_NUMBER}},
      {{2, 13}, 3, {W_MPT_PERSONALITY_DATA, W_OWN_GROUP_NUMBERS, W_ANNOUNCE_GRP_NUMBER_PHASE2}},
      {{14, 16}, 5, {W_MPT_PERSONALITY_DATA, W_OWN_GROUP_NUMBERS, W_ANNOUNCE_GRP_NUMBER}},
      {{2, 13}, 4, {W_ANN_PERSONALITY_DATA, W_ANN_OWN_GROUP_NUMBERS, W_ANNOUNCE_GRP_NUMBER_PHASE2}},
      {{14, 16}, 4, {W_ANN_PERSONALITY_DATA, W_ANN_OWN_GROUP_NUMBERS, W_ANNOUNCE_GRP_NUMBER}},
      {{2, 13}, 6, {0, 0, 0}},
      {{14, 16}, 6, {W_MPT_PERSONALITY_DATA_MPT1327, W_OWN_GROUP_NUMBERS_MPT1327, W_ANNOUNCE_GRP_NUMBER_MPT1327}},
  };
  for (const CASE& c : cases) {
    for (int version = c.versions[0]; version <= c.versions[1]; ++version) {
      SCOPED_TRACE("version " + std::to_string(version) + ", plan " + std::to_string(c.plan));
      std::set<int> listed;
      for (const FIND_FIELD_ENTRY& entry : find_field_entries(false, variant_facts(c.plan, version, 4))) {
        listed.insert(entry.window);
      }
      for (int g = 0; g < 3; ++g) {
        for (int window : groups[g]) EXPECT_EQ(listed.count(window), window == c.listed[g] ? 1u : 0u) << window;
      }
      // Forms of no group are listed whatever the plan.
      EXPECT_EQ(listed.count(W_TIMERS), 1u);
      EXPECT_EQ(listed.count(W_CALL_TIMERS), 1u);
    }
  }
}

TEST(FindField, FormsRefusedByFamilyPlanAndPersonalityKind) {
  struct CASE {
    int window;
    int family;
    int plan;
    bool conventional;
    bool refused;
  };
  const CASE cases[] = {
      {W_SELECTABLE_MENUS, 1, 0, false, true},   {W_SELECTABLE_MENUS, 2, 0, false, false},
      {W_TEXT_RELATED_STATUS, 1, 0, false, true}, {W_TEXT_RELATED_STATUS, 4, 5, false, false},
      {W_FIVE_DIGIT_LOOKUP, 2, 5, false, true},   {W_FIVE_DIGIT_LOOKUP, 2, 6, false, false},
      {W_CONVENTIONAL_PERSONALITY, 2, 0, false, true}, {W_CONVENTIONAL_PERSONALITY, 2, 0, true, false},
      {W_TIMERS, 2, 0, true, true},               {W_TIMERS, 2, 0, false, false},
      {W_CALL_TIMERS, 1, 5, false, false},        {W_CALL_TIMERS, 1, 5, true, true},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(find_field_refusal(c.window, c.family, c.plan, c.conventional), c.refused ? MSG_WINDOW_NOT_LOADED : 0)
        << c.window << " family " << c.family << " plan " << c.plan << (c.conventional ? " conventional" : " trunked");
  }
}

// A host whose main window takes the open requests.
class C_OPENING_HOST : public C_TEST_HOST {
 public:
  UI_WINDOW_OBJECT* MainWindow() override { return &main; }
  UIW_WINDOW main{0, 0, 10, 5};
};

struct FIND_KIT : FORM_KIT {
  explicit FIND_KIT(const std::string& language) : FORM_KIT(language) {}
  // Searches the text in the window: the window number opened and the field made current ("" and
  // 0 when nothing opened), with the messages shown; the window's own closing is left out so that
  // it serves the next search.
  struct OPENED {
    int window = 0;
    std::string field;
    std::vector<int> messages;
  };
  OPENED Search(C_FIND_FIELD_WINDOW& find, const std::string& text) {
    find.text->SetText(text);
    find.Search();
    OPENED opened;
    UI_EVENT event;
    while (kit.em().Get(event, false) == 0) {
      if (event.type == EVENT_OPEN_VALIDATED) {
        EXPECT_EQ(event.target, &opening.main);
        opened.window = static_cast<int>(event.data);
        opened.field = event.text;
      } else if (event.type != S_CLOSE) {
        kit.wm().Event(event);
      }
    }
    opened.messages = Messages();
    return opened;
  }
  C_OPENING_HOST opening;
};

// The window and field of the first item of the list whose prompt equals the text.
FIND_FIELD_ITEM_INFO first_listed(const C_FIND_FIELD_WINDOW& find, const std::string& prompt) {
  for (int i = 0; i < find.list->ItemCount(); ++i) {
    if (compare_prompts(find.list->Item(i)->Text(), prompt) == 0) return find_field_item_info(find.list->Item(i));
  }
  return {};
}

std::string other_case(std::string text) {
  for (char& c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80) c = static_cast<char>(std::islower(u) ? std::toupper(u) : std::tolower(u));
  }
  return text;
}

// Every prompt of the list, typed in other capitals, opens the form of the first field listed
// under it with that field, or is refused for a form of the other personality kind.
TEST(FindField, EveryPromptListedIsFoundAndOpensItsFormInBothLanguages) {
  for (const char* language : {"en", "ch"}) {
    SCOPED_TRACE(language);
    FIND_KIT f(language);
    auto* find = new C_FIND_FIELD_WINDOW(W_FIND_FIELD, f.opening);
    ASSERT_FALSE(find->failed);
    f.kit.Run();
    const std::vector<FIND_FIELD_ENTRY> entries =
        find_field_entries(std::string(language) == "ch", window_variant_facts());
    ASSERT_GT(entries.size(), 300u);
    ASSERT_EQ(find->list->ItemCount(), static_cast<int>(entries.size()));
    EXPECT_EQ(find->text->Text(), find->list->Item(0)->Text());
    for (int i = 1; i < find->list->ItemCount(); ++i) {
      ASSERT_LE(compare_prompts(find->list->Item(i - 1)->Text(), find->list->Item(i)->Text()), 0) << i;
    }
    // In Chinese, no prompt of the English table is left in English.
    if (std::string(language) == "ch") {
      for (const FIND_FIELD_ENTRY& entry : entries) {
        std::string text = entry.prompt;
        prompt_to_chinese(text);
        EXPECT_EQ(text, entry.prompt);  // a name of a timer or counter stays as it is
      }
    }
    for (const FIND_FIELD_ENTRY& entry : entries) {
      SCOPED_TRACE(entry.prompt);
      ASSERT_EQ(entry.prompt.find('&'), std::string::npos);
      const FIND_FIELD_ITEM_INFO first = first_listed(*find, entry.prompt);
      ASSERT_NE(first.window, 0);
      const FIND_KIT::OPENED opened = f.Search(*find, other_case(entry.prompt));
      const bool conventional = first.window == W_CONVENTIONAL_PERSONALITY;  // a trunked one is current
      if (conventional) {
        EXPECT_EQ(opened.window, 0);
        EXPECT_EQ(opened.messages, std::vector<int>{MSG_WINDOW_NOT_LOADED});
      } else {
        EXPECT_EQ(opened.window, first.window);
        EXPECT_EQ(opened.field, std::string("WFI_") + find_field_by_number(first.field).name);
        EXPECT_TRUE(opened.messages.empty());
      }
    }
    // A text that no prompt equals but that starts the current prompt (typing made it current)
    // opens that one.
    const int middle = find->list->ItemCount() / 2;
    const std::string prompt = find->list->Item(middle)->Text();
    std::size_t last = 0;  // where the prompt's last character starts
    for (std::size_t at = 0; at < prompt.size(); at += static_cast<std::size_t>(ui_char_at(prompt, at).bytes)) last = at;
    const std::string start = other_case(prompt.substr(0, last));
    ASSERT_EQ(first_listed(*find, start).window, 0);
    find->list->MakeItemCurrent(find->list->Item(middle));
    const FIND_FIELD_ITEM_INFO typed = find_field_item_info(find->list->Item(middle));
    const FIND_KIT::OPENED started = f.Search(*find, start);
    EXPECT_EQ(started.window, typed.window == W_CONVENTIONAL_PERSONALITY ? 0 : typed.window);
    EXPECT_EQ(find->text->Text(), prompt);
    // A text that no prompt equals or starts with makes the last item current and opens nothing.
    const FIND_KIT::OPENED none = f.Search(*find, "no such prompt");
    EXPECT_EQ(none.window, 0);
    EXPECT_TRUE(none.messages.empty());
    EXPECT_EQ(find->list->Current(), find->list->Item(find->list->ItemCount() - 1));
    f.kit.wm().Subtract(find).reset();
  }
}

TEST(FindField, TheConventionalPersonalitysFieldsOpenWhileItIsCurrent) {
  FIND_KIT f("en");
  edit_codeplug.SelectPersonality(3);
  ASSERT_EQ(edit_codeplug.current_kind, C_PERSONALITY::KIND_CONVENTIONAL);
  auto* find = new C_FIND_FIELD_WINDOW(W_FIND_FIELD, f.opening);
  f.kit.Run();
  int conventional = 0, trunked = 0;
  for (const FIND_FIELD_ENTRY& entry : find_field_entries(false, window_variant_facts())) {
    if (entry.window != W_CONVENTIONAL_PERSONALITY && entry.window != W_CALL_TIMERS) continue;
    if (first_listed(*find, entry.prompt).window != entry.window) continue;
    const FIND_KIT::OPENED opened = f.Search(*find, entry.prompt);  // a prompt shared with a field listed first
    if (entry.window == W_CONVENTIONAL_PERSONALITY) {
      ++conventional;
      EXPECT_EQ(opened.window, W_CONVENTIONAL_PERSONALITY) << entry.prompt;
    } else {
      ++trunked;
      EXPECT_EQ(opened.window, 0) << entry.prompt;
      EXPECT_EQ(opened.messages, std::vector<int>{MSG_WINDOW_NOT_LOADED});
    }
  }
  EXPECT_GT(conventional, 0);
  EXPECT_GT(trunked, 0);
  // A prompt of the form listed after the same prompt of a trunked form, chosen in the list.
  int chosen = 0;
  for (int i = 0; i < find->list->ItemCount(); ++i) {
    UI_WINDOW_OBJECT* item = find->list->Item(i);
    if (find_field_item_info(item).window != W_CONVENTIONAL_PERSONALITY) continue;
    if (first_listed(*find, item->Text()).window == W_CONVENTIONAL_PERSONALITY) continue;
    ++chosen;
    find->list->MakeItemCurrent(item);
    UI_EVENT select(L_SELECT);
    find->ObjectHook(item, select, L_SELECT);
    const FIND_KIT::OPENED opened = f.Search(*find, find->text->Text());
    EXPECT_EQ(opened.window, W_CONVENTIONAL_PERSONALITY) << item->Text();
    EXPECT_EQ(opened.field, std::string("WFI_") + find_field_by_number(find_field_item_info(item).field).name);
  }
  EXPECT_GT(chosen, 0);
  f.kit.wm().Subtract(find).reset();
}

}  // namespace
