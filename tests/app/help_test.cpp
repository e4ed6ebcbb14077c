// The help on the headless display: which topic the window help, the field help and F1 show, the
// context help window of a dialog (and its text when the topic is missing), and the searches of
// the help index and the manual over help files of the test's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/help_index_window.h"
#include "app/language.h"
#include "app/main_window.h"
#include "app/window_factory.h"
#include "app/window_table.h"
#include "forms/field_table.h"
#include "forms/find_field_window.h"
#include "forms/help_window.h"
#include "kit/data_file_writer.h"
#include "kit/international.h"
#include "kit/kit_fixture.h"
#include "kit/vt_list.h"
#include "main_window_fixture.h"
#include "services/command_numbers.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"
#include "services/messages.h"
#include "services/window_numbers.h"

namespace {

struct TOPIC {
  std::string name;
  int context;
  std::string title;  // UTF-8
  std::string body = {};  // "text of " and the name when empty
};

// A help container holding the topics in that order.
std::string write_topics(const C_TEST_DIRECTORY& dir, const std::string& file, const std::vector<TOPIC>& topics) {
  C_DATA_FILE_WRITER writer;
  writer.AddDirectory(HELP_DIRECTORY);
  for (const TOPIC& t : topics) {
    C_RECORD_WRITER out;
    out.Text(window_text(t.title));
    out.Text(t.body.empty() ? "text of " + t.name : t.body);
    writer.AddObject(std::string(HELP_DIRECTORY) + "~" + t.name, static_cast<std::int16_t>(t.context), out.bytes);
  }
  const std::string path = dir.File(file);
  EXPECT_TRUE(writer.WriteFile(path));
  return path;
}

void use_topics(const C_TEST_DIRECTORY& dir, C_HELP_INDEX_WINDOW* window, const std::vector<TOPIC>& topics) {
  ASSERT_NE(window, nullptr);
  const std::string path = write_topics(dir, window->Manual() ? "manual.test" : "help.test", topics);
  window->SetHelpFile(new C_DATA_FILE(path), true);
}

// The context help windows open, by topic.
std::vector<std::string> help_windows() {
  std::vector<std::string> topics;
  for (UI_WINDOW_OBJECT* window : ui_window_manager->Windows()) {
    if (auto* help = dynamic_cast<C_HELP_WINDOW*>(window)) topics.push_back(help->TopicName());
  }
  return topics;
}

TEST(HelpTopics, NamesOfWindowAndFieldTopics) {
  struct CASE {
    bool field;          // a field's object name, else a window's name
    const char* name;
    const char* topic;
  };
  const CASE cases[] = {
      {false, "W_CALL_TIMERS", "HLP_CALL_TIMERS"},
      {false, "W_MAIN_PELLORIX", "HLP_MAIN_PELLORIX"},
      {false, "W_CONV_PERSONALITY_DETAILS", "HLP_CONV_PERSONALITY_DETAILS"},
      {false, "W", ""},
      {false, "", ""},
      {true, "WFI_TA", "HLP_TA"},
      {true, "WFI_CONTROL_CHAN_GRP_TBL", "HLP_CONTROL_CHAN_GRP_TBL"},
      {true, "WFI", ""},
      {true, "", ""},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(c.field ? field_help_topic(c.name) : window_help_topic(c.name), c.topic) << c.name;
  }
}

// The Help menu's commands and F1 with the timers form open, a field or a button of it current.
TEST(HelpTopics, WindowAndFieldHelpFollowTheCurrentWindowAndField) {
  struct CASE {
    int command;
    const char* current;              // the form's current object; null: no form open
    std::vector<std::string> topics;  // in the help file
    const char* shown;                // the topic the help index shows; "": its index
  };
  const std::vector<TOPIC> all = {{"HLP_MAIN_PELLORIX", 1, "Main window"},
                                  {"HLP_TIMERS", W_TIMERS, "Timers"},
                                  {"HLP_TA", 1000 + 1, "TA"}};
  const CASE cases[] = {
      {CMD_WINDOW_HELP, "WFI_TA", {"HLP_TIMERS", "HLP_TA"}, "HLP_TIMERS"},
      {CMD_WINDOW_HELP, nullptr, {"HLP_MAIN_PELLORIX", "HLP_TIMERS"}, "HLP_MAIN_PELLORIX"},
      {CMD_WINDOW_HELP, "WFI_TA", {"HLP_TA"}, ""},
      {CMD_FIELD_HELP, "WFI_TA", {"HLP_TIMERS", "HLP_TA"}, "HLP_TA"},
      {CMD_FIELD_HELP, "WFI_TA", {"HLP_TIMERS"}, "HLP_TIMERS"},
      {CMD_FIELD_HELP, "WFI_TA", {}, ""},
      {CMD_FIELD_HELP, "BTN_OK", {"HLP_TIMERS", "HLP_OK"}, "HLP_TIMERS"},
      {CMD_HELP, "WFI_TA", {"HLP_TIMERS", "HLP_TA"}, "HLP_TA"},
      {CMD_HELP, "WFI_TA", {"HLP_TIMERS"}, "HLP_TIMERS"},
      {CMD_HELP, nullptr, {"HLP_MAIN_PELLORIX"}, "HLP_MAIN_PELLORIX"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + " on " + (c.current ? c.current : "no form"));
    MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
    ASSERT_TRUE(f.started);
    load_complete_image(1);
    f.Run();
    std::vector<TOPIC> topics;
    for (const TOPIC& t : all) {
      for (const std::string& name : c.topics) {
        if (t.name == name) topics.push_back(t);
      }
    }
    use_topics(f.dir, main_window->HelpIndex(), topics);
    if (c.current) {
      UI_EVENT open(EVENT_OPEN_VALIDATED, W_TIMERS);
      open.target = main_window;
      open.text = c.current;
      f.Run({open});
      C_WINDOW* form = window_table_find_by_number(W_TIMERS).open;
      ASSERT_NE(form, nullptr);
      ASSERT_NE(form->FocusObject(), nullptr);
      ASSERT_EQ(form->FocusObject()->stringID, c.current);
    }
    f.Run({UI_EVENT(c.command)});
    C_HELP_INDEX_WINDOW* index = main_window->HelpIndex();
    EXPECT_TRUE(index->Shown());
    EXPECT_EQ(index->Parent(), main_window);
    EXPECT_EQ(index->TopicShown() ? index->Topic().name : std::string(), c.shown);
    EXPECT_TRUE(help_windows().empty());
  }
}

// The field that has the focus of a window: the focused object or the nearest object around it
// that names a field (a table's cell names its column, a spin control holds its number field);
// "" on anything else, such as a button.
std::string focused_field(const UIW_WINDOW& window) {
  for (const UI_WINDOW_OBJECT* at = window.FocusObject(); at && at != &window; at = at->Parent()) {
    if (at->stringID.rfind("WFI_", 0) == 0 && find_field_by_name(at->stringID).kind != FIELD_KIND::NONE) {
      return at->stringID.substr(4);
    }
  }
  return {};
}

// The topic the help shows (a context help window's, else the help index's; "" for none), the
// help then closed.
std::string take_shown_help() {
  std::string shown;
  for (UI_WINDOW_OBJECT* window : ui_window_manager->Windows()) {
    auto* help = dynamic_cast<C_HELP_WINDOW*>(window);
    if (!help) continue;
    if (shown.empty()) shown = help->Shown().name;
    UI_EVENT close(S_CLOSE);
    close.target = help;
    ui_window_manager->Event(close);
  }
  C_HELP_INDEX_WINDOW* index = main_window->HelpIndex();
  if (index->Shown()) {
    if (shown.empty() && index->TopicShown()) shown = index->Topic().name;
    main_window->CloseChildWindow(index->stringID);
  }
  return shown;
}

// True when some object of the window stands for a field of the dictionary.
bool holds_fields(const UI_WINDOW_OBJECT& object) {
  for (const UI_WINDOW_OBJECT* child = object.First(); child; child = child->Next()) {
    if (child->stringID.rfind("WFI_", 0) == 0 && find_field_by_name(child->stringID).kind != FIELD_KIND::NONE) return true;
    if (holds_fields(*child)) return true;
  }
  return false;
}

// F1 on a field shows the field's topic in every window that has fields: the forms (in the help
// index) and the conventional details window (in a context help window, as the details window
// stands over the main window); on a button it shows the window's topic. Tab walks each window's
// fields, the cells of its tables' current rows included. A window is walked in the first data
// set where its fields take the focus.
TEST(HelpTopics, F1OnAFieldShowsTheFieldsTopicInEveryWindowWithFields) {
  std::vector<WINDOW_DATA_SET> sets(std::begin(kWindowDataSets), std::end(kWindowDataSets));
  // The programmable buttons of family 1 take the focus in data of a later version.
  sets.push_back({"trunked, family 1, version 13", 1, 13, 0, false});
  // The MPT 1327 numbering forms take the focus with the trunked personality current.
  sets.push_back({"trunked, family 4, version 15, MPT 1327 numbering", 4, 15, 6, false});
  std::set<int> with_fields, checked;
  int fields_walked = 0;
  for (const WINDOW_DATA_SET& set : sets) {
    MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
    ASSERT_TRUE(f.started);
    load_window_data_set(f, set);
    f.Boxes();
    for (int i = 0; i < WINDOW_TABLE_ROWS; ++i) {
      const WINDOW_ENTRY& row = window_table_row(i);
      if ((row.kind != WINDOW_KIND::NETWORK_FORM && row.kind != WINDOW_KIND::PERSONALITY_FORM &&
           row.kind != WINDOW_KIND::ROW_DETAILS) ||
          checked.count(row.number) || window_variant(row.number, window_variant_facts()) != row.number) {
        continue;
      }
      SCOPED_TRACE(std::string(set.what) + ": " + row.name);
      main_window->CloseChildWindows();
      f.Run();
      if (window_opened_from(row.number)) f.Command(window_opened_from(row.number));
      f.Command(row.number);
      C_WINDOW* window = row.open;
      if (!window) continue;  // not for these data
      if (holds_fields(*window)) with_fields.insert(row.number);
      const std::string window_topic = window_help_topic(row.name);
      std::set<std::string> fields;
      const UI_WINDOW_OBJECT* first = window->FocusObject();
      for (int stop = 0; stop < 500; ++stop) {
        const std::string field = focused_field(*window);
        f.Run({key(CMD_HELP)});
        EXPECT_EQ(take_shown_help(), field.empty() ? window_topic : "HLP_" + field) << "on " << field;
        if (!field.empty()) fields.insert(field);
        // Back to the window, which keeps its focus.
        if (window->Parent() == main_window) main_window->Add(window);
        const UI_WINDOW_OBJECT* front = window->Parent() == main_window ? static_cast<UI_WINDOW_OBJECT*>(main_window) : window;
        ASSERT_EQ(ui_window_manager->First(), front);
        f.Run({key(L_NEXT)});
        if (window->FocusObject() == first) break;
      }
      EXPECT_EQ(window->FocusObject(), first) << "Tab comes round";
      if (!fields.empty()) checked.insert(row.number);
      fields_walked += static_cast<int>(fields.size());
      EXPECT_EQ(f.Boxes(), std::vector<std::string>{});
    }
  }
  EXPECT_GT(with_fields.size(), 40u);
  EXPECT_GT(fields_walked, 300);
  for (int number : with_fields) EXPECT_TRUE(checked.count(number)) << window_table_find_by_number(number).name;
}

// A dialog's Help button opens the context help of the dialog's topic, with the topic's title.
TEST(HelpTopics, TheHelpButtonOfADialogOpensItsTopic) {
  struct CASE {
    int window;
    const char* topic;
    const char* title;
  };
  const CASE cases[] = {
      {W_CONFIGURE, "HLP_CONFIGURE", "Configuration"},
      {W_FILE_OPEN, "HLP_FILE_OPEN", "Open file"},
      {W_FIND_FIELD, "HLP_FIND_FIELD", "Find field"},
      {W_SDEF_CHAR, "HLP_SDEF_CHAR", "Self-defined characters"},
      {W_TIMERS, "HLP_TIMERS", "Timers"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.topic);
    MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
    load_complete_image(1);
    main_window->OpenWindow(c.window);
    f.Run();
    UI_WINDOW_OBJECT* dialog = window_table_find_by_number(c.window).open;
    if (!dialog) dialog = ui_window_manager->First();
    ASSERT_NE(dialog, nullptr);
    UI_WINDOW_OBJECT* button = dialog->FindChild("BTN_HELP");
    ASSERT_NE(button, nullptr);
    static_cast<UIW_WINDOW*>(dialog)->MakeCurrent(button);  // as a click on it does
    button->Event(UI_EVENT(L_SELECT));
    f.Run();
    ASSERT_EQ(help_windows(), std::vector<std::string>{c.topic});
    auto* help = dynamic_cast<C_HELP_WINDOW*>(ui_window_manager->First());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Shown().title, c.title);
    EXPECT_NE(help->Shown().body, message_text(MSG_NO_HELP));
    // The same help again brings the one window to the front.
    show_window_help(*dialog);
    f.Run();
    EXPECT_EQ(help_windows().size(), 1u);
    f.Run({UI_EVENT(CMD_CANCEL)});
    EXPECT_TRUE(help_windows().empty());
  }
}

