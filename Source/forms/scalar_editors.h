#pragma once
// The editors of the scalar fields, one class per field kind, and the values they compute that
// printing shares: each shows its item's value in the widget's own form (MHz, minutes and
// seconds, digits, a divided real number, a chosen button or list item), reads and converts what
// the user entered, has the item test it with reporting, and stores it or shows the stored value
// again.

#include <string>

#include "forms/field_editor.h"

// The steps every scalar kind shares: the range on entering the field, the validation on leaving
// it or on Enter, storing an accepted value and refusing the rest, and the field's rule.
class C_SCALAR_EDITOR : public C_FIELD_EDITOR {
 public:
  int Event(UI_WINDOW_OBJECT* object, const UI_EVENT& event, int ccode, C_FIELD_INFO& entry) override;
  // Shows the stored value (Show) and enables the dependent field by it; a kind that shows
  // something else replaces the whole display.
  void Display(C_FIELD_INFO& entry) override;

 protected:
  // Where the value lives: the field's item (a row editor's cell of the row it edits). Test
  // reports its own message; Store marks the data modified when the value changed and answers
  // the value stored before.
  struct ITEM_RANGE {
    int minimum = 0, maximum = 0, step = 0;
  };
  virtual int Stored(const C_FIELD_INFO& entry) const;
  virtual int Test(C_FIELD_INFO& entry, int value);
  virtual void Put(C_FIELD_INFO& entry, int value);
  virtual ITEM_RANGE Range(const C_FIELD_INFO& entry) const;
  virtual std::string StoredText(const C_FIELD_INFO& entry) const;
  virtual int TestText(C_FIELD_INFO& entry, const std::string& text);
  virtual void PutText(C_FIELD_INFO& entry, const std::string& text);
  int Store(UI_WINDOW_OBJECT* object, C_FIELD_INFO& entry, int value);
  // Puts the stored value into the widget.
  virtual void Show(C_FIELD_INFO&, int) {}
  using RANGE_TEXTS = FIELD_RANGE_TEXTS;
  // The kinds that show their range fill it in; the others answer false.
  virtual bool RangeTexts(C_FIELD_INFO&, RANGE_TEXTS&) { return false; }
  // Test, with the field's range shown and named in a report while it runs (the kinds that show
  // their range).
  int TestShown(C_FIELD_INFO& entry, int value);
  // Tests the entered value and stores it when accepted; answers the status.
  virtual int Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry);
  // The entered value as the item's number (a value no item accepts when the entry is no number).
  virtual int Entered(C_FIELD_INFO& entry) = 0;
  virtual bool Accepted(int status) const;
  // After an accepted value was stored.
  virtual void Stored(UI_WINDOW_OBJECT*, int, int, C_FIELD_INFO&) {}
  // The field enables its dependent field by the entered value after the validation.
  virtual bool EnablesAfterValidation() const { return false; }
  // Blanks the range and asks for the validation when the field loses the focus.
  virtual void Leaving(UI_WINDOW_OBJECT* object, C_FIELD_INFO& entry);
  void ShowRange(C_FIELD_INFO& entry);
  // The end of a validation: a value not taken shows the stored one again, and leaving the field
  // with any status but valid keeps the focus in it.
  void Conclude(bool taken, int status, int ccode, C_FIELD_INFO& entry);
};

class C_INT_EDITOR : public C_SCALAR_EDITOR {
 public:
  C_INT_EDITOR(C_FIELD_INFO& entry, bool display_now);
  int Event(UI_WINDOW_OBJECT* object, const UI_EVENT& event, int ccode, C_FIELD_INFO& entry) override;

 protected:
  void Show(C_FIELD_INFO& entry, int value) override;
  bool RangeTexts(C_FIELD_INFO& entry, RANGE_TEXTS& texts) override;
  int Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry) override;
  int Entered(C_FIELD_INFO& entry) override;
  bool Accepted(int status) const override;

 private:
  int offset_ = 0;
};

class C_STRING_EDITOR : public C_SCALAR_EDITOR {
 public:
  C_STRING_EDITOR(C_FIELD_INFO& entry, bool display_now);
  void Display(C_FIELD_INFO& entry) override;

 protected:
  int Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry) override;
  int Entered(C_FIELD_INFO&) override { return 0; }
};

class C_FREQUENCY_EDITOR : public C_SCALAR_EDITOR {
 public:
  C_FREQUENCY_EDITOR(C_FIELD_INFO& entry, bool display_now);

 protected:
  void Show(C_FIELD_INFO& entry, int value) override;
  bool RangeTexts(C_FIELD_INFO& entry, RANGE_TEXTS& texts) override;
  int Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry) override;
  int Entered(C_FIELD_INFO& entry) override;
};

class C_CHECK_BOX_EDITOR : public C_SCALAR_EDITOR {
 public:
  C_CHECK_BOX_EDITOR(C_FIELD_INFO& entry, bool display_now);
  int Event(UI_WINDOW_OBJECT* object, const UI_EVENT& event, int ccode, C_FIELD_INFO& entry) override;

 protected:
  void Show(C_FIELD_INFO& entry, int value) override;
  int Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry) override;
  int Entered(C_FIELD_INFO& entry) override;
};

