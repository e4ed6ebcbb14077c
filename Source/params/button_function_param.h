#pragma once
// The function of a programmable button. The image byte holds the function code itself; which
// codes a button may carry depends on the radio family and on the button, as an ordered list,
// and the user value of the item is the position of its code in that list. Each family also has
// a default code per button.

#include "params/numeric_param.h"

class C_BUTTON_FUNCTION_PARAM : public C_BYTE_PARAM {
 public:
  static constexpr int NO_LIST = 255;   // the list row of a family without lists
  static constexpr int END_MARK = 255;  // ends a list; the code of a button the family does not have
  static constexpr int LIST_LENGTH = 19;

  // Buttons by index: SB1 0, SB2 1, SB3 2, TBUTTON 3, P1 4, P2 5, P3 6, TORVANEX1 7 to TORVANEX3 9.
  C_BUTTON_FUNCTION_PARAM(CODEPLUG_CONTEXT* owner, int field, int family, int button);

  int GetValue() const override;
  void SetValue(int position) override;
  int TestValue(int position, bool report) override;
  bool Check(bool report) override;
  int CheckItem(bool report = true) override;
  void GetRange(int& min, int& max, int& step, bool report) override;

  // The row of the button's list for a family; NO_LIST for a family without lists.
  virtual int ListRow(int button, int family) const;
  // The default code of a button field for a family.
  virtual int DefaultCode(int family, int field) const;

  // The code at a position of the button's list under the current radio family (END_MARK for a
  // position the list does not fill).
  int CodeAt(int position) const;
  // The code as the image holds it.
  int GetRawCode() const { return value_; }
  void SetRawCode(int code) { value_ = code; }
  int Button() const { return button_; }
  // Whether the radio family has the button: a family whose list for it is empty has no function
  // for it, and every choice is refused.
  bool FamilyHasButton() const;

 private:
  // The list of the button under the current radio family; null when the family has none.
  const unsigned char* List() const;
  int button_;
};

// The list index of a button field (SB1 0 ... TORVANEX3 9); -1 for any other field.
int button_index_of_field(int field);