// F1 in a dialog, with or without a Help button, shows the dialog's topic (the focus on none of
// its fields): the dialog's own events pass it on to the help as every window's do.
TEST(HelpTopics, F1InADialogShowsItsTopic) {
  for (const int number : {W_RADIO_DIALOG, W_CONFIGURE, W_FILE_OPEN}) {
    const char* const name = window_table_find_by_number(number).name;
    SCOPED_TRACE(name);
    MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
    load_complete_image(1);
    main_window->OpenWindow(number);
    f.Run();
    UI_WINDOW_OBJECT* dialog = window_table_find_by_number(number).open;
    if (!dialog) dialog = ui_window_manager->First();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(focused_field(*static_cast<UIW_WINDOW*>(dialog)), "");
    f.Run({key(CMD_HELP)});
    EXPECT_EQ(take_shown_help(), window_help_topic(name));
  }
}

TEST(HelpTopics, AContextHelpWindowShowsTheTopicOfTheLanguage) {
  struct CASE {
    const char* language;
    const char* title;  // UTF-8
  };
  for (const CASE& c : {CASE{"en", "About the program"}, CASE{"ch", "关于本程序"}}) {
    MAIN_WINDOW_FIXTURE f(c.language, 80, 24);
    ASSERT_TRUE(f.started);
    C_HELP_WINDOW* help = show_help_window("HLP_STARTUP");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Shown().title, window_text(c.title));
    EXPECT_FALSE(help->Shown().body.empty());
    EXPECT_NE(help->Shown().body, message_text(MSG_NO_HELP));
    // At 80 columns a topic's lines show as written, none broken again.
    C_HELP_WINDOW* print = show_help_window("HLP_PRINT_START");
    ASSERT_NE(print, nullptr);
    const std::string& body = print->Shown().body;
    const std::string first_line = body.substr(0, body.find('\n'));
    EXPECT_GT(ui_text_width(first_line), 60);  // wider than the text of a 66-column window
    EXPECT_NE(f.Screen().find(ui_to_utf8(first_line)), std::string::npos) << f.Screen();
    UI_EVENT close(S_CLOSE);
    close.target = print;
    ui_window_manager->Event(close);
    f.Run();
    // A topic the help file does not hold: its name, and that there is no help.
    help = show_help_window("HLP_NO_SUCH_WINDOW");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Shown().title, "HLP_NO_SUCH_WINDOW");
    EXPECT_EQ(help->Shown().body, message_text(MSG_NO_HELP));
  }
}

