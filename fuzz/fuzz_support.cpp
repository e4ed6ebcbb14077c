#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "services/error_status.h"
#include "services/messages.h"
#include "services/cursor.h"
#include "params/status.h"
#include "radio/codeplug_file.h"
#include "records/model_table.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "records/version_gates.h"
#include "support/codeplug_flags.h"
#include "support/document_setup.h"

namespace {

class C_QUIET_PRESENTER : public MESSAGE_PRESENTER {
 public:
  bool Present(const std::string&, const std::string&, bool, bool) override { return true; }
};

constexpr int BASE_FAMILY = 4;
constexpr int BASE_VERSION = 15;

// A file without what may differ between two writes of the same data: the save time and the
// header checksum over it.
FUZZ_BYTES without_save_time(FUZZ_BYTES file) {
  for (std::size_t at : {CODEPLUG_FILE::SAVE_TIME_AT, CODEPLUG_FILE::SAVE_TIME_AT + 1, CODEPLUG_FILE::SAVE_TIME_AT + 2,
                         CODEPLUG_FILE::SAVE_TIME_AT + 3, CODEPLUG_FILE::CHECKSUM_AT}) {
    if (at < file.size()) file[at] = 0;
  }
  return file;
}

// The documents of the starting state: the same document with each kind of personality current,
// so that both working copies of the reset documents are put back.
struct C_BASE {
  C_BASE() {
    radio_family = BASE_FAMILY;
    edit_codeplug.header.SetVersion(BASE_VERSION);
    set_up_document(with_conventional, BASE_FAMILY, BASE_VERSION, "TC");
    with_conventional.SelectPersonality(2);
    with_trunked = with_conventional;
    with_trunked.SelectPersonality(1);
    write_sdef = write_sdef_chars;
  }

  void PutBack(C_CODEPLUG& document) {
    document = with_trunked;
    copy_record(document.conv_working_copy, with_conventional.conv_working_copy);
    document.context.ClearStatusWords();
    document.context.SetCompleteLoaded(1);
    document.context.SetCompleteValid(1);
    document.context.SetEncodeVersion(BASE_VERSION);
  }

  C_CODEPLUG with_conventional;
  C_CODEPLUG with_trunked;
  int write_sdef = 0;
  FUZZ_BYTES saved;  // the complete file written from the starting state
  std::vector<FUZZ_BYTES> saved_parts;  // and its network file and personality files
};

// Whether a run may have changed the documents since they were last put back.
bool documents_touched = true;

void put_back_state(C_BASE& b) {
  clear_codeplug_flags();
  error_status.Clear();
  radio_family = BASE_FAMILY;
  write_sdef_chars = b.write_sdef;
  more_entries_follow = 0;
  last_report_answer = 0;
  if (documents_touched) {
    b.PutBack(edit_codeplug);
    b.PutBack(reference_codeplug);
    documents_touched = false;
  }
  edit_codeplug.header.SetVersion(BASE_VERSION);
  edit_codeplug.header.minor_version.SetValue(0);
}

// The network file and the personality file of each kind, written from edit_codeplug.
std::vector<FUZZ_BYTES> written_parts() {
  std::vector<FUZZ_BYTES> parts{without_save_time(fuzz_write_file(FILE_TYPE::NETWORK))};
  const int kind = edit_codeplug.current_kind;
  for (int written : {C_PERSONALITY::KIND_TRUNKED, C_PERSONALITY::KIND_CONVENTIONAL}) {
    edit_codeplug.current_kind = written;
    parts.push_back(without_save_time(fuzz_write_file(FILE_TYPE::PERSONALITY)));
  }
  edit_codeplug.current_kind = kind;
  return parts;
}

C_BASE& base() {
  static C_BASE* b = [] {
    set_message_presenter(new C_QUIET_PRESENTER);
    auto* made = new C_BASE;
    // The documents start as a load leaves them: built, saved and read back.
    put_back_state(*made);
    const FUZZ_BYTES built = fuzz_write_file(FILE_TYPE::COMPLETE);
    if (fuzz_read_file(FILE_TYPE::COMPLETE, built) != 0) fuzz_finding("the starting document does not load", __FILE__, __LINE__);
    made->with_conventional = edit_codeplug;
    made->with_conventional.SelectPersonality(2);
    made->with_trunked = made->with_conventional;
    made->with_trunked.SelectPersonality(1);
    documents_touched = true;
    put_back_state(*made);
    made->saved = without_save_time(fuzz_write_file(FILE_TYPE::COMPLETE));
    made->saved_parts = written_parts();
    return made;
  }();
  return *b;
}

void remove_scratch() {
  std::error_code ignored;
  std::filesystem::remove_all(fuzz_scratch_directory(), ignored);
}

// With KPV_FUZZ_DUMP set to a directory, the files behind a finding are written there.
void dump_finding(const std::string& name, const FUZZ_BYTES& bytes) {
  const char* directory = std::getenv("KPV_FUZZ_DUMP");
  if (!directory || !*directory) return;
  std::ofstream out(std::string(directory) + "/" + name + ".bin", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

void fuzz_finding(const char* what, const char* file, int line) {
  std::fprintf(stderr, "fuzz finding at %s:%d: %s\n", file, line, what);
  if (decode_aborted()) std::fprintf(stderr, "decode abandoned: %s\n", decode_abort_reason().c_str());
  std::abort();
}

void fuzz_reset() { put_back_state(base()); }

void fuzz_touch() { documents_touched = true; }

void fuzz_check_unchanged(const char* what) {
  FUZZ_CHECK(edit_codeplug.header.Version() == BASE_VERSION && radio_family == BASE_FAMILY, what);
  FUZZ_CHECK(without_save_time(fuzz_write_file(FILE_TYPE::COMPLETE)) == base().saved, what);
}

void fuzz_check_put_back(const char* what) {
  fuzz_reset();
  FUZZ_CHECK(without_save_time(fuzz_write_file(FILE_TYPE::COMPLETE)) == base().saved, what);
  const std::vector<FUZZ_BYTES> parts = written_parts();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] != base().saved_parts[i]) {
      dump_finding("put back", parts[i]);
      dump_finding("started with", base().saved_parts[i]);
      fuzz_finding(what, __FILE__, __LINE__);
    }
  }
}

