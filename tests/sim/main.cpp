// The simulated radio as a program of its own: it prints the path of its pseudo-terminal (and
// links it to a fixed name when asked), serves until it is interrupted, and can write its
// memory to a file at the end.
//
//   kpv_radio_sim [--link PATH] [--layout 0|1] [--body N] [--length-word N] [--block-size N]
//                 [--model TEXT] [--paced] [--dump FILE] [--fault KIND[:OPCODE[:TIMES]]]...
//                 [--codeplug] [--chinese-characters]
//
// Its memory holds a header and a patterned body, which exercise the link but decode to nothing;
// with --codeplug it holds instead the data of a family-4 radio at codeplug version 15, with a
// trunked and a conventional personality, that the program reads, shows and prints. With
// --chinese-characters those data are of version 15.2 for a radio that shows Chinese text, and
// keep the radio's own Chinese characters (none yet), which the program's character editor edits.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "records/radio_family.h"
#include "sim/radio_simulator.h"
#include "sim/sim_image.h"
#include "support/codeplug_state.h"
#include "support/document_builder.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;
void on_signal(int) { interrupted = 1; }

bool parse_fault(const std::string& spec, SIM_FAULT* fault) {
  static const struct {
    const char* name;
    SIM_FAULT_KIND kind;
  } kinds[] = {
      {"no-echo", SIM_FAULT_KIND::NO_ECHO},       {"corrupt-echo", SIM_FAULT_KIND::CORRUPT_ECHO},
      {"no-ack", SIM_FAULT_KIND::NO_ACK},         {"nak", SIM_FAULT_KIND::NAK},
      {"write-refused", SIM_FAULT_KIND::WRITE_REFUSED}, {"refused", SIM_FAULT_KIND::REFUSED},
      {"wrong-length", SIM_FAULT_KIND::WRONG_LENGTH}, {"bad-checksum", SIM_FAULT_KIND::BAD_CHECKSUM},
      {"stall", SIM_FAULT_KIND::STALL},           {"silent", SIM_FAULT_KIND::SILENT},
      {"overlong", SIM_FAULT_KIND::OVERLONG},     {"empty-frame", SIM_FAULT_KIND::EMPTY_FRAME},
      {"hang-up", SIM_FAULT_KIND::HANG_UP},
  };
  const std::string name = spec.substr(0, spec.find(':'));
  for (const auto& k : kinds) {
    if (name == k.name) {
      fault->kind = k.kind;
      std::size_t at = spec.find(':');
      if (at != std::string::npos) {
        fault->opcode = std::atoi(spec.c_str() + at + 1);
        at = spec.find(':', at + 1);
        if (at != std::string::npos) fault->times = std::atoi(spec.c_str() + at + 1);
      }
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string link;
  std::string dump;
  int layout = 1;
  long body = 0x4000;
  long length_word = -1;
  bool codeplug = false;
  bool own_characters = false;
  C_RADIO_SIMULATOR sim;
  if (!sim.Ok()) {
    std::fprintf(stderr, "kpv_radio_sim: no pseudo-terminal\n");
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--link" && has_value) {
      link = argv[++i];
    } else if (arg == "--layout" && has_value) {
      layout = std::atoi(argv[++i]) == 0 ? 0 : 1;
    } else if (arg == "--body" && has_value) {
      body = std::strtol(argv[++i], nullptr, 0);
    } else if (arg == "--length-word" && has_value) {
      length_word = std::strtol(argv[++i], nullptr, 0);
    } else if (arg == "--block-size" && has_value) {
      sim.block_size = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 0));
    } else if (arg == "--model" && has_value) {
      sim.model = argv[++i];
    } else if (arg == "--codeplug") {
      codeplug = true;
    } else if (arg == "--chinese-characters") {
      codeplug = own_characters = true;
    } else if (arg == "--paced") {
      sim.paced = true;
    } else if (arg == "--dump" && has_value) {
      dump = argv[++i];
    } else if (arg == "--fault" && has_value) {
      SIM_FAULT fault{SIM_FAULT_KIND::SILENT};
      if (!parse_fault(argv[++i], &fault)) {
        std::fprintf(stderr, "kpv_radio_sim: unknown fault %s\n", argv[i]);
        return 2;
      }
      sim.AddFault(fault);
    } else {
      std::fprintf(stderr, "kpv_radio_sim: unknown argument %s\n", arg.c_str());
      return 2;
    }
  }
  if (codeplug) {
    constexpr std::size_t HEADER = 72;  // the family's layout 1
    C_CODEPLUG_STATE_GUARD state;
    const BYTES image = family4_radio_image(1, 1, own_characters);
    sim.model = model_of_family(4);
    sim.codeplug_version = own_characters ? "04.02" : "04.00";  // data of version 15.2 or 15
    sim.FillMemory(0xFF);
    sim.LoadImage(1, BYTES(image.begin(), image.begin() + HEADER), BYTES(image.begin() + HEADER, image.end()),
                  static_cast<std::uint16_t>(image.size() - HEADER));
  } else {
    if (body < 0 || body > 0x4000) body = 0x4000;
    const std::vector<std::uint8_t> header = sim_image_header(layout, sim.model);
    sim.LoadImage(layout, header, sim_image_body(static_cast<std::size_t>(body)),
                  static_cast<std::uint16_t>(length_word >= 0 ? length_word : body));
  }
  if (!link.empty()) {
    ::unlink(link.c_str());
    if (::symlink(sim.DevicePath().c_str(), link.c_str()) != 0) {
      std::fprintf(stderr, "kpv_radio_sim: cannot link %s\n", link.c_str());
      return 1;
    }
  }
  std::signal(SIGINT, on_signal);
  std::signal(SIGTERM, on_signal);
  std::printf("%s\n", sim.DevicePath().c_str());
  std::fflush(stdout);
  sim.Start();
  while (!interrupted) ::pause();
  sim.Stop();
  std::fprintf(stderr, "kpv_radio_sim: %llu bytes sent\n", static_cast<unsigned long long>(sim.BytesSent()));
  if (!link.empty()) ::unlink(link.c_str());
  if (!dump.empty()) {
    std::FILE* f = std::fopen(dump.c_str(), "wb");
    if (!f) return 1;
    const std::vector<std::uint8_t> memory = sim.Memory();
    std::fwrite(memory.data(), 1, memory.size(), f);
    std::fclose(f);
  }
  return 0;
}
