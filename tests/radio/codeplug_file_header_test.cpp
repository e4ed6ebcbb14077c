// The codeplug file header: its packing against headers laid out by hand, the version text, and
// the recognition of every kind and format of file from its first bytes, the older formats
// included (scrambled with the tests' own keys).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "radio/codeplug_file_header.h"
#include "radio/file_builder.h"
#include "records/codeplug.h"
#include "services/config.h"
#include "services/error_status.h"
#include "support/codeplug_state.h"
#include "support/environment_guard.h"

namespace {

// Checks the packing of headers, the recognition of files and their descriptions from the first
// bytes, and the keys of the older formats, mostly by tables of input and expected result. Packed
// headers are compared with bytes from hand_header, which also supplies the base files for
// recognition. Small helpers take a file by value, alter, scramble or shorten the copy, and pass
// it on. Recognition gets at most the first 227 bytes plus the full length, and the type codes it
// gives are those the description cases start from.
BYTES packed(const CODEPLUG_FILE_HEADER& h) {
  const CODEPLUG_HEADER_BYTES b = codeplug_header_bytes(h);
  return BYTES(b.begin(), b.end());
}

TEST(CodeplugFileHeader, PacksEveryFieldAtItsPlace) {
  struct CASE {
    const char* name;
    CODEPLUG_FILE_HEADER header;
    BYTES expected;
  };
  const std::string long_text(250, 'x');
  // A description keeps at most 199 characters, so 250 of them pack as the first 199. The version
  // text has three bytes: 15 gives "15l", 7 gives "7l" and a zero byte, and 123 fills them without
  // room for the letter. The explicit length 3 of the one-digit text keeps its zero byte.
  const CASE cases[] = {
      {"network at 15", {0, "Depot fleet", 258, 284, 0x5F3A1C07u, 0, 15},
       hand_header(0, "Depot fleet", "15l", 0, 0x5F3A1C07u)},
      {"complete at 13", {2, "", 258, 284, 1u, 0, 13}, hand_header(2, "", "13l", 0, 1u)},
      {"one-digit version", {1, "p", 258, 284, 0, 0, 7}, hand_header(1, "p", std::string("7l\0", 3), 0, 0)},
      {"conventional personality", {1, "conv", 258, 284, 9, 1, 15}, hand_header(1, "conv", "15l", 1, 9)},
      {"description of 250", {0, long_text, 258, 284, 0, 0, 15}, hand_header(0, long_text.substr(0, 199), "15l")},
      {"description of 199", {0, long_text.substr(0, 199), 258, 284, 0, 0, 15},
       hand_header(0, long_text.substr(0, 199), "15l")},
      {"description of 198", {0, long_text.substr(0, 198), 258, 284, 0, 0, 15},
       hand_header(0, long_text.substr(0, 198), "15l")},
      {"three-digit version loses its letter", {0, "", 258, 284, 0, 0, 123}, hand_header(0, "", "123")},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hex(packed(c.header)), hex(c.expected));
  }
}

TEST(CodeplugFileHeader, ChecksumLeavesTheKindByteOut) {
  CODEPLUG_FILE_HEADER h{1, "same", 258, 284, 77, 0, 15};
  const BYTES trunked = packed(h);
  // This is the sixth initialiser, 0 above; the leading 1 is the file type. Nothing else changes
  // between the two headers, so an equal byte 226 shows that the checksum skips byte 219.
  h.kind = 1;
  const BYTES conventional = packed(h);
  EXPECT_EQ(trunked[226], conventional[226]);
  EXPECT_EQ(conventional[219], 1);
  EXPECT_EQ(codeplug_header_checksum(trunked.data()), trunked[226]);
  // Any byte before 219 moves it.
  BYTES changed = trunked;
  // Byte 100 lies within the description field, bytes 11 to 210, and a single flipped bit must be
  // enough.
  changed[100] ^= 1;
  EXPECT_NE(codeplug_header_checksum(changed.data()), trunked[226]);
}

