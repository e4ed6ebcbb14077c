/*
 * Moves values between parameter items and widgets for whole numbers, text, frequencies, check
 * boxes, radio groups, choice lists, times, digit strings, computed values and scaled fractions.
 * C_SCALAR_EDITOR holds the common path: Event reacts to focus and validation events, and Validate
 * reads the widget with Entered, tests the value, stores it when Accepted and lets Conclude put
 * the display back or hold the focus. The kinds replace single steps of that path, chiefly Show,
 * Entered and RangeTexts. The external alarm is one setting kept in three items, so its editors
 * write and restore those together.
 */
#include "forms/scalar_editors.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "services/messages.h"
#include "forms/band_notice.h"
#include "forms/field_rules.h"
#include "forms/form_host.h"
#include "forms/frequency_text.h"
#include "forms/table_widget.h"
#include "kit/combo_box.h"
#include "kit/group.h"
#include "kit/number_field.h"
#include "kit/spin_control.h"
#include "params/param.h"
#include "params/status.h"
#include "params/string_param.h"
#include "records/codeplug.h"
#include "records/model_table.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"
#include "services/window_numbers.h"

namespace {

C_FIELD_INFO& field(int number) { return find_field_by_number(number); }


// The condition is written as a negated "inside" test so that NaN, which fails every comparison,
// is refused as well. Converting a double outside the int range would be undefined.
int to_int(double number) {
  if (!(number >= INT_MIN && number <= INT_MAX)) return REFUSED_ENTRY;
  return static_cast<int>(number);
}

std::string format(const char* pattern, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

std::string format_long(long value) { return std::to_string(value); }

// Minutes are not wrapped at the hour: 125 seconds give "02:05" and 3725 give "62:05".
std::string mm_ss(long seconds) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", seconds / 60, seconds % 60);
  return buffer;
}

// Null when the field has no widget or one that is not a number widget, so callers check the
// result before using it.
UIW_NUMBER* number_widget(const C_FIELD_INFO& entry) { return dynamic_cast<UIW_NUMBER*>(value_widget(entry)); }

// The entered number of a number widget, false when the text is no number of its kind.
bool entered_number(const C_FIELD_INFO& entry, double& number) {
  const UIW_NUMBER* widget = number_widget(entry);
  return widget && widget->Number(number);
}

void show_number(const C_FIELD_INFO& entry, double number) {
  if (UIW_NUMBER* widget = number_widget(entry)) {
    widget->SetNumber(number);
    widget->Redisplay();
  }
}

bool is_field(const C_FIELD_INFO& entry, int number) { return entry.field_number == number; }
bool is_field(const C_FIELD_INFO& entry, std::initializer_list<int> numbers) {
  return std::find(numbers.begin(), numbers.end(), entry.field_number) != numbers.end();
}

// The list item "WFB_<value>" of a combo box, or null.
UI_WINDOW_OBJECT* choice_item(UI_WINDOW_OBJECT* box, int value) {
  if (!box) return nullptr;
  const std::string id = "WFB_" + std::to_string(value);
  for (UI_WINDOW_OBJECT* item = box->First(); item; item = item->Next()) {
    if (item->stringID == id) return item;
  }
  return nullptr;
}

// Shows the item of a value; a value the list does not offer shows no item.
void show_choice(UI_WINDOW_OBJECT* box, int value) {
  if (!box) return;
  UI_WINDOW_OBJECT* item = choice_item(box, value);
  if (box->Current() != item) {
    box->SetCurrentChild(item);
    box->Redisplay();
  }
}

// A missing box, a box without a current item and an item without a usable number all give 0.
// Callers that must tell "nothing chosen" from choice 0 look at Current() first.
int current_choice(const UI_WINDOW_OBJECT* box) {
  const UI_WINDOW_OBJECT* item = box ? box->Current() : nullptr;
  const int number = item ? choice_number(item->stringID) : -1;
  return number < 0 ? 0 : number;
}

// The external alarm is stored in two bits that the record writes from the three-way value: all
// three are kept in step whichever view was edited.
void store_external_alarm(int value, bool with_mode) {
  // Value 0 gives enable 0 and mode 0. Value 1 with a mode gives combined 1, enable 1, mode 1. Any
  // other value, and 1 without a mode, gives combined 2 and enable 1; the mode becomes 0, or is
  // left untouched when with_mode is false.
  const int combined = value == 0 ? 0 : value == 1 && with_mode ? 1 : 2;
  const int enable = combined != 0;
  const int mode = combined == 1;
  if (C_PARAM* item = field(FIELD::EXTERNAL_ALARM_ENABLE).edit_item) item->SetValue(enable);
  if (with_mode) {
    if (C_PARAM* item = field(FIELD::EXTERNAL_ALARM_MODE).edit_item) item->SetValue(mode);
  }
  if (C_PARAM* item = field(FIELD::EXTERNAL_ALARM).edit_item) item->SetValue(combined);
}

// Commit makes the edited values the new reference, and Cancel takes the edit items back to it. A
// field that lacks either item is skipped.
void restore_items(std::initializer_list<int> fields, bool commit) {
  for (int number : fields) {
    C_FIELD_INFO& entry = field(number);
    if (!entry.edit_item || !entry.reference_item) continue;
    if (commit) {
      entry.reference_item->CopyFrom(*entry.edit_item);
    } else {
      entry.edit_item->CopyFrom(*entry.reference_item);
    }
  }
}

// A field that has no editor at the moment is left alone.
void redisplay_field(int number) {
  C_FIELD_INFO& entry = field(number);
  if (entry.editor) entry.editor->Display(entry);
}

}  // namespace

