#pragma once
// Forms on the headless kit: the window file of a language as the build makes it, a document
// with two trunked and one conventional personality in both documents, the message boxes
// recorded, and a host that stands in for the main window.

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forms/data_window.h"
#include "forms/field_editor.h"
#include "forms/field_prompts.h"
#include "forms/form_host.h"
#include "kit/kit_fixture.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "services/window_numbers.h"
#include "support/codeplug_state.h"
#include "support/document_builder.h"
#include "support/scripted_presenter.h"

class C_TEST_HOST : public C_FORM_HOST {
 public:
  UI_WINDOW_OBJECT* MainWindow() override { return nullptr; }
  void SetOpenWindow(int number, C_WINDOW* window) override { open[number] = window; }
  bool OpenWindow(int number) override {
    opened.push_back(number);
    return true;
  }
  bool CloseChildWindows() override {
    ++closed_all;
    return true;
  }
  void SnapshotDataSources() override {}
  void RestoreDataSources() override {}
  void ShowPersonalitySources() override { ++sources_shown; }
  void RemovePersonalitySource(int number) override { removed_sources.push_back(number); }
  void RefreshPersonalitySources() override { ++sources_refreshed; }
  std::map<int, UI_HANDLE<C_WINDOW>> open;  // the open windows, by number, while they last
  std::vector<int> opened;
  int closed_all = 0;
  int sources_shown = 0;      // the snapshot dropped
  int sources_refreshed = 0;  // the snapshot kept
  std::vector<int> removed_sources;
};

// Every network and personality form, by number.
inline std::vector<int> form_numbers() {
  std::vector<int> numbers;
#define KPV_FORM_NUMBER(constant, number, kind, name) \
  if (WINDOW_KIND::kind == WINDOW_KIND::NETWORK_FORM || WINDOW_KIND::kind == WINDOW_KIND::PERSONALITY_FORM) numbers.push_back(number);
  KPV_WINDOWS(KPV_FORM_NUMBER)
#undef KPV_FORM_NUMBER
  return numbers;
}

// Records, for each message box, what the range prompts of a window show while it is up.
class C_RANGE_AT_REPORT : public C_SCRIPTED_PRESENTER {
 public:
  explicit C_RANGE_AT_REPORT(UI_WINDOW_OBJECT* window) : window_(window) {}
  bool Present(const std::string& caption, const std::string& text, bool ok_cancel, bool system_text) override {
    std::vector<std::string> range;
    for (const char* id : {"WFP_MIN", "WFP_MAX", "WFP_STEP"}) {
      const UI_WINDOW_OBJECT* prompt = window_->FindChild(id);
      range.push_back(prompt ? prompt->Text() : "(none)");
    }
    ranges.push_back(range);
    return C_SCRIPTED_PRESENTER::Present(caption, text, ok_cancel, system_text);
  }
  std::vector<std::vector<std::string>> ranges;

 private:
  UI_WINDOW_OBJECT* window_;
};

struct FORM_KIT {
  explicit FORM_KIT(const std::string& language = "en", int version = 15) {
    ui_set_language(language);
    ui_set_default_storage(std::make_unique<C_DATA_FILE>(std::string(KPV_LANGUAGE_DIR) + "/w_dealer." + language));
    register_form_functions();
    radio_family = 4;
    document = mixed_document(2, 1, version);
    edit_codeplug = *document;
    reference_codeplug = *document;
    load_field_prompts();
    boxes.shown.clear();
  }
  ~FORM_KIT() { kit.application.reset(); }
  // Opens a form as the main window would: created, then attached (bound on the initialise event).
  C_DATA_WINDOW* Open(int number) {
    auto* form = new C_DATA_WINDOW(number, host);
    if (form->failed) {
      delete form;
      return nullptr;
    }
    window_opening = true;
    kit.wm().Add(form);
    window_opening = false;
    kit.Run();
    return form;
  }
  // The message numbers shown since the last call ("M<n>" texts of the numbered table).
  std::vector<int> Messages() {
    std::vector<int> numbers;
    for (const SHOWN_BOX& box : boxes.shown) {
      if (box.text.size() > 1 && box.text[0] == 'M') numbers.push_back(std::atoi(box.text.c_str() + 1));
    }
    boxes.shown.clear();
    return numbers;
  }

  C_CODEPLUG_STATE_GUARD guard;
  C_SCRIPTED_PRESENTER boxes;
  HEADLESS_KIT kit{100, 40};
  std::unique_ptr<C_CODEPLUG> document;
  C_TEST_HOST host;  // fresh for every kit: no open forms, the rules' state of a new run
};
