#include "kit/object_record.h"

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

bool read_header(C_DATA_OBJECT& in, OBJECT_RECORD& r) {
  return get(in, r.number_id) && get_text(in, r.string_id, MAX_STRING_ID) && get(in, r.flags) && get(in, r.wo_flags) &&
         get(in, r.left) && get(in, r.top) && get(in, r.right) && get(in, r.bottom) && get(in, r.help_context) &&
         get(in, r.wo_advanced_flags) && get(in, r.status) && get_text(in, r.user_function, MAX_RECORD_NAME) &&
         get_text(in, r.compare_function, MAX_RECORD_NAME);
}

bool read_children(C_DATA_OBJECT& in, OBJECT_RECORD& r, int depth, int& objects) {
  std::int16_t count = 0;
  if (!get(in, count) || count < 0) return false;
  if (count > 0 && depth >= MAX_RECORD_DEPTH) return false;
  for (int i = 0; i < count; ++i) {
    std::int16_t class_number = 0;
    if (!get(in, class_number)) return false;
    OBJECT_RECORD child;
    if (!read_object_record(in, class_number, child, depth + 1, objects)) return false;
    r.children.push_back(std::move(child));
  }
  return get(in, r.list_flags) && get_text(in, r.list_compare_function, MAX_RECORD_NAME);
}

void write_header(C_RECORD_WRITER& out, const OBJECT_RECORD& r) {
  out.U16(r.number_id);
  out.Text(r.string_id);
  out.U16(r.flags);
  out.U16(r.wo_flags);
  out.S16(r.left);
  out.S16(r.top);
  out.S16(r.right);
  out.S16(r.bottom);
  out.S16(r.help_context);
  out.U16(r.wo_advanced_flags);
  out.U16(r.status);
  out.Text(r.user_function);
  out.Text(r.compare_function);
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
  if (!read_header(in, r)) return false;
  if (class_number != ID::WINDOW) {
    if (!get_text(in, r.text, MAX_RECORD_TEXT) || !get(in, r.value) || !get_text(in, r.extra, MAX_RECORD_NAME) ||
        !get(in, r.class_flags)) {
      return false;
    }
  }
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
  write_header(out, r);
  if (r.class_number != ID::WINDOW) {
    out.Text(r.text);
    out.S32(r.value);
    out.Text(r.extra);
    out.U16(r.class_flags);
  }
  write_children(out, r);
}

void write_window_record(C_RECORD_WRITER& out, const std::array<std::int32_t, 4>& metrics, const OBJECT_RECORD& record) {
  for (std::int32_t m : metrics) out.S32(m);
  OBJECT_RECORD window = record;
  window.class_number = ID::WINDOW;
  write_object_record(out, window);
}
