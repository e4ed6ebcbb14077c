// Writes the seed corpora of the fuzz targets into a directory (normally fuzz/seeds): images and
// codeplug files written by the program's own writers from documents built through the list
// operations, older-format files from the tests' file builder, containers from the program's
// container writer, frames and answers laid out from the frame format, and settings files.
//   kpv_fuzz_seeds <seed directory>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "kit/data_file_writer.h"
#include "radio/codeplug_file.h"
#include "radio/file_builder.h"
#include "radio/radio_protocol.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "support/document_setup.h"

namespace {

std::filesystem::path seeds;

void put(const std::string& corpus, const std::string& name, const FUZZ_BYTES& bytes) {
  const std::filesystem::path directory = seeds / corpus;
  std::filesystem::create_directories(directory);
  std::ofstream out(directory / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// edit_codeplug as a document of a family and version with personalities in the order the
// kinds say ('T' trunked, 'C' conventional); the first is selected.
void build_document(int family, int version, const std::string& kinds) {
  fuzz_reset();
  radio_family = family;
  set_up_document(edit_codeplug, family, version, kinds);
  edit_codeplug.context.SetEncodeVersion(version >= 15 ? 15 : 13);
}

void codeplug_seeds() {
  struct DOCUMENT {
    const char* name;
    int family, version;
    const char* kinds;
  };
  const DOCUMENT documents[] = {
      {"f4_v13_tc", 4, 13, "TC"},
      {"f4_v15_ttc", 4, 15, "TTC"},
      {"f1_v15_t", 1, 15, "T"},
      {"f4_v15_ct", 4, 15, "CT"},
  };
  for (const DOCUMENT& d : documents) {
    build_document(d.family, d.version, d.kinds);
    const std::string name = d.name;
    const FUZZ_BYTES complete = fuzz_write_file(FILE_TYPE::COMPLETE);
    put("codeplug_file", name + ".cpt", complete);
    // The image a radio hands over is the complete file's body.
    put("image", name + ".img", FUZZ_BYTES(complete.begin() + CODEPLUG_FILE::HEADER_SIZE, complete.end()));
    put("codeplug_file", name + ".per", fuzz_write_file(FILE_TYPE::PERSONALITY));
    if (edit_codeplug.current_kind == C_PERSONALITY::KIND_TRUNKED) {
      put("codeplug_file", name + ".net", fuzz_write_file(FILE_TYPE::NETWORK));
    }
  }
  struct OLD {
    const char* name;
    int format, type;
    std::size_t size;
    OLD_STORAGE storage;
  };
  const OLD old_files[] = {
      {"old512.net", 512, 0, 1189, OLD_STORAGE::NETWORK_KEY},
      {"old768.net", 768, 0, 1213, OLD_STORAGE::NETWORK_KEY},
      {"old512.per", 512, 1, 1945, OLD_STORAGE::PLAIN},
      {"old768.per", 768, 1, 2033, OLD_STORAGE::PLAIN},
      {"old512.cpt", 512, 2, 2913, OLD_STORAGE::COMPLETE_HEADER_NETWORK_KEY},
      {"old768.cpt", 768, 2, 3025, OLD_STORAGE::COMPLETE_KEY},
  };
  for (const OLD& o : old_files) {
    BYTES file = old_file(o.format, o.type, o.size);
    scramble_old_file(file, o.storage);
    put("codeplug_file", o.name, file);
  }
  FUZZ_BYTES option_board(800, 0);
  option_board.insert(option_board.end(), {2, 3, 1, 2, 3, 4, 5, 6});
  put("codeplug_file", "option_board.opt", option_board);
}

void data_file_seeds() {
  C_RECORD_WRITER messages;
  messages.S16(2);
  messages.U16(12);
  messages.Text("MSG_12");
  messages.Text("The settings cannot be stored.");
  messages.U16(114);
  messages.Text("MSG_114");
  messages.Text("The table is full.");
  C_RECORD_WRITER window;
  for (int i = 0; i < 6; ++i) window.S32(i * 7);
  window.Text("W_VERSION");
  for (bool wide : {false, true}) {
    C_DATA_FILE_WRITER::OPTIONS options;
    options.wide_names = wide;
    options.long_inode_numbers = wide;
    C_DATA_FILE_WRITER writer(options);
    writer.AddObject("~UI_MESSAGE~KPV_MSG_TABLE", 1, messages.bytes);
    writer.AddObject("~UIW_WINDOW~W_VERSION", 2, window.bytes);
    writer.AddObject("~UI_HELP~TOPIC_1", 3, FUZZ_BYTES(300, 'h'));
    writer.AddDirectory("~EMPTY");
    FUZZ_BYTES bytes;
    if (writer.Build(bytes)) put("data_file", wide ? "wide_names.dat" : "narrow_names.dat", bytes);
  }
}

// A frame: header byte (opcode and length nibbles, 15 escaping either), the escaped opcode, the
// escaped length word, the payload and the checksum that makes all bytes add up to 255.
FUZZ_BYTES frame(std::uint8_t opcode, const FUZZ_BYTES& payload) {
  FUZZ_BYTES f;
  const unsigned length = payload.empty() && opcode < 15 ? 0 : static_cast<unsigned>(payload.size() + 1);
  f.push_back(static_cast<std::uint8_t>(((opcode < 15 ? opcode : 15) << 4) | (length < 15 ? length : 15)));
  if (opcode >= 15) f.push_back(opcode);
  if (length >= 15) {
    f.push_back(static_cast<std::uint8_t>(length >> 8));
    f.push_back(static_cast<std::uint8_t>(length));
  }
  if (length == 0) return f;
  f.insert(f.end(), payload.begin(), payload.end());
  unsigned sum = 0;
  for (std::uint8_t b : f) sum += b;
  f.push_back(static_cast<std::uint8_t>(255 - sum % 256));
  return f;
}

// The input of a command: its selector, then each answer with its pause code and length.
FUZZ_BYTES answers(int command, const std::vector<FUZZ_BYTES>& list) {
  FUZZ_BYTES input{static_cast<std::uint8_t>(command)};
  for (const FUZZ_BYTES& answer : list) {
    input.push_back(0);
    input.push_back(static_cast<std::uint8_t>(answer.size()));
    input.insert(input.end(), answer.begin(), answer.end());
  }
  return input;
}

FUZZ_BYTES acknowledged(const FUZZ_BYTES& reply) {
  FUZZ_BYTES both = frame(RADIO_REPLY::ACK, {});
  both.insert(both.end(), reply.begin(), reply.end());
  return both;
}

void radio_frame_seeds() {
  FUZZ_BYTES arriving{0};
  for (const FUZZ_BYTES& f : {frame(RADIO_REPLY::ACK, {}), frame(RADIO_REPLY::TEXT, {'A', 'B', 'C'}),
                              frame(RADIO_REPLY::MEMORY_DATA, FUZZ_BYTES(20, 0x33)), frame(RADIO_REPLY::NAK, {})}) {
    arriving.insert(arriving.end(), f.begin(), f.end());
  }
  put("radio_frame", "frames", arriving);
  const FUZZ_BYTES text = {'P', '1', '2', '3', '4', 'A', 'B', 'C', 'D', 'E'};
  put("radio_frame", "model_number", answers(2, {acknowledged(frame(RADIO_REPLY::TEXT, text))}));
  put("radio_frame", "status", answers(6, {acknowledged(frame(RADIO_REPLY::TEXT, {16, 4}))}));
  put("radio_frame", "parameter", answers(8, {acknowledged(frame(RADIO_REPLY::PARAMETER, {9, 1, 2, 3}))}));
  put("radio_frame", "block_size", answers(10, {acknowledged(frame(RADIO_REPLY::BLOCK_SIZE, {1, 0}))}));
  FUZZ_BYTES memory = {0, 2, 11};
  memory.insert(memory.end(), 40, 0x44);
  put("radio_frame", "read_memory", answers(11, {acknowledged(frame(RADIO_REPLY::MEMORY_DATA, memory))}));
  put("radio_frame", "write_memory", answers(12, {acknowledged(frame(RADIO_REPLY::MEMORY_WRITTEN, {0, 2, 11}))}));
  put("radio_frame", "refused", answers(11, {acknowledged(frame(RADIO_REPLY::REFUSED, {1}))}));
}

FUZZ_BYTES text_bytes(const std::string& text) { return FUZZ_BYTES(text.begin(), text.end()); }

void settings_seeds() {
  FUZZ_BYTES record(300, 0);
  const std::string title = "KPV CONFIG FILE - KPV.CFG";
  std::copy(title.begin(), title.end(), record.begin());
  record[32] = 2;
  record[36] = 'e';
  record[37] = 'n';
  const std::string path = "/srv/codeplugs";
  std::copy(path.begin(), path.end(), record.begin() + 39);
  put("config", "default.cfg", record);
  put("config", "short.cfg", FUZZ_BYTES(record.begin(), record.begin() + 36));
  put("key_file", "kpvkeys.cfg",
      text_bytes("# keys of the older formats\nnetwork = 5A 3C 03 96 E1 47 B8\ncomplete = C3:19:7E:28:D4:6B:90\n"));
  put("key_file", "bad_keys.cfg", text_bytes("network = 5A3C0396E147\r\ncomplete\n=\nnetwork=zz\n"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kpv_fuzz_seeds <seed directory>\n");
    return 2;
  }
  seeds = argv[1];
  codeplug_seeds();
  data_file_seeds();
  radio_frame_seeds();
  settings_seeds();
  return 0;
}
