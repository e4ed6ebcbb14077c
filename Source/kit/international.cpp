#include "kit/international.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "kit/data_file.h"

namespace {

// One conversion with iconv, all or nothing.
bool convert(const char* to, const char* from, const std::string& in, std::string& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::vector<char> buffer(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  std::size_t src_left = in.size();
  char* dst = buffer.data();
  std::size_t dst_left = buffer.size();
  const std::size_t result = iconv(cd, &src, &src_left, &dst, &dst_left);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1) || src_left != 0) return false;
  out.assign(buffer.data(), buffer.size() - dst_left);
  return true;
}

// One double-byte character, through a converter kept open for the whole run.
bool cp936_pair(char first, char second, char32_t& result) {
  static iconv_t cd = iconv_open("UTF-32LE", "CP936");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[2] = {first, second};
  unsigned char out[8] = {};
  char* src = in;
  std::size_t src_left = 2;
  char* dst = reinterpret_cast<char*>(out);
  std::size_t dst_left = sizeof out;
  if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1) || src_left != 0 ||
      sizeof out - dst_left != 4) {
    return false;
  }
  result = static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24));
  return true;
}

}  // namespace

UI_MESSAGE_TABLE::UI_MESSAGE_TABLE(C_DATA_FILE* storage, const std::string& name) {
  if (!storage || storage->Error()) {
    error_ = DATA_ERROR::NOT_OPEN;
    return;
  }
  C_DATA_OBJECT object(*storage, "~UI_MESSAGE~" + name);
  if (object.Error()) {
    error_ = object.Error();
    return;
  }
  std::int16_t count = 0;
  if (object.Read(count) != 2 || count < 0) {
    error_ = DATA_ERROR::INVALID;
    return;
  }
  for (int i = 0; i < count; ++i) {
    std::uint16_t number = 0;
    std::string message_name, text;
    if (object.Read(number) != 2 || object.ReadText(message_name, 32) < 2 || object.ReadText(text) < 2) {
      error_ = DATA_ERROR::INVALID;
      texts_.clear();
      return;
    }
    texts_.emplace(number, text);  // the first text of a number counts
  }
}

const std::string* UI_MESSAGE_TABLE::Find(int number) const {
  auto it = texts_.find(number);
  return it == texts_.end() ? nullptr : &it->second;
}

std::wstring ui_to_wide(const std::string& text) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out.push_back(static_cast<wchar_t>(c));
      ++i;
      continue;
    }
    char32_t converted = 0;
    if (i + 1 < text.size() && cp936_pair(text[i], text[i + 1], converted)) {
      out.push_back(static_cast<wchar_t>(converted));
      i += 2;
    } else {
      out.push_back(L'?');
      ++i;
    }
  }
  return out;
}

std::string ui_to_utf8(const std::string& text) {
  std::string out;
  for (wchar_t c : ui_to_wide(text)) ui_append_utf8(out, static_cast<char32_t>(c));
  return out;
}

bool ui_utf8_to_cp936(const std::string& utf8, std::string& cp936) { return convert("CP936", "UTF-8", utf8, cp936); }

void ui_append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}
