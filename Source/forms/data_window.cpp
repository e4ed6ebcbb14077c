/*
 * Runs a form from loading to closing by tying its child objects to entries of a shared field
 * dictionary. Prepare enters the form in the host's open_forms, makes the spin fields and places
 * the window; S_INITIALIZE then binds children and creates editors, and S_DEINITIALIZE undoes both
 * binding and registration. Commands such as OK are turned into queued events, which reach Ok or
 * Cancel and, through Apply, check, commit and close. Since the dictionary is shared between
 * forms, an entry's bound_object tells which form holds it now.
 */
#include "forms/data_window.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "services/messages.h"
#include "forms/conv_details_window.h"
#include "forms/define_grps_window.h"
#include "forms/field_editor.h"
#include "forms/field_table.h"
#include "forms/form_host.h"
#include "forms/help_window.h"
#include "forms/scalar_editors.h"
#include "forms/spin_fields.h"
#include "forms/table_editor.h"
#include "kit/event_manager.h"
#include "kit/kit.h"
#include "kit/spin_control.h"
#include "kit/table.h"
#include "params/param.h"
#include "params/table_param.h"
#include "records/codeplug.h"
#include "services/command_numbers.h"
#include "services/event_numbers.h"
#include "services/message_numbers.h"
#include "services/window_numbers.h"

int placement_counter = 0;
int personality_list_changed = 0;

namespace {

// The label before the range line's step ("Step:").
constexpr const char* STEP_LABEL = "WFP_STEP_P";

struct FORM_ROW {
  int number;
  const char* name;
};
// Turns each entry of the window list into a number and its name as text, so form_rows follows
// that list without being edited itself.
#define KPV_FORM_ROW(constant, number, kind, name) {number, #name},
constexpr FORM_ROW form_rows[] = {KPV_WINDOWS(KPV_FORM_ROW)};
#undef KPV_FORM_ROW

void put(UI_EVENT event) {
  if (ui_event_manager) ui_event_manager->Put(event);
}

bool is_check_box_object(const UI_WINDOW_OBJECT& object) { return object.IsCheckBox(); }

// The kit object a field kind needs (a spin control serves every kind that has a spin field).
bool object_fits(int kind, const UI_WINDOW_OBJECT& object) {
  const int type = object.TypeID();
  // Accepted before the kind is looked at, because MakeSpinField may have put a spin control where
  // the window file had another object.
  if (type == ID::SPIN_CONTROL) return true;
  switch (kind) {
    case FIELD_KIND::INTEGER:
    case FIELD_KIND::COMPUTED: return type == ID::INTEGER;
    case FIELD_KIND::TEXT:
    case FIELD_KIND::BINARY:
    case FIELD_KIND::HEX: return type == ID::STRING;
    case FIELD_KIND::FREQUENCY: return type == ID::BIGNUM;
    case FIELD_KIND::CHECK_BOX: return is_check_box_object(object);
    case FIELD_KIND::RADIO_GROUP: return type == ID::GROUP;
    case FIELD_KIND::CHOICE:
    case FIELD_KIND::PAIRED: return type == ID::COMBO_BOX;
    case FIELD_KIND::TIME: return type == ID::TIME;
    case FIELD_KIND::TABLE: return type == ID::TABLE;
    case FIELD_KIND::FIXED_POINT: return type == ID::REAL;
    default: return false;
  }
}

// The editor is created with new and belongs to the entry: BindFields deletes it when the field is
// bound again, Unbind when the form goes. A kind without an editor gives null, which BindFields
// reports with a message.
C_FIELD_EDITOR* make_editor(C_FIELD_INFO& entry) {
  switch (entry.kind) {
    case FIELD_KIND::INTEGER: return new C_INT_EDITOR(entry, true);
    case FIELD_KIND::TEXT: return new C_STRING_EDITOR(entry, true);
    case FIELD_KIND::FREQUENCY: return new C_FREQUENCY_EDITOR(entry, true);
    case FIELD_KIND::CHECK_BOX: return new C_CHECK_BOX_EDITOR(entry, true);
    case FIELD_KIND::RADIO_GROUP: return new C_RADIO_GROUP_EDITOR(entry, true);
    case FIELD_KIND::CHOICE: return new C_CHOICE_EDITOR(entry, true);
    case FIELD_KIND::TIME: return new C_TIME_EDITOR(entry, true);
    case FIELD_KIND::BINARY: return new C_DIGITS_EDITOR(entry, 2, true);
    case FIELD_KIND::HEX: return new C_DIGITS_EDITOR(entry, 16, true);
    case FIELD_KIND::TABLE: return new C_TABLE_EDITOR(entry);
    case FIELD_KIND::COMPUTED: return new C_COMPUTED_EDITOR(entry, true);
    case FIELD_KIND::FIXED_POINT: return new C_FIXED_POINT_EDITOR(entry, true);
    case FIELD_KIND::PAIRED: return new C_PAIRED_EDITOR(entry, true);
    default: return nullptr;
  }
}

// Takes out of a list field's box the choices the loaded radio does not offer. The list of a field
// that the loaded radio does not have keeps the item of the stored value: it is disabled, nothing
// is chosen in it, and it shows that value.
void remove_choices_not_offered(UI_WINDOW_OBJECT* box, const C_FIELD_INFO& entry) {
  if (field_row(entry.field_number).choices.empty() || box->TypeID() != ID::COMBO_BOX) return;
  const bool available = field_is_available(entry);
  for (UI_WINDOW_OBJECT* item = box->First(); item;) {
    // Taken before the item can be removed from the box, since the loop could not go on from a
    // removed item.
    UI_WINDOW_OBJECT* next = item->Next();
    const int choice = choice_number(item->stringID);
    const bool shows_value = !available && entry.edit_item && choice == entry.edit_item->GetValue();
    if (!field_choice_offered(entry, choice) && !shows_value) remove_choice_item(box, item);
    item = next;
  }
}

bool focus_candidate(int type) {
  switch (type) {
    case ID::TABLE:
    case ID::INTEGER:
    case ID::SPIN_CONTROL:
    case ID::REAL:
    case ID::STRING:
    case ID::TIME:
    case ID::GROUP: return true;
    default: return false;
  }
}

}  // namespace

