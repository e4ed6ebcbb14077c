// Codeplug files of real documents: network, personality and complete files written at codeplug
// versions 13 and 15 and read back, option-board files, the network list, failed saves, and the
// readers of the older formats importing into a document.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "radio/codeplug_file.h"
#include "radio/codeplug_file_old.h"
#include "radio/file_builder.h"
#include "records/codeplug.h"
#include "records/menu_options.h"
#include "records/model_table.h"
#include "records/radio_family.h"
#include "services/config.h"
#include "services/cursor.h"
#include "services/error_status.h"
#include "records/version_gates.h"
#include "support/codeplug_state.h"
#include "support/document_builder.h"
#include "support/scripted_presenter.h"

namespace {

class FileRoundTripTest : public CodeplugStateTest {
 protected:
  void SetUp() override {
    error_status.Clear();
    radio_family = 4;
    edit_codeplug.header.model_number.SetText(model_of_family(4));
    edit_codeplug.header.SetVersion(13);
    target_ = edit_codeplug.context.EncodeVersion();
    complete_loaded_ = edit_codeplug.context.CompleteLoaded();
    complete_valid_ = edit_codeplug.context.CompleteValid();
  }
  void TearDown() override {
    edit_codeplug.context.SetEncodeVersion(target_);
    edit_codeplug.context.SetCompleteLoaded(complete_loaded_);
    edit_codeplug.context.SetCompleteValid(complete_valid_);
    error_status.Clear();
  }

  // A document of the data version with trunked and conventional personalities.
  std::unique_ptr<C_CODEPLUG> Document(int version, int trunked, int conventional) {
    return mixed_document(trunked, conventional, version);
  }

  // Saves as the save dialog does: the current version follows the data, the target is chosen.
  int Save(const std::string& name, int type, C_CODEPLUG& doc, int target) {
    edit_codeplug.header.SetVersion(doc.header.Version());
    edit_codeplug.context.SetEncodeVersion(target);
    return save_codeplug_file(posix_file_system(), Path(name), type, &doc, "round trip");
  }

  template <class FILE_CLASS>
  int Read(const std::string& name, C_CODEPLUG& doc) {
    C_FILE_STREAM stream(Path(name), false);
    FILE_CLASS file(&stream);
    clear_decode_abort();
    clear_personality_overflow();
    return file.Read(&doc);
  }

  std::string Path(const std::string& name) const { return directory_.String() + "/" + name; }

