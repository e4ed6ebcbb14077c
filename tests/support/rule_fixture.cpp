/*
 * Runs a rule test with reporting on and reads the box it raised back into numbers. The fixture's
 * prompts and message table give texts such as "M134 #12", so the field and message numbers can be
 * parsed out of the last box. The shared error list and the decode and encode state are reset
 * before and after each test.
 */
#include "support/rule_fixture.h"

#include <cstdlib>

#include "services/cursor.h"

namespace {
void reset_state() {
  error_list->Clear();
  error_list->SetEnabled(1);
  clear_decode_abort();
  clear_encode_overflow();
}
}  // namespace

C_RULE_FIXTURE::C_RULE_FIXTURE() {
  reset_state();
  doc.header.SetVersion(13);
}

C_RULE_FIXTURE::~C_RULE_FIXTURE() { reset_state(); }

std::vector<int> C_RULE_FIXTURE::LastBoxFields() const {
  if (presenter.shown.empty()) return {};
  return fields_named_in(presenter.shown.back().text);
}

int C_RULE_FIXTURE::LastBoxMessage() const {
  if (presenter.shown.empty()) return -1;
  const std::string& text = presenter.shown.back().text;
  // "M134 #12" gives 134, since atoi stops at the space.
  if (text.size() < 2 || text[0] != 'M') return -1;
  return std::atoi(text.c_str() + 1);
}

namespace {
RULE_OUTCOME outcome_of(int status, const C_SCRIPTED_PRESENTER& presenter) {
  RULE_OUTCOME outcome{status, {}};
  if (!presenter.shown.empty()) {
    outcome.listed = fields_named_in(presenter.shown.back().text);
    // A box naming 12, 40 and 41 leaves 40 and 41.
    if (!outcome.listed.empty()) outcome.listed.erase(outcome.listed.begin());
  }
  EXPECT_EQ(error_list->Count(), 0) << "a report leaves error_list empty";
  EXPECT_EQ(error_list->IsEnabled(), 1);
  return outcome;
}
}  // namespace

RULE_OUTCOME C_RULE_FIXTURE::Reported(C_PARAM& item, int value) {
  // Otherwise a test that shows no box would be read from an earlier one.
  presenter.shown.clear();
  const int status = item.TestValue(value, true);
  return outcome_of(status, presenter);
}

RULE_OUTCOME C_RULE_FIXTURE::ReportedCell(C_PARAM& table, int value, int row, int column) {
  presenter.shown.clear();
  const int status = table.TestCellValue(value, row, column, true);
  return outcome_of(status, presenter);
}
