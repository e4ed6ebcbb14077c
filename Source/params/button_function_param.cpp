/*
 * Translates between the function code held in value_ and the position the user picks, through an
 * ordered list found by radio family and button. The list is looked up anew on each call, so a
 * change of radio_family leaves the code alone but can move its position or leave it without one.
 * A family without lists and a button with an empty list are different cases: the first ignores
 * SetValue, the second stores the end mark. Check and CheckItem pass both.
 */
#include "params/button_function_param.h"

#include "params/status.h"
#include "records/radio_family.h"

namespace {

constexpr int X = C_BUTTON_FUNCTION_PARAM::END_MARK;

// Default codes per family row (families 0, 1, 2, 4, 8, 16, 32, 64, other), sixteen per row: the
// ten buttons in index order, then six unused places.
constexpr unsigned char button_default_codes[9][16] = {
    {X, X, X, X, X, X, X, X, X, X, X, X, X, X, X, X},  // family 0
    {2, 1, 3, 4, X, X, X, X, X, X, X, X, X, X, X, X},  // family 1
    {2, 1, 3, 4, X, X, X, X, X, X, X, X, X, X, X, X},  // family 2
    {2, 1, 3, 4, 14, 12, 15, X, X, X, X, X, X, X, X, X},  // family 4
    {2, 3, 4, 1, 5, 6, X, X, X, X, X, X, X, X, X, X},  // family 8
    {2, 1, 3, 4, X, X, X, 0, 0, 0, X, X, X, X, X, X},  // family 16
    {2, 1, 3, 4, 5, 6, 7, 0, 0, 0, X, X, X, X, X, X},  // family 32
    {X, X, X, X, X, X, X, X, X, X, X, X, X, X, X, X},  // family 64
    {X, X, X, X, X, X, X, X, X, X, X, X, X, X, X, X},  // any other family
};

using LIST = unsigned char[C_BUTTON_FUNCTION_PARAM::LIST_LENGTH];

// The lists of allowed codes, in the order the user sees them, each ended by the end mark.
constexpr LIST NONE = {X, X, X, X, X, X, X, X, X, X, X, X, X, X, X, X, X, X, X};
constexpr LIST ONLY_2 = {2, X, X, X, X, X, X, X, X, X, X, X, X, X, X, X, X, X, X};
constexpr LIST A = {0, 1, 3, 4, 5, 6, 7, 8, 11, 19, 22, 23, X, X, X, X, X, X, X};
// Eighteen codes and one end mark fill all 19 places, the longest list here. Another code would
// leave no room for the mark unless LIST_LENGTH and the upper limit 18 grow with it.
constexpr LIST B = {0, 1, 3, 4, 5, 6, 7, 8, 11, 12, 13, 19, 15, 14, 20, 21, 22, 23, X};
constexpr LIST C = {0, 1, 3, 4, 5, 6, 7, 8, 11, 12, 13, 19, 22, 23, X, X, X, X, X};
constexpr LIST D = {0, 1, 3, 4, 5, 6, 7, 8, 11, 12, 13, 19, 15, 14, 22, X, X, X, X};
constexpr LIST E = {0, 1, 3, 4, 5, 6, 7, 8, 11, 12, 13, 19, 22, X, X, X, X, X, X};
constexpr LIST E1 = {0, 1, 3, 4, 5, 6, 7, 8, 11, 12, 13, 19, 14, X, X, X, X, X, X};
constexpr LIST E2 = {0, 1, 3, 4, 5, 6, 7, 8, 11, 12, 13, 19, X, X, X, X, X, X, X};
constexpr LIST E3 = {0, 1, 3, 4, 5, 6, 7, 8, 11, 12, 13, 19, 15, X, X, X, X, X, X};
constexpr LIST F = {0, 1, 3, 4, 5, 6, 7, 8, 11, 12, 16, 17, 19, 10, X, X, X, X, X};
constexpr LIST G = {0, 1, 3, 4, 5, 6, 7, 8, 11, 12, 16, 17, 19, X, X, X, X, X, X};
constexpr LIST H = {0, 1, 3, 4, 5, 6, 7, 8, 11, 12, 13, 16, 17, 18, 19, X, X, X, X};
constexpr LIST H1 = {0, 1, 3, 4, 5, 6, 7, 8, 11, 12, 13, 16, 17, 18, 19, 14, X, X, X};
constexpr LIST H2 = {0, 1, 3, 4, 5, 6, 7, 8, 11, 12, 13, 16, 17, 18, 19, 15, X, X, X};
// Without code 1 the positions shift: code 3 is position 1 here and position 2 in H.
constexpr LIST J = {0, 3, 4, 5, 6, 7, 8, 11, 12, 13, 16, 17, 18, 19, X, X, X, X, X};
constexpr LIST K = {0, 1, 3, 4, 5, 6, 7, 8, 11, 12, 13, 16, 17, 18, 19, 15, 14, X, X};

// Sixty rows: ten buttons (SB1 ... TORVANEX3) per family block 1, 2, 4, 8, 16, 32.
constexpr const unsigned char* button_code_lists[60] = {
    ONLY_2, A, A, A, NONE, NONE, NONE, NONE, NONE, NONE,  // family 1
    ONLY_2, B, B, C, NONE, NONE, NONE, NONE, NONE, NONE,  // family 2
    ONLY_2, D, D, E, E1, E2, E3, NONE, NONE, NONE,        // family 4
    ONLY_2, F, G, G, G, G, NONE, NONE, NONE, NONE,        // family 8
    ONLY_2, H, J, J, NONE, NONE, NONE, K, K, K,           // family 16
    ONLY_2, H, H, H, H1, H, H2, K, K, K,                  // family 32
};

int default_row(int family) {
  switch (family) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 8: return 4;
    case 16: return 5;
    case 32: return 6;
    case 64: return 7;
    default: return 8;
  }
}

}  // namespace