// --- the shared flow ---------------------------------------------------------------------------

int C_SCALAR_EDITOR::Stored(const C_FIELD_INFO& entry) const { return stored_value(entry); }

// A field without an item refuses every value, so Validate never reaches Store for it.
int C_SCALAR_EDITOR::Test(C_FIELD_INFO& entry, int value) {
  return entry.edit_item ? entry.edit_item->TestValue(value, true) : STATUS_OUT_OF_RANGE;
}

// Tests a value while the helper objects are in place. Both are named locals on purpose: an
// unnamed temporary would be destroyed before Test runs. A kind without range texts gets only the
// naming helper; the others also pass their limits and which of them the value breaks.
int C_SCALAR_EDITOR::TestShown(C_FIELD_INFO& entry, int value) {
  RANGE_TEXTS texts;
  if (!RangeTexts(entry, texts)) {
    const C_NAMED_AS_ENTRY named(entry);
    return Test(entry, value);
  }
  const auto [minimum, maximum, step] = Range(entry);
  const C_RANGE_WHILE_TESTED shown(entry.bound_object, entry.field_number, texts,
                                   outside_range(value, minimum, maximum, step), -1, item_report_field(entry));
  return Test(entry, value);
}

void C_SCALAR_EDITOR::Put(C_FIELD_INFO& entry, int value) {
  if (entry.edit_item) entry.edit_item->SetValue(value);
}

C_SCALAR_EDITOR::ITEM_RANGE C_SCALAR_EDITOR::Range(const C_FIELD_INFO& entry) const {
  ITEM_RANGE range;
  if (entry.edit_item) entry.edit_item->GetRange(range.minimum, range.maximum, range.step, false);
  return range;
}

std::string C_SCALAR_EDITOR::StoredText(const C_FIELD_INFO& entry) const {
  return entry.edit_item ? entry.edit_item->GetText() : std::string();
}

int C_SCALAR_EDITOR::TestText(C_FIELD_INFO& entry, const std::string& text) {
  const C_NAMED_AS_ENTRY named(entry);
  return entry.edit_item ? entry.edit_item->TestText(text, true) : STATUS_OUT_OF_RANGE;
}

void C_SCALAR_EDITOR::PutText(C_FIELD_INFO& entry, const std::string& text) {
  if (entry.edit_item) entry.edit_item->SetText(text);
}

// The item is read again after writing, and that reading, not the entered value, decides whether
// the data counts as modified, since an item may keep something other than what was put. The old
// value goes back to the caller for its follow-up work.
int C_SCALAR_EDITOR::Store(UI_WINDOW_OBJECT* object, C_FIELD_INFO& entry, int value) {
  const int old_value = Stored(entry);
  Put(entry, value);
  if (Stored(entry) != old_value) note_data_modified(object, entry);
  return old_value;
}

// Losing the focus only requests a validation; the entry is tested when EVENT_VALIDATE_FIELD or
// L_SELECT arrives. The field's rule runs last, so it sees the value after any storing, and it
// gets the raw event type rather than ccode.
int C_SCALAR_EDITOR::Event(UI_WINDOW_OBJECT* object, const UI_EVENT& event, int ccode, C_FIELD_INFO& entry) {
  int answer = 0;
  switch (ccode) {
    case S_NON_CURRENT:
      Leaving(object, entry);
      break;
    case S_CURRENT:
      ShowRange(entry);
      break;
    case L_SELECT:
    case EVENT_VALIDATE_FIELD: {
      // A refused Enter keeps the window's default button unpressed.
      const int status = Validate(object, ccode, entry);
      if (ccode == L_SELECT && !Accepted(status) && status != STATUS_OFF_STEP) answer = S_CONTINUE;
      break;
    }
    default:
      break;
  }
  if (entry.rule) entry.rule(object, event.type, &entry);
  return answer;
}