// The search starts at the object itself, so a form passed in yields its own host. The result is
// null when neither the object nor a parent is a form.
C_FORM_HOST* host_of(UI_WINDOW_OBJECT* object) {
  for (UI_WINDOW_OBJECT* at = object; at; at = at->Parent()) {
    if (auto* form = dynamic_cast<C_DATA_WINDOW*>(at)) return &form->Host();
  }
  return nullptr;
}

const char* form_window_name(int window_number) {
  for (const FORM_ROW& row : form_rows) {
    // Number 0 does not name a window, even if a row of the table carries it.
    if (row.number == window_number && window_number != 0) return row.name;
  }
  return nullptr;
}

C_DATA_WINDOW* C_FORM_HOST::OpenForm(int window_number) const {
  for (C_DATA_WINDOW* form : open_forms) {
    // A handle in the list can be null once its form is deleted, until Prepare next clears such
    // handles out; hence the test before use.
    if (form && form->WindowNumber() == window_number) return form;
  }
  return nullptr;
}

void C_FORM_HOST::RefreshOpenForm(int window_number) {
  if (C_DATA_WINDOW* form = OpenForm(window_number)) form->Event(UI_EVENT(EVENT_REFRESH));
}

void C_FORM_HOST::RefreshOtherForms(const C_DATA_WINDOW* except) {
  // A form refreshed may close others (or itself): each is asked only while it is still open.
  const std::vector<UI_HANDLE<C_DATA_WINDOW>> forms = open_forms;
  // Walks the copy because a refresh can change open_forms, which would upset a loop over the list
  // itself.
  for (C_DATA_WINDOW* form : forms) {
    if (form && form != except && std::find(open_forms.begin(), open_forms.end(), form) != open_forms.end()) {
      form->Event(UI_EVENT(EVENT_REFRESH));
    }
  }
}

