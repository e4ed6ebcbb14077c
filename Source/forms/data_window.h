#pragma once
// The form window: every network and personality form is one, loaded from the window file by
// its window number. It binds each child named "WFI_" + a dictionary field to that field with the
// editor of the field's kind, following the field table (what is shown only, which choices the
// radio offers, what the radio does not have), turns the window file's spin placeholders into spin
// fields, and carries out OK (copy the form's fields from edit_codeplug into reference_codeplug
// once every one is valid) and Cancel (copy them back).

#include <string>

#include "forms/window.h"

struct C_FIELD_INFO;
class C_FIELD_EDITOR;
class C_FORM_HOST;

class C_DATA_WINDOW : public C_WINDOW {
 public:
  // Loads and prepares the form of that window number for its host; `failed` tells whether it
  // loaded. The opener adds it to the main window (with window_opening set) or deletes a failed one.
  C_DATA_WINDOW(int window_number, C_FORM_HOST& host);
  ~C_DATA_WINDOW() override;

  int Event(const UI_EVENT& event) override;
  void NoteModified() override { modified = 1; }

  int WindowNumber() const { return window_number_; }
  C_FORM_HOST& Host() const { return host_; }
  // Binds the children to their fields and creates their editors (on the initialise event).
  void BindFields();
  // OK (1) or Cancel (0): every field is checked, then copied one way or the other.
  void Apply(int ok);
  void CommitFields(int ok);
  // Replaces a spin placeholder by a spin field of the field's kind; 1 when one was made.
  int MakeSpinField(const std::string& field_name);
  // Shows or hides the label of the range line's step ("WFP_STEP_P").
  void ShowStepLabel(bool shown);

  int modified = 0;
  std::string table_field_name;  // the string id of the form's table child, empty without one

 protected:
  // For forms that prepare themselves: only loads the window.
  C_DATA_WINDOW(int window_number, C_FORM_HOST& host, bool prepare);
  int Prepare();
  // The editor of a field whose object is of the kit type its kind needs.
  virtual C_FIELD_EDITOR* MakeEditor(C_FIELD_INFO& entry);
  // Puts an event for this form at the end of the queue.
  void Post(int type, long data = 0);

 private:
  // The child that takes the focus when the form opens.
  UI_WINDOW_OBJECT* FirstField() const;
  void Unbind();
  void Ok();
  void Cancel();
  C_FIELD_INFO* TableEntry() const;

  C_FORM_HOST& host_;
  int window_number_;
  bool bound_ = false;
  std::string step_label_;  // the step label's text in the window file
};

// The name of the window of a number in the window file (null when there is none).
const char* form_window_name(int window_number);

// Counts newly opened forms so that each is placed a little further down and right (0 to 9).
extern int placement_counter;
// Set by the table widget when it adds or deletes a personality; the personality list reads it.
extern int personality_list_changed;