void C_SCALAR_EDITOR::Leaving(UI_WINDOW_OBJECT* object, C_FIELD_INFO& entry) {
  // The texts themselves are not used here; the call only tells whether this kind shows a range
  // that has to be cleared.
  RANGE_TEXTS texts;
  if (RangeTexts(entry, texts)) show_range_prompts(object, "", "", "");
  RequestValidation(entry);
}

void C_SCALAR_EDITOR::ShowRange(C_FIELD_INFO& entry) {
  RANGE_TEXTS texts;
  if (RangeTexts(entry, texts)) show_range_prompts(entry.bound_object, texts.minimum, texts.maximum, texts.step);
}

// "Taken" and "valid" are separate answers. An entry with STATUS_NOTICE is stored and stays on
// show, yet the field still refuses to lose the focus under EVENT_VALIDATE_FIELD because the
// status is not STATUS_VALID.
void C_SCALAR_EDITOR::Conclude(bool taken, int status, int ccode, C_FIELD_INFO& entry) {
  if (!taken) Display(entry);
  if (status != STATUS_VALID && ccode == EVENT_VALIDATE_FIELD) refuse_focus_loss(entry);
}

// Stored and Show are virtual, so a derived kind changes where the value comes from or how it
// looks and keeps this order. A dependent field is enabled by a value other than zero.
void C_SCALAR_EDITOR::Display(C_FIELD_INFO& entry) {
  field_available(entry);
  const int value = Stored(entry);
  Show(entry, value);
  EnableDependent(entry, value != 0);
}

bool C_SCALAR_EDITOR::Accepted(int status) const { return status == STATUS_VALID || status == STATUS_NOTICE; }

int C_SCALAR_EDITOR::Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry) {
  const int value = Entered(entry);
  const int status = TestShown(entry, value);
  if (Accepted(status)) {
    const int old_value = Store(object, entry, value);
    // The four-argument Stored is the kind's follow-up hook, not the reader Stored(entry). It runs
    // only after an accepted value is in the item, so it may read the item again.
    Stored(object, old_value, value, entry);
  }
  Conclude(Accepted(status), status, ccode, entry);
  if (EnablesAfterValidation()) EnableDependent(entry, value != 0);
  return status;
}

// --- integer -----------------------------------------------------------------------------------

C_INT_EDITOR::C_INT_EDITOR(C_FIELD_INFO& entry, bool display_now) : offset_(display_offset(entry.field_number)) {
  // For this field a lower limit of 0 is shown as 1 in the range prompt; the item's own range is
  // not changed.
  if (is_field(entry, FIELD::TSC_ABB_DIAL_LIMIT)) special = 1;
  if (display_now) Display(entry);
}

void C_INT_EDITOR::Show(C_FIELD_INFO& entry, int value) {
  if (UI_WINDOW_OBJECT* widget = value_widget(entry)) {
    // The widget shows the stored number plus the offset, and Entered takes it off again: with an
    // offset of 1, a stored 4 is shown as 5 and a typed 5 is stored as 4.
    widget->SetValue(static_cast<long>(value) + offset_);
    widget->Redisplay();
  }
}

int C_INT_EDITOR::Event(UI_WINDOW_OBJECT* object, const UI_EVENT& event, int ccode, C_FIELD_INFO& entry) {
  // Validate posts EVENT_SHOW_RANGE after it has stored an entry, and it is treated like gaining
  // the focus: the prompts are written, then the rule runs. The early return keeps the shared flow
  // from running the rule a second time.
  if (ccode == S_CURRENT || ccode == EVENT_SHOW_RANGE) {
    if (is_field(entry, {FIELD::MEP, FIELD::FPP}) && entry.edit_item) {
      entry.edit_item->TestValue(Entered(entry), true);
    }
    ShowRange(entry);
    if (entry.rule) entry.rule(object, event.type, &entry);
    return 0;
  }
  return C_SCALAR_EDITOR::Event(object, event, ccode, entry);
}

bool C_INT_EDITOR::RangeTexts(C_FIELD_INFO& entry, RANGE_TEXTS& texts) {
  const auto [minimum, maximum, step] = Range(entry);
  // The limits are shifted like the displayed value, so the prompt matches what is typed. The step
  // is a difference and stays unshifted.
  const long low = static_cast<long>(minimum) + offset_;
  texts.minimum = format_long(special && low == 0 ? 1 : low);
  texts.maximum = format_long(static_cast<long>(maximum) + offset_);
  texts.step = step >= 1 ? format_long(step) : "";
  // A step of 1 gets a text but is not named, because it excludes no whole number.
  texts.step_named = step > 1;
  return true;
}

// A fraction is cut towards zero, so 7.9 counts as 7.
int C_INT_EDITOR::Entered(C_FIELD_INFO& entry) {
  double number = 0;
  if (!entered_number(entry, number)) return REFUSED_ENTRY;
  const int value = to_int(number);
  // The refusal mark must pass through unshifted, or it would turn into an ordinary number. The
  // offset is taken off in double and checked again, because the result can leave the int range
  // even when the typed number was inside it.
  return value == REFUSED_ENTRY ? value : to_int(static_cast<double>(value) - offset_);
}