  C_TEMP_DIRECTORY directory_;
  int target_ = 13, complete_loaded_ = 0, complete_valid_ = 0;
};

TEST_F(FileRoundTripTest, NetworkFilesAtVersions13And15) {
  for (int target : {13, 15}) {
    SCOPED_TRACE(target);
    auto doc = Document(target, 2, 0);
    doc->mpt_working_copy.network_params.nw.SetValue(7);
    doc->mpt_working_copy.network_params.nc2_time_shared.SetValue(4);
    ASSERT_EQ(Save("fleet.net", FILE_TYPE::NETWORK, *doc, target), 0);
    const BYTES file = read_file(Path("fleet.net"));
    ASSERT_GT(file.size(), 227u);
    EXPECT_EQ(file[9], 0);
    EXPECT_EQ(std::string(file.begin() + 223, file.begin() + 226), std::to_string(target) + "l");

    auto back = Document(target, 1, 0);
    ASSERT_EQ(Read<C_NETWORK_FILE>("fleet.net", *back), 0);
    ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
    EXPECT_EQ(back->mpt_working_copy.network_params.nw.GetValue(), 7);
    EXPECT_EQ(back->mpt_working_copy.network_params.nc2_time_shared.GetValue(), 4);
    EXPECT_EQ(back->header.Version(), target) << "the version of the data stays";
  }
}

TEST_F(FileRoundTripTest, DataBelowVersion13IsWrittenAsVersion13) {
  // Data of version 12 (as an older network file leaves it) or 11 (a new document).
  for (int version : {11, 12}) {
    SCOPED_TRACE(version);
    auto doc = Document(version, 1, 0);
    doc->mpt_working_copy.network_params.nw.SetValue(7);
    ASSERT_EQ(Save("low.net", FILE_TYPE::NETWORK, *doc, 13), 0);
    const BYTES file = read_file(Path("low.net"));
    EXPECT_EQ(std::string(file.begin() + 223, file.begin() + 226), "13l");
    edit_codeplug.header.SetVersion(13);
    auto back = Document(13, 1, 0);
    ASSERT_EQ(Read<C_NETWORK_FILE>("low.net", *back), 0);
    ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
    EXPECT_EQ(back->mpt_working_copy.network_params.nw.GetValue(), 7);
  }
}

TEST_F(FileRoundTripTest, PersonalityFilesOfBothKinds) {
  for (int target : {13, 15}) {
    SCOPED_TRACE(target);
    auto doc = Document(target, 1, 1);
    doc->SelectPersonality(2);
    doc->conv_working_copy.conv_display_backlight_mode.SetValue(2);
    ASSERT_EQ(Save("conv.per", FILE_TYPE::PERSONALITY, *doc, target), 0);
    EXPECT_EQ(read_file(Path("conv.per"))[219], 1);
    doc->SelectPersonality(1);
    doc->mpt_working_copy.network_params.nw.SetValue(9);
    ASSERT_EQ(Save("mpt.per", FILE_TYPE::PERSONALITY, *doc, target), 0);
    EXPECT_EQ(read_file(Path("mpt.per"))[219], 0);

    auto back = Document(target, 1, 0);
    ASSERT_EQ(Read<C_PERSONALITY_FILE>("conv.per", *back), 0);
    ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
    EXPECT_EQ(back->current_kind, C_PERSONALITY::KIND_CONVENTIONAL);
    EXPECT_EQ(back->directory.Entry(0)->kind, C_PERSONALITY::KIND_CONVENTIONAL);
    EXPECT_EQ(back->conv_working_copy.conv_display_backlight_mode.GetValue(), 2);
    ASSERT_EQ(Read<C_PERSONALITY_FILE>("mpt.per", *back), 0);
    ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
    EXPECT_EQ(back->current_kind, C_PERSONALITY::KIND_TRUNKED);
  }
}

TEST_F(FileRoundTripTest, AConventionalFileOfVersion6ReadsAsTrunked) {
  auto doc = Document(13, 0, 1);
  ASSERT_EQ(Save("conv.per", FILE_TYPE::PERSONALITY, *doc, 13), 0);
  BYTES file = read_file(Path("conv.per"));
  ASSERT_EQ(file[219], 1);
  file[223] = '6';
  file[224] = 'l';
  write_file(Path("six.per"), file);
  auto back = Document(13, 1, 0);
  ASSERT_EQ(Read<C_PERSONALITY_FILE>("six.per", *back), 0);
  EXPECT_EQ(back->current_kind, C_PERSONALITY::KIND_TRUNKED);
}

TEST_F(FileRoundTripTest, CompleteFilesAtVersions13And15) {
  for (int target : {13, 15}) {
    SCOPED_TRACE(target);
    auto doc = Document(target, 2, 1);
    doc->SelectPersonality(2);
    doc->mpt_working_copy.network_params.nw.SetValue(6);
    ASSERT_EQ(Save("radio.rad", FILE_TYPE::COMPLETE, *doc, target), 0);
    const BYTES file = read_file(Path("radio.rad"));
    EXPECT_EQ(file.size(), 227u + 4000u);
    EXPECT_EQ(std::string(file.begin() + 223, file.begin() + 226), std::to_string(target) + "l");

    auto back = std::make_unique<C_CODEPLUG>();
    ASSERT_EQ(Read<C_COMPLETE_FILE>("radio.rad", *back), 0);
    ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
    ASSERT_EQ(back->PersonalityCount(), 3);
    EXPECT_EQ(back->directory.Entry(2)->kind, C_PERSONALITY::KIND_CONVENTIONAL);
    EXPECT_EQ(back->SelectedNumber(), 2);
    EXPECT_EQ(back->mpt_working_copy.network_params.nw.GetValue(), 6);
    EXPECT_EQ(back->header.Version(), target);
  }
}

BYTES without_zero_fill(BYTES body) {
  while (!body.empty() && body.back() == 0) body.pop_back();
  return body;
}

// A file saved from the loaded data for a target version and opened again.
struct SAVED_FOR_CASE {
  int type;  // FILE_TYPE
  int kind;  // of the current personality
  int version, minor;  // of the data
  int target;
  int stated;  // the header's version: the one whose layout the body holds
};

class FileSavedForATarget : public FileRoundTripTest, public ::testing::WithParamInterface<SAVED_FOR_CASE> {
 protected:
  // Loads data as read from a radio of a version, every list with rows, into edit_codeplug (the
  // version gates read its header), with a personality of the kind current.
  void LoadRadioData(int version, int minor, int kind) {
    auto made = rich_document(1, 1, 3, version);
    set_edit_version(version, minor);
    made->header.minor_version.SetValue(minor);
    BYTES image = encode_as_radio_holds(*made, version >= 15 ? 15 : 13, version);
    image[31] = static_cast<std::uint8_t>(minor);
    auto read = decode_document(image);
    ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
    edit_codeplug = *read;
    edit_codeplug.SelectPersonality(kind == C_PERSONALITY::KIND_CONVENTIONAL ? 2 : 1);
  }
  // Changes values of the current personality (and for a file that carries it, of its network
  // part or of the radio-wide data), as the user does after a save.
  static void ChangeValues(int type) {
    if (edit_codeplug.current_kind == C_PERSONALITY::KIND_CONVENTIONAL) {
      edit_codeplug.conv_working_copy.conv_display_backlight_mode.SetValue(2);
      return;
    }
    C_MPT_PERSONALITY& mpt = edit_codeplug.mpt_working_copy;
    mpt.personality_data.address_book.table.SetCellText("DEPOT", 1, 1);
    if (type != FILE_TYPE::PERSONALITY) mpt.network_params.nw.SetValue(mpt.network_params.nw.GetValue() + 1);
    if (type == FILE_TYPE::COMPLETE) edit_codeplug.directory.radio_wide.talk_around.SetValue(1);
  }
  // What a save writes behind the header (the header holds the save time).
  BYTES SavedBody(const SAVED_FOR_CASE& c) {
    edit_codeplug.context.SetEncodeVersion(c.target);
    EXPECT_EQ(save_codeplug_file(posix_file_system(), Path("saved"), c.type, &edit_codeplug, "older radio"), 0);
    const BYTES file = read_file(Path("saved"));
    EXPECT_EQ(std::string(file.begin() + 223, file.begin() + 226), std::to_string(c.stated) + "l");
    return BYTES(file.begin() + 227, file.end());
  }
  int Open(int type) {
    switch (type) {
      case FILE_TYPE::NETWORK: return Read<C_NETWORK_FILE>("saved", edit_codeplug);
      case FILE_TYPE::PERSONALITY: return Read<C_PERSONALITY_FILE>("saved", edit_codeplug);
      default: return Read<C_COMPLETE_FILE>("saved", edit_codeplug);
    }
  }
  C_DOCUMENTS_GUARD documents_;
};

TEST_P(FileSavedForATarget, OpensAgainWithEveryValueItsLayoutHolds) {
  const SAVED_FOR_CASE& c = GetParam();
  LoadRadioData(c.version, c.minor, c.kind);
  const BYTES body = SavedBody(c);
  ChangeValues(c.type);
  // A network or personality file of a later version than the loaded data is refused and changes
  // nothing; it opens once data of its version are loaded.
  if (c.type != FILE_TYPE::COMPLETE && c.stated > c.version) {
    const std::vector<std::string> held = document_contents(edit_codeplug);
    EXPECT_EQ(Open(c.type), 1);
    EXPECT_EQ(error_status.code, 39);
    EXPECT_EQ(document_contents(edit_codeplug), held);
    edit_codeplug.header.SetVersion(c.stated);
  }
  const int version = edit_codeplug.header.Version(), minor = edit_codeplug.header.MinorVersion();
  ASSERT_EQ(Open(c.type), 0);
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  // Saved again for the same target from data of the same version (a complete file's data take
  // the file's version), the data read give the same body but for the zero fill behind it, whose
  // length follows the size of the loaded data: every value the body held was read back, the
  // changed ones too.
  set_edit_version(version, minor);
  EXPECT_EQ(first_difference(without_zero_fill(SavedBody(c)), without_zero_fill(body)), -1);
}

std::string saved_for_name(const ::testing::TestParamInfo<SAVED_FOR_CASE>& info) {
  const SAVED_FOR_CASE& c = info.param;
  const char* const kinds[] = {"Network", "Personality", "Complete"};
  return std::string(kinds[c.type]) + (c.kind == C_PERSONALITY::KIND_CONVENTIONAL ? "Conventional" : "") + "Data" +
         std::to_string(c.version) + "m" + std::to_string(c.minor) + "For" + std::to_string(c.target);
}

constexpr int TRUNKED = C_PERSONALITY::KIND_TRUNKED;
constexpr int CONVENTIONAL = C_PERSONALITY::KIND_CONVENTIONAL;

INSTANTIATE_TEST_SUITE_P(
    Files, FileSavedForATarget,
    ::testing::Values(SAVED_FOR_CASE{FILE_TYPE::NETWORK, TRUNKED, 13, 0, 13, 13},
                      SAVED_FOR_CASE{FILE_TYPE::NETWORK, TRUNKED, 13, 0, 15, 15},
                      SAVED_FOR_CASE{FILE_TYPE::NETWORK, TRUNKED, 15, 0, 13, 13},
                      SAVED_FOR_CASE{FILE_TYPE::NETWORK, TRUNKED, 15, 0, 15, 15},
                      SAVED_FOR_CASE{FILE_TYPE::NETWORK, TRUNKED, 15, 2, 13, 13},
                      SAVED_FOR_CASE{FILE_TYPE::NETWORK, TRUNKED, 15, 2, 15, 15},
                      SAVED_FOR_CASE{FILE_TYPE::PERSONALITY, TRUNKED, 13, 0, 13, 13},
                      SAVED_FOR_CASE{FILE_TYPE::PERSONALITY, TRUNKED, 13, 0, 15, 15},
                      SAVED_FOR_CASE{FILE_TYPE::PERSONALITY, TRUNKED, 15, 0, 13, 13},
                      SAVED_FOR_CASE{FILE_TYPE::PERSONALITY, TRUNKED, 15, 0, 15, 15},
                      SAVED_FOR_CASE{FILE_TYPE::PERSONALITY, TRUNKED, 15, 2, 13, 13},
                      SAVED_FOR_CASE{FILE_TYPE::PERSONALITY, TRUNKED, 15, 2, 15, 15},
                      SAVED_FOR_CASE{FILE_TYPE::PERSONALITY, CONVENTIONAL, 13, 0, 13, 13},
                      SAVED_FOR_CASE{FILE_TYPE::PERSONALITY, CONVENTIONAL, 13, 0, 15, 15},
                      SAVED_FOR_CASE{FILE_TYPE::PERSONALITY, CONVENTIONAL, 15, 0, 13, 13},
                      SAVED_FOR_CASE{FILE_TYPE::PERSONALITY, CONVENTIONAL, 15, 0, 15, 15},
                      SAVED_FOR_CASE{FILE_TYPE::PERSONALITY, CONVENTIONAL, 15, 2, 13, 13},
                      SAVED_FOR_CASE{FILE_TYPE::PERSONALITY, CONVENTIONAL, 15, 2, 15, 15},
                      SAVED_FOR_CASE{FILE_TYPE::COMPLETE, TRUNKED, 13, 0, 13, 13},
                      SAVED_FOR_CASE{FILE_TYPE::COMPLETE, TRUNKED, 13, 0, 15, 15},
                      SAVED_FOR_CASE{FILE_TYPE::COMPLETE, TRUNKED, 15, 0, 13, 13},
                      SAVED_FOR_CASE{FILE_TYPE::COMPLETE, TRUNKED, 15, 0, 15, 15},
                      SAVED_FOR_CASE{FILE_TYPE::COMPLETE, TRUNKED, 15, 2, 13, 13},
                      SAVED_FOR_CASE{FILE_TYPE::COMPLETE, TRUNKED, 15, 2, 15, 15}),
    saved_for_name);

TEST_F(FileRoundTripTest, DataRaisedTo15DoNotClaimTheLayoutOf15Point2) {
  // Data of version 13 with a minor version of 2 or more are written without the 15.2 layout; a
  // header raised to 15 must not announce that layout with their minor version.
  // The program saves edit_codeplug itself, whose header is the current version.
  struct KEPT {
    KEPT() { document = edit_codeplug; }
    ~KEPT() { edit_codeplug = document; }
    C_CODEPLUG document;
  } kept;
  for (int minor : {0, 2, 132}) {
    SCOPED_TRACE(minor);
    edit_codeplug = *Document(13, 2, 1);
    edit_codeplug.header.minor_version.SetValue(minor);
    ASSERT_EQ(Save("radio.rad", FILE_TYPE::COMPLETE, edit_codeplug, 15), 0);
    EXPECT_EQ(edit_codeplug.header.Version(), 13) << "the document keeps its version";
    EXPECT_EQ(edit_codeplug.header.MinorVersion(), minor);
    auto back = std::make_unique<C_CODEPLUG>();
    ASSERT_EQ(Read<C_COMPLETE_FILE>("radio.rad", *back), 0);
    ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
    EXPECT_EQ(back->PersonalityCount(), 3);
    EXPECT_EQ(back->header.Version(), 15);
    EXPECT_FALSE(codeplug_version_ge_15_2());
  }
}

TEST_F(FileRoundTripTest, FilesOfANewerVersionAreRefusedAndLeaveTheDocument) {
  auto doc = Document(15, 1, 0);
  doc->mpt_working_copy.network_params.nw.SetValue(3);
  ASSERT_EQ(Save("v15.net", FILE_TYPE::NETWORK, *doc, 15), 0);
  ASSERT_EQ(Save("v15.rad", FILE_TYPE::COMPLETE, *doc, 15), 0);
  BYTES newer = read_file(Path("v15.rad"));
  newer[224] = '6';  // "16l"
  write_file(Path("v16.rad"), newer);

  // Data of version 13 loaded: the network file of version 15 is refused.
  edit_codeplug.header.SetVersion(13);
  auto back = Document(13, 1, 0);
  back->mpt_working_copy.network_params.nw.SetValue(1);
  EXPECT_EQ(Read<C_NETWORK_FILE>("v15.net", *back), 1);
  EXPECT_EQ(error_status.category, 1);
  EXPECT_EQ(error_status.code, 39);
  EXPECT_EQ(back->mpt_working_copy.network_params.nw.GetValue(), 1);
  // A complete file is read whatever the loaded data, up to the newest version written.
  error_status.Clear();
  EXPECT_EQ(Read<C_COMPLETE_FILE>("v16.rad", *back), 1);
  EXPECT_EQ(error_status.code, 39);
  EXPECT_EQ(back->PersonalityCount(), 1);
  EXPECT_EQ(Read<C_COMPLETE_FILE>("v15.rad", *back), 0);
  EXPECT_EQ(back->mpt_working_copy.network_params.nw.GetValue(), 3);
}

TEST_F(FileRoundTripTest, OldCompleteFilesNeedALoadedImage) {
  auto doc = Document(13, 1, 0);
  ASSERT_EQ(Save("radio.rad", FILE_TYPE::COMPLETE, *doc, 13), 0);
  BYTES file = read_file(Path("radio.rad"));
  file[223] = '7';
  file[224] = 'l';
  write_file(Path("seven.rad"), file);
  edit_codeplug.context.SetCompleteLoaded(1);
  edit_codeplug.context.SetCompleteValid(0);
  auto back = Document(13, 2, 0);
  EXPECT_EQ(Read<C_COMPLETE_FILE>("seven.rad", *back), 2);
  EXPECT_EQ(back->PersonalityCount(), 2);
}

TEST_F(FileRoundTripTest, DamagedCompleteFilesFailCleanly) {
  auto doc = Document(15, 1, 1);
  ASSERT_EQ(Save("radio.rad", FILE_TYPE::COMPLETE, *doc, 15), 0);
  const BYTES file = read_file(Path("radio.rad"));
  // Every cut through the header and the first records, and cuts further on, either is refused
  // or abandons the decode; nothing is read past the end (the sanitizers watch).
  const std::size_t image_end = 227 + 72 + static_cast<std::size_t>(doc->PersonalityAreaSize(15, true));
  auto back = std::make_unique<C_CODEPLUG>();
  for (std::size_t n = 0; n < image_end; n += (n < 330 ? 1 : 17)) {
    write_file(Path("cut.rad"), BYTES(file.begin(), file.begin() + static_cast<long>(n)));
    error_status.Clear();
    const int rc = Read<C_COMPLETE_FILE>("cut.rad", *back);
    if (rc == 0 && !decode_aborted()) {
      EXPECT_GE(back->PersonalityCount(), 1) << "cut at " << n;
    }
    if (rc != 0) {
      EXPECT_EQ(error_status.category, 1) << "cut at " << n;
    }
  }
  // Single bytes changed in the radio header, the directory and the first records.
  for (std::size_t at = 227; at < 227 + 120; ++at) {
    for (int v : {0x00, 0xFF}) {
      BYTES damaged = file;
      damaged[at] = static_cast<std::uint8_t>(v);
      write_file(Path("bad.rad"), damaged);
      EXPECT_EQ(Read<C_COMPLETE_FILE>("bad.rad", *back), 0) << at;
    }
  }
}

TEST_F(FileRoundTripTest, AFailedSaveLeavesTheExistingFile) {
  const BYTES existing = {'k', 'e', 'e', 'p'};
  write_file(Path("fleet.net"), existing);
  write_file(Path("fleet.rad"), existing);
  // No network part while a conventional personality is current.
  auto conv = Document(13, 0, 1);
  ASSERT_EQ(conv->current_kind, C_PERSONALITY::KIND_CONVENTIONAL);
  EXPECT_NE(Save("fleet.net", FILE_TYPE::NETWORK, *conv, 13), 0);
  EXPECT_EQ(error_status.category, 1);
  EXPECT_EQ(error_status.code, 4);
  // No image without personalities.
  auto empty = std::make_unique<C_CODEPLUG>();
  empty->header.model_number.SetText(model_of_family(4));
  empty->header.SetVersion(13);
  EXPECT_NE(Save("fleet.rad", FILE_TYPE::COMPLETE, *empty, 13), 0);
  EXPECT_EQ(read_file(Path("fleet.net")), existing);
  EXPECT_EQ(read_file(Path("fleet.rad")), existing);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory_.Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"fleet.net", "fleet.rad"}));
}