// A list's topic names only what its form offers: a choice of the window file that no radio offers
// (the prompt languages 1 to 8) is not named in its field's topic, alone ("Language 3") or among
// others ("languages 1 to 8"), in either language.
TEST(HelpTopics, AListsTopicNamesNoChoiceItsFormNeverOffers) {
  const auto lower = [](std::string text) {
    for (char& c : text) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
  };
  // "language 3" or "languages 3", not followed by another digit.
  const auto names = [](const std::string& body, const std::string& word, const std::string& number) {
    for (std::size_t at = body.find(word); at != std::string::npos; at = body.find(word, at + 1)) {
      std::size_t next = at + word.size();
      if (body.compare(next, 1, "s") == 0) ++next;
      if (body.compare(next, number.size() + 1, " " + number) != 0) continue;
      next += number.size() + 1;
      if (next == body.size() || !std::isdigit(static_cast<unsigned char>(body[next]))) return true;
    }
    return false;
  };
  for (const char* language : {"en", "ch"}) {
    SCOPED_TRACE(language);
    MAIN_WINDOW_FIXTURE f(language, 80, 24);
    ASSERT_TRUE(f.started);
    int named = 0;
    for (const FIELD_ROW& row : field_rows()) {
      for (const CHOICE_FACT& choice : row.choices) {
        if (choice.when != CHOICE_FACT::NEVER) continue;
        const C_FIELD_INFO& entry = find_field_by_number(row.field);
        SCOPED_TRACE(entry.name);
        // The first form that holds the list, with every choice of the window file.
        std::unique_ptr<C_TEST_FORM> form;
        UI_WINDOW_OBJECT* list = nullptr;
        for (int i = 0; i < WINDOW_TABLE_ROWS && !list; ++i) {
          const WINDOW_ENTRY& window = window_table_row(i);
          if (window.kind != WINDOW_KIND::NETWORK_FORM && window.kind != WINDOW_KIND::PERSONALITY_FORM) continue;
          form = std::make_unique<C_TEST_FORM>(window.number);
          list = form->FindChild(std::string("WFI_") + entry.name);
        }
        ASSERT_NE(list, nullptr);
        C_HELP_WINDOW* help = show_help_window(std::string("HLP_") + entry.name);
        ASSERT_NE(help, nullptr);
        const std::string body = lower(ui_to_utf8(help->Shown().body));
        ASSERT_NE(help->Shown().body, message_text(MSG_NO_HELP));
        for (int code = choice.first_code; code <= choice.last_code; ++code) {
          UI_WINDOW_OBJECT* item = list->FindChild("WFB_" + std::to_string(code));
          ASSERT_NE(item, nullptr) << code;
          const std::string text = lower(ui_to_utf8(item->Text()));
          const std::size_t digits = text.find_last_not_of("0123456789");
          ASSERT_TRUE(digits != std::string::npos && digits + 1 < text.size() && text[digits] == ' ') << text;
          EXPECT_FALSE(names(body, text.substr(0, digits), text.substr(digits + 1))) << text << " in\n" << body;
          ++named;
        }
      }
    }
    EXPECT_GT(named, 0);
  }
}