const std::string& fuzz_scratch_directory() {
  static const std::string directory = [] {
    std::string parent = "/tmp";
    if (const char* t = std::getenv("TMPDIR"); t && *t) {
      parent = t;
    } else if (std::filesystem::is_directory("/dev/shm")) {
      parent = "/dev/shm";
    }
    std::string pattern = parent + "/kpv-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
      std::perror("kpv fuzz: no scratch directory");
      std::abort();
    }
    return pattern;
  }();
  static const bool removed_at_exit = std::atexit(remove_scratch) == 0;
  (void)removed_at_exit;
  return directory;
}

std::string fuzz_scratch_file(const std::string& name, std::span<const std::uint8_t> bytes) {
  const std::string path = fuzz_scratch_directory() + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

FUZZ_BYTES fuzz_write_file(int type) {
  fuzz_touch();  // a write brings the document up to date first
  C_FILE_STREAM stream(FUZZ_BYTES{});
  C_CODEPLUG_FILE file(&stream);
  int rc = 1;
  if (type == FILE_TYPE::NETWORK) rc = file.WriteNetwork(&edit_codeplug, "fuzz");
  if (type == FILE_TYPE::PERSONALITY) rc = file.WritePersonality(&edit_codeplug, "fuzz");
  if (type == FILE_TYPE::COMPLETE) rc = file.WriteComplete(&edit_codeplug, "fuzz");
  return rc == 0 ? stream.Bytes() : FUZZ_BYTES{};
}

int fuzz_read_file(int type, const FUZZ_BYTES& bytes) {
  fuzz_touch();
  C_FILE_STREAM stream(bytes);
  clear_decode_abort();
  clear_personality_overflow();
  int rc = 1;
  if (type == FILE_TYPE::NETWORK) rc = C_NETWORK_FILE(&stream).Read(&edit_codeplug);
  if (type == FILE_TYPE::PERSONALITY) rc = C_PERSONALITY_FILE(&stream).Read(&edit_codeplug);
  if (type == FILE_TYPE::COMPLETE) rc = C_COMPLETE_FILE(&stream).Read(&edit_codeplug);
  return rc != 0 || decode_aborted() || personality_overflow_set() ? 1 : 0;
}

void fuzz_check_file_round_trip(int type) {
  // The first save may settle what a load leaves open (defaults of records the loaded data did
  // not hold, rows a list always has, the version of older data); from then on a save and a load
  // must agree.
  const FUZZ_BYTES first = fuzz_write_file(type);
  if (first.empty()) return;  // a part the writer refuses (too large for its body) is not saved
  const auto reload = [type](const FUZZ_BYTES& file, const char* what) {
    fuzz_reset();
    if (fuzz_read_file(type, file) != 0) {
      dump_finding(what, file);
      fuzz_finding(what, __FILE__, __LINE__);
    }
    const FUZZ_BYTES again = fuzz_write_file(type);
    FUZZ_CHECK(!again.empty(), "a file read back cannot be written again");
    return again;
  };
  const FUZZ_BYTES second = reload(first, "a file the program wrote does not read back");
  const FUZZ_BYTES third = reload(second, "a file saved after a load does not read back");
  const FUZZ_BYTES a = without_save_time(second), b = without_save_time(third);
  if (a != b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    std::fprintf(stderr, "files of %zu and %zu bytes differ first at %zu\n", a.size(), b.size(), at);
    dump_finding("saved", a);
    dump_finding("saved again", b);
    fuzz_finding("a file read back is written differently", __FILE__, __LINE__);
  }
}
