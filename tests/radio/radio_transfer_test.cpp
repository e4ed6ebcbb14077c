// Reading a radio into the documents and writing a document to a radio, end to end over a real
// pseudo-terminal against the simulated radio: the layouts, the parts copied, the records that a
// write sets back, and the faults, after each of which both documents, the current codeplug
// version and the radio family are what they were.
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "radio/radio_image.h"
#include "radio/radio_protocol.h"
#include "radio/serial_link.h"
#include "radio/simulated_radio.h"
#include "records/codeplug.h"
#include "records/model_table.h"
#include "records/radio_family.h"
#include "records/version_gates.h"
#include "services/cursor.h"
#include "services/error_status.h"
#include "services/message_numbers.h"
#include "sim/radio_simulator.h"
#include "support/codeplug_state.h"
#include "support/document_builder.h"
#include "support/document_setup.h"
#include "support/image_builder.h"
#include "support/scripted_presenter.h"

namespace {

// No transfer of these tests takes longer than the protocol's time-outs allow; the bound only
// catches a transfer that does not end.
constexpr double TRANSFER_BOUND_SECONDS = 60.0;
// The processor time a failed write may take at most: waiting for a radio costs none, so only a
// wait that spins comes near it.
constexpr double WRITE_CPU_BOUND_SECONDS = 1.0;

// The processor time of the calling thread.
double thread_cpu_seconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The first model of a family in the model table (every family's models have memory layout 1).
std::string model_of_family(int family) {
  for (int i = 0; i < MODEL_TABLE_ROWS; ++i) {
    if (model_info_at(i).family == family) return model_info_at(i).model_number;
  }
  return "";
}

const std::string RADIO_MODEL = model_of_family(4);   // the radio's: up to 60 personalities
const std::string LOADED_MODEL = model_of_family(2);  // the data loaded before the read
const std::string SMALL_MODEL = model_of_family(1);   // at most 2 personalities

BYTES operator+(BYTES a, const BYTES& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A radio header laid out by hand: serial number at 4, model number at 14, the version byte
// (version - 11) at 30, minor version 0 at 31, double-byte text capability 0 at 32; 70 bytes below
// version 13, else 72, the checksum last.
BYTES radio_header(const std::string& model, int version) {
  C_IMAGE_BUILDER b;
  b.u16(0x0102).u16(0x0304).text("SN00004711", 10).text(model, 16).u8(version - 11).u8(0).u8(0);
  b.zeros(static_cast<std::size_t>(version < 13 ? 69 : 71) - b.size());
  b.u8(ckh(b.data()));
  return b.data();
}

// The reserved nibble of record 0xC4 that the radio holds in its trunked personalities; the data
// loaded before a read hold 0 there.
constexpr int RADIO_CCG_RESERVED = 0x9;

int ccg_reserved(C_CODEPLUG& doc) {
  return doc.mpt_working_copy.hunt_options.control_channel_data.groups.ccg_reserved.GetValue();
}

// Values of the radio's own in records 0x93 and 0x99, which every write sets back (all but
// column 0 of 0x93's rows), and the reserved nibble of record 0xC4, which it writes as read.
void give_radio_items(C_CODEPLUG& doc) {
  const int selected = doc.SelectedNumber();
  for (int n = 1; n <= doc.PersonalityCount(); ++n) {
    doc.SelectPersonality(n);
    if (doc.current_kind != C_PERSONALITY::KIND_TRUNKED) continue;
    doc.mpt_working_copy.hunt_options.control_channel_data.groups.ccg_reserved.SetValue(RADIO_CCG_RESERVED);
  }
  doc.SelectPersonality(selected);
  C_BLOCK_93& b93 = doc.directory.radio_wide.block_92.block_93;
  b93.byte1.SetValue(0x5A);
  b93.byte2.SetValue(0xA5);
  for (int row = 0; row < 16; ++row) {
    b93.table.SetCellValue(row % 2, row, 0);
    b93.table.SetCellValue(17 * row % 128, row, 1);
    b93.table.SetCellValue(1, row, 2);
    b93.table.SetCellValue(row % 2, row, 3);
    b93.table.SetCellValue(1, row, 4);
    b93.table.SetCellValue(1000 + row, row, 5);
  }
  C_BLOCK_99& b99 = b93.block_99;
  b99.byte1.SetValue(0x33);
  b99.byte2.SetValue(0x44);
  for (int row = 0; row < 16; ++row) b99.table.SetCellText("TEXT " + std::to_string(row), row, 0);
}

// A document of the model and version: two trunked personalities and a conventional one, the
// first trunked one with network value `nw`, `selected` the current one. radio_family must be
// the model's.
std::unique_ptr<C_CODEPLUG> new_document(const std::string& model, int version, int selected, int nw) {
  auto doc = std::make_unique<C_CODEPLUG>();
  doc->header.model_number.SetText(model);
  doc->header.SetVersion(version);
  doc->directory.offsets.RefreshCapacity();
  doc->directory.count.SetMax(max_personalities(radio_family));
  doc->AddMptPersonality(0);
  doc->AddMptPersonality(0);
  doc->AddConvPersonality(0);
  doc->directory.SetSelectedNumber(1);
  doc->SelectPersonality(1);
  doc->mpt_working_copy.network_params.nw.SetValue(nw);
  doc->SelectPersonality(selected);
  return doc;
}

// The whole image that a document encodes at a version: header, then the body from the
// directory's offset on (the reserve included). The directory's offset comes from the model of
// edit_codeplug.
BYTES encoded(C_CODEPLUG& doc, int version) {
  const std::size_t offset = static_cast<std::size_t>(doc.EncodeDirectoryOffset(version));
  BYTES image(offset + static_cast<std::size_t>(doc.PersonalityAreaSize(version, true)), 0);
  EXPECT_TRUE(doc.EncodeImage(image.data(), image.size(), version));
  return image;
}

BYTES encoded_body(C_CODEPLUG& doc, int version) {
  const BYTES image = encoded(doc, version);
  return BYTES(image.begin() + doc.EncodeDirectoryOffset(version), image.end());
}

// Decodes an image into a new document, as a load does (the current version and family follow
// its header).
std::unique_ptr<C_CODEPLUG> decoded(const BYTES& image) {
  auto doc = std::make_unique<C_CODEPLUG>();
  clear_decode_abort();
  clear_personality_overflow();
  doc->DecodeImage(image.data(), image.size());
  EXPECT_FALSE(decode_aborted()) << decode_abort_reason();
  return doc;
}

// What a radio holds: its own header, which says the version of its data, and the body that this
// program writes for that data. The body is written from a document decoded from an earlier
// write: at versions 13 and 15 a read followed by a write gives such a body back unchanged.
struct RADIO_CONTENT {
  BYTES header;
  BYTES body;
};

RADIO_CONTENT radio_content(const std::string& model, int version, int selected,
                            void (*change)(C_CODEPLUG&) = nullptr) {
  edit_codeplug.header.model_number.SetText(model);
  edit_codeplug.header.SetVersion(version);
  edit_codeplug.header.minor_version.SetValue(0);
  radio_family = model_info_find(model).family;
  auto source = new_document(model, version, selected, 7);
  give_radio_items(*source);
  if (change) change(*source);
  // Data of version 12 and older hold their sub-record offsets in the form of the 512 layout
  // (image offset + 523), which this program writes for targets below 12.
  const int offsets = version <= 12 ? 11 : version;
  source->context.SetEncodeVersion(offsets);
  const BYTES header = radio_header(model, version);
  auto once = decoded(header + encoded_body(*source, version));
  once->context.SetEncodeVersion(offsets);
  const BYTES body = encoded_body(*once, version);
  return {header, body};
}

// The state that a failed transfer must leave as it was: both documents (compared through what
// they encode), the current codeplug version and the radio family.
struct DOCUMENTS_SEEN {
  BYTES edit;
  BYTES reference;
  int version;
  int minor_version;
  int family;
};

DOCUMENTS_SEEN documents_seen() {
  const C_LOAD_STATE state = C_LOAD_STATE::Save();
  return {encoded(edit_codeplug, 15), encoded(reference_codeplug, 15), state.version, state.minor_version,
          state.family};
}

void expect_same_documents(const DOCUMENTS_SEEN& before, const DOCUMENTS_SEEN& after) {
  EXPECT_EQ(first_difference(after.edit, before.edit), -1) << "edit_codeplug changed";
  EXPECT_EQ(first_difference(after.reference, before.reference), -1) << "reference_codeplug changed";
  EXPECT_EQ(after.version, before.version);
  EXPECT_EQ(after.minor_version, before.minor_version);
  EXPECT_EQ(after.family, before.family);
}

class RadioTransfer : public C_ON_SIMULATED_RADIO<CodeplugStateTest> {
 protected:
  // Lays the radio's content into its memory at a layout.
  void LoadRadio(int layout, const RADIO_CONTENT& content) {
    sim.model = RADIO_MODEL;
    sim.LoadImage(layout, content.header, content.body, static_cast<std::uint16_t>(content.body.size()));
  }
  // The data loaded before the transfer: a document of another model and version, copied into
  // reference_codeplug as the transfer window does.
  void LoadData() {
    radio_family = model_info_find(LOADED_MODEL).family;
    auto loaded = new_document(LOADED_MODEL, 13, 1, 3);
    edit_codeplug = *loaded;
    reference_codeplug = edit_codeplug;
    clear_decode_abort();
    clear_personality_overflow();
  }
  int Read(int mode) {
    auto image = std::make_unique<C_RADIO_IMAGE>(&protocol);
    return image->ReadFromRadio(mode);
  }
  int Write(int level, int sdef_chars = 0) {
    auto image = std::make_unique<C_RADIO_IMAGE>(&protocol);
    return image->WriteToRadio(edit_codeplug, WRITE_FORMAT{level, sdef_chars});
  }
  bool Shown(int message) const {
    const std::string mark = "M" + std::to_string(message);
    for (const SHOWN_BOX& box : presenter.shown) {
      if (box.text.rfind(mark, 0) == 0 && (box.text.size() == mark.size() || box.text[mark.size()] == ' ')) return true;
    }
    return false;
  }
  std::size_t FramesOf(int opcode) {
    std::size_t n = 0;
    for (const SIM_FRAME& f : sim.Frames()) n += f.opcode == opcode ? 1 : 0;
    return n;
  }

  C_DOCUMENTS_GUARD documents;
  C_SCRIPTED_PRESENTER presenter;
};

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// ---- reading and writing whole images ----

// Where records 0x93 and 0x99 lie in radio memory, followed by hand from the directory: its
// radio-wide offset at +2, record 0x8D's offset of 0x92 at +8, 0x92's offset of 0x93 at +8 and
// 0x93's offset of 0x99 at +4. The image starts at `image` and its directory at `directory`.
struct RESET_RECORDS {
  std::size_t at_93;
  std::size_t at_99;
};

// The memory address of the record whose stored offset is the word at `at`, in an image that
// starts at `image`.
std::size_t followed_offset(const BYTES& memory, std::size_t image, std::size_t at, int version) {
  const int stored = (memory.at(at) << 8) | memory.at(at + 1);
  return image + static_cast<std::size_t>(stored - (version >= 13 ? 651 : 523));
}

RESET_RECORDS find_reset_records(const BYTES& memory, std::size_t image, std::size_t directory, int version) {
  auto follow = [&](std::size_t at) { return followed_offset(memory, image, at, version); };
  const std::size_t wide = follow(image + directory + 2);
  EXPECT_EQ(memory.at(wide + 1), 0x8D);
  const std::size_t at_92 = follow(wide + 8);
  EXPECT_EQ(memory.at(at_92 + 1), 0x92);
  const std::size_t at_93 = follow(at_92 + 8);
  EXPECT_EQ(memory.at(at_93 + 1), 0x93);
  const std::size_t at_99 = follow(at_93 + 4);
  EXPECT_EQ(memory.at(at_99 + 1), 0x99);
  return {at_93, at_99};
}

// The image as a write leaves it: record 0x93's two bytes behind the type and all but bit 7 of
// each row's three bytes (column 0) zero, record 0x99's two bytes and its texts zero, and both
// checksums, one above the formula, over the new bytes.
void reset_by_hand(BYTES& image, const RESET_RECORDS& at) {
  std::size_t p = at.at_93;
  image.at(p + 2) = 0;
  image.at(p + 3) = 0;
  for (std::size_t row = 0; row < 16; ++row) {
    const std::size_t r = p + 6 + 3 * row;
    image.at(r) &= 0x80;
    image.at(r + 1) = 0;
    image.at(r + 2) = 0;
  }
  image.at(p + 54) = static_cast<std::uint8_t>(ck8(BYTES(image.begin() + static_cast<long>(p),
                                                         image.begin() + static_cast<long>(p + 54))) + 1);
  p = at.at_99;
  image.at(p + 2) = 0;
  image.at(p + 3) = 0;
  for (std::size_t i = 0; i < 16 * 14; ++i) image.at(p + 4 + i) = 0;
  image.at(p + 228) = static_cast<std::uint8_t>(ck8(BYTES(image.begin() + static_cast<long>(p),
                                                          image.begin() + static_cast<long>(p + 228))) + 1);
}

TEST_F(RadioTransfer, WholeImageAt640IsReadIntoBothDocumentsAndWrittenBackAsTheRadioHeldIt) {
  const RADIO_CONTENT content = radio_content(RADIO_MODEL, 15, 1);
  {
    // What the radio holds decodes and encodes to itself.
    auto again = decoded(content.header + content.body);
    ASSERT_EQ(first_difference(encoded_body(*again, 15), content.body), -1);
  }
  LoadData();
  LoadRadio(1, content);
  const BYTES memory = sim.Memory();

  ASSERT_EQ(Read(RADIO_READ_MODE::ALL), RADIO_READ::DONE) << error_status.category << "/" << error_status.code;
  EXPECT_EQ(edit_codeplug.header.ModelNumber(), RADIO_MODEL);
  EXPECT_EQ(edit_codeplug.header.Version(), 15);
  EXPECT_EQ(radio_family, 4);
  ASSERT_EQ(edit_codeplug.PersonalityCount(), 3);
  EXPECT_EQ(edit_codeplug.directory.Entry(2)->kind, C_PERSONALITY::KIND_CONVENTIONAL);
  EXPECT_EQ(edit_codeplug.mpt_working_copy.network_params.nw.GetValue(), 7);
  EXPECT_EQ(ccg_reserved(edit_codeplug), RADIO_CCG_RESERVED);  // the loaded data held 0
  // Both documents hold the radio's data: each encodes the body the radio holds.
  EXPECT_EQ(first_difference(encoded_body(edit_codeplug, 15), content.body), -1);
  EXPECT_EQ(first_difference(encoded_body(reference_codeplug, 15), content.body), -1);
  EXPECT_TRUE(presenter.shown.empty());

  // Written back, the radio holds what it held, but for what a write sets back; its header is
  // never written.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Write(15), 0) << error_status.category << "/" << error_status.code;
  EXPECT_LT(seconds_since(start), TRANSFER_BOUND_SECONDS);
  BYTES expected = memory;
  reset_by_hand(expected, find_reset_records(expected, 651, 72, 15));
  EXPECT_EQ(first_difference(sim.Memory(), expected), -1);
  // The document shows what was written: 0x93 keeps column 0 alone.
  const C_BLOCK_93& b93 = edit_codeplug.directory.radio_wide.block_92.block_93;
  EXPECT_EQ(b93.table.GetCellValue(3, 0), 1);
  EXPECT_EQ(b93.table.GetCellValue(3, 1), 0);
  EXPECT_EQ(b93.table.GetCellValue(3, 5), 0);
  EXPECT_EQ(b93.byte1.GetValue(), 0);
  EXPECT_EQ(b93.block_99.table.GetCellText(0, 0), std::string());
}

TEST_F(RadioTransfer, Version12ImageAt512IsReadAsVersion13AndWrittenBehindTheHeaderOfTheModelsLayout) {
  const RADIO_CONTENT content = radio_content(RADIO_MODEL, 12, 1);
  ASSERT_EQ(content.header.size(), 70u);
  LoadData();
  LoadRadio(0, content);
  const BYTES memory = sim.Memory();

  ASSERT_EQ(Read(RADIO_READ_MODE::ALL), RADIO_READ::DONE) << error_status.category << "/" << error_status.code;
  EXPECT_EQ(edit_codeplug.header.Version(), 13);
  EXPECT_EQ(reference_codeplug.header.Version(), 13);
  EXPECT_EQ(radio_family, 4);
  ASSERT_EQ(edit_codeplug.PersonalityCount(), 3);
  EXPECT_EQ(edit_codeplug.mpt_working_copy.network_params.nw.GetValue(), 7);
  // Both documents hold what the image decodes to.
  const C_LOAD_STATE after = C_LOAD_STATE::Save();
  auto expected = decoded(content.header + content.body);
  expected->header.SetVersion(13);
  after.Restore();
  const BYTES want = encoded_body(*expected, 13);
  EXPECT_EQ(first_difference(encoded_body(edit_codeplug, 13), want), -1);
  EXPECT_EQ(first_difference(encoded_body(reference_codeplug, 13), want), -1);

  // The model's layout is 640: the body goes behind the 72-byte header there, and what lies at
  // 512 stays as it was.
  ASSERT_EQ(Write(13), 0) << error_status.category << "/" << error_status.code;
  const BYTES body = encoded_body(edit_codeplug, 13);
  BYTES now = memory;
  now[645] = static_cast<std::uint8_t>(body.size() >> 8);
  now[646] = static_cast<std::uint8_t>(body.size());
  std::copy(body.begin(), body.end(), now.begin() + 651 + 72);
  EXPECT_EQ(first_difference(sim.Memory(), now), -1);
}

// A write puts the body where the encoder laid it out: the length word at the layout's base + 5,
// the body behind the radio header of that layout, nothing anywhere else. Below level 13 every
// image takes the 512 layout, from 13 the model's own, and the image of a model the table does
// not know the 640 layout, where a decode of those versions looks for its directory.
TEST_F(RadioTransfer, AWritePutsTheBodyBehindTheHeaderOfTheLayoutTheEncoderChose) {
  const std::string OF_NO_FAMILY = "QRU0003N19";  // memory layout 0
  const std::string UNKNOWN = "QRZ9999X99";
  const struct {
    std::string model;
    int level;
    int layout;
  } cases[] = {
      {RADIO_MODEL, 15, 1}, {RADIO_MODEL, 13, 1},  {RADIO_MODEL, 12, 0},  {RADIO_MODEL, 11, 0},
      {OF_NO_FAMILY, 15, 0}, {OF_NO_FAMILY, 13, 0}, {OF_NO_FAMILY, 12, 0}, {UNKNOWN, 15, 1},
      {UNKNOWN, 13, 1},      {UNKNOWN, 12, 0},
  };
  const RADIO_CONTENT content = radio_content(RADIO_MODEL, 15, 1);
  LoadData();
  LoadRadio(1, content);
  ASSERT_EQ(Read(RADIO_READ_MODE::ALL), RADIO_READ::DONE);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model + " at level " + std::to_string(c.level));
    edit_codeplug.header.model_number.SetText(c.model);
    const MEMORY_LAYOUT& layout = MEMORY_LAYOUTS[c.layout];
    EXPECT_EQ(edit_codeplug.EncodeDirectoryOffset(c.level), layout.header_length);
    BYTES expected = sim.Memory();
    ASSERT_EQ(Write(c.level), RADIO_WRITE::DONE) << error_status.category << "/" << error_status.code;
    const BYTES body = encoded_body(edit_codeplug, c.level);
    const std::size_t base = static_cast<std::size_t>(layout.base);
    expected.at(base + 5) = static_cast<std::uint8_t>(body.size() >> 8);
    expected.at(base + 6) = static_cast<std::uint8_t>(body.size());
    const std::size_t at = base + 11 + static_cast<std::size_t>(layout.header_length);
    std::copy(body.begin(), body.end(), expected.begin() + static_cast<long>(at));
    EXPECT_EQ(first_difference(sim.Memory(), expected), -1);
  }
}

// ---- reading parts ----

struct PART_CASE {
  const char* name;
  int mode;
  int radio_selected;  // the radio's current personality: 1 trunked, 3 conventional
  int answer;
  int nw;              // the network value of edit_codeplug's first personality afterwards
  int kind;            // the kind of edit_codeplug's current personality afterwards
  int message;         // the message shown, 0 none
  int reserved;        // the reserved nibble of 0xC4 in edit_codeplug's first personality: the
                       // radio's with the network part it belongs to
};

class PartRead : public RadioTransfer, public ::testing::WithParamInterface<PART_CASE> {};

TEST_P(PartRead, CopiesThePartIntoTheLoadedDataWhichKeepsItsHeader) {
  const PART_CASE& c = GetParam();
  const RADIO_CONTENT content = radio_content(RADIO_MODEL, 15, c.radio_selected);
  LoadData();
  LoadRadio(1, content);
  const DOCUMENTS_SEEN before = documents_seen();
  ASSERT_EQ(Read(c.mode), c.answer) << error_status.category << "/" << error_status.code;
  // The loaded data keep their own model, and so their version and family.
  EXPECT_EQ(edit_codeplug.header.ModelNumber(), LOADED_MODEL);
  const DOCUMENTS_SEEN after = documents_seen();
  EXPECT_EQ(after.version, before.version);
  EXPECT_EQ(after.family, before.family);
  EXPECT_EQ(edit_codeplug.PersonalityCount(), 3);
  EXPECT_EQ(edit_codeplug.current_kind, c.kind);
  edit_codeplug.SelectPersonality(1);
  EXPECT_EQ(edit_codeplug.mpt_working_copy.network_params.nw.GetValue(), c.nw);
  EXPECT_EQ(ccg_reserved(edit_codeplug), c.reserved);
  if (c.message != 0) {
    EXPECT_TRUE(Shown(c.message));
    EXPECT_EQ(first_difference(after.edit, before.edit), -1);
  } else {
    EXPECT_TRUE(presenter.shown.empty());
  }
}

const PART_CASE part_cases[] = {
    {"network", RADIO_READ_MODE::NETWORK, 1, RADIO_READ::DONE, 7, C_PERSONALITY::KIND_TRUNKED, 0, RADIO_CCG_RESERVED},
    {"personality", RADIO_READ_MODE::PERSONALITY, 1, RADIO_READ::DONE, 3, C_PERSONALITY::KIND_TRUNKED, 0, 0},
    {"networkAndPersonality", RADIO_READ_MODE::NETWORK_AND_PERSONALITY, 1, RADIO_READ::DONE, 7,
     C_PERSONALITY::KIND_TRUNKED, 0, RADIO_CCG_RESERVED},
    {"conventionalPersonality", RADIO_READ_MODE::PERSONALITY, 3, RADIO_READ::DONE, 3,
     C_PERSONALITY::KIND_CONVENTIONAL, 0, 0},
    // A conventional personality has no network part: refused, nothing copied.
    {"networkOfAConventionalPersonality", RADIO_READ_MODE::NETWORK, 3, RADIO_READ::REFUSED, 3,
     C_PERSONALITY::KIND_TRUNKED, 159, 0},
};

INSTANTIATE_TEST_SUITE_P(Modes, PartRead, ::testing::ValuesIn(part_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The lists of a radio's first personality longer than a family-1 radio holds: 20 own groups and
// 20 address book entries, the last of each marked.
constexpr int LONG_LIST = 20;

C_TABLE_PARAM& list_of(C_CODEPLUG& doc, int field) { return *doc.mpt_working_copy.FindItem(field)->AsTable(); }

void give_long_lists(C_CODEPLUG& doc) {
  doc.SelectPersonality(1);
  C_ADDRESS_BOOK& book = doc.mpt_working_copy.personality_data.address_book;
  book.table.SetReservedEntries(LONG_LIST);
  book.max_number_of_entries.SetValue(LONG_LIST);
  for (int field : {FIELD::OWN_GROUP_NUMBERS, FIELD::ADDRESS_BOOK}) {
    for (int r = list_of(doc, field).GetRowCount(); r < LONG_LIST; ++r) list_of(doc, field).InsertRow(-1);
  }
  list_of(doc, FIELD::OWN_GROUP_NUMBERS).SetCellText("LAST", LONG_LIST - 1, 0);
  list_of(doc, FIELD::ADDRESS_BOOK).SetCellText("LAST", LONG_LIST - 1, C_ADDRESS_BOOK_TABLE::NAME);
  doc.SelectPersonality(2);  // stored into its entry, and current again as the radio's
  doc.SelectPersonality(1);
}

// A personality read from a radio of a larger family into data of family 1 keeps every row of
// its lists, but they cannot be written for family 1: validation refuses each list by its field.
TEST_F(RadioTransfer, APersonalityWithListsLongerThanTheLoadedFamilyHoldsIsKeptAndRefused) {
  const RADIO_CONTENT content = radio_content(RADIO_MODEL, 15, 1, give_long_lists);
  radio_family = 1;
  auto loaded = std::make_unique<C_CODEPLUG>();
  loaded->header.model_number.SetText(SMALL_MODEL);
  loaded->header.SetVersion(13);
  loaded->directory.offsets.RefreshCapacity();
  loaded->directory.count.SetMax(max_personalities(radio_family));
  loaded->AddMptPersonality(0);
  loaded->directory.SetSelectedNumber(1);
  loaded->SelectPersonality(1);
  edit_codeplug = *loaded;
  reference_codeplug = edit_codeplug;
  LoadRadio(1, content);
  ASSERT_EQ(Read(RADIO_READ_MODE::PERSONALITY), RADIO_READ::DONE) << error_status.category << "/" << error_status.code;
  ASSERT_EQ(radio_family, 1);
  C_ERROR_LIST list;
  EXPECT_EQ(edit_codeplug.PersonalityValid(15, &list), 0);
  for (int field : {FIELD::OWN_GROUP_NUMBERS, FIELD::ADDRESS_BOOK}) {
    SCOPED_TRACE(field);
    bool listed = false;
    for (const C_ERROR_ENTRY& e : list.Entries()) listed = listed || e.Field() == field;
    EXPECT_TRUE(listed);
  }
  // The rows are all there, and stay there under the larger family again.
  radio_family = 4;
  C_TABLE_PARAM& groups = list_of(edit_codeplug, FIELD::OWN_GROUP_NUMBERS);
  ASSERT_EQ(groups.GetRowCount(), LONG_LIST);
  EXPECT_EQ(groups.Cell(LONG_LIST - 1, 0)->GetText(), "LAST");
  C_TABLE_PARAM& book = list_of(edit_codeplug, FIELD::ADDRESS_BOOK);
  ASSERT_EQ(book.GetRowCount(), LONG_LIST);
  EXPECT_EQ(book.Cell(LONG_LIST - 1, C_ADDRESS_BOOK_TABLE::NAME)->GetText(), "LAST");
}

// ---- failed reads ----

using K = SIM_FAULT_KIND;

// What the radio holds for a read case.
enum class HOLDS {
  IMAGE,               // a whole image of version 15 at 640
  LENGTH_TOO_LARGE,    // the same with a length word above 0x4000
  NO_MODEL,            // no known model number in either header
  HEADER_CHECK,        // the radio header at 640 with its checksum spoiled
  DAMAGED_RECORD,      // record 0x93, deep in the radio-wide data, with a wrong type byte
  DAMAGED_PERSONALITY, // record 0xC0 of the second personality, decoded last, with a wrong type byte
  TOO_MANY,            // three personalities under the header of a model that takes two
};

struct READ_FAULT_CASE {
  const char* name;
  HOLDS holds;
  bool injected;
  SIM_FAULT fault;
  int answer;
  int category;  // the error status afterwards
  int code;
  int message;   // the message shown, 0 none
};

class FailedRead : public RadioTransfer, public ::testing::WithParamInterface<READ_FAULT_CASE> {};

// A read of the whole image at 640 asks for memory in this order: the 70 bytes at 523 in three
// chunks, the 72 bytes at 651 in three, the length word, then header and body; each of the four
// reads first asks the block size. So the seventh memory read is the first one of the body.
constexpr int FIRST_BODY_READ = 7;
constexpr int BODY_BLOCK_SIZE = 3;

TEST_P(FailedRead, EndsInItsErrorWithBothDocumentsAsTheyWere) {
  const READ_FAULT_CASE& c = GetParam();
  RADIO_CONTENT content = radio_content(RADIO_MODEL, 15, 1);
  if (c.holds == HOLDS::TOO_MANY) content.header = radio_header(SMALL_MODEL, 15);
  LoadData();
  LoadRadio(1, content);
  if (c.holds == HOLDS::LENGTH_TOO_LARGE) sim.SetMemory(645, {0x40, 0x01});
  if (c.holds == HOLDS::NO_MODEL) sim.SetMemory(651 + 14, {'N', 'O', 'M', 'O', 'D', 'E', 'L'});
  if (c.holds == HOLDS::HEADER_CHECK) sim.SetMemory(651 + 71, {static_cast<std::uint8_t>(sim.Memory().at(651 + 71) ^ 0x5A)});
  if (c.holds == HOLDS::DAMAGED_RECORD) {
    const RESET_RECORDS at = find_reset_records(sim.Memory(), 651, 72, 15);
    sim.SetMemory(at.at_93 + 1, {0x00});
  }
  if (c.holds == HOLDS::DAMAGED_PERSONALITY) {
    // The second personality's offset in the directory at +8, its root's offset of 0xC0 at +10.
    const std::size_t root = followed_offset(sim.Memory(), 651, 651 + 72 + 8, 15);
    ASSERT_EQ(sim.Memory().at(root + 1), 0x80);
    const std::size_t at_c0 = followed_offset(sim.Memory(), 651, root + 10, 15);
    ASSERT_EQ(sim.Memory().at(at_c0 + 1), 0xC0);
    sim.SetMemory(at_c0 + 1, {0x00});
  }
  if (c.injected) sim.AddFault(c.fault);
  const DOCUMENTS_SEEN before = documents_seen();

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Read(RADIO_READ_MODE::ALL), c.answer);
  EXPECT_LT(seconds_since(start), TRANSFER_BOUND_SECONDS);
  EXPECT_EQ(error_status.category, c.category);
  EXPECT_EQ(error_status.code, c.code);
  if (c.message != 0) {
    EXPECT_TRUE(Shown(c.message)) << presenter.shown.size() << " boxes";
  } else {
    EXPECT_TRUE(presenter.shown.empty());
  }
  expect_same_documents(before, documents_seen());
  EXPECT_EQ(edit_codeplug.header.ModelNumber(), LOADED_MODEL);
}

const READ_FAULT_CASE read_fault_cases[] = {
    // The version texts come first; their failure is shown at once and no memory is read.
    {"versionTextRefused", HOLDS::IMAGE, true, {K::REFUSED, 35}, RADIO_READ::FAILED, 5, 22, 68},
    // A request that does not come back is, in a read, data that could not be read.
    {"silentRadio", HOLDS::IMAGE, true, {K::SILENT}, RADIO_READ::FAILED, 5, RADIO_ERROR::NOT_READ, MSG_RADIO_NOT_READ},
    {"bodyReadSilent", HOLDS::IMAGE, true, {K::SILENT, 17, -1, FIRST_BODY_READ + 2}, RADIO_READ::FAILED, 5,
     RADIO_ERROR::NOT_READ, 0},
    {"bodyReadRefused", HOLDS::IMAGE, true, {K::REFUSED, 17, 1, FIRST_BODY_READ}, RADIO_READ::FAILED, 5, 22, 0},
    {"bodyReadRefusedLate", HOLDS::IMAGE, true, {K::REFUSED, 17, 1, FIRST_BODY_READ + 10}, RADIO_READ::FAILED, 5,
     22, 0},
    {"bodyReadNakAlways", HOLDS::IMAGE, true, {K::NAK, 17, -1, FIRST_BODY_READ}, RADIO_READ::FAILED, 5, 17, 0},
    {"bodyReadUnacknowledged", HOLDS::IMAGE, true, {K::NO_ACK, 17, -1, FIRST_BODY_READ}, RADIO_READ::FAILED, 5, 18,
     0},
    {"bodyReadChecksumAlways", HOLDS::IMAGE, true, {K::BAD_CHECKSUM, 17, -1, FIRST_BODY_READ}, RADIO_READ::FAILED, 5,
     21, 0},
    {"bodyReadShort", HOLDS::IMAGE, true, {K::WRONG_LENGTH, 17, 1, FIRST_BODY_READ}, RADIO_READ::FAILED, 5, 27, 0},
    {"bodyReadTooLongAlways", HOLDS::IMAGE, true, {K::OVERLONG, 17, -1, FIRST_BODY_READ}, RADIO_READ::FAILED, 5, 20,
     0},
    {"bodyBlockSizeEmpty", HOLDS::IMAGE, true, {K::EMPTY_FRAME, 19, 1, BODY_BLOCK_SIZE}, RADIO_READ::FAILED, 5, 27,
     0},
    {"lengthWordTooLarge", HOLDS::LENGTH_TOO_LARGE, false, {}, RADIO_READ::FAILED, 9, RADIO_DATA_TOO_LONG, 0},
    // No layout holds a model of the table: nothing is recorded.
    {"noKnownModel", HOLDS::NO_MODEL, false, {}, RADIO_READ::FAILED, 0, 0, 0},
    // Decodes abandoned: reference_codeplug is a copy of edit_codeplug again.
    {"damagedRecord", HOLDS::DAMAGED_RECORD, false, {}, RADIO_READ::REFUSED, 0, 0, 157},
    {"damagedPersonality", HOLDS::DAMAGED_PERSONALITY, false, {}, RADIO_READ::REFUSED, 0, 0, 157},
    {"tooManyPersonalities", HOLDS::TOO_MANY, false, {}, RADIO_READ::REFUSED, 0, 0, 169},
    // A header that fails its check vouches for nothing: the read is refused before it loads.
    {"headerFailsItsCheck", HOLDS::HEADER_CHECK, false, {}, RADIO_READ::REFUSED, 0, 0, MSG_RADIO_HEADER_INVALID},
};

INSTANTIATE_TEST_SUITE_P(Table, FailedRead, ::testing::ValuesIn(read_fault_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- failed writes ----

struct WRITE_FAULT_CASE {
  const char* name;
  SIM_FAULT fault;
  int category;
  int code;
  bool length_written;  // the length word reached the radio before the failure
  int answer;           // RADIO_WRITE: incomplete once a write the radio did not refuse went out
};

class FailedWrite : public RadioTransfer, public ::testing::WithParamInterface<WRITE_FAULT_CASE> {};

// The radio's image read into the documents, then written back with a fault: the write fails
// with its error, and the records that a write sets back are as they were in the document.
TEST_P(FailedWrite, EndsInItsErrorWithBothDocumentsAsTheyWere) {
  const WRITE_FAULT_CASE& c = GetParam();
  const RADIO_CONTENT content = radio_content(RADIO_MODEL, 15, 1);
  LoadData();
  LoadRadio(1, content);
  ASSERT_EQ(Read(RADIO_READ_MODE::ALL), RADIO_READ::DONE);
  reference_codeplug = edit_codeplug;
  sim.FillMemory(0);
  sim.AddFault(c.fault);
  const DOCUMENTS_SEEN before = documents_seen();

  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = thread_cpu_seconds();
  EXPECT_EQ(Write(15), c.answer);
  EXPECT_LT(seconds_since(start), TRANSFER_BOUND_SECONDS);
  const double cpu = thread_cpu_seconds() - cpu_start;
  RecordProperty("cpu_ms", static_cast<int>(cpu * 1000));
  EXPECT_LT(cpu, WRITE_CPU_BOUND_SECONDS) << "the write spun while it waited";
  EXPECT_EQ(error_status.category, c.category);
  EXPECT_EQ(error_status.code, c.code);
  expect_same_documents(before, documents_seen());
  EXPECT_EQ(edit_codeplug.directory.radio_wide.block_92.block_93.byte1.GetValue(), 0x5A);
  const BYTES memory = sim.Memory();
  EXPECT_EQ(memory[645] != 0 || memory[646] != 0, c.length_written);
  EXPECT_EQ(std::count(memory.begin() + 651, memory.begin() + 651 + 72, 0), 72) << "the header was written";
}

const WRITE_FAULT_CASE write_fault_cases[] = {
    {"lengthWordRefused", {K::WRITE_REFUSED, 23, 1}, 5, 25, false, RADIO_WRITE::FAILED},
    {"firstBodyChunkRefused", {K::WRITE_REFUSED, 23, 1, 1}, 5, 25, true, RADIO_WRITE::INCOMPLETE},
    {"laterBodyChunkNakAlways", {K::NAK, 23, -1, 5}, 5, 17, true, RADIO_WRITE::INCOMPLETE},
    {"bodyChunkReplyRefused", {K::REFUSED, 23, 1, 3}, 5, 22, true, RADIO_WRITE::INCOMPLETE},
    {"bodyBlockSizeRefused", {K::REFUSED, 19, 1, 1}, 5, 22, true, RADIO_WRITE::INCOMPLETE},
    {"silentRadio", {K::SILENT}, 5, 38, false, RADIO_WRITE::FAILED},
    {"radioGoneQuietInTheBody", {K::SILENT, 23, -1, 4}, 5, 38, true, RADIO_WRITE::INCOMPLETE},
    // A write whose answer never came may have been made.
    {"lengthWordUnanswered", {K::NO_ACK, 23}, 5, 18, false, RADIO_WRITE::INCOMPLETE},
    // The radio's end of the line gone (the cable pulled) in the body: reported at once as such,
    // and no command is tried again on the dead line.
    {"lineHungUpInTheBody", {K::HANG_UP, 23, -1, 4}, 5, RADIO_ERROR::LINE_GONE, true, RADIO_WRITE::INCOMPLETE},
};

INSTANTIATE_TEST_SUITE_P(Table, FailedWrite, ::testing::ValuesIn(write_fault_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- writes refused before anything is written ----

// A document of the radio's model too large for its memory: sixty conventional personalities
// with their sixteen channels each.
std::unique_ptr<C_CODEPLUG> too_large_document() {
  auto doc = new_document(RADIO_MODEL, 15, 1, 3);
  while (doc->PersonalityCount() < max_personalities(radio_family)) doc->AddConvPersonality(0);
  for (int i = 0; i < doc->PersonalityCount(); ++i) {
    C_PERSONALITY* p = doc->directory.EntryToChange(i);
    if (p->kind != C_PERSONALITY::KIND_CONVENTIONAL) continue;
    C_TABLE_PARAM& channels = static_cast<C_CONV_PERSONALITY*>(p)->conventional_personalities;
    for (int row = 0; row < 16; ++row) channels.CreateRow(row);
    channels.SetRowCount(16);
  }
  return doc;
}

enum class REFUSAL { CAPABILITY_DIFFERS, HEADER_UNREADABLE, TOO_LARGE };

struct REFUSAL_CASE {
  const char* name;
  REFUSAL refusal;
  int level;
  int message;   // 0 none
  int category;  // the error status afterwards
  int code;
};

class RefusedWrite : public RadioTransfer, public ::testing::WithParamInterface<REFUSAL_CASE> {};

TEST_P(RefusedWrite, WritesNothingAndChangesNothing) {
  const REFUSAL_CASE& c = GetParam();
  const RADIO_CONTENT content = radio_content(RADIO_MODEL, 15, 1);
  LoadData();
  LoadRadio(1, content);
  ASSERT_EQ(Read(RADIO_READ_MODE::ALL), RADIO_READ::DONE);
  switch (c.refusal) {
    case REFUSAL::CAPABILITY_DIFFERS:
      // Data of version 15.2 for a radio that shows Chinese text; the radio's header says it
      // does not.
      edit_codeplug.header.minor_version.SetValue(2);
      edit_codeplug.header.text_capability.SetValue(1);
      break;
    case REFUSAL::HEADER_UNREADABLE:
      edit_codeplug.header.minor_version.SetValue(2);
      sim.AddFault({K::REFUSED, 17});
      break;
    case REFUSAL::TOO_LARGE: {
      auto large = too_large_document();
      ASSERT_GT(large->PersonalityAreaSize(c.level, true), 0x4000);
      edit_codeplug = *large;
      break;
    }
  }
  reference_codeplug = edit_codeplug;
  sim.ClearFrames();
  const BYTES memory = sim.Memory();
  const DOCUMENTS_SEEN before = documents_seen();

  EXPECT_EQ(Write(c.level), 1);
  EXPECT_EQ(FramesOf(RADIO_COMMAND::WRITE_MEMORY), 0u);
  EXPECT_EQ(first_difference(sim.Memory(), memory), -1);
  if (c.message != 0) {
    EXPECT_TRUE(Shown(c.message));
  } else {
    EXPECT_TRUE(presenter.shown.empty());
  }
  EXPECT_EQ(error_status.category, c.category);
  EXPECT_EQ(error_status.code, c.code);
  expect_same_documents(before, documents_seen());
}

const REFUSAL_CASE refusal_cases[] = {
    {"capabilityDiffers", REFUSAL::CAPABILITY_DIFFERS, 15, 45, 0, 0},
    {"radioHeaderUnreadable", REFUSAL::HEADER_UNREADABLE, 15, 0, 5, 22},
    {"imageTooLarge", REFUSAL::TOO_LARGE, 15, 156, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, RefusedWrite, ::testing::ValuesIn(refusal_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RadioTransfer, DataOfVersion15Point2AreWrittenWhenTheRadioShowsTextAsTheyDo) {
  const RADIO_CONTENT content = radio_content(RADIO_MODEL, 15, 1);
  LoadData();
  LoadRadio(1, content);
  ASSERT_EQ(Read(RADIO_READ_MODE::ALL), RADIO_READ::DONE);
  edit_codeplug.header.minor_version.SetValue(2);
  sim.SetMemory(651 + 32, {1});
  edit_codeplug.header.text_capability.SetValue(1);
  sim.ClearFrames();
  ASSERT_EQ(Write(15), 0) << error_status.category << "/" << error_status.code;
  // The radio's header was read first: the first memory command is a read at 651.
  const std::vector<SIM_FRAME> frames = sim.Frames();
  const auto first_memory = std::find_if(frames.begin(), frames.end(), [](const SIM_FRAME& f) {
    return f.opcode == RADIO_COMMAND::READ_MEMORY || f.opcode == RADIO_COMMAND::WRITE_MEMORY;
  });
  ASSERT_NE(first_memory, frames.end());
  EXPECT_EQ(first_memory->opcode, RADIO_COMMAND::READ_MEMORY);
  EXPECT_EQ(first_memory->payload, (BYTES{32, 0x00, 0x02, 0x8B}));
  EXPECT_GT(FramesOf(RADIO_COMMAND::WRITE_MEMORY), 0u);
}

// A radio below 15.2 keeps its header when its self-defined characters are written to it: what
// was written is read back whole, the characters with it.
TEST_F(RadioTransfer, AnOlderRadioWrittenWithItsCharactersIsReadBackAsItWasWritten) {
  // The data of a family-4 radio at version 15.0, whose codeplug version code is 4.0.
  constexpr std::size_t HEADER = 72;
  const BYTES image = family4_radio_image(1, 1);
  sim.model = model_of_family(4);
  sim.codeplug_version = "04.00";
  sim.LoadImage(1, BYTES(image.begin(), image.begin() + HEADER), BYTES(image.begin() + HEADER, image.end()),
                static_cast<std::uint16_t>(image.size() - HEADER));
  ASSERT_EQ(Read(RADIO_READ_MODE::ALL), RADIO_READ::DONE);
  ASSERT_EQ(edit_codeplug.AllPersonalitiesValid(edit_codeplug.header.Version(), nullptr), 1);
  const C_RADIO_WIDE_DATA& wide = edit_codeplug.directory.radio_wide;
  const int minor = edit_codeplug.header.MinorVersion();
  const int levels[] = {wide.rssi_l0_level_4b.GetValue(), wide.rssi_l1_level_4b.GetValue(), wide.rssi_l2_level_4b.GetValue()};
  ASSERT_EQ(Write(15, 1), RADIO_WRITE::DONE) << error_status.category << "/" << error_status.code;
  ASSERT_EQ(Read(RADIO_READ_MODE::ALL), RADIO_READ::DONE);
  ASSERT_FALSE(decode_aborted());
  EXPECT_EQ(edit_codeplug.header.MinorVersion(), minor);
  EXPECT_EQ(edit_codeplug.HeaderValid(nullptr), 1);
  EXPECT_EQ(edit_codeplug.AllPersonalitiesValid(edit_codeplug.header.Version(), nullptr), 1);
  EXPECT_EQ(wide.sdef_chars.RowCount(), 1);
  EXPECT_EQ(wide.rssi_l0_level_4b.GetValue(), levels[0]);
  EXPECT_EQ(wide.rssi_l1_level_4b.GetValue(), levels[1]);
  EXPECT_EQ(wide.rssi_l2_level_4b.GetValue(), levels[2]);
}

}  // namespace
