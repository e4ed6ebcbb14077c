// Find field over the program's forms in the main window: every prompt the list holds opens a form
// that holds its field and gives the field the focus, for radios of every kind of numbering.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/field_dictionary.h"
#include "forms/find_field_window.h"
#include "forms/window_variant.h"
#include "kit/table.h"
#include "main_window_fixture.h"
#include "params/unit_number_param.h"
#include "personality/personality.h"
#include "services/command_numbers.h"
#include "services/event_numbers.h"
#include "services/field_numbers.h"
#include "services/window_numbers.h"
#include "support/document_builder.h"

namespace {

// Loads a complete image of one trunked and one conventional personality of the radio family,
// codeplug version and dialling plan.
void load_radio(int family, int version, int plan) {
  radio_family = family;
  edit_codeplug.header.model_number.SetText(model_of_family(family == 4 ? 4 : 2));
  auto doc = rich_document(1, 1, 2, version < 13 ? 13 : version);
  doc->mpt_working_copy.FindItem(FIELD::NETWORK_DIALLING_PLAN)->SetValue(plan);
  doc->mpt_working_copy.FindItem(FIELD::SHORTFORM_ENHANCED_ENABLED)->SetValue(0);
  if (plan == 6) {
    // The MPT 1327 numbering: the callable group ranges lie above the units of the fleet, in order.
    doc->mpt_working_copy.FindItem(FIELD::HIGHEST_UNIT_NUMB_IN_FLEET)->SetValue(100);
    int number = 100;
    for (int field : CALLABLE_GROUP_27_FIELDS) doc->mpt_working_copy.FindItem(field)->SetValue(number += 100);
  }
  edit_codeplug = *doc;
  edit_codeplug.header.SetVersion(version);
  radio_family = family;
  reference_codeplug = edit_codeplug;
  main_window->DataLoaded(LOADED::COMPLETE, SOURCE_KIND::FILE, "/data/radio.cpl", version);
}

// The object that takes the focus for a field of a form: the field itself, or, for a column its
// table's rows cannot give the focus to (no rows, or a column shown only), the table; none for a
// field greyed for the data.
const UI_WINDOW_OBJECT* focus_target(C_WINDOW& form, UI_WINDOW_OBJECT* field) {
  if (field->IsDisabled()) return nullptr;
  const std::vector<UI_WINDOW_OBJECT*> stops = form.TabStops();
  if (std::find(stops.begin(), stops.end(), field) != stops.end()) return field;
  for (UI_WINDOW_OBJECT* at = field->Parent(); at && at != &form; at = at->Parent()) {
    if (at->TypeID() == ID::TABLE) return at;
  }
  return field;
}

// True when the form's focus lies on the object or within it (a radio group's focus lies on one
// of its buttons, a spin field's in its number).
bool focus_on(const C_WINDOW& form, const UI_WINDOW_OBJECT* object) {
  for (const UI_WINDOW_OBJECT* at = form.FocusObject(); at && at != &form; at = at->Parent()) {
    if (at == object) return true;
  }
  return false;
}

// Opens each field listed for the loaded data as choosing it in the list does, with the personality
// of its kind current: the form that opens holds the field and gives it the focus. Answers how
// many fields took the focus.
int open_every_listed_field(MAIN_WINDOW_FIXTURE& f) {
  const std::vector<FIND_FIELD_ENTRY> entries = find_field_entries(false, window_variant_facts());
  int focused = 0;
  for (const bool conventional : {false, true}) {
    if (conventional) f.Command(CMD_NEXT_PERSONALITY);
    EXPECT_EQ(edit_codeplug.current_kind == C_PERSONALITY::KIND_CONVENTIONAL, conventional);
    for (const FIND_FIELD_ENTRY& entry : entries) {
      if (find_field_refusal(entry.window, radio_family, window_variant_facts().diallingPlan, conventional) != 0) {
        continue;
      }
      const std::string id = std::string("WFI_") + find_field_by_number(entry.field).name;
      SCOPED_TRACE(entry.prompt + " (" + id + ")");
      UI_EVENT open(EVENT_OPEN_VALIDATED, entry.window);
      open.target = main_window;
      open.text = id;
      f.Run({open});
      EXPECT_TRUE(f.Boxes().empty());
      C_WINDOW* form = window_table_find_by_number(entry.window).open;
      if (!form) {
        ADD_FAILURE() << "no form opened";
        continue;
      }
      EXPECT_EQ(main_window->FocusObject(), form);
      UI_WINDOW_OBJECT* field = form->FindChild(id);
      if (!field) {
        ADD_FAILURE() << "the form does not hold the field";
        continue;
      }
      if (const UI_WINDOW_OBJECT* target = focus_target(*form, field)) {
        EXPECT_TRUE(focus_on(*form, target)) << "the focus is on "
                                             << (form->FocusObject() ? form->FocusObject()->stringID : "nothing");
        ++focused;
      }
    }
    main_window->CloseChildWindows();
    f.Run();
  }
  return focused;
}

TEST(FindFieldOpens, EveryFieldListedOpensItsFormWithTheFieldFocused) {
  const struct {
    const char* what;
    int family, version, plan;
  } radios[] = {
      {"family 2, version 13", 2, 13, 0},
      {"family 2, version 4", 2, 4, 0},
      {"family 4, version 15, announced numbering", 4, 15, 4},
      {"family 4, version 13, announced numbering", 4, 13, 4},
      {"family 1, version 15, MPT 1327 numbering", 1, 15, 6},
  };
  MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
  ASSERT_TRUE(f.started);
  for (const auto& radio : radios) {
    SCOPED_TRACE(radio.what);
    load_radio(radio.family, radio.version, radio.plan);
    f.Boxes();  // the questions about the invalid fields of the image
    EXPECT_GT(open_every_listed_field(f), 100);
  }
}

}  // namespace