bool C_INT_EDITOR::Accepted(int status) const { return C_SCALAR_EDITOR::Accepted(status) || status == STATUS_CONFIRM; }

int C_INT_EDITOR::Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry) {
  const int value = Entered(entry);
  int status = TestShown(entry, value);
  const int old_value = Stored(entry);
  // The question is asked only for a new value outside 10 to 20 that the item itself accepts.
  // Changing 15 to 25 asks; leaving a stored 25 as it is does not. An answer of 0 turns the status
  // into a refusal, so nothing is stored and Conclude shows the old value again.
  if (status == STATUS_VALID && is_field(entry, FIELD::CALL_IN_ABSENCE_TIMER) && (value < 10 || value > 20) &&
      value != old_value) {
    if (message_box(MSG_WARNING, MSG_ASK_ABSENCE_TIMER, 1) == 0) status = STATUS_OUT_OF_RANGE;
  }
  if (status == STATUS_VALID && is_field(entry, FIELD::OWN_FLEET_INDIVIDUAL_NUMBER)) {
    redisplay_field(FIELD::OWN_UNIT_NUMBER);
  }
  if (Accepted(status)) {
    Store(object, entry, value);
    if (ccode == EVENT_VALIDATE_FIELD) post_field_event(entry, EVENT_SHOW_RANGE);
    // These refreshes come after Store so that forms which read the item again find the new value.
    if (status == STATUS_CONFIRM) {
      if (is_field(entry, {FIELD::TWO_THREE_DIGIT_GROUP_DIAL, FIELD::TWO_THREE_DIGIT_INDIV_DIAL})) {
        refresh_open_form(object, W_MPT_PERSONALITY_DATA);
        refresh_open_form(object, W_FIVE_DIGIT_LOOKUP);
      }
      if (is_field(entry, FIELD::TWO_THREE_DIGIT_GROUP_DIAL)) {
        refresh_open_form(object, W_OWN_GROUP_NUMBERS);
        refresh_open_form(object, W_ANNOUNCE_GRP_NUMBER);
      }
      if (is_field(entry, FIELD::ANN_OWN_FLEET_NUMBER)) refresh_open_form(object, W_ANN_PERSONALITY_DATA);
    }
    // Done only for an accepted entry; after a refusal the Display in Conclude sets the dependent
    // field from the stored value.
    EnableDependent(entry, value != 0);
  }
  Conclude(Accepted(status), status, ccode, entry);
  return status;
}

// --- text --------------------------------------------------------------------------------------

C_STRING_EDITOR::C_STRING_EDITOR(C_FIELD_INFO& entry, bool display_now) {
  if (display_now) Display(entry);
}

// Replaces the shared Display because the value is text: there is no number to pass to Show and no
// zero that could disable a dependent field.
void C_STRING_EDITOR::Display(C_FIELD_INFO& entry) {
  field_available(entry);
  if (UI_WINDOW_OBJECT* widget = value_widget(entry)) {
    widget->SetText(StoredText(entry));
    widget->Redisplay();
  }
}

int C_STRING_EDITOR::Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry) {
  const UI_WINDOW_OBJECT* widget = value_widget(entry);
  const std::string text = widget ? widget->Text() : std::string();
  // The model typed and the data's model are looked up once, for the test and for the band.
  auto* model_item =
      is_field(entry, FIELD::MODEL_NUMBER_IDENTIFIER) ? dynamic_cast<C_MODEL_STRING_PARAM*>(entry.edit_item) : nullptr;
  // This lookup has to come before PutText, which replaces the text it reads. For other fields
  // both references stay at no_model_info and are not consulted.
  const MODEL_INFO& before = model_item ? model_info_find(model_item->GetText()) : no_model_info;
  const MODEL_INFO& after = model_item ? model_info_find(text) : no_model_info;
  // TestText is virtual, so a row editor tests its cell here, while the model number goes to a
  // test that compares the new model with the present one.
  const int status = model_item ? model_item->TestModel(after, before, true) : TestText(entry, text);
  if (Accepted(status)) {
    const std::string old_text = StoredText(entry);
    PutText(entry, text);
    if (StoredText(entry) != old_text) {
      note_data_modified(object, entry);
      // The data's channels may now lie outside the model's band.
      if (model_item) tell_channels_outside_band(before, after);
    }
  }
  Conclude(Accepted(status), status, ccode, entry);
  return status;
}

// --- frequency ---------------------------------------------------------------------------------

C_FREQUENCY_EDITOR::C_FREQUENCY_EDITOR(C_FIELD_INFO& entry, bool display_now) {
  if (display_now) Display(entry);
}