TEST(CodeplugFileHeader, VersionWrittenReadsBack) {
  for (int version : {7, 13, 15, 42}) {
    // The slice below ends before byte 225: for 42 it holds both digits and no letter, for 7 the
    // digit and the letter, so the reader must cope with both endings.
    const BYTES h = packed({0, "", 258, 284, 0, 0, version});
    // The version text is header bytes 219 to 224; the number starts at its fifth character.
    EXPECT_EQ(version_text_value(std::string(h.begin() + 219, h.begin() + 225)), version);
  }
}

// --- recognition ------------------------------------------------------------------------------

struct DETECTION {
  const char* name;
  BYTES file;
  OLD_FORMAT_KEYS keys;
  // 0 to 4 are types of this format and 5 means refused, with an error. Older files get 6 plus
  // their kind for format 512 and 9 plus their kind for 768, so a 768 personality, kind 1, is 10.
  int type;
  FILE_ERROR_PAIR error;
};

BYTES with_word(BYTES b, std::size_t at, int v) {
  put_le16(b, at, v);
  return b;
}

BYTES scrambled(BYTES f, OLD_STORAGE storage) {
  scramble_old_file(f, storage);
  return f;
}

BYTES cut(BYTES b, std::size_t n) {
  b.resize(n);
  return b;
}

// A header is 227 bytes long. The bound keeps the end iterator inside shorter files, such as the
// one cut to 226 bytes or the empty one.
BYTES head_of(const BYTES& file) { return BYTES(file.begin(), file.begin() + std::min<std::size_t>(file.size(), 227)); }

TEST(CodeplugFileHeader, RecognisesEveryKindAndFormat) {
  const FILE_ERROR_PAIR none{};
  const FILE_ERROR_PAIR unknown{6, 3};
  // Expected when the length fits an older file and a key that might open it is missing: 1189
  // scrambled bytes without keys give this pair, 1190 unknown bytes give the one above.
  const FILE_ERROR_PAIR keys_missing{1, 40};
  const OLD_FORMAT_KEYS no_keys{};
  const OLD_FORMAT_KEYS network_only{TEST_NETWORK_KEY, std::nullopt};
  const BYTES body(500, 0x11);
  // 227 header bytes and 500 of body make 727, a length none of the older files here has, so these
  // cases rest on the header alone.
  auto file = [&](int type, const char* version = "15l") {
    BYTES f = hand_header(type, "d", version);
    f.insert(f.end(), body.begin(), body.end());
    return f;
  };
  // A format word below 512 counts as this format, hence 0 and 511 pass. The codes 7 and 9 stand
  // for older files only as results; found in the type byte they are refused, with or without
  // keys.
  const DETECTION cases[] = {
      {"network", file(0), no_keys, 0, none},
      {"personality", file(1), no_keys, 1, none},
      {"complete", file(2), no_keys, 2, none},
      {"header only", hand_header(2, "", "13l"), no_keys, 2, none},
      {"type 3", file(3), no_keys, 3, none},
      {"type 4", file(4), no_keys, 4, none},
      {"type 5", file(5), no_keys, 5, unknown},
      {"type 7 is no older file", file(7), no_keys, 5, unknown},
      {"type 9 is no older file", file(9), test_keys(), 5, unknown},
      {"negative type", file(-1), no_keys, 5, unknown},
      {"format word 0", with_word(file(0), 211, 0), no_keys, 0, none},
      {"format word 511", with_word(file(1), 211, 511), no_keys, 1, none},
      {"bad signature", with_word(file(0), 0, 0x379C), no_keys, 5, unknown},
      {"truncated header", cut(file(0), 226), no_keys, 5, unknown},
      {"empty file", BYTES{}, test_keys(), 5, unknown},
      {"old 512 personality", old_file(512, 1, 1945), no_keys, 7, none},
      {"old 768 personality", old_file(768, 1, 2033), no_keys, 10, none},
      {"old 512 network", scrambled(old_file(512, 0, 1189), OLD_STORAGE::NETWORK_KEY), test_keys(), 6, none},
      {"old 768 network", scrambled(old_file(768, 0, 1213), OLD_STORAGE::NETWORK_KEY), network_only, 9, none},
      {"old 512 complete, header by the network key",
       scrambled(old_file(512, 2, 2913), OLD_STORAGE::COMPLETE_HEADER_NETWORK_KEY), test_keys(), 8, none},
      {"old 768 complete, wholly by the complete key",
       scrambled(old_file(768, 2, 3025), OLD_STORAGE::COMPLETE_KEY), test_keys(), 11, none},
      {"old network without keys", scrambled(old_file(512, 0, 1189), OLD_STORAGE::NETWORK_KEY), no_keys, 5,
       keys_missing},
      {"old complete without the complete key",
       scrambled(old_file(768, 2, 3025), OLD_STORAGE::COMPLETE_KEY), network_only, 5, keys_missing},
      {"scrambled by another key", scrambled(old_file(512, 0, 1189), OLD_STORAGE::COMPLETE_KEY), network_only, 5,
       keys_missing},
      {"unknown bytes of another length without keys", BYTES(1190, 0x42), no_keys, 5, unknown},
      {"old format word 600", with_word(old_file(512, 1, 1945), 211, 600), test_keys(), 5, unknown},
      {"old header with type 3", old_file(768, 3, 2033), test_keys(), 5, unknown},
      {"old header cut short", cut(old_file(512, 1, 1945), 219),
       test_keys(), 5, unknown},
  };
  for (const DETECTION& c : cases) {
    SCOPED_TRACE(c.name);
    // No case expects these values, so a call that leaves the pair untouched fails, for recognised
    // files too.
    FILE_ERROR_PAIR error{-9, -9};
    EXPECT_EQ(codeplug_file_type_of(head_of(c.file), static_cast<long>(c.file.size()), c.keys, error), c.type);
    EXPECT_EQ(error.category, c.error.category);
    EXPECT_EQ(error.code, c.error.code);
  }
}