void refresh_open_form(UI_WINDOW_OBJECT* object, int window_number) {
  if (C_FORM_HOST* host = host_of(object)) host->RefreshOpenForm(window_number);
}

// --- construction ------------------------------------------------------------------------------

namespace {

// The name of a form's window, with the forms' classes and user functions in the kit's tables
// before the window is read.
std::string form_to_read(int window_number) {
  register_form_functions();
  const char* name = form_window_name(window_number);
  return name ? name : "";
}

}  // namespace

C_DATA_WINDOW::C_DATA_WINDOW(int window_number, C_FORM_HOST& host, bool)
    : C_WINDOW(form_to_read(window_number)), host_(host), window_number_(window_number) {
  // The text is kept because ShowStepLabel hides the label by blanking it and needs the original
  // to show it again.
  if (const UI_WINDOW_OBJECT* label = FindChild(STEP_LABEL)) step_label_ = label->Text();
}

void C_DATA_WINDOW::ShowStepLabel(bool shown) {
  UI_WINDOW_OBJECT* label = FindChild(STEP_LABEL);
  // The conditional yields a temporary string, which the const reference keeps alive until the
  // function ends.
  const std::string& text = shown ? step_label_ : std::string();
  if (!label || label->Text() == text) return;
  label->SetText(text);
  label->Redisplay();
}

// Builds on the loading constructor and then prepares the form at once. Classes that pass the
// extra bool, such as the conventional details window, call Prepare themselves.
C_DATA_WINDOW::C_DATA_WINDOW(int window_number, C_FORM_HOST& host) : C_DATA_WINDOW(window_number, host, false) {
  if (!Prepare()) return;
  hotKey = 255;
}

// Covers a form deleted without S_DEINITIALIZE. After that event bound_ is already false and the
// call does nothing.
C_DATA_WINDOW::~C_DATA_WINDOW() { Unbind(); }

int C_DATA_WINDOW::Prepare() {
  modified = 0;
  failed = 0;
  table_field_name.clear();
  // Leaving here keeps a form that did not load out of open_forms, so lookups and refreshes by the
  // host do not reach it.
  if (!PartsFound(form_window_name(window_number_) != nullptr) || !CheckLoaded()) return 0;
  register_form_functions();
  std::erase(host_.open_forms, nullptr);  // the forms deleted since
  host_.open_forms.push_back(this);
  host_.SetOpenWindow(window_number_, this);
  std::vector<std::string> spins;
  C_CHILD_ITERATOR children(this);
  for (UI_WINDOW_OBJECT* child = children.First(); child; child = children.Next()) {
    // The names are gathered first because MakeSpinField removes and adds children, which must not
    // happen under the iterator. Four characters of prefix are cut off, and MakeSpinField puts
    // "WFI_" back in front; an id of four characters or fewer has no name left and is passed over.
    if (child->TypeID() == ID::SPIN_CONTROL && child->stringID.size() > 4) spins.push_back(child->stringID.substr(4));
  }
  for (const std::string& name : spins) MakeSpinField(name);

  // Placement: each new form a little further down and right, the first again when it would not fit.
  UI_WINDOW_OBJECT* main = host_.MainWindow();
  if (main) {
    int w = relative.right - relative.left;
    const int h = relative.bottom - relative.top;
    const int main_width = main->relative.right - main->relative.left;
    const int main_height = main->relative.bottom - main->relative.top;
    int c = placement_counter;
    // The counter c gives the top directly and the left edge as a third of it: with c = 7 the form
    // goes to left 2, top 7, and the next one gets 8. After 9 the counter returns to 0. If the
    // form would not fit, it starts again at 0, and a form wider than the main window is narrowed
    // to it.
    if (c / 3 + w > main_width || c + h + 5 > main_height) {
      c = 0;
      placement_counter = 0;
      if (w > main_width) w = main_width;
    }
    relative.left = c / 3;
    relative.right = relative.left + w;
    relative.top = c;
    relative.bottom = c + h;
    placement_counter = (c + 1) % 10;
  }
  return 1;
}