// At 80 x 24 every topic of the help files shows its lines as written: none is broken again (a
// line a little too long would leave a word or two alone on the next), and none runs up to the
// scroll bar.
TEST(HelpTopics, EveryTopicShowsItsLinesWholeAt80By24) {
  for (const char* language : {"en", "ch"}) {
    SCOPED_TRACE(language);
    MAIN_WINDOW_FIXTURE f(language, 80, 24);
    ASSERT_TRUE(f.started);
    C_DATA_FILE file(help_file_name());
    std::uint32_t directory = 0;
    std::vector<DATA_DIRECTORY_ENTRY> entries;
    ASSERT_TRUE(file.ResolvePath(HELP_DIRECTORY, directory) && file.ReadDirectory(directory, entries));
    C_HELP_WINDOW* help = show_help_window("HLP_STARTUP");
    ASSERT_NE(help, nullptr);
    UI_WINDOW_OBJECT* text = help->FindChild("TOPIC_CONTEXT");
    ASSERT_NE(text, nullptr);
    int topics = 0;
    for (const DATA_DIRECTORY_ENTRY& entry : entries) {
      if (entry.name == "." || entry.name == "..") continue;
      help->DisplayHelp(ui_window_manager, entry.object_id);
      ASSERT_EQ(help->TopicName(), "HLP_STARTUP");
      if (help->Shown().name != entry.name) continue;  // a context number that two topics share
      ++topics;
      const std::string& body = help->Shown().body;
      int position = 0, total = 0, shown = 0;
      text->ScrollInfo(position, total, shown);
      EXPECT_EQ(total, std::count(body.begin(), body.end(), '\n') + 1) << entry.name;
      (void)f.Screen();
      const UI_REGION region = text->ScreenRegion();
      EXPECT_LE(help->ScreenRegion().right, 79);
      for (int line = region.top; line <= region.bottom; ++line) {
        EXPECT_EQ(f.display->grid.At(region.right - 1, line).code, ' ') << entry.name << " line " << line - region.top;
      }
    }
    EXPECT_GT(topics, 100);
  }
}

// --- the help index and the manual -----------------------------------------------------------------

const std::vector<TOPIC> kTopics = {
    {"HLP_ZULU", 7, "Zulu"},          {"HLP_BETA", 3, "Beta"},         {"HLP_ALPHABET", 2, "alphabet"},
    {"HLP_ALPHA", 1, "Alpha"},        {"HLP_CALL", 4, "Call timers"},  {"HLP_TIMERS_CH", 5, "定时器"},
};

std::string chosen(const C_HELP_INDEX_WINDOW& window) {
  const UI_WINDOW_OBJECT* item = window.ChosenItem();
  return item ? item->stringID : std::string();
}

TEST(HelpIndex, ListsTheTopicsByTitleAndTheManualInFileOrder) {
  MAIN_WINDOW_FIXTURE f;
  use_topics(f.dir, main_window->HelpIndex(), kTopics);
  use_topics(f.dir, main_window->ManualWindow(), kTopics);
  f.Command(CMD_HELP_INDEX);
  f.Command(CMD_MANUAL);
  auto titles = [](C_HELP_INDEX_WINDOW* window) {
    std::vector<std::string> list;
    for (int i = 0; i < window->topicList->ItemCount(); ++i) list.push_back(window->topicList->Item(i)->stringID);
    return list;
  };
  EXPECT_EQ(titles(main_window->HelpIndex()),
            (std::vector<std::string>{"HLP_ALPHA", "HLP_ALPHABET", "HLP_BETA", "HLP_CALL", "HLP_ZULU", "HLP_TIMERS_CH"}));
  EXPECT_EQ(titles(main_window->ManualWindow()),
            (std::vector<std::string>{"HLP_ZULU", "HLP_BETA", "HLP_ALPHABET", "HLP_ALPHA", "HLP_CALL", "HLP_TIMERS_CH"}));
  EXPECT_EQ(chosen(*main_window->HelpIndex()), "HLP_ALPHA");
  // Both are children of the main window and listed in its Window menu while shown.
  EXPECT_EQ(main_window->HelpIndex()->Parent(), main_window);
  EXPECT_EQ(main_window->ManualWindow()->Parent(), main_window);
  EXPECT_EQ(main_window->WindowListCount(), 2);
  f.Run({UI_EVENT(CMD_CANCEL)});
  EXPECT_FALSE(main_window->ManualWindow()->Shown());
  EXPECT_TRUE(main_window->HelpIndex()->Shown());
  EXPECT_EQ(main_window->WindowListCount(), 1);
}

