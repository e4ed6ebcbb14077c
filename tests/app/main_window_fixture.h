#pragma once
// The program's main window on a headless display over the real language files, started as the
// program starts it, with a form class of the test's own registered with the window factory, or
// with the program's forms installed as the program installs them.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "app/application.h"
#include "app/file_dialogs.h"
#include "app/form_host.h"
#include "services/config.h"
#include "app/kit_messages.h"
#include "app/language.h"
#include "app/loaded_data.h"
#include "app/main_window.h"
#include "app/model_views.h"
#include "app/window_factory.h"
#include "app/window_table.h"
#include "app_state_guard.h"
#include "forms/field_dictionary.h"
#include "forms/form_host.h"
#include "forms/window.h"
#include "kit/application.h"
#include "kit/combo_box.h"
#include "kit/data_file.h"
#include "kit/display.h"
#include "kit/event_manager.h"
#include "kit/international.h"
#include "kit/kit.h"
#include "kit/window_manager.h"
#include "params/conventional_personalities_table.h"
#include "params/error_list.h"
#include "params/unit_number_param.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "services/command_numbers.h"
#include "services/field_numbers.h"
#include "services/window_numbers.h"
#include "support/document_builder.h"
#include "support/language_files.h"

// The program's language files of both languages and its network list, as installed beside it.
inline void copy_language_files(const C_TEST_DIRECTORY& dir) {
  namespace fs = std::filesystem;
  for (const char* stem : {"w_dealer", "kpvhlp_d", "kpvumd"}) {
    for (const char* code : {"en", "ch"}) {
      const std::string name = std::string(stem) + "." + code;
      fs::copy_file(std::string(KPV_LANGUAGE_DIR) + "/" + name, dir.File(name));
    }
  }
  fs::copy_file(std::string(KPV_LANGUAGE_DIR) + "/lvc.net", dir.File("lvc.net"));
}

// A form as the factory makes one: the window of the number from the window file.
class C_TEST_FORM : public C_WINDOW {
 public:
  explicit C_TEST_FORM(int number) : C_WINDOW(window_table_find_by_number(number).name), number_(number) {
    CheckLoaded();
  }
  int Event(const UI_EVENT& event) override {
    if (event.type == CMD_CANCEL || event.type == CMD_OK) {
      ++closedBy[event.type == CMD_OK];
      UI_EVENT close(S_MDICHILD_CLOSE);
      close.target = Parent();
      ui_event_manager->Put(close);
      WINDOW_ENTRY& row = window_table_find_by_number(number_);
      if (row.open == this) row.open = nullptr;  // closed as the real forms close
      return 0;
    }
    return UIW_WINDOW::Event(event);
  }
  int ObjectHook(UI_WINDOW_OBJECT*, UI_EVENT&, int) override { return 0; }
  static C_WINDOW* Make(C_FORM_HOST&, int number) { return new C_TEST_FORM(number); }
  static inline int closedBy[2] = {0, 0};  // by Cancel, by OK

 private:
  int number_;
};

// The forms the factory makes: the test's stand-in or the program's own.
enum class FORMS { STAND_IN, PROGRAM };

struct MAIN_WINDOW_FIXTURE {
  explicit MAIN_WINDOW_FIXTURE(const std::string& language = "en", int columns = 100, int lines = 40,
                               FORMS forms = FORMS::STAND_IN) {
    copy_language_files(dir);
    auto screen = std::make_unique<UI_HEADLESS_DISPLAY>(columns, lines);
    display = screen.get();
    application = std::make_unique<UI_APPLICATION>(std::move(screen), dir.File("kpv"));
    program_directory = dir.path;
    set_data_search_path({dir.path});
    previous_presenter = set_message_presenter(&presenter);
    previous_observer = set_model_observer(&views);
    programForms = forms == FORMS::PROGRAM;
    if (programForms) {
      install_forms();
    } else {
      context.form_maker = C_TEST_FORM::Make;
    }
    // The forms' objects name the field dispatcher; a form of the test needs none.
    if (!programForms && !state.Callback()) {
      ui_user_table()["callback"] = [](UI_WINDOW_OBJECT*, UI_EVENT&, int ccode) { return ccode; };
    }
    edit_codeplug.Reset();
    reference_codeplug = edit_codeplug;
    started = language_start(context, language.c_str()) == 1;
    Run();
  }
  ~MAIN_WINDOW_FIXTURE() {
    application.reset();
    set_message_presenter(previous_presenter);
    set_model_observer(previous_observer);
  }