// A complete image whose header names a model the file would not open again with encodes, but the
// save refuses it, and the file there stays as it was, byte for byte: a model of no family, which
// allows no personality, or one whose family holds fewer personalities than the image lists (the
// file decodes only with the personality overflow set). The current version, the radio family and
// the decode flags are what they were, each flag as it stood before the save, set or clear.
TEST_F(FileRoundTripTest, ASaveThatWouldNotOpenAgainLeavesTheExistingFile) {
  const struct {
    const char* name;
    std::string model;
    int trunked, conventional;
  } cases[] = {
      {"a model of no family", "QRU0003N19", 1, 1},
      {"three personalities for a family that holds two", model_of_family(1), 2, 1},
  };
  const BYTES existing = {'k', 'e', 'e', 'p'};
  for (const auto& c : cases) {
    auto doc = Document(13, c.trunked, c.conventional);
    for (int target : {13, 15}) {
      for (bool flags_set : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(target) + (flags_set ? ", flags set" : ""));
        ASSERT_EQ(Save("fleet.rad", FILE_TYPE::COMPLETE, *doc, target), 0);  // its own model reads back
        doc->header.model_number.SetText(c.model);
        write_file(Path("fleet.rad"), existing);
        start_decode();
        if (flags_set) {
          set_decode_abort("an earlier decode");
          set_personality_overflow();
        }
        const C_LOAD_STATE before = C_LOAD_STATE::Save();
        error_status.Clear();
        EXPECT_NE(Save("fleet.rad", FILE_TYPE::COMPLETE, *doc, target), 0);
        EXPECT_EQ(error_status.category, ERROR_CATEGORY::FILE);
        EXPECT_EQ(error_status.code, FILE_ERROR_NOT_READ_BACK);
        EXPECT_EQ(read_file(Path("fleet.rad")), existing);
        EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(directory_.Path()), {}).size(), 1u);
        EXPECT_EQ(radio_family, before.family);
        EXPECT_EQ(edit_codeplug.header.Version(), before.version);
        EXPECT_EQ(decode_aborted(), flags_set);
        EXPECT_EQ(decode_abort_reason(), flags_set ? "an earlier decode" : "");
        EXPECT_EQ(personality_overflow_set(), flags_set);
        start_decode();
        doc->header.model_number.SetText(model_of_family(4));
      }
    }
  }
}