// A topic list longer than its place shows a scroll bar at its right edge, in the help index and
// in the manual, and a click on its lower arrow brings the next title into view.
TEST(HelpIndex, ATopicListLongerThanItsPlaceScrollsByItsBar) {
  std::vector<TOPIC> topics;
  for (int n = 10; n < 30; ++n) topics.push_back({"HLP_T" + std::to_string(n), n, "Topic " + std::to_string(n)});
  for (const int command : {CMD_HELP_INDEX, CMD_MANUAL}) {
    SCOPED_TRACE(command == CMD_MANUAL ? "manual" : "help index");
    MAIN_WINDOW_FIXTURE f;
    C_HELP_INDEX_WINDOW* window = command == CMD_MANUAL ? main_window->ManualWindow() : main_window->HelpIndex();
    use_topics(f.dir, window, topics);
    f.Command(command);
    const UI_REGION list = window->topicList->ScreenRegion();
    ASSERT_LT(list.Height(), 20);
    const auto at = [&](int column, int line) { f.Screen(); return f.display->grid.At(column, line).code; };
    EXPECT_EQ(at(list.right, list.top), '^');
    EXPECT_EQ(at(list.right, list.bottom), 'v');
    const auto shown_last = [&] {
      f.Screen();
      const std::string line = f.display->grid.Line(list.bottom).substr(static_cast<std::size_t>(list.left),
                                                                          static_cast<std::size_t>(list.Width() - 1));
      return line.substr(0, line.find_last_not_of(' ') + 1);
    };
    const std::string last = "Topic " + std::to_string(10 + list.Height() - 1);
    EXPECT_NE(shown_last().find(last), std::string::npos) << shown_last();
    f.Run({click(list.right, list.bottom), click(list.right, list.bottom, L_END_SELECT)});
    EXPECT_NE(shown_last().find("Topic " + std::to_string(10 + list.Height())), std::string::npos) << shown_last();
  }
}

// The help index takes the first title that is not below the text in the order of its list; the
// manual only a whole title. Typing the text chooses the same item a moment later; Show
// (FindTopic) also puts its title into the search field and shows the topic of a whole title. A
// text that finds no title (in the index, one past the last title) changes nothing: the first
// item stays chosen and the search field keeps the text.
TEST(HelpIndex, FindTopicTakesTheFirstTitleNotBelowTheTextInTheIndexAndAWholeTitleInTheManual) {
  struct CASE {
    bool manual;
    const char* text;    // UTF-8
    const char* chosen;  // the item chosen afterwards
    const char* field;   // the search field afterwards (UTF-8)
    const char* shown;   // the topic shown; "": the index view
  };
  const CASE cases[] = {
      {false, "0", "HLP_ALPHA", "Alpha", ""},                 // before the first title
      {false, "al", "HLP_ALPHA", "Alpha", ""},
      {false, "ALPHA", "HLP_ALPHA", "Alpha", "HLP_ALPHA"},
      {false, "alphaB", "HLP_ALPHABET", "alphabet", ""},
      {false, "call T", "HLP_CALL", "Call timers", ""},
      {false, "z", "HLP_ZULU", "Zulu", ""},
      {false, "定", "HLP_TIMERS_CH", "定时器", ""},
      {false, "定时器", "HLP_TIMERS_CH", "定时器", "HLP_TIMERS_CH"},
      {false, "bz", "HLP_CALL", "Call timers", ""},            // between Beta and Call timers
      {false, "x", "HLP_ZULU", "Zulu", ""},                    // between Call timers and Zulu
      {false, "alpha beta", "HLP_ALPHABET", "alphabet", ""},  // a blank comes before the letters
      {false, "alphabets", "HLP_BETA", "Beta", ""},           // a title that ends first is below
      {false, "zz", "HLP_TIMERS_CH", "定时器", ""},            // between Zulu and 定时器
      {false, "定时器X", "HLP_ALPHA", "", ""},                 // past the last title
      {false, "定时器定", "HLP_ALPHA", "", ""},               // past it in its own script
      {false, "", "HLP_ALPHA", "", ""},
      {true, "beta", "HLP_BETA", "Beta", "HLP_BETA"},
      {true, "CALL TIMERS", "HLP_CALL", "Call timers", "HLP_CALL"},
      {true, "Bet", "HLP_ZULU", "", ""},
      {true, "al", "HLP_ZULU", "", ""},
      {true, "x", "HLP_ZULU", "", ""},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.manual ? "manual: " : "index: ") + c.text);
    MAIN_WINDOW_FIXTURE f;
    C_HELP_INDEX_WINDOW* window = c.manual ? main_window->ManualWindow() : main_window->HelpIndex();
    use_topics(f.dir, window, kTopics);
    window->ShowContext(0);
    f.Run();
    // Typed, the text stays as it is and chooses the item at the next tick.
    const std::string text = window_text(c.text);
    ASSERT_EQ(window->FocusObject(), window->searchField);
    for (std::size_t i = 0; i < text.size();) {
      const UI_CHAR typed = ui_char_at(text, i);
      f.Run({letter(typed.code)});
      i += static_cast<std::size_t>(typed.bytes);
    }
    window->Event(UI_EVENT(E_TIMER));
    EXPECT_EQ(chosen(*window), c.chosen);
    EXPECT_EQ(window->searchField->Text(), text);
    EXPECT_FALSE(window->TopicShown());
    window->FindTopic(text);
    f.Run();
    EXPECT_TRUE(window->Shown());
    EXPECT_EQ(chosen(*window), c.chosen);
    EXPECT_EQ(window->searchField->Text(), window_text(c.field).empty() ? text : window_text(c.field));
    EXPECT_EQ(window->TopicShown() ? window->Topic().name : std::string(), c.shown);
    if (window->TopicShown()) {
      EXPECT_EQ(window->Topic().body, "text of " + std::string(c.shown));
    }
  }
}

// A text past every title, typed or looked up with Show, changes nothing: the item chosen before
// stays chosen, the search field keeps what was typed, and no topic is shown.
TEST(HelpIndex, ATextPastEveryTitleChangesNothing) {
  MAIN_WINDOW_FIXTURE f;
  C_HELP_INDEX_WINDOW* window = main_window->HelpIndex();
  use_topics(f.dir, window, {{"HLP_ALPHA", 1, "Alpha"}, {"HLP_BETA", 2, "Beta"}, {"HLP_ZULU", 3, "Zulu"}});
  f.Command(CMD_HELP_INDEX);
  ASSERT_EQ(window->FocusObject(), window->searchField);
  auto type = [&](const std::string& text) {
    for (const char c : text) f.Run({letter(c)});
  };
  auto show = [&] {
    window->Event(UI_EVENT(C_HELP_INDEX_WINDOW::LOOK_UP));
    window->Event(UI_EVENT(E_TIMER));
    f.Run();
  };
  type("b");
  show();
  ASSERT_EQ(chosen(*window), "HLP_BETA");
  ASSERT_EQ(window->searchField->Text(), "Beta");
  window->searchField->SetText("");
  type("zz");
  window->Event(UI_EVENT(E_TIMER));  // the typing followed
  EXPECT_EQ(chosen(*window), "HLP_BETA");
  EXPECT_EQ(window->searchField->Text(), "zz");
  show();
  EXPECT_EQ(chosen(*window), "HLP_BETA");
  EXPECT_EQ(window->searchField->Text(), "zz");
  EXPECT_FALSE(window->TopicShown());
  EXPECT_TRUE(window->Shown());
}