TEST(CodeplugFileHeader, ScrambledFormatWordMayReadAsThisFormat) {
  // Stored, the scrambled format word of this file reads below 512, as this format's word would.
  BYTES f = scrambled(old_file(512, 0, 1189), OLD_STORAGE::NETWORK_KEY);
  // Guards the premise of the test: 512 is stored as 00 02, the second and third key bytes turn
  // that into 3C 01, and this reads as 316. With another key the word might be 512 or more, and
  // the case would no longer be ambiguous.
  ASSERT_LT(f[211] | (f[212] << 8), 512);
  FILE_ERROR_PAIR error;
  EXPECT_EQ(codeplug_file_type_of(head_of(f), 1189, test_keys(), error), 6);
}

TEST(CodeplugFileHeader, Descriptions) {
  const std::string full(200, 'd');
  BYTES unterminated = hand_header(0, "", "15l");
  // Fills all 200 bytes of the field. The format word starts at 211, so a reader that looks for a
  // terminator without a bound would run into it.
  std::fill(unterminated.begin() + 11, unterminated.begin() + 211, 'd');
  struct CASE {
    const char* name;
    int type;
    BYTES head;
    std::string text;
  };
  // Types 3, 4, 5 and 12 come with an empty head: their texts are fixed and must not depend on any
  // header byte.
  const CASE cases[] = {
      {"this format", 1, hand_header(1, "Fleet A personality", "15l"), "Fleet A personality"},
      {"all 200 characters, no terminator", 0, unterminated, full},
      {"old plain", 10, old_file(768, 1, 2033, "old personality"), "old personality"},
      {"old scrambled", 6, scrambled(old_file(512, 0, 1189, "old network"), OLD_STORAGE::NETWORK_KEY), "old network"},
      {"old complete", 11, scrambled(old_file(768, 2, 3025, "whole radio"), OLD_STORAGE::COMPLETE_KEY), "whole radio"},
      {"type 3", 3, BYTES{}, "QSR Network file"},
      {"type 4", 4, BYTES{}, "QSR Personality file"},
      {"type 5", 5, BYTES{}, "Unknown"},
      {"any other", 12, BYTES{}, "Unknown"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(codeplug_file_description_of(c.type, head_of(c.head), test_keys()), c.text);
  }
}

// --- keys ---------------------------------------------------------------------------------------

TEST(OldFormatKeys, KeyTexts) {
  struct CASE {
    const char* text;
    bool valid;
  };
  // A key is seven bytes, so 14 hex digits in either case; spaces, colons, hyphens and a trailing
  // carriage return are skipped. 13 digits, an eighth byte, a letter beyond F and a 0x prefix are
  // refused.
  const CASE cases[] = {
      {"5A3C0396E147B8", true},   {"5a 3c 03 96 e1 47 b8", true}, {"5A:3C:03:96:E1:47:B8", true},
      {"  5A-3C-03-96-E1-47-B8\r", true}, {"5A3C0396E147B", false},  {"5A3C0396E147B8 00", false},
      {"5A3C0396E147BG", false},  {"", false},                    {"0x5A3C0396E147B8", false},
  };
  for (const CASE& c : cases) {
    OLD_FORMAT_KEY key{};
    EXPECT_EQ(parse_old_format_key(c.text, key), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(key, TEST_NETWORK_KEY) << c.text;
    }
  }
}

TEST(OldFormatKeys, KeyFileLines) {
  const OLD_FORMAT_KEYS keys = parse_old_format_key_file(
      "# keys of the older file formats\n"
      "network = 5A 3C 03 96 E1 47 B8\r\n"
      "\n"
      "complete=C3197E28D46B90\n");
  EXPECT_EQ(keys.network, TEST_NETWORK_KEY);
  EXPECT_EQ(keys.complete, TEST_COMPLETE_KEY);
  // Three lines that must set nothing: a value of one byte instead of seven, a name that is not
  // known, and a line without an equals sign.
  const OLD_FORMAT_KEYS partial = parse_old_format_key_file("network = 12\nother = 5A3C0396E147B8\ncomplete 1\n");
  EXPECT_FALSE(partial.network);
  EXPECT_FALSE(partial.complete);
}

TEST(OldFormatKeys, SettingsComeFromTheEnvironmentThenTheKeyFile) {
  C_CODEPLUG_STATE_GUARD state;
  C_TEMP_DIRECTORY directory;
  // The key file is looked for in the program directory, so this points the search at a directory
  // that is still empty.
  program_directory = directory.String();
  {
    C_ENVIRONMENT_GUARD network("KPV_OLD_NETWORK_KEY", nullptr);
    C_ENVIRONMENT_GUARD complete("KPV_OLD_COMPLETE_KEY", nullptr);
    EXPECT_FALSE(old_format_keys().network);
    EXPECT_FALSE(old_format_keys().complete);
    const std::string text = "network=5A3C0396E147B8\n";
    // The calls above found no key and the next one finds this file, so the settings have to be
    // read afresh on each call.
    write_file(directory.String() + "/kpvkeys.cfg", BYTES(text.begin(), text.end()));
    EXPECT_EQ(old_format_keys().network, TEST_NETWORK_KEY);
    EXPECT_FALSE(old_format_keys().complete);
  }
  {
    // The key file from the block above is still there with a different network key, so getting 1
    // to 7 proves that the environment wins.
    C_ENVIRONMENT_GUARD network("KPV_OLD_NETWORK_KEY", "01 02 03 04 05 06 07");
    C_ENVIRONMENT_GUARD complete("KPV_OLD_COMPLETE_KEY", "C3197E28D46B90");
    EXPECT_EQ(old_format_keys().network, (OLD_FORMAT_KEY{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(old_format_keys().complete, TEST_COMPLETE_KEY);
  }
}

TEST(OldFormatKeys, ScramblingFollowsTheFileOffset) {
  // 20 bytes are two full rounds of the seven-byte key and six bytes more, so the wrap of the key
  // is covered.
  BYTES bytes(20);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 13);
  const BYTES original = bytes;
  // Scrambling the tail on its own gives what scrambling the whole gives there.
  BYTES whole = bytes;
  old_format_scramble(whole, TEST_NETWORK_KEY);
  // The last argument is the place of the span in the file: byte 9 takes key byte 9 % 7 = 2.
  // Without it the tail would start at key byte 0 and differ from the whole.
  old_format_scramble(std::span(bytes).subspan(9), TEST_NETWORK_KEY, 9);
  EXPECT_TRUE(std::equal(bytes.begin() + 9, bytes.end(), whole.begin() + 9));
  for (std::size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(whole[i], original[i] ^ TEST_NETWORK_KEY[i % 7]);
  // Scrambling is an exclusive or, so a second pass with the same key restores the bytes.
  old_format_scramble(whole, TEST_NETWORK_KEY);
  EXPECT_EQ(whole, original);
}

}  // namespace