int button_index_of_field(int field) {
  switch (field) {
    case FIELD::SB1: return 0;
    case FIELD::SB2: return 1;
    case FIELD::SB3: return 2;
    case FIELD::TBUTTON: return 3;
    case FIELD::P1: return 4;
    case FIELD::P2: return 5;
    case FIELD::P3: return 6;
    case FIELD::TORVANEX1: return 7;
    case FIELD::TORVANEX2: return 8;
    case FIELD::TORVANEX3: return 9;
    default: return -1;
  }
}

C_BUTTON_FUNCTION_PARAM::C_BUTTON_FUNCTION_PARAM(CODEPLUG_CONTEXT* owner, int field, int family, int button)
    : C_BYTE_PARAM(owner, field, 0, 18, 1, 0xFF, 0), button_(button) {
  // Replaces the initial 0 given to the base. The default follows the family handed in, whereas
  // the lists follow radio_family. Called from a constructor, DefaultCode runs as this class
  // defines it, even if a derived class overrides it.
  value_ = DefaultCode(family, field);
}

int C_BUTTON_FUNCTION_PARAM::ListRow(int button, int family) const {
  // Without this check button 10 of family 1 would land on row 10, the first list of family 2. P1
  // (index 4) in family 4 gives row 24, list E1.
  if (button < 0 || button > 9) return NO_LIST;
  switch (family) {
    case 1: return button;
    case 2: return button + 10;
    case 4: return button + 20;
    case 8: return button + 30;
    case 16: return button + 40;
    case 32: return button + 50;
    default: return NO_LIST;  // 64 has no lists, and neither has any family without a block
  }
}

int C_BUTTON_FUNCTION_PARAM::DefaultCode(int family, int field) const {
  const int column = button_index_of_field(field);
  return column < 0 ? END_MARK : button_default_codes[default_row(family)][column];
}

const unsigned char* C_BUTTON_FUNCTION_PARAM::List() const {
  const int row = ListRow(button_, radio_family);
  return row == NO_LIST ? nullptr : button_code_lists[row];
}

int C_BUTTON_FUNCTION_PARAM::CodeAt(int position) const {
  const unsigned char* list = List();
  return list && position >= 0 && position < LIST_LENGTH ? list[position] : END_MARK;
}

int C_BUTTON_FUNCTION_PARAM::GetValue() const {
  const unsigned char* list = List();
  if (!list) return END_MARK;
  for (int p = 0; p < LIST_LENGTH; ++p) {
    // The code is compared before the end mark is looked at, so a held 255 answers with the
    // position of the first mark (12 in list A), which TestValue refuses; a code the list lacks
    // answers 255.
    if (list[p] == value_) return p;
    if (list[p] == END_MARK) break;
  }
  return END_MARK;
}

void C_BUTTON_FUNCTION_PARAM::SetValue(int position) {
  const unsigned char* list = List();
  if (!list) return;  // no list: there is no code to choose, the held code stays
  // A position past the codes stores 255: position 12 in list A reads the end mark.
  value_ = (position >= 0 && position < LIST_LENGTH) ? list[position] : END_MARK;
}

int C_BUTTON_FUNCTION_PARAM::TestValue(int position, bool report) {
  int status = STATUS_OUT_OF_RANGE;
  if (position >= 0 && position <= 18) {
    const unsigned char* list = List();
    // Without a list any position from 0 to 18 passes, but GetValue then answers 255, so Check and
    // CheckItem return before they come here.
    status = (!list || list[position] != END_MARK) ? STATUS_VALID : STATUS_OUT_OF_RANGE;
  }
  return Reported(status, report);
}

bool C_BUTTON_FUNCTION_PARAM::Check(bool report) {
  const unsigned char* list = List();
  if (!list || list[0] == END_MARK) return true;
  // Repairs rather than refuses: code 20 on SB2 fits family 2 but not family 1, so after such a
  // change GetValue gives 255 and the first code of the list, 0, is stored.
  if (TestValue(GetValue(), report) == STATUS_OUT_OF_RANGE) SetValue(0);
  return true;
}

int C_BUTTON_FUNCTION_PARAM::CheckItem(bool report) {
  const unsigned char* list = List();
  if (!list || list[0] == END_MARK) return STATUS_VALID;  // a button the family does not have
  // The same test as in Check, but the held code stays as it is.
  return TestValue(GetValue(), report);
}

bool C_BUTTON_FUNCTION_PARAM::FamilyHasButton() const {
  const unsigned char* list = List();
  return !list || list[0] != END_MARK;
}

void C_BUTTON_FUNCTION_PARAM::GetRange(int& min, int& max, int& step, bool) {
  // The range is the same for every list; TestValue refuses the places past the codes.
  min = 0;
  max = 18;
  step = 1;
}