TEST(HelpIndex, TypingInTheSearchFieldChoosesAtTheNextTickAndShowOpensTheTopic) {
  MAIN_WINDOW_FIXTURE f;
  C_HELP_INDEX_WINDOW* window = main_window->HelpIndex();
  use_topics(f.dir, window, kTopics);
  f.Command(CMD_HELP_INDEX);
  ASSERT_EQ(window->FocusObject(), window->searchField);
  auto type = [&](char c) {
    UI_EVENT key(E_KEY);
    key.key = c;
    f.Run({key});
  };
  type('C');
  type('a');
  EXPECT_EQ(chosen(*window), "HLP_ALPHA");  // nothing before the tick
  window->Event(UI_EVENT(E_TIMER));
  EXPECT_EQ(chosen(*window), "HLP_CALL");
  EXPECT_EQ(window->searchField->Text(), "Ca");  // what was typed stays
  // Show takes the whole title, and shows the topic when pressed again.
  window->Event(UI_EVENT(C_HELP_INDEX_WINDOW::LOOK_UP));
  window->Event(UI_EVENT(E_TIMER));
  EXPECT_EQ(window->searchField->Text(), "Call timers");
  EXPECT_FALSE(window->TopicShown());
  window->Event(UI_EVENT(C_HELP_INDEX_WINDOW::LOOK_UP));
  window->Event(UI_EVENT(E_TIMER));
  ASSERT_TRUE(window->TopicShown());
  EXPECT_EQ(window->Topic().name, "HLP_CALL");
  // Index goes back to the list as it was left; the Help menu's Index starts it afresh.
  window->Event(UI_EVENT(C_HELP_INDEX_WINDOW::BACK));
  window->Event(UI_EVENT(E_TIMER));
  EXPECT_FALSE(window->TopicShown());
  EXPECT_EQ(chosen(*window), "HLP_CALL");
  EXPECT_EQ(window->searchField->Text(), "Call timers");
  f.Command(CMD_HELP_INDEX);
  EXPECT_EQ(chosen(*window), "HLP_ALPHA");
  EXPECT_EQ(window->searchField->Text(), "");
}

// Each view takes the focus the user's keys need, however it came up: the index view its search
// field, so that typing searches; the topic view its text, so that the keys scroll it. The views
// are changed by the buttons, pressed with Tab and Enter.
TEST(HelpIndex, EachViewTakesTheFocusItsKeysNeed) {
  std::string long_body;
  for (int line = 1; line <= 40; ++line) long_body += "line " + std::to_string(line) + "\n";
  const std::vector<TOPIC> topics = {{"HLP_LONG", 1, "Long topic", long_body}, {"HLP_SHORT", 2, "Short topic"}};
  for (const int command : {CMD_HELP_INDEX, CMD_MANUAL}) {
    SCOPED_TRACE(command == CMD_MANUAL ? "manual" : "help index");
    MAIN_WINDOW_FIXTURE f;
    C_HELP_INDEX_WINDOW* window = command == CMD_MANUAL ? main_window->ManualWindow() : main_window->HelpIndex();
    use_topics(f.dir, window, topics);
    auto type = [&](const std::string& text) {
      for (const char c : text) {
        UI_EVENT key(E_KEY);
        key.key = static_cast<unsigned char>(c);
        f.Run({key});
      }
    };
    auto tick = [&] { window->Event(UI_EVENT(E_TIMER)); f.Run(); };
    auto scrolled = [&] {
      int position = 0, total = 0, shown = 0;
      window->view.text->ScrollInfo(position, total, shown);
      return position;
    };
    auto expect_search = [&](const char* step) {
      SCOPED_TRACE(step);
      ASSERT_FALSE(window->TopicShown());
      EXPECT_EQ(window->FocusObject(), window->searchField);
      window->searchField->SetText("");
      type("Long topic");
      EXPECT_EQ(window->searchField->Text(), "Long topic");
    };
    auto expect_scroll = [&](const char* step) {
      SCOPED_TRACE(step);
      ASSERT_TRUE(window->TopicShown());
      EXPECT_EQ(window->Topic().name, "HLP_LONG");
      EXPECT_EQ(window->FocusObject(), window->view.text);
      const int before = scrolled();
      f.Run({key(L_PGDN)});
      EXPECT_GT(scrolled(), before);
    };
    f.Command(command);
    expect_search("opened");
    // The whole title typed: Show (Enter, the default button) shows its topic.
    f.Run({key(L_SELECT)});
    tick();
    if (!window->TopicShown()) {  // the help index took the title into the search field first
      f.Run({key(L_SELECT)});
      tick();
    }
    expect_scroll("shown by the Show button");
    // Tab to the Index button, Enter: the index again.
    window->MakeCurrent(window->showButton);
    f.Run({key(L_SELECT)});
    tick();
    expect_search("back by the Index button");
    // Presented again from the menu while shown, the focus on the list.
    window->MakeCurrent(window->topicList);
    f.Command(command);
    expect_search("presented again");
    // Closed, and a topic shown by its context number opens it again.
    f.Run({UI_EVENT(CMD_CANCEL)});
    ASSERT_FALSE(window->Shown());
    window->ShowContext(1);
    f.Run();
    expect_scroll("opened on a topic");
  }
}