  // Puts the events on the queue and handles every event until the queue and the input are empty.
  void Run(std::initializer_list<UI_EVENT> events = {}) {
    for (const UI_EVENT& event : events) ui_event_manager->Put(event);
    UI_EVENT event;
    while (ui_event_manager->Get(event, false) == 0) ui_window_manager->Event(event);
  }
  void Command(int number) { Run({UI_EVENT(number)}); }
  // The message boxes shown so far, by their texts, and forgotten.
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : display->boxes) texts.push_back(box.text);
    display->boxes.clear();
    return texts;
  }
  bool Selectable(const std::string& item) const {
    const UI_WINDOW_OBJECT* object = main_window ? main_window->FindChild(item) : nullptr;
    EXPECT_NE(object, nullptr) << item;
    return object && !object->IsNonSelectable();
  }
  UI_WINDOW_OBJECT* Child(int number) const {
    C_WINDOW* open = window_table_find_by_number(number).open;
    return open && main_window && open->Parent() == main_window ? open : nullptr;
  }
  int ChildWindows() const {
    int n = 0;
    for (UI_WINDOW_OBJECT* child = main_window->First(); child; child = child->Next()) n += child->TypeID() == ID::WINDOW;
    return n;
  }
  std::string Screen() {
    display->Refresh();
    std::string all;
    for (int line = 0; line < display->Lines(); ++line) all += display->grid.Line(line) + "\n";
    return all;
  }

  C_APP_STATE_GUARD state;  // made first and put back last, once the windows are gone
  C_APP_CONTEXT context;  // a fresh one for every fixture; it outlives the windows given it
  C_TEST_DIRECTORY dir;
  UI_HEADLESS_DISPLAY* display = nullptr;
  std::unique_ptr<UI_APPLICATION> application;
  KIT_MESSAGE_PRESENTER presenter;
  MESSAGE_PRESENTER* previous_presenter = nullptr;
  C_MODEL_VIEWS views;
  C_MODEL_OBSERVER* previous_observer = nullptr;
  bool programForms = false;
  bool started = false;
};

// A text of the window file's encoding from UTF-8.
inline std::string window_text(const std::string& utf8) {
  std::string text;
  ui_utf8_to_cp936(utf8, text);
  return text;
}

// The data path of the configuration in the program's directory, as the next start reads it.
inline std::string configured_data_path() {
  std::string path;
  CONFIG_NOTICES notices;
  C_CONFIG(program_directory, notices).GetDataPath(path);
  return path;
}

// Both parts of a complete image of a family-2 radio (or of the model given) loaded and valid,
// with `count` trunked personalities whose channel plans check.
inline void load_complete_image(int count, const std::string& model = {}) {
  edit_codeplug.Reset();
  edit_codeplug.header.model_number.SetText(model.empty() ? model_of_family(2) : model);
  edit_codeplug.header.SetVersion(13);
  radio_family = 2;
  edit_codeplug.directory.offsets.RefreshCapacity();
  edit_codeplug.directory.count.SetMax(max_personalities(2));
  for (int i = 1; i <= count; ++i) {
    edit_codeplug.AddMptPersonality(0);
    edit_codeplug.SelectPersonality(i);
    C_PARAM* plan = edit_codeplug.mpt_working_copy.FindItem(FIELD::CHANNEL_FREQUENCY_PLAN);
    ASSERT_NE(plan, nullptr);
    plan->SetCellValue(425000000, 0, 2);
  }
  edit_codeplug.SelectPersonality(1);
  ASSERT_EQ(edit_codeplug.PersonalityCount(), count);
  ASSERT_NE(main_window, nullptr);
  main_window->DataLoaded(LOADED::COMPLETE, SOURCE_KIND::FILE, "/data/radio.cpl", 13);
}

// Data sets that between them open every window of the window table that opens without a radio
// on the port: the loaded data choose the variant of a form, so each set opens its own variants.
struct WINDOW_DATA_SET {
  const char* what;
  int family, version, plan;
  bool conventional;  // the conventional personality selected
};
inline const WINDOW_DATA_SET kWindowDataSets[] = {
    {"trunked, family 2, version 13", 2, 13, 0, false},
    {"trunked, family 4, version 15, announced numbering", 4, 15, 4, false},
    {"trunked, family 1, version 4", 1, 4, 0, false},
    {"conventional, family 4, version 15, MPT 1327 numbering", 4, 15, 6, true}};