void C_FREQUENCY_EDITOR::Show(C_FIELD_INFO& entry, int value) { show_frequency(value_widget(entry), value); }

bool C_FREQUENCY_EDITOR::RangeTexts(C_FIELD_INFO& entry, RANGE_TEXTS& texts) {
  const auto [minimum, maximum, step] = Range(entry);
  texts = frequency_range_texts(minimum, maximum, step);
  return true;
}

int C_FREQUENCY_EDITOR::Entered(C_FIELD_INFO& entry) { return entered_frequency(value_widget(entry)); }

int C_FREQUENCY_EDITOR::Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry) {
  const int value = Entered(entry);
  const int status = TestShown(entry, value);
  if (Accepted(status) || status == STATUS_OFF_STEP) {
    Store(object, entry, value);
    // The field shows what was kept (a value off the grid rounded to it) as every frequency shows.
    Display(entry);
  }
  // STATUS_OFF_STEP counts as taken, so the display is not put back, but it is not STATUS_VALID:
  // under EVENT_VALIDATE_FIELD the focus stays, with the stored value in view.
  Conclude(Accepted(status) || status == STATUS_OFF_STEP, status, ccode, entry);
  return status;
}

// --- check box ---------------------------------------------------------------------------------

C_CHECK_BOX_EDITOR::C_CHECK_BOX_EDITOR(C_FIELD_INFO& entry, bool display_now) {
  // The stored value of these boxes is more than on or off: Validate keeps a value that is already
  // set and passes a new one on to the field that depends on the box.
  if (is_field(entry, {FIELD::CLIM_ENABLE, FIELD::CLIME_ENABLE, FIELD::CLIMP_ENABLE, FIELD::TSC_ABB_DIAL_ENABLE})) {
    special = 1;
  }
  if (display_now) Display(entry);
}

void C_CHECK_BOX_EDITOR::Show(C_FIELD_INFO& entry, int value) {
  if (UI_WINDOW_OBJECT* widget = value_widget(entry)) {
    // Only the selected bit changes and the other status bits are kept. The box is redrawn only if
    // the bit really differs, so repeated calls cost no redraw.
    const std::uint16_t status = value != 0 ? widget->woStatus | WOS_SELECTED : widget->woStatus & ~WOS_SELECTED;
    if (status != widget->woStatus) {
      widget->woStatus = static_cast<std::uint16_t>(status);
      widget->Redisplay();
    }
  }
}

// A click is validated at once instead of waiting for the focus to leave. The answer is 0 even for
// a refused entry, because Validate has already put the box back.
int C_CHECK_BOX_EDITOR::Event(UI_WINDOW_OBJECT* object, const UI_EVENT& event, int ccode, C_FIELD_INFO& entry) {
  if (ccode == S_NON_CURRENT) {
    RequestValidation(entry);
  } else if (ccode == L_SELECT || ccode == L_END_SELECT || ccode == EVENT_VALIDATE_FIELD) {
    Validate(object, ccode, entry);
  }
  if (entry.rule) entry.rule(object, event.type, &entry);
  return 0;
}

int C_CHECK_BOX_EDITOR::Entered(C_FIELD_INFO& entry) {
  const UI_WINDOW_OBJECT* widget = value_widget(entry);
  if (!widget || !(widget->woStatus & WOS_SELECTED)) return 0;
  // The number is what gets stored, not just a mark: a checked CLIM_ENABLE box enters 60, which
  // Validate shows as one minute and no seconds if its dependent field is a time.
  return is_field(entry, FIELD::CLIM_ENABLE) ? 60 : 1;
}

int C_CHECK_BOX_EDITOR::Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry) {
  int value = Entered(entry);
  const UI_WINDOW_OBJECT* widget = value_widget(entry);
  // A view-only box is refused without running the item's test.
  const int status = widget && widget->IsViewOnly() ? STATUS_OUT_OF_RANGE : Test(entry, value);
  if (Accepted(status)) {
    const int old_value = Stored(entry);
    // With 45 stored, checking the box keeps 45 instead of writing 60 or 1 over it. With 0 stored,
    // or when the box is cleared, the new value is also shown in the dependent field.
    if (special && value != 0 && old_value != 0) {
      value = old_value;  // checking a box whose value is set already keeps the value
    } else if (special) {
      // For these boxes the column bits of the flags hold the number of the dependent field, not a
      // table column.
      C_FIELD_INFO& dependent = field(static_cast<int>(entry.flags & FIELD_FLAG::COLUMN_MASK));
      if (UI_WINDOW_OBJECT* shown = value_widget(dependent)) {
        if (dependent.kind == FIELD_KIND::TIME) {
          if (auto* time = dynamic_cast<UIW_TIME*>(shown)) time->SetTime(UI_TIME{0, value / 60, value % 60, 0});
        } else {
          shown->SetValue(value);
        }
        shown->Redisplay();
      }
    }
    Store(object, entry, value);
  }
  Conclude(Accepted(status), status, ccode, entry);
  EnableDependent(entry, value != 0);
  return status;
}

