#pragma once
// The base of test fixtures for rule items and tables: a document of the test's own, a scripted
// presenter, numbered prompts and a working copy of registered items; error_list and the decode
// state are restored around each test.

#include <gtest/gtest.h>

#include <vector>

#include "params/error_list.h"
#include "records/codeplug.h"
#include "support/scripted_presenter.h"
#include "support/working_copy_stub.h"

// What a reported test answered, and the fields its box named besides the item's own.
struct RULE_OUTCOME {
  int status;
  std::vector<int> listed;
};

class C_RULE_FIXTURE : public ::testing::Test {
 protected:
  C_RULE_FIXTURE();
  ~C_RULE_FIXTURE() override;

  // Runs a test with reporting and reads the listed fields back from the box it showed.
  RULE_OUTCOME Reported(C_PARAM& item, int value);
  RULE_OUTCOME ReportedCell(C_PARAM& table, int value, int row, int column);
  // The fields named by the last box shown (its own field first), and the message number it showed.
  std::vector<int> LastBoxFields() const;
  int LastBoxMessage() const;

  C_CODEPLUG doc;
  CODEPLUG_CONTEXT* owner = &doc.context;
  C_SCRIPTED_PRESENTER presenter;
  C_NUMBERED_PROMPTS prompts;
  C_WORKING_COPY_STUB copy{owner};
};