TEST_F(FileRoundTripTest, OptionBoardFileFillsTheOptionBoardRecord) {
  BYTES file(800, 0xAA);
  file.insert(file.end(), {3, 4});
  for (int i = 0; i < 12; ++i) file.push_back(static_cast<std::uint8_t>(i + 1));
  write_file(Path("board.obd"), file);
  auto doc = Document(13, 1, 0);
  ASSERT_EQ(Read<C_OPTION_BOARD_FILE>("board.obd", *doc), 0);
  const C_OPTION_BOARD_DATA& board = doc->directory.radio_wide.mobile_parameters.menu_options.option_board_data;
  EXPECT_EQ(board.rows.GetValue(), 3);
  EXPECT_EQ(board.columns.GetValue(), 4);
  EXPECT_EQ(board.entries.GetCellValue(11, 0), 12);
  file.push_back(0);
  write_file(Path("long.obd"), file);
  EXPECT_EQ(Read<C_OPTION_BOARD_FILE>("long.obd", *doc), 1);
}

class NetworkListTest : public FileRoundTripTest {
 protected:
  void SetUp() override {
    FileRoundTripTest::SetUp();
    program_directory = directory_.String();
  }
  C_SCRIPTED_PRESENTER presenter_;
};

TEST_F(NetworkListTest, MissingListShowsMessage16) {
  auto doc = Document(13, 1, 0);
  EXPECT_EQ(load_network_list(doc.get()), 0);
  ASSERT_EQ(presenter_.shown.size(), 1u);
  EXPECT_EQ(presenter_.shown[0].text, "M16");
}

