// A conventional channel edited in its details window, in a real terminal: the program under tmux
// reads the simulated radio, a channel's receive frequency, alias and power change in the details
// window (F1 on the alias shows the alias's help), and the radio written afterwards holds exactly
// the data with those changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "params/conventional_personalities_table.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "services/config.h"
#include "services/cursor.h"
#include "services/field_numbers.h"
#include "sim/radio_simulator.h"
#include "support/codeplug_state.h"
#include "support/document_builder.h"
#include "support/image_builder.h"
#include "support/language_files.h"
#include "family4_radio.h"
#include "installed_program.h"
#include "support/tmux.h"

namespace {

using namespace family4;

namespace fs = std::filesystem;
using CHANNELS = C_CONVENTIONAL_PERSONALITIES_TABLE;


// The texts a user goes by, in each language.
struct LANGUAGE {
  const char* code;
  const char* complete_image;    // the first choice of the read dialog
  const char* transfer_done;
  const char* channel_list;      // a column heading of the conventional personality form
  const char* details_title;
  const char* second_entry;      // the details window on the second channel
  const char* low_power;         // the power list closed on its second choice
  const char* newer_format;      // the question of the format written
  const char* ask_write;
  const char* details_button;
  const char* alias_help;        // the help on the alias field
  const char* ok_button;
  const char* leave;             // the question before the program ends
};

const LANGUAGE ENGLISH{"en",
                       "Complete image",
                       "The transfer is complete.",
                       "Ch - Rx MHz",
                       "Conventional channel",
                       "Channel entry 2",
                       "Low   [v]",
                       "Write the data in the newer format",
                       "Write the data into the radio?",
                       "Details...",
                       "The name the radio shows for the channel",
                       "[  OK  ]",
                       "Leave the program?"};
const LANGUAGE CHINESE{"ch",         "全部数据", "传输完成", "信道 - 接收频率", "常规信道", "信道条目      2",
                       "低功率[v]", "是否以新格式写入数据", "是否将数据写入电台", "详细...",
                       "电台为该信道显示的名称", "[ 确定 ]", "退出程序吗"};

// The channel list of the document's conventional personality (its second), selected.
CHANNELS& channels(C_CODEPLUG& doc) {
  doc.SelectPersonality(2);
  return doc.conv_working_copy.conventional_personalities;
}

// Data of version 15 of a family-4 radio: a trunked personality whose plan checks, then a
// conventional one with two channels, counted from a band base of 403 MHz.
std::unique_ptr<C_CODEPLUG> radio_data() {
  auto doc = conventional_document(2);
  CHANNELS& list = doc->conv_working_copy.conventional_personalities;
  list.SetCellValue(410000000, 0, CHANNELS::RX_COUNT);
  list.SetCellValue(410000000, 0, CHANNELS::TX_COUNT);
  list.SetCellText("NORTH", 0, CHANNELS::ALIAS);
  list.SetCellValue(412500000, 1, CHANNELS::RX_COUNT);
  list.SetCellValue(412500000, 1, CHANNELS::TX_COUNT);
  list.SetCellText("SOUTH", 1, CHANNELS::ALIAS);
  doc->SelectPersonality(1);
  return doc;
}

BYTES alias(const std::string& text) {
  BYTES bytes(text.begin(), text.end());
  bytes.resize(CHANNELS::MAX_ALIAS_LENGTH, 0);
  return bytes;
}

void PrintTo(const LANGUAGE& language, std::ostream* out) { *out << language.code; }

class DetailsTerminal : public ::testing::TestWithParam<LANGUAGE> {};

// A workshop changes one channel of a radio: it reads the radio, steps to the conventional
// personality, opens the channel list and the second channel's details; a change to the transmit
// frequency is taken back with Cancel, then the receive frequency, the alias and the power are
// changed and kept with OK on both windows. The radio written holds the data read with exactly
// those changes.
TEST_P(DetailsTerminal, AChannelChangedInItsDetailsReachesTheRadio) {
  if (!C_TMUX::Available()) GTEST_SKIP() << "tmux is not installed";
  const LANGUAGE& text = GetParam();
  C_CODEPLUG_STATE_GUARD state;
  C_DOCUMENTS_GUARD documents;
  auto data = radio_data();
  BYTES image = encode_as_radio_holds(*data, VERSION, VERSION);
  image[HEADER - 1] = ckh(BYTES(image.begin(), image.begin() + HEADER - 1));
  C_RADIO_SIMULATOR sim;
  ASSERT_TRUE(sim.Ok());
  sim.model = model_of_family(FAMILY);
  sim.codeplug_version = "04.00";  // the version code of data of version 15
  sim.FillMemory(0xFF);
  sim.LoadImage(LAYOUT, BYTES(image.begin(), image.begin() + HEADER), BYTES(image.begin() + HEADER, image.end()),
                static_cast<std::uint16_t>(image.size() - HEADER));
  sim.Start();
  C_TEST_DIRECTORY dir;
  install_program(dir, text.code);
  C_TMUX tmux;
  start_on_radio(tmux, dir, sim.DevicePath(), 32);
  if (HasFatalFailure()) return;

  // Radio, Read, the whole image.
  tmux.Keys("F10 Right Enter");
  ASSERT_TRUE(tmux.WaitFor(text.complete_image)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(text.transfer_done)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(text.transfer_done, false)) << tmux.Screen();

  // The step button to the conventional personality, clicked; then Personality, Conventional,
  // Conventional personality (the trunked items are off, the box opens on Conventional).
  ASSERT_TRUE(tmux.WaitFor("1          [   <   ]")) << tmux.Screen();
  ASSERT_TRUE(tmux.Click("[   >   ]")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("2          [   <   ]")) << tmux.Screen();
  tmux.Keys("F10 Right Right Right Enter");
  ASSERT_TRUE(tmux.WaitFor("MAP27")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(text.channel_list)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("412.50000  ")) << tmux.Screen();
  // The form's OK, clicked where it stands once the details window over it has closed: the
  // terminal may then still show the details window's own OK below it, not yet drawn over.
  ASSERT_TRUE(tmux.WaitFor(text.ok_button)) << tmux.Screen();
  const SCREEN_PLACE form_ok = find_on_screen(tmux.Screen(), text.ok_button);

  // The second channel, its details: the transmit frequency changed, then Cancel.
  tmux.Keys("Down");
  ASSERT_TRUE(tmux.Click(text.details_button)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor(text.second_entry)) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitFor("SOUTH")) << tmux.Screen();
  tmux.Keys("Tab Tab Tab End BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace");
  tmux.Keys("-l 413");
  tmux.Keys("Tab");
  // The details field shows the value before the form's row does.
  ASSERT_TRUE(tmux.WaitUntil([](const std::string& screen) {
    return line_with(screen, " 2   2 ").find("413.00000  ") != std::string::npos;
  })) << tmux.Screen();
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor(text.details_title, false)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("413.00000  ", false)) << tmux.Screen();

  // Again: the alias, the receive frequency and the power, OK. F1 on the alias shows its help;
  // Escape goes back to it.
  ASSERT_TRUE(tmux.Click(text.details_button)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor(text.second_entry)) << tmux.Screen();
  tmux.Keys("Tab F1");
  ASSERT_TRUE(tmux.WaitFor(text.alias_help)) << tmux.Screen();
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor(text.alias_help, false)) << tmux.Screen();
  tmux.Keys("End BSpace BSpace BSpace BSpace BSpace");
  tmux.Keys("-l WEST");
  tmux.Keys("Tab End BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace");
  tmux.Keys("-l 415.0075");
  tmux.Keys("Tab Tab Tab Enter");  // the power list opens
  tmux.Keys("Down Enter");
  ASSERT_TRUE(tmux.WaitFor(text.low_power)) << tmux.Screen();
  {
    const std::string screen = tmux.Screen();
    EXPECT_NE(screen.find("WEST"), std::string::npos) << screen;
    EXPECT_NE(line_with(screen, " 2   2 ").find("415.00750"), std::string::npos) << screen;
  }
  // Over the tone, option and check-box fields to OK.
  tmux.Keys("Tab Tab Tab Tab Tab Tab Tab Tab Enter");
  ASSERT_TRUE(tmux.WaitFor(text.details_title, false)) << tmux.Screen();
  {
    const std::string screen = tmux.Screen();
    const std::string second = line_with(screen, " 2   2 ");
    EXPECT_NE(second.find("415.00750"), std::string::npos) << screen;
    EXPECT_NE(second.find("412.50000"), std::string::npos) << screen;
    EXPECT_NE(line_with(screen, " 1   1 ").find("410.00000  "), std::string::npos) << screen;
  }
  // OK on the conventional personality form.
  tmux.Click(form_ok);
  ASSERT_TRUE(tmux.WaitFor(text.channel_list, false)) << tmux.Screen();

  // Radio, Write, Complete image: the data keep their format; written.
  tmux.Keys("F10 Right Down Right Down Down Enter");
  ASSERT_TRUE(tmux.WaitFor(text.newer_format)) << tmux.Screen();
  tmux.Keys("Tab Enter");  // Cancel
  ASSERT_TRUE(tmux.WaitFor(text.ask_write)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(text.transfer_done)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor(text.transfer_done, false)) << tmux.Screen();

  // The radio holds its own header and the body of the data read with the three changes (a read
  // gives record 0x81 its ten rows).
  auto read = decode_document(image);
  ASSERT_FALSE(decode_aborted()) << decode_abort_reason();
  CHANNELS& list = channels(*read);
  list.SetCellValue(415007500, 1, CHANNELS::RX_COUNT);
  list.SetCellText("WEST", 1, CHANNELS::ALIAS);
  list.SetCellValue(1, 1, CHANNELS::TX_POWER);
  BYTES expected(image.begin(), image.begin() + HEADER);
  const BYTES body = written_body(*read);
  expected.insert(expected.end(), body.begin(), body.end());
  const BYTES held = held_image(sim);
  EXPECT_EQ(first_difference(held, expected), -1) << hex(held) << "\n" << hex(expected);
  // The channel list's rows as the radio reads them (channel number, receive and transmit
  // channel counts from 403 MHz, two flag bytes, the PL codes): 410 MHz is 1400 steps of 5 kHz
  // (spacing code 0); 415.0075 MHz is 1601 steps of 7.5 kHz (code 2, bits 1 and 2 of the second
  // flag byte) and 412.5 MHz 1900 steps of 5 kHz. Monitor off (inverted, 0x40), PL enabled
  // (0x10), the second at low power (0x20); PL lock (0x01). The aliases follow in 14 bytes each.
  const BYTES rows{0x00, 0x01, 0x05, 0x78, 0x05, 0x78, 0x50, 0x01, 0x00, 0x00,
                   0x00, 0x02, 0x06, 0x41, 0x07, 0x6C, 0x70, 0x05, 0x00, 0x00};
  EXPECT_TRUE(holds(held, rows)) << hex(held);
  BYTES aliases = alias("NORTH");
  const BYTES second = alias("WEST");
  aliases.insert(aliases.end(), second.begin(), second.end());
  EXPECT_TRUE(holds(held, aliases)) << hex(held);

  tmux.Keys("C-q");
  ASSERT_TRUE(tmux.WaitFor(text.leave)) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForEnd()) << tmux.Screen();
  EXPECT_EQ(read_whole_file(dir.File("status")), "EXIT=0\n");
  sim.Stop();
}

INSTANTIATE_TEST_SUITE_P(Languages, DetailsTerminal, ::testing::Values(ENGLISH, CHINESE),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace
