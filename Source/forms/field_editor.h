#pragma once
// The field event dispatcher and the field editor base. The window file gives the objects of the
// forms the user function "callback": it finds the dictionary field that the object, or the
// nearest enclosing object, stands for and hands the event to that field's editor; objects that
// stand for no field go to their window's ObjectHook. An editor moves one field's value between
// its item in edit_codeplug and the widget bound to it.

#include <string>

#include "forms/field_dictionary.h"
#include "kit/window_object.h"
#include "params/status.h"

class C_FIELD_EDITOR {
 public:
  virtual ~C_FIELD_EDITOR() = default;
  // Every event of the bound object (or of an object inside it); answers 0.
  virtual int Event(UI_WINDOW_OBJECT* object, const UI_EVENT& event, int ccode, C_FIELD_INFO& entry) = 0;
  // commit: the reference item takes the edit item's value; else the edit item takes the
  // reference item's.
  virtual void Restore(C_FIELD_INFO& entry, bool commit);
  // Shows the edit item's value in the bound object.
  virtual void Display(C_FIELD_INFO& entry) = 0;

  // Posts the validation of the field (30013 with its number) to its form; not while the focus
  // goes back to a refused field (the field then lost the focus it had only while that one was
  // tested).
  static void RequestValidation(const C_FIELD_INFO& entry);
  // When the field enables another, enables or disables that one.
  static void EnableDependent(const C_FIELD_INFO& entry, bool enable);

  int special = 0;
};

// The user function "callback" of the window file.
int callback(UI_WINDOW_OBJECT* object, UI_EVENT& event, int ccode);
// Set while callback handles an event of a button or a view-only object.
extern bool callback_busy;
// Set by the window factory while it attaches a new form: fields losing the focus then are not
// validated.
extern bool window_opening;

// Puts "callback" into the kit's table of user functions (the forms' window records name it) and
// the program's table widget into its object table: run before a form is read.
void register_form_functions();

// Posts an event carrying the field's number to the form that holds the field's bound object.
void post_field_event(const C_FIELD_INFO& entry, int type);
// A spin field of the field stepped (30014).
void spin_field_changed(const C_FIELD_INFO& entry);
// A refused entry keeps the focus: the focus goes back to the object that lost it last (30018),
// then the form hears 30015 with the field's number.
void refuse_focus_loss(const C_FIELD_INFO& entry);
// Makes the field's bound object selectable or not (nothing when it has none or already is); a
// field that is not available is never made selectable.
void enable_field(int field, bool enable);
// Shows the texts in the "WFP_MIN", "WFP_MAX" and "WFP_STEP" prompts of the object's window; a
// range without a step shows no step label.
void show_range_prompts(UI_WINDOW_OBJECT* object, const std::string& minimum, const std::string& maximum,
                        const std::string& step);

// A field's range as its window shows it, and whether a report names the step as well (a step of
// one unit of what is typed says nothing).
struct FIELD_RANGE_TEXTS {
  std::string minimum, maximum, step;
  bool step_named = false;
};
// Whether a value (in the item's units) lies outside its item's range or off its step.
bool outside_range(long value, int minimum, int maximum, int step);

// The field a report of the entry's item comes under when that is not the entry's own, else -1:
// an item that only the dictionary names reports under no field, and an item that two fields
// share under the other field.
int item_report_field(const C_FIELD_INFO& entry);

// While it lives, a report under the field of the entry's item names the entry, as its form shows
// it: the value was entered, or is checked, there.
class C_NAMED_AS_ENTRY {
 public:
  explicit C_NAMED_AS_ENTRY(const C_FIELD_INFO& entry);

 private:
  C_REPORTED_RANGE named_;
};

// For the test of an entry: the range prompts of the object's window show the field's range (the
// prompts of the field that took the focus meanwhile may be up), and a report that the value is
// not allowed names that range when `named` (the value lies outside it); a cell's range is named
// in a report for its column or for the field its table reports with, a field's in a report for
// the field its item reports with. Afterwards the prompts
// show again what they showed before.
class C_RANGE_WHILE_TESTED {
 public:
  C_RANGE_WHILE_TESTED(UI_WINDOW_OBJECT* object, int field, const FIELD_RANGE_TEXTS& texts, bool named,
                       int table = -1, int viewed = -1);
  ~C_RANGE_WHILE_TESTED();
  C_RANGE_WHILE_TESTED(const C_RANGE_WHILE_TESTED&) = delete;
  C_RANGE_WHILE_TESTED& operator=(const C_RANGE_WHILE_TESTED&) = delete;

 private:
  UI_WINDOW_OBJECT* object_;
  std::string shown_[3];
  C_REPORTED_RANGE reported_;
};
// Whether the field is available for the loaded codeplug and radio (its version, personality
// kind, model class, model and radio family).
bool field_is_available(const C_FIELD_INFO& entry);
// Whether the loaded radio offers a choice of a list field (its "WFB_" number), by the field
// table's facts of the field's choices.
bool field_choice_offered(const C_FIELD_INFO& entry, int choice);
// 1 when the field is not available for the loaded codeplug and radio (its version, personality
// kind, model class, model or radio family): its bound object is then made non-selectable. Else 0.
int field_available(C_FIELD_INFO& entry);
// An accepted edit changed the data: the form holding the object notes it, the program hears of
// it (30000), and every other open view of the same item shows the new value.
void note_data_modified(UI_WINDOW_OBJECT* object, const C_FIELD_INFO& entry);