int C_DATA_WINDOW::MakeSpinField(const std::string& field_name) {
  const std::string id = "WFI_" + field_name;
  C_FIELD_INFO& entry = find_field_by_name(id);
  if (entry.kind == FIELD_KIND::NONE) return 0;
  UI_WINDOW_OBJECT* placeholder = FindChild(id);
  if (!placeholder || !placeholder->Parent()) return 0;
  UI_WINDOW_OBJECT* parent = placeholder->Parent();
  const UI_REGION region = placeholder->relative;
  const int width = region.right - region.left + 1;
  // The window file's range text of the placeholder's field stays with the spin field.
  const UI_WINDOW_OBJECT* old_field = placeholder->First();
  const std::string range = old_field ? old_field->extra : std::string();
  const std::uint16_t wo_flags = placeholder->woFlags;
  // Read while the placeholder is still linked; after Subtract its place among its siblings could
  // not be found.
  UI_WINDOW_OBJECT* next = placeholder->Next();
  // The pointer owns the placeholder from here and deletes it when the function returns.
  std::unique_ptr<UI_WINDOW_OBJECT> removed = parent->Subtract(placeholder);
  UIW_NUMBER* field = nullptr;
  switch (entry.kind) {
    case FIELD_KIND::FIXED_POINT: field = new C_SPIN_FIXED_POINT(0, 0, width); break;
    case FIELD_KIND::INTEGER: field = new C_SPIN_INT(0, 0, width); break;
    case FIELD_KIND::TIME: field = new C_SPIN_TIME(0, 0, width); break;
    default: return 0;
  }
  if (!range.empty()) field->SetRange(range);
  auto* control = new UIW_SPIN_CONTROL(region.left, region.top, width, field);
  control->stringID = id;
  control->woFlags = wo_flags;
  control->relative = region;
  control->userFunction = callback;
  control->userFunctionName = "callback";
  parent->Add(control);
  // Keep the tab order of the window file: the control goes where the placeholder stood.
  if (next) {
    // The new control was added last, so everything that followed the placeholder is moved behind
    // it. With children A, P, B, C and P replaced by S, the order is first A, B, C, S; taking B
    // and C out and adding them again gives A, S, B, C. They are collected beforehand because
    // moving them changes the links the loop follows.
    std::vector<UI_WINDOW_OBJECT*> after;
    for (UI_WINDOW_OBJECT* at = next; at && at != control; at = at->Next()) after.push_back(at);
    for (UI_WINDOW_OBJECT* at : after) parent->Add(parent->Subtract(at).release());  // to the end
  }
  return 1;
}

// --- binding -----------------------------------------------------------------------------------

C_FIELD_INFO* C_DATA_WINDOW::TableEntry() const {
  // The name is set only while the form is bound, so there is no table entry before BindFields or
  // after Unbind.
  if (table_field_name.empty()) return nullptr;
  C_FIELD_INFO& entry = find_field_by_name(table_field_name);
  return entry.kind == FIELD_KIND::TABLE ? &entry : nullptr;
}

C_FIELD_EDITOR* C_DATA_WINDOW::MakeEditor(C_FIELD_INFO& entry) { return make_editor(entry); }

UI_WINDOW_OBJECT* C_DATA_WINDOW::FirstField() const {
  // The first field that can take the focus; combo boxes and big numbers are never chosen.
  UI_WINDOW_OBJECT* fallback = nullptr;
  for (UI_WINDOW_OBJECT* child = First(); child; child = child->Next()) {
    const bool skipped = child->IsNonSelectable() || child->IsViewOnly() || child->stringID.rfind("WFI_", 0) != 0;
    if (skipped) {
      // The first selectable group among the skipped children is remembered, and is used when no
      // field qualifies. Without such a group the OK button is taken.
      if (!fallback && child->TypeID() == ID::GROUP && !child->IsNonSelectable()) fallback = child;
      continue;
    }
    if (focus_candidate(child->TypeID()) || child->IsCheckBox()) return child;
  }
  return fallback ? fallback : FindChild("BTN_OK");
}