TEST_F(NetworkListTest, ListIsReadAsANetworkFile) {
  auto source = Document(13, 1, 0);
  source->mpt_working_copy.network_params.nw.SetValue(8);
  ASSERT_EQ(Save("lvc.net", FILE_TYPE::NETWORK, *source, 13), 0);
  auto doc = Document(13, 1, 0);
  EXPECT_EQ(load_network_list(doc.get()), 1);
  EXPECT_TRUE(presenter_.shown.empty());
  EXPECT_EQ(doc->mpt_working_copy.network_params.nw.GetValue(), 8);
}

TEST_F(NetworkListTest, AListThatIsNoNetworkFileIsRefused) {
  auto source = Document(13, 1, 0);
  ASSERT_EQ(Save("lvc.net", FILE_TYPE::PERSONALITY, *source, 13), 0);
  auto doc = Document(13, 1, 0);
  EXPECT_EQ(load_network_list(doc.get()), 0);
  EXPECT_EQ(error_status.category, 1);
  EXPECT_EQ(error_status.code, 6);
  ASSERT_EQ(presenter_.shown.size(), 1u);
  EXPECT_EQ(presenter_.shown[0].text, "M56");
}

TEST_F(NetworkListTest, ACorruptListLeavesTheDocument) {
  auto source = Document(13, 1, 0);
  source->mpt_working_copy.network_params.nw.SetValue(9);
  ASSERT_EQ(Save("lvc.net", FILE_TYPE::NETWORK, *source, 13), 0);
  const BYTES file = read_file(Path("lvc.net"));
  // The trunked root's type, and the type of its record 0xC0, which is read last: by then the
  // list's network parameters have been read into the document.
  constexpr std::size_t ROOT = 227;
  const std::size_t at_c0 = ROOT + static_cast<std::size_t>((file[ROOT + 10] << 8 | file[ROOT + 11]) - 651);
  ASSERT_EQ(file[at_c0 + 1], 0xC0);
  for (std::size_t type_at : {ROOT + 1, at_c0 + 1}) {
    SCOPED_TRACE(type_at);
    BYTES damaged = file;
    damaged[type_at] ^= 0xFF;
    write_file(Path("lvc.net"), damaged);
    auto doc = Document(13, 1, 0);
    doc->mpt_working_copy.network_params.nw.SetValue(5);
    radio_family = 4;
    presenter_.shown.clear();
    EXPECT_EQ(load_network_list(doc.get()), 0);
    EXPECT_FALSE(decode_aborted());
    EXPECT_EQ(doc->mpt_working_copy.network_params.nw.GetValue(), 5);
    EXPECT_EQ(edit_codeplug.header.Version(), 13);
    EXPECT_EQ(radio_family, 4);
    EXPECT_EQ(presenter_.shown.size(), 1u);
  }
}

