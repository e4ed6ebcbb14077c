// The model number of the loaded data, changed on the independent parameters form: a model of
// another radio family or memory layout is refused with the reason, as the data could neither be
// saved as a file that opens again nor written into the radio; a model of the same family is
// taken, and one of another band names the channels that now lie outside it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/field_dictionary.h"
#include "kit/kit_fixture.h"
#include "main_window_fixture.h"
#include "radio_image_fixture.h"
#include "services/message_numbers.h"
#include "services/messages.h"

namespace {

// The texts the boxes show: the message's text with its values.
std::string refused_text(const char* typed, int family, int layout) {
  return format_message(message_text(MSG_MODEL_OTHER_LAYOUT), {typed, family, layout, 4, 1, "QRUC063N19"});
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
                              "\nPersonality 3, channel 7: receive 403.01250 MHz, transmit 403.02500 MHz\n" +
                              "Personality 3, channel 8: receive 403.02500 MHz, transmit 403.03750 MHz\n";
  const struct {
    const char* typed;
    std::vector<std::string> boxes;
    const char* kept;
  } cases[] = {
      {"QRU0003N19", {refused_text("QRU0003N19", 0, 0)}, "QRUC063N19"},  // no family, layout 0
      {"QRVB049N37", {refused_text("QRVB049N37", 2, 1)}, "QRUC063N19"},  // family 2, layout 1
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

}  // namespace