// Works in passes over the same children: the first claims the dictionary entries, the second
// creates editors and applies what the radio offers, the third runs the rules. A rule for one
// field can therefore rely on the editors of the others being in place. The focus is settled last,
// because the earlier passes can disable fields.
void C_DATA_WINDOW::BindFields() {
  prepare_field_dictionary();
  show_range_prompts(this, "", "", "");
  UI_WINDOW_OBJECT* chosen = FirstField();

  std::vector<std::pair<UI_WINDOW_OBJECT*, C_FIELD_INFO*>> bound;
  C_CHILD_ITERATOR children(this);
  for (UI_WINDOW_OBJECT* child = children.First(); child; child = children.Next()) {
    C_FIELD_INFO& entry = find_field_by_name(child->stringID);
    if (entry.kind == FIELD_KIND::NONE) continue;
    // An entry has one bound object, so a field shown by two open forms belongs to the one that
    // bound it last. The earlier editor is deleted here, and the other form's Unbind leaves the
    // entry alone because bound_object is no longer its child.
    entry.bound_object = child;
    delete entry.editor;
    entry.editor = nullptr;
    bound.emplace_back(child, &entry);
  }
  bound_ = true;
  for (auto& [child, entry] : bound) {
    if (field_row(entry->field_number).form & FORM_FACT::SHOWN_ONLY) child->woFlags |= WOF_NON_SELECTABLE;
    // The entry keeps a null editor, which the last pass reports as a wrong object.
    if (!object_fits(entry->kind, *child)) continue;
    if (entry->kind == FIELD_KIND::TABLE) table_field_name = child->stringID;
    remove_choices_not_offered(child, *entry);
    // This call is virtual: the conventional details window supplies row editors here, while other
    // forms get the editor of the field's kind.
    entry->editor = MakeEditor(*entry);
    // A field the loaded radio does not have is disabled, whatever its editor does.
    if (!field_is_available(*entry)) enable_field(entry->field_number, false);
  }
  for (auto& [child, entry] : bound) {
    if (!entry->editor) {
      message_box_format(MSG_WRONG_WIDGET, 0, std::string(entry->name));
    } else if (entry->rule) {
      entry->rule(child, S_INITIALIZE, entry);
    }
  }
  // A rule or the radio's features may have disabled the chosen field meanwhile: the first of
  // those left takes the focus.
  if (chosen && chosen->IsNonSelectable()) chosen = FirstField();
  if (chosen && (chosen->TypeID() == ID::GROUP || chosen->TypeID() == ID::TABLE)) {
    // A group takes the focus at its first field, a table at its current row's first column.
    std::vector<UI_WINDOW_OBJECT*> stops;
    chosen->FocusStops(stops);
    // A group or table without any focus stop leaves nothing chosen, and the focus goes to the OK
    // button.
    chosen = stops.empty() ? nullptr : stops.front();
  }
  if (chosen && !chosen->IsNonSelectable()) {
    MakeCurrent(chosen);
  } else if (UI_WINDOW_OBJECT* ok = FindChild("BTN_OK")) {
    MakeCurrent(ok);
  }
}

void C_DATA_WINDOW::Unbind() {
  if (!bound_) return;
  bound_ = false;
  C_CHILD_ITERATOR children(this);
  for (UI_WINDOW_OBJECT* child = children.First(); child; child = children.Next()) {
    C_FIELD_INFO& entry = find_field_by_name(child->stringID);
    // Passes over an entry that another form has bound since, so that form keeps its editor.
    if (entry.kind == FIELD_KIND::NONE || entry.bound_object != child) continue;
    delete entry.editor;
    entry.editor = nullptr;
    entry.bound_object = nullptr;
  }
  table_field_name.clear();
}

// --- OK and Cancel -----------------------------------------------------------------------------