TEST(HelpIndex, ContextNumbersShowTheirTopicsAndAnUnknownOneChangesNothing) {
  MAIN_WINDOW_FIXTURE f;
  C_HELP_INDEX_WINDOW* window = main_window->HelpIndex();
  use_topics(f.dir, window, kTopics);
  window->ShowContext(3);
  ASSERT_TRUE(window->TopicShown());
  EXPECT_EQ(window->Topic().name, "HLP_BETA");
  EXPECT_EQ(window->Topic().title, "Beta");
  window->ShowContext(99);
  EXPECT_EQ(window->Topic().name, "HLP_BETA");
  window->ShowContext(0);
  EXPECT_FALSE(window->TopicShown());
}

// The index and a topic take turns, each with its own button in one place beside Close: Tab runs
// through the view shown and the buttons, Enter in the search field shows the topic of a whole
// title, and Enter in its text goes back to the list. The window is as wide as the topics need.
TEST(HelpIndex, TheViewsTakeTurnsEachWithItsButton) {
  struct CASE {
    const char* language;
    bool manual;
    const char* show;  // UTF-8
    const char* back;
  };
  const CASE cases[] = {
      {"en", false, "Show", "Index"},
      {"ch", false, "显示", "索引"},
      {"en", true, "Show", "Index"},
      {"ch", true, "显示", "索引"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.manual ? " manual" : " index"));
    MAIN_WINDOW_FIXTURE f(c.language, 80, 24);
    C_HELP_INDEX_WINDOW* window = c.manual ? main_window->ManualWindow() : main_window->HelpIndex();
    use_topics(f.dir, window, kTopics);
    f.Command(c.manual ? CMD_MANUAL : CMD_HELP_INDEX);
    ASSERT_TRUE(window->Shown());
    EXPECT_EQ(window->ScreenRegion().Width(), HELP_WINDOW_WIDTH);
    auto stops = [&] {
      std::vector<std::string> ids;
      for (UI_WINDOW_OBJECT* stop : window->TabStops()) {
        ids.push_back(stop->Parent() == window->topicList ? window->topicList->stringID : stop->stringID);
      }
      return ids;
    };
    auto button_line = [&] {
      f.Screen();
      return f.display->grid.Line(window->closeButton->ScreenRegion().top);
    };
    EXPECT_EQ(stops(), (std::vector<std::string>{"WFI_HELP_SEARCH", "WFI_HELP_TOPICS", "BTN_SHOW", "BTN_CLOSE"}));
    EXPECT_NE(button_line().find(c.show), std::string::npos) << button_line();
    EXPECT_EQ(button_line().find(c.back), std::string::npos) << button_line();

    for (char typed : std::string("beta")) f.Run({letter(typed)});
    f.Run({key(L_SELECT)});
    window->Event(UI_EVENT(E_TIMER));
    f.Run();
    ASSERT_TRUE(window->TopicShown());
    EXPECT_EQ(window->Topic().name, "HLP_BETA");
    EXPECT_EQ(window->FocusObject(), window->view.text);
    EXPECT_EQ(stops(), (std::vector<std::string>{"TOPIC_CONTEXT", "BTN_INDEX", "BTN_CLOSE"}));
    EXPECT_NE(button_line().find(c.back), std::string::npos) << button_line();
    EXPECT_EQ(button_line().find(c.show), std::string::npos) << button_line();

    f.Run({key(L_SELECT)});
    window->Event(UI_EVENT(E_TIMER));
    f.Run();
    EXPECT_FALSE(window->TopicShown());
    EXPECT_EQ(window->FocusObject(), window->searchField);
    EXPECT_EQ(window->searchField->Text(), "Beta");
    EXPECT_NE(button_line().find(c.show), std::string::npos) << button_line();
  }
}

// The help index's window with the objects the program finds in it.
OBJECT_RECORD help_index_record() {
  OBJECT_RECORD w = test_object(ID::WINDOW, "W_HELP_INDEX", "", 0, 0, 77, 11);
  OBJECT_RECORD list = test_object(ID::VT_LIST, "WFI_HELP_TOPICS", "", 2, 2, 73, 7);
  OBJECT_RECORD text = test_object(ID::TEXT, "TOPIC_CONTEXT", "", 2, 2, 73, 7);
  for (OBJECT_RECORD* scrolled : {&list, &text}) scrolled->children.push_back(test_object(ID::SCROLL_BAR, "", "", 71, 0, 71, 5));
  w.children = {test_object(ID::TITLE, "", "Help"),
                test_object(ID::PROMPT, "WFP_HELP_SEARCH", "Search for:", 2, 0, 12, 0),
                test_object(ID::STRING, "WFI_HELP_SEARCH", "", 14, 0, 73, 0),
                test_object(ID::PROMPT, "WFP_HELP_TOPICS", "Topics:", 2, 1, 73, 1),
                list,
                test_object(ID::PROMPT, "WFP_TOPIC_TITLE", "", 2, 0, 73, 0),
                text,
                test_object(ID::BUTTON, "BTN_SHOW", "Show", 2, 9, 10, 9),
                test_object(ID::BUTTON, "BTN_INDEX", "Index", 2, 9, 10, 9),
                test_object(ID::BUTTON, "BTN_CLOSE", "Close", 65, 9, 73, 9)};
  return w;
}

