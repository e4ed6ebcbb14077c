/*
 * Builds window files from records made in memory and reads single windows back from them.
 * test_object makes one record, the window functions nest such records into trees, and
 * TEST_LANGUAGE_FILE::Write turns windows, messages and topics into named objects of one
 * container. write_language combines these into a language's set of files. read_file_window looks
 * under the same "~UIW_WINDOW" directory that Write fills, so the two must agree on that name.
 */
#include "support/language_files.h"

#include <array>
#include <cstdint>

#include "kit/data_file.h"
#include "kit/data_file_writer.h"
#include "kit/window_object.h"

OBJECT_RECORD test_object(int class_number, const std::string& string_id, const std::string& text, int left, int top,
                          int right, int bottom) {
  OBJECT_RECORD r;
  r.class_number = class_number;
  r.string_id = string_id;
  r.text = text;
  // Coordinates are narrowed to 16 bits, so they must lie within -32768 to 32767.
  r.left = static_cast<std::int16_t>(left);
  r.top = static_cast<std::int16_t>(top);
  r.right = static_cast<std::int16_t>(right);
  r.bottom = static_cast<std::int16_t>(bottom);
  return r;
}

OBJECT_RECORD read_file_window(const std::string& path, const std::string& name) {
  C_DATA_FILE file(path);
  OBJECT_RECORD record;
  std::array<std::int32_t, 4> metrics{};
  // The directory must be entered before the object is opened, since the object is looked up by
  // its bare name.
  if (file.Error() || file.ChDir("~UIW_WINDOW") != 0) return record;
  C_DATA_OBJECT object(file, name);
  // A failed read may have filled part of the record, so a fresh one is returned instead.
  if (object.Error() || !read_window_record(object, metrics, record)) return OBJECT_RECORD{};
  return record;
}

bool TEST_LANGUAGE_FILE::Write(const std::string& path) const {
  C_DATA_FILE_WRITER writer;
  for (const OBJECT_RECORD& window : windows) {
    C_RECORD_WRITER out;
    write_window_record(out, {0, 0, 0, 0}, window);
    // The window's string id becomes its object name, the name to give read_file_window later.
    writer.AddObject("~UIW_WINDOW~" + window.string_id, ID::WINDOW, out.bytes);
  }
  if (!messages.empty()) {
    C_RECORD_WRITER out;
    // The count comes first, then number, name and text for each message in ascending number, as
    // the map orders them. One message 5 with text "x" is written as 1, 5, "MSG_5", "x".
    out.S16(static_cast<std::int16_t>(messages.size()));
    for (const auto& [number, text] : messages) {
      out.U16(static_cast<std::uint16_t>(number));
      out.Text("MSG_" + std::to_string(number));
      out.Text(text);
    }
    writer.AddObject("~UI_MESSAGE~KPV_MSG_TABLE", 4100, out.bytes);
  }
  for (const auto& [name, context] : topics) {
    C_RECORD_WRITER out;
    out.Text(name);
    // These topics have no text of their own, so it is made from the name: HLP_ONE gets the title
    // "HLP_ONE" and the body "body of HLP_ONE". The context goes in as the object's number.
    out.Text("body of " + name);
    writer.AddObject("~UI_HELP~" + name, static_cast<std::int16_t>(context), out.bytes);
  }
  for (const TOPIC& topic : titledTopics) {
    C_RECORD_WRITER out;
    out.Text(topic.title);
    out.Text(topic.body);
    writer.AddObject("~UI_HELP~" + topic.name, static_cast<std::int16_t>(topic.context), out.bytes);
  }
  // Nothing reaches the path before this call; until then the objects are only gathered in the
  // writer.
  return writer.WriteFile(path);
}

OBJECT_RECORD version_window(const std::string& version) {
  OBJECT_RECORD w = test_object(ID::WINDOW, "W_VERSION", "", 0, 0, 39, 4);
  w.children.push_back(test_object(ID::PROMPT, "WFP_VERSION", version, 1, 1, 20, 1));
  return w;
}

OBJECT_RECORD main_window_record() {
  OBJECT_RECORD w = test_object(ID::WINDOW, "W_MAIN_PELLORIX", "", 0, 0, 79, 24);
  w.children.push_back(test_object(ID::TITLE, "", "Main"));
  OBJECT_RECORD bar = test_object(ID::PULL_DOWN_MENU, "");
  OBJECT_RECORD file = test_object(ID::PULL_DOWN_ITEM, "WFM_FILE", "File");
  OBJECT_RECORD exit = test_object(ID::POP_UP_ITEM, "WFM_EXIT", "Exit");
  exit.value = 20006;
  OBJECT_RECORD about = test_object(ID::POP_UP_ITEM, "WFM_ABOUT", "About");
  about.value = 20041;
  // Records are copied into their parent, so the tree is built from the leaves up: the items need
  // their values before this line, and the file item its children before it joins the bar.
  file.children = {about, exit};
  bar.children.push_back(file);
  w.children.push_back(bar);
  w.children.push_back(test_object(ID::PROMPT, "WFD_MODEL_NUMBER", "", 1, 1, 30, 1));
  return w;
}

OBJECT_RECORD startup_window_record(bool with_kit) {
  OBJECT_RECORD w = test_object(ID::WINDOW, "W_STARTUP", "", 0, 0, 49, 9);
  w.children.push_back(test_object(ID::TITLE, "", "About"));
  w.children.push_back(test_object(ID::PROMPT, "WFD_SWVER_NO", "", 2, 1, 30, 1));
  w.children.push_back(test_object(ID::PROMPT, "WFD_SWVER_DATE", "", 2, 2, 30, 2));
  // Leaving the field out moves nothing else, because the regions are fixed: row 3 just stays
  // empty.
  if (with_kit) w.children.push_back(test_object(ID::PROMPT, "WFD_KIT", "", 2, 3, 30, 3));
  OBJECT_RECORD ok = test_object(ID::BUTTON, "BTN_OK", "OK", 20, 5, 27, 5);
  ok.value = 10000;
  w.children.push_back(ok);
  return w;
}

void write_language(const std::string& directory, const std::string& code, const std::string& version) {
  // Both help files get the same content, one window and one topic, while the dealer file has
  // windows and messages but no topics.
  TEST_LANGUAGE_FILE topics;
  topics.windows = {version_window(version)};
  topics.topics = {{"HLP_ONE", 1}};
  topics.Write(directory + "/kpvhlp_d." + code);
  topics.Write(directory + "/kpvumd." + code);
  TEST_LANGUAGE_FILE dealer;
  dealer.windows = {version_window(version), main_window_record(), startup_window_record()};
  // Numbers run from 0 to 399, so a test can tell from the text alone which message was looked up:
  // 17 gives "M17".
  for (int n = 0; n < 400; ++n) dealer.messages[n] = "M" + std::to_string(n);
  dealer.Write(directory + "/w_dealer." + code);
}