TEST_F(NetworkListTest, TheDefaultListBesideTheProgramLoadsIntoANewDocument) {
  program_directory = KPV_LANGUAGE_DIR;
  C_CODEPLUG fresh;
  edit_codeplug.header.SetVersion(fresh.header.Version());
  radio_family = 1;
  fresh.AddMptPersonality(0);
  fresh.SelectPersonality(1);
  fresh.mpt_working_copy.network_params.nw.SetValue(fresh.mpt_working_copy.network_params.nw.GetValue() + 1);
  ASSERT_EQ(load_network_list(&fresh), 1);
  EXPECT_TRUE(presenter_.shown.empty());
  const C_MPT_PERSONALITY made(&fresh.context);
  EXPECT_EQ(fresh.mpt_working_copy.network_params.nw.GetValue(), made.network_params.nw.GetValue());
  EXPECT_EQ(fresh.mpt_working_copy.network_params.network_dialling_plan.GetValue(),
            made.network_params.network_dialling_plan.GetValue());
}

// --- older formats into a document ------------------------------------------------------------------

BYTES old_network_file(int format) {
  BYTES f = old_file(format, 0, format == 512 ? 1189 : 1213);
  put_le32(f, 220 + 16, 9);       // NC1_CONTINUOUS
  put_le32(f, 220 + 88, 6);       // NW
  return f;
}