// The help index loads its window when first asked for. A window file without it, or with one
// that lacks an object, leaves it empty: the message of a window not loaded then, and afterwards a
// beep for every topic asked of it, which it never shows. The whole window shows.
TEST(HelpIndex, ItsWindowLoadsWhenFirstAskedForAndOnlyWhole) {
  OBJECT_RECORD partial = help_index_record();
  std::erase_if(partial.children, [](const OBJECT_RECORD& child) { return child.string_id == "BTN_INDEX"; });
  struct CASE {
    const char* name;
    std::vector<OBJECT_RECORD> windows;
    bool shown;
  };
  const CASE cases[] = {
      {"no window", {}, false},
      {"a window without its button back to the list", {partial}, false},
      {"the whole window", {help_index_record()}, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    MAIN_WINDOW_FIXTURE f;
    TEST_LANGUAGE_FILE file;
    file.windows = c.windows;
    file.windows.push_back(version_window(PROGRAM_LANGUAGE_VERSION));
    ASSERT_TRUE(file.Write(f.dir.File("help_index.en")));
    std::unique_ptr<C_DATA_FILE> kept = ui_set_default_storage(std::make_unique<C_DATA_FILE>(f.dir.File("help_index.en")));
    {
      C_HELP_INDEX_WINDOW window(main_window, C_HELP_INDEX_WINDOW::HELP_INDEX, help_file_name());
      EXPECT_EQ(window.failed, 0);
      EXPECT_EQ(window.First(), nullptr);  // nothing loaded yet
      window.ShowContext(0);
      EXPECT_EQ(window.failed, c.shown ? 0 : 1);
      EXPECT_EQ(f.Boxes(), c.shown ? std::vector<std::string>{} : std::vector<std::string>{message_text(MSG_WINDOW_NOT_LOADED)});
      EXPECT_EQ(window.Shown(), c.shown);
      const int beeps = f.display->beeps;
      window.ShowContext(MAIN_WINDOW_HELP_CONTEXT);
      window.ShowTopic("HLP_MAIN_PELLORIX", {});
      window.FindTopic("a");
      window.Present();
      f.Run({key(L_SELECT), UI_EVENT(C_HELP_INDEX_WINDOW::LOOK_UP), UI_EVENT(E_TIMER)});
      EXPECT_EQ(window.Shown(), c.shown);
      if (c.shown) {
        EXPECT_NE(window.ChosenItem(), nullptr);
        EXPECT_EQ(window.Parent(), main_window);
        main_window->CloseChildWindows();
      } else {
        EXPECT_EQ(f.display->beeps, beeps + 4);
        EXPECT_EQ(window.Parent(), nullptr);
        EXPECT_EQ(window.ChosenItem(), nullptr);
      }
    }
    ui_set_default_storage(std::move(kept));
  }
}

// The manual's frame carries a mark that maximises it, for a longer text to read: a click on the
// mark (or Ctrl-F10) fills the main window above its line of keys, a window opened then opens
// maximised too and carries the mark that restores it, and a click on that mark puts it back.
TEST(HelpIndex, TheMarkOnTheFrameMaximisesTheManualAndRestoresIt) {
  MAIN_WINDOW_FIXTURE f("en", 80, 24);
  C_HELP_INDEX_WINDOW* manual = main_window->ManualWindow();
  use_topics(f.dir, manual, {{"MAN_ONE", 1, "One"}, {"MAN_TWO", 2, "Two"}});
  main_window->CloseChildWindows();
  f.Command(CMD_MANUAL);
  ASSERT_EQ(manual->Parent(), main_window);
  const UI_REGION placed = manual->ScreenRegion();
  EXPECT_EQ(placed.Height(), 12);
  UI_REGION mark = manual->ZoomMark();
  ASSERT_FALSE(mark.Empty());
  f.Screen();
  EXPECT_EQ(f.display->grid.Line(mark.top).substr(static_cast<std::size_t>(mark.left), 3), "[+]");
  f.Run({click(mark.left + 1, mark.top)});
  const UI_REGION keys = main_window->FindChild("WFP_KEYS")->ScreenRegion();
  const UI_REGION maximised = manual->ScreenRegion();
  EXPECT_EQ(maximised.bottom, keys.top - 1);
  EXPECT_GT(maximised.Height(), placed.Height());
  EXPECT_GT(manual->topicList->ScreenRegion().Height(), 6);  // the list follows the window
  mark = manual->ZoomMark();
  EXPECT_EQ(f.Screen().find("[-]") != std::string::npos, true);
  EXPECT_NE(f.display->grid.Line(keys.top).find("F10 menu"), std::string::npos);
  // The help index opens maximised after it, and is restored by its own mark.
  C_HELP_INDEX_WINDOW* index = main_window->HelpIndex();
  use_topics(f.dir, index, {{"HLP_ONE", 1, "One"}});
  f.Command(CMD_HELP_INDEX);
  ASSERT_EQ(index->Parent(), main_window);
  EXPECT_NE(index->woStatus & WOS_MAXIMIZED, 0);
  const UI_REGION restore = index->ZoomMark();
  ASSERT_FALSE(restore.Empty());
  f.Run({click(restore.left + 1, restore.top)});
  EXPECT_EQ(index->woStatus & WOS_MAXIMIZED, 0);
  EXPECT_LT(index->ScreenRegion().Height(), maximised.Height());
  // Ctrl-F10 maximises the current window and restores it as its mark does.
  f.Run({key(L_MENU, KM_CTRL)});
  EXPECT_NE(index->woStatus & WOS_MAXIMIZED, 0);
  f.Run({key(L_MENU, KM_CTRL)});
  EXPECT_EQ(index->woStatus & WOS_MAXIMIZED, 0);
  // The manual's own mark puts it back where it was.
  f.Command(CMD_MANUAL);
  mark = manual->ZoomMark();
  f.Run({click(mark.left + 1, mark.top)});
  EXPECT_EQ(manual->ScreenRegion(), placed);
  EXPECT_EQ(f.display->grid.Line(placed.top).substr(static_cast<std::size_t>(placed.right - 4), 3), "[+]");
}

TEST(HelpIndex, AnEmptyOrMissingHelpFileGivesAnEmptyList) {
  MAIN_WINDOW_FIXTURE f;
  C_HELP_INDEX_WINDOW* window = main_window->HelpIndex();
  use_topics(f.dir, window, {});
  f.Command(CMD_HELP_INDEX);
  EXPECT_EQ(window->topicList->ItemCount(), 0);
  EXPECT_EQ(window->ChosenItem(), nullptr);
  window->FindTopic("a");
  window->ShowTopic("HLP_NONE", "HLP_OTHER");
  EXPECT_FALSE(window->TopicShown());
  window->SetHelpFile(new C_DATA_FILE(f.dir.File("no-such-file")), true);
  window->ShowContext(0);
  window->ShowContext(1);
  EXPECT_EQ(window->topicList->ItemCount(), 0);
  EXPECT_FALSE(window->TopicShown());
}

}  // namespace
