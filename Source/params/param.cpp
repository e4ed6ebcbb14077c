/*
 * Supplies what an item or table does for each part of the interface its class leaves alone.
 * Reading, setting or copying through a form the class lacks ends in KPV_UNREACHABLE, while the
 * checks and tests answer 0 or false without a report. Check's false counts as a failure, so a
 * class without its own Check fails ValidateItem.
 */
#include "params/param.h"

#include "params/consistency.h"
#include "params/error_list.h"

void param_class_mismatch() { KPV_UNREACHABLE("item copied from an item of another class"); }

std::string C_PARAM::GetCellText(int, int) const { KPV_UNREACHABLE("GetCellText on an item without cells"); }
std::string C_PARAM::GetText() const { KPV_UNREACHABLE("GetText on an item without text"); }
int C_PARAM::GetCellValue(int, int) const { KPV_UNREACHABLE("GetCellValue on an item without cells"); }
int C_PARAM::GetValue() const { KPV_UNREACHABLE("GetValue on an item without a value"); }
void C_PARAM::SetCellText(const std::string&, int, int) { KPV_UNREACHABLE("SetCellText on an item without cells"); }
void C_PARAM::SetText(const std::string&) { KPV_UNREACHABLE("SetText on an item without text"); }
void C_PARAM::SetCellValue(int, int, int) { KPV_UNREACHABLE("SetCellValue on an item without cells"); }
void C_PARAM::SetValue(int) { KPV_UNREACHABLE("SetValue on an item without a value"); }
int C_PARAM::GetMax() const { KPV_UNREACHABLE("GetMax on an item without a range"); }
void C_PARAM::SetMax(int) { KPV_UNREACHABLE("SetMax on an item without a range"); }
int C_PARAM::CheckCell(int, int, bool) { return 0; }
int C_PARAM::CheckColumn(int, bool) { return 0; }
bool C_PARAM::Check(bool) { return false; }
int C_PARAM::TestCellText(const std::string&, int, int, bool) { return 0; }
int C_PARAM::TestText(const std::string&, bool) { return 0; }
int C_PARAM::TestCellValue(int, int, int, bool) { return 0; }
int C_PARAM::TestValue(int, bool) { return 0; }
// Leaves the caller's min, max and step untouched, so a caller that reads them afterwards must
// have set them first.
void C_PARAM::GetCellRange(int&, int&, int&, int, int, bool) {}
void C_PARAM::GetRange(int&, int&, int&, bool) {}
int C_PARAM::GetColumnField(int) const { return NO_FIELD; }
void C_PARAM::CopyFrom(const C_PARAM&) { KPV_UNREACHABLE("CopyFrom on an item that cannot be copied"); }

bool C_PARAM::ValidateItem(C_ERROR_LIST* list) {
  if (Check(false)) return true;
  // A null list only drops the entry; the answer is still false.
  if (list) list->Add(GetField(), 1, -1, -1);
  return false;
}

// GetValue has no usable fallback, so an item without a value must override this, as
// C_BLOCK_81_TABLE does by testing its cells.
int C_PARAM::CheckItem(bool report) { return TestValue(GetValue(), report); }
