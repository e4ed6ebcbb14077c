// kpv_netlist: makes the default network list "lvc.net" that a fresh installation finds beside the
// program. The list is a network file written by the program's own file writer from the network
// part of a new trunked personality in a new document, so that it always reads back as the
// program reads any network file.
//
//   kpv_netlist <output directory>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/file_system.h"
#include "radio/codeplug_file.h"
#include "services/field_numbers.h"
#include "records/codeplug.h"
#include "services/error_status.h"

namespace {

// The first channel of the list's plan, in Hz: a 10 MHz duplex split in the UHF band.
constexpr int CHANNEL_PLAN_RECEIVE = 425000000;
constexpr int CHANNEL_PLAN_TRANSMIT = 415000000;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kpv_netlist <output directory>\n");
    return 2;
  }
  C_CODEPLUG& document = edit_codeplug;
  document.AddMptPersonality(0);
  document.SelectPersonality(1);
  // A new personality's channel plan row has the same receive and transmit frequency, which no
  // network may have; the list gets a plan row that checks, for the dealer to change.
  if (C_PARAM* plan = document.mpt_working_copy.FindItem(FIELD::CHANNEL_FREQUENCY_PLAN)) {
    plan->SetCellValue(CHANNEL_PLAN_RECEIVE, 0, 1);
    plan->SetCellValue(CHANNEL_PLAN_TRANSMIT, 0, 2);
    document.StoreCurrentIntoEntry();
  }
  const std::string path = (std::filesystem::path(argv[1]) / NETWORK_LIST_FILE_NAME).string();
  if (save_codeplug_file(posix_file_system(), path, FILE_TYPE::NETWORK, &document, "Default network list") != 0) {
    std::fprintf(stderr, "kpv_netlist: %s cannot be written (error %d, %d)\n", path.c_str(),
                 static_cast<int>(error_status.category), static_cast<int>(error_status.code));
    return 1;
  }
  return 0;
}
