#include "platform/printer.h"

namespace {

// Until the spooler's back end is built, the system has no printer that takes jobs.
class NO_PRINTER final : public PRINTER {
 public:
  DESTINATION DefaultDestination() override { return {"", 0, "No printer is available."}; }
  std::unique_ptr<PRINT_JOB> StartJob(const DESTINATION&, const std::string&, std::string& reason) override {
    reason = "No printer is available.";
    return nullptr;
  }
};

PRINTER* current = nullptr;

}  // namespace

PRINTER& system_printer() {
  static NO_PRINTER printer;
  return printer;
}

PRINTER& printer() { return current ? *current : system_printer(); }

PRINTER* set_printer(PRINTER* printer) {
  PRINTER* before = current;
  current = printer;
  return before;
}