void C_DATA_WINDOW::Apply(int ok) {
  bool all = true;
  C_CHILD_ITERATOR children(this);
  for (UI_WINDOW_OBJECT* child = children.First(); child; child = children.Next()) {
    C_FIELD_INFO& entry = find_field_by_name(child->stringID);
    if (entry.kind == FIELD_KIND::NONE || !field_class_allowed(entry)) continue;
    // OK tests the edited values, Cancel the stored ones it is about to bring back.
    C_PARAM* item = ok ? entry.edit_item : entry.reference_item;
    const C_NAMED_AS_ENTRY named(entry);
    if (item && !item->Check(true)) all = false;  // every field reports its own message
  }
  // One failed field keeps the whole form open with nothing committed, so the two sets of values
  // are not left half copied.
  if (!all) return;
  CommitFields(ok);
  host_.RefreshOtherForms(this);
  // The main window closes its current child, this form; a form standing alone closes itself.
  UI_WINDOW_OBJECT* main = host_.MainWindow();
  // The close goes through the queue, so the form is not torn down while Ok or Cancel is still
  // running inside its Event.
  UI_EVENT close(main ? EVENT_CLOSE_CHILD : S_CLOSE);
  close.object = this;
  close.target = main ? main : this;
  put(close);
}

void C_DATA_WINDOW::CommitFields(int ok) {
  C_CHILD_ITERATOR children(this);
  for (UI_WINDOW_OBJECT* child = children.First(); child; child = children.Next()) {
    C_FIELD_INFO& entry = find_field_by_name(child->stringID);
    if (entry.kind == FIELD_KIND::NONE || !entry.editor) continue;
    C_FIELD_INFO* restored = &entry;
    // These fields are other views of a list that has its own dictionary entry. Their editor does
    // the copying, but it is given the entry of that main list: for AG_LIST_TABLE_P2 it gets
    // AG_LIST_TABLE.
    switch (entry.field_number) {
      case FIELD::ANN_OWN_GROUP_NUMBERS:
      case FIELD::OWN_GROUP_NUMBERS_1327: restored = &find_field_by_number(FIELD::OWN_GROUP_NUMBERS); break;
      case FIELD::AG_LIST_TABLE_1327:
      case FIELD::AG_LIST_TABLE_P2: restored = &find_field_by_number(FIELD::AG_LIST_TABLE); break;
      default: break;
    }
    entry.editor->Restore(*restored, ok != 0);
  }
  // Put in the queue before Apply adds its close event, so it comes first there. Cancel sends
  // none.
  if (ok) put(UI_EVENT(EVENT_DATA_MODIFIED));
  modified = 0;
}

// A form without the personality table goes straight to Apply. For the personality list, the
// chosen row may also become the selected personality, and the whole codeplug is stored before the
// form closes.
void C_DATA_WINDOW::Ok() {
  C_FIELD_INFO* table = TableEntry();
  if (!table || table->field_number != FIELD::MPTCONVENTIONAL_PERSONALITY) {
    Apply(1);
    return;
  }
  auto* widget = dynamic_cast<UIW_TABLE*>(table->bound_object);
  const int row = widget ? widget->CurrentRecord() : 0;
  const int count = edit_codeplug.PersonalityCount();
  // A codeplug must keep at least one personality, so OK is refused and the form stays open.
  if (count == 0) {
    message_box_format(MSG_LAST_PERSONALITY, 0);
    return;
  }
  // Rows count from 0 and personalities from 1: row 2 stands for personality 3, and selecting it
  // is needed only if 3 is not selected already. A negative row, meaning no current record, leaves
  // the selection as it is.
  const bool reselected = count >= 1 && row >= 0 && row + 1 != edit_codeplug.SelectedNumber();
  if (reselected) edit_codeplug.SelectPersonality(row + 1);
  reference_codeplug = edit_codeplug;
  // Other open forms would still show the former personality, or a list that has since gained or
  // lost one, so all child windows are to be closed.
  const bool close_all = reselected || personality_list_changed == 1;
  // Closing the child windows may delete this form: the host is taken first.
  C_FORM_HOST& host = host_;
  const bool closed = close_all && host.CloseChildWindows();
  host.ShowPersonalitySources();
  // Once the child windows are closed this form may be gone, so no member may be touched; Apply
  // runs only when they were not closed.
  if (!closed) Apply(1);
}