BYTES old_personality_file(int format) {
  BYTES f = old_file(format, 1, format == 512 ? 1945 : 2033);
  put_le32(f, 220 + 771, 2);  // the conventional backlight mode
  return f;
}

TEST_F(FileRoundTripTest, OldNetworkFileImportsIntoTheCurrentTrunkedPersonality) {
  for (int format : {512, 768}) {
    SCOPED_TRACE(format);
    BYTES f = old_network_file(format);
    scramble_old_file(f, OLD_STORAGE::NETWORK_KEY);
    write_file(Path("old.net"), f);
    auto doc = Document(13, 2, 0);
    doc->SelectPersonality(2);
    C_FILE_STREAM stream(Path("old.net"), false);
    C_OLD_NETWORK_FILE file(&stream);
    ASSERT_EQ(file.ReadOld(doc.get(), format, test_keys()), 0);
    EXPECT_EQ(doc->mpt_working_copy.network_params.nc1_continuous.GetValue(), 9);
    EXPECT_EQ(doc->mpt_working_copy.network_params.nw.GetValue(), 6);
    EXPECT_EQ(doc->SelectedNumber(), 2);
    doc->SelectPersonality(1);
    doc->SelectPersonality(2);
    EXPECT_EQ(doc->mpt_working_copy.network_params.nw.GetValue(), 6) << "stored into the list entry";
  }
}

