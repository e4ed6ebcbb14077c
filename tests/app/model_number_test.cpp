// The model number of the loaded data, changed on the independent parameters form: a model of
// another radio family or memory layout is refused with the reason, as the data could neither be
// saved as a file that opens again nor written into the radio; a model of the same family is
// taken, and one of another band names the channels that now lie outside it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/band_notice.h"
#include "forms/field_dictionary.h"
#include "kit/message_box.h"
#include "params/conventional_personalities_table.h"
#include "kit/kit_fixture.h"
#include "main_window_fixture.h"
#include "radio_image_fixture.h"
#include "services/message_numbers.h"
#include "services/messages.h"

namespace {

// Types a model number into the independent parameters form and leaves the field.
void enter_model(MAIN_WINDOW_FIXTURE& f, const std::string& typed) {
  C_FIELD_INFO& model = find_field_by_number(FIELD::MODEL_NUMBER_IDENTIFIER);
  f.Command(W_INDEPENDENT_PERSONALITY);
  auto* form = dynamic_cast<UIW_WINDOW*>(f.Child(W_INDEPENDENT_PERSONALITY));
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(model.bound_object && model.bound_object->Inside(form));
  form->MakeCurrent(model.bound_object);
  model.bound_object->SetText(typed);
  f.Run({key(L_NEXT)});
}

// The same, then closes the form with OK; the form must close.
void type_model(MAIN_WINDOW_FIXTURE& f, const std::string& typed) {
  enter_model(f, typed);
  f.Run({UI_EVENT(CMD_OK)});
  EXPECT_EQ(f.Child(W_INDEPENDENT_PERSONALITY), nullptr);
}

// Loads the family-4 data (QRUC063N19) with the channels of its conventional personality, the
// third, counted from a band base (in 50 kHz units): channel numbers and their frequencies.
struct CHANNEL {
  int number;
  int receive, transmit;
};
void load_channels(MAIN_WINDOW_FIXTURE& f, int band_base, const std::vector<CHANNEL>& channels) {
  using CHANNELS = C_CONVENTIONAL_PERSONALITIES_TABLE;
  radio_data::load_document(5);
  edit_codeplug.SelectPersonality(3);
  CHANNELS& list = edit_codeplug.conv_working_copy.conventional_personalities;
  // The rows come before the band base: a first row starts inside the model's band, which a base
  // of another band may not reach.
  for (std::size_t row = 0; row < channels.size(); ++row) ASSERT_EQ(list.InsertRow(-1), 1);
  edit_codeplug.header.band_base.SetValue(band_base);
  for (std::size_t row = 0; row < channels.size(); ++row) {
    const int r = static_cast<int>(row);
    list.SetCellValue(channels[row].number, r, CHANNELS::CHANNEL_NUMBER);
    list.SetCellValue(channels[row].receive, r, CHANNELS::RX_COUNT);
    list.SetCellValue(channels[row].transmit, r, CHANNELS::TX_COUNT);
  }
  edit_codeplug.SelectPersonality(1);
  reference_codeplug = edit_codeplug;
  main_window->DataLoaded(LOADED::COMPLETE, SOURCE_KIND::FILE, "radio.rad", radio_data::VERSION);
  f.Run();
  ASSERT_EQ(f.Boxes(), std::vector<std::string>{});
}

// The texts the boxes show: the message's text with its values.
std::string refused_text(const char* typed) {
  return format_message(message_text(MSG_MODEL_OTHER_FAMILY), {typed, "QRUC063N19", "QRUC063N19"});
}

TEST(ModelNumber, AModelOfAnotherFamilyOrLayoutIsRefusedAndAnotherBandNamesTheChannelsOutsideIt) {
  MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
  // A family-4 radio (QRUC063N19, 403 to 470 MHz, memory layout 1) whose conventional personality,
  // the third, has two channels at 403 MHz.
  radio_data::load_document_with_channels(5);
  main_window->DataLoaded(LOADED::COMPLETE, SOURCE_KIND::FILE, "radio.rad", radio_data::VERSION);
  f.Run();
  ASSERT_EQ(f.Boxes(), std::vector<std::string>{});

  const std::string outside = format_message(message_text(MSG_CHANNELS_OUTSIDE_BAND),
                                             {"QRVC067N91", "136.00000", "174.00000", "136.00000", "174.00000"}) +
                              "\nPersonality 3, channel 7: Rx 403.01250, Tx 403.02500 MHz\n" +
                              "Personality 3, channel 8: Rx 403.02500, Tx 403.03750 MHz";
  const struct {
    const char* typed;
    std::vector<std::string> boxes;
    const char* kept;
  } cases[] = {
      {"QRU0003N19", {refused_text("QRU0003N19")}, "QRUC063N19"},  // no family
      {"QRVB049N37", {refused_text("QRVB049N37")}, "QRUC063N19"},  // family 2, layout 1
      {"QRUC069N37", {}, "QRUC069N37"},                                  // family 4, the same band
      {"QRVC067N91", {outside}, "QRVC067N91"},                           // family 4, 136 to 174 MHz
  };
  C_FIELD_INFO& model = find_field_by_number(FIELD::MODEL_NUMBER_IDENTIFIER);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    f.Command(W_INDEPENDENT_PERSONALITY);
    auto* form = dynamic_cast<UIW_WINDOW*>(f.Child(W_INDEPENDENT_PERSONALITY));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(model.bound_object && model.bound_object->Inside(form));
    form->MakeCurrent(model.bound_object);
    model.bound_object->SetText(c.typed);
    f.Run({key(L_NEXT)});
    EXPECT_EQ(f.Boxes(), c.boxes);
    f.Run({UI_EVENT(CMD_OK)});
    EXPECT_EQ(f.Child(W_INDEPENDENT_PERSONALITY), nullptr) << ::testing::PrintToString(f.Boxes());
    EXPECT_EQ(edit_codeplug.header.ModelNumber(), c.kept);
    f.Boxes();
  }
}