void C_DATA_WINDOW::Cancel() {
  C_FIELD_INFO* table = TableEntry();
  if (table && table->field_number == FIELD::MPTCONVENTIONAL_PERSONALITY) {
    // The personality list changes the codeplug as a whole, so Cancel brings back the whole copy
    // before Apply handles the single fields. The data sources return to the snapshot taken when
    // the form was initialised.
    edit_codeplug = reference_codeplug;
    host_.RestoreDataSources();
  }
  Apply(0);
}

// --- events ------------------------------------------------------------------------------------

void C_DATA_WINDOW::Post(int type, long data) {
  UI_EVENT event(type, data);
  event.target = this;
  put(event);
}

int C_DATA_WINDOW::Event(const UI_EVENT& event) {
  C_FIELD_INFO* table = TableEntry();
  UI_WINDOW_OBJECT* table_widget = table ? table->bound_object : nullptr;
  switch (event.type) {
    case S_INITIALIZE: {
      BindFields();
      // Looked up again because the name of the table is known only after BindFields; the lookup
      // at the top found none.
      table = TableEntry();
      if (table && table->field_number == FIELD::MPTCONVENTIONAL_PERSONALITY) {
        personality_list_changed = 0;
        host_.SnapshotDataSources();
      }
      return UIW_WINDOW::Event(event);
    }
    case S_DEINITIALIZE:
      Unbind();
      // Comes before the details window is closed below: that window looks for this form as it
      // goes and, finding none, does not redraw the unbound list.
      std::erase(host_.open_forms, this);
      host_.SetOpenWindow(window_number_, nullptr);
      // The details window edits this form's channel list: it goes with the form.
      if (window_number_ == W_CONVENTIONAL_PERSONALITY) close_conv_details_window(host_);
      if (window_number_ == W_CONTROL_CHANNEL_LIST_QVS4) close_define_grps_window();
      return UIW_WINDOW::Event(event);
    case S_CURRENT: {
      const int answer = UIW_WINDOW::Event(event);
      if (table && table->field_number == FIELD::MPTCONVENTIONAL_PERSONALITY && edit_codeplug.SelectedNumber() >= 1) {
        // Puts the list back on the selected personality whenever the form becomes current;
        // personality 3 is record 2.
        if (auto* widget = dynamic_cast<UIW_TABLE*>(table_widget)) widget->SetCurrentRecord(edit_codeplug.SelectedNumber() - 1);
      }
      return answer;
    }
    case CMD_OK:
      // An entry still being made in the focused field is tested and stored (or refused) first.
      if (UI_WINDOW_OBJECT* focus = FocusObject()) {
        UI_EVENT validate(EVENT_VALIDATE_FIELD);
        callback(focus, validate, EVENT_VALIDATE_FIELD);
      }
      // Queued instead of run at once, so events the validation has put in the queue are handled
      // before the form is applied.
      Post(EVENT_FORM_OK);
      return 0;
    case CMD_CANCEL: Post(EVENT_FORM_CANCEL); return 0;
    case CMD_HELP: show_focus_help(*this); return 0;
    case CMD_INSERT_ROW: Post(EVENT_INSERT_ROW); return 0;
    case CMD_DELETE_ROW: Post(EVENT_DELETE_ROW); return 0;
    case CMD_INSERT_ROW_AT: Post(EVENT_INSERT_ROW_AT); return 0;
    case CMD_SORT_ROWS: Post(EVENT_SORT_ROWS); return 0;
    case CMD_PASTE_ROWS: Post(EVENT_PASTE_ROWS); return 0;
    case CMD_REMOVE_EMPTY_ROWS: Post(EVENT_REMOVE_EMPTY_ROWS); return 0;
    case EVENT_DATA_MODIFIED: modified = 1; return 0;
    case EVENT_REFRESH: {
      // Every field shows its value again, then the rules make the fields that follow others
      // agree with the values shown.
      std::vector<C_FIELD_INFO*> shown;
      C_CHILD_ITERATOR children(this);
      for (UI_WINDOW_OBJECT* child = children.First(); child; child = children.Next()) {
        C_FIELD_INFO& entry = find_field_by_name(child->stringID);
        // Leaves out fields that another form has bound since; their editor works on that form's
        // object.
        if (entry.kind == FIELD_KIND::NONE || !entry.editor || entry.bound_object != child) continue;
        entry.editor->Display(entry);
        shown.push_back(&entry);
      }
      for (C_FIELD_INFO* entry : shown) {
        if (entry->rule && entry->editor) entry->rule(entry->bound_object, EVENT_REFRESH, entry);
      }
      return 0;
    }
    case EVENT_DROP_PLACEHOLDER_ROW:
    case EVENT_INSERT_ROW:
    case EVENT_DELETE_ROW:
    case EVENT_INSERT_ROW_AT:
    case EVENT_SORT_ROWS:
    case EVENT_PASTE_ROWS:
    case EVENT_REMOVE_EMPTY_ROWS:
      // The dealer programmer rows follow the network list: they take no row commands.
      if (table_widget && table->field_number != FIELD::DEALER_PROGRAMMER) table_widget->Event(event);
      return 0;
    case EVENT_REDISPLAY_TABLE:
      if (table_widget) table_widget->Event(UI_EVENT(S_REDISPLAY));
      return 0;
    case EVENT_VALIDATE_FIELD: {
      C_FIELD_INFO& entry = find_field_by_number(static_cast<int>(event.data));
      // The event carries a field number, and the entry may be bound in another form, so the
      // editor is called only if its object lies inside this one.
      if (entry.editor && entry.bound_object && entry.bound_object->Inside(this)) {
        entry.editor->Event(entry.bound_object, event, event.type, entry);
      }
      return 0;
    }
    case EVENT_SPIN_CHANGED: {
      C_FIELD_INFO& entry = find_field_by_number(static_cast<int>(event.data));
      UI_WINDOW_OBJECT* parent = entry.bound_object ? entry.bound_object->Parent() : nullptr;
      if (parent && entry.bound_object->Inside(this)) {
        parent->Event(UI_EVENT(S_ADD_OBJECT));
        if (parent->TypeID() == ID::GROUP && parent->Parent()) parent->Parent()->Event(UI_EVENT(S_ADD_OBJECT));
      }
      return 0;
    }
    case EVENT_RETURN_FOCUS: {
      C_FIELD_INFO& entry = find_field_by_number(static_cast<int>(event.data));
      if (auto* editor = dynamic_cast<C_TABLE_EDITOR*>(entry.editor)) editor->ReturnToRefusedRow(entry);
      if (Current() && Current()->TypeID() == ID::GROUP) Current()->Event(UI_EVENT(S_REDISPLAY));
      return 0;
    }
    case EVENT_RELEASE_BUTTON: {
      // Queues a Windows left-button-up message for this form, as if the mouse button had just
      // been let go.
      UI_EVENT release(E_SYSTEM);
      release.raw = WM_LBUTTONUP;
      release.target = this;
      put(release);
      return 0;
    }
    case EVENT_FORM_OK: Ok(); return 0;
    case EVENT_FORM_CANCEL: Cancel(); return 0;
    case EVENT_SHOW_RANGE: {
      UI_WINDOW_OBJECT* current = Current();
      // A group is only a container, so the range asked for is that of the current field inside
      // it.
      if (current && current->TypeID() == ID::GROUP && current->Current()) current = current->Current();
      C_FIELD_INFO& entry = find_field_by_name(current ? current->stringID : std::string());
      if (entry.editor) entry.editor->Event(entry.bound_object, event, event.type, entry);
      return 0;
    }
    default:
      break;
  }
  // A button that carries a window number opens that window.
  if (event.type >= 20000 && event.type < 30000 && host_.OpenWindow(event.type)) return 0;
  return UIW_WINDOW::Event(event);
}
