#pragma once
// The stored form of window objects in the window file: the one definition that the kit's loader
// and the language-file builder share.
//
// A window opened by name ("~UIW_WINDOW~<name>", object id 1007):
//   four signed 32-bit display metrics, then the window's record.
// The record of a window (class 1007):
//   generic object header, child list.
// The record of every other class:
//   generic object header, counted text (the object's text), signed 32-bit value, counted text
//   (class-specific: an image name, a list name), unsigned 16-bit class flags, child list.
// Generic object header:
//   u16 number id; counted text string id (at most 32 characters); u16 object flags;
//   u16 window-object flags; s16 left, top, right, bottom; s16 help context;
//   u16 advanced flags; u16 status; counted text user function; counted text compare function.
// Child list:
//   s16 count; per child its s16 class number and its record; u16 list flags; counted text
//   naming the compare function of the list.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class C_DATA_OBJECT;
class C_RECORD_WRITER;

struct OBJECT_RECORD {
  int class_number = 0;
  std::uint16_t number_id = 0;
  std::string string_id;
  std::uint16_t flags = 0;
  std::uint16_t wo_flags = 0;
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
  std::int16_t help_context = 0;
  std::uint16_t wo_advanced_flags = 0;
  std::uint16_t status = 0;
  std::string user_function;
  std::string compare_function;
  // Every class but the window:
  std::string text;
  std::int32_t value = 0;
  std::string extra;
  std::uint16_t class_flags = 0;
  // Child list:
  std::vector<OBJECT_RECORD> children;
  std::uint16_t list_flags = 0;
  std::string list_compare_function;
};

constexpr int MAX_STRING_ID = 32;
constexpr int MAX_RECORD_NAME = 64;      // bytes of a function name and of the class-specific text
constexpr int MAX_RECORD_DEPTH = 16;        // nesting of children a window may hold
constexpr int MAX_RECORD_OBJECTS = 20000;   // objects one window may hold

// Reads the record of one object of the class (the class number has been read by the caller).
// `objects` counts the objects read so far. False on a damaged or oversized record.
bool read_object_record(C_DATA_OBJECT& in, int class_number, OBJECT_RECORD& record, int depth, int& objects);
// Reads a window opened by name: the display metrics, then the window's record.
bool read_window_record(C_DATA_OBJECT& in, std::array<std::int32_t, 4>& metrics, OBJECT_RECORD& record);

void write_object_record(C_RECORD_WRITER& out, const OBJECT_RECORD& record);
void write_window_record(C_RECORD_WRITER& out, const std::array<std::int32_t, 4>& metrics, const OBJECT_RECORD& record);
