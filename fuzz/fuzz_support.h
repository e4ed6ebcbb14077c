#pragma once
// What the fuzz targets share: a message service that answers every box silently, the program's
// process-wide state put back before every run (so that runs are independent of each other), a
// scratch directory for the readers that only read from disk, and the round trips that check a
// decoded document.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

using FUZZ_BYTES = std::vector<std::uint8_t>;

// Reports a finding and ends the run with a crash, which libFuzzer records with its input.
[[noreturn]] void fuzz_finding(const char* what, const char* file, int line);
#define FUZZ_CHECK(condition, what)                          \
  do {                                                       \
    if (!(condition)) fuzz_finding(what, __FILE__, __LINE__); \
  } while (0)

// The state every run starts from: edit_codeplug and reference_codeplug hold the same document
// (a model of family 4, codeplug version 15, one trunked and one conventional personality, the
// trunked one selected, a complete image loaded and valid, target version 15, all as a load
// leaves them), the decode flags, the error status and the invalid-field list are clear, the
// older-format keys are the tests' own, and message boxes answer OK without showing anything.
// The first call builds it. The documents are put back only when a run has touched them.
void fuzz_reset();

// Marks the documents as changed: a target calls it before it hands them to the program.
void fuzz_touch();

// Checks that edit_codeplug, the current codeplug version and the radio family are as the
// starting state left them (edit_codeplug is written to find out, so it is not used afterwards).
void fuzz_check_unchanged(const char* what);

// After a refused file the program puts the documents back by copying the data it last accepted
// over them: checks that the files written then (the complete file, the network file and the
// personality file of each kind) are those of the starting state.
void fuzz_check_put_back(const char* what);

// A scratch directory of this process (under TMPDIR, else /dev/shm when it is there, else /tmp),
// removed when the process ends.
const std::string& fuzz_scratch_directory();
// Writes the bytes into a file of the scratch directory and answers its path.
std::string fuzz_scratch_file(const std::string& name, std::span<const std::uint8_t> bytes);

// A codeplug file of a kind (FILE_TYPE::NETWORK, PERSONALITY or COMPLETE) written from
// edit_codeplug into memory by the program's writer; empty when the writer refused.
FUZZ_BYTES fuzz_write_file(int type);

// Reads a file of this program's format of a kind from memory into edit_codeplug as a load does:
// 0 when it was read and decoded, else 1.
int fuzz_read_file(int type, const FUZZ_BYTES& file);

// The check after a load of a file of a kind: what edit_codeplug now holds is written, read back
// into a fresh start and written again, and both files must hold the same bytes (but for the
// save time and the header checksum behind it).
void fuzz_check_file_round_trip(int type);