class C_RADIO_GROUP_EDITOR : public C_SCALAR_EDITOR {
 public:
  C_RADIO_GROUP_EDITOR(C_FIELD_INFO& entry, bool display_now);
  int Event(UI_WINDOW_OBJECT* object, const UI_EVENT& event, int ccode, C_FIELD_INFO& entry) override;
  void Display(C_FIELD_INFO& entry) override;

 protected:
  int Entered(C_FIELD_INFO& entry) override;
  bool EnablesAfterValidation() const override { return true; }
};

class C_CHOICE_EDITOR : public C_SCALAR_EDITOR {
 public:
  C_CHOICE_EDITOR(C_FIELD_INFO& entry, bool display_now);
  void Restore(C_FIELD_INFO& entry, bool commit) override;

 protected:
  void Show(C_FIELD_INFO& entry, int value) override;
  int Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry) override;
  int Entered(C_FIELD_INFO& entry) override;
  bool Accepted(int status) const override;
  void Stored(UI_WINDOW_OBJECT* object, int old_value, int value, C_FIELD_INFO& entry) override;
  bool EnablesAfterValidation() const override { return true; }
};

class C_TIME_EDITOR : public C_SCALAR_EDITOR {
 public:
  C_TIME_EDITOR(C_FIELD_INFO& entry, bool display_now);

 protected:
  void Show(C_FIELD_INFO& entry, int value) override;
  bool RangeTexts(C_FIELD_INFO& entry, RANGE_TEXTS& texts) override;
  int Entered(C_FIELD_INFO& entry) override;
};

class C_DIGITS_EDITOR : public C_SCALAR_EDITOR {
 public:
  C_DIGITS_EDITOR(C_FIELD_INFO& entry, int radix, bool display_now);
  int Radix() const { return radix_; }
  int Digits() const { return digits_; }

 protected:
  void Show(C_FIELD_INFO& entry, int value) override;
  bool RangeTexts(C_FIELD_INFO& entry, RANGE_TEXTS& texts) override;
  int Entered(C_FIELD_INFO& entry) override;
  void Stored(UI_WINDOW_OBJECT* object, int old_value, int value, C_FIELD_INFO& entry) override;

 private:
  int radix_;
  int digits_;
};

class C_COMPUTED_EDITOR : public C_FIELD_EDITOR {
 public:
  C_COMPUTED_EDITOR(C_FIELD_INFO& entry, bool display_now);
  int Event(UI_WINDOW_OBJECT*, const UI_EVENT&, int, C_FIELD_INFO&) override { return 0; }
  void Restore(C_FIELD_INFO&, bool) override {}
  void Display(C_FIELD_INFO& entry) override;
};

class C_FIXED_POINT_EDITOR : public C_SCALAR_EDITOR {
 public:
  C_FIXED_POINT_EDITOR(C_FIELD_INFO& entry, bool display_now);
  int Divisor() const { return divisor_; }

 protected:
  void Show(C_FIELD_INFO& entry, int value) override;
  bool RangeTexts(C_FIELD_INFO& entry, RANGE_TEXTS& texts) override;
  int Entered(C_FIELD_INFO& entry) override;
  void Stored(UI_WINDOW_OBJECT* object, int old_value, int value, C_FIELD_INFO& entry) override;

 private:
  int divisor_;
};

class C_PAIRED_EDITOR : public C_SCALAR_EDITOR {
 public:
  C_PAIRED_EDITOR(C_FIELD_INFO& entry, bool display_now);
  void Display(C_FIELD_INFO& entry) override;
  void Restore(C_FIELD_INFO& entry, bool commit) override;

 protected:
  int Validate(UI_WINDOW_OBJECT* object, int ccode, C_FIELD_INFO& entry) override;
  int Entered(C_FIELD_INFO& entry) override;
  bool EnablesAfterValidation() const override { return true; }
};

// The value an entry that no item accepts stands for (a text that is not a number of the field).
constexpr int REFUSED_ENTRY = 2147483647;

// The value of the field's item (0 for a field without one).
int stored_value(const C_FIELD_INFO& entry);
// The widget that shows a field's value: its bound object, or the number field inside a spin
// control.
UI_WINDOW_OBJECT* value_widget(const C_FIELD_INFO& entry);
// The number after "WFB_" in a string id (-1 when there is none).
int choice_number(const std::string& string_id);
// Takes an item out of a choice list and destroys it. A list whose shown item it was shows none:
// the value stays what it was until the user chooses another.
void remove_choice_item(UI_WINDOW_OBJECT* box, UI_WINDOW_OBJECT* item);

// Shared with printing.
int display_offset(int field);
int fixed_point_divisor(int field);
int digit_count(int field);
std::string digit_text(long value, int radix, int digits);
// The entered digits in a radix (REFUSED_ENTRY for a digit outside it).
int digits_value(const std::string& text, int radix);
// What a computed field shows (0 for a computed field without a formula).
long computed_value(const C_FIELD_INFO& entry);
// The one choice the external alarm pair stands for: 0 off, 1 mode 1, 2 on in mode 0.
int paired_value();
