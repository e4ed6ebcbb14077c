#include "kit/object_record.h"

#include <algorithm>

#include "kit/data_file.h"
#include "kit/data_file_writer.h"
#include "kit/window_object.h"

namespace {

template <typename T>
bool get(C_DATA_OBJECT& in, T& value) {
  return in.Read(value) == static_cast<int>(sizeof(T));
}

// A counted text read in full (a text cut short by the end of the object is a damaged record).
bool get_text(C_DATA_OBJECT& in, std::string& text, int maximum) {
  const int n = in.ReadText(text, maximum);
  const int size = static_cast<int>(text.size());
  return n >= 2 && (n == size + 2 || n == 2 * size + 2);
}

// The fields every object stores first, in stored order: reading and writing both walk this list,
// a text with the most bytes it may hold.
template <class RECORD, class FIELD>
bool header_fields(RECORD& r, FIELD field) {
  return field(r.number_id) && field(r.string_id, MAX_STRING_ID) && field(r.flags) && field(r.wo_flags) &&
         field(r.left) && field(r.top) && field(r.right) && field(r.bottom) && field(r.help_context) &&
         field(r.wo_advanced_flags) && field(r.status) && field(r.user_function, MAX_RECORD_NAME) &&
         field(r.compare_function, MAX_RECORD_NAME);
}

// The fields of every class but the window, after the header.
template <class RECORD, class FIELD>
bool class_fields(RECORD& r, FIELD field) {
  return field(r.text, C_DATA_FILE::MAX_TEXT) && field(r.value) && field(r.extra, MAX_RECORD_NAME) && field(r.class_flags);
}

// Reads each field in turn; false at the first that is missing or cut short.
struct FIELD_READER {
  C_DATA_OBJECT& in;
  template <typename T>
  bool operator()(T& value) const {
    return get(in, value);
  }
  bool operator()(std::string& text, int maximum) const { return get_text(in, text, maximum); }
};

struct FIELD_WRITER {
  C_RECORD_WRITER& out;
  bool operator()(std::uint16_t value) const { out.U16(value); return true; }
  bool operator()(std::int16_t value) const { out.S16(value); return true; }
  bool operator()(std::int32_t value) const { out.S32(value); return true; }
  bool operator()(const std::string& text, int) const { out.Text(text); return true; }
};

bool read_children(C_DATA_OBJECT& in, OBJECT_RECORD& r, int depth, int& objects) {
  std::int16_t count = 0;
  if (!get(in, count) || count < 0) return false;
  if (count > 0 && depth >= MAX_RECORD_DEPTH) return false;
  // Room for the usual number of children at once; a damaged count sets little aside.
  r.children.reserve(static_cast<std::size_t>(std::min<int>(count, 64)));
  for (int i = 0; i < count; ++i) {
    std::int16_t class_number = 0;
    if (!get(in, class_number)) return false;
    OBJECT_RECORD& child = r.children.emplace_back();
    if (!read_object_record(in, class_number, child, depth + 1, objects)) return false;
  }
  return get(in, r.list_flags) && get_text(in, r.list_compare_function, MAX_RECORD_NAME);
}

void write_children(C_RECORD_WRITER& out, const OBJECT_RECORD& r) {
  out.S16(static_cast<std::int16_t>(r.children.size()));
  for (const OBJECT_RECORD& child : r.children) {
    out.S16(static_cast<std::int16_t>(child.class_number));
    write_object_record(out, child);
  }
  out.U16(r.list_flags);
  out.Text(r.list_compare_function);
}

}  // namespace

bool read_object_record(C_DATA_OBJECT& in, int class_number, OBJECT_RECORD& r, int depth, int& objects) {
  if (++objects > MAX_RECORD_OBJECTS) return false;
  r.class_number = class_number;
  const FIELD_READER reader{in};
  if (!header_fields(r, reader)) return false;
  if (class_number != ID::WINDOW && !class_fields(r, reader)) return false;
  return read_children(in, r, depth, objects);
}

bool read_window_record(C_DATA_OBJECT& in, std::array<std::int32_t, 4>& metrics, OBJECT_RECORD& record) {
  for (std::int32_t& m : metrics) {
    if (!get(in, m)) return false;
  }
  int objects = 0;
  return read_object_record(in, ID::WINDOW, record, 0, objects);
}

void write_object_record(C_RECORD_WRITER& out, const OBJECT_RECORD& r) {
  const FIELD_WRITER writer{out};
  header_fields(r, writer);
  if (r.class_number != ID::WINDOW) class_fields(r, writer);
  write_children(out, r);
}

void write_window_record(C_RECORD_WRITER& out, const std::array<std::int32_t, 4>& metrics, const OBJECT_RECORD& record) {
  for (std::int32_t m : metrics) out.S32(m);
  OBJECT_RECORD window = record;
  window.class_number = ID::WINDOW;
  write_object_record(out, window);
}