// Loads a complete image of the data set into the main window: a trunked and a conventional
// personality holding every record, with two rows in each table, valid; the trunked one selected.
inline void load_window_data(const WINDOW_DATA_SET& set) {
  radio_family = set.family;
  edit_codeplug.header.model_number.SetText(model_of_family(set.family == 4 ? 4 : 2));
  auto doc = rich_document(1, 1, 2, set.version < 13 ? 13 : set.version);
  doc->mpt_working_copy.FindItem(FIELD::NETWORK_DIALLING_PLAN)->SetValue(set.plan);
  doc->mpt_working_copy.FindItem(FIELD::SHORTFORM_ENHANCED_ENABLED)->SetValue(0);
  if (set.plan == 6) {
    // The unit and group numbers as MPT 1327 numbering gives them.
    for (int field : {FIELD::OWN_UNIT_NUMBER, FIELD::HIGHEST_UNIT_NUMB_IN_FLEET, FIELD::LOWEST_CALLABLE_UNIT_NUMBER,
                      FIELD::HIGHEST_CALLABLE_UNIT_NUMB}) {
      doc->mpt_working_copy.FindItem(field)->SetDefault();
    }
    for (int field : CALLABLE_GROUP_27_FIELDS) doc->mpt_working_copy.FindItem(field)->SetDefault();
  }
  edit_codeplug = *doc;
  edit_codeplug.header.SetVersion(set.version);
  reference_codeplug = edit_codeplug;
  main_window->DataLoaded(LOADED::COMPLETE, SOURCE_KIND::FILE, "/data/radio.cpl", set.version);
}

// The same, with the personality of the data set selected.
inline void load_window_data_set(MAIN_WINDOW_FIXTURE& f, const WINDOW_DATA_SET& set) {
  load_window_data(set);
  if (set.conventional) f.Command(CMD_NEXT_PERSONALITY);
}

// The form that a window opens from, on the form's current row (0: none).
inline int window_opened_from(int number) {
  if (number == W_DEFINE_GRPS) return W_CONTROL_CHANNEL_LIST;
  if (number == W_CONV_PERSONALITY_DETAILS) return W_CONVENTIONAL_PERSONALITY;
  return 0;
}

// A complete image of a family-4 radio at the version: a trunked personality, then a conventional
// one with `channels` channels, every other list holding two rows; the trunked one is selected.
inline void load_rich_image(MAIN_WINDOW_FIXTURE& f, int version, int channels) {
  radio_family = 4;
  edit_codeplug.header.model_number.SetText(model_of_family(4));
  auto doc = rich_document(1, 1, 2, version);
  doc->SelectPersonality(2);
  auto& list = doc->conv_working_copy.conventional_personalities;
  list.DeleteAllRows();
  for (int row = 0; row < channels; ++row) {
    ASSERT_EQ(list.InsertRow(-1), 1);
    list.SetCellValue(row + 1, row, C_CONVENTIONAL_PERSONALITIES_TABLE::CHANNEL_NUMBER);
  }
  doc->SelectPersonality(1);
  edit_codeplug = *doc;
  reference_codeplug = edit_codeplug;
  ASSERT_NE(main_window, nullptr);
  main_window->DataLoaded(LOADED::COMPLETE, SOURCE_KIND::FILE, "/data/radio.cpl", version);
  f.Run();
  f.Boxes();  // the checks of the loaded data
}

// Saves the loaded data as a complete file in either format (versions 13 and 15); then, for each
// file, `spoil` changes the data and the file is opened again for `check`.
inline void save_and_open_again(MAIN_WINDOW_FIXTURE& f, const std::function<void()>& spoil,
                                const std::function<void()>& check) {
  const struct {
    const char* item;
    const char* name;
  } saves[] = {{"WFM_SAVE", "v13.rad"}, {"WFM_SAVE_QVS4", "v15.rad"}};
  const auto dialog = [] { return dynamic_cast<C_FILE_DIALOG*>(ui_window_manager->First()); };
  const auto type = [&](const std::string& name) {
    UI_WINDOW_OBJECT* object = dialog()->FindChild("WFI_FILENAME");
    object->SetText(name);
    dialog()->MakeCurrent(object);
    f.Run({UI_EVENT(L_SELECT)});
  };
  for (const auto& save : saves) {
    SCOPED_TRACE(save.name);
    f.Command(static_cast<int>(main_window->FindChild(save.item)->value));
    ASSERT_NE(dialog(), nullptr) << ::testing::PrintToString(f.Boxes());
    UI_WINDOW_OBJECT* complete = dialog()->FindChild("WFI_FILE_FORMAT_R");
    dynamic_cast<UIW_COMBO_BOX*>(complete->Parent())->Choose(complete);
    type(save.name);
    ASSERT_EQ(dialog(), nullptr) << ::testing::PrintToString(f.Boxes());
    f.Boxes();
  }
  for (const auto& save : saves) {
    SCOPED_TRACE(save.name);
    spoil();
    f.Command(W_FILE_OPEN);
    ASSERT_NE(dialog(), nullptr);
    type(save.name);
    ASSERT_EQ(dialog(), nullptr) << ::testing::PrintToString(f.Boxes());
    f.Boxes();
    EXPECT_EQ(last_file_name, save.name);
    check();
  }
}