// --- radio group -------------------------------------------------------------------------------

C_RADIO_GROUP_EDITOR::C_RADIO_GROUP_EDITOR(C_FIELD_INFO& entry, bool display_now) {
  if (display_now) Display(entry);
}

void C_RADIO_GROUP_EDITOR::Display(C_FIELD_INFO& entry) {
  auto* group = dynamic_cast<UIW_GROUP*>(entry.bound_object);
  if (field_available(entry) && group) {
    for (UI_WINDOW_OBJECT* child = group->First(); child; child = child->Next()) {
      child->woFlags |= WOF_VIEW_ONLY | WOF_NON_SELECTABLE;
      child->Redisplay();
    }
  }
  if (!group) return;
  const int value = Stored(entry);
  UI_WINDOW_OBJECT* button = group->FindChild("WFB_" + std::to_string(value));
  // A value without a button of its own, such as 3 in a group that has no "WFB_3", leaves the
  // selection and the dependent field as they were.
  if (!button || button->TypeID() != ID::BUTTON) return;
  if (group->Selected() != button) {
    group->Select(button);
    group->Redisplay();
  }
  EnableDependent(entry, value != 0);
  group->SetCurrentChild(button);
}

// Selecting a button only requests a validation; testing and storing wait for
// EVENT_VALIDATE_FIELD. Other events go straight to the rule, since a group shows no range
// prompts.
int C_RADIO_GROUP_EDITOR::Event(UI_WINDOW_OBJECT* object, const UI_EVENT& event, int ccode, C_FIELD_INFO& entry) {
  if (ccode == L_SELECT || ccode == L_END_SELECT) {
    RequestValidation(entry);
  } else if (ccode == EVENT_VALIDATE_FIELD) {
    const UI_WINDOW_OBJECT* group = entry.bound_object;
    const bool view_only = group && group->IsViewOnly();
    const int value = Entered(entry);
    // The item is not asked when no button is selected, so the -1 from Entered never reaches its
    // test.
    const int status = view_only || value < 0 ? STATUS_OUT_OF_RANGE : Test(entry, value);
    if (Accepted(status)) {
      Store(object, entry, value);
    } else {
      Display(entry);
    }
    if (status != STATUS_VALID) refuse_focus_loss(entry);
    EnableDependent(entry, value > 0);
  }
  if (entry.rule) entry.rule(object, event.type, &entry);
  return 0;
}

int C_RADIO_GROUP_EDITOR::Entered(C_FIELD_INFO& entry) {
  // A group without a selected button stands for no value: the entry is refused.
  auto* group = dynamic_cast<UIW_GROUP*>(entry.bound_object);
  const UI_WINDOW_OBJECT* selected = group ? group->Selected() : nullptr;
  return selected ? choice_number(selected->stringID) : -1;
}

// --- choice list -------------------------------------------------------------------------------

C_CHOICE_EDITOR::C_CHOICE_EDITOR(C_FIELD_INFO& entry, bool display_now) {
  if (display_now) Display(entry);
}

void C_CHOICE_EDITOR::Show(C_FIELD_INFO& entry, int value) { show_choice(entry.bound_object, value); }

int C_CHOICE_EDITOR::Entered(C_FIELD_INFO& entry) { return current_choice(entry.bound_object); }

// A choice answered with STATUS_CONFIRM is stored, but since that is not STATUS_VALID, Conclude
// still holds the focus.
bool C_CHOICE_EDITOR::Accepted(int status) const {
  return C_SCALAR_EDITOR::Accepted(status) || status == STATUS_CONFIRM;
}

int C_CHOICE_EDITOR::Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry) {
  // A list that shows no item (its value is not one it offers) keeps the value until one is chosen.
  if (!entry.bound_object || !entry.bound_object->Current()) return STATUS_VALID;
  // A refused choice keeps the focus whether it was chosen or left.
  return C_SCALAR_EDITOR::Validate(object, ccode == L_SELECT ? EVENT_VALIDATE_FIELD : ccode, entry);
}

void C_CHOICE_EDITOR::Stored(UI_WINDOW_OBJECT*, int, int value, C_FIELD_INFO& entry) {
  // Store has written only this field's own item. The enable and mode items are brought in step
  // here, and the enable field is drawn again because it shows the same setting.
  if (is_field(entry, FIELD::EXTERNAL_ALARM)) {
    store_external_alarm(value, true);
    redisplay_field(FIELD::EXTERNAL_ALARM_ENABLE);
  }
}