TEST_F(FileRoundTripTest, OldPersonalityFileImportsIntoTheCurrentKind) {
  write_file(Path("old.per"), old_personality_file(768));
  auto doc = Document(13, 1, 1);
  doc->SelectPersonality(2);
  C_FILE_STREAM stream(Path("old.per"), false);
  C_OLD_PERSONALITY_FILE file(&stream);
  ASSERT_EQ(file.ReadOld(doc.get(), 768, test_keys()), 0);
  EXPECT_EQ(doc->current_kind, C_PERSONALITY::KIND_CONVENTIONAL);
  EXPECT_EQ(doc->conv_working_copy.conv_display_backlight_mode.GetValue(), 2);
  doc->SelectPersonality(1);
  doc->SelectPersonality(2);
  EXPECT_EQ(doc->conv_working_copy.conv_display_backlight_mode.GetValue(), 2);
}

TEST_F(FileRoundTripTest, OldCompleteFileLeavesATrunkedAndAConventionalPersonality) {
  BYTES f = old_file(512, 2, 2913);
  put_le32(f, 220 + 88, 6);            // NW in the network record
  put_le32(f, 1188 + 771, 2);          // the backlight mode in the personality record
  scramble_old_file(f, OLD_STORAGE::COMPLETE_HEADER_NETWORK_KEY);
  write_file(Path("old.rad"), f);
  auto doc = Document(13, 3, 0);
  doc->directory.radio_wide.talk_around.SetValue(1);
  auto read = [&] {
    C_FILE_STREAM stream(Path("old.rad"), false);
    C_OLD_COMPLETE_FILE file(&stream);
    return file.ReadOld(doc.get(), 512, test_keys());
  };
  // Without a loaded and valid complete image nothing is read.
  EXPECT_EQ(read(), 2);
  EXPECT_EQ(doc->PersonalityCount(), 3);
  edit_codeplug.context.SetCompleteLoaded(1);
  edit_codeplug.context.SetCompleteValid(1);
  ASSERT_EQ(read(), 0);
  ASSERT_EQ(doc->PersonalityCount(), 2);
  EXPECT_EQ(doc->directory.Entry(0)->kind, C_PERSONALITY::KIND_TRUNKED);
  EXPECT_EQ(doc->directory.Entry(1)->kind, C_PERSONALITY::KIND_CONVENTIONAL);
  EXPECT_EQ(doc->SelectedNumber(), 1);
  EXPECT_EQ(doc->mpt_working_copy.network_params.nw.GetValue(), 6);
  EXPECT_EQ(doc->directory.radio_wide.talk_around.GetValue(), 1) << "the radio-wide data stay";
  doc->SelectPersonality(2);
  EXPECT_EQ(doc->conv_working_copy.conv_display_backlight_mode.GetValue(), 2);
}

TEST_F(FileRoundTripTest, OldScrambledFilesWithoutKeysAreRefused) {
  BYTES f = old_network_file(512);
  scramble_old_file(f, OLD_STORAGE::NETWORK_KEY);
  write_file(Path("old.net"), f);
  auto doc = Document(13, 1, 0);
  doc->mpt_working_copy.network_params.nw.SetValue(1);
  C_FILE_STREAM stream(Path("old.net"), false);
  C_OLD_NETWORK_FILE file(&stream);
  EXPECT_EQ(file.ReadOld(doc.get(), 512, OLD_FORMAT_KEYS{}), 1);
  EXPECT_EQ(error_status.category, 1);
  EXPECT_EQ(error_status.code, 40);
  EXPECT_EQ(doc->mpt_working_copy.network_params.nw.GetValue(), 1);
}

}  // namespace