// The refusal of a model of another family and the notice of the channels outside a new band
// stand under a title, as the other boxes do: the program's name over the refusal, as over the
// program's other refusals, and "Warning" over the notice, as over the warnings of other fields.
TEST(ModelNumber, TheRefusalAndTheBandNoticeHaveTitles) {
  const struct {
    const char* typed;
    int title;
  } cases[] = {
      {"QRVB049N37", MSG_CAPTION},  // family 2: refused
      {"QRVC067N91", MSG_WARNING},  // 136 to 174 MHz: the channel at 403 MHz lies outside
  };
  for (const char* language : {"en", "ch"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(language) + ": " + c.typed);
      MAIN_WINDOW_FIXTURE f(language, 100, 40, FORMS::PROGRAM);
      load_channels(f, 8060, {{7, 403012500, 403025000}});
      enter_model(f, c.typed);
      ASSERT_EQ(f.display->boxes.size(), 1u);
      EXPECT_NE(message_text(c.title), "");
      EXPECT_EQ(f.display->boxes[0].caption, message_text(c.title));
    }
  }
}

// A channel lies outside a model's band when its receive frequency is outside the model's receive
// range or its transmit frequency outside its transmit range; a channel at an end of a range lies
// inside. Each case changes the model from QRUC063N19 (403 to 470 MHz) to one of another band.
TEST(ModelNumber, TheChannelsOutsideTheNewBandAreNamed) {
  const struct {
    const char* what;
    int band_base;  // 50 kHz units
    const char* model;
    std::vector<CHANNEL> channels;
    std::vector<int> named;
  } cases[] = {
      {"at the ends of the band", 2600, "QRVC067N91",  // 136 to 174 MHz both ways
       {{1, 136000000, 174000000}, {2, 174000000, 136000000}, {3, 174005000, 170000000}, {4, 170000000, 135995000}},
       {3, 4}},
      // Transmits from 806 to 825 MHz and receives from 851 to 870 MHz.
      {"receive and transmit ranges apart", 16120, "QRTC065N55",
       {{1, 860000000, 815000000}, {2, 860000000, 840000000}, {3, 815000000, 860000000}, {4, 840000000, 815000000}},
       {2, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MAIN_WINDOW_FIXTURE f("en", 100, 40, FORMS::PROGRAM);
    load_channels(f, c.band_base, c.channels);
    type_model(f, c.model);
    const std::vector<std::string> boxes = f.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    for (const CHANNEL& channel : c.channels) {
      const bool named = std::find(c.named.begin(), c.named.end(), channel.number) != c.named.end();
      EXPECT_EQ(boxes[0].find("channel " + std::to_string(channel.number) + ":") != std::string::npos, named)
          << channel.number << "\n" << boxes[0];
    }
  }
}

// 12 to 15 channels outside the new band: the notice names as many as a screen of 80 x 24 shows, a
// whole line each, and ends with the count of the others, or names the one channel a count would
// stand for; the whole box, its OK included, stands on that screen in either language.
TEST(ModelNumber, ANoticeOfManyChannelsStandsWholeOnTheSmallestScreen) {
  const struct {
    int channels;
    int named;
  } cases[] = {{12, 12}, {13, 13}, {14, 12}, {15, 12}};
  for (const char* language : {"en", "ch"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(language) + ", channels " + std::to_string(c.channels));
      std::vector<CHANNEL> channels;
      for (int n = 1; n <= c.channels; ++n) channels.push_back({n + 84, 403000000 + n * 12500, 469987500});
      MAIN_WINDOW_FIXTURE f(language, 80, 24, FORMS::PROGRAM);
      load_channels(f, 8060, channels);
      type_model(f, "QRVC067N91");
      ASSERT_EQ(f.display->boxes.size(), 1u);
      const UI_HEADLESS_DISPLAY::BOX shown = f.display->boxes[0];
      f.Boxes();
      auto* box = new UIW_MESSAGE_BOX(shown.caption, shown.text, shown.ok_cancel, shown.system_text);
      ui_window_manager->Add(box);
      f.Run();
      const UI_REGION screen{0, 0, 79, 23};
      const auto on_screen = [&](const UI_REGION& region) {
        return region.left >= screen.left && region.top >= screen.top && region.right <= screen.right &&
               region.bottom <= screen.bottom;
      };
      EXPECT_TRUE(on_screen(box->ScreenRegion()));
      std::vector<std::string> lines;
      for (UI_WINDOW_OBJECT* child = box->First(); child; child = child->Next()) {
        if (child->TypeID() == ID::PROMPT) {
          EXPECT_TRUE(on_screen(child->ScreenRegion())) << child->Text();
          lines.push_back(child->Text());
        }
      }
      const UI_WINDOW_OBJECT* ok = box->FindChild("BTN_OK");
      ASSERT_NE(ok, nullptr);
      EXPECT_TRUE(on_screen(ok->ScreenRegion()));
      // Every channel named stands on a line of its own, the last ones ending the text; the last
      // line counts the rest, when there are any.
      std::vector<std::string> expected;
      for (int n = 0; n < c.named; ++n) {
        const CHANNEL& channel = channels[static_cast<std::size_t>(n)];
        expected.push_back(format_message(message_text(MSG_CHANNEL_OUTSIDE_BAND),
                                          {3, channel.number, frequency_text(channel.receive),
                                           frequency_text(channel.transmit)}));
      }
      if (c.named < c.channels) {
        expected.push_back(format_message(message_text(MSG_MORE_CHANNELS_OUTSIDE_BAND), {c.channels - c.named}));
      }
      ASSERT_GT(lines.size(), expected.size());
      EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(expected.size()), lines.end()),
                expected);
      ui_window_manager->Subtract(box).reset();  // deleted
    }
  }
}

}  // namespace