void C_CHOICE_EDITOR::Restore(C_FIELD_INFO& entry, bool commit) {
  if (is_field(entry, FIELD::EXTERNAL_ALARM)) {
    // An edit through either view changes all three items, so they are committed or taken back
    // together; restoring one alone would leave them contradicting each other.
    restore_items({FIELD::EXTERNAL_ALARM, FIELD::EXTERNAL_ALARM_ENABLE, FIELD::EXTERNAL_ALARM_MODE}, commit);
  } else {
    C_FIELD_EDITOR::Restore(entry, commit);
  }
}

// --- time --------------------------------------------------------------------------------------

C_TIME_EDITOR::C_TIME_EDITOR(C_FIELD_INFO& entry, bool display_now) {
  // For these fields a typed zero is no valid time: Entered turns it into -1 and the prompt shows
  // a lower limit of 0 as 00:01.
  if (is_field(entry, {FIELD::CLIM, FIELD::CLIME, FIELD::CLIMP})) special = 1;
  if (display_now) Display(entry);
}

void C_TIME_EDITOR::Show(C_FIELD_INFO& entry, int value) {
  if (UI_WINDOW_OBJECT* widget = value_widget(entry)) {
    // The widget cannot show a negative number as a time, so such a value appears as zero; the
    // item keeps it.
    widget->SetValue(value < 0 ? 0 : value);
    widget->Redisplay();
  }
}

bool C_TIME_EDITOR::RangeTexts(C_FIELD_INFO& entry, RANGE_TEXTS& texts) {
  const auto [minimum, maximum, step] = Range(entry);
  texts.minimum = mm_ss(special && minimum == 0 ? 1 : minimum);
  texts.maximum = mm_ss(maximum);
  texts.step = mm_ss(step);
  texts.step_named = step > 1;
  return true;
}

int C_TIME_EDITOR::Entered(C_FIELD_INFO& entry) {
  double seconds = 0;
  if (!entered_number(entry, seconds)) return REFUSED_ENTRY;
  const UI_TIME time = UI_TIME::FromSeconds(static_cast<long>(seconds));
  // An entry of 1:02:05 therefore counts as 2 * 60 + 5 = 125 seconds.
  const int value = time.minute * 60 + time.second;  // the hours do not count
  return special && value == 0 ? -1 : value;
}

// --- binary and hexadecimal digits -------------------------------------------------------------

C_DIGITS_EDITOR::C_DIGITS_EDITOR(C_FIELD_INFO& entry, int radix, bool display_now)
    : radix_(radix), digits_(digit_count(entry.field_number)) {
  if (display_now) Display(entry);
}

// Show, RangeTexts and Entered must use the same radix_, or a displayed value would be read back
// as a different number.
void C_DIGITS_EDITOR::Show(C_FIELD_INFO& entry, int value) {
  if (UI_WINDOW_OBJECT* widget = value_widget(entry)) {
    widget->SetText(digit_text(value, radix_, digits_));
    widget->Redisplay();
  }
}

bool C_DIGITS_EDITOR::RangeTexts(C_FIELD_INFO& entry, RANGE_TEXTS& texts) {
  const auto [minimum, maximum, step] = Range(entry);
  texts.minimum = digit_text(minimum, radix_, digits_);
  texts.maximum = digit_text(maximum, radix_, digits_);
  texts.step = step >= 1 ? digit_text(step, radix_, digits_) : "";
  texts.step_named = step > 1;
  return true;
}

int C_DIGITS_EDITOR::Entered(C_FIELD_INFO& entry) {
  const UI_WINDOW_OBJECT* widget = value_widget(entry);
  return digits_value(widget ? widget->Text() : std::string(), radix_);
}

// Storing does not touch the widget, so the accepted entry is drawn again in the form that
// digit_text gives it instead of as it was typed.
void C_DIGITS_EDITOR::Stored(UI_WINDOW_OBJECT*, int, int, C_FIELD_INFO& entry) { Display(entry); }

// --- computed ----------------------------------------------------------------------------------

C_COMPUTED_EDITOR::C_COMPUTED_EDITOR(C_FIELD_INFO& entry, bool display_now) {
  if (display_now) Display(entry);
}

// The value is worked out anew at each display and is not read from an item of its own, so there
// is nothing to test or store here.
void C_COMPUTED_EDITOR::Display(C_FIELD_INFO& entry) {
  UI_WINDOW_OBJECT* widget = value_widget(entry);
  if (!widget) return;
  widget->SetValue(computed_value(entry));
  widget->Redisplay();
}

// --- fixed point -------------------------------------------------------------------------------

C_FIXED_POINT_EDITOR::C_FIXED_POINT_EDITOR(C_FIELD_INFO& entry, bool display_now)
    : divisor_(fixed_point_divisor(entry.field_number)) {
  if (display_now) Display(entry);
}

void C_FIXED_POINT_EDITOR::Show(C_FIELD_INFO& entry, int value) {
  // The item holds a whole number of parts: with a divisor of 100, a stored 250 is shown as 2.5.
  show_number(entry, static_cast<double>(value) / divisor_);
}

bool C_FIXED_POINT_EDITOR::RangeTexts(C_FIELD_INFO& entry, RANGE_TEXTS& texts) {
  const auto [minimum, maximum, step] = Range(entry);
  const char* pattern = "%f";
  // The pattern affects only the range prompts; the value itself is passed to the widget as a
  // number.
  switch (entry.field_number) {
    case FIELD::CALL_BUTTON_DELAY:
    case FIELD::EMERGENCY_CALL_BUTTON_DELAY: pattern = "%.2f"; break;
    case FIELD::MINIMUM_DTMF_TONE_DURATION:
    case FIELD::MIN_DTMF_INTERTONE_DURATION: pattern = "%.3f"; break;
    case FIELD::NDD_SAMPLE_DURATION: pattern = "%.1f"; break;
    default: break;
  }
  const double d = divisor_;
  texts.minimum = format(pattern, minimum / d);
  texts.maximum = format(pattern, maximum / d);
  texts.step = step > 0 ? format(pattern, step / d) : "";
  // One step of the item is a fraction of what is typed: it always says something.
  texts.step_named = step > 0;
  return true;
}

int C_FIXED_POINT_EDITOR::Entered(C_FIELD_INFO& entry) {
  double x = 0;
  if (!entered_number(entry, x)) return REFUSED_ENTRY;
  const double scaled = x * divisor_;
  // Checked before the cast, whose result would be undefined outside the int range; the negated
  // form also refuses NaN.
  if (!(scaled > INT_MIN && scaled < INT_MAX)) return REFUSED_ENTRY;
  // The small allowance makes up for binary fractions. With a divisor of 100, 0.29 scales to just
  // under 29 and still gives 29, while 0.295 scales to 29.5, gives 29 with a difference of 0.5 and
  // is refused.
  const int n = static_cast<int>(std::floor(scaled + 0.00001));
  const double off = n - scaled;
  return off > 0.00001 || off < -0.00001 ? REFUSED_ENTRY : n;  // not a multiple of 1 / divisor
}

void C_FIXED_POINT_EDITOR::Stored(UI_WINDOW_OBJECT*, int, int value, C_FIELD_INFO& entry) {
  EnableDependent(entry, value != 0);
}

// --- the external alarm pair -------------------------------------------------------------------

C_PAIRED_EDITOR::C_PAIRED_EDITOR(C_FIELD_INFO& entry, bool display_now) {
  if (display_now) Display(entry);
}

void C_PAIRED_EDITOR::Display(C_FIELD_INFO& entry) {
  field_available(entry);
  UI_WINDOW_OBJECT* box = entry.bound_object;
  // Below version 6 the mode item is not written, and store_external_alarm would turn choice 1
  // into 2, so that choice is taken off the list.
  if (box && edit_codeplug.header.Version() < 6) {
    remove_choice_item(box, choice_item(box, 1));
  }
  const int value = paired_value();
  show_choice(box, value);
  EnableDependent(entry, value != 0);
}

int C_PAIRED_EDITOR::Entered(C_FIELD_INFO& entry) { return current_choice(entry.bound_object); }

int C_PAIRED_EDITOR::Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry) {
  if (!entry.bound_object || !entry.bound_object->Current()) return STATUS_VALID;
  const int value = Entered(entry);
  // The test sees only off or on: choice 2 is tested as 1, and the full three-way value is what
  // gets stored.
  const int status = Test(entry, value < 1 ? value : 1);
  if (Accepted(status) || status == STATUS_CONFIRM) {
    // Three items change at once, so the combined value is compared before and after; Store
    // watches only one item and is not used.
    const int old_value = paired_value();
    store_external_alarm(value, edit_codeplug.header.Version() >= 6);
    if (paired_value() != old_value) note_data_modified(object, entry);
    // The counterpart of the redisplay in C_CHOICE_EDITOR::Stored: whichever view was edited, the
    // other one follows.
    redisplay_field(FIELD::EXTERNAL_ALARM);
  }
  Conclude(Accepted(status) || status == STATUS_CONFIRM, status, ccode, entry);
  EnableDependent(entry, value != 0);
  return status;
}

void C_PAIRED_EDITOR::Restore(C_FIELD_INFO&, bool commit) {
  // The same version limit as in Validate: the mode item is restored only where an edit could have
  // written it.
  if (edit_codeplug.header.Version() >= 6) {
    restore_items({FIELD::EXTERNAL_ALARM_ENABLE, FIELD::EXTERNAL_ALARM_MODE, FIELD::EXTERNAL_ALARM}, commit);
  } else {
    restore_items({FIELD::EXTERNAL_ALARM_ENABLE, FIELD::EXTERNAL_ALARM}, commit);
  }
}
